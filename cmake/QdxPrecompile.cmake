# Outside headers (standard, Qt, nlohmann, GoogleTest) by kind of target. Parsing them is most of
# what one of our files costs when it is compiled by itself. A library compiled file by file
# (QDX_UNITY_LIBS=OFF) precompiles them: each of its 400 files then parses 1 to 3 CPU seconds
# faster (of 5 to 9 for -fsyntax-only alone, on a loaded machine). A library's unity batch parses
# them once for two dozen files and spends most of its time in the optimiser, where a precompiled
# header (160 MB, about 19 CPU seconds to make with GCC; every file still instantiates its
# templates anew) costs about as much as it saves, so the unity targets only write the list
# beside their batches for scripts/compile-alone.py, which precompiles it with clang to check
# each file on its own. The test programs, unoptimised, share one per library with GCC
# (qdx_precompile_test). Only outside headers go in: a file that forgets one of our headers still
# fails to compile by itself.

set(QDX_PCH_rtl <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory>
  <optional> <string> <utility> <vector> <QByteArray> <QFile> <QHash> <QList> <QLocale> <QObject>
  <QString> <QStringList> <QVariant> <nlohmann/json.hpp>)
set(QDX_PCH_vcl ${QDX_PCH_rtl} <QColor> <QDialog> <QFont> <QFontMetricsF> <QImage> <QPainter>
  <QPainterPath> <QTransform> <QWidget>)
set(QDX_PCH_test <gtest/gtest.h> <gmock/gmock.h> <QDir> <QTemporaryDir>)

# The outside headers of KIND (rtl or vcl) for TARGET, with GoogleTest's when TEST is given.
function(qdx_precompile target kind)
  set(headers ${QDX_PCH_${kind}})
  if(ARGN STREQUAL "TEST")
    list(APPEND headers ${QDX_PCH_test})
  endif()
  get_target_property(folder ${target} QDX_UNITY_FOLDER)
  if(folder)
    set(text "")
    foreach(header ${headers})
      string(APPEND text "#include ${header}\n")
    endforeach()
    file(CONFIGURE OUTPUT "${folder}/outside.hxx" CONTENT "${text}")
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# The test programs' batches compile at -O0, where parsing the outside headers is a good part of
# what a batch costs: with GCC the programs of each library share one precompiled header, made
# once by a target of their own with their flags. It costs 27 CPU seconds, so one per program
# would cost more than it saves; shared, a runtime batch takes 15 CPU seconds instead of 20
# (cold, with the line tables the normal build leaves out). ccache keeps the header it made and
# gives a fresh clone (with CCACHE_BASEDIR at its checkout, as the scripts set it) the very same
# bytes, so the batches that read it hit the cache there too. The programs differ only in macros
# no outside header reads; should one ever make the header unusable, GCC says so and parses the
# headers instead. clang, whose precompiled headers must agree with every macro of the command
# line, keeps parsing them.
function(qdx_precompile_test target kind)
  qdx_precompile(${target} ${kind} TEST)
  qdx_precompile_shared(${target} test-${kind} "${QDX_PCH_${kind}};${QDX_PCH_test}" ${ARGN}
    OPTIONS ${QDX_TEST_OPTIMIZE})
endfunction()

# With GCC, TARGET takes its outside headers HEADERS (a list) from the precompiled header that
# the object library qdx-NAME-headers makes with the libraries named after HEADERS (and the
# compile options after OPTIONS), the first call making it.
function(qdx_precompile_shared target name headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "OPTIONS")
  set(owner qdx-${name}-headers)
  if(NOT TARGET ${owner})
    set(source "${PROJECT_BINARY_DIR}/${owner}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Makes a precompiled header of outside headers.\n")
    add_library(${owner} OBJECT "${source}")
    target_link_libraries(${owner} PRIVATE ${arg_UNPARSED_ARGUMENTS})
    qdx_strict_warnings(${owner})
    target_compile_options(${owner} PRIVATE ${arg_OPTIONS})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
endfunction()

# ccache reuses an object compiled with one of clang's precompiled headers only when the header
# carries no time stamp.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()
