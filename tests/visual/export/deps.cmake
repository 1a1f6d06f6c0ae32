# The XPS tests read the package back with QuaZip, found globally by the visual library; the
# GIF exports are read back with giflib.
if(NOT TARGET GIF::GIF)
  find_package(GIF REQUIRED)
endif()
target_link_libraries(${TEST_TARGET} PRIVATE QuaZip::QuaZip GIF::GIF)
