/*
 * Checks how flowchart shapes are laid out, drawn on screen, printed and exported to SVG, against
 * outlines worked out by hand in pixels. A test builds a flow on a label, runs CalcValues where
 * text matters, and passes the item to a render pass, which either records the painted calls or
 * returns a picture. Recorded paths are mapped to device pixels, so screen and paper compare
 * directly with each other and with the expected tables. Text, padding, underline, stored
 * documents and label units follow, and the shared renderer suite runs on a sample flow at the
 * end.
 */
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/flow.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDXFlowType;

// At 300 dpi the box of corner (2.54, 2.54) mm and 25.4 × 12.7 mm is (30, 30) to (330, 180)
// pixels: w = 300, h = 150.
constexpr int32_t kFlowDpi = 300;
constexpr int64_t kCorner = 2540, kWidth = 25400, kHeight = 12700;
// The same box in pixels at kFlowDpi, as the outline tables, GetPath and the bounding rectangles
// use it.
const QRectF kFlowBox(30, 30, 300, 150);

// Makes a stroked, unfilled flow in the common box. Leaving the fill off matters to Outline, which
// takes the first painted call for the outline; 0.3 mm is about 3.5 pixels at 300 dpi.
TQDXFlow* MakeFlow(TQDXBaseLabel& aLabel, TQDXFlowType aType) {
    TQDXFlow* flow = TQDXFactory::AddBaseFlow(&aLabel, kCorner, kCorner, kWidth, kHeight, aType);
    flow->SetPenWidth(0.3f);
    flow->SetColor(0xFF0000FF);
    flow->SetFilled(false);
    return flow;
}

// A path written as the outline tables write it: M, L, Q (control, end), C (two controls,
// end) and Z.
struct TStep {
    char fOp;
    // Must hold as many numbers as the letter needs: two for M and L, four for Q, six for C, none
    // for Z. Steps indexes them unchecked.
    std::vector<double> fV;
};

// Builds the wanted path with the calls of QPainterPath itself, so its element list has Qt's own
// form: a Q is stored as a cubic of three elements, and the document's table of six steps gives
// ten elements.
QPainterPath Steps(std::initializer_list<TStep> aSteps) {
    QPainterPath path;
    for (const TStep& s : aSteps) {
        const auto& v = s.fV;
        switch (s.fOp) {
        case 'M':
            path.moveTo(v[0], v[1]);
            break;
        case 'L':
            path.lineTo(v[0], v[1]);
            break;
        case 'Q':
            path.quadTo(v[0], v[1], v[2], v[3]);
            break;
        case 'C':
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        default:
            // Adds a line back to the start only if the path is not there yet. The preparation
            // shape ends at (30, 105) and gains a line to (105, 30); the database ends on its
            // start and gains nothing.
            path.closeSubpath();
            break;
        }
    }
    return path;
}

// Compares element by element, so a path of the same shape that starts elsewhere or runs the other
// way round fails. The coordinates may differ by a thousandth of a pixel.
void ExpectSamePath(const QPainterPath& aGot, const QPainterPath& aWant, const char* aWhat) {
    // Stops before elementAt could run past the shorter path. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(aGot.elementCount(), aWant.elementCount()) << aWhat;
    for (int i = 0; i < aGot.elementCount(); ++i) {
        const QPainterPath::Element g = aGot.elementAt(i), w = aWant.elementAt(i);
        EXPECT_EQ(g.type, w.type) << aWhat << " element " << i;
        EXPECT_NEAR(g.x, w.x, 1e-3) << aWhat << " element " << i;
        EXPECT_NEAR(g.y, w.y, 1e-3) << aWhat << " element " << i;
    }
}

class FlowTest : public ::testing::Test {
protected:
    // Text layout measures with the GUI's fonts.
    void SetUp() override { test::UseGui(); }

