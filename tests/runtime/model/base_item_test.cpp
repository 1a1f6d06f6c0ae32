/*
 * Checks how an item behaves inside its label: identity, recorded property changes, point lists,
 * drawing and SVG helpers. Each test builds its own label, and constructing an item with that
 * label puts it in the item list or, when the third argument is true, in the preview list.
 * Creation and property changes feed the label's undo history, so tests of later changes clear it
 * after setup. Preview drawing ties the two lists together: a data-bound item draws the copies
 * that carry its number in the current cell instead of itself.
 */
#include "item_fixture.h"
#include "label_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "runtime/model/undo.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace qdx::test {
namespace {

// The width of three is a minimum: 7 is padded to 007, while 1234 keeps its four digits.
TEST(ItemIdentity, NamesByKindAndNumberInThreeDigitsOrMore) {
    struct Case {
        int32_t next;
        QString name;
    };
    for (const Case& c : {Case{7, "Line007"}, Case{1234, "Line1234"}, Case{1, "Line001"}}) {
        TTestLabel label;
        // Must come before the item is made, because the constructor takes the number and builds
        // the name from it.
        label.RaiseMaxID(c.next);
        TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
        EXPECT_EQ(item->InID(), c.next);
        EXPECT_EQ(item->GetID(), c.name);
    }
}

TEST(ItemIdentity, WhileReadingTheNumberWaitsForTheRecord) {
    TTestLabel label;
    // Until EndRead a new item takes no number from the label, so InID stays at 0.
    label.BeginRead(false);
    TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
    EXPECT_EQ(item->InID(), 0);
    // The record's name replaces any default, so none is made.
    EXPECT_TRUE(item->GetID().isEmpty());
    label.EndRead(false);
}

TEST(ItemIdentity, NewItemDefaults) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itRectangle);
    EXPECT_EQ(label.GetItem(1), item);
    EXPECT_TRUE(label.Modified());
    EXPECT_EQ(item->GetPenWidth(), 0.1f);
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_EQ(item->Layer(), label.GetLayer(1));
    EXPECT_EQ(item->Options(), (TQDLayerOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopPrint,
                                             TQDLayerOp::lopSelectable, TQDLayerOp::lopExport}));
    EXPECT_EQ(item->NumPoints(), 2);
    EXPECT_FALSE(item->Resize());
    // The creation can be undone.
    EXPECT_FALSE(label.IsUndoEmpty());
    // Undoing the creation takes the item out of the list, so the pointer is not used after this.
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 0);
}

TEST(ItemIdentity, SetIDTrimsAndRefusesDuplicatesInAnyLetterCase) {
    TTestLabel label;
    TKindItem* a = new TKindItem(&label, TQDXItemType::itLine);
    TKindItem* b = new TKindItem(&label, TQDXItemType::itLine);
    a->SetID("  Frame  ");
    EXPECT_EQ(a->GetID(), "Frame");

    // Kept to show that a refused SetID leaves the old identifier in place.
    const QString before = b->GetID();
    try {
        b->SetID("FRAME");
        // Reached only if SetID did not throw. FAIL returns from the test, so the handler below
        // cannot hide it.
        FAIL() << "a duplicate identifier was accepted";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "The ID must be unique");
    }
    EXPECT_EQ(b->GetID(), before);

    // Without unique identifiers the same text is allowed.
    label.SetOptions(TQDXLabelOptions{TQDXLabelOption::loUndoRedo});
    b->SetID("frame");
    EXPECT_EQ(b->GetID(), "frame");
}

TEST(ItemProperties, SettersRecordTheOldValueOnlyWhenTheValueChanges) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
    // Creating the item recorded an undo step. Without this the check for an empty history below
    // would fail.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);

    // The three calls give values equal to the current ones, or near enough: 0.1004 mm is only 0.4
    // micrometres from 0.1 mm, so the stored width stays exactly 0.1f.
    item->SetColor(0xFF000000);
    item->SetPenWidth(0.1004f); // less than half a micrometre away
    item->SetAngle(TQDXAngle::ag0);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(item->GetPenWidth(), 0.1f);

    item->SetColor(0xFFFF0000);
    item->SetColor(0xFF00FF00); // merges with the change before
    item->SetPenWidth(0.5f);
    item->SetAngle(TQDXAngle::ag90);
    EXPECT_EQ(item->GetColor(), 0xFF00FF00u);

    // Four setter calls left three steps, undone newest first: angle, pen width, colour. The
    // merged colour step goes back to the black from before both changes, not to the red between
    // them, and its redo goes straight to green.
    label.Undo();
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag0);
    label.Undo();
    EXPECT_EQ(item->GetPenWidth(), 0.1f);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_TRUE(label.IsUndoEmpty());
    label.Redo();
    EXPECT_EQ(item->GetColor(), 0xFF00FF00u);
}

