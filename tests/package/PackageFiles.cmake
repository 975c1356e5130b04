# Installs the build into a fresh folder and checks what it carries beside the
# programs: every manual page, English and Hungarian, renders without a groff
# warning, shows this version, and the tool's pages name every option and
# format word its usage text lists; each menu entry passes
# desktop-file-validate; each AppStream file passes appstreamcli and carries
# this version's release; the changelog's newest entry is this version; the
# user's guide is there as a web page per language, each naming its language
# and showing only pictures installed beside it; and every compressed file
# holds neither a file name nor a time stamp.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -P PackageFiles.cmake
cmake_minimum_required(VERSION 3.25)

foreach(tool man desktop-file-validate appstreamcli gzip)
    string(MAKE_C_IDENTIFIER "${tool}" var)
    find_program(${var}_program ${tool})
    if(NOT ${var}_program)
        message(FATAL_ERROR "${tool} is missing: scripts/deps.sh installs it")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallFresh.cmake")
install_fresh("${BUILD_DIR}" "${PREFIX}")

# gzip's header: byte 3 holds the flags (8: a file name follows), bytes 4 to 7
# the time stamp.
function(expect_bare_gzip file)
    file(READ "${file}" header HEX LIMIT 8)
    string(SUBSTRING "${header}" 0 4 magic)
    string(SUBSTRING "${header}" 6 2 flags)
    string(SUBSTRING "${header}" 8 8 stamp)
    if(NOT magic STREQUAL "1f8b" OR NOT flags STREQUAL "00" OR NOT stamp STREQUAL "00000000")
        message(FATAL_ERROR "${file} is not gzip without name and time stamp (header ${header})")
    endif()
endfunction()

# The tool's usage text names its options and, after --format, its formats.
execute_process(COMMAND "${BUILD_DIR}/bin/tesmarin" --help OUTPUT_VARIABLE usage
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tesmarin --help failed: ${status}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" usage_words "${usage}")
if(NOT usage MATCHES "--format ([a-z|]+)")
    message(FATAL_ERROR "the usage text lists no formats:\n${usage}")
endif()
string(REPLACE "|" ";" formats "${CMAKE_MATCH_1}")
list(APPEND usage_words ${formats})
list(REMOVE_DUPLICATES usage_words)

foreach(page_dir share/man/man1 share/man/hu/man1)
    foreach(program tesmarin varnel moskar)
        set(page "${PREFIX}/${page_dir}/${program}.1.gz")
        if(NOT EXISTS "${page}")
            message(FATAL_ERROR "${page_dir}/${program}.1.gz is not installed")
        endif()
        expect_bare_gzip("${page}")
        # Wide enough that no word is broken over two lines.
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=1000
                                "${man_program}" --warnings -E UTF-8 -l "${page}"
                        OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
            message(FATAL_ERROR "man ${page_dir}/${program}.1.gz: ${status}\n${warnings}")
        endif()
        string(FIND "${text}" "Tesmarin ${VERSION}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${page_dir}/${program}.1.gz does not show version ${VERSION}")
        endif()
        if(NOT program STREQUAL "tesmarin")
            continue()
        endif()
        foreach(word ${usage_words})
            string(FIND "${text}" "${word}" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "${page_dir}/tesmarin.1.gz does not mention ${word}")
            endif()
        endforeach()
    endforeach()
endforeach()

foreach(program varnel moskar)
    set(entry "${PREFIX}/share/applications/${program}.desktop")
    execute_process(COMMAND "${desktop_file_validate_program}" "${entry}"
                    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate ${program}.desktop: ${status}\n${report}")
    endif()

    set(metainfo "${PREFIX}/share/metainfo/org.tesmarin.${program}.metainfo.xml")
    if(NOT EXISTS "${metainfo}")
        message(FATAL_ERROR "share/metainfo/org.tesmarin.${program}.metainfo.xml is not installed")
    endif()
    execute_process(COMMAND "${appstreamcli_program}" validate --no-net "${metainfo}"
                    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate ${program}: ${status}\n${report}")
    endif()
    file(READ "${metainfo}" xml)
    string(FIND "${xml}" "<release version=\"${VERSION}\"" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "org.tesmarin.${program}.metainfo.xml has no release ${VERSION}")
    endif()
endforeach()

set(doc "${PREFIX}/share/doc/tesmarin")
if(NOT EXISTS "${doc}/copyright")
    message(FATAL_ERROR "share/doc/tesmarin/copyright is not installed")
endif()
expect_bare_gzip("${doc}/changelog.gz")
execute_process(COMMAND "${gzip_program}" -dc "${doc}/changelog.gz" OUTPUT_VARIABLE changelog
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT changelog MATCHES "^tesmarin \\(([^)]*)\\)")
    message(FATAL_ERROR "share/doc/tesmarin/changelog.gz is not a Debian changelog")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the changelog's newest entry is ${CMAKE_MATCH_1}, not ${VERSION}")
endif()
foreach(guide guide.html:hu guide.en.html:en)
    string(REPLACE ":" ";" guide "${guide}")
    list(GET guide 0 page)
    list(GET guide 1 language)
    if(NOT EXISTS "${doc}/${page}")
        message(FATAL_ERROR "share/doc/tesmarin/${page} is not installed")
    endif()
    file(READ "${doc}/${page}" html)
    if(NOT html MATCHES "<html lang=\"${language}\">")
        message(FATAL_ERROR "${page} does not say it is in the language ${language}")
    endif()
    string(REGEX MATCHALL "<img src=\"[^\"]+\"" pictures "${html}")
    if(pictures STREQUAL "")
        message(FATAL_ERROR "${page} shows no picture")
    endif()
    foreach(picture IN LISTS pictures)
        string(REGEX REPLACE "^<img src=\"([^\"]+)\"$" "\\1" picture "${picture}")
        if(NOT EXISTS "${doc}/${picture}")
            message(FATAL_ERROR "${page} shows ${picture}, which is not installed beside it")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