    // The outline a pass paints: the one stroked path of an unfilled shape.
    QPainterPath Outline(TQDXFlow& aFlow, TQDXDrawState aState) {
        const auto& painted = fPass.Record(aFlow, aState, kFlowDpi);
        // With nothing painted the result is an empty path, which then fails the comparison
        // instead of reading the front of an empty list.
        if (painted.empty()) return {};
        // The transform in force at the call brings the path to device pixels, whatever
        // coordinates the pass painted in.
        return painted.front().fTransform.map(painted.front().fPath);
    }

    // Flows made in one test pile up here, unless the test deletes them; each test starts with a
    // fresh fixture and so an empty label.
    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(FlowTest, ScreenOutlinesFollowTheShapeTable) {
    struct Case {
        TQDXFlowType type;
        QPainterPath want;
    };
    // Slants take an eighth of a side: the data shape starts at 30 + 300 / 8 = 67.5 and manual
    // input at 30 + 150 / 8 = 48.75. A quadratic curve goes half-way to its control: the
    // database's top runs from 37.5 towards 22.5 and peaks at 30, just touching the box, while the
    // document's first wave, with its control at 205, dips to 192.5, below the box.
    const Case cases[] = {
        {ftDocument, Steps({{'M', {30, 180}},
                            {'Q', {105, 205, 180, 180}},
                            {'Q', {255, 155, 330, 180}},
                            {'L', {330, 30}},
                            {'L', {30, 30}},
                            {'L', {30, 180}}})},
        {ftMultiDocument, Steps({{'M', {50, 30}},
                                 {'L', {330, 30}},
                                 {'L', {330, 160}},
                                 {'L', {320, 160}},
                                 {'L', {320, 40}},
                                 {'L', {50, 40}},
                                 {'L', {50, 30}},
                                 {'Z', {}},
                                 {'M', {40, 40}},
                                 {'L', {320, 40}},
                                 {'L', {320, 170}},
                                 {'L', {310, 170}},
                                 {'L', {310, 50}},
                                 {'L', {40, 50}},
                                 {'L', {40, 40}},
                                 {'Z', {}},
                                 {'M', {30, 180}},
                                 {'Q', {105, 205, 180, 180}},
                                 {'Q', {255, 155, 310, 180}},
                                 {'L', {310, 50}},
                                 {'L', {30, 50}},
                                 {'L', {30, 180}}})},
        {ftDecision, Steps({{'M', {180, 30}},
                            {'L', {330, 105}},
                            {'L', {180, 180}},
                            {'L', {30, 105}},
                            {'L', {180, 30}}})},
        {ftData, Steps({{'M', {67.5, 30}},
                        {'L', {330, 30}},
                        {'L', {292.5, 180}},
                        {'L', {30, 180}},
                        {'L', {67.5, 30}}})},
        {ftDatabase, Steps({{'M', {30, 172.5}},
                            {'L', {30, 37.5}},
                            {'Q', {180, 22.5, 330, 37.5}},
                            {'L', {330, 172.5}},
                            {'Q', {180, 187.5, 30, 172.5}},
                            {'Z', {}}})},
        {ftManualInput, Steps({{'M', {30, 48.75}},
                               {'L', {330, 30}},
                               {'L', {330, 180}},
                               {'L', {30, 180}},
                               {'L', {30, 48.75}},
                               {'Z', {}}})},
        {ftManualOperation, Steps({{'M', {30, 30}},
                                   {'L', {330, 30}},
                                   {'L', {292.5, 180}},
                                   {'L', {67.5, 180}},
                                   {'L', {30, 30}},
                                   {'Z', {}}})},
        {ftPreparation, Steps({{'M', {105, 30}},
                               {'L', {255, 30}},
                               {'L', {330, 105}},
                               {'L', {255, 180}},
                               {'L', {105, 180}},
                               {'L', {30, 105}},
                               {'Z', {}}})},
        {ftStart, Steps({{'M', {67.5, 30}},
                         {'L', {292.5, 30}},
                         {'L', {330, 105}},
                         {'L', {292.5, 180}},
                         {'L', {67.5, 180}},
                         {'C', {30, 142.5, 30, 67.5, 67.5, 30}},
                         {'Z', {}}})},
        {ftStep, Steps({{'M', {30, 30}},
                        {'L', {292.5, 30}},
                        {'L', {330, 105}},
                        {'L', {292.5, 180}},
                        {'L', {30, 180}},
                        {'L', {67.5, 105}},
                        {'Z', {}}})},
        {ftEnd, Steps({{'M', {30, 30}},
                       {'L', {292.5, 30}},
                       {'C', {330, 67.5, 330, 142.5, 292.5, 180}},
                       {'L', {30, 180}},
                       {'L', {67.5, 105}},
                       {'Z', {}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ord(c.type));
        TQDXFlow* flow = MakeFlow(fLabel, c.type);
        ExpectSamePath(flow->GetPath(kFlowBox), c.want, "GetPath");
        ExpectSamePath(Outline(*flow, dsPreview), c.want, "drawn");
        // Drawn from the bottom-right corner to the top-left one: the same outline.
        flow->AssignPoints({TQDXPto::DefineBase(kCorner + kWidth, kCorner + kHeight),
                            TQDXPto::DefineBase(kCorner, kCorner)});
        ExpectSamePath(Outline(*flow, dsPreview), c.want, "drawn reversed");
    }
    // GetPath has no outline for these four; the next test takes theirs from the painted calls
    // instead.
    for (TQDXFlowType figure : {ftTerminator, ftProcess, ftPredefined, ftEllipse})
        EXPECT_TRUE(MakeFlow(fLabel, figure)->GetPath(kFlowBox).isEmpty()) << Ord(figure);
}

// Paper prints the outline the screen and the exports draw: a stadium terminator, the
// document's two waves, the database's quadratic caps.
TEST_F(FlowTest, PaperOutlinesAreTheScreens) {
    TQDXFlow* terminator = MakeFlow(fLabel, ftTerminator);
    const QPainterPath paper = Outline(*terminator, dsPrint);
    EXPECT_EQ(paper.boundingRect(), kFlowBox);
    // The left end is a half circle of radius 75 about (105, 105). This point is about 85 pixels
    // from that centre, so it is outside, though inside the box.
    EXPECT_FALSE(paper.contains(QPointF(45, 45)));
    // One pixel below the straight top edge, just past the arc. An ellipse filling the box would
    // leave this point out, so it tells the stadium from one.
    EXPECT_TRUE(paper.contains(QPointF(106, 31)));
    // Walks the ordinals between the two names; a type added after ftEnd is not visited until the
    // bound is moved.
    for (int t = Ord(ftTerminator); t <= Ord(ftEnd); ++t) {
        QPainterPath screen = Outline(*MakeFlow(fLabel, static_cast<TQDXFlowType>(t)), dsPreview);
        QPainterPath printed = Outline(*MakeFlow(fLabel, static_cast<TQDXFlowType>(t)), dsPrint);
        // contains() depends on the fill rule, so both paths get the same one and a difference can
        // only come from their geometry.
        screen.setFillRule(Qt::WindingFill);
        printed.setFillRule(Qt::WindingFill);
        EXPECT_EQ(printed.boundingRect(), screen.boundingRect()) << t;
        // Samples 50 by 25 points, starting 1.5 pixels inside the box. A wave's part below the box
        // is not sampled; only the bounding rectangle covers it.
        for (double x = kFlowBox.left() + 1.5; x < kFlowBox.right(); x += 6)
            for (double y = kFlowBox.top() + 1.5; y < kFlowBox.bottom(); y += 6)
                EXPECT_EQ(printed.contains(QPointF(x, y)), screen.contains(QPointF(x, y)))
                    << t << " at " << x << ", " << y;
    }
    // Every kind prints from its ordered corners.
    for (int t = Ord(ftTerminator); t <= Ord(ftEnd); ++t) {
        TQDXFlow* flow = MakeFlow(fLabel, static_cast<TQDXFlowType>(t));
        const QPainterPath ordered = Outline(*flow, dsPrint);
        flow->AssignPoints({TQDXPto::DefineBase(kCorner + kWidth, kCorner + kHeight),
                            TQDXPto::DefineBase(kCorner, kCorner)});
        ExpectSamePath(Outline(*flow, dsPrint), ordered, "printed reversed");
    }
}

TEST_F(FlowTest, PredefinedProcessLinesNeedAPenOnScreenOnly) {
    TQDXFlow* flow = MakeFlow(fLabel, ftPredefined);
    flow->SetFilled(true);
    flow->SetBackColor(0xFFEEEEEE);
    // Zero width takes the outline away on screen, and the two inner lines with it; paper still
    // draws the lines.
    flow->SetPenWidth(0);
    const auto& screen = fPass.Record(*flow, dsPreview, kFlowDpi);
    ASSERT_EQ(screen.size(), 1u) << "only the fill";
    EXPECT_EQ(screen[0].fPen.style(), Qt::NoPen);
    // A copy, so that the reference to the lines stays good whatever the pass records next.
    const std::vector<test::TPainted> paper = fPass.Record(*flow, dsPrint, kFlowDpi);
    ASSERT_EQ(paper.size(), 2u) << "the fill and the two lines";
    const test::TPainted& lines = paper[1];
    EXPECT_EQ(lines.fPen.color().rgba(), 0xFF0000FFu);
    // One pixel wide although the pen width is zero, and in the flow's own colour.
    EXPECT_DOUBLE_EQ(lines.fPen.widthF(), 1.0);
    ExpectSamePath(lines.fPath,
                   Steps({{'M', {50, 30}}, {'L', {50, 180}}, {'M', {310, 30}}, {'L', {310, 180}}}),
                   "inner lines");
    // With a pen the screen outlines the box and draws the lines.
    flow->SetPenWidth(0.3f);
    EXPECT_EQ(fPass.Record(*flow, dsPreview, kFlowDpi).size(), 3u);
}

// A one-line text with paddings of 2 and 1 mm in a process box drawn both ways round.
class FlowTextTest : public FlowTest {
protected:
    TQDXFlow* TextFlow(TQDXBaseLabel& aLabel, bool aReversed) {
        TQDXFlow* flow = MakeFlow(aLabel, ftProcess);
        flow->SetFontName(QStringLiteral("DejaVu Sans"));
        flow->SetFontHeight(4);
        flow->SetText(QStringLiteral("Flow"));
        flow->SetPaddingX(2);
        flow->SetPaddingY(1);
        if (aReversed)
            flow->AssignPoints({TQDXPto::DefineBase(kCorner + kWidth, kCorner + kHeight),
                                TQDXPto::DefineBase(kCorner, kCorner)});
        // Comes last, because the text, font, paddings and corners set above all enter the layout
        // that fills TxtPoints.
        flow->CalcValues(0);
        return flow;
    }

    // Returns the first call that paints text, or null. The pointer leads into the given list and
    // is good only as long as that list is.
    static const test::TPainted* Text(const std::vector<test::TPainted>& aPainted) {
        for (const test::TPainted& p : aPainted)
            if (!p.fText.isEmpty()) return &p;
        return nullptr;
    }
};

TEST_F(FlowTextTest, TextStartsThePaddingsInsideTheTopLeftCornerOnBothTargets) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "ordered");
        TQDXFlow* flow = TextFlow(fLabel, reversed);
        ASSERT_EQ(flow->TxtPoints().size(), 1u);
        const TQDXTxtInf line = flow->TxtPoints().front();
        // The paddings in pixels: about 23.62 across and 11.81 down.
        const double padX = 2 * kFlowDpi / 25.4, padY = 1 * kFlowDpi / 25.4;

        const test::TPainted* drawn = Text(fPass.Record(*flow, dsPreview, kFlowDpi));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->fText, QStringLiteral("Flow"));
        // The screen keeps fractions: the text starts at 30 + 23.62 = 53.62 plus the line's own
        // offset, converted from micrometres.
        EXPECT_NEAR(drawn->fTransform.map(QPointF(0, 0)).x(),
                    30 + padX + line.bX * kFlowDpi / 25400.0, 1e-3);

        const std::vector<test::TPainted> paper = fPass.Record(*flow, dsPrint, kFlowDpi);
        const test::TPainted* printed = Text(paper);
        ASSERT_NE(printed, nullptr);
        // Placed by its top-left corner: Round(corner + padding) + the line's offset.
        const QPointF topLeft = printed->fTransform.map(QPointF(0, 0));
        // Paper rounds corner and padding together before adding the offset: 53.62 becomes 54
        // here, and 41.81 becomes 42 in the check of y. The comparison is therefore exact.
        EXPECT_EQ(topLeft.x(), std::round(30 + padX) + TQDXPto::GetDraw(int32_t(line.bX), 300));
        EXPECT_EQ(topLeft.y(), std::round(30 + padY) + TQDXPto::GetDraw(int32_t(line.bY), 300));
    }
}

