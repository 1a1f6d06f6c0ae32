# Compile settings shared by every target of our own.

if(QDX_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(QDX_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(QDX_SANITIZE)
  message(FATAL_ERROR "QDX_SANITIZE must be empty, 'address' or 'thread'")
endif()

# The libraries compile as unity builds when asked (the set-up scripts ask: a fresh build then
# parses the Qt, nlohmann and standard headers once per batch instead of once per file; an
# editor's incremental build keeps one object per file). File-scope helpers of one library
# folder therefore need distinct names, as in the test programs.
option(QDX_UNITY_LIBS "Compile the libraries as unity builds" OFF)
set(QDX_LIB_UNITY_BATCH 12 CACHE STRING "Library files compiled together in one unity-build batch")
function(qdx_library_unity target)
  if(QDX_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QDX_LIB_UNITY_BATCH})
    # A source file included into a batch counts as a header to GCC, which then warns about a
    # file-local type held by a class the file defines.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(qdx_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Every sub-folder of DIR that holds .cpp files becomes one GoogleTest program named
# PREFIX_<folder>, linked with LIBS. A folder may add its own needs in a deps.cmake file,
# which sees the program's target name in TEST_TARGET.
# The program is a unity build: its test files are compiled a few at a time, so the headers are
# parsed and the templates they share instantiated once per batch instead of once per file.
# Helpers at file scope (anonymous namespaces, statics) must therefore have distinct names
# within one folder.
function(qdx_test_folders dir prefix)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  foreach(child ${children})
    if(IS_DIRECTORY "${child}")
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${child}/*.cpp")
      if(sources)
        get_filename_component(area "${child}" NAME)
        set(TEST_TARGET "${prefix}_${area}")
        add_executable(${TEST_TARGET} ${sources})
        target_link_libraries(${TEST_TARGET} PRIVATE ${ARGN} qdx-test-support GTest::gtest GTest::gmock GTest::gtest_main)
        set_target_properties(${TEST_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QDX_TEST_UNITY_BATCH})
        qdx_strict_warnings(${TEST_TARGET})
        if(EXISTS "${child}/deps.cmake")
          include("${child}/deps.cmake")
        endif()
        gtest_discover_tests(${TEST_TARGET}
          WORKING_DIRECTORY "${child}"
          DISCOVERY_TIMEOUT 120
          PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QDX_TEST_DATA=${child}")
      endif()
    endif()
  endforeach()
endfunction()

set(QDX_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity-build batch")