TEST(ItemPoints, OutsideTheListReadsTheOriginAndWritesNothing) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
    // Points are given in base units, 1000 to the millimetre, so the x of 30000 reads back below
    // as 30.0.
    Place(*item, {{10000, 20000}, {30000, 40000}});
    // Points are numbered from 1. With two points, 0 and -1 lie before the list and 3 lies just
    // past it.
    for (int32_t index : {0, 3, -1}) {
        EXPECT_EQ(item->GetPoint(index), TQDXPto{});
        EXPECT_EQ(item->GetPointX(index), 0.0f);
        item->SetBase(index, 5, 5);
        item->SetPointX(index, 5);
        EXPECT_FALSE(item->DeletePoint(index));
    }
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(10000, 20000));
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(30000, 40000));
    EXPECT_EQ(item->GetPointX(2), 30.0f);
    EXPECT_EQ(item->GetPointMMY(1), 20.0f);
}

TEST(ItemPoints, SetPointXRecordsAndUpdatesTheBounds) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
    Place(*item, {{10000, 20000}, {30000, 40000}});
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // SetPointX takes millimetres, so 50.0 is stored as 50000 and moves the right edge there from
    // 30000. Undo must restore the point and the bounds together.
    item->SetPointX(2, 50.0f);
    EXPECT_EQ(item->BoundsRect(), TQDXRect::Create(10000, 20000, 50000, 40000));
    label.Undo();
    EXPECT_EQ(item->GetPoint(2).bX(), 30000);
    EXPECT_EQ(item->BoundsRect().Right, 30000);
}

TEST(ItemPoints, OnlyVertexListsLosePoints) {
    TTestLabel label;
    TKindItem* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    poly->SetPoints({TQDXPto::DefineBase(1, 1), TQDXPto::DefineBase(2, 2)});
    // Deleting moves the later points down by one, so the old second point is then number 1 and
    // the same index can be deleted again. A polyline may be emptied completely.
    EXPECT_TRUE(poly->DeletePoint(1));
    EXPECT_EQ(poly->GetPoint(1), TQDXPto::DefineBase(2, 2));
    EXPECT_TRUE(poly->DeletePoint(1));
    EXPECT_EQ(poly->NumPoints(), 0);

    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    // The two ends of a line are fixed: the call is refused and both points stay.
    EXPECT_FALSE(line->DeletePoint(1));
    EXPECT_EQ(line->NumPoints(), 2);
}

TEST(ItemPoints, AssignPointsNeverGrowsTheList) {
    TTestLabel label;
    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    // The line holds two points, so the third one given is dropped. It must not reach the bounds
    // either, which end at (3, 4) and not at (5, 6).
    line->AssignPoints(
        {TQDXPto::DefineBase(1, 2), TQDXPto::DefineBase(3, 4), TQDXPto::DefineBase(5, 6)});
    EXPECT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetPoint(2), TQDXPto::DefineBase(3, 4));
    EXPECT_EQ(line->BoundsRect(), TQDXRect::Create(1, 2, 3, 4));
}

