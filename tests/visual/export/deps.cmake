# The GIF exports are read back with giflib.
if(NOT TARGET GIF::GIF)
  find_package(GIF REQUIRED)
endif()
target_link_libraries(${TEST_TARGET} PRIVATE GIF::GIF)
