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
        // One step, as the same arrow key pressed again joins the step before.
        {"key resizes one after the other", 10000, 30000, 50000, 60000, 15000, 5000,
         [](TEditedLabel& t, TQDXBaseItem*) {
             t.fLabel.MoveSize(-10, TQDXMoveOpt::moBottom, false, true);
             t.fLabel.MoveSize(-10, TQDXMoveOpt::moBottom, false, true);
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
        {"a height set by the host", 10000, 10000, 50000, 40000, 15000, 1500,
         [](TEditedLabel&, TQDXBaseItem* aBox) {
             dynamic_cast<IQDXSize&>(*aBox).SetBaseHeight(3000);
         }},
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

std::string KindName(TQDXItemType aKind) {
    std::string name;
    for (const QChar c : NameItem(aKind))
        if (c.isLetterOrNumber()) name += static_cast<char>(c.unicode());
    return name;
}

// Every kind a label makes on its own; a link needs the two items it joins.
std::vector<TQDXItemType> SizeKinds() {
    std::vector<TQDXItemType> kinds;
    for (int32_t k = Ord(TQDXItemType::itPoint); k <= Ord(TQDXItemType::itRichText); ++k)
        if (static_cast<TQDXItemType>(k) != TQDXItemType::itLink)
            kinds.push_back(static_cast<TQDXItemType>(k));
    return kinds;
}

// Mended: Same Height left a barcode 60 mm high, which its layout, on a reload or after an undo
// and a redo, settled to 40.352 mm. Same Width and Same Height, the item of the kind taking a
// rectangle's size and the rectangle taking the item's: each kind whose size follows its content
// (codes, texts, tables, packages, gauges, ...) settles within the step.
class SizeKept : public ::testing::TestWithParam<TQDXItemType> {};

TEST_P(SizeKept, TheSizeAnArrangementGivesIsTheOneSavedReadAndRedone) {
    for (const bool width : {false, true})
        for (const bool kindFirst : {false, true}) {
            SCOPED_TRACE(std::string(width ? "Same Width" : "Same Height") +
                         (kindFirst ? ", the item first" : ", the rectangle first"));
            TEditedLabel t;
            if (!kindFirst) t.Add(TQDXItemType::itRectangle, 5000, 50000, 90000, 95000);
            t.Add(GetParam(), 10000, 10000, 40000, 30000);
            if (kindFirst) t.Add(TQDXItemType::itRectangle, 5000, 50000, 90000, 95000);
            t.Kept([&] { width ? t.fLabel.SameWidth() : t.fLabel.SameHeight(); });
        }
}

// The size a host sets in base units: a kind whose corner follows its content places it again
// at once, so what it keeps is what a reload gives.
TEST_P(SizeKept, ASizeSetByTheHostIsTheOneSavedAndReadBack) {
    for (const bool width : {false, true}) {
        SCOPED_TRACE(width ? "width" : "height");
        TEditedLabel t;
        auto* sized = dynamic_cast<IQDXSize*>(t.Add(GetParam(), 10000, 10000, 40000, 30000));
        if (sized == nullptr) return;
        t.Kept([&] { width ? sized->SetBaseWidth(55000) : sized->SetBaseHeight(45000); });
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SizeKept, ::testing::ValuesIn(SizeKinds()),
                         [](const auto& aInfo) { return KindName(aInfo.param); });

// Mended: the layer's values, and a host's setters, gave a placed symbol a colour and a pen width
// that its records do not keep: a reload gave back the old ones. The symbol draws with its
// layer's and its definition's; it keeps what it was made with, and the document stays as it was.
TEST(EditsKept, APlacedSymbolKeepsItsOwnColourAndPen) {
    TEditedLabel t;
    TQDXBaseItem* symbol = t.Add(TQDXItemType::itSymbol, 20000, 20000, 0, 0);
    const TAlphaColor colour = symbol->GetColor();
    const float pen = symbol->GetPenWidth();
    TQDXLayer& layer = *t.fLabel.GetLayer(1);
    layer.SetPenWidth(0.6f);
    layer.SetColor(0xFF00AA00);

    EXPECT_FALSE(t.Kept([&] { layer.SetValues(); }));
    EXPECT_FALSE(t.Kept([&] {
        symbol->SetColor(0xFF123456);
        symbol->SetPenWidth(0.8f);
    }));
    layer.SetColor(0xFF0000AA, true);
    EXPECT_EQ(symbol->GetColor(), colour);
    EXPECT_EQ(symbol->GetPenWidth(), pen);
}

} // namespace
} // namespace qdx::vcl
