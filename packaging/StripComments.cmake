# Run by CPack on the staged files, after its strip and before packing:
# removes the compiler's .comment section (and the old .note section), which a
# plain strip keeps and Debian's packages leave out.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program ${programs})
    execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment --remove-section=.note
                            "${program}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy failed on ${program}: ${status}")
    endif()
endforeach()
