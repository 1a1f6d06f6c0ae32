/*
 * Checks the single-point item, the two-point area item and the property rows they fill. A test
 * builds its own label, adds items to it, places them in base units, 1000 to a display unit, and
 * reads back bounds, hits, names, records or undo steps. Items are placed through Place because it
 * also refreshes the bounds. Record tests hand the bytes from WriteData to Read after taking off
 * the leading type number.
 */
#include "item_fixture.h"
#include "label_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/editing/act.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Callers never delete the result: constructing the item enters it in the label, which the count
// of 2 in the naming test relies on.
TPoint* MakePoint(TTestLabel& aLabel, int64_t aX, int64_t aY) {
    auto* point = new TPoint(&aLabel, false);
    Place(*point, {{aX, aY}});
    return point;
}

TEST(PointItem, BoundsPickAndSnap) {
    TTestLabel label;
    TPoint* point = MakePoint(label, 10000, 20000);
    EXPECT_EQ(point->BoundsRect(), TQDXRect::Create(9500, 19500, 10500, 20500));
    // Pick leaves out the right edge, so 10500 misses and 10499 hits. CheckPoint below takes in a
    // probe exactly 500 off.
    EXPECT_FALSE(point->Pick(10500, 20000, 500, false));
    EXPECT_TRUE(point->Pick(10499, 19501, 500, false));

    TQDXRef ref;
    EXPECT_TRUE(point->CheckPoint(10500, 20500, 500, TQDXSnap::snPoint, ref));
    EXPECT_EQ(ref.bX, 10000);
    EXPECT_EQ(ref.fType, TQDRefType::rtyCircle);
    EXPECT_FALSE(point->CheckPoint(10000, 20000, 500, TQDXSnap::snEnd, ref));
    EXPECT_EQ(point->GetRefX(7), 10.0f);
    EXPECT_EQ(point->GetRefY(1), 20.0f);
}

TEST(PointItem, LinksWithinOneMillimetre) {
    TTestLabel label;
    TPoint* point = MakePoint(label, 10000, 20000);
    TQDLink link;
    // Both offsets must be within 1000, limit included: the second probe misses by one unit in y
    // alone. The link then carries the point's coordinates, not the probe's.
    EXPECT_FALSE(point->CheckLink(11001, 21001, link));
    EXPECT_FALSE(link.draw);
    EXPECT_FALSE(point->CheckLink(9000, 21001, link));
    ASSERT_TRUE(point->CheckLink(11000, 19000, link));
    EXPECT_EQ(link.ID, point->InID());
    EXPECT_TRUE(link.draw);
    EXPECT_EQ(link.bX, 10000);
    EXPECT_EQ(link.bY, 20000);
}

TEST(PointItem, NamedPointUnlessIdentifiersMustBeUniqueAndTheNameIsTaken) {
    TTestLabel label;
    label.RaiseMaxID(12);
    TPoint* first = MakePoint(label, 0, 0);
    EXPECT_EQ(first->GetID(), "Point");
    // Mended: the second point kept "Point" only by raising from its constructor.
    TPoint* second = MakePoint(label, 0, 0);
    EXPECT_EQ(second->GetID(), "Point013");
    EXPECT_EQ(label.GetItemsCount(), 2);

    // This set replaces the label's options, and without the uniqueness option a taken name is
    // given again.
    label.SetOptions(TQDXLabelOptions{TQDXLabelOption::loUndoRedo});
    EXPECT_EQ(MakePoint(label, 0, 0)->GetID(), "Point");
}

TEST(PointItem, RecordAndPaste) {
    TTestLabel label;
    TPoint* point = MakePoint(label, 10000, 20000);
    QByteArray record;
    TBinaryWriter writer(record);
    point->WriteData(writer);
    EXPECT_EQ(TBinaryReader(record).ReadInt32(), 1);

    TBinaryReader reader(record);
    // Read starts after the type number, so it must be consumed first.
    reader.ReadInt32();
    label.BeginRead(true);
    auto* pasted = new TPoint(&label, false);
    pasted->Read(3100, reader, TQDXReadType::rdPaste);
    label.EndRead(false);
    // Pasting shifts the copy by 2000 on both axes: 10000 becomes 12000.
    EXPECT_EQ(pasted->GetPoint(1), TQDXPto::DefineBase(12000, 22000));
    EXPECT_EQ(pasted->BoundsRect(), TQDXRect::Create(11500, 21500, 12500, 22500));
    EXPECT_EQ(pasted->GetID(), QStringLiteral("Point%1").arg(pasted->InID(), 3, 10, QChar('0')));
    EXPECT_TRUE(label.Selected(pasted));
}

TEST(PointItem, KeepsOnlyItsRowGroups) {
    TTestLabel label;
    TPoint* point = MakePoint(label, 0, 0);
    TQDXInpectorBaseTypes base{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyBorder,
                               TQDXInsTypeBase::iy1D, TQDXInsTypeBase::iyBack};
    TQDXInpectorTypes types{TQDXInsType::iyText};
    // CheckProp narrows the caller's sets in place; iyBorder and iyBack drop out.
    point->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iy1D}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyText});
}