TEST(ItemDrawing, PreviewDrawsTheCopyOfTheCurrentCell) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itText);
    item->SetIsData(true);
    TKindItem* copies[2] = {new TKindItem(&label, TQDXItemType::itText, true),
                            new TKindItem(&label, TQDXItemType::itText, true)};
    // Copies are made as the visual label makes them: the item's record read back per cell.
    QByteArray record;
    TBinaryWriter writer(record);
    // The qualified name bypasses virtual dispatch, so the base part of the record is written
    // whatever the item's class adds.
    item->TQDXBaseItem::WriteData(writer);
    for (int16_t i = 0; i < 2; ++i) {
        TBinaryReader reader(record);
        // Reading the record gives the copy the item's number, by which the item later finds it.
        // The cell is not part of that and is set separately.
        copies[i]->Read(3100, reader, TQDXReadType::rdPreview);
        copies[i]->PreviewPos(1, static_cast<int16_t>(i + 1));
    }
    TQDXBaseDraw draw;
    draw.SetState(TQDXDrawState::dsPreview);
    // Column 1, row 2 is the cell of copies[1], which was placed with i + 1 = 2 as its row.
    draw.aCol = 1;
    draw.aRow = 2;
    item->DrawElement(draw);
    EXPECT_EQ(item->fDraws, 0);
    EXPECT_EQ(copies[0]->fDraws, 0);
    EXPECT_EQ(copies[1]->fDraws, 1);

    // No copy for the cell: nothing is drawn.
    draw.aRow = 3;
    item->DrawElement(draw);
    EXPECT_EQ(copies[0]->fDraws + copies[1]->fDraws + item->fDraws, 1);

    // An item that is not data-bound draws itself; so does every item in the editor.
    item->SetIsData(false);
    // The cell still has no copy, yet the item draws: without a data binding the preview list does
    // not matter.
    item->DrawElement(draw);
    EXPECT_EQ(item->fDraws, 1);
    item->SetIsData(true);
    draw.SetState(TQDXDrawState::dsEdit);
    item->DrawElement(draw);
    EXPECT_EQ(item->fDraws, 2);
}

// A preview copy of aItem read from its record, as the visual label makes them, in cell (1, aCol).
TKindItem* CopyInCell(TTestLabel& aLabel, const TKindItem& aItem, int32_t aCol) {
    // The last argument puts the copy in the preview list, so the label's item count does not
    // change.
    auto* copy = new TKindItem(&aLabel, TQDXItemType::itText, true);
    QByteArray record;
    TBinaryWriter writer(record);
    aItem.TQDXBaseItem::WriteData(writer);
    TBinaryReader reader(record);
    copy->Read(3100, reader, TQDXReadType::rdPreview);
    copy->PreviewPos(aCol, 1);
    return copy;
}

using TNamed = std::map<std::string, TKindItem*>;

// What cell (1, aCol) draws: "A:B1" when item A draws copy B1 there.
std::set<std::string> DrawnInCell(const TNamed& aItems, const TNamed& aCopies, int32_t aCol) {
    TQDXBaseDraw draw;
    draw.SetState(TQDXDrawState::dsPreview);
    draw.aRow = 1;
    draw.aCol = aCol;
    std::set<std::string> drawn;
    for (const auto& [itemName, item] : aItems) {
        std::map<std::string, int> before;
        for (const auto& [name, copy] : aCopies)
            before[name] = copy->fDraws;
        item->DrawElement(draw);
        for (const auto& [name, copy] : aCopies)
            if (copy->fDraws > before[name]) drawn.insert(itemName + ":" + name);
    }
    return drawn;
}

