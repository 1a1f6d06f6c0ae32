#pragma once

#include "runtime/editing/act.h"

#include <gtest/gtest.h>

namespace qdx::test {

// TAct is process-wide: every test starts from the state the library is loaded with.
class ActTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAct::fCurLastAction = TQDXEdAction::eaNone;
        TAct::fCurAction = TQDXEdAction::eaNone;
        TAct::fCurState = TQDXEdState::edPickPoint;
        TAct::fCurEditor = TQDXStEditor::seDraw;
        TAct::fDrawType = TQDXDrawType::dtNone;
        TAct::fMoveType = TQDXMoveType::mtNone;
        TAct::fCurFlowType = TQDXFlowType::ftTerminator;
        TAct::fCurLinkType = TQDLinkType::ltDirLine;
        TAct::fPoints.clear();
        TAct::fID1 = TAct::fID2 = 0;
        TAct::fPos1 = TAct::fPos2 = 0;
        TAct::fText.clear();
        TAct::fP1 = TAct::fP2 = TAct::fP3 = TQDXActPto{};
    }
};

} // namespace qdx::test
