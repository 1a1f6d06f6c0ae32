/*
 * Pins down the geometry of the inspector grid, the texts of its fixed lists and what a reset of
 * TDataEdit clears. The geometry tests are tables: captions and editors are given in grid units
 * and scaled by kX, while heights and mouse positions are in pixels. ItemList and FillList are
 * checked against each other, so an index means the same entry in both. Failure messages print
 * enum values as numbers, since the case rows have no names.
 */
#include "runtime/core/msg.h"
#include "runtime/describe/inspector_grid.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {
using C = TQDXInsCol;
using P = TQDXInsProp;
constexpr double kX = 10; // pixels per grid unit in these tests
} // namespace

TEST(InspectorGrid, CaptionPlaceAndWidthInUnits) {
    struct TCase {
        C col;
        double left, width;
    };
    // Captions that share a row leave a gap: ic12 runs from 1 to 11 and ic22 from 12 to 22. The
    // places do not follow one fixed pitch: ic14, ic24, ic34 and ic44 start at 1, 6, 12 and 18,
    // with steps of 5, 6 and 6.
    const TCase cases[] = {
        {C::ic11, 1, 22}, {C::ic12, 1, 10}, {C::ic22, 12, 10}, {C::ic13, 1, 6},
        {C::ic23, 9, 6},  {C::ic33, 17, 6}, {C::ic14, 1, 4},   {C::ic24, 6, 4},
        {C::ic34, 12, 4}, {C::ic44, 18, 4}, {C::ic15, 1, 3},   {C::ic25, 6, 3},
        {C::ic35, 11, 3}, {C::ic45, 16, 3}, {C::ic55, 21, 3},  {C::ic223, 9, 12},
    };
    for (const TCase& c : cases) {
        EXPECT_FLOAT_EQ(XPosTitle(c.col, kX), c.left * kX) << static_cast<int>(c.col);
        EXPECT_FLOAT_EQ(WidthTitle(c.col, kX), c.width * kX) << static_cast<int>(c.col);
    }
}

TEST(InspectorGrid, ControlPlaceAndWidthByLayoutAndEditor) {
    struct TCase {
        C col;
        P prop;
        double left, width;
    };
    // In ic12 most narrow editors are centred on unit 6, the middle of the caption from 1 to 11:
    // ipColor spans 4 to 8 and ipBool 5 to 7. ipAlpha is off centre with 4 to 10. In ic22 the same
    // editors stand 12 units further right although the captions are only 11 apart, so ipFloat
    // moves from 2 to 14.
    const TCase cases[] = {
        {C::ic11, P::ipFloat, 1, 22}, {C::ic11, P::ipBool, 1, 22},  {C::ic12, P::ipFloat, 2, 8},
        {C::ic12, P::ipColor, 4, 4},  {C::ic12, P::ipBool, 5, 2},   {C::ic12, P::ipInt, 3, 6},
        {C::ic12, P::ipAlpha, 4, 6},  {C::ic12, P::ipText, 1, 10},  {C::ic22, P::ipFloat, 14, 8},
        {C::ic22, P::ipColor, 16, 4}, {C::ic22, P::ipBool, 17, 2},  {C::ic22, P::ipInt, 15, 6},
        {C::ic22, P::ipAlpha, 16, 6}, {C::ic22, P::ipList, 13, 10}, {C::ic13, P::ipColor, 2, 4},
        {C::ic23, P::ipColor, 10, 4}, {C::ic33, P::ipBool, 19, 2},  {C::ic23, P::ipList, 9, 7},
        {C::ic33, P::ipFloat, 17, 6}, {C::ic14, P::ipText, 3, 3},   {C::ic44, P::ipColor, 21, 3},
        {C::ic25, P::ipText, 6, 3},   {C::ic55, P::ipBool, 21, 3},  {C::ic223, P::ipText, 9, 12},
    };
    for (const TCase& c : cases) {
        EXPECT_FLOAT_EQ(XPosCtrl(c.col, c.prop, kX), c.left * kX)
            << static_cast<int>(c.col) << "/" << static_cast<int>(c.prop);
        EXPECT_FLOAT_EQ(WidthCtrl(c.col, c.prop, kX), c.width * kX)
            << static_cast<int>(c.col) << "/" << static_cast<int>(c.prop);
    }
}

TEST(InspectorGrid, ControlHeightScalesFrom96Dpi) {
    // The height at 96 dpi is 18 pixels for ipBool and ipColor and 20 for the other kinds tested.
    // It grows in proportion: 18 * 144 / 96 = 27 and 20 * 120 / 96 = 25. A density of 0 gives
    // height 0 and no error.
    EXPECT_EQ(HeightCtrl(P::ipBool, 144), 27);
    EXPECT_EQ(HeightCtrl(P::ipColor, 96), 18);
    EXPECT_EQ(HeightCtrl(P::ipText, 96), 20);
    EXPECT_EQ(HeightCtrl(P::ipList, 120), 25);
    EXPECT_EQ(HeightCtrl(P::ipFloat, 0), 0);
}

