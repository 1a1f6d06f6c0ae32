/*
 * Checks what a package item paints, on screen and on paper, by recording its paint calls and
 * measuring them instead of comparing pictures. Tests set an item up, record it in a draw state,
 * filter the list by brush, pen and text, and compare the device boxes of what is left. Colour
 * tells the pieces apart, so the caption colour must stay different from the part's grey and the
 * outlines' black. Many checks index into the recording, so they also pin the paint order: frame
 * first, then the part or the size table as the style asks. A test's items share one label and one
 * render pass, and offsets set on the pass stay until they are set again.
 */
#include "renderer_suite.h"
#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/render/fonts.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/package.h"
#include "visual/renderers/shared/item_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using PS = TQDXPackageStyle;

constexpr int32_t kPackDpi = 254; // 10 pixels a millimetre, 100 base units a pixel
// No test sets this colour on an item: it is the grey the part has by default.
constexpr TAlphaColor kBox = 0xFF808080;
// Given to the items through SetFontColor, so that a filter can pick out captions by colour alone.
constexpr TAlphaColor kFont = 0xFF0000C0;

// Ascent plus descent of Arial in a cell of aHeight base units, as the item measures it.
int32_t ArialCell(int32_t aHeight) {
    // FontSettings reports through its reference arguments; only ascent and descent are used here,
    // the rest just complete the call.
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(QStringLiteral("Arial"), aHeight, false, false, asc, des, und, lh,
                           ratio);
    return asc + des;
}

// The text whose outline aGlyphs is, among aCandidates: outlines of different texts differ in
// their number of elements.
QString TextOf(const QPainterPath& aGlyphs, const QStringList& aCandidates) {
    // Every match is appended, so two candidates with equal counts give a joined string and no
    // match gives an empty one; either way the caller's comparison fails instead of passing by
    // luck.
    QString found;
    for (const QString& text : aCandidates) {
        QPainterPath path;
        // Only the number of elements is compared, so the size and place of this outline need not
        // match the painted one, and a turned caption is recognised as well.
        path.addText(0, 0, MeasureFont(QStringLiteral("Arial"), false, false, RefEm), text);
        if (path.elementCount() == aGlyphs.elementCount()) found += text;
    }
    return found;
}

// rgba() includes the alpha, so a translucent shade of the same colour does not match.
bool Is(const QColor& aColor, TAlphaColor aExpected) {
    return aColor.rgba() == aExpected;
}

// On screen a caption arrives as a filled glyph outline with no text in the record. On paper it
// arrives as text, so this finds nothing there and the print tests filter on fText instead.
bool IsCaption(const test::TPainted& p, TAlphaColor aFont = kFont) {
    return p.fBrush.style() == Qt::SolidPattern && Is(p.fBrush.color(), aFont) && p.fText.isEmpty();
}

// A shape that is filled and stroked in one paint does not count: the brush has to be empty.
bool IsStrokeOf(const test::TPainted& p, TAlphaColor aColor) {
    return p.fPen.style() != Qt::NoPen && Is(p.fPen.color(), aColor) &&
           p.fBrush.style() == Qt::NoBrush && p.fText.isEmpty();
}

// Pen and text are not looked at, so anything filled in this colour matches, a caption included if
// it shared the colour.
bool IsFillOf(const test::TPainted& p, TAlphaColor aColor) {
    return p.fBrush.style() == Qt::SolidPattern && Is(p.fBrush.color(), aColor);
}

// Keeps the paint order, which the tests rely on when they index the result, and copies the
// records so they outlast the next recording.
template <class TPred>
std::vector<test::TPainted> Only(const std::vector<test::TPainted>& aAll, TPred aPred) {
    std::vector<test::TPainted> some;
    for (const test::TPainted& p : aAll)
        if (aPred(p)) some.push_back(p);
    return some;
}

// Where a shape lands on the device.
QRectF Box(const test::TPainted& p) {
    // The box is that of the path alone, without the pen's width: an outline is measured along the
    // middle of its stroke.
    return p.fTransform.map(p.fPath).boundingRect();
}

// Compares the four edges rather than position and size, so the tolerance holds for each edge by
// itself.
bool Near(const QRectF& a, const QRectF& b, double aTolerance) {
    return std::abs(a.left() - b.left()) <= aTolerance &&
           std::abs(a.top() - b.top()) <= aTolerance &&
           std::abs(a.right() - b.right()) <= aTolerance &&
           std::abs(a.bottom() - b.bottom()) <= aTolerance;
}

