# orrivane_copy_runtime_dlls(TARGET): after each build of TARGET, puts beside its executable
# what a game needs there on Windows: every DLL of the framework's libraries and of the MinGW
# runtime, and the default font in fonts/. On Linux the system has them, and it does nothing,
# so a game's CMakeLists calls it on both platforms. The files come from the folder that the
# global property ORRIVANE_RUNTIME_DIR names: in Orrivane's own build a folder staged from
# the libraries' prefix, in the installed package its bin/.
function(orrivane_copy_runtime_dlls target)
    if(NOT WIN32)
        return()
    endif()
    get_property(runtime_dir GLOBAL PROPERTY ORRIVANE_RUNTIME_DIR)
    file(GLOB dlls "${runtime_dir}/*.dll")
    if(NOT dlls OR NOT EXISTS "${runtime_dir}/fonts/DejaVuSans.ttf")
        message(FATAL_ERROR "orrivane_copy_runtime_dlls: no DLLs or no fonts/DejaVuSans.ttf in "
            "'${runtime_dir}'")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} $<TARGET_FILE_DIR:${target}>
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/fonts
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${runtime_dir}/fonts/DejaVuSans.ttf"
            $<TARGET_FILE_DIR:${target}>/fonts/
        VERBATIM)
endfunction()
