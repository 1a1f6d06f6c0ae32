// The shared rows of inspector edits (row kind 1).

#include "update_prop_fixture.h"

#include "runtime/core/item_kinds.h"
#include "runtime/data/data.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/layer.h"

#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

// Builds the entry expected under "Link" when an edit also changes the value of another shared
// row: the type and position address that row, and "ext" is its new number.
TJsonObject LinkEntry(TQDXInsTypeBase aType, int aPos, double aValue) {
    return {{"Kind", 1},
            {"Type", static_cast<int>(aType)},
            {"Pos", aPos},
            {"Prop", 1},
            {"ext", aValue}};
}

TEST(UpdatePropBase, AFontHeightReachesEveryTextAndAnswersTheLast) {
    TUpdateLabel label;
    auto* first = dynamic_cast<IQDXFont*>(label.AddSelected(TQDXItemType::itText, {{1000, 1000}}));
    // AddSelected adds to the selection without clearing it, so both texts are selected and one
    // edit has to reach both.
    auto* second = dynamic_cast<IQDXFont*>(label.AddSelected(TQDXItemType::itText, {{5000, 9000}}));
    ASSERT_TRUE(first && second);

    const auto answer = label.Base(TQDXInsTypeBase::iyFont, TQDXInsProp::ipFloat, 1, ExtValue(5));

    EXPECT_FLOAT_EQ(first->GetFontHeight(), 5);
    EXPECT_FLOAT_EQ(second->GetFontHeight(), 5);
    // However many items were changed, the answer is one object with one value, read back here
    // from the item selected last.
    EXPECT_EQ(*answer, TJsonObject({{"ext", second->GetFontHeight()}}));
}

// Mended: the "Text" dialog's row reached paragraphs only, and a rich text stayed empty.
TEST(UpdatePropBase, TheMemoTextReachesParagraphsAndRichTexts) {
    for (const TQDXItemType kind : {TQDXItemType::itPara, TQDXItemType::itRichText}) {
        // A fresh label for each kind keeps the selection to one item, so the answer can come only
        // from the kind being tested.
        TUpdateLabel label;
        auto* text = dynamic_cast<IQDXText*>(label.AddSelected(kind));
        ASSERT_NE(text, nullptr);
        const auto answer =
            label.Base(TQDXInsTypeBase::iyMemo, TQDXInsProp::ipMemo, 1, TxtValue("Hello there"));
        EXPECT_EQ(text->GetText(), QStringLiteral("Hello there")) << Ord(kind);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, TJsonObject({{"txt", "Hello there"}}));
    }
}

// Mended: the row answered the name with its sign ("~Name"), where a fresh row shows "Name".
TEST(UpdatePropBase, AFieldEntryBindsTheItemAndTheRowShowsTheFieldsName) {
    TUpdateLabel label;
    label.Data()->SetLinkData(true);
    TQDXBaseItem* item = label.AddSelected(TQDXItemType::itText, {{1000, 1000}});
    auto* data = dynamic_cast<IQDXData*>(item);
    ASSERT_NE(data, nullptr);
    const auto answer =
        label.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipList, 1, TxtValue("~Name"));
    // The leading sign makes the entry a field binding and is not part of the name: "~Name" is
    // stored as ftField with "Name".
    EXPECT_EQ(data->FillType(), TQDXFillType::ftField);
    EXPECT_EQ(data->FillName(), QStringLiteral("Name"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, TJsonObject({{"txt", "Name"}}));
}

TEST(UpdatePropBase, FontScaleIsSetByEitherOfItsTwoNumbers) {
    // Each position gets a label of its own, so position 3 cannot pass on the scale that position
    // 2 left behind.
    for (const int pos : {2, 3}) {
        TUpdateLabel label;
        auto* text =
            dynamic_cast<IQDXFont*>(label.AddSelected(TQDXItemType::itText, {{1000, 1000}}));

        const auto answer =
            label.Base(TQDXInsTypeBase::iyFont, TQDXInsProp::ipFloat, pos, ExtValue(1.5));

        EXPECT_FLOAT_EQ(text->GetScaleX(), 1.5f) << pos;
        // The scale is held as a float, and 1.5 is exact in binary, so it can be compared with the
        // double in the answer without a tolerance.
        EXPECT_EQ(*answer, TJsonObject({{"ext", 1.5}})) << pos;
    }
}

TEST(UpdatePropBase, AnAlphaTakesTheLowByteAndKeepsTheColour) {
    TUpdateLabel label;
    auto* box = dynamic_cast<TQDX2DItem*>(label.AddSelected(TQDXItemType::itRectangle));
    box->SetBackColor(0xFF112233);

    // 300 is 0x12C, whose low byte is 0x2C, or 44. That byte replaces the old 0xFF at the top of
    // the colour while 0x112233 stays, and the answer gives the 44 in use, not the 300 that was
    // sent.
    const auto answer = label.Base(TQDXInsTypeBase::iy2D, TQDXInsProp::ipAlpha, 1, IntValue(300));

    EXPECT_EQ(box->GetBackColor(), 0x2C112233u);
    EXPECT_EQ(*answer, TJsonObject({{"int", 44}}));
}