// Packages on a frame from (10 mm, 10 mm), by default 60 x 40 mm: pixels 100 to 700 across and
// 100 to 500 down.
class PackageTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // With no pen and no fill the frame paints nothing, so the recording starts with the item's
    // own content. Tests that need the frame switch pen or fill on again.
    TQDXPackage* Make(PS aStyle, const QString& aData = {}, int64_t aWidth = 60000,
                      int64_t aHeight = 40000) {
        TQDXPackage* package = TQDXFactory::AddBasePackage(&fLabel, 10000, 10000, aWidth, aHeight);
        package->SetPenWidth(0);
        package->SetFilled(false);
        package->SetFontColor(kFont);
        package->SetStyle(aStyle);
        // Without a notation the item keeps its default sizes, 50 by 40 with no height, which draw
        // as a flat panel.
        if (!aData.isEmpty()) package->SetDat(aData);
        package->CalcValues(0);
        return package;
    }

    // Returns a reference, so a test that needs two recordings side by side copies the first into
    // a variable before asking for the second.
    const std::vector<test::TPainted>& Record(TQDXPackage& aItem, TQDXDrawState aState,
                                              int32_t aDpi = kPackDpi) {
        return fPass.Record(aItem, aState, aDpi);
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(PackageTest, DefaultItemShowsItsSizeTableAndAGreyPanelBesideIt) {
    // 90 mm wide: a column of 31.5 mm, to pixel 415, holds the table's texts.
    TQDXPackage* package = TQDXFactory::AddBasePackage(&fLabel, 10000, 10000, 90000, 40000);
    package->SetFontColor(kFont);
    package->CalcValues(0);
    // The item comes straight from the factory, not from Make, because its default style, fill and
    // pen are what is being looked at.
    const auto painted = Record(*package, dsPreview);
    const auto captions = Only(painted, [](const auto& p) { return IsCaption(p); });
    const auto panels = Only(painted, [](const auto& p) { return IsFillOf(p, kBox); });
    // Two names and two values of the table, then the two captions at the panel.
    ASSERT_EQ(captions.size(), 6u);
    ASSERT_EQ(panels.size(), 1u);

    // The table in the left 35 % of the frame.
    const QStringList texts{"width", "50 mm", "lenght", "40 mm"};
    // The table is painted row by row, name before value, so the index runs through the texts in
    // reading order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TextOf(captions[i].fPath, texts), texts[i]) << i;
        EXPECT_GE(Box(captions[i]).left(), 100) << i;
        EXPECT_LE(Box(captions[i]).right(), 415) << i;
    }
    const QRectF panel = Box(panels[0]);
    EXPECT_GE(panel.left(), 415);
    // The panel keeps the proportions of the sizes, 50 to 40 or 1.25, whatever the shape of the
    // space beside the table.
    EXPECT_NEAR(panel.width() / panel.height(), 50.0 / 40.0, 1e-4);

    const QRectF below = Box(captions[4]), left = Box(captions[5]);
    EXPECT_EQ(TextOf(captions[4].fPath, {"50 mm", "40 mm"}), "50 mm");
    EXPECT_NEAR(below.center().x(), panel.center().x(), 1);
    EXPECT_GT(below.top(), panel.bottom());
    // Reading upwards: taller than wide, its first glyph at the bottom.
    EXPECT_EQ(TextOf(captions[5].fPath, {"50 mm", "40 mm"}), "40 mm");
    EXPECT_GT(left.height(), left.width());
    EXPECT_LT(left.right(), panel.left());
    EXPECT_NEAR(left.center().y(), panel.center().y(), 1);
    // The rotation is already in the recorded path, and y grows downwards, so a larger y for the
    // first element means the text starts at the bottom.
    const QPainterPath turned = captions[5].fPath;
    EXPECT_GT(turned.elementAt(0).y, turned.elementAt(turned.elementCount() - 1).y);
}

