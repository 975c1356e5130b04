# Writes one language's guide as a web page: the Markdown converted by
# cmark-gfm (tables on), its links to the other language's Markdown pointed at
# that language's page, inside the page shell docs/guide.html.in.
#   cmake -DCMARK=... -DSOURCE=guide.md -DSHELL=guide.html.in -DOUTPUT=guide.html
#         -DLANGUAGE=hu -P GuideHtml.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${CMARK}" --extension table "${SOURCE}"
                OUTPUT_VARIABLE GUIDE_BODY RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not convert ${SOURCE}")
endif()
string(REGEX REPLACE "href=\"(guide(\\.[a-z][a-z])?)\\.md\"" "href=\"\\1.html\"" GUIDE_BODY
       "${GUIDE_BODY}")
if(NOT GUIDE_BODY MATCHES "<h1>([^<]*)</h1>")
    message(FATAL_ERROR "${SOURCE} has no heading of the first level to name the page by")
endif()
set(GUIDE_TITLE "${CMAKE_MATCH_1}")
set(GUIDE_LANG "${LANGUAGE}")
configure_file("${SHELL}" "${OUTPUT}" @ONLY)
