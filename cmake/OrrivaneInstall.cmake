# What `cmake --install` puts under the prefix: the framework and test kit libraries, the entry
# and allocation objects, the headers a game includes in include/orrivane, and the CMake and
# pkg-config descriptions.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The targets go by the names a game links: Orrivane::orrivane, Orrivane::entry and
# Orrivane::testkit.
set_target_properties(orrivane_entry PROPERTIES EXPORT_NAME entry)
set(ORRIVANE_INSTALLED_TARGETS orrivane orrivane_entry)
set(ORRIVANE_PC_DESCRIPTIONS orrivane orrivane-framework)
if(TARGET orrivane_testkit)
    set_target_properties(orrivane_testkit PROPERTIES EXPORT_NAME testkit)
    list(APPEND ORRIVANE_INSTALLED_TARGETS orrivane_testkit)
    list(APPEND ORRIVANE_PC_DESCRIPTIONS orrivane-testkit)
endif()
set(ORRIVANE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orrivane)
install(TARGETS ${ORRIVANE_INSTALLED_TARGETS} EXPORT OrrivaneTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane)
install(EXPORT OrrivaneTargets NAMESPACE Orrivane:: DESTINATION ${ORRIVANE_CONFIG_DIR})
# The framework's users link this object through Orrivane::orrivane's link options.
cmake_path(GET ORRIVANE_INSTALLED_ALLOCATION_OBJECT PARENT_PATH ORRIVANE_ALLOCATION_DIR)
cmake_path(GET ORRIVANE_INSTALLED_ALLOCATION_OBJECT FILENAME ORRIVANE_ALLOCATION_NAME)
install(FILES $<TARGET_OBJECTS:orrivane_allocation>
    DESTINATION ${ORRIVANE_ALLOCATION_DIR} RENAME ${ORRIVANE_ALLOCATION_NAME})

# Only the headers of the public folders: none of the framework's own.
set(ORRIVANE_PUBLIC_HEADER_DIRECTORIES ${ORRIVANE_PUBLIC_INCLUDE_DIRECTORIES})
if(TARGET orrivane_testkit)
    list(APPEND ORRIVANE_PUBLIC_HEADER_DIRECTORIES ${ORRIVANE_TESTKIT_PUBLIC_INCLUDE_DIRECTORY})
endif()
list(TRANSFORM ORRIVANE_PUBLIC_HEADER_DIRECTORIES APPEND /)
install(DIRECTORY ${ORRIVANE_PUBLIC_HEADER_DIRECTORIES}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orrivane FILES_MATCHING PATTERN "*.h")

# The config finds the dependencies, then reads the exported targets beside it.
file(RELATIVE_PATH ORRIVANE_CONFIG_TO_PREFIX /prefix/${ORRIVANE_CONFIG_DIR} /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/OrrivaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrrivaneConfig.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrrivaneConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrrivaneConfig.cmake
    ${PROJECT_BINARY_DIR}/OrrivaneConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/OrrivaneDependencies.cmake
    ${PROJECT_SOURCE_DIR}/cmake/OrrivaneRuntime.cmake
    DESTINATION ${ORRIVANE_CONFIG_DIR})
# On Windows: the DLLs and the font in bin/, which orrivane_copy_runtime_dlls copies beside a
# game, and the toolchain file a game is cross-built with.
if(WIN32)
    install(DIRECTORY ${ORRIVANE_RUNTIME_STAGE}/ DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake DESTINATION ${ORRIVANE_CONFIG_DIR})
endif()

# The pkg-config files find the prefix from where they lie, so the tree can be moved.
# orrivane is a whole program (with the entry); orrivane-framework and orrivane-testkit are
# for executables with a main of their own, such as a game's tests. The entry's object is named
# where install(TARGETS) puts an object library's objects: objects-CONFIG/TARGET/ and the
# source's path in the project; the install fails if it is not there.
file(RELATIVE_PATH ORRIVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
file(RELATIVE_PATH ORRIVANE_ENTRY_OBJECT ${PROJECT_SOURCE_DIR} ${ORRIVANE_ENTRY_SOURCE})
set(ORRIVANE_ENTRY_OBJECT
    orrivane/objects-${CMAKE_BUILD_TYPE}/orrivane_entry/${ORRIVANE_ENTRY_OBJECT}${CMAKE_CXX_OUTPUT_EXTENSION})
install(CODE "
    if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/${ORRIVANE_ENTRY_OBJECT}\")
        message(FATAL_ERROR \"orrivane.pc names ${ORRIVANE_ENTRY_OBJECT}, which was not installed\")
    endif()")
set(ORRIVANE_LINKED_DEPENDENCIES ${ORRIVANE_FRAMEWORK_DEPENDENCIES})
if(NOT WIN32)
    list(REMOVE_ITEM ORRIVANE_LINKED_DEPENDENCIES ${ORRIVANE_LAZY_DEPENDENCIES})
endif()
orrivane_dependency_field(ORRIVANE_FRAMEWORK_MODULES 2 ${ORRIVANE_LINKED_DEPENDENCIES})
orrivane_dependency_field(ORRIVANE_TESTKIT_MODULES 2 ${ORRIVANE_TESTKIT_DEPENDENCIES})
# Windows has no pkg-config module for its OpenGL: the system's libraries are named instead,
# with the build-ID the framework's recordings know an executable by.
set(ORRIVANE_PC_SYSTEM_LIBS)
if(WIN32)
    list(REMOVE_ITEM ORRIVANE_FRAMEWORK_MODULES gl)
    list(REMOVE_ITEM ORRIVANE_TESTKIT_MODULES gl)
    set(ORRIVANE_PC_SYSTEM_LIBS " -lopengl32 -lxinput1_4 -Wl,--build-id")
endif()
list(JOIN ORRIVANE_FRAMEWORK_MODULES " " ORRIVANE_FRAMEWORK_REQUIRES)
list(JOIN ORRIVANE_TESTKIT_MODULES " " ORRIVANE_TESTKIT_REQUIRES)
foreach(description IN LISTS ORRIVANE_PC_DESCRIPTIONS)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${description}.pc.in
        ${PROJECT_BINARY_DIR}/${description}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${description}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The style sheet and banner that the report pages refer to, for games to copy beside them.
install(FILES "${PROJECT_SOURCE_DIR}/assets/QRV Style.css" "${PROJECT_SOURCE_DIR}/assets/QRV Banner.JPG"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/orrivane)

# All that the install takes from the build, and nothing more: `make install` builds it first.
add_custom_target(orrivane_install_parts)
add_dependencies(orrivane_install_parts ${ORRIVANE_INSTALLED_TARGETS} orrivane_allocation)