TEST_F(PackageTest, SizeTextsFollowThePatternOrZero) {
    struct TCase {
        const char* pattern;
        float width;
        const char* text;
    };
    // An empty pattern formats as "0", so 50.4 gives "50". The unit is only text and converts
    // nothing. 12.25 is exact in binary and so shows how a half is rounded: up to 12.3, where
    // rounding to even would give 12.2.
    for (const TCase& c : {TCase{"", 50.4f, "50"}, TCase{"0 mm", 50.4f, "50 mm"},
                           TCase{"0.0 cm", 12.25f, "12.3 cm"}}) {
        TQDXPackage* package = Make(PS::poSolidDim);
        package->SetFormat(QString::fromLatin1(c.pattern));
        package->SetSizeWidth(c.width);
        // On paper the records carry the strings themselves, so the texts can be compared exactly
        // instead of through their outlines.
        const auto printed = Record(*package, dsPrint);
        const auto texts = Only(printed, [](const auto& p) { return !p.fText.isEmpty(); });
        ASSERT_EQ(texts.size(), 6u) << c.pattern;
        // The table's value and the caption below the part.
        EXPECT_EQ(texts[1].fText, QString::fromLatin1(c.text)) << c.pattern;
        // Index 4 follows the table's four texts; it shows that table and caption use the same
        // pattern.
        EXPECT_EQ(texts[4].fText, QString::fromLatin1(c.text)) << c.pattern;
    }
}

TEST_F(PackageTest, BoxIsAWireFrameOrThreeFacesWithThreeCaptions) {
    const QString box = QStringLiteral("w: 50\nl: 40\nh: 30");
    // 0.2 mm at 254 dpi is 0.2 × 254 / 25.4 = 2 pixels.
    const double stroke = 0.2 * kPackDpi / 25.4;
    const auto wire = Record(*Make(PS::psWireFrameNoDim, box), dsPreview);
    const auto edges = Only(wire, [](const auto& p) { return IsStrokeOf(p, kBox); });
    // All twelve edges of the box are drawn, the ones at the back too.
    ASSERT_EQ(edges.size(), 12u);
    for (const auto& edge : edges)
        EXPECT_NEAR(edge.fPen.widthF(), stroke, 1e-4);
    const auto captions = Only(wire, [](const auto& p) { return IsCaption(p); });
    ASSERT_EQ(captions.size(), 3u);
    // The captions come in the order height, length, width.
    EXPECT_EQ(TextOf(captions[0].fPath, {"50 mm", "40 mm", "30 mm"}), "30 mm");
    EXPECT_EQ(TextOf(captions[1].fPath, {"50 mm", "40 mm", "30 mm"}), "40 mm");
    EXPECT_EQ(TextOf(captions[2].fPath, {"50 mm", "40 mm", "30 mm"}), "50 mm");
    // Twelve edges and three captions account for everything: this style paints no size table, and
    // the frame has neither pen nor fill.
    EXPECT_EQ(wire.size(), 15u);

    const auto solid = Record(*Make(PS::poSolidDim, box), dsPreview);
    const auto faces = Only(solid, [](const auto& p) { return IsFillOf(p, kBox); });
    // Only three faces of the solid box are painted, each a path of one move and four lines, the
    // last returning to the start.
    ASSERT_EQ(faces.size(), 3u);
    for (const auto& face : faces)
        EXPECT_EQ(face.fPath.elementCount(), 5) << "four corners, closed";
    EXPECT_EQ(Only(solid, [](const auto& p) { return IsStrokeOf(p, 0xFF000000); }).size(), 3u);
    // Three captions and the table's six lines.
    EXPECT_EQ(Only(solid, [](const auto& p) { return IsCaption(p); }).size(), 9u);
}

