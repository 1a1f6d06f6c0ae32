/*
 * Checks how symbol definitions are interpreted and how placed symbols land on screen, on paper
 * and in SVG. Definitions are built from chained elements and either drawn alone from a reset
 * state or added to a label and placed as an item, which brings in layer style, position, angle
 * and scale. A render pass then records the painter calls or rasters them, and the tests compare
 * pens, paths and text in device pixels, or the ink itself. The fixture's label and pass are
 * shared within one test, so settings made on them last until that test ends. The symbol renderer
 * also joins the common typed suite at the end.
 */
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"

#include "runtime/model/layer.h"
#include "runtime/symbols/base_sym.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"
#include "visual/component/factory.h"
#include "visual/renderers/symbol.h"

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
constexpr int32_t kSymDpi = 300;
// Pixels in a millimetre, about 11.81; the floating divisor keeps the fraction that an integer
// division would drop.
constexpr double kPxPerMM = kSymDpi / 25.4;

// An element code no kind has, as a newer file could hold.
class TUnknownSym : public TQDXBaseSym {
public:
    // The code is cast from a plain number, so the element reaches the interpreter with a value
    // that no named kind matches.
    explicit TUnknownSym(TQDXBaseLibSymbol* aOwner) : TQDXBaseSym(aOwner, TQDXSymEle(24)) {}
    void WriteJson(TJsonObject&) const override {}
    void WriteData(TBinaryWriter&) const override {}
    void ReadData(int32_t, TBinaryReader&) override {}

protected:
    void ApplyJson(int32_t, const TSymMembers&) override {}
};

// Pen width after the painter's transform. The root of the determinant is the scale of a uniform
// transform and is not changed by a turn; abs covers a mirrored one. A pen of width 1 under a
// scale of 4 gives 4.
double DeviceWidth(const test::TPainted& p) {
    return p.fPen.widthF() * std::sqrt(std::abs(p.fTransform.determinant()));
}