TEST(InspectorGrid, HitRegions) {
    // pos is in pixels, unlike the unit values of the tables above. With kX at 10 the ipColor box
    // of ic12 spans 40 to 80, so 41 and 79 hit while both edges miss. For ipList in ic13 the edges
    // 10 and 70 count as hits and 71 is the first miss.
    struct TCase {
        int pos;
        C col;
        P prop;
        bool restrict, moving, hit;
    };
    // Positions at x = 10: open bounds miss on the edge, closed bounds hit on it.
    const TCase cases[] = {
        {40, C::ic12, P::ipColor, false, false, false},
        {41, C::ic12, P::ipColor, false, false, true},
        {79, C::ic12, P::ipColor, false, false, true},
        {80, C::ic12, P::ipColor, false, false, false},
        {10, C::ic13, P::ipList, false, false, true},
        {70, C::ic13, P::ipList, false, false, true},
        {71, C::ic13, P::ipList, false, false, false},
        {10, C::ic13, P::ipText, false, false, false},
        {90, C::ic23, P::ipList, false, false, true},
        {230, C::ic33, P::ipList, false, false, true},
        {500, C::ic33, P::ipImage, false, false, true},
        // The restricting flag switches the editable kinds off, not the colour box.
        {100, C::ic11, P::ipText, false, false, true},
        {100, C::ic11, P::ipText, true, false, false},
        {50, C::ic11, P::ipColor, true, false, true},
        {50, C::ic12, P::ipFloat, true, false, false},
        {100, C::ic223, P::ipImage, true, false, false},
        {100, C::ic223, P::ipImage, false, false, true},
        // Only an image in a full-width row looks at whether the mouse moves.
        {195, C::ic11, P::ipImage, false, false, false},
        {195, C::ic11, P::ipImage, false, true, true},
        {100, C::ic11, P::ipFloat, false, false, false},
        {229, C::ic11, P::ipAlignHorz, false, false, true},
        {230, C::ic11, P::ipAlignHorz, false, false, false},
        {-5, C::ic11, P::ipRank, false, false, true},
        {105, C::ic12, P::ipAlignHorz, false, false, true},
        {50, C::ic12, P::ipImage, false, false, false},
        {111, C::ic22, P::ipAlignHorzVert, false, false, true},
        {110, C::ic22, P::ipAlignHorzVert, false, false, false},
        {215, C::ic22, P::ipMemo, false, false, true},
        {235, C::ic22, P::ipText, false, false, true},
        {120, C::ic14, P::ipText, false, false, false},
        {90, C::ic35, P::ipBool, false, false, true},
        {100, C::ic35, P::ipBool, false, false, false},
        {210, C::ic55, P::ipText, false, false, true},
        {240, C::ic55, P::ipText, false, false, false},
        {50, C::ic223, P::ipAlpha, false, false, true},
        {150, C::ic223, P::ipFloat, false, false, false},
        {105, C::ic223, P::ipColor, false, false, true},
    };
    // Some combinations have no bound on one side: ipRank in ic11 still hits at -5 and ipImage in
    // ic33 at 500. A hit therefore does not prove that the position lies within the drawn width.
    for (const TCase& c : cases)
        EXPECT_EQ(CheckXPos(c.pos, c.col, c.prop, c.restrict, kX, c.moving), c.hit)
            << c.pos << " col " << static_cast<int>(c.col) << " prop " << static_cast<int>(c.prop)
            << (c.restrict ? " restricted" : "") << (c.moving ? " moving" : "");
}