TEST_F(PackageTest, BoxIsCentredAtTheLargestScaleThatFitsTheFrame) {
    // The space kept free on each side for a caption: one text cell of the 2.5 mm font plus 2 mm,
    // in base units.
    const int32_t margin = ArialCell(2500) + 2000;
    // Zero means not yet known; the first frame sets the value the other two are held against.
    double aspect = 0;
    // The default frame, then one twice as wide and one more than twice as high, so that the
    // limiting direction can change between them.
    for (const auto& [w, h] : {std::pair{60000, 40000}, {120000, 40000}, {60000, 90000}}) {
        TQDXPackage* package =
            Make(PS::psWireFrameNoDim, QStringLiteral("w: 50\nl: 40\nh: 30"), w, h);
        // Starts as a null rectangle, which Qt ignores when uniting, so the result is the box
        // around the edges alone. A vertical edge has a box of no width, but as it has height Qt
        // still counts it.
        QRectF drawn;
        for (const auto& edge :
             Only(Record(*package, dsPreview), [](const auto& p) { return IsStrokeOf(p, kBox); }))
            drawn |= Box(edge);
        const QRectF area =
            QRectF(100, 100, w / 100.0, h / 100.0)
                .adjusted(margin / 100.0, margin / 100.0, -margin / 100.0, -margin / 100.0);
        EXPECT_NEAR(drawn.center().x(), area.center().x(), 0.01) << w << 'x' << h;
        EXPECT_NEAR(drawn.center().y(), area.center().y(), 0.01) << w << 'x' << h;
        // One direction must fill the area completely, or a larger scale would have fitted; the
        // two checks below make sure that neither goes past it.
        EXPECT_TRUE(std::abs(drawn.width() - area.width()) < 0.01 ||
                    std::abs(drawn.height() - area.height()) < 0.01)
            << w << 'x' << h;
        EXPECT_LE(drawn.width(), area.width() + 0.01);
        EXPECT_LE(drawn.height(), area.height() + 0.01);
        // The frame changes the scale only.
        if (aspect == 0) aspect = drawn.width() / drawn.height();
        EXPECT_NEAR(drawn.width() / drawn.height(), aspect, 1e-4) << w << 'x' << h;
    }
}

// A part of 400 x 100 with drills on its corners and a slot whose ends meet, in a frame whose
// content area is 200 pixels wide: the part is drawn 200 x 50.
class PackagePanelTest : public PackageTest {
protected:
    // The frame grows with the measured font, so the content area is 200 by 100 pixels on any
    // machine. The width is the limit: 400 units on 200 pixels is a scale of 0.5, which makes the
    // part 50 pixels high and leaves room above and below.
    TQDXPackage* MakePanel(PS aStyle) {
        const int32_t margin = ArialCell(2500) + 2000;
        return Make(
            aStyle,
            QStringLiteral("w: 400\nl: 100\nd: \"a\", 0, 0, 8, 1\nd: \"b\", 400, 100, 8, 1\n"
                           "s: \"s\", 200, 50, 200, 50, 20, 1"),
            20000 + 2 * margin, 10000 + 2 * margin);
    }
};

TEST_F(PackagePanelTest, DrillsAndSlotsAreMappedOntoThePart) {
    const auto painted = Record(*MakePanel(PS::poPartDrill), dsPreview);
    EXPECT_TRUE(Only(painted, [](const auto& p) { return IsCaption(p); }).empty());
    const auto outlines = Only(painted, [](const auto& p) { return IsStrokeOf(p, kBox); });
    // The part comes first, then the drills in the order of the notation, then the slot.
    ASSERT_EQ(outlines.size(), 4u);
    const QRectF part = Box(outlines[0]);
    EXPECT_NEAR(part.width(), 200, 1e-3);
    EXPECT_NEAR(part.height(), 50, 1e-3);
    // Hairlines: the diameter 8 of 400 is 4 of the 200 pixels.
    const QRectF a = Box(outlines[1]), b = Box(outlines[2]);
    // Qt draws a pen of width 0 one pixel wide at any scale.
    EXPECT_EQ(outlines[1].fPen.widthF(), 0);
    EXPECT_NEAR(a.width() / 2, 2, 1e-3);
    EXPECT_NEAR(a.center().x(), part.left(), 1e-3);
    // Positions in the notation count upwards from the lower left corner, so the drill at 0, 0
    // lies on the part's bottom edge although device y grows downwards.
    EXPECT_NEAR(a.center().y(), part.bottom(), 1e-3);
    EXPECT_NEAR(b.center().x(), part.right(), 1e-3);
    EXPECT_NEAR(b.center().y(), part.top(), 1e-3);
    // The slot's ends meet: a square of the slot's width, 10 pixels, about them.
    const QPainterPath slot = outlines[3].fPath;
    // Four corners and the return to the first: a slot without length must still give a closed
    // shape and not an empty one.
    EXPECT_EQ(slot.elementCount(), 5);
    EXPECT_TRUE(
        Near(Box(outlines[3]), QRectF(part.center() - QPointF(5, 5), QSizeF(10, 10)), 1e-3));
}

