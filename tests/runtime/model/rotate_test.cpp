#include "part_fixture.h"

#include "runtime/items/arc.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "support/qt_print.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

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

// Mended: a turn recorded no undo step, so the Undo after it replayed the move before it in the
// turned sheet and left the rectangle unturned where it had stood before the move. The turn is
// its own step: Undo turns the label back, the next Undo takes back the move.
TEST(LabelRotate, ATurnIsItsOwnUndoStep) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        TPartLabel label;
        auto* rect = new TArea(&label);
        Place(*rect, {{10000, 5000}, {20000, 8000}});
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        const TSheet start = SheetOf(label);
        label.AddToSelection(rect, false);
        ASSERT_TRUE(label.MoveBaseSelection(4000, 0, false, true));
        const TQDXRect moved = rect->BoundsRect();
        left ? label.RotateLeft() : label.RotateRight();
        const TQDXRect turned = rect->BoundsRect();
        const TSheet turnedSheet = SheetOf(label);
        const TQDXAngle angle = label.Angle();

        label.Undo();
        EXPECT_EQ(label.Angle(), ag0);
        EXPECT_EQ(SheetOf(label), start);
        EXPECT_EQ(rect->BoundsRect(), moved);
        label.Undo();
        EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(10000, 5000, 20000, 8000));
        EXPECT_TRUE(label.IsUndoEmpty());
        label.Redo();
        label.Redo();
        EXPECT_EQ(label.Angle(), angle);
        EXPECT_EQ(SheetOf(label), turnedSheet);
        EXPECT_EQ(rect->BoundsRect(), turned);
        EXPECT_TRUE(label.IsRedoEmpty());
    }
}

// Mended: the undo turned every item back, and an arc's angles, worked out again in floating
// point, came back a last bit off: the document after Undo was not the one before the turn.
TEST(LabelRotate, UndoGivesBackTheItemsToTheBit) {
    const std::vector<std::array<int64_t, 6>> arcs = {{0, 10000, 10000, 0, 20000, 10000},
                                                      {3100, 7300, 11900, 2300, 21700, 9100},
                                                      {5000, 5000, 9100, 12300, 17700, 6100}};
    for (const bool left : {true, false}) {
        TPartLabel label;
        std::vector<TQDXBaseItem*> items;
        for (const auto& p : arcs)
            items.push_back(new TArc(&label, p[0], p[1], p[2], p[3], p[4], p[5], false));
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        std::vector<QByteArray> before;
        for (const TQDXBaseItem* item : items)
            before.push_back(ItemRecord(*item));
        left ? label.RotateLeft() : label.RotateRight();
        std::vector<QByteArray> turned;
        for (const TQDXBaseItem* item : items)
            turned.push_back(ItemRecord(*item));
        label.Undo();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(ItemRecord(*items[i]), before[i])
                << "arc " << i << (left ? " left" : " right");
        label.Redo();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(ItemRecord(*items[i]), turned[i])
                << "arc " << i << (left ? " left" : " right");
    }
}

// A turn is undone also after the document left labelling, where the editor turns nothing:
// undo and redo stay each other's inverse instead of dropping the step.
TEST(LabelRotate, ATurnUndoesAfterLeavingLabelling) {
    TPartLabel label;
    auto* rect = new TArea(&label);
    Place(*rect, {{10000, 5000}, {20000, 8000}});
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.RotateLeft();
    label.SetEditorMode(emDrawing);
    const TSheet turned = SheetOf(label);
    const TQDXRect turnedRect = rect->BoundsRect();
    label.Undo();
    EXPECT_EQ(label.Angle(), ag0);
    EXPECT_NE(rect->BoundsRect(), turnedRect);
    EXPECT_TRUE(label.IsUndoEmpty());
    label.Redo();
    EXPECT_EQ(label.Angle(), TQDXAngle::ag90);
    EXPECT_EQ(SheetOf(label), turned);
    EXPECT_EQ(rect->BoundsRect(), turnedRect);
}

} // namespace
} // namespace qdx::test
