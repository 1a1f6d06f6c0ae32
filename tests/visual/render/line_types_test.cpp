/*
 * Checks the dashes and caps that lines get on the screen and on the printer. For the screen,
 * AdjustLineType writes style, intervals and phase into kP, and the tests read them there or
 * through the QPen that kP makes. For the printer, AdjustPrintLineType and AdjustPrintRoundCap
 * change the pen aP itself, whose dashes are counted in pen widths. Several tests adjust one
 * object twice, because what an earlier call left behind must be replaced.
 */
#include "visual/render/line_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace qdx::vcl {
namespace {

using enum TQDLineType;
using enum TQDXItemState;
using enum TQDXDrawState;

TQDXDraw ScreenDraw(TQDXDrawState aState) {
    TQDXDraw drw;
    drw.SetDpiy(254); // 10 pixels a millimetre
    drw.SetDashLengths();
    drw.ResetMatrix(aState);
    return drw;
}

struct TScreenCase {
    TQDXDrawState fState;
    TQDLineType fType;
    TQDXItemState fItem;
    std::vector<double> fIntervals;
};

// In dsLabel and dsEdit a selected or reference item's marks replace the line type, so even a
// selected iiSolid line is dashed 12, 6. In dsPreview and dsPrint the type alone counts: a
// selected ii12 keeps 1 mm and 2 mm, which are 10 and 20 pixels.
TEST(LineTypes, ScreenPatternByStateAndItemState) {
    const TScreenCase cases[] = {
        {dsEdit, ii41, isSelected, {12, 6}},         {dsLabel, ii41, isRef, {4, 2}},
        {dsLabel, iiSolid, isSelected, {12, 6}},     {dsPreview, ii41, isSelected, {40, 10}},
        {dsPreview, ii22, isRef, {20, 20}},          {dsExport, ii0505, isNormal, {5, 5}},
        {dsEdit, ii411, isNormal, {40, 10, 10, 10}}, {dsPrint, ii12, isSelected, {10, 20}},
        {dsPreview, iiSolid, isNormal, {}},
    };
    for (const auto& c : cases) {
        TQDXDraw drw = ScreenDraw(c.fState);
        AdjustLineType(drw, c.fType, c.fItem);
        EXPECT_EQ(drw.kP.fStyle, TPaintStyle::psStroke);
        EXPECT_EQ(drw.kP.fIntervals, c.fIntervals)
            << Ord(c.fState) << " " << Ord(c.fType) << " " << Ord(c.fItem);
        // A line type's dashes start with the line, in every state as on paper; the editor's
        // marks of a selected or reference item one pixel into their first dash.
        const bool marked = (c.fState == dsLabel || c.fState == dsEdit) && c.fItem != isNormal;
        if (!c.fIntervals.empty()) {
            EXPECT_EQ(drw.kP.fPhase, marked ? 1.0 : 0.0);
        }
    }
}

TEST(LineTypes, SolidAfterDashedAndUnknownValues) {
    TQDXDraw drw = ScreenDraw(dsPreview);
    AdjustLineType(drw, ii33, isNormal);
    // This call has to clear the 30, 30 that ii33 left, or the solid line would stay dashed.
    AdjustLineType(drw, iiSolid, isNormal);
    EXPECT_TRUE(drw.kP.fIntervals.empty());
    EXPECT_EQ(drw.kP.Pen().style(), Qt::SolidLine);

    AdjustLineType(drw, ii33, isNormal);
    drw.kP.fStyle = TPaintStyle::psFill;
    // A value outside the enumeration leaves the intervals of the call before, here 30, 30, but
    // still turns the style from fill back to stroke.
    AdjustLineType(drw, static_cast<TQDLineType>(99), isNormal);
    EXPECT_EQ(drw.kP.fStyle, TPaintStyle::psStroke);
    EXPECT_EQ(drw.kP.fIntervals, (std::vector<double>{30, 30}));
}

TEST(LineTypes, QtPenCountsScreenDashesInStrokeWidths) {
    TQDXDraw drw = ScreenDraw(dsPreview);
    drw.kP.fStrokeWidth = 4;
    AdjustLineType(drw, ii41, isNormal);
    const QPen pen = drw.kP.Pen();
    // Qt measures a dash pattern in pen widths, so 40 and 10 pixels under a 4-pixel pen become 10
    // and 2.5.
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{10, 2.5}));
    EXPECT_DOUBLE_EQ(pen.dashOffset(), 0);
    // The selection's marks, a pixel into their first dash.
    TQDXDraw label = ScreenDraw(dsLabel);
    label.kP.fStrokeWidth = 4;
    AdjustLineType(label, ii41, isSelected);
    EXPECT_EQ(label.kP.Pen().dashPattern(), (QList<qreal>{3, 1.5}));
    EXPECT_DOUBLE_EQ(label.kP.Pen().dashOffset(), 0.25);
}

struct TPrintCase {
    float fWidth;
    TQDLineType fType;
    QList<qreal> fPattern;
};

TEST(LineTypes, PrinterPatternInPenWidths) {
    // Each expected number is the dash in millimetres over the pen width in millimetres: ii22 at
    // 0.5 gives 2 / 0.5 = 4, and ii21 at the least width of 0.1 gives 20 and 10.
    const TPrintCase cases[] = {
        {0.5f, ii22, {4, 4}},
        {1.0f, ii411, {4, 1, 1, 1}},
        {0.25f, ii0505, {2, 2}},
        // No pen is thinner than one printer pixel (0.1 mm at 254 dpi): its pattern is a pixel's.
        {0.0f, ii21, {20, 10}},
        {0.05f, ii21, {20, 10}},
    };
    for (const auto& c : cases) {
        TQDXDraw drw;
        drw.SetDpix(254);
        AdjustPrintLineType(drw, c.fWidth, c.fType);
        EXPECT_EQ(drw.aP.style(), Qt::CustomDashLine);
        const QList<qreal> got = drw.aP.dashPattern();
        // Stops the test on a length mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(got.size(), c.fPattern.size()) << c.fWidth;
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.fPattern[i], 1e-4) << c.fWidth << " " << i;
    }
    TQDXDraw drw;
    AdjustPrintLineType(drw, 0.5f, ii22);
    AdjustPrintLineType(drw, 0.5f, iiSolid);
    EXPECT_EQ(drw.aP.style(), Qt::SolidLine);
}

TEST(LineTypes, PrinterCapsFollowTheSymbolState) {
    TQDXDraw drw;
    drw.aConf.fRound = true;
    AdjustPrintRoundCap(drw);
    EXPECT_EQ(drw.aP.capStyle(), Qt::RoundCap);
    drw.aConf.fRound = false;
    AdjustPrintRoundCap(drw);
    EXPECT_EQ(drw.aP.capStyle(), Qt::FlatCap);
}

} // namespace
} // namespace qdx::vcl
