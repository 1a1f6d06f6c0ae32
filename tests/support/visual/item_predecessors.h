#pragma once

// What an item may find drawn before it on the same target: every kind the tool bar makes, as
// made and restyled with the pens least like the defaults, and a placed symbol whose definition
// strokes with round caps and dashes.

#include "runtime/model/label.h"

#include <functional>
#include <string>
#include <vector>

namespace qdx::test {

struct TPredecessor {
    std::string fName;
    // Adds the predecessor's items to the label, after those it holds.
    std::function<void(TQDXBaseLabel&)> fMake;
};

std::vector<TPredecessor> Predecessors();

// Every item of aLabel from the 1-based aFirst on, where its kind takes it: a wide coloured pen,
// a dashed line type, a fill and a quarter turn.
void Restyle(TQDXBaseLabel& aLabel, int32_t aFirst);

} // namespace qdx::test
