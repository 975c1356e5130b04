# The layering of the code base, checked on the build's link graph (written
# by cmake/LinkGraph.cmake) and on the sources:
#   - no target under varnel/ links a target under moskar/, or the reverse,
#     directly or through other targets;
#   - no file under varnel/ includes a header of moskar/ ("moskar/..."), or
#     the reverse;
#   - the core boxes (plain C++) neither include a Qt header nor link a Qt
#     library, directly or through other targets;
#   - the picture maker under assets/ neither links a target under
#     chartview/ (directly or through other targets) nor includes its headers;
#   - the page's core under web/core/ neither links the tool's library nor
#     includes cli/ (its target is built only for WebAssembly, so its
#     CMakeLists.txt is read instead of the link graph);
#   - the exercises (exercise/) sit above the session, beside the machines:
#     nothing below them (model/, support/, chart/, session/, machines/ and
#     the machines' cores) links or includes exercise/, and exercise/ reaches
#     neither machine (a window works an exercise out on its own), nor
#     machines/, nor the tool (cli/).
#   cmake -DSOURCE_DIR=... -DGRAPH=.../link-graph.cmake -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

set(core_boxes model support chart session varnel/core moskar/core machines exercise cli)
# Boxes barred from another box besides the two machines: barred_<box>.
set(barred_boxes assets web/core exercise model support chart session machines varnel/core
    moskar/core)
set(barred_assets chartview)
set(barred_web/core cli)
set(barred_exercise cli machines varnel moskar)
foreach(below IN ITEMS model support chart session machines varnel/core moskar/core)
    set(barred_${below} exercise)
endforeach()
set(source_patterns *.h *.hpp *.cpp *.cc *.cxx *.inl)
set(faults)

# The box a folder belongs to: the first of `boxes` it is, or lies under.
function(box_of folder boxes out)
    foreach(box IN LISTS boxes)
        if(folder STREQUAL box OR folder MATCHES "^${box}/")
            set(${out} ${box} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

function(is_qt_library item out)
    if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "(^|[/-]|-l|lib)Qt[0-9]+[A-Z]")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# --- The link graph --------------------------------------------------------
foreach(box IN LISTS core_boxes ITEMS varnel moskar)
    set(box_targets_${box} 0)
endforeach()
foreach(target IN LISTS graph_targets)
    set(folder "${graph_folder_${target}}")
    box_of("${folder}" "varnel;moskar" machine)
    box_of("${folder}" "${core_boxes}" core)
    box_of("${folder}" "${barred_boxes}" barred)
    if(machine)
        math(EXPR box_targets_${machine} "${box_targets_${machine}} + 1")
    endif()
    if(core)
        math(EXPR box_targets_${core} "${box_targets_${core}} + 1")
    endif()
    if(NOT machine AND NOT core AND NOT barred)
        continue()
    endif()
    if(machine STREQUAL "varnel")
        set(other moskar)
    else()
        set(other varnel)
    endif()

    # Everything the target links, through every target on the way; `via_X`
    # is the target X was reached from, to name the chain in a fault.
    set(seen ${target})
    set(queue ${graph_links_${target}})
    foreach(item IN LISTS queue)
        set(via_${item} ${target})
    endforeach()
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        set(chain ${item})
        set(step ${item})
        while(NOT via_${step} STREQUAL target)
            set(step ${via_${step}})
            list(PREPEND chain ${step})
        endwhile()
        list(JOIN chain " -> " chain)
        if(machine AND DEFINED graph_folder_${item})
            box_of("${graph_folder_${item}}" "${other}" reached)
            if(reached)
                list(APPEND faults
                     "${target} (${folder}/) links ${other}/: ${target} -> ${chain}")
            endif()
        endif()
        if(barred AND DEFINED graph_folder_${item})
            box_of("${graph_folder_${item}}" "${barred_${barred}}" reached)
            if(reached)
                list(APPEND faults "${target} (${folder}/) links ${reached}/: ${target} -> ${chain}")
            endif()
        endif()
        if(core)
            is_qt_library("${item}" qt)
            if(qt)
                list(APPEND faults
                     "${target} (${folder}/) is a core box but links Qt: ${target} -> ${chain}")
            endif()
        endif()
        foreach(next IN LISTS graph_links_${item})
            if(NOT next IN_LIST seen AND NOT DEFINED via_${next})
                set(via_${next} ${item})
            endif()
            list(APPEND queue ${next})
        endforeach()
    endwhile()
    foreach(item IN LISTS seen)
        unset(via_${item})
    endforeach()
endforeach()

# --- The sources -----------------------------------------------------------
function(scan box include_regex what)
    set(globs)
    foreach(pattern IN LISTS source_patterns)
        list(APPEND globs "${SOURCE_DIR}/${box}/${pattern}")
    endforeach()
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${globs})
    list(LENGTH files count)
    set(box_files_${box} ${count} PARENT_SCOPE)
    foreach(file IN LISTS files)
        file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "${include_regex}")
                list(APPEND faults "${file} ${what}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

set(include_prefix "^[ \t]*#[ \t]*include[ \t]*")
scan(varnel "${include_prefix}[\"<](\\.\\./)*moskar/" "includes moskar/")
scan(moskar "${include_prefix}[\"<](\\.\\./)*varnel/" "includes varnel/")
foreach(box IN LISTS core_boxes)
    scan(${box} "${include_prefix}<(Q|qt)" "is in a core box but includes Qt")
endforeach()
foreach(box IN LISTS barred_boxes)
    foreach(other IN LISTS barred_${box})
        scan(${box} "${include_prefix}[\"<](\\.\\./)*${other}/" "includes ${other}/")
    endforeach()
    if(box_files_${box} EQUAL 0)
        list(APPEND faults "no source file lies under ${box}/")
    endif()
endforeach()
# The page's core: whatever its CMakeLists.txt links.
if(EXISTS ${SOURCE_DIR}/web/core/CMakeLists.txt)
    file(STRINGS ${SOURCE_DIR}/web/core/CMakeLists.txt lines REGEX "Tesmarin::cli|tesmarin_cli")
    foreach(line IN LISTS lines)
        list(APPEND faults "web/core/CMakeLists.txt links the tool's library: ${line}")
    endforeach()
endif()

# A box that lost all its targets or files (a renamed folder, say) would pass
# unchecked: name it instead.
foreach(box IN LISTS core_boxes ITEMS varnel moskar)
    if(box_targets_${box} EQUAL 0)
        list(APPEND faults "no target of the build lies under ${box}/")
    endif()
    if(box_files_${box} EQUAL 0)
        list(APPEND faults "no source file lies under ${box}/")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
list(LENGTH graph_targets target_count)
message(STATUS "Layering holds over ${target_count} targets")
