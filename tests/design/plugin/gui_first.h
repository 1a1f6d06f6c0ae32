#pragma once

#include "support/visual/gui.h"

namespace qdx::test {

// A fixture base that makes the GUI application before the fixture's widget members.
struct TGuiFirst {
    TGuiFirst() { UseGui(); }
};

} // namespace qdx::test
