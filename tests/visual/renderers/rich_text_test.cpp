/*
 * Checks how a rich text is laid out and how it is drawn on screen, in preview and while being
 * edited. Layout tests set markup, have it laid out and read the stored segments in base units, a
 * thousandth of a millimetre each. Drawing tests record a pass at 10 pixels a millimetre and pick
 * out texts, strokes and fills by colour, which is how caret, selection and data marker are told
 * apart. Editing tests also set the current action, the item's state and the caret and selection
 * positions before the pass, and since the action is static it is reset after each test.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "rich_text_sample.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/shared/item_text.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

// One pixel is 100 base units, so a line at bY 6000 in a box that starts at pixel 100 is drawn at
// 160.
constexpr int32_t kRichDpi = 254; // 10 pixels a millimetre
constexpr TAlphaColor kCaretRed = 0xFFFF0000;
// The leading 40 is the alpha: the fill is about a quarter opaque. Colours are compared with their
// alpha, so an opaque blue would not match.
constexpr TAlphaColor kSelectionBlue = 0x400078D7;

// Each line of a layout (segments of one bY) as its texts joined.
std::map<int64_t, QString> LayoutLines(const TRichTextDrawSegments& aSegments) {
    // The map orders lines from top to bottom, whatever the order of the segments. Blanks are
    // segments too, so plain joining gives back the line, and a break on a line of its own gives
    // an empty string.
    std::map<int64_t, QString> lines;
    for (const TRichTextDrawSegment& s : aSegments)
        lines[s.bY] += s.Text;
    return lines;
}

QStringList Values(const std::map<int64_t, QString>& aLines) {
    QStringList values;
    for (const auto& [key, text] : aLines)
        values << text;
    return values;
}

bool IsText(const test::TPainted& p) {
    return !p.fText.isEmpty();
}

// Strokes and fills of one colour (texts left out).
std::vector<QRectF> ShapesOf(const std::vector<test::TPainted>& aPainted, TAlphaColor aColor,
                             bool aStroke) {
    // aStroke selects between pen and brush. A disabled pen or brush still has a colour, so its
    // style is tested as well. Boxes are in page pixels, after the painter's transform.
    std::vector<QRectF> shapes;
    for (const test::TPainted& p : aPainted) {
        if (IsText(p)) continue;
        const bool match =
            aStroke ? p.fPen.style() != Qt::NoPen && p.fPen.color().rgba() == aColor
                    : p.fBrush.style() != Qt::NoBrush && p.fBrush.color().rgba() == aColor;
        if (match) shapes.push_back(p.fTransform.map(p.fPath).boundingRect());
    }
    return shapes;
}

// A rich text 40 x 30 mm at (10, 10) mm, in 6 mm Liberation Sans, without box or padding.
class RichTextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fRich = AddSampleRichText(fLabel, 30000, 6);
    }
    // fCurAction is static and would otherwise carry an editing action over into the next test.
    void TearDown() override { TAct::fCurAction = TQDXEdAction::eaNone; }

    void Layout(const QString& aMarkup) {
        fRich->SetText(aMarkup);
        fRich->CalcValues(1);
    }
    const TRichTextDrawSegments& Segments() const { return fRich->DrawSegments(); }
    std::vector<test::TPainted> Texts(TQDXDrawState aState) {
        std::vector<test::TPainted> texts;
        for (const test::TPainted& p : fPass.Record(*fRich, aState, kRichDpi))
            if (IsText(p)) texts.push_back(p);
        return texts;
    }
    // Where a drawn or printed text starts: the corner its painter's transform moved to.
    static QPointF Origin(const test::TPainted& p) { return p.fTransform.map(QPointF(0, 0)); }
    // fAt is the text's place in the painter's own coordinates, so it has to be mapped before it
    // can be compared with shapes on the page.
    static double Baseline(const test::TPainted& p) { return p.fTransform.map(p.fAt).y(); }
    // The item's font at the size it is drawn on screen: 6 mm times the pass's pixels a millimetre
    // times the item's ratio. Both callers record a pass first and then measure with that pass's
    // scale.
    TScreenFont ItemFont() const {
        return TScreenFont(QStringLiteral("Liberation Sans"), false, false,
                           6 * fPass.fDrw.MMyToPto() * fRich->GetRatio());
    }
    // Sets up what caret and selection need, except that the label is editable. Equal aSelStart
    // and aSelEnd mean no selection, and aFocused false hides the caret but not the selection.
    // Positions count characters of the plain text, with a line break as one.
    void EditInPlace(int32_t aPos, int32_t aSelStart, int32_t aSelEnd, bool aFocused = true) {
        TAct::fCurAction = TQDXEdAction::eaRichText;
        fRich->SetState(TQDXItemState::isSelected);
        fPass.fDrw.aPos = aPos;
        fPass.fDrw.aSelStart = aSelStart;
        fPass.fDrw.aSelEnd = aSelEnd;
        fPass.fDrw.aFocused = aFocused;
    }

    test::TVisualLabel fLabel;
    TQDXRichText* fRich = nullptr;
    test::TRenderPass fPass;
};

// --- construction

TEST_F(RichTextRendererTest, NewItemStartsAtSixMillimetresSingleSpacedAndRecordsResetToIt) {
    auto* made = new TQDXRichText(&fLabel);
    EXPECT_EQ(made->BaseFontHeight(), 6000);
    EXPECT_EQ(made->Interline(), 1.0f);
    // Both values are moved off their defaults first, or the checks after IniRichPara would pass
    // without any reset. SetScaleX is the setter behind Interline.
    made->SetFontHeight(9);
    made->SetScaleX(1.5f);
    made->IniRichPara();
    EXPECT_EQ(made->BaseFontHeight(), 6000);
    EXPECT_EQ(made->Interline(), 1.0f);
}

// --- layout

TEST_F(RichTextRendererTest, InterlineOneAndAHalfPutsSixMillimetreLinesNineApart) {
    fRich->SetScaleX(1.5f);
    Layout(QStringLiteral("one<BR>two<BR>three"));
    const auto lines = LayoutLines(Segments());
    std::vector<int64_t> tops;
    for (const auto& [top, text] : lines)
        tops.push_back(top);
    // Each line advances by 6000 times 1.5, thus 9000 base units. The third one ends at 24000,
    // inside the box of 30000.
    EXPECT_EQ(tops, (std::vector<int64_t>{0, 9000, 18000}));
    EXPECT_EQ(Values(lines), (QStringList{"one", "two", "three"}));
}

TEST_F(RichTextRendererTest, WordsWrapInsideFortyMillimetres) {
    Layout(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota"));
    const auto lines = LayoutLines(Segments());
    EXPECT_GT(lines.size(), 2u);
    for (const TRichTextDrawSegment& s : Segments()) {
        // bX counts from the left edge of the box, so the right end of a segment may reach 40000
        // but not pass it.
        EXPECT_LE(s.bX + s.Width, 40000) << s.Text.toStdString();
        EXPECT_EQ(s.Height, 6000);
    }
    // Nothing lost but the blanks where lines broke.
    EXPECT_EQ(Values(lines).join(QLatin1Char(' ')),
              QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota"));
    // The blank at which a line breaks must go altogether, neither left at the end of one line nor
    // moved to the start of the next.
    for (const QString& line : Values(lines))
        EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')))
            << line.toStdString();
}

TEST_F(RichTextRendererTest, WordLongerThanTheBoxStaysOnItsLineAndInkStaysInTheBox) {
    Layout(QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis short"));
    ASSERT_GE(Segments().size(), 2u);
    const TRichTextDrawSegment& word = Segments().front();
    EXPECT_EQ(word.bX, 0);
    EXPECT_EQ(word.bY, 0);
    // A word is not split: its segment keeps its full width, beyond the box, and the next word
    // goes to a new line. What sticks out is cut off in drawing, as the raster below shows.
    EXPECT_GT(word.Width, 40000);
    EXPECT_EQ(Segments().back().Text, QStringLiteral("short"));
    EXPECT_EQ(Segments().back().bY, 6000);

    const QImage image = fPass.Raster(*fRich, dsPreview, 800, 300);
    const QRect ink = test::InkBox(image);
    // Pixels a millimetre at 300 dpi, about 11.81. The box from 10 to 50 mm then spans pixels 118
    // to 590 across. The bounds give way by a pixel or two, as edges fall between pixels.
    const double mm = 300 / 25.4;
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), static_cast<int>(10 * mm));
    EXPECT_GE(ink.top(), static_cast<int>(10 * mm));
    EXPECT_LE(ink.right(), static_cast<int>(50 * mm) + 1);
    EXPECT_LE(ink.bottom(), static_cast<int>(40 * mm) + 1);
    EXPECT_GE(ink.right(), static_cast<int>(50 * mm) - 2) << "the long word reaches the edge";
}

TEST_F(RichTextRendererTest, FirstLineThatNoLongerFitsEndsTheLayout) {
    Layout(QStringLiteral("l1<BR>l2<BR>l3<BR>l4<BR>l5<BR>l6<BR>l7"));
    // 30 mm hold five lines of 6 mm: a sixth would end at 36 mm.
    EXPECT_EQ(Values(LayoutLines(Segments())), (QStringList{"l1", "l2", "l3", "l4", "l5"}));
    // The fifth line runs from 24000 to 30000, exactly the height of the box, so a line that just
    // fits is kept.
    EXPECT_EQ(Segments().back().bY, 24000);
}

TEST_F(RichTextRendererTest, LineBreakFirstGivesOneEmptyLineBreakSegment) {
    Layout(QStringLiteral("<BR>abc"));
    ASSERT_EQ(Segments().size(), 2u);
    EXPECT_TRUE(Segments()[0].Text.isEmpty());
    EXPECT_TRUE(Segments()[0].IsLineBreak);
    EXPECT_EQ(Segments()[0].bY, 0);
    EXPECT_EQ(Segments()[1].Text, QStringLiteral("abc"));
    EXPECT_EQ(Segments()[1].bY, 6000);
}

// Two breaks in a row leave an empty line of the text's height, and the caret a place on it.
// Typed markup loses the second break to the tidying, a record's value keeps it.
TEST_F(RichTextRendererTest, EmptyLineBetweenTwoBreaksKeepsItsHeightAndCaretPlace) {
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"value": "a<BR><BR>b"})"));
    fRich->SetData(TQDXFillType::ftJson, QStringLiteral("value"), QString());
    // Puts the record's value into the item and lays it out, so the segments now come from the
    // record and not from typed markup.
    fRich->FillData(true);
    ASSERT_EQ(Segments().size(), 3u);
    EXPECT_TRUE(Segments()[1].Text.isEmpty());
    EXPECT_TRUE(Segments()[1].IsLineBreak);
    EXPECT_EQ(Segments()[1].bY, 6000);
    EXPECT_EQ(Segments()[2].Text, QStringLiteral("b"));
    EXPECT_EQ(Segments()[2].bY, 12000);
    // Position 1 is after the "a", and the first break takes one more, so 2 is the empty line. It
    // lies 6000 base units down: 100 + 60 = 160 pixels.
    EditInPlace(2, 0, 0);
    const std::vector<QRectF> carets =
        ShapesOf(fPass.Record(*fRich, dsEdit, kRichDpi), kCaretRed, true);
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_NEAR(carets[0].top(), 160, 0.01);
}

TEST_F(RichTextRendererTest, AlignedLinesStartWhereTheirAlignmentPutsThem) {
    // Each start is a function of the spare width, because a word's width depends on the font. The
    // division is one of whole numbers: a word 12001 wide leaves 27999 and starts at 13999 when
    // centred. The first lambda names its return type because a plain 0 would make it return int,
    // which does not fit the function pointer.
    const struct {
        const char* markup;
        int64_t (*start)(int64_t aSpare);
    } cases[] = {
        {"word", [](int64_t) -> int64_t { return 0; }},
        {"<C>word</C>", [](int64_t aSpare) { return aSpare / 2; }},
        {"<R>word</R>", [](int64_t aSpare) { return aSpare; }},
    };
    for (const auto& c : cases) {
        Layout(QString::fromLatin1(c.markup));
        ASSERT_EQ(Segments().size(), 1u) << c.markup;
        const TRichTextDrawSegment& s = Segments()[0];
        EXPECT_EQ(s.bX, c.start(40000 - s.Width)) << c.markup;
    }
}

// --- drawing

TEST_F(RichTextRendererTest, BackgroundsSkipTransparentAndWhite) {
    Layout(QStringLiteral("<BC:00000000>a</BC> <BC:FFFFFF>b</BC> <BC:FF0000>c</BC>"));
    std::set<TAlphaColor> fills;
    for (const test::TPainted& p : fPass.Record(*fRich, dsPreview, kRichDpi))
        if (!IsText(p) && p.fBrush.style() != Qt::NoBrush) fills.insert(p.fBrush.color().rgba());
    // On screen white counts as no background, so only the red cell is filled. In print the white
    // one is filled too.
    EXPECT_EQ(fills, (std::set<TAlphaColor>{0xFFFF0000}));
}

TEST_F(RichTextRendererTest, UnderlineAndStrikeoutSitAtTheirDistancesFromTheBaseline) {
    Layout(QStringLiteral("<U>under</U><BR><S>struck</S>"));
    const auto& painted = fPass.Record(*fRich, dsPreview, kRichDpi);
    const TScreenFont font = ItemFont();
    std::map<QString, double> baselines;
    // Keyed by text, so each rule below is measured from the baseline of its own word.
    for (const test::TPainted& p : painted)
        if (IsText(p)) baselines[p.fText] = Baseline(p);
    // The item has no outline, so the black strokes are just the two rules, and the underline
    // comes first because its line does.
    const std::vector<QRectF> rules = ShapesOf(painted, 0xFF000000, true);
    ASSERT_EQ(rules.size(), 2u);
    // Where the printer's font draws them.
    EXPECT_NEAR(rules[0].top(), baselines[QStringLiteral("under")] + font.UnderlinePos(), 0.01);
    EXPECT_NEAR(rules[0].width(), font.Width(QStringLiteral("under")), 0.5);
    // y grows downwards: the underline adds its distance to the baseline, the strikeout subtracts
    // it to lie above.
    EXPECT_NEAR(rules[1].top(), baselines[QStringLiteral("struck")] - font.StrikeOutPos(), 0.01);
}

TEST_F(RichTextRendererTest, QuarterTurnReadsUpwardsFromTheBottomLeftCorner) {
    fRich->SetAngle(TQDXAngle::ag90);
    Layout(QStringLiteral("upwards"));
    const auto texts = Texts(dsPreview);
    ASSERT_EQ(texts.size(), 1u);
    const QPointF start = Origin(texts[0]);
    EXPECT_NEAR(start.x(), 100, 0.01);
    // The bottom edge of the box, 10 + 30 mm down. Reading starts there, and the step along the
    // text has a negative y, thus up the page.
    EXPECT_NEAR(start.y(), 400, 0.01);
    const QPointF along = texts[0].fTransform.map(QPointF(10, 0)) - start;
    EXPECT_NEAR(along.x(), 0, 1e-6);
    EXPECT_LT(along.y(), 0);
}

TEST_F(RichTextRendererTest, DataMarkerOnlyOnTheLabelView) {
    Layout(QStringLiteral("bound"));
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"value": "record"})"));
    fRich->SetData(TQDXFillType::ftJson, QStringLiteral("value"), QString());
    const auto markers = [&](TQDXDrawState aState) {
        // The marker of a bound item is a light green fill. The item itself has no fill, so
        // counting this colour counts markers.
        return ShapesOf(fPass.Record(*fRich, aState, kRichDpi), 0xFF90EE90, false).size();
    };
    EXPECT_EQ(markers(dsLabel), 1u);
    for (TQDXDrawState state : {dsEdit, dsPreview, dsExport})
        EXPECT_EQ(markers(state), 0u) << Ord(state);
}

// --- caret and selection

TEST_F(RichTextRendererTest, CaretAfterAFinalLineBreakStandsAtTheTopOfTheNextLine) {
    Layout(QStringLiteral("ab<BR>"));
    ASSERT_TRUE(Segments().back().IsLineBreak);
    // The text "ab" takes two characters and the break one, so 3 is the place after the break. No
    // segment stands there, and the caret has to find its line from the break before it.
    EditInPlace(3, 0, 0);
    const std::vector<QRectF> carets =
        ShapesOf(fPass.Record(*fRich, dsEdit, kRichDpi), kCaretRed, true);
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_NEAR(carets[0].left(), 100, 0.01);
    EXPECT_NEAR(carets[0].top(), 160, 0.01);
    EXPECT_NEAR(carets[0].height(), 6 * fPass.fDrw.MMyToPto() * fRich->GetRatio(), 0.01);
}

TEST_F(RichTextRendererTest, CaretStandsAfterTheMeasuredCharactersOfItsSegment) {
    Layout(QStringLiteral("abc def"));
    // Three characters of "abc", the blank and two of "def" make 6, a place in the middle of the
    // third segment.
    EditInPlace(6, 0, 0);
    const std::vector<QRectF> carets =
        ShapesOf(fPass.Record(*fRich, dsEdit, kRichDpi), kCaretRed, true);
    ASSERT_EQ(carets.size(), 1u);
    const TScreenFont font = ItemFont();
    // "def" starts where the layout put it; the caret stands after its "de".
    const double start = 100 + (Segments()[0].Width + Segments()[1].Width) / 100.0;
    EXPECT_NEAR(carets[0].left(), start + font.Width(QStringLiteral("de")), 0.01);
    EXPECT_NEAR(carets[0].top(), 100, 0.01);
}

TEST_F(RichTextRendererTest, SelectionBackwardsPaintsThePixelsOfTheSelectionForwards) {
    Layout(QStringLiteral("select some words"));
    // Without focus there is no caret, so the images can differ only by the selection. The last
    // comparison, with no selection, makes sure that something was painted at all.
    EditInPlace(0, 5, 2, false);
    const auto& painted = fPass.Record(*fRich, dsEdit, kRichDpi);
    EXPECT_EQ(ShapesOf(painted, kSelectionBlue, false).size(), 1u);
    const QImage backwards = fPass.Raster(*fRich, dsEdit, 800, 300);
    EditInPlace(0, 2, 5, false);
    const QImage forwards = fPass.Raster(*fRich, dsEdit, 800, 300);
    EditInPlace(0, 0, 0, false);
    const QImage none = fPass.Raster(*fRich, dsEdit, 800, 300);
    EXPECT_EQ(backwards, forwards);
    EXPECT_NE(backwards, none);
}

// A line break counts as one plain character for the selection as for the caret, so a
// selection on a later line covers the characters between the caret's positions.
TEST_F(RichTextRendererTest, SelectionAfterALineBreakMeetsTheCaretPositions) {
    Layout(QStringLiteral("ab<BR>cd"));
    const auto caretX = [&](int32_t aPos) {
        EditInPlace(aPos, 0, 0);
        const auto carets = ShapesOf(fPass.Record(*fRich, dsEdit, kRichDpi), kCaretRed, true);
        // Anything but exactly one caret gives -1, which lies left of the box and so cannot match
        // an edge of the selection.
        return carets.size() == 1 ? carets[0].left() : -1.0;
    };
    // With the break as position 2 to 3, the "c" lies between 3 and 4. A selection of 3 to 4 must
    // therefore reach from one caret to the other.
    const double c = caretX(3), d = caretX(4);
    EditInPlace(0, 3, 4, false);
    const auto selection = ShapesOf(fPass.Record(*fRich, dsEdit, kRichDpi), kSelectionBlue, false);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_NEAR(selection[0].left(), c, 0.01);
    EXPECT_NEAR(selection[0].right(), d, 0.01);
    EXPECT_NEAR(selection[0].top(), 160, 0.01);
}

TEST_F(RichTextRendererTest, CaretAndSelectionOnlyWhileEditingTheSelectedItem) {
    Layout(QStringLiteral("select some words"));
    // The first two rows fulfil every condition, each with one of the two editing actions, and the
    // others take away one at a time. Losing the focus removes just the caret; the other losses
    // remove both.
    const struct {
        const char* name;
        TQDXEdAction action;
        bool selected, editable, focused;
        size_t carets, selections;
    } cases[] = {
        {"editing rich text", TQDXEdAction::eaRichText, true, true, true, 1, 1},
        {"editing a text", TQDXEdAction::eaEdText, true, true, true, 1, 1},
        {"another action", TQDXEdAction::eaNone, true, true, true, 0, 0},
        {"not selected", TQDXEdAction::eaRichText, false, true, true, 0, 0},
        {"label not editable", TQDXEdAction::eaRichText, true, false, true, 0, 0},
        {"without focus", TQDXEdAction::eaRichText, true, true, false, 0, 1},
    };
    for (const auto& c : cases) {
        // Comes first because it sets an action and the selected state itself, which the case then
        // overrides. The label's editable flag lasts from case to case, so it is set again in
        // each.
        EditInPlace(4, 1, 3, c.focused);
        TAct::fCurAction = c.action;
        fRich->SetState(c.selected ? TQDXItemState::isSelected : TQDXItemState::isNormal);
        fLabel.SetEditable(c.editable);
        const auto& painted = fPass.Record(*fRich, dsEdit, kRichDpi);
        EXPECT_EQ(ShapesOf(painted, kCaretRed, true).size(), c.carets) << c.name;
        EXPECT_EQ(ShapesOf(painted, kSelectionBlue, false).size(), c.selections) << c.name;
    }
}

} // namespace
} // namespace qdx::vcl