// Googletest builds a new fixture for each test, so label contents, layer style and pass flags
// never carry over from one test to the next.
class SymbolTest : public ::testing::Test {
protected:
    // A definition built by aBuild, added to the label, placed at (x, y) mm.
    TQDXSymbol* Place(const std::function<void(TQDXLibSymbol&)>& aBuild, float x = 20, float y = 20,
                      TQDXUnits aUnits = TQDXUnits::unMM, float aIx = 0, float aIy = 0) {
        auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, aUnits, aIx, aIy);
        aBuild(*symbol);
        // release hands the definition to the label. AddBaseSymbol is not told which definition to
        // use, so the item relies on the one just added; tests that call Place in a loop depend on
        // this order.
        fLabel.AddSymbol(symbol.release(), true);
        return TQDXFactory::AddBaseSymbol(&fLabel, int64_t(x * 1000), int64_t(y * 1000));
    }
    TQDXLayer& Layer() { return *fLabel.GetActiveLayer(); }
    // The definition drawn alone from the reset state, as the library view does.
    const std::vector<test::TPainted>& Interpret(const TQDXBaseLibSymbol& aSymbol) {
        // No item takes part, so there is no insert point, angle, item scale or layer style: a
        // definition point at 10 mm is recorded at 118.11 pixels, measured from the origin.
        return fPass.Record(
            [&](TQDXDraw& dr) {
                // Elements change aConf as they are interpreted, so the state must be reset before
                // each drawing for the result to depend on this definition alone.
                dr.aConf.Reset();
                TQDXSymbol::DrawSymbol(dr, &aSymbol, 1);
            },
            dsPreview, kSymDpi);
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

// Draws a definition holding a single state element and then inspects the drawing state it left
// behind. The last part puts an unknown element before a line and expects the line to be drawn all
// the same.
TEST_F(SymbolTest, StateElementsChangeTheirFieldAndUnknownCodesAreSkipped) {
    struct TCase {
        const char* name;
        std::function<void(TQDXLibSymbol&)> build;
        // Receives the state after drawing. A new case needs a value that differs from the reset
        // state, otherwise it would pass even if its element did nothing.
        std::function<bool(const TQDXDrawConf&)> check;
    };
    const std::vector<TCase> cases = {
        {"pen width", [](TQDXLibSymbol& s) { s.LineWidth(0.7f); },
         [](const TQDXDrawConf& c) { return std::abs(c.fPenWidth - 0.7f) < 1e-4; }},
        {"fill", [](TQDXLibSymbol& s) { s.Filled(false); },
         [](const TQDXDrawConf& c) { return !c.fFill; }},
        {"round", [](TQDXLibSymbol& s) { s.RoundCap(true); },
         [](const TQDXDrawConf& c) { return c.fRound; }},
        {"scale pen", [](TQDXLibSymbol& s) { s.ScalePen(true); },
         [](const TQDXDrawConf& c) { return c.fScalePen; }},
        {"pen colour", [](TQDXLibSymbol& s) { s.ForeColor(0xFF112233); },
         [](const TQDXDrawConf& c) { return c.fFColor == 0xFF112233; }},
        {"fill colour", [](TQDXLibSymbol& s) { s.BackColor(0xFF445566); },
         [](const TQDXDrawConf& c) { return c.fBColor == 0xFF445566; }},
        {"line type", [](TQDXLibSymbol& s) { s.LineType(TQDLineType::ii11); },
         [](const TQDXDrawConf& c) { return c.fLinType == TQDLineType::ii11; }},
        {"font colour", [](TQDXLibSymbol& s) { s.FontColor(0xFF778899); },
         [](const TQDXDrawConf& c) { return c.fFontColor == 0xFF778899; }},
        {"font height", [](TQDXLibSymbol& s) { s.FontHeight(3.5f); },
         [](const TQDXDrawConf& c) { return std::abs(c.fFontHeight - 3.5f) < 1e-4; }},
        {"font name", [](TQDXLibSymbol& s) { s.FontName(QStringLiteral("Courier")); },
         [](const TQDXDrawConf& c) { return c.fFontName == u"Courier"; }},
        {"bold", [](TQDXLibSymbol& s) { s.FontBold(true); },
         [](const TQDXDrawConf& c) { return c.fBold; }},
        {"italic", [](TQDXLibSymbol& s) { s.FontItalic(true); },
         [](const TQDXDrawConf& c) { return c.fItalic; }},
        {"underline", [](TQDXLibSymbol& s) { s.FontUnderline(true); },
         [](const TQDXDrawConf& c) { return c.fUnderline; }},
        {"font scale", [](TQDXLibSymbol& s) { s.FontScale(1.5f); },
         [](const TQDXDrawConf& c) { return c.fFontScale == 1.5f; }},
    };
    for (const TCase& t : cases) {
        auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
        t.build(*symbol);
        // Starts false so that a callback that is never run fails the case. The check itself
        // happens inside the callback, while the state left by DrawSymbol is still at hand.
        bool checked = false;
        fPass.Record(
            [&](TQDXDraw& dr) {
                dr.aConf.Reset();
                TQDXSymbol::DrawSymbol(dr, symbol.get(), 1);
                checked = t.check(dr.aConf);
            },
            dsPreview, kSymDpi);
        EXPECT_TRUE(checked) << t.name;
    }
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    // The pointer is not kept here: the element is tied to the definition through the owner passed
    // to its constructor.
    new TUnknownSym(symbol.get());
    symbol->Line(0, 0, 10, 0);
    // Exactly one painted entry shows both that the unknown element draws nothing and that it does
    // not end the interpretation.
    EXPECT_EQ(Interpret(*symbol).size(), 1u);
}

// The definition holds a circle and no state elements, so colours, fill, pen width and dashes can
// only come from the layer. The layer is therefore styled before the item is recorded.
TEST_F(SymbolTest, FirstDrawingElementUsesTheLayerStyle) {
    Layer().SetColor(0xFF0000FF);
    Layer().SetBackColor(0xFF00FF00);
    Layer().SetFill(true);
    Layer().SetPenWidth(0.5f);
    Layer().SetLineType(TQDLineType::ii11);
    TQDXSymbol* item = Place([](TQDXLibSymbol& s) { s.Circle(0, 0, 5); });
    const auto painted = fPass.Record(*item, dsPreview, kSymDpi);
    // A filled circle is recorded as two drawings, the fill first and the outline second, which is
    // why the brush is read from entry 0 and the pen from entry 1.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].fBrush.color().rgba(), 0xFF00FF00u);
    EXPECT_EQ(painted[1].fPen.color().rgba(), 0xFF0000FFu);
    // 0.5 mm at 300 dpi is about 5.91 pixels.
    EXPECT_NEAR(DeviceWidth(painted[1]), 0.5 * kPxPerMM, 0.01);
    EXPECT_EQ(painted[1].fPen.style(), Qt::CustomDashLine);
}

TEST_F(SymbolTest, PenWidthsFollowTheScalePenFlag) {
    struct TCase {
        bool scalePen;
        float pen;
        // Expected width in device pixels. A 0.5 mm pen stays at 5.91 when unscaled and becomes
        // 0.5 * 4 = 2 mm, or 23.62, when scaled; a zero pen gives 1 * 4 = 4 or plain 1.
        double device;
    };
    // At item scale 4 an unscaled pen keeps its millimetres; a scaled one grows, and the
    // one-pixel minimum applies before the scale.
    for (const TCase& t : {TCase{false, 0.5f, 0.5 * kPxPerMM}, TCase{true, 0.5f, 2 * kPxPerMM},
                           TCase{true, 0, 4}, TCase{false, 0, 1}}) {
        // The flag is set ahead of the line, since state elements act on the elements that follow
        // them.
        TQDXSymbol* item = Place(
            [&](TQDXLibSymbol& s) { s.ScalePen(t.scalePen).LineWidth(t.pen).Line(0, 0, 10, 0); });
        item->SetScale(4);
        const auto painted = fPass.Record(*item, dsPreview, kSymDpi);
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_NEAR(DeviceWidth(painted[0]), t.device, 0.01) << t.scalePen << " " << t.pen;
    }
}

// A zero pen means different things by element: a filled circle keeps its fill and loses its
// outline, an unfilled circle draws nothing at all, and a line is still one pixel wide.
TEST_F(SymbolTest, CirclesWithoutPenFillOrVanishWhileLinesKeepAPixel) {
    auto filled = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    filled->LineWidth(0).Filled(true).Circle(0, 0, 5);
    const auto painted = Interpret(*filled);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].fPen.style(), Qt::NoPen);

    auto empty = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    empty->LineWidth(0).Filled(false).Circle(0, 0, 5);
    EXPECT_TRUE(Interpret(*empty).empty());

    auto line = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    line->LineWidth(0).Line(0, 0, 10, 0);
    ASSERT_EQ(Interpret(*line).size(), 1u);
    EXPECT_NEAR(DeviceWidth(Interpret(*line)[0]), 1, 1e-6);
}

