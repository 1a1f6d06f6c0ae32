# The plug-in is loaded as the designer loads it, from the build and from an installed copy;
# the form below goes through uic, and the dialogs are answered through the dialogs' watch.
find_package(Qt6 REQUIRED COMPONENTS Test UiTools)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test Qt6::UiTools)
add_dependencies(${TEST_TARGET} qdx-designer)
set_target_properties(${TEST_TARGET} PROPERTIES AUTOUIC ON AUTOMOC ON)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
set(QDX_DESIGN_STAGE "${CMAKE_CURRENT_BINARY_DIR}/design-stage")
target_compile_definitions(${TEST_TARGET} PRIVATE
  QDX_DESIGNER_PLUGIN_FILE="$<TARGET_FILE:qdx-designer>"
  QDX_DESIGNER_STAGED_DIR="${QDX_DESIGN_STAGE}/${QDX_DESIGNER_PLUGIN_DIR}"
  QDX_DESIGN_HOME_URL_SEEN="${QDX_DESIGN_HOME_URL}")
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_TEST_DATA_DIR="${child}")
target_sources(${TEST_TARGET} PRIVATE "${child}/url_catcher.h")
