# Runs the layering check on a small broken tree (fixture/) and checks that it
# fails and names each fault there, and nothing that is allowed.
#   cmake -DCHECK=.../CheckLayering.cmake -DFIXTURE=.../fixture -P CheckLayeringCatches.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${FIXTURE}
                        -DGRAPH=${FIXTURE}/link-graph.cmake -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_VARIABLE report_out)
string(APPEND report "${report_out}")
if(result EQUAL 0)
    message(FATAL_ERROR "the layering check passed a broken tree:\n${report}")
endif()
# Messages wrap; compare them on one line.
string(REGEX REPLACE "[ \t\n]+" " " report "${report}")
set(wanted
    "v_ui (varnel/ui/) links moskar/: v_ui -> frame -> m_core"
    "v_app (varnel/app/) links moskar/: v_app -> v_ui -> frame -> m_core"
    "session (session/) is a core box but links Qt: session -> qt_helper -> Qt6::Core"
    "v_core (varnel/core/) is a core box but links Qt: v_core -> session -> qt_helper -> Qt6::Core"
    "m_core (moskar/core/) is a core box but links Qt: m_core -> session -> qt_helper -> Qt6::Core"
    "moskar/core/Stepper.h includes varnel/: #include \"varnel/core/StageTables.h\""
    "varnel/ui/Window.h includes moskar/: #include \"../../moskar/core/Stepper.h\""
    "session/Session.h is in a core box but includes Qt: #include <QString>"
    "no target of the build lies under model/"
    "pictures (assets/) links chartview/: pictures -> frame"
    "assets/Pictures.cpp includes chartview/: #include \"chartview/PipePicture.h\""
    "web/core/Binding.cpp includes cli/: #include \"cli/Tool.h\""
    "web/core/CMakeLists.txt links the tool's library"
    "session/Session.h includes exercise/: #include \"exercise/Mark.h\"")
set(unwanted
    "v_ui (varnel/ui/) is a core box"
    "Window.h is in a core box"
    "varnel/core/Stages.h"
    "m_core (moskar/core/) links varnel/"
    "pictures (assets/) links widgets/"
    "no source file lies under assets/"
    "no source file lies under web/core/")
foreach(text IN LISTS wanted)
    string(FIND "${report}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the layering check missed: ${text}\nIt said: ${report}")
    endif()
endforeach()
foreach(text IN LISTS unwanted)
    string(FIND "${report}" "${text}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the layering check wrongly named: ${text}\nIt said: ${report}")
    endif()
endforeach()