TEST_F(PackagePanelTest, DimensionedPartHasCaptionsInTheSizeFontAndMargins) {
    const auto painted = Record(*MakePanel(PS::poPartDrillDim), dsPreview);
    const auto outline = Only(painted, [](const auto& p) { return IsStrokeOf(p, kBox); });
    // The part's outline is the only stroke left in grey, which is why one is expected here and
    // four in the style without dimensions.
    ASSERT_EQ(outline.size(), 1u);
    // Drills and slots take the captions' colour here.
    EXPECT_EQ(Only(painted, [](const auto& p) { return IsStrokeOf(p, kFont); }).size(), 3u);
    const auto captions = Only(painted, [](const auto& p) { return IsCaption(p); });
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(TextOf(captions[0].fPath, {"400 mm", "100 mm"}), "400 mm");
    EXPECT_EQ(TextOf(captions[1].fPath, {"400 mm", "100 mm"}), "100 mm");

    // Room for a caption of the 4 mm size font left and below, 2 mm above and right.
    const double text = (ArialCell(4000) + 2000) / 100.0;
    // The two margins MakePanel added to the 200 by 100 pixels of content, turned into pixels;
    // adding them gives back the frame.
    const double side = 2.0 * (ArialCell(2500) + 2000) / 100;
    const QRectF frame(100, 100, 200 + side, 100 + side);
    const QRectF area = frame.adjusted(text, 20, -20, -text);
    const QRectF part = Box(outline[0]);
    EXPECT_TRUE(area.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(part));
    // The part has to touch the area on at least one of these sides, otherwise it was drawn
    // smaller than it could be.
    EXPECT_TRUE(std::abs(part.left() - area.left()) < 1e-3 ||
                std::abs(part.top() - area.top()) < 1e-3);
    // The size font's captions are larger than the 2.5 mm box font would make them.
    EXPECT_GT(Box(captions[0]).height(), 25);
}

TEST_F(PackageTest, FrameFollowsFillPenAndRadius) {
    const QString part = QStringLiteral("w: 50\nl: 40");
    // A transparent fill is not painted; the 1 mm outline lies inside the frame, on paper too.
    TQDXPackage* package = Make(PS::psWireFrameNoDim, part);
    package->SetFilled(true);
    package->SetBackColor(0x00FFFF00);
    package->SetPenWidth(1);
    const auto screen = Record(*package, dsPreview);
    // The 1 mm pen is 10 pixels wide, so its middle runs 5 pixels inside the frame: 100 becomes
    // 105, and 600 by 400 becomes 590 by 390.
    EXPECT_TRUE(Near(Box(screen[0]), QRectF(105, 105, 590, 390), 1e-3));
    EXPECT_EQ(screen[0].fBrush.style(), Qt::NoBrush);
    // Found by its black pen, since the part is stroked in grey and the captions have their own
    // colour.
    const auto paper = Only(Record(*package, dsPrint),
                            [](const auto& p) { return Is(p.fPen.color(), 0xFF000000); });
    ASSERT_FALSE(paper.empty());
    EXPECT_TRUE(Near(Box(paper[0]), QRectF(105, 105, 590, 390), 1e-3));

    // Filled without a pen: the fill alone.
    package->SetBackColor(0xFFFFFF00);
    package->SetPenWidth(0);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto painted = Record(*package, state);
        EXPECT_TRUE(IsFillOf(painted[0], 0xFFFFFF00)) << Ord(state);
        EXPECT_EQ(painted[0].fPen.style(), Qt::NoPen) << Ord(state);
        EXPECT_TRUE(IsStrokeOf(painted[1], kBox)) << Ord(state) << " the part comes next";
    }

    // A radius rounds the frame and leaves the part square.
    const auto curves = [](const QPainterPath& aPath) {
        // Qt marks only the first control point of a cubic as CurveToElement and the other two as
        // data, so this counts curves, not points.
        int n = 0;
        for (int i = 0; i < aPath.elementCount(); ++i)
            n += aPath.elementAt(i).type == QPainterPath::CurveToElement;
        return n;
    };
    package->SetBaseRadio(3000);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto painted = Record(*package, state);
        // At least one curve for each of the four corners.
        EXPECT_GE(curves(painted[0].fPath), 4) << Ord(state);
        EXPECT_EQ(curves(painted[1].fPath), 0) << Ord(state);
    }
}

