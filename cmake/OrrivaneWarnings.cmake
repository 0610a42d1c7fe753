# Warnings are errors in every target of the project.
function(orrivane_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
