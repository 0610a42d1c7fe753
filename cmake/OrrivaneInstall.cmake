# What `cmake --install` puts under the prefix: the framework and test kit libraries, the entry
# and allocation objects, the headers a game includes in include/orrivane, and the CMake and
# pkg-config descriptions.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The targets go by the names a game links: Orrivane::orrivane, Orrivane::entry and
# Orrivane::testkit.
set_target_properties(orrivane_entry PROPERTIES EXPORT_NAME entry)
set_target_properties(orrivane_testkit PROPERTIES EXPORT_NAME testkit)
set(ORRIVANE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orrivane)
install(TARGETS orrivane orrivane_testkit orrivane_entry EXPORT OrrivaneTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane)
install(EXPORT OrrivaneTargets NAMESPACE Orrivane:: DESTINATION ${ORRIVANE_CONFIG_DIR})
# The framework's users link this object through Orrivane::orrivane's link options.
cmake_path(GET ORRIVANE_INSTALLED_ALLOCATION_OBJECT PARENT_PATH ORRIVANE_ALLOCATION_DIR)
cmake_path(GET ORRIVANE_INSTALLED_ALLOCATION_OBJECT FILENAME ORRIVANE_ALLOCATION_NAME)
install(FILES $<TARGET_OBJECTS:orrivane_allocation>
    DESTINATION ${ORRIVANE_ALLOCATION_DIR} RENAME ${ORRIVANE_ALLOCATION_NAME})

# Only the headers of the public folders: none of the framework's own.
set(ORRIVANE_PUBLIC_HEADER_DIRECTORIES
    ${ORRIVANE_PUBLIC_INCLUDE_DIRECTORIES} ${ORRIVANE_TESTKIT_PUBLIC_INCLUDE_DIRECTORY})
list(TRANSFORM ORRIVANE_PUBLIC_HEADER_DIRECTORIES APPEND /)
install(DIRECTORY ${ORRIVANE_PUBLIC_HEADER_DIRECTORIES}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orrivane FILES_MATCHING PATTERN "*.h")

# The config finds the dependencies, then reads the exported targets beside it.
configure_file(${PROJECT_SOURCE_DIR}/cmake/OrrivaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrrivaneConfig.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrrivaneConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrrivaneConfig.cmake
    ${PROJECT_BINARY_DIR}/OrrivaneConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/OrrivaneDependencies.cmake
    DESTINATION ${ORRIVANE_CONFIG_DIR})

# The pkg-config files find the prefix from where they lie, so the tree can be moved.
# orrivane is a whole program (with the entry); orrivane-framework and orrivane-testkit are
# for executables with a main of their own, such as a game's tests. The entry's object is named
# where install(TARGETS) puts an object library's objects: objects-CONFIG/TARGET/ and the
# source's path in the project; the install fails if it is not there.
file(RELATIVE_PATH ORRIVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
file(RELATIVE_PATH ORRIVANE_ENTRY_OBJECT ${PROJECT_SOURCE_DIR} ${ORRIVANE_ENTRY_SOURCE})
set(ORRIVANE_ENTRY_OBJECT orrivane/objects-${CMAKE_BUILD_TYPE}/orrivane_entry/${ORRIVANE_ENTRY_OBJECT}.o)
install(CODE "
    if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/${ORRIVANE_ENTRY_OBJECT}\")
        message(FATAL_ERROR \"orrivane.pc names ${ORRIVANE_ENTRY_OBJECT}, which was not installed\")
    endif()")
orrivane_dependency_field(ORRIVANE_FRAMEWORK_MODULES 2 ${ORRIVANE_FRAMEWORK_DEPENDENCIES})
orrivane_dependency_field(ORRIVANE_TESTKIT_MODULES 2 ${ORRIVANE_TESTKIT_DEPENDENCIES})
list(JOIN ORRIVANE_FRAMEWORK_MODULES " " ORRIVANE_FRAMEWORK_REQUIRES)
list(JOIN ORRIVANE_TESTKIT_MODULES " " ORRIVANE_TESTKIT_REQUIRES)
foreach(description orrivane orrivane-framework orrivane-testkit)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${description}.pc.in
        ${PROJECT_BINARY_DIR}/${description}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${description}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The style sheet and banner that the report pages refer to, for games to copy beside them.
install(FILES "${PROJECT_SOURCE_DIR}/assets/QRV Style.css" "${PROJECT_SOURCE_DIR}/assets/QRV Banner.JPG"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/orrivane)