TEST(InspectorGrid, OneEntryOfAFixedList) {
    struct TCase {
        TQDListProp list;
        int index;
        QString text;
    };
    // lpFrame has the entries 0 to 3, so both 4 and -1 lie outside and must give an empty string.
    // Line patterns and barcode names are fixed texts, while others are looked up in TQDXMsg.
    // lpTextPos mixes two of its tables: entry 3 comes from the property values and entry 4 from
    // the list values.
    const TCase cases[] = {
        {TQDListProp::lpAngle, 2, QStringLiteral(u"180º")},
        {TQDListProp::lpFrame, 4, QString()},
        {TQDListProp::lpFrame, -1, QString()},
        {TQDListProp::lpFrame, 3, TQDXMsg::GetListValue("CropCircle")},
        {TQDListProp::lpLine, 4, QStringLiteral("_  _  _  _  ")},
        {TQDListProp::lpLine, 11, QStringLiteral("____ _ ____ ")},
        {TQDListProp::lpBarcode, 22, QStringLiteral("POSTNET")},
        {TQDListProp::lpBarcode, 12, QStringLiteral("EAN128AUTO")},
        {TQDListProp::lpTextPos, 3, TQDXMsg::GetPropValue("MiddleRemove")},
        {TQDListProp::lpTextPos, 4, TQDXMsg::GetListValue("Horizontal")},
        {TQDListProp::lpNutriVal, 4, QStringLiteral("E")},
        {TQDListProp::lpBoxStyle, 5, TQDXMsg::GetListValue("PartDrillDim")},
        // Terminators are drawn as pictures; the label-dependent lists are the inspector's.
        {TQDListProp::lpTerm, 0, QString()},
        {TQDListProp::lpLayer, 0, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ItemList(c.list, c.index), c.text) << static_cast<int>(c.list) << " #" << c.index;
}

TEST(InspectorGrid, WholeListsForDropDowns) {
    // The old entry shows that FillList replaces the contents instead of appending to them.
    QStringList strings{"stale"};
    // FillList does give names for the terminators, although ItemList returns an empty string for
    // them. That is why lpTerm is tested here and is missing from the table below, where both
    // functions have to agree.
    FillList(TQDListProp::lpTerm, strings);
    ASSERT_EQ(strings.size(), 12);
    EXPECT_EQ(strings.first(), TQDXMsg::GetListValue("None"));
    EXPECT_EQ(strings.at(4), TQDXMsg::GetListValue("FilledArrow"));
    EXPECT_EQ(strings.last(), TQDXMsg::GetListValue("Cross"));

    // The lists with size 0 come last on purpose of the check: strings still holds the six entries
    // of lpBoxStyle when lpLayer is filled, so a FillList that returned early without clearing
    // would fail.
    const std::pair<TQDListProp, int> sizes[] = {
        {TQDListProp::lpFrame, 4},     {TQDListProp::lpLine, 12},    {TQDListProp::lpBarcode, 23},
        {TQDListProp::lpRank, 4},      {TQDListProp::lpRankPos, 4},  {TQDListProp::lpAngle, 4},
        {TQDListProp::lpFilterImg, 3}, {TQDListProp::lpGridType, 4}, {TQDListProp::lpPolyText, 4},
        {TQDListProp::lpLevel, 4},     {TQDListProp::lpTextPos, 6},  {TQDListProp::lpNutriVal, 5},
        {TQDListProp::lpNutriType, 2}, {TQDListProp::lpBoxStyle, 6}, {TQDListProp::lpLayer, 0},
        {TQDListProp::lpFont, 0},      {TQDListProp::lpDimStyle, 0}, {TQDListProp::lpField, 0},
    };
    for (const auto& [list, count] : sizes) {
        FillList(list, strings);
        EXPECT_EQ(strings.size(), count) << static_cast<int>(list);
        // Compares the two functions entry by entry, so a text added to one of them in a different
        // order is noticed even when the count is right.
        for (int i = 0; i < strings.size(); ++i)
            EXPECT_EQ(strings.at(i), ItemList(list, i)) << static_cast<int>(list) << " #" << i;
    }
}

TEST(InspectorGrid, ResetKeepsTheNumberAndTheKeyCounters) {
    // Each member gets a value that differs from its reset state, so that a member Reset forgets,
    // or clears by mistake, shows up.
    TDataEdit edit;
    edit.fX = 5;
    edit.fY = 6;
    edit.fW = 7;
    edit.fH = 8;
    edit.fVal = 1.5f;
    edit.fInc = 0.1f;
    edit.fMax = 9;
    edit.fMin = -9;
    edit.sVal = "v";
    edit.sCode = "c";
    edit.fSel = true;
    edit.fPos = 3;
    edit.fApos = 4;
    edit.fAnum = 2;
    edit.fType = TQDXInputType::intFloat;
    edit.fIsAltPress = true;
    edit.fAddedUnicode = true;
    edit.fEditing = true;

    edit.Reset();
    // The place goes back to -1 and not to 0, while the size goes to 0. The number with its step
    // and limits, and fApos and fAnum, keep their old values, so code that reuses the object for
    // another input has to set them itself.
    EXPECT_EQ(edit.fX, -1);
    EXPECT_EQ(edit.fY, -1);
    EXPECT_EQ(edit.fW, 0);
    EXPECT_EQ(edit.fH, 0);
    EXPECT_EQ(edit.fVal, 1.5f);
    // The suffix matters: 0.1f differs from the double 0.1, so a comparison without it would fail
    // although the value is unchanged.
    EXPECT_EQ(edit.fInc, 0.1f);
    EXPECT_EQ(edit.fMax, 9);
    EXPECT_EQ(edit.fMin, -9);
    EXPECT_TRUE(edit.sVal.isEmpty());
    EXPECT_TRUE(edit.sCode.isEmpty());
    EXPECT_FALSE(edit.fSel);
    EXPECT_EQ(edit.fPos, 0);
    EXPECT_EQ(edit.fApos, 4);
    EXPECT_EQ(edit.fAnum, 2);
    EXPECT_EQ(edit.fType, TQDXInputType::intNone);
    EXPECT_FALSE(edit.fIsAltPress);
    EXPECT_FALSE(edit.fAddedUnicode);
    EXPECT_FALSE(edit.fEditing);
}