TEST_F(FlowTextTest, PaperTextIsTheTruncatedHeightWithUnderlineAsAFontStyle) {
    TQDXFlow* flow = TextFlow(fLabel, false);
    flow->SetUnderline(true);
    flow->SetStrikeout(true);
    const auto& paper = fPass.Record(*flow, dsPrint, kFlowDpi);
    const test::TPainted* printed = Text(paper);
    ASSERT_NE(printed, nullptr);
    // The em the layout measured with: 4 mm × the font's cell ratio.
    int32_t ascent, descent, underline, lineSize;
    double ratio;
    // Fills the variables above through references; only the ratio is used. The height goes in as
    // micrometres, 4000 for 4 mm.
    TQDXCalc::FontSettings(QStringLiteral("DejaVu Sans"), 4000, false, false, ascent, descent,
                           underline, lineSize, ratio);
    // The fraction is cut off after the ratio is applied: 4 mm is 47.24 pixels, so a ratio of 1
    // would give 47.
    EXPECT_EQ(printed->fFont.pixelSize(),
              static_cast<int>(std::trunc(4.0f * (kFlowDpi / 25.4f) * ratio)));
    EXPECT_TRUE(printed->fFont.underline());
    EXPECT_FALSE(printed->fFont.strikeOut());
    // The printer draws the font's own underline; the screen's one-pixel line is not drawn.
    for (const test::TPainted& p : paper)
        EXPECT_TRUE(!p.fText.isEmpty() || p.fPen.widthF() != 1.0);
    // On screen the underline is a one-pixel line of the text's width.
    const auto& screen = fPass.Record(*flow, dsPreview, kFlowDpi);
    // The outline, the underline and the text. The strikeout set above adds no call.
    ASSERT_EQ(screen.size(), 3u);
    EXPECT_DOUBLE_EQ(screen[1].fPen.widthF(), 1.0);
    EXPECT_FALSE(Text(screen)->fFont.strikeOut());
}