TEST_F(PackageTest, PaperWidensThePartAndDashesTheBoxByItsLineType) {
    TQDXPackage* part = Make(PS::psWireFrameNoDim, QStringLiteral("w: 50\nl: 40"));
    const auto onScreen =
        Only(Record(*part, dsPreview), [](const auto& p) { return IsStrokeOf(p, kBox); });
    const auto onPaper =
        Only(Record(*part, dsPrint), [](const auto& p) { return IsStrokeOf(p, kBox); });
    ASSERT_EQ(onScreen.size(), 1u);
    ASSERT_EQ(onPaper.size(), 1u);
    // 0.2 mm is 2 pixels on screen, 0.5 mm is 5 pixels on paper.
    EXPECT_NEAR(onScreen[0].fPen.widthF(), 0.2 * kPackDpi / 25.4, 1e-3);
    EXPECT_NEAR(onPaper[0].fPen.widthF(), 0.5 * kPackDpi / 25.4, 1e-3);

    for (PS style : {PS::poSolidDim, PS::psWireFrameDim}) {
        TQDXPackage* box = Make(style, QStringLiteral("w: 50\nl: 40\nh: 30"));
        box->SetLineType(TQDLineType::ii21);
        // A solid box has its faces outlined in black, a wire frame has its edges in the part's
        // own grey.
        const TAlphaColor outline = style == PS::poSolidDim ? 0xFF000000 : kBox;
        const auto lines = [&](TQDXDrawState aState) {
            return Only(Record(*box, aState),
                        [&](const auto& p) { return IsStrokeOf(p, outline); });
        };
        const auto screen = lines(dsPreview), paper = lines(dsPrint);
        ASSERT_FALSE(screen.empty());
        ASSERT_EQ(paper.size(), screen.size());
        for (std::size_t i = 0; i < screen.size(); ++i) {
            // The line type shows on paper only; the screen keeps solid lines.
            EXPECT_EQ(screen[i].fPen.style(), Qt::SolidLine) << Ord(style) << ' ' << i;
            EXPECT_EQ(paper[i].fPen.style(), Qt::CustomDashLine) << Ord(style) << ' ' << i;
        }
    }
}

TEST_F(PackagePanelTest, PrintedSlotIsAClosedOutlineOfFourSides) {
    const auto printed = Record(*MakePanel(PS::poPartDrill), dsPrint);
    const auto outlines = Only(printed, [](const auto& p) { return IsStrokeOf(p, kBox); });
    ASSERT_EQ(outlines.size(), 4u);
    // On paper the drills have a real width of 2 pixels, not the zero-width pen used on screen.
    EXPECT_EQ(outlines[1].fPen.widthF(), 2.0);
    const QPainterPath slot = outlines[3].fPath;
    ASSERT_EQ(slot.elementCount(), 5);
    EXPECT_EQ(QPointF(slot.elementAt(0)), QPointF(slot.elementAt(4)));
    // The slot is 20 units wide, 10 pixels at the scale of 0.5. Both paths are compared as
    // recorded, without their transforms, and may differ by half a pixel.
    EXPECT_TRUE(Near(
        slot.boundingRect(),
        QRectF(outlines[0].fPath.boundingRect().center() - QPointF(5, 5), QSizeF(10, 10)), 0.5));
}

TEST_F(PackageTest, SecondColumnIsTheFirstMovedByTheOffsets) {
    for (PS style : {PS::poSolidDim, PS::psWireFrameDim, PS::poPartDrillDim}) {
        TQDXPackage* package =
            Make(style, style == PS::poPartDrillDim
                            ? QStringLiteral("w: 50\nl: 40\nd: \"a\", 10, 10, 5, 1\n"
                                             "s: \"s\", 5, 5, 30, 20, 4, 1")
                            : QStringLiteral("w: 50\nl: 40\nh: 30"));
        package->SetPenWidth(0.5f);
        // The reference recording needs zero offsets, and the pass keeps whatever the previous
        // style's round left behind.
        fPass.fDrw.SetDX(0);
        fPass.fDrw.SetDY(0);
        const auto first = Record(*package, dsPrint);
        // The two offsets differ, so mixing up x and y would show.
        fPass.fDrw.SetDX(713);
        fPass.fDrw.SetDY(437);
        const auto second = Record(*package, dsPrint);
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(second[i].fText, first[i].fText);
            // A shape is compared by its box, a text by the device position of its starting point,
            // since its record is identified by its string.
            if (first[i].fText.isEmpty())
                EXPECT_TRUE(Near(Box(second[i]), Box(first[i]).translated(713, 437), 1e-3))
                    << Ord(style) << ' ' << i;
            else
                EXPECT_EQ(second[i].fTransform.map(second[i].fAt),
                          first[i].fTransform.map(first[i].fAt) + QPointF(713, 437))
                    << Ord(style) << ' ' << i;
        }
    }
}

