#include "part_fixture.h"

#include "runtime/model/measure.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using enum TQDXEditorMode;
using TQDXAngle::ag0;

struct TSheet {
    int32_t paperW, paperH, labelW, labelH;
    bool operator==(const TSheet&) const = default;
};

TSheet SheetOf(const TQDXBaseLabel& aLabel) {
    const TQDXMeasure& m = *aLabel.Measure();
    return {m.BasePaperWidth(), m.BasePaperHeight(), m.BaseWidth(), m.BaseHeight()};
}

// The default sheet: A4 portrait carrying 60 × 35 mm labels.
TEST(LabelRotate, FourLeftTurnsComeBack) {
    TPartLabel label;
    auto* rect = new TArea(&label);
    Place(*rect, {{10000, 5000}, {20000, 8000}});
    label.AddToSelection(rect, false);
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    int rotated = 0;
    label.OnLabelRotate = [&](TQDXBaseLabel* aSender) {
        EXPECT_EQ(aSender, &label);
        ++rotated;
    };
    const TSheet start = SheetOf(label);
    const TQDXRect bounds = rect->BoundsRect();

    const TQDXAngle expected[] = {TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270, ag0};
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        editor.fGot.clear();
        label.ClearModified();
        label.RotateLeft();
        EXPECT_EQ(label.Angle(), expected[turn]);
        EXPECT_EQ(editor.Count(TQDChange::chMeasure), 1);
        EXPECT_EQ(rotated, turn + 1);
        EXPECT_TRUE(label.Modified());
        const TSheet turned{start.paperH, start.paperW, start.labelH, start.labelW};
        EXPECT_EQ(SheetOf(label), turn % 2 == 0 ? turned : start);
        if (turn == 0) {
            // The item turns inside the turned label: x becomes y, y counts back from the
            // old width.
            EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(5000, 40000, 8000, 50000));
        }
    }
    EXPECT_EQ(SheetOf(label), start);
    EXPECT_EQ(rect->BoundsRect(), bounds);
    label.Detach(&editor);
}

TEST(LabelRotate, RightUndoesLeft) {
    TPartLabel label;
    auto* rect = new TArea(&label);
    Place(*rect, {{10000, 5000}, {20000, 8000}});
    const TSheet start = SheetOf(label);
    label.RotateRight();
    EXPECT_EQ(label.Angle(), TQDXAngle::ag270);
    EXPECT_EQ(SheetOf(label).labelW, start.labelH);
    EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(27000, 10000, 30000, 20000));
    label.RotateLeft();
    EXPECT_EQ(label.Angle(), ag0);
    EXPECT_EQ(SheetOf(label), start);
    EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(10000, 5000, 20000, 8000));
}

TEST(LabelRotate, OnlyLabelsTurn) {
    for (TQDXEditorMode mode : {emFlowChart, emDrawing, emInteractive}) {
        SCOPED_TRACE(Ord(mode));
        TPartLabel label(mode);
        auto* rect = new TArea(&label);
        Place(*rect, {{10000, 5000}, {20000, 8000}});
        label.ClearModified();
        TRecorder editor(TQDDestUpdate::duEditor);
        label.Attach(&editor);
        editor.fGot.clear();
        bool fired = false;
        label.OnLabelRotate = [&](TQDXBaseLabel*) { fired = true; };
        const TSheet start = SheetOf(label);

        label.RotateLeft();
        label.RotateRight();
        EXPECT_EQ(label.Angle(), ag0);
        EXPECT_EQ(SheetOf(label), start);
        EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(10000, 5000, 20000, 8000));
        EXPECT_FALSE(fired);
        EXPECT_TRUE(editor.fGot.empty());
        EXPECT_FALSE(label.Modified());
        label.Detach(&editor);
    }
}

} // namespace
} // namespace qdx::test
