// The caret of a single-line text from a click, word moves, and the caret positions of a rich
// text (the laid-out text) as positions of its plain text.

#include "runtime/core/interfaces.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/rich_text.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/render/draw.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/shared/item_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qdx::vcl {
namespace {

// Apostrophe and hyphen are in the set, so "don't" counts as two words. Tab and slash are not, so
// word moves run over them as if they were letters.
bool IsWordSeparator(QChar aChar) {
    switch (aChar.unicode()) {
    case 10:
    case 13:
    case 32:
    case 33:
    case 34:
    case 39:
    case 40:
    case 41:
    case 44:
    case 45:
    case 46:
    case 58:
    case 59:
    case 63:
    case 91:
    case 93:
    case 123:
    case 125:
        return true;
    default:
        return false;
    }
}

// The segment texts with a line feed after each segment that ends in a line break: the text
// whose positions are caret positions.
QString LaidOutText(const TQDXBaseRichText& aRichText) {
    QString text;
    for (const TRichTextDrawSegment& segment : aRichText.DrawSegments()) {
        text += segment.Text;
        if (segment.IsLineBreak) text += QChar(10);
    }
    return text;
}

// False when caret and plain positions cannot differ or there is nothing to map.
bool CaretTexts(const TQDXBaseRichText* aRichText, QString& aLaid, QString& aPlain) {
    if (aRichText == nullptr || aRichText->DrawSegments().empty()) return false;
    aPlain = aRichText->GetPlainText();
    aLaid = LaidOutText(*aRichText);
    // Texts of equal length are taken to have the same numbering. The callers then leave positions
    // as they came, without clamping them.
    return !aPlain.isEmpty() && !aLaid.isEmpty() && aLaid.size() != aPlain.size();
}

} // namespace

// Skips the separators left of the caret first, then the word before them, and so lands on a
// word's first character. In "ab, cd", position 4 goes to 0. A position past the end starts from
// the end.
int32_t TQDXBackEditor::FindPrevWordBoundary(const QString& aText, int32_t aPosition) {
    int32_t p = std::min(aPosition, static_cast<int32_t>(aText.size()));
    while (p > 0 && IsWordSeparator(aText[p - 1]))
        --p;
    while (p > 0 && !IsWordSeparator(aText[p - 1]))
        --p;
    return p;
}

// Leaves the current word, then the separators after it, to land where the next word starts: in
// "ab, cd", 0 goes to 4. A position at or past the end comes back unchanged.
int32_t TQDXBackEditor::FindNextWordBoundary(const QString& aText, int32_t aPosition) {
    const auto length = static_cast<int32_t>(aText.size());
    if (aPosition >= length) return aPosition;
    int32_t p = std::max(aPosition, 0);
    while (p < length && !IsWordSeparator(aText[p]))
        ++p;
    while (p < length && IsWordSeparator(aText[p]))
        ++p;
    return p;
}

void TQDXBackEditor::NormalizeRichTextSelectionPositions(const TQDXBaseRichText* aRichText,
                                                         int32_t& aStart, int32_t& aEnd) {
    QString laid, plain;
    if (!CaretTexts(aRichText, laid, plain)) return;
    const auto tl = static_cast<int32_t>(laid.size());
    const auto pl = static_cast<int32_t>(plain.size());
    // Entry k is the plain position for caret position k, hence one entry more than there are
    // characters. Laid out "ab", line feed, "cd" against plain "abcd" gives 0, 1, 2, 2, 3, 4.
    std::vector<int32_t> map(static_cast<size_t>(tl) + 1, 0);
    int32_t i = 0, j = 0;
    while (i < tl && j < pl) {
        if (laid[i] == plain[j]) {
            map[static_cast<size_t>(++i)] = ++j;
        } else if (laid[i] == QChar(' ') || laid[i] == QChar(10)) {
            // Only the layout has it.
            map[static_cast<size_t>(++i)] = j;
        } else {
            // The character is only in the plain text. No entry is written, so the next match
            // takes the caret past it.
            ++j;
        }
    }
    // The plain text has run out, so the remaining caret positions all map to its end.
    for (; i < tl; ++i)
        map[static_cast<size_t>(i) + 1] = j;
    aStart = map[static_cast<size_t>(std::clamp(aStart, 0, tl))];
    aEnd = map[static_cast<size_t>(std::clamp(aEnd, 0, tl))];
}