TEST_F(PackageTest, WideNamesPushTheValuesRightAndLeaveThePart) {
    TQDXPackage* package = Make(PS::poSolidDim, {}, 90000);
    // Records afresh on each call, so it shows the item with whatever names it has at that moment.
    const auto texts = [&] {
        return Only(Record(*package, dsPrint), [](const auto& p) { return !p.fText.isEmpty(); });
    };
    const auto part = [&] {
        return Box(
            Only(Record(*package, dsPrint), [](const auto& p) { return IsFillOf(p, kBox); })[0]);
    };
    // Taken before the name changes, for the comparison at the end.
    const QRectF before = part();
    // The values end at the column's edge, 31.5 mm right of the frame.
    const auto valueEnd = [&](const test::TPainted& aValue) {
        // The text starts at the transform's offset; adding its width, measured on the same print
        // device, gives its right end.
        return aValue.fTransform.dx() + PrintTextWidth(fPass.fDrw, aValue.fFont, aValue.fText);
    };
    EXPECT_NEAR(valueEnd(texts()[1]), 415, 1);
    package->SetNameWidth(QStringLiteral("the width of the box as it is delivered"));
    const auto wide = texts();
    const double nameEnd =
        wide[0].fTransform.dx() + PrintTextWidth(fPass.fDrw, wide[0].fFont, wide[0].fText);
    // The value stands on the line below the name: its column ends where the name does.
    EXPECT_NEAR(valueEnd(wide[1]), nameEnd, 1);
    // Makes sure the name really was too wide for the column. If it were not, the value could
    // still stand at 415 and the test would show nothing.
    EXPECT_GT(valueEnd(wide[1]), 415 + 1);
    EXPECT_EQ(part(), before);
}

// A part or box nothing can be scaled to, or a notation that did not parse: the frame and the
// size table, nothing else, on screen and on paper.
TEST_F(PackageTest, UnshapeableSizesAndBadNotationsShowFrameAndTableOnly) {
    // The frame is 60 mm wide unless a case gives its own width, as the last one does with 5 mm.
    struct TCase {
        const char* name;
        float w, l, h;
        int64_t frameWidth = 60000;
    };
    const TCase cases[] = {
        {"width 0", 0, 40, 0},
        {"length 0", 50, 0, 0},
        {"all three 0", 0, 0, 0},
        {"negative width", -5, 40, 30},
        {"empty projection", 1, 1, -50},
        {"box width 0", 0, 40, 30},
        {"frame too small", 50, 40, 30, 5000},
    };
    // Needs an item with both fill and pen, which give the frame its two paints. A failed ASSERT
    // leaves only this lambda, so the remaining cases still run.
    const auto check = [&](TQDXPackage& aPackage, const char* aName, int aTableLines) {
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto painted = Record(aPackage, state);
            // The frame's fill and outline, then the table's lines.
            ASSERT_EQ(painted.size(), 2u + aTableLines) << aName << ' ' << Ord(state);
            for (const auto& p : painted) {
                const QRectF box = Box(p);
                // Scaling by a zero size could give infinite or undefined coordinates; they would
                // show up in a box here.
                EXPECT_TRUE(std::isfinite(box.left()) && std::isfinite(box.bottom()) &&
                            std::isfinite(box.right()) && std::isfinite(box.top()))
                    << aName;
            }
        }
    };
    for (const TCase& c : cases) {
        TQDXPackage* package = Make(PS::poSolidDim, {}, c.frameWidth);
        package->SetFilled(true);
        package->SetPenWidth(0.3f);
        package->SetSizeWidth(c.w);
        package->SetSizeLength(c.l);
        package->SetSizeHeight(c.h);
        // A height other than zero, even a negative one, adds a third name and value to the table.
        check(*package, c.name, c.h != 0 ? 6 : 4);
    }

    TQDXPackage* broken = Make(PS::poSolidDim);
    broken->SetFilled(true);
    broken->SetPenWidth(0.3f);
    // The setter throws, but the item stays usable and must still paint. It has no height, so its
    // table has four lines.
    EXPECT_THROW(broken->SetDat(QStringLiteral("w: 30\nl: oops")), EWoodNotationError);
    ASSERT_FALSE(broken->NotationValid());
    check(*broken, "broken notation", 4);
}

