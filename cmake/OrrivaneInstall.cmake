# What `cmake --install` puts under the prefix: the library, the entry and allocation objects,
# the headers in include/orrivane, and the CMake and pkg-config descriptions.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS orrivane ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES $<TARGET_OBJECTS:orrivane_allocation>
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane RENAME orrivane-allocation.o)
install(FILES $<TARGET_OBJECTS:orrivane_entry>
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/orrivane RENAME orrivane-entry.o)

file(GLOB ORRIVANE_PUBLIC_HEADERS
    ${CMAKE_SOURCE_DIR}/source/inc/*.h
    ${CMAKE_SOURCE_DIR}/source/MVC/*.h
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/inc/*.h)
install(FILES ${ORRIVANE_PUBLIC_HEADERS}
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/WindowSystem/WindowSystem.h
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/WindowSystem/WindowSystemTesting.h
    ${CMAKE_SOURCE_DIR}/source/PlatformSpecific/WindowSystem/NativeEvent.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orrivane)

# Both descriptions find the prefix from where they lie, so the tree can be moved.
set(ORRIVANE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orrivane)
file(RELATIVE_PATH ORRIVANE_CONFIG_TO_PREFIX /prefix/${ORRIVANE_CONFIG_DIR} /prefix)
file(RELATIVE_PATH ORRIVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/OrrivaneConfig.cmake.in
    ${CMAKE_BINARY_DIR}/OrrivaneConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrrivaneConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrrivaneConfig.cmake ${CMAKE_BINARY_DIR}/OrrivaneConfigVersion.cmake
    DESTINATION ${ORRIVANE_CONFIG_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/orrivane.pc.in ${CMAKE_BINARY_DIR}/orrivane.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/orrivane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The style sheet and banner that the report pages refer to, for games to copy beside them.
install(FILES "${CMAKE_SOURCE_DIR}/assets/QRV Style.css" "${CMAKE_SOURCE_DIR}/assets/QRV Banner.JPG"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/orrivane)
