#pragma once

// One item of every kind the tool bar makes, as the component's factory makes it, each with
// something to show.

#include "runtime/model/label.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace qdx::test {

struct TKindMade {
    const char* fName;
    std::function<TQDXBaseItem*(TQDXBaseLabel&)> fMake;
    // The text its Text dialog takes, where one added to its own would not do.
    QString fMemo = {};
};

// Point, line, ..., package: every kind, and the flowchart shape and the link apart. The
// flowchart shape comes with a link to a second shape; the link with its two shapes. The
// symbol's definition is added to the label.
std::span<const TKindMade> KindsMade();

// The name of the kind at aIndex, as a test parameter's name may be spelt.
std::string KindParamName(size_t aIndex);

} // namespace qdx::test