// In path mode lines are collected rather than drawn, and the element that switches the mode off
// draws the outline. The same definition is interpreted twice, first without that closing element
// and then with it.
TEST_F(SymbolTest, PathModeJoinsLinesIntoOneOutline) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    // The second line's start at (99, 99) is a decoy: a path goes on from its current point, (10,
    // 0), so only the end point counts. If the start were used, it would appear among the
    // outline's points.
    symbol->Filled(false).Path(true).Line(0, 0, 10, 0).Line(99, 99, 10, 10).Line(0, 0, 0, 0);
    // Left open: nothing is drawn.
    EXPECT_TRUE(Interpret(*symbol).empty());
    symbol->Path(false);
    const auto painted = Interpret(*symbol);
    ASSERT_EQ(painted.size(), 1u);
    const QPolygonF outline = painted[0].fPath.toSubpathPolygons().at(0);
    const QPolygonF expected = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    // At least four points are needed for the loop below; an extra closing point at the end would
    // be accepted.
    ASSERT_GE(outline.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline[i].x(), expected[i].x() * kPxPerMM, 1e-3) << i;
        EXPECT_NEAR(outline[i].y(), expected[i].y() * kPxPerMM, 1e-3) << i;
    }
}

// Works back from the recorded text call to the point where its middle lands. With centre
// alignment on both axes, that point must be the anchor at (10, 10) mm whatever the angle.
TEST_F(SymbolTest, TextTurnsCounterClockwiseAboutItsAnchor) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    symbol->Text(10, 10, QStringLiteral("Pump"), TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter,
                 30);
    const auto painted = Interpret(*symbol);
    ASSERT_EQ(painted.size(), 1u);
    const test::TPainted& text = painted[0];
    // In a QTransform, m11 and m12 are the image of the x axis, so their atan2 is the direction in
    // which the text runs.
    const QTransform& t = text.fTransform;
    // y points down: a counter-clockwise turn has a negative angle.
    EXPECT_NEAR(std::atan2(t.m12(), t.m11()) * 180 / std::numbers::pi, -30, 1e-3);
    const QFontMetricsF m(text.fFont);
    // Offset from the left end of the baseline to the middle of the text box. With an ascent of 20
    // and a descent of 5 the vertical part is -7.5, which is above the baseline because y points
    // down.
    const QPointF middle(m.horizontalAdvance(text.fText) / 2, (m.descent() - m.ascent()) / 2);
    const QPointF at = t.map(text.fAt + middle);
    EXPECT_NEAR(at.x(), 10 * kPxPerMM, 0.05);
    EXPECT_NEAR(at.y(), 10 * kPxPerMM, 0.05);
}