// Faces, edges, the part and its drills land within two pixels of each other at 300 dpi.
TEST_F(PackageTest, ScreenAndPaperAgreeAt300Dpi) {
    // Shapes are paired by index, so both states must paint them in the same order. The colour and
    // aFill choose which shapes are compared.
    const auto compare = [&](TQDXPackage& aPackage, TAlphaColor aColor, bool aFill,
                             const char* aName) {
        const auto pick = [&](TQDXDrawState aState) {
            // 300 dpi is about 11.8 pixels a millimetre, so positions fall between pixels here,
            // unlike at 254 dpi.
            return Only(Record(aPackage, aState, 300), [&](const auto& p) {
                return aFill ? IsFillOf(p, aColor) : IsStrokeOf(p, aColor);
            });
        };
        const auto screen = pick(dsPreview), paper = pick(dsPrint);
        // Two empty lists would agree with each other, so an empty pick has to fail.
        ASSERT_FALSE(screen.empty()) << aName;
        ASSERT_EQ(screen.size(), paper.size()) << aName;
        for (std::size_t i = 0; i < screen.size(); ++i)
            EXPECT_TRUE(Near(Box(screen[i]), Box(paper[i]), 2))
                << aName << ' ' << i << ": " << Box(screen[i]).x() << ',' << Box(screen[i]).y()
                << " / " << Box(paper[i]).x() << ',' << Box(paper[i]).y();
    };
    const QString box = QStringLiteral("w: 50\nl: 40\nh: 30");
    compare(*Make(PS::poSolidNoDim, box), kBox, true, "faces");
    compare(*Make(PS::psWireFrameDim, box), kBox, false, "edges");
    // Box sizes in metres scale as their multiples do.
    compare(*Make(PS::psWireFrameNoDim, QStringLiteral("w: 0.5\nl: 0.4\nh: 0.3")), kBox, false,
            "small sizes");
    compare(*Make(PS::poPartDrill, QStringLiteral("w: 400\nl: 300\nd: \"a\", 0, 0, 8, 1\n"
                                                  "d: \"b\", 130, 210, 30, 1\n"
                                                  "s: \"s\", 50, 50, 350, 250, 20, 1")),
            kBox, false, "part, drills and slot");
    compare(*Make(PS::poSolidDim, QStringLiteral("w: 40\nl: 60")), kBox, true, "solid part");
}

TEST_F(PackageTest, FactoryMakesItInBaseOrLabelUnitsStyledByTheLayer) {
    // The layer is styled before the items are made, because they take their colours and pen from
    // it.
    TQDXLayer& layer = *fLabel.GetActiveLayer();
    layer.SetColor(0xFF123456);
    layer.SetBackColor(0xFF654321);
    layer.SetPenWidth(0.7f);
    layer.SetFontColor(0xFF00AA00);
    fLabel.SetUnits(TQDXUnits::unCM);
    // In centimetres, 0.1 is 1 mm or 1000 base units and 3 is 30000, so both calls describe the
    // same rectangle.
    for (TQDXPackage* package : {TQDXFactory::AddBasePackage(&fLabel, 1000, 2000, 30000, 20000),
                                 TQDXFactory::AddPackage(&fLabel, 0.1f, 0.2f, 3, 2)}) {
        EXPECT_EQ(package->GetPoint(1).bX(), 1000);
        EXPECT_EQ(package->GetPoint(1).bY(), 2000);
        // Point 2 is the opposite corner, not the size: 1000 + 30000.
        EXPECT_EQ(package->GetPoint(2).bX(), 31000);
        EXPECT_EQ(package->GetPoint(2).bY(), 22000);
        EXPECT_EQ(package->GetColor(), 0xFF123456u);
        EXPECT_EQ(package->GetBackColor(), 0xFF654321u);
        EXPECT_FLOAT_EQ(package->GetPenWidth(), 0.7f);
        EXPECT_EQ(package->FontColor(), 0xFF00AA00u);
    }
    EXPECT_EQ(fLabel.GetItemsCount(), 2);
}

// What the shared suite needs to run on packages: the class under test and a sample item placed on
// the suite's label.
struct TPackageRenderer {
    using TClass = TQDXPackage;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return TQDXFactory::AddBasePackage(&aLabel, 10000, 10000, 60000, 40000);
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Package, RendererSuite, TPackageRenderer);

} // namespace
} // namespace qdx::vcl