int32_t TQDXBackEditor::NormalizeRichTextPosition(const TQDXBaseRichText* aRichText,
                                                  int32_t aPosition) {
    QString laid, plain;
    if (!CaretTexts(aRichText, laid, plain)) return aPosition;
    const auto tl = static_cast<int32_t>(laid.size());
    const auto pl = static_cast<int32_t>(plain.size());
    // Here only the plain text moves on at a mismatch. Plain "a", CR, LF, "b" against laid out
    // "a", LF, "b" gives 0, 1, 3, 4.
    std::vector<int32_t> map(static_cast<size_t>(tl) + 1, -1);
    map[0] = 0;
    int32_t i = 0, j = 0;
    for (; j < pl && i < tl; ++j)
        if (plain[j] == laid[i]) map[static_cast<size_t>(++i)] = j + 1;
    // Fills the entries the walk did not reach with the plain text's end, so no -1 is left to be
    // returned.
    for (int32_t k = i + 1; k <= tl; ++k)
        map[static_cast<size_t>(k)] = j;
    if (aPosition < 0) return 0;
    return aPosition <= tl ? map[static_cast<size_t>(aPosition)] : std::min(aPosition, pl);
}

// Repeats the placement used for drawing the text, brings the click into the same coordinates, and
// measures how far along the text it lies. X is passed in but the vertical part is read from
// fTextClickPos, which must already hold the same click. Without a selected text item to measure,
// the caret goes to 0.
int32_t TQDXBackEditor::CalcCursorPosFromClick(int32_t X) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const QString& text = fDrw->aTxt;
    if (label == nullptr || label->GetTextObject() == nullptr || text.isEmpty() ||
        label->GetSelectionCount() < 1)
        return 0;
    TQDXBaseItem* item = label->GetSelection(1);
    const auto* font = dynamic_cast<const IQDXFont*>(item);
    const auto* align = dynamic_cast<const IQDXAlign*>(item);
    const auto* padding = dynamic_cast<const IQDXPadding*>(item);
    const auto* angle = dynamic_cast<const IQDXAngle*>(item);
    if (font == nullptr || align == nullptr || padding == nullptr || angle == nullptr) return 0;
    SetupMeasure();
    const TQDXDraw& drw = *fDrw;

    // The em the text renderer draws with: the height's cell scaled to its em.
    int32_t ascent = 0, descent = 0, underline = 0, lineSize = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(
        font->GetFontName(), static_cast<int32_t>(std::lround(font->GetFontHeight() * 1000)),
        font->GetBold(), font->GetItalic(), ascent, descent, underline, lineSize, ratio);
    const TScreenFont screenFont(font->GetFontName(), font->GetBold(), font->GetItalic(),
                                 font->GetFontHeight() * drw.MMyToPto() * ratio, font->GetScaleX());
    const auto w = static_cast<float>(screenFont.Width(text));
    const auto h =
        static_cast<float>(std::abs(screenFont.Ascent()) + std::abs(screenFont.Descent()));
    const TQDXPto& p1 = item->GetPoint(1);
    float x0 = 0, y0 = 0;
    DrawTxtPos(x0, y0, p1.DrawX(drw), p1.DrawY(drw),
               label->GetDrawValue(padding->GetPaddingX(), drw.Dpix()),
               label->GetDrawValue(padding->GetPaddingY(), drw.Dpiy()), w, h, align->GetHorzAlign(),
               align->GetVertAlign(), angle->GetAngle());
    x0 += drw.DSX();
    y0 += drw.DSY();

    // Undoes the pan and zoom before subtracting the text's origin: X 250 with translation 50,
    // zoom 2 and x0 30 gives 70.
    const double dx = (X - TranslateX()) / Zoom() - x0;
    const double dy = (fTextClickPos.y() - TranslateY()) / Zoom() - y0;
    double t = dx;
    if (angle->GetAngle() != TQDXAngle::ag0) {
        // The enum's value counts quarter turns. At 1 the cosine vanishes and the distance is that
        // along y; the absolute value makes it positive whichever way the text runs.
        const double a = 90.0 * static_cast<int>(angle->GetAngle()) * std::numbers::pi / 180;
        t = std::abs(std::cos(a) * dx + std::sin(a) * dy);
    }
    if (t <= 0) return 0;
    double previous = 0;
    for (int32_t n = 1; n <= text.size(); ++n) {
        // Measures the whole prefix rather than adding up single characters, so spacing between
        // neighbours is counted. The caret changes sides at a character's middle: with prefix
        // widths 10, 18 and 30, a click at 13 gives 1 and one at 15 gives 2.
        const double prefix = screenFont.Width(text.left(n));
        if (t <= prefix - (prefix - previous) / 2) return n - 1;
        previous = prefix;
    }
    return static_cast<int32_t>(text.size());
}

} // namespace qdx::vcl