// The line runs 10 mm to the right of the insert point at (20, 20) mm. A clockwise quarter turn
// moves its end to (20, 30) mm, or about (236.2, 354.3) pixels. Text angles inside a definition
// turn the other way.
TEST_F(SymbolTest, ItemAngleTurnsClockwiseAboutTheInsertPoint) {
    TQDXSymbol* item = Place([](TQDXLibSymbol& s) { s.Line(0, 0, 10, 0); });
    item->SetAngleRad(90);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto painted = fPass.Record(*item, state, kSymDpi);
        ASSERT_EQ(painted.size(), 1u);
        // The path is recorded in its own coordinates, so it has to go through the transform
        // before it can be compared with device positions.
        const QPolygonF line = painted[0].fTransform.map(painted[0].fPath).toSubpathPolygons()[0];
        EXPECT_NEAR(line.last().x(), 20 * kPxPerMM, 1e-3) << Ord(state);
        EXPECT_NEAR(line.last().y(), 30 * kPxPerMM, 1e-3) << Ord(state);
    }
}

// The same item is recorded three times: with the flag off, with it on, and printed with it still
// on. Only the second recording may hold the extra circle.
TEST_F(SymbolTest, LinkCirclesOnlyWhenAskedAndNeverPrinted) {
    TQDXSymbol* item = Place([](TQDXLibSymbol& s) { s.Line(0, 0, 10, 0).LinkPoint(10, 0); });
    // Setting the colour alone must not bring the circles out; the next line still expects just
    // the symbol's own line.
    fPass.fDrw.aLinkPoint = 0xFFFF0000;
    EXPECT_EQ(fPass.Record(*item, dsPreview, kSymDpi).size(), 1u);
    fPass.fDrw.aDrawLinkPto = true;
    const auto painted = fPass.Record(*item, dsPreview, kSymDpi);
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1].fPen.color().rgba(), 0xFFFF0000u);
    // The circle is 2 mm across and centred on the connection point: the insert point at 20 mm
    // plus 10 mm in the definition gives 30 mm.
    const QRectF box = painted[1].fTransform.map(painted[1].fPath).boundingRect();
    EXPECT_NEAR(box.width(), 2 * kPxPerMM, 0.01);
    EXPECT_NEAR(box.center().x(), 30 * kPxPerMM, 0.01);
    EXPECT_EQ(fPass.Record(*item, dsPrint, kSymDpi).size(), 1u);
}

