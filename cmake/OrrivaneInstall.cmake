# What `cmake --install` puts under the prefix: the framework and test kit libraries, the entry
# and allocation objects, the headers in include/orrivane, and the CMake and pkg-config
# descriptions.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS orrivane orrivane_testkit ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES $<TARGET_OBJECTS:orrivane_allocation>
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane RENAME orrivane-allocation.o)
install(FILES $<TARGET_OBJECTS:orrivane_entry>
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane RENAME orrivane-entry.o)

file(GLOB ORRIVANE_PUBLIC_HEADERS
    ${CMAKE_SOURCE_DIR}/source/inc/*.h
    ${CMAKE_SOURCE_DIR}/source/MVC/*.h
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/inc/*.h
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/WindowSystem/inc/*.h
    ${CMAKE_SOURCE_DIR}/testkit/inc/*.h)
install(FILES ${ORRIVANE_PUBLIC_HEADERS}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orrivane)

# Both descriptions find the prefix from where they lie, so the tree can be moved. Both include
# forms work: "QRV.h" from include/orrivane, <orrivane/QRV.h> from include.
set(ORRIVANE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orrivane)
file(RELATIVE_PATH ORRIVANE_CONFIG_TO_PREFIX /prefix/${ORRIVANE_CONFIG_DIR} /prefix)
file(RELATIVE_PATH ORRIVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/OrrivaneConfig.cmake.in
    ${CMAKE_BINARY_DIR}/OrrivaneConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrrivaneConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrrivaneConfig.cmake ${CMAKE_BINARY_DIR}/OrrivaneConfigVersion.cmake
    ${CMAKE_SOURCE_DIR}/cmake/OrrivaneDependencies.cmake
    DESTINATION ${ORRIVANE_CONFIG_DIR})

# orrivane is a whole program (with the entry); orrivane-framework and orrivane-testkit are
# for executables with a main of their own, such as a game's tests.
orrivane_dependency_field(ORRIVANE_FRAMEWORK_MODULES 2 ${ORRIVANE_FRAMEWORK_DEPENDENCIES})
orrivane_dependency_field(ORRIVANE_TESTKIT_MODULES 2 ${ORRIVANE_TESTKIT_DEPENDENCIES})
list(JOIN ORRIVANE_FRAMEWORK_MODULES " " ORRIVANE_FRAMEWORK_REQUIRES)
list(JOIN ORRIVANE_TESTKIT_MODULES " " ORRIVANE_TESTKIT_REQUIRES)
foreach(description orrivane orrivane-framework orrivane-testkit)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/${description}.pc.in
        ${CMAKE_BINARY_DIR}/${description}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/${description}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The style sheet and banner that the report pages refer to, for games to copy beside them.
install(FILES "${CMAKE_SOURCE_DIR}/assets/QRV Style.css" "${CMAKE_SOURCE_DIR}/assets/QRV Banner.JPG"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/orrivane)
