# cmake --install: the headers under include/qdx (included as in the source tree, e.g.
# "visual/component/label_holder.h"), the libraries, the designer plug-in (design/) and the
# package a host finds with find_package(qdx) and links as qdx::rtl or qdx::vcl.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QDX_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/qdx")
set(QDX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/qdx")

foreach(library rtl vcl)
  set_target_properties(qdx-${library} PROPERTIES EXPORT_NAME ${library} INSTALL_RPATH "$ORIGIN")
endforeach()
set_target_properties(qdx-rtl PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>;$<INSTALL_INTERFACE:${QDX_INSTALL_INCLUDEDIR}>")

install(TARGETS qdx-rtl qdx-vcl EXPORT qdxTargets COMPONENT libraries
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY runtime visual DESTINATION "${QDX_INSTALL_INCLUDEDIR}" COMPONENT libraries
        FILES_MATCHING PATTERN "*.h")
install(EXPORT qdxTargets NAMESPACE qdx:: DESTINATION "${QDX_INSTALL_CMAKEDIR}" COMPONENT libraries)

configure_package_config_file(cmake/qdxConfig.cmake.in "${PROJECT_BINARY_DIR}/qdxConfig.cmake"
  INSTALL_DESTINATION "${QDX_INSTALL_CMAKEDIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/qdxConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/qdxConfig.cmake" "${PROJECT_BINARY_DIR}/qdxConfigVersion.cmake"
        DESTINATION "${QDX_INSTALL_CMAKEDIR}" COMPONENT libraries)

# The installed plug-in finds the installed libraries from wherever the plug-in folder lies.
if(TARGET qdx-designer)
  file(RELATIVE_PATH qdx_plugin_to_lib "/${QDX_DESIGNER_PLUGIN_DIR}" "/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(qdx-designer PROPERTIES INSTALL_RPATH "$ORIGIN/${qdx_plugin_to_lib}")
endif()

# What the install puts in place, built on its own (scripts/example.sh builds it beside its
# program): `cmake --install` then works on a build folder that holds only what a host needs.
add_custom_target(qdx-install-parts)
add_dependencies(qdx-install-parts qdx-rtl qdx-vcl)
if(TARGET qdx-designer)
  add_dependencies(qdx-install-parts qdx-designer)
endif()
