# Checks that the build keeps the three programs and the pictures together in
# its one runtime folder, <build>/bin (the programs look for their pictures
# beside themselves; the web page's build takes the SVG pictures from there),
# then installs the build into a fresh folder and checks what an installation
# holds: the three programs in bin/, the BMP pictures alone in the data folder
# the programs look in, and for each program its menu entry naming the
# installed program and icon, with the icon at every size.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallLayout.cmake
cmake_minimum_required(VERSION 3.25)
foreach(file varnel moskar tesmarin Simple5Stage.BMP SharedIFStage.BMP MultipleExStages.BMP
        Simple5Stage.svg SharedIFStage.svg MultipleExStages.svg)
    if(NOT EXISTS "${BUILD_DIR}/bin/${file}")
        message(FATAL_ERROR "the build has no bin/${file}")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallFresh.cmake")
install_fresh("${BUILD_DIR}" "${PREFIX}")

foreach(program varnel moskar tesmarin)
    if(NOT EXISTS "${PREFIX}/bin/${program}")
        message(FATAL_ERROR "bin/${program} is not installed")
    endif()
endforeach()
file(GLOB data RELATIVE "${PREFIX}/share/tesmarin" "${PREFIX}/share/tesmarin/*")
list(SORT data)
if(NOT data STREQUAL "MultipleExStages.BMP;SharedIFStage.BMP;Simple5Stage.BMP")
    message(FATAL_ERROR "share/tesmarin holds ${data}, not the three BMP pictures alone")
endif()
foreach(program varnel moskar)
    set(entry "${PREFIX}/share/applications/${program}.desktop")
    if(NOT EXISTS "${entry}")
        message(FATAL_ERROR "${program}.desktop is not installed")
    endif()
    file(STRINGS "${entry}" lines)
    foreach(wanted "Exec=${PREFIX}/bin/${program}" "Icon=${program}" "Categories=Education;"
                   "Type=Application")
        if(NOT wanted IN_LIST lines)
            message(FATAL_ERROR "${program}.desktop lacks the line ${wanted}")
        endif()
    endforeach()
    foreach(size 16 24 32 48 64 128 256)
        if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${program}.png")
            message(FATAL_ERROR "the ${size}x${size} icon of ${program} is not installed")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
