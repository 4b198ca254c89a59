# Warnings for the project's own targets.
function(vardell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wconversion -Wno-sign-conversion)
endfunction()
