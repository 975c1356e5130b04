# One place for the warning set of every target of the project.
function(tesmarin_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Werror -Werror=switch)
endfunction()