// Items A and B with a copy each in cells (1, 1) and (1, 2), named A1, A2, B1 and B2, drawn once
// before the copies change: each cell then draws the copies the preview list now holds there.
TEST(ItemDrawing, PreviewDrawsTheCopiesAsTheListHoldsThemAfterAChange) {
    struct Case {
        const char* name;
        // The change gets the map by reference and must keep it in step with the preview list,
        // because DrawnInCell reads a draw count through each pointer in it.
        std::function<void(TTestLabel&, TKindItem& a, TKindItem& b, TNamed& copies)> change;
        std::set<std::string> cell1, cell2;
    };
    const Case cases[] = {
        {"made again in other cells",
         [](TTestLabel& label, TKindItem& a, TKindItem& b, TNamed& copies) {
             label.Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, false);
             copies = {{"newA2", CopyInCell(label, a, 2)}, {"newB1", CopyInCell(label, b, 1)}};
         },
         {"B:newB1"},
         {"A:newA2"}},
        {"dropped",
         [](TTestLabel& label, TKindItem&, TKindItem&, TNamed& copies) {
             label.Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, false);
             copies.clear();
         },
         {},
         {}},
        {"placed in another cell",
         [](TTestLabel&, TKindItem&, TKindItem&, TNamed& copies) {
             // A1 leaves column 1 for column 2. Item A then has nothing to draw in the first cell
             // and two copies in the second, and draws both.
             copies["A1"]->PreviewPos(2, 1);
         },
         {"B:B1"},
         {"A:A1", "A:A2", "B:B2"}},
        {"renumbered by its record",
         [](TTestLabel&, TKindItem&, TKindItem& b, TNamed& copies) {
             QByteArray record;
             TBinaryWriter writer(record);
             b.TQDXBaseItem::WriteData(writer);
             TBinaryReader reader(record);
             // The record of B gives A1 the number of B, while its cell stays (1, 1). Item B
             // therefore draws A1 as well as B1 there, and A draws nothing.
             copies["A1"]->Read(3100, reader, TQDXReadType::rdPreview);
         },
         {"B:A1", "B:B1"},
         {"A:A2", "B:B2"}},
        {"a second copy in a cell",
         [](TTestLabel& label, TKindItem& a, TKindItem&, TNamed& copies) {
             // The new copy does not replace A1: two copies with the same number and cell are both
             // drawn.
             copies["A1again"] = CopyInCell(label, a, 1);
         },
         {"A:A1", "A:A1again", "B:B1"},
         {"A:A2", "B:B2"}},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        auto* a = new TKindItem(&label, TQDXItemType::itText);
        auto* b = new TKindItem(&label, TQDXItemType::itText);
        a->SetIsData(true);
        b->SetIsData(true);
        const TNamed items{{"A", a}, {"B", b}};
        TNamed copies{{"A1", CopyInCell(label, *a, 1)},
                      {"A2", CopyInCell(label, *a, 2)},
                      {"B1", CopyInCell(label, *b, 1)},
                      {"B2", CopyInCell(label, *b, 2)}};
        // This first drawing is part of the test. If items or label kept the copies found now, the
        // drawings after the change would show the old ones.
        ASSERT_EQ(DrawnInCell(items, copies, 1), (std::set<std::string>{"A:A1", "B:B1"})) << c.name;
        ASSERT_EQ(DrawnInCell(items, copies, 2), (std::set<std::string>{"A:A2", "B:B2"})) << c.name;
        c.change(label, *a, *b, copies);
        EXPECT_EQ(DrawnInCell(items, copies, 1), c.cell1) << c.name;
        EXPECT_EQ(DrawnInCell(items, copies, 2), c.cell2) << c.name;
    }
}

// Mended: a per-cell copy recorded a creation that undo would later run on a freed copy.
TEST(ItemDrawing, PreviewCopiesRecordNoUndo) {
    TTestLabel label;
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    new TKindItem(&label, TQDXItemType::itText, true);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(label.GetPreviewCount(), 1);
    EXPECT_EQ(label.GetItemsCount(), 0);
    label.Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, false);
    // The history is empty, so this must do nothing; the dropped copy does not come back.
    label.Undo();
    EXPECT_EQ(label.GetPreviewCount(), 0);
}

TEST(ItemSvg, UnitHelpersAndIdentifier) {
    TTestLabel label;
    TKindItem* item = new TKindItem(&label, TQDXItemType::itLine);
    EXPECT_FLOAT_EQ(item->FromBase(12500), 12.5f);
    // The distance of 5000 is added along the angle: at 0 all of it goes to x, at a quarter turn
    // all of it goes to y, and both give 10 + 5 = 15 mm.
    EXPECT_FLOAT_EQ(item->XFromBaseAngle(10000, 5000, 0.0f), 15.0f);
    EXPECT_FLOAT_EQ(item->YFromBaseAngle(10000, 5000, static_cast<float>(M_PI / 2)), 15.0f);
    item->SetID("My Line");
    // Spaces are removed from the identifier, and the blanks around the attribute let it be put
    // straight between others. With false the result is empty.
    EXPECT_EQ(item->GetSVGID(true), " id=\"MyLine\" ");
    EXPECT_EQ(item->GetSVGID(false), "");
    item->SetID("a\"<b>");
    // Quotes and angle brackets are escaped, as they would otherwise end the attribute or open a
    // tag.
    EXPECT_EQ(item->GetSVGID(true), " id=\"a&quot;&lt;b&gt;\" ");
}

} // namespace
} // namespace qdx::test