TEST(AreaItem, SizesFromPointsOneAndTwo) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    // Point 1 lies right of and below point 2, so sizes are absolute differences: 10000 - 30000
    // gives 20000.
    Place(*rect, {{30000, 40000}, {10000, 10000}});
    EXPECT_EQ(rect->BaseWidth(), 20000);
    EXPECT_EQ(rect->BaseHeight(), 30000);
    EXPECT_EQ(rect->GetWidth(), 20.0f);
    EXPECT_EQ(rect->GetWidthMM(), 20.0f);
    // 20 mm at 254 dots per inch is 20 / 25.4 × 254 = 200 pixels.
    EXPECT_EQ(rect->WidthPx(254), 200);
    EXPECT_TRUE(rect->Resize());
    EXPECT_EQ(rect->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(rect->GetFilled());
}

TEST(AreaItem, SetWidthMovesPointTwoExceptOnBarcodes) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    TArea* barcode = new TArea(&label, TQDXItemType::itBarcode);
    for (TArea* item : {rect, barcode})
        Place(*item, {{1000, 1000}, {3000, 2000}});
    // The width is laid off from point 1, which stays: 1000 + 5000 = 6000.
    rect->SetWidth(5.0f);
    barcode->SetWidth(5.0f);
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(6000, 2000));
    EXPECT_EQ(barcode->GetPoint(2), TQDXPto::DefineBase(3000, 2000));

    rect->SetBaseHeight(500);
    EXPECT_EQ(rect->GetPoint(2).bY(), 1500);
    EXPECT_EQ(rect->BoundsRect().Bottom, 1500);
}

TEST(AreaItem, FillSettersRecordOnlyChanges) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    // The undo list is emptied first so that the check speaks for the two setters alone, which
    // receive the values already set.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    rect->SetFilled(true);
    rect->SetBackColor(0xFFFFFFFF);
    EXPECT_TRUE(label.IsUndoEmpty());
    rect->SetFilled(false);
    rect->SetBackColor(0x80FF0000);
    EXPECT_EQ(rect->Alpha(), 0x80);
    // Undo runs backwards, the colour first and then the fill, so the two setters must record
    // separate steps.
    label.Undo();
    EXPECT_EQ(rect->GetBackColor(), 0xFFFFFFFFu);
    label.Undo();
    EXPECT_TRUE(rect->GetFilled());
}

TEST(AreaItem, RecordAddsFillAfterTheCommonPart) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    rect->SetFilled(false);
    rect->SetBackColor(0x11223344);
    QByteArray record;
    TBinaryWriter writer(record);
    rect->WriteData(writer);
    // The fill flag is one byte, 00, and the colour follows with its low byte first, 44 33 22 11.
    EXPECT_EQ(record.right(5), QByteArray::fromHex("0044332211"));

    TBinaryReader reader(record);
    reader.ReadInt32();
    auto* copy = new TArea(&label);
    copy->Read(3100, reader, TQDXReadType::rdNormal);
    EXPECT_FALSE(copy->GetFilled());
    EXPECT_EQ(copy->GetBackColor(), 0x11223344u);
    // Nothing left over means Read takes exactly what WriteData put after the type number; a field
    // added to one belongs in both.
    EXPECT_EQ(reader.Remaining(), 0);
}

TEST(ItemRows, CommonRowsOnceEach) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    label.AddToSelection(rect, false);
    TJsonArray rows = TJsonArray::array();
    const TQDXInpectorBaseTypes all{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                    TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                                    TQDXInsTypeBase::iyBack};
    rect->FillInspector(all, {}, rows);
    rect->FillInspector(all, {}, rows);
    std::vector<int> types;
    for (const auto& row : rows)
        types.push_back(row["Type"].get<int>());
    // The identifier row comes each time; the others only when missing. Two point rows.
    const std::vector<int> want{Ord(TQDXInsTypeBase::iyID),       Ord(TQDXInsTypeBase::iyLayer),
                                Ord(TQDXInsTypeBase::iyTwoPoint), Ord(TQDXInsTypeBase::iyTwoPoint),
                                Ord(TQDXInsTypeBase::iyBorder),   Ord(TQDXInsTypeBase::iyBack),
                                Ord(TQDXInsTypeBase::iyID)};
    EXPECT_EQ(types, want);
}

TEST(ItemRows, PointRowFollowsTheEditedPoint) {
    TTestLabel label;
    TArea* rect = new TArea(&label);
    Place(*rect, {{1000, 2000}, {3000, 4000}});
    TJsonArray rows = TJsonArray::array();
    // fPos1 is static and outlives the test. It is put back before the ASSERT, which returns from
    // the function on failure.
    const int16_t saved = TAct::fPos1;
    TAct::fPos1 = 2;
    rect->PointInspector(TQDXInpectorBaseTypes{TQDXInsTypeBase::iyPoint}, rows);
    Place(*rect, {{1000, 2000}, {5000, 6000}});
    // This call rewrites the row already there, hence one row with 5000 / 1000 = 5.0; the iyBorder
    // call adds none.
    rect->PointInspector(TQDXInpectorBaseTypes{TQDXInsTypeBase::iyPoint}, rows);
    rect->PointInspector(TQDXInpectorBaseTypes{TQDXInsTypeBase::iyBorder}, rows);
    TAct::fPos1 = saved;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["Type"], Ord(TQDXInsTypeBase::iyPoint));
    EXPECT_EQ(rows[0]["Value1"], 5.0);
    EXPECT_EQ(rows[0]["Value2"], 6.0);
}

} // namespace
} // namespace qdx::test