TEST(UpdatePropBase, ALayerPositionOutsideTheListGivesTheFirstLayer) {
    // With three layers the valid values are 0 to 2, so these lie above and below the list. The
    // largest int32_t also matters because the value counts from 0 and GetLayer from 1, and adding
    // one to it in 32 bits would overflow.
    for (const int32_t pos : {7, -1, std::numeric_limits<int32_t>::max()}) {
        TUpdateLabel label;
        label.AddLayer();
        TQDXLayer* third = label.AddLayer();
        TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);
        // The line starts on the third layer, so landing on the first is a visible change and not
        // just the place where it already was.
        line->SetLayer(third);

        const auto answer =
            label.Base(TQDXInsTypeBase::iyLayer, TQDXInsProp::ipList, 1, IntValue(pos));

        EXPECT_EQ(line->Layer(), label.GetLayer(1)) << pos;
        // The answer repeats the position that was sent, even though the first layer was used in
        // its place.
        EXPECT_EQ(*answer, TJsonObject({{"int", pos}})) << pos;
    }
    TUpdateLabel label;
    label.AddLayer();
    TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);
    // The counterpart with a valid position: value 1, counted from 0, is the layer that GetLayer
    // numbers 2.
    label.Base(TQDXInsTypeBase::iyLayer, TQDXInsProp::ipList, 1, IntValue(1));
    EXPECT_EQ(line->Layer(), label.GetLayer(2));
}

// Mended: the undo of a layer pick kept the layer's place in the list, so after the layers were
// swapped or one before it deleted, Undo moved the item to another layer.
TEST(UpdatePropBase, UndoOfALayerPickFindsItsLayerWhereverItStandsNow) {
    for (const bool swapped : {true, false}) {
        SCOPED_TRACE(swapped ? "swapped" : "an earlier layer deleted");
        TUpdateLabel label;
        label.AddLayer();
        TQDXLayer* third = label.AddLayer();
        TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);
        line->SetLayer(third);
        label.Base(TQDXInsTypeBase::iyLayer, TQDXInsProp::ipList, 1, IntValue(0));
        ASSERT_EQ(line->Layer(), label.GetLayer(1));
        // Either way the third layer ends up at place 2. After the swap place 3 holds another
        // layer, and after the deletion it no longer exists, so an undo going by the old place
        // could not find the right one.
        if (swapped)
            label.ExchangeLayers(2, 3);
        else
            label.DeleteLayer(2);
        label.Undo();
        EXPECT_EQ(line->Layer(), third);
    }
}

TEST(UpdatePropBase, ACornerOfABoxAlsoReportsItsNewWidthOrHeight) {
    // Position 2 is the Y of the first point and position 3 the X of the second. Moving X to 50
    // makes the width 50 - 10 = 40, and moving Y to 5 makes the height 30 - 5 = 25. A line has no
    // width or height row to refresh, so its answer carries no "Link".
    struct TCase {
        TQDXItemType kind;
        int pos;
        double value;
        TJsonObject expected;
    };
    // Points (10, 10) and (40, 30) mm.
    const TCase cases[] = {
        {TQDXItemType::itRectangle,
         3,
         50,
         {{"ext", 50.0}, {"Link", {LinkEntry(TQDXInsTypeBase::iyWidthHeight, 1, 40)}}}},
        {TQDXItemType::itRectangle,
         2,
         5,
         {{"ext", 5.0}, {"Link", {LinkEntry(TQDXInsTypeBase::iyWidthHeight, 2, 25)}}}},
        {TQDXItemType::itLine, 3, 50, {{"ext", 50.0}}},
    };
    for (const TCase& c : cases) {
        TUpdateLabel label;
        TQDXBaseItem* item = label.AddSelected(c.kind);

        const auto answer =
            label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, c.pos, ExtValue(c.value));

        EXPECT_EQ(*answer, c.expected) << NameItem(c.kind).toStdString() << " P" << c.pos;
        // Reads back the one coordinate that the position addresses; the cases use only positions
        // 2 and 3.
        EXPECT_FLOAT_EQ(c.pos == 3 ? item->GetPointX(2) : item->GetPointY(1), c.value);
    }
}

TEST(UpdatePropBase, AWidthOrHeightAlsoReportsTheSecondCorner) {
    TUpdateLabel label;
    auto* box = dynamic_cast<IQDXWidthHeight*>(label.AddSelected(TQDXItemType::itRectangle));

    // The first corner stays at (10, 10), so a width of 12 puts the second corner's X at 22,
    // reported as position 3 of the two-point row.
    EXPECT_EQ(
        *label.Base(TQDXInsTypeBase::iyWidthHeight, TQDXInsProp::ipFloat, 1, ExtValue(12)),
        TJsonObject({{"ext", 12.0}, {"Link", {LinkEntry(TQDXInsTypeBase::iyTwoPoint, 3, 22)}}}));
    // In the same way a height of 8 puts the second corner's Y at 18, reported as position 4.
    EXPECT_EQ(
        *label.Base(TQDXInsTypeBase::iyWidthHeight, TQDXInsProp::ipFloat, 2, ExtValue(8)),
        TJsonObject({{"ext", 8.0}, {"Link", {LinkEntry(TQDXInsTypeBase::iyTwoPoint, 4, 18)}}}));
    EXPECT_FLOAT_EQ(box->GetWidth(), 12);
    EXPECT_FLOAT_EQ(box->GetHeight(), 8);
}