// Paper shows what the screen shows: the same elements with the same pens, dashes, paths and
// texts (a rectangle dashed as a circle is, open figures at pen 0 as the screen draws them, a
// stretched text at the screen's size, an arc that goes on from a path as the screen turns it);
// only the connection points stay on the screen.
TEST_F(SymbolTest, PaperInterpretsTheDefinitionAsTheScreenDoes) {
    struct TCase {
        const char* name;
        std::function<void(TQDXLibSymbol&)> build;
    };
    const std::vector<TCase> cases = {
        {"dashed rectangle and circle",
         [](TQDXLibSymbol& s) {
             s.LineType(TQDLineType::ii11).LineWidth(0.3f).Filled(false);
             s.Rectangle(0, 0, 10, 10, 0).Circle(0, 0, 5);
         }},
        {"open figures at pen 0",
         [](TQDXLibSymbol& s) {
             s.LineWidth(0).Polyline({0, 0, 5, 5, 10, 0}).Arc(0, 0, 5, -5, 10, 0);
             s.Bezier({0, 0, 3, 3, 6, 3, 9, 0}, false);
         }},
        {"stretched text",
         [](TQDXLibSymbol& s) {
             s.FontHeight(4).FontScale(1.5f).Text(0, 0, QStringLiteral("Valve"),
                                                  TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 0);
         }},
        {"path of a line and an arc",
         [](TQDXLibSymbol& s) {
             s.Filled(false).LineWidth(0.5f).Path(true).Line(0, 0, 10, 0).Arc(10, 0, 15, 5, 20, 0);
             s.Path(false);
         }},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        TQDXSymbol* item = Place(t.build);
        // At a scale other than 1, a target that left the item scale out of a pen, path or text
        // would show up as a difference.
        item->SetScale(2);
        // const auto takes a copy, so the second recording cannot alter the first before the two
        // are compared.
        const auto screen = fPass.Record(*item, dsPreview, kSymDpi);
        const auto paper = fPass.Record(*item, dsPrint, kSymDpi);
        // The loop indexes both lists with one counter, so a difference in length has to end the
        // test here.
        ASSERT_EQ(paper.size(), screen.size());
        for (size_t i = 0; i < screen.size(); ++i) {
            const test::TPainted &a = screen[i], &b = paper[i];
            EXPECT_EQ(b.fPen.style(), a.fPen.style()) << i;
            EXPECT_EQ(b.fPen.capStyle(), a.fPen.capStyle()) << i;
            // With Qt::NoPen nothing is stroked, so its width carries no meaning and is not
            // compared.
            if (a.fPen.style() != Qt::NoPen) {
                EXPECT_NEAR(DeviceWidth(b), DeviceWidth(a), 1e-3) << i;
            }
            if (a.fText.isEmpty()) {
                // Paths may be recorded under different transforms, so their device boxes are
                // compared. This fixes position and extent, not the shape in between.
                const QRectF onScreen = a.fTransform.map(a.fPath).boundingRect();
                const QRectF onPaper = b.fTransform.map(b.fPath).boundingRect();
                EXPECT_NEAR(onPaper.left(), onScreen.left(), 1e-2) << i;
                EXPECT_NEAR(onPaper.top(), onScreen.top(), 1e-2) << i;
                EXPECT_NEAR(onPaper.right(), onScreen.right(), 1e-2) << i;
                EXPECT_NEAR(onPaper.bottom(), onScreen.bottom(), 1e-2) << i;
                continue;
            }
            EXPECT_EQ(b.fText, a.fText);
            const QPointF at = a.fTransform.map(a.fAt), printedAt = b.fTransform.map(b.fAt);
            EXPECT_NEAR(printedAt.x(), at.x(), 1e-2);
            EXPECT_NEAR(printedAt.y(), at.y(), 1e-2);
            // Font pixel size and vertical scale may each differ between the targets; their
            // product is the text height that is seen, and that must agree.
            EXPECT_NEAR(b.fTransform.m22() * b.fFont.pixelSize(),
                        a.fTransform.m22() * a.fFont.pixelSize(), 1e-3);
            // The factor is the FontScale of the stretched text case. A new text case with another
            // stretch, or with a turned text, would need its own expectation here.
            EXPECT_NEAR(b.fTransform.m11() / b.fTransform.m22(), 1.5, 1e-6);
        }
    }
}

TEST_F(SymbolTest, BeziersUseWholeSegmentsOnly) {
    // Five points: one cubic segment, the last point starts none; nothing runs to the origin.
    TQDXSymbol* item = Place([](TQDXLibSymbol& s) {
        s.LineWidth(0.2f).Bezier({1, 1, 3, 3, 6, 3, 9, 1, 12, 5}, false);
    });
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto painted = fPass.Record(*item, state, kSymDpi);
        ASSERT_EQ(painted.size(), 1u) << Ord(state);
        // QPainterPath stores one element for the starting move and three for each cubic, so one
        // segment makes 4. A second segment would need seven points in all.
        EXPECT_EQ(painted[0].fPath.elementCount(), 4) << Ord(state);
    }
}

