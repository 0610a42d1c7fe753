# With ORRIVANE_SANITIZE every target is built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and any report ends the process with a failure.
option(ORRIVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORRIVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# With ORRIVANE_FUZZ (clang only, in a build folder of its own) every target is also
# instrumented for libFuzzer, and fuzz/ adds the fuzz targets and the mutation run.
option(ORRIVANE_FUZZ "Build the fuzz targets and the mutation run (clang, libFuzzer, ASan, UBSan)" OFF)

if(ORRIVANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ORRIVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
