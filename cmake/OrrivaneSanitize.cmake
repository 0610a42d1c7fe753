# With ORRIVANE_SANITIZE every target is built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and any report ends the process with a failure.
option(ORRIVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORRIVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