TEST_F(FlowTest, ShadowAndGradientAreNotPainted) {
    TQDXFlow* flow = MakeFlow(fLabel, ftDecision);
    flow->SetFilled(true);
    flow->SetBackColor(0xFF00FF00);
    // Counts taken before the effects are set are the baseline, so an extra call for a shadow
    // shows up whatever its colour.
    const size_t screen = fPass.Record(*flow, dsPreview, kFlowDpi).size();
    const size_t paper = fPass.Record(*flow, dsPrint, kFlowDpi).size();
    flow->SetShadowDX(2);
    flow->SetShadowDY(2);
    flow->SetGradient(TQDXGradient::grHorz);
    flow->SetGradColor(0xFFFF0000);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto& painted = fPass.Record(*flow, state, kFlowDpi);
        EXPECT_EQ(painted.size(), state == dsPrint ? paper : screen);
        for (const test::TPainted& p : painted) {
            EXPECT_NE(p.fBrush.color().rgba(), 0xFFC0C0C0u) << "shadow";
            EXPECT_NE(p.fBrush.color().rgba(), 0xFFFF0000u) << "gradient";
            // A gradient brush does not show its stops through color(), so the pointer is checked
            // too.
            EXPECT_EQ(p.fBrush.gradient(), nullptr);
        }
    }
}