TEST_F(SymbolTest, PrintedSectorRadiusEndsAtTheArcStart) {
    // The angles are a start of 30 degrees and a second value of 60; only the start is checked
    // below.
    TQDXSymbol* item = Place([](TQDXLibSymbol& s) { s.LineWidth(0.2f).Sector(0, 0, 5, 30, 60); });
    const auto painted = fPass.Record(*item, dsPrint, kSymDpi);
    ASSERT_EQ(painted.size(), 2u);
    const QPainterPath& path = painted[1].fPath;
    // Element 0 is the sector's centre and element 1 the far end of the first radius, so their
    // difference is the radius as drawn. It should be 5 mm long at 30 degrees: about 51.14 pixels
    // right and 29.53 down.
    const QPointF start(path.elementAt(1).x, path.elementAt(1).y);
    const QPointF centre(path.elementAt(0).x, path.elementAt(0).y);
    const double r = 5 * kPxPerMM, a = 30 * std::numbers::pi / 180;
    EXPECT_NEAR(start.x() - centre.x(), r * std::cos(a), 1e-2);
    EXPECT_NEAR(start.y() - centre.y(), r * std::sin(a), 1e-2);
}

// The ink at a connection point: a line from the insert point to it, placed, on both targets
// and in the item's SVG.
TEST_F(SymbolTest, PlacementMatchesTheModelOnBothTargetsAndTheSvg) {
    struct TCase {
        TQDXUnits units;
        bool notDrawScale;
        int32_t drawScale;
    };
    std::vector<TCase> cases;
    // Two units, two flag values and two drawing scales give eight combinations.
    for (TQDXUnits u : {TQDXUnits::unMM, TQDXUnits::unCM})
        for (bool nds : {false, true})
            for (int32_t ds : {1, 10})
                cases.push_back({u, nds, ds});
    for (const TCase& t : cases) {
        // A label of its own for each case, because the drawing scale is set on the label and must
        // not reach the next case.
        test::TVisualLabel label;
        label.SetDrawScale(t.drawScale);
        // One millimetre in the definition's own unit. Every coordinate is multiplied by it, so
        // the centimetre and millimetre definitions have the same physical size; only the pen
        // width is given in millimetres directly.
        const float unit = t.units == TQDXUnits::unCM ? 0.1f : 1.0f;
        auto symbol =
            TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, t.units, 1 * unit, 2 * unit);
        symbol->SetNotDrawScale(t.notDrawScale);
        symbol->LineWidth(0.1f)
            .Line(1 * unit, 2 * unit, 6 * unit, 2 * unit)
            .LinkPoint(6 * unit, 2 * unit);
        label.AddSymbol(symbol.release(), true);
        // The sheet spans 0..60 mm: the symbol sits near its middle at every drawing scale.
        const int64_t at = 20000 * t.drawScale;
        TQDXSymbol* item = TQDXFactory::AddBaseSymbol(&label, at, at);
        item->SetAngleRad(90);
        item->SetScale(2);
        const std::string name = std::to_string(int(t.units)) + (t.notDrawScale ? " nds " : " ") +
                                 std::to_string(t.drawScale);
        // The expected position is taken from the model rather than worked out here, so the test
        // ties the painted ink to what LinkPoint reports. At drawing scale 1 the 5 mm line doubles
        // to 10 mm and turns down, ending at (20, 30) mm.
        const TQDXBase link = item->LinkPoint(TQDXBaseSymbol::kFirstLink);
        const double lx = double(link.X) / t.drawScale / 1000 * kPxPerMM;
        const double ly = double(link.Y) / t.drawScale / 1000 * kPxPerMM;
        // The limits start inside out, so the first corner replaces all four. Taking minimum and
        // maximum also makes the order of the corners irrelevant, which a turned item would
        // otherwise change.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (int32_t k = 1; k <= 4; ++k) {
            const TQDXBase c = item->Corner(k);
            const double x = double(c.X) / t.drawScale / 1000 * kPxPerMM;
            const double y = double(c.Y) / t.drawScale / 1000 * kPxPerMM;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        const QRectF corners(QPointF(left, top), QPointF(right, bottom));
        constexpr int kSize = 700;
        // Rendered once for each case at the same size and resolution as the rasters, so that
        // pixels can be compared position by position.
        const QImage svg = test::RenderItemSvg(*item, kSize, kSymDpi);
        ASSERT_FALSE(svg.isNull()) << name;
        // The model's SVG rounds the group's stroke width to a tenth of the unit: a centimetre
        // definition shown at 20 times loses its 0.1 mm pen there ("0.0") and draws nothing.
        const bool svgHasInk = !(t.units == TQDXUnits::unCM && t.notDrawScale && t.drawScale > 1);
        // Printed pens grow with the factor the definition is drawn at.
        const double printedPen = 0.1 * kPxPerMM * 2 * (svgHasInk ? 1 : t.drawScale);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QImage image = fPass.Raster(*item, state, kSize, kSymDpi, t.drawScale);
            // QRect::bottom is the last inked row itself, so one is added below to get the lower
            // edge that is compared with ly.
            const QRect ink = test::InkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << name;
            // Turned a quarter: the line runs down to the connection point.
            EXPECT_NEAR(ink.bottom() + 1, ly, 1.5) << name << " " << Ord(state);
            EXPECT_NEAR(ink.center().x(), lx, 1.5) << name << " " << Ord(state);
            // The definition's box of a line has no width: the pen's half and a pixel around it.
            const double reach = 2 + (state == dsPrint ? printedPen / 2 : 1);
            EXPECT_TRUE(corners.adjusted(-reach, -reach, reach, reach).contains(QRectF(ink)))
                << name << " " << Ord(state);
            if (svgHasInk) {
                EXPECT_EQ(test::Uncovered(image, svg, 1), 0) << name << Ord(state);
            }
        }
        // The same comparison with the arguments swapped, so ink found only in the SVG counts as
        // well as ink found only in the raster.
        if (svgHasInk) {
            EXPECT_EQ(test::Uncovered(
                          svg, fPass.Raster(*item, dsPreview, kSize, kSymDpi, t.drawScale), 1),
                      0)
                << name;
        }
    }
}

