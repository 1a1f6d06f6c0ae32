# The flowchart examples and what the mermaid package parsed from them lie in data/.
target_compile_definitions(${TEST_TARGET} PRIVATE
  QDX_IMPORT_DATA="${PROJECT_SOURCE_DIR}/tests/visual/import/data")
