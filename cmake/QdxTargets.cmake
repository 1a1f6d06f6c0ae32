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

# In a fuzzing build the libraries carry libFuzzer's coverage hooks, so that the fuzz targets link
# against the very objects the sanitizer tests ran on. The test programs' own files, the larger
# part of that build, compile without them (an eighth faster); every program still links the
# hooks' runtime, as the libraries call it.
function(qdx_fuzz_coverage target)
  if(QDX_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
if(QDX_FUZZ)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# clang evaluates the PDF417 generator tables at compile time only with a larger step budget
# (the scripts' sanitizer build passes it in its flags already).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CXX_FLAGS MATCHES "constexpr-steps")
  add_compile_options(-fconstexpr-steps=100000000)
endif()

# lld links a test program in a third of the time the default linker takes, and there are many.
find_program(QDX_LLD ld.lld)
if(QDX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Unity builds of our own making. CMake's unity files include each source by its absolute path,
# so a compiler cache could never reuse an object compiled in another checkout; these batch files
# include their sources by a path relative to themselves, and with CCACHE_BASEDIR at the checkout
# (the scripts set it) a clone elsewhere compiles the very same text. Call it after every source
# of the target is added. The sources stay in the target for editors, compiled only through their
# batch.
function(qdx_unity target batch_size)
  get_target_property(sources ${target} SOURCES)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}-unity")
  set(included "")
  set(batches "")
  set(text "")
  set(count 0)
  foreach(source ${sources})
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE)
    file(RELATIVE_PATH relative "${folder}" "${path}")
    string(APPEND text "#include \"${relative}\"\n")
    list(APPEND included "${path}")
    math(EXPR count "${count} + 1")
    if(count EQUAL batch_size)
      list(LENGTH batches index)
      file(CONFIGURE OUTPUT "${folder}/unity_${index}.cpp" CONTENT "${text}")
      list(APPEND batches "${folder}/unity_${index}.cpp")
      set(text "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(LENGTH batches index)
    file(CONFIGURE OUTPUT "${folder}/unity_${index}.cpp" CONTENT "${text}")
    list(APPEND batches "${folder}/unity_${index}.cpp")
  endif()
  if(included)
    set_source_files_properties(${included} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    set_target_properties(${target} PROPERTIES QDX_UNITY_FOLDER "${folder}")
  endif()
endfunction()

# The libraries compile as unity builds when asked (the scripts ask: a fresh build then parses
# the Qt, nlohmann and standard headers once per batch instead of once per file). A plain
# configuration compiles them file by file, as users do; a batch hides a file's missing include,
# which scripts/compile-alone.py finds, and changes what GCC inlines, and with it what it warns
# about. File-scope helpers of one library folder need distinct names, as in the test programs.
option(QDX_UNITY_LIBS "Compile the libraries as unity builds" OFF)
set(QDX_LIB_UNITY_BATCH 24 CACHE STRING "Library files compiled together in one unity-build batch")
function(qdx_library_unity target)
  if(QDX_UNITY_LIBS)
    qdx_unity(${target} ${QDX_LIB_UNITY_BATCH})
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
# which sees the program's target name in TEST_TARGET and may set TEST_SHARDS.
# The program is a unity build: its test files are compiled a few at a time, so the headers are
# parsed and the templates they share instantiated once per batch instead of once per file.
# Helpers at file scope (anonymous namespaces, statics) must therefore have distinct names
# within one folder.
# Each program is one CTest test (labelled with PREFIX and the folder's name): starting a
# process per case cost more than most cases, above all under a sanitizer. GoogleTest still
# names every failing case in the program's output, and GTEST_FILTER picks cases, e.g.
#   GTEST_FILTER='Barcode.*' ctest --test-dir build -R runtime_barcode --output-on-failure
# A program that runs much longer than the others sets TEST_SHARDS: it then becomes that many
# tests (PREFIX_<folder>_<n>), each running its share of the cases, so that they spread over
# the cores. QDX_TEST_PER_CASE=ON registers every case as a test of its own instead.
# A folder whose cases start external tools lists them in TEST_TOOL_CASES (GoogleTest filter
# patterns, '*' and '?' only); under ThreadSanitizer they run apart as PREFIX_<folder>_tools,
# sharded alike, and the filters on the command line then override GTEST_FILTER. In every build
# a case that starts a program without being listed fails.
option(QDX_TEST_PER_CASE "Register each GoogleTest case as a CTest test (one process per case)" OFF)
# Registers program $target as the CTest test $name, or as TEST_SHARDS tests $name_0, $name_1,
# ... of one shard each, running the cases that GoogleTest filter $filter selects (all when empty).
# Reads environment and labels from the caller.
function(qdx_add_test_shards target name filter)
  set(arguments "")
  if(filter)
    set(arguments "--gtest_filter=${filter}")
  endif()
  if(TEST_SHARDS GREATER 1)
    math(EXPR last "${TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${target} ${arguments} WORKING_DIRECTORY "${child}")
      set_tests_properties(${name}_${shard} PROPERTIES LABELS "${labels}" ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${target} ${arguments} WORKING_DIRECTORY "${child}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" LABELS "${labels}")
  endif()
endfunction()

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
        qdx_strict_warnings(${TEST_TARGET})
        # What a test checks runs in the libraries, built with the configuration's flags; the
        # test bodies themselves, GoogleTest's expanded macros above all, compile in half the
        # time unoptimised.
        target_compile_options(${TEST_TARGET} PRIVATE ${QDX_TEST_OPTIMIZE})
        set(TEST_SHARDS 1)
        set(TEST_TOOL_CASES "")
        if(EXISTS "${child}/deps.cmake")
          include("${child}/deps.cmake")
        endif()
        qdx_unity(${TEST_TARGET} ${QDX_TEST_UNITY_BATCH})
        if(prefix STREQUAL "runtime")
          qdx_precompile_test(${TEST_TARGET} rtl ${ARGN} qdx-test-support GTest::gtest GTest::gmock)
        elseif(prefix STREQUAL "visual")
          qdx_precompile_test(${TEST_TARGET} vcl ${ARGN} qdx-test-support GTest::gtest GTest::gmock)
        else()
          qdx_precompile(${TEST_TARGET} vcl TEST)
        endif()
        set(environment "QT_QPA_PLATFORM=offscreen;QDX_TEST_DATA=${child};QDX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
        # In every build a case that starts an external program and is not listed fails
        # (tests/support/listeners/no_tool_started.cpp), so that the normal run finds what the
        # thread build would have to run apart.
        list(JOIN TEST_TOOL_CASES ":" tools)
        list(APPEND environment "QDX_TEST_STARTS_NO_TOOL=1" "QDX_TEST_TOOL_CASES=${tools}")
        # Every partial redraw of a kept view is compared with a whole pass, and a difference
        # fails the test that met it (tests/support/visual/listeners/partial_check_failed.cpp).
        list(APPEND environment "QDX_CHECK_PARTIAL=1")
        set(labels "${prefix};${area}")
        if(QDX_TEST_PER_CASE)
          gtest_discover_tests(${TEST_TARGET}
            WORKING_DIRECTORY "${child}"
            DISCOVERY_TIMEOUT 120
            PROPERTIES ENVIRONMENT "${environment}" LABELS "${labels}")
        elseif(QDX_SANITIZE STREQUAL "thread")
          # A tool is started through QProcess, whose child shares the test program's memory
          # until it runs the tool; ThreadSanitizer's state in the program no longer holds
          # after that, and later tests report races on locks that were held. Under it the cases
          # that start tools run in a process of their own.
          if(TEST_TOOL_CASES)
            qdx_add_test_shards(${TEST_TARGET} "${TEST_TARGET}" "-${tools}")
            qdx_add_test_shards(${TEST_TARGET} "${TEST_TARGET}_tools" "${tools}")
          else()
            qdx_add_test_shards(${TEST_TARGET} "${TEST_TARGET}" "")
          endif()
        else()
          qdx_add_test_shards(${TEST_TARGET} "${TEST_TARGET}" "")
        endif()
      endif()
    endif()
  endforeach()
endfunction()

set(QDX_TEST_UNITY_BATCH 16 CACHE STRING "Test files compiled together in one unity-build batch")
set(QDX_TEST_OPTIMIZE -O0 CACHE STRING "Optimisation and debug flags of the test programs' own files")
