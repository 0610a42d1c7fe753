# What the framework and its test kit are built on, written once. The build finds them
# through this file, so does the installed package's CMake config (it is installed beside it),
# and the pkg-config files are made from it. A dependency: the CMake package that gives it,
# its target, its pkg-config module.
set(ORRIVANE_DEPENDENCY_SDL2 SDL2 SDL2::SDL2 sdl2)
set(ORRIVANE_DEPENDENCY_SDL2_image SDL2_image SDL2_image::SDL2_image SDL2_image)
# Text: SDL2_ttf draws it (FreeType, HarfBuzz); HarfBuzz tells each string's script, and
# with FreeType lays out the text the batched view draws as glyphs.
set(ORRIVANE_DEPENDENCY_SDL2_ttf SDL2_ttf SDL2_ttf::SDL2_ttf SDL2_ttf)
set(ORRIVANE_DEPENDENCY_harfbuzz PkgConfig PkgConfig::ORRIVANE_HARFBUZZ "harfbuzz freetype2")
set(ORRIVANE_DEPENDENCY_OpenGL OpenGL OpenGL::GL gl)
set(ORRIVANE_DEPENDENCY_OpenAL OpenAL OpenAL::OpenAL openal)
# libsndfile has no CMake package of its own on Debian 12: pkg-config gives its target.
set(ORRIVANE_DEPENDENCY_sndfile PkgConfig PkgConfig::ORRIVANE_SNDFILE sndfile)
# Ogg Vorbis is read with libvorbisfile after libogg has checked its pages.
set(ORRIVANE_DEPENDENCY_vorbisfile PkgConfig PkgConfig::ORRIVANE_VORBISFILE vorbisfile)
set(ORRIVANE_DEPENDENCY_ogg PkgConfig PkgConfig::ORRIVANE_OGG ogg)
# Images: each format decoded by its own library (BMP and TGA by SDL2_image).
set(ORRIVANE_DEPENDENCY_images PkgConfig PkgConfig::ORRIVANE_IMAGES "libpng libjpeg libgif libwebp")
# The window system asks a Wayland compositor for its seat before SDL's driver starts there.
set(ORRIVANE_DEPENDENCY_wayland PkgConfig PkgConfig::ORRIVANE_WAYLAND_CLIENT wayland-client)

# Wayland's seat is asked for by the Linux layer only.
set(ORRIVANE_WAYLAND_DEPENDENCY wayland)
if(WIN32)
    set(ORRIVANE_WAYLAND_DEPENDENCY)
endif()
set(ORRIVANE_FRAMEWORK_DEPENDENCIES SDL2 SDL2_image OpenGL OpenAL sndfile vorbisfile ogg images
    ${ORRIVANE_WAYLAND_DEPENDENCY} SDL2_ttf harfbuzz)
# What the framework loads when first needed: on Linux not linked into a game, nor required
# by its pkg-config module.
set(ORRIVANE_LAZY_DEPENDENCIES SDL2_image sndfile vorbisfile images SDL2_ttf harfbuzz)
# The kit reads frames back with OpenGL and reads and writes images with SDL2_image.
set(ORRIVANE_TESTKIT_DEPENDENCIES SDL2 SDL2_image OpenGL)

# One field (0 package, 1 target, 2 module) of each dependency named.
function(orrivane_dependency_field out field)
    set(values)
    foreach(dependency IN LISTS ARGN)
        list(GET ORRIVANE_DEPENDENCY_${dependency} ${field} value)
        list(APPEND values ${value})
    endforeach()
    set(${out} ${values} PARENT_SCOPE)
endfunction()

# Finds every dependency with find_command (find_package in the build, find_dependency in the
# installed config) and the arguments after it. A macro, so that a failing find_dependency
# returns from the config that called it.
macro(orrivane_find_dependencies find_command)
    orrivane_dependency_field(_orrivane_packages 0 ${ORRIVANE_FRAMEWORK_DEPENDENCIES})
    list(REMOVE_DUPLICATES _orrivane_packages)
    foreach(_orrivane_package IN LISTS _orrivane_packages)
        cmake_language(CALL ${find_command} ${_orrivane_package} ${ARGN})
    endforeach()
    unset(_orrivane_packages)
    pkg_check_modules(ORRIVANE_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
    pkg_check_modules(ORRIVANE_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    pkg_check_modules(ORRIVANE_OGG REQUIRED IMPORTED_TARGET ogg)
    pkg_check_modules(ORRIVANE_IMAGES REQUIRED IMPORTED_TARGET libpng libjpeg libgif libwebp)
    if(NOT WIN32)
        pkg_check_modules(ORRIVANE_WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
    endif()
    pkg_check_modules(ORRIVANE_HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz freetype2)
endmacro()
