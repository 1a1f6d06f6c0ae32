// Edits made outside the inspector (arrangements, resizes, quarter turns, copies, layer values)
// leave the bytes that a save and reload in either format and their Undo and Redo give.

#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/edit_kept.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

// A 100 × 100 mm label in millimetres that keeps its undo steps.
class TEditedLabel {
public:
    TEditedLabel() {
        test::UseGui();
        fLabel.Measure()->SetLabelSizeMM(100, 100);
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    }

    // An item of the kind from (x1, y1) to (x2, y2) in base units, made and settled in one step
    // as the tool bar makes it, and selected after those made before.
    TQDXBaseItem* Add(TQDXItemType aKind, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        TQDXUpdateBatch batch(fLabel, true);
        TQDXBaseItem* item = CreateRenderer(&fLabel, aKind, false);
        item->SetBase(1, x1, y1);
        if (item->NumPoints() >= 2) item->SetBase(2, x2, y2);
        item->UpdateBounds();
        item->StateCalc();
        fLabel.AddToSelection(item, false);
        return item;
    }

    // A rounded rectangle, its radius in base units.
    TQDXBaseItem* Rounded(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t aRadius) {
        TQDXBaseItem* box = Add(TQDXItemType::itRectangle, x1, y1, x2, y2);
        dynamic_cast<IQDXRadio&>(*box).SetBaseRadio(aRadius);
        return box;
    }

    // Whether aEdit changed the document; when it did, what it left is what the file keeps.
    bool Kept(const std::function<void()>& aEdit) {
        fLabel.SealUndo();
        const QByteArray before = test::SavedBytes(fLabel);
        aEdit();
        if (test::SavedBytes(fLabel) == before) return false;
        test::ExpectEditKept<TQDXLabelVCL>(fLabel, before);
        return true;
    }

    TQDXLabelVCL fLabel;
};

// Mended: only an inspector edit bounded a rounded rectangle's radius by half its height, as both
// readers do; a resize by key or grip, a point set by the host, a quarter turn, Same Height or an
// inward copy kept a radius the reload cut (1.5 mm saved, 0.125 mm read back).
TEST(EditsKept, ARoundedRectangleKeepsTheRadiusItsReadersGive) {
    struct TCase {
        const char* name;
        int64_t x1, y1, x2, y2;
        int32_t radius, kept;
        std::function<void(TEditedLabel&, TQDXBaseItem*)> edit;
        // Made before the edit: the reference of an arrangement.
        std::function<void(TEditedLabel&, TQDXBaseItem*)> prepare = nullptr;
    };
    const TCase cases[] = {
        {"a key resize", 10000, 30000, 50000, 60000, 15000, 5000,
         [](TEditedLabel& t, TQDXBaseItem*) {
             t.fLabel.MoveSize(-20, TQDXMoveOpt::moBottom, false, true);
         }},
        {"a resize by the lower grip", 10000, 10000, 50000, 40000, 15000, 5000,
         [](TEditedLabel& t, TQDXBaseItem*) {
             TAct::Reset();
             TAct::fCurAction = TQDXEdAction::eaSelection;
             TAct::SetMove(TQDXMoveType::mtS, 0);
             // The editor passes the previous pointer position minus the new one.
             t.fLabel.MoveEditor(0, 20000, -1, -1, false, false);
             TAct::Reset();
         }},
        {"a point set by the host", 10000, 10000, 50000, 40000, 15000, 1500,
         [](TEditedLabel&, TQDXBaseItem* aBox) { aBox->SetPointY(2, 13); }},
        {"a quarter turn to the left", 10000, 10000, 30000, 50000, 18000, 10000,
         [](TEditedLabel& t, TQDXBaseItem*) { t.fLabel.RotateLeft(); }},
        {"a quarter turn to the right", 10000, 10000, 30000, 90000, 40000, 10000,
         [](TEditedLabel& t, TQDXBaseItem*) { t.fLabel.RotateRight(); }},
        {"Same Height from a lower rectangle", 10000, 10000, 50000, 40000, 15000, 4000,
         [](TEditedLabel& t, TQDXBaseItem*) { t.fLabel.SameHeight(); },
         [](TEditedLabel& t, TQDXBaseItem* aBox) {
             t.fLabel.ClearSelection(false);
             t.Add(TQDXItemType::itRectangle, 60000, 60000, 90000, 68000);
             t.fLabel.AddToSelection(aBox, false);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEditedLabel t;
        TQDXBaseItem* box = t.Rounded(c.x1, c.y1, c.x2, c.y2, c.radius);
        ASSERT_EQ(dynamic_cast<IQDXRadio&>(*box).GetBaseRadio(), c.radius);
        if (c.prepare) c.prepare(t, box);
        EXPECT_TRUE(t.Kept([&] { c.edit(t, box); }));
        EXPECT_EQ(dynamic_cast<IQDXRadio&>(*box).GetBaseRadio(), c.kept);
    }
}

// The inward copy of a rounded rectangle takes its radius within its own height.
TEST(EditsKept, AnInwardCopyOfARoundedRectangleBoundsTheRadius) {
    TEditedLabel t;
    TQDXBaseItem* box = t.Rounded(10000, 10000, 50000, 30000, 10000);
    dynamic_cast<IQDXBack&>(*box).SetFilled(true);
    t.fLabel.ClearSelection(false);
    TAct::Reset();
    TAct::fPoints = {TQDXBPoint(0, 0, true), TQDXBPoint(0, 4000, true)};
    EXPECT_TRUE(t.Kept([&] { ASSERT_NE(t.fLabel.OffsetCopy(box, 30000, 20000), nullptr); }));
    TAct::Reset();
    // Undone and redone, the copy is made again from its record.
    ASSERT_EQ(t.fLabel.GetItemsCount(), 2);
    const TQDXBaseItem* copy = t.fLabel.GetItem(2);
    EXPECT_EQ(copy->BoundsRect(), TQDXRect::Create(14000, 14000, 46000, 26000));
    EXPECT_EQ(dynamic_cast<const IQDXRadio&>(*copy).GetBaseRadio(), 6000);
}

} // namespace
} // namespace qdx::vcl