TEST(UpdatePropBase, AddressesWithoutARowChangeNothing) {
    struct TCase {
        const char* name;
        int kind;
        TQDXInsTypeBase type;
        TQDXInsProp prop;
        int pos;
    };
    const TCase cases[] = {
        {"aspect row", 1, TQDXInsTypeBase::iyAspect, TQDXInsProp::ipColor, 1},
        {"kind 3", 3, TQDXInsTypeBase::iy1D, TQDXInsProp::ipColor, 1},
        {"editor the row does not list", 1, TQDXInsTypeBase::iy1D, TQDXInsProp::ipBool, 1},
        {"property number the row does not list", 1, TQDXInsTypeBase::iyBorder,
         TQDXInsProp::ipFloat, 7},
    };
    for (const TCase& c : cases) {
        TUpdateLabel label;
        TQDXBaseItem* box = label.AddSelected(TQDXItemType::itRectangle);
        // The whole record is compared before and after, so a change to a property that the case
        // does not name would show too.
        const QByteArray before = Record(*box);

        // The value carries a colour, a number and a flag at once, so whichever editor a case
        // names finds its key, and the edit cannot fail merely for want of a value.
        const TJsonObject value = {{"i64", 0xFF00FF00}, {"ext", 3.0}, {"bol", true}};
        const auto answer =
            label.UpdateProp(c.prop, c.kind, static_cast<int>(c.type), c.pos, value);

        // An address without a row still gives an answer, an empty object; the optional is not
        // empty.
        EXPECT_EQ(*answer, TJsonObject::object()) << c.name;
        EXPECT_EQ(Record(*box), before) << c.name;
    }
}

TEST(UpdatePropBase, OnlyTheLowByteOfTheTypeCounts) {
    TUpdateLabel label;
    TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);

    // Adding 0x100 sets a bit above the low byte. The edit must still reach the iy1D colour row,
    // as if the plain type had been sent.
    label.UpdateProp(TQDXInsProp::ipColor, 1, 0x100 + static_cast<int>(TQDXInsTypeBase::iy1D), 1,
                     ColorValue(0xFF00FF00));

    EXPECT_EQ(line->GetColor(), 0xFF00FF00u);
}

// Mended: an edit whose setter reports nothing (a rectangle's corner radius) reached the editor
// alone, so a preview beside it went on showing the item as it was.
TEST(UpdatePropBase, AnEditRepaintsThePreviewsThoughItsSetterReportsNothing) {
    TUpdateLabel label;
    TRecorder preview(TQDDestUpdate::duPreview);
    label.Attach(&preview);
    label.AddSelected(TQDXItemType::itRectangle);
    // Adding and selecting the rectangle may already have notified the preview, so the list is
    // emptied to count only what the edit sends.
    preview.fGot.clear();

    label.Base(TQDXInsTypeBase::iyRadio, TQDXInsProp::ipFloat, 1, ExtValue(2));
    EXPECT_EQ(preview.Count(TQDChange::chPaint), 1) << "once, at the batch's end";

    // An address without a row changes nothing and repaints nothing.
    preview.fGot.clear();
    label.Base(TQDXInsTypeBase::iyAspect, TQDXInsProp::ipColor, 1, ColorValue(0xFF00FF00));
    EXPECT_TRUE(preview.fGot.empty());
    label.Detach(&preview);
}

// Capability rows apply to the items that have the capability and skip the others.
TEST(UpdatePropBase, RowsOfACapabilitySkipItemsWithoutIt) {
    TUpdateLabel label;
    TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);
    auto* box = dynamic_cast<IQDXRadio*>(label.AddSelected(TQDXItemType::itRectangle));
    // The line is selected together with the box, so its record is kept to show that the edit
    // passed over it.
    const QByteArray lineBefore = Record(*line);

    const auto answer = label.Base(TQDXInsTypeBase::iyRadio, TQDXInsProp::ipFloat, 1, ExtValue(2));

    EXPECT_FLOAT_EQ(box->GetRadio(), 2);
    // The answer comes from the box, the one selected item that has a radius; the line beside it
    // does not empty it.
    EXPECT_EQ(*answer, TJsonObject({{"ext", 2.0}}));
    EXPECT_EQ(Record(*line), lineBefore);

    // AddToSelection would leave the box selected, so the selection is cleared first. With only
    // the line left no item has the capability, and the answer is an empty object.
    label.ClearSelection(false);
    label.AddToSelection(line, false);
    EXPECT_EQ(*label.Base(TQDXInsTypeBase::iyRadio, TQDXInsProp::ipFloat, 1, ExtValue(4)),
              TJsonObject::object());
}

} // namespace
} // namespace qdx::test
