# One place for the warning set of every target of the project.
function(tesmarin_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Werror
        # GCC 12 at -O3 reports string concatenations inside libstdc++ as
        # overlapping copies (GCC bug 105651); the warning is wrong there.
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()