TEST_F(FlowTest, EachScreenOutlineCoversTheSvgPicture) {
    for (int t = Ord(ftTerminator); t <= Ord(ftEnd); ++t) {
        TQDXFlow* flow = MakeFlow(fLabel, static_cast<TQDXFlowType>(t));
        const QImage svg = test::RenderItemSvg(*flow, 400, kFlowDpi, false);
        ASSERT_FALSE(svg.isNull());
        const QImage drawn = fPass.Raster(*flow, dsPreview, 400, kFlowDpi);
        // Compared both ways round, since one direction alone could miss ink that only the other
        // picture has.
        EXPECT_EQ(test::Uncovered(svg, drawn, 1), 0) << t;
        EXPECT_EQ(test::Uncovered(drawn, svg, 1), 0) << t;
        // Keeps the label to one flow at a time; the pointer is not used after this.
        fLabel.DeleteItem(flow, true);
    }
}

TEST_F(FlowTextTest, AStoredPaddingBeyondTheBoxLaysOutNoText) {
    // Made only to give the label a well-formed document to alter, so the returned flow is not
    // needed.
    TextFlow(fLabel, false);
    TJsonObject document = fLabel.GetJson();
    ASSERT_EQ(document["Items"].size(), 1u);
    // 1,241,514,240 base units: twice that leaves 32 bits.
    for (const char* member : {"PaddingX", "PaddingY"}) {
        SCOPED_TRACE(member);
        // A fresh copy for each member, so only one padding is out of range at a time.
        TJsonObject padded = document;
        // Millimetres that fit 32 bits once converted, but doubled make 2,483,028,480. Wrapped,
        // that would be -1,811,938,816, a negative padding that widens the room for text instead
        // of leaving none.
        padded["Items"][0][member] = 1241514.24;
        test::TVisualLabel loaded;
        loaded.LoadFromJson(padded);
        ASSERT_EQ(loaded.GetItemsCount(), 1);
        // Items are numbered from 1 here, while the document's list above starts at 0.
        auto* flow = dynamic_cast<TQDXFlow*>(loaded.GetItem(1));
        ASSERT_NE(flow, nullptr);
        flow->CalcValues(0);
        EXPECT_TRUE(flow->TxtPoints().empty());
        // Nothing is compared: both passes only have to get through a flow without text lines.
        fPass.Record(*flow, dsPreview, kFlowDpi);
        fPass.Record(*flow, dsPrint, kFlowDpi);
    }
}

