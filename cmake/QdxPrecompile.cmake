# Outside headers (standard, Qt, nlohmann, GoogleTest) by kind of target. Parsing them is most of
# what one of our files costs when it is compiled by itself. A library compiled file by file
# (QDX_UNITY_LIBS=OFF) precompiles them: each of its 400 files then parses 1 to 3 CPU seconds
# faster (of 5 to 9 for -fsyntax-only alone, on a loaded machine). A unity batch parses them once for a dozen files, where GCC's
# precompiled header (160 MB, about 19 CPU seconds to make; every file still instantiates its
# templates anew) costs about as much as it saves, so the unity targets only write the list
# beside their batches for scripts/compile-alone.py, which precompiles it with clang to check
# each file on its own. Only outside headers go in: a file that forgets one of
# our headers still fails to compile by itself.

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

# ccache reuses an object compiled with one of clang's precompiled headers only when the header
# carries no time stamp.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()