// Tries a name that the file does not hold and then a file that does not exist; both must return
// null and leave the item count alone, so no half-made item stays on the label. The final call
// shows that the same file does load when the name fits.
TEST_F(SymbolTest, FileFormOfAddSymbolCreatesNothingWhenItCannotLoad) {
    QTemporaryDir dir;
    TQDXLibrary library;
    TQDXLibSymbol* valve =
        library.AddSymbol(QStringLiteral("Valve"), {}, {}, TQDXUnits::unMM, 0, 0);
    valve->Line(0, 0, 5, 0);
    const QString file = dir.filePath(QStringLiteral("a.lyp"));
    library.SaveToFile(file);
    const int32_t before = fLabel.GetItemsCount();
    EXPECT_EQ(TQDXFactory::AddSymbol(&fLabel, 1, 1, file, QStringLiteral("Pump")), nullptr);
    EXPECT_EQ(TQDXFactory::AddSymbol(&fLabel, 1, 1, dir.filePath(QStringLiteral("none.lyp")),
                                     QStringLiteral("Valve")),
              nullptr);
    EXPECT_EQ(fLabel.GetItemsCount(), before);
    // The lower-case name finds the definition stored as "Valve", so the lookup ignores case, and
    // the placed symbol keeps the stored spelling.
    TQDXSymbol* placed = TQDXFactory::AddSymbol(&fLabel, 1, 1, file, QStringLiteral("valve"));
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->Symbol(), nullptr);
    EXPECT_EQ(placed->Symbol()->Name(), u"Valve");
    EXPECT_EQ(fLabel.GetItemsCount(), before + 1);
}

// Type parameter for RendererSuite, naming the item class and building a sample of it on a given
// label.
struct TSymbolRenderer {
    using TClass = TQDXSymbol;
    static TClass* Sample(TVisualLabel& aLabel) {
        auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
        // The square reaches 5 mm to each side of the insert point, so with the item at 20 mm it
        // covers 15 to 25 mm both ways, clear of the sheet's origin.
        symbol->LineWidth(0.3f).Rectangle(-5, -5, 5, 5, 0).Line(-5, 0, 5, 0);
        aLabel.AddSymbol(symbol.release(), true);
        return TQDXFactory::AddBaseSymbol(&aLabel, 20000, 20000);
    }
};

} // namespace

// The first argument becomes a prefix of the generated test names and has to differ from that of
// any other instantiation of this suite in the same program.
INSTANTIATE_TYPED_TEST_SUITE_P(Symbol, RendererSuite, TSymbolRenderer);

} // namespace qdx::vcl