TEST_F(FlowTextTest, MillimetreAndInchLabelsDrawAndPrintAlike) {
    test::TVisualLabel inchLabel;
    // Set before the flow is added, so building and layout both run under inches.
    inchLabel.SetUnits(TQDXUnits::unINCH);
    TQDXFlow* mm = TextFlow(fLabel, false);
    TQDXFlow* inch = TextFlow(inchLabel, false);
    for (TQDXFlowType type : {ftDocument, ftTerminator, ftStart}) {
        mm->SetFlowType(type);
        inch->SetFlowType(type);
        mm->CalcValues(0);
        inch->CalcValues(0);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QImage a = fPass.Raster(*mm, state, 400, kFlowDpi);
            // Without this, two blank pictures would count as alike.
            EXPECT_FALSE(test::InkBox(a).isEmpty());
            EXPECT_EQ(fPass.Raster(*inch, state, 400, kFlowDpi), a) << Ord(type) << Ord(state);
        }
    }
}

// What the shared suite needs to know of a flow: its class, how to make a sample with text,
// already laid out, and how to take its content away.
struct TFlowRenderer {
    using TClass = TQDXFlow;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXFlow* flow = TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 40000, 20000, ftProcess);
        flow->SetPenWidth(0.3f);
        flow->SetFontName(QStringLiteral("DejaVu Sans"));
        flow->SetText(QStringLiteral("Flow"));
        flow->CalcValues(0);
        return flow;
    }
    static void Empty(TClass& aFlow) { aFlow.SetText(QString()); }
};

} // namespace

// Stands outside the unnamed namespace, where both RendererSuite and TFlowRenderer can be named
// without qualification.
INSTANTIATE_TYPED_TEST_SUITE_P(Flow, RendererSuite, TFlowRenderer);

} // namespace qdx::vcl
