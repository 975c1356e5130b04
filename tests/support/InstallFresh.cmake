# install_fresh(BUILD_DIR PREFIX): installs the build into PREFIX, emptied first,
# for the tests that check what an installation holds.
function(install_fresh build_dir prefix)
    file(REMOVE_RECURSE "${prefix}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build_dir}" --prefix "${prefix}"
                    RESULT_VARIABLE installed OUTPUT_QUIET)
    if(NOT installed EQUAL 0)
        message(FATAL_ERROR "cmake --install failed: ${installed}")
    endif()
endfunction()
