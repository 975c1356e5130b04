# Runs tesmarin for one golden case and compares what it printed with the
# case's stored files byte for byte.
#
#   cmake -DTOOL=<tesmarin> -DCASE_DIR=<tests/golden/case> -DWORK_DIR=<scratch> -P RunGoldenCase.cmake
#
# A case folder holds:
#   args             the arguments, one per line, run inside the case folder
#   environment      (optional) NAME=value lines the tool runs with; TESMARIN_LANG
#                    is unset unless this file sets it
#   stdin.mmp        (optional) fed to standard input
#   expected.status  the exit status
#   expected.<ext>   standard output, exactly: json, txt, or an export's
#                    csv, md, html, tex or svg
#   expected.err     (optional) standard error, exactly
cmake_minimum_required(VERSION 3.25)

foreach(var TOOL CASE_DIR WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunGoldenCase.cmake needs -D${var}=...")
    endif()
endforeach()

file(STRINGS "${CASE_DIR}/args" args)
file(STRINGS "${CASE_DIR}/expected.status" expected_status LIMIT_COUNT 1)

set(input_option)
if(EXISTS "${CASE_DIR}/stdin.mmp")
    set(input_option INPUT_FILE "${CASE_DIR}/stdin.mmp")
endif()

set(environment)
if(EXISTS "${CASE_DIR}/environment")
    file(STRINGS "${CASE_DIR}/environment" environment)
endif()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=TESMARIN_LANG ${environment} "${TOOL}" ${args}
    WORKING_DIRECTORY "${CASE_DIR}"
    ${input_option}
    OUTPUT_VARIABLE actual_out
    ERROR_VARIABLE actual_err
    RESULT_VARIABLE actual_status)

file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures)

function(compare_output what expected_file actual)
    file(READ "${expected_file}" expected)
    if(expected STREQUAL actual)
        return()
    endif()
    get_filename_component(name "${expected_file}" NAME)
    set(actual_file "${WORK_DIR}/actual.${name}")
    file(WRITE "${actual_file}" "${actual}")
    execute_process(COMMAND diff -u "${expected_file}" "${actual_file}"
                    OUTPUT_VARIABLE diff_text ERROR_QUIET)
    if(diff_text STREQUAL "")
        set(diff_text "expected:\n${expected}\nactual:\n${actual}\n")
    endif()
    set(failures "${failures}${what} differs (actual kept in ${actual_file}):\n${diff_text}\n"
        PARENT_SCOPE)
endfunction()

if(NOT actual_status STREQUAL expected_status)
    set(failures "exit status ${actual_status}, expected ${expected_status}\n")
endif()

set(expected_out_file)
foreach(candidate expected.json expected.txt expected.csv expected.md expected.html expected.tex
                  expected.svg)
    if(EXISTS "${CASE_DIR}/${candidate}")
        set(expected_out_file "${CASE_DIR}/${candidate}")
    endif()
endforeach()
if(NOT expected_out_file)
    message(FATAL_ERROR "${CASE_DIR} has no expected standard output")
endif()
compare_output("standard output" "${expected_out_file}" "${actual_out}")

if(EXISTS "${CASE_DIR}/expected.err")
    compare_output("standard error" "${CASE_DIR}/expected.err" "${actual_err}")
endif()

if(failures)
    message(FATAL_ERROR "golden case ${CASE_DIR}:\n${failures}standard error was:\n${actual_err}")
endif()
