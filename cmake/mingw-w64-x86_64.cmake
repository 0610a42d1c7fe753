# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, the posix-thread ones
# (std::thread and std::mutex need them). Libraries are found in ORRIVANE_WINDOWS_PREFIX, where
# scripts/windows-deps installs them, and in the compilers' own Windows sysroot (OpenGL32,
# WinMM...), never in the build machine's /usr. Programs built here run under Wine.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORRIVANE_WINDOWS_PREFIX=DIR ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_orrivane_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_orrivane_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_orrivane_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_orrivane_triple}-windres)
set(CMAKE_AR ${_orrivane_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_orrivane_triple}-ranlib CACHE FILEPATH "")

# The environment may name the prefix too, so that the try_compile projects CMake makes
# (which read this file again) and builds started by hand both see it.
if(NOT ORRIVANE_WINDOWS_PREFIX AND DEFINED ENV{ORRIVANE_WINDOWS_PREFIX})
    set(ORRIVANE_WINDOWS_PREFIX "$ENV{ORRIVANE_WINDOWS_PREFIX}")
endif()
set(ORRIVANE_WINDOWS_PREFIX "${ORRIVANE_WINDOWS_PREFIX}" CACHE PATH
    "Where the Windows builds of the libraries are (scripts/windows-deps --print-prefix)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORRIVANE_WINDOWS_PREFIX)

# Packages named in CMAKE_PREFIX_PATH (an installed Orrivane for Windows) are roots too: a
# search path outside every root would be looked for under each of them instead.
set(CMAKE_FIND_ROOT_PATH ${ORRIVANE_WINDOWS_PREFIX} ${CMAKE_PREFIX_PATH} /usr/${_orrivane_triple})
# Tools (wine, pkg-config, nasm) come from the build machine; libraries, headers and CMake
# packages only from the roots above.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's modules alone: the build machine's .pc files name Linux libraries.
if(ORRIVANE_WINDOWS_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR}
        "${ORRIVANE_WINDOWS_PREFIX}/lib/pkgconfig:${ORRIVANE_WINDOWS_PREFIX}/share/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Test programs (ctest, try_run, gtest_discover_tests) run under Wine.
find_program(ORRIVANE_WINE NAMES wine wine64)
if(ORRIVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ORRIVANE_WINE})
endif()
