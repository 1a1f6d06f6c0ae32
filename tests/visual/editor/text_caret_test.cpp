/*
 * Checks how the text editor turns caret positions into one another. Word jumps and the mapping
 * from laid-out to plain text are static functions of the back editor, tested without a window.
 * The column-to-caret tests need a bound surface: they select a text item, put the edited text
 * into the surface's drawing state and only then ask for the caret at a pixel column. Expected
 * carets there come from a separate Qt layout of the same string, so the two measurements check
 * each other.
 */
#include "rich_text_fixture.h"

#include "visual/component/factory.h"
#include "visual/render/fonts.h"
#include "visual/renderers/text.h"

#include <QTextLayout>
#include <cmath>

namespace qdx::vcl::test {
namespace {

using B = TQDXBackEditor;

TEST(WordBoundaries, StopAtWordStartsAndKeepTabsInWords) {
    struct TCase {
        const char* text;
        bool next;
        int32_t from;
        int32_t expected;
    };
    // In "ab\tc d" the tab at 2 joins "ab" and "c", so next from 0 goes to the "d" at 5. A comma
    // and a newline do separate words. From the text's end or beyond it, next gives back the
    // position it got, as 9 stays 9.
    const TCase cases[] = {
        {"abc def", true, 1, 4}, {"abc def", false, 5, 4}, {"abc, def", false, 5, 0},
        {"ab\tc d", true, 0, 5}, {"ab\tc d", false, 4, 0}, {"abc def", true, 7, 7},
        {"abc def", true, 9, 9}, {"abc def", false, 0, 0}, {"(a) b", true, 0, 1},
        {"a\nb", true, 0, 2},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const int32_t got =
            c.next ? B::FindNextWordBoundary(text, c.from) : B::FindPrevWordBoundary(text, c.from);
        EXPECT_EQ(got, c.expected)
            << c.text << (c.next ? " next from " : " previous from ") << c.from;
    }
}

TEST(CaretToPlain, AWrapThatDroppedASpaceShiftsLaterPositions) {
    TQDXLabelVCL label;
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&label, 0, 0, 50000, 20000);
    rich->SetRichTextValue(QStringLiteral("abc def"));
    // The wrap kept no blank: "abc" ends line 1, "def" starts line 2.
    rich->SetDrawSegments({{QStringLiteral("abc"), 0, 0, 0, 1000, 1000},
                           {QStringLiteral("def"), 0, 0, 2000, 1000, 1000}});
    // The laid-out text is "abcdef", the plain one "abc def". Position 3, the end of "abc", stays
    // 3; position 4, after the "d", becomes 5 because the dropped blank counts again.
    const int32_t expected[] = {0, 1, 2, 3, 5, 6, 7};
    for (int32_t p = 0; p <= 6; ++p)
        EXPECT_EQ(B::NormalizeRichTextPosition(rich, p), expected[p]) << p;
    int32_t start = 4, end = 6;
    B::NormalizeRichTextSelectionPositions(rich, start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    // Out of range: clamped to the laid-out text, a single position to the plain text.
    start = -3, end = 40;
    // The end 40 is first cut to the laid-out length 6, which then maps to 7 in the plain text.
    B::NormalizeRichTextSelectionPositions(rich, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(B::NormalizeRichTextPosition(rich, -2), 0);
    EXPECT_EQ(B::NormalizeRichTextPosition(rich, 40), 7);

    // A layout that dropped nothing maps every position to itself.
    rich->SetDrawSegments({{QStringLiteral("abc"), 0, 0, 0, 1000, 1000},
                           {QStringLiteral(" "), 0, 1000, 0, 300, 1000},
                           {QStringLiteral("def"), 0, 1300, 0, 1000, 1000}});
    for (int32_t p = 0; p <= 7; ++p)
        EXPECT_EQ(B::NormalizeRichTextPosition(rich, p), p) << p;
    // Without an item there is no layout to map through, so the position comes back unchanged.
    EXPECT_EQ(B::NormalizeRichTextPosition(nullptr, 3), 3);
}

class TextCaretTest : public EditorPaintTest {};

// Every pixel column over a single-line text gives the caret Qt's own text layout gives for
// the same font: before a character in its left half, after it in its right half.
TEST_F(TextCaretTest, EachPixelColumnGivesTheCaretOfQtsLayout) {
    Bind(100, 60);
    const QString text = QStringLiteral("Hello World Wide");
    TQDXText* item = TQDXFactory::AddBaseText(&fLabel, 10000, 10000);
    item->SetFontName(QStringLiteral("Liberation Sans"));
    item->SetFontHeight(6);
    item->SetText(text);
    fLabel.SetSelection(item, TQDXItemState::isSelected);
    std::vector<TShape> drawn;
    for (const TShape& shape : Texts(Pass()))
        if (shape.fText == text) drawn.push_back(shape);
    // Exactly one match is required, since the origin of every column below is read from the
    // first.
    ASSERT_EQ(drawn.size(), 1u);
    const double x0 = drawn[0].fAt.x();
    Surface().Drw().aTxt = text;
    Surface().fTextClickPos = QPoint(0, static_cast<int>(drawn[0].fAt.y()) - 5);

    QTextLayout layout(text, MeasureFont(QStringLiteral("Liberation Sans"), false, false, RefEm));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    int32_t checked = 0;
    const double width = line.naturalTextWidth();
    // Client pixels per unit of the reference em: the drawn em over the reference, at the zoom.
    const double scale = [&] {
        int32_t a = 0, d = 0, u = 0, l = 0;
        double r = 1;
        TQDXCalc::FontSettings(QStringLiteral("Liberation Sans"), 6000, false, false, a, d, u, l,
                               r);
        // Text height is in millimetres: at 96 DPI, 6 mm is 6 * 96 / 25.4, about 22.7 pixels,
        // before the font's ratio and the zoom.
        return 6 * Surface().DPIY() / 25.4 * r / RefEm * fEditor.ZScale();
    }();
    // Four columns beyond each end are included, where the caret must stay at 0 or at the text's
    // length.
    for (int X = static_cast<int>(x0) - 4; X <= x0 + width * scale + 4; ++X) {
        const double t = (X - x0) / scale;
        const int expected = t <= 0 ? 0 : line.xToCursor(t, QTextLine::CursorBetweenCharacters);
        ASSERT_EQ(Surface().CalcCursorPosFromClick(X), expected) << "column " << X;
        ++checked;
    }
    // A zero width or scale would leave only about nine columns, and the loop would prove little.
    EXPECT_GT(checked, 100);
}

TEST_F(TextCaretTest, NothingToMeasureGivesZero) {
    Bind(100, 60);
    Surface().Drw().aTxt = QStringLiteral("abc");
    EXPECT_EQ(Surface().CalcCursorPosFromClick(500), 0);
    TQDXText* item = TQDXFactory::AddBaseText(&fLabel, 10000, 10000);
    item->SetText(QStringLiteral("abc"));
    fLabel.SetSelection(item, TQDXItemState::isSelected);
    // The item still holds "abc", so the zero here comes from the emptied edit text.
    Surface().Drw().aTxt.clear();
    EXPECT_EQ(Surface().CalcCursorPosFromClick(500), 0);
}

} // namespace
} // namespace qdx::vcl::test
