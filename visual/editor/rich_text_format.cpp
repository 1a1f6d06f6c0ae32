// Formatting commands on the edited rich text: they rewrite its markup around the selection or
// the caret's paragraph and store it as one undo step.

#include "runtime/items/rich_text.h"
#include "runtime/items/rich_text_markup.h"
#include "runtime/model/undo_props.h"
#include "runtime/model/update_batch.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/markup_tags.h"
#include "visual/render/draw.h"

#include <algorithm>
#include <utility>

namespace qdx::vcl {
namespace {

bool IsAlignmentTag(const TRichTextToken& aToken) {
    static const QStringList kNames = {QStringLiteral("L"), QStringLiteral("/L"),
                                       QStringLiteral("C"), QStringLiteral("/C"),
                                       QStringLiteral("R"), QStringLiteral("/R")};
    return aToken.Kind == TRichTextTokenKind::tkTag && kNames.contains(aToken.Name);
}

// Removes every bold, italic and underline pair that holds only white space, keeping the space.
QString DropBlankPairs(QString aMarkup) {
    static const std::pair<QString, QString> kPairs[] = {
        {QStringLiteral("<B>"), QStringLiteral("</B>")},
        {QStringLiteral("<I>"), QStringLiteral("</I>")},
        {QStringLiteral("<U>"), QStringLiteral("</U>")}};
    const auto blank = [&](const TRichTextToken& aToken) {
        return aToken.Kind == TRichTextTokenKind::tkLineEnd ||
               (aToken.Kind == TRichTextTokenKind::tkChar && aMarkup.at(aToken.Start).isSpace());
    };
    for (bool removed = true; removed;) {
        removed = false;
        const TMarkupTags tags(aMarkup);
        const std::vector<TRichTextToken>& tokens = tags.Tokens();
        for (size_t i = 0; i < tokens.size() && !removed; ++i)
            for (const auto& [open, close] : kPairs) {
                if (!tags.At(tokens[i].Start, open)) continue;
                size_t j = i + 1;
                while (j < tokens.size() && blank(tokens[j]))
                    ++j;
                if (j == tokens.size() || !tags.At(tokens[j].Start, close)) continue;
                aMarkup.remove(tokens[j].Start, close.size());
                aMarkup.remove(tokens[i].Start, open.size());
                removed = true;
                break;
            }
    }
    return aMarkup;
}

// The new markup of a toggle, or an empty string when nothing changes. b and c are the markup
// positions of the selection's ends, aStart and aEnd their plain positions.
QString ToggledMarkup(const TQDXBaseRichText& aRichText, int32_t aStart, int32_t aEnd, int32_t b,
                      int32_t c, const QString& aOpen, const QString& aClose) {
    const QString M = aRichText.GetRichText();
    const TMarkupTags tags(M);
    const auto o = static_cast<int32_t>(aOpen.size());
    const auto k = static_cast<int32_t>(aClose.size());
    const auto size = static_cast<int32_t>(M.size());
    const QString sel = M.mid(b, c - b), before = M.left(b), after = M.mid(c);

    // Exactly wrapped: the pair goes.
    if (tags.At(b - o, aOpen) && tags.At(c, aClose)) return M.left(b - o) + sel + M.mid(c + k);
    // The whole markup is one range and the whole text is selected.
    if (tags.At(0, aOpen) && size >= o + k && tags.At(size - k, aClose) && aStart == 0 &&
        aEnd == aRichText.GetPlainText().size())
        return M.mid(o, size - o - k);
    // The same range around the selection: only the occurrence that encloses it counts, never
    // an equal text elsewhere.
    if (!sel.isEmpty() && tags.Count(b, c, aOpen) == 0 && tags.Count(b, c, aClose) == 0) {
        for (const TRichTextToken& token : tags.Tokens()) {
            const int32_t q = token.Start;
            const qsizetype end = q + o + sel.size();
            if (q <= b && end + k >= c && tags.At(q, aOpen) &&
                QStringView(M).mid(q + o, sel.size()).compare(sel, Qt::CaseInsensitive) == 0 &&
                tags.At(end, aClose))
                return M.left(q) + sel + M.mid(end + k);
        }
    }
    // The selection carries the tags.
    if (c - b >= o + k && tags.At(b, aOpen) && tags.At(c - k, aClose))
        return before + sel.mid(o, sel.size() - o - k) + after;
    // Inside a range: remove, shorten or split it.
    if (tags.Count(0, b, aOpen) > tags.Count(0, b, aClose)) {
        int32_t s = -1, e = -1;
        for (int32_t n = b - 1; n >= 0 && s < 0; --n)
            if (tags.At(n, aOpen)) s = n;
        for (int32_t n = c; n <= size - k && e < 0; ++n)
            if (tags.At(n, aClose)) e = n;
        if (s >= 0 && e > s) {
            const int32_t rs = aRichText.RichPosToPlainPos(s + o + 1);
            const int32_t re = aRichText.RichPosToPlainPos(e);
            const bool head = aStart <= rs + 1;
            const bool tail = aEnd >= re - 1;
            if ((head && tail) || (b <= s + o + 1 && c >= e))
                return M.left(s) + M.mid(s + o, e - s - o) + M.mid(e + k);
            if (head) return M.left(s) + M.mid(s + o, c - s - o) + aOpen + M.mid(c);
            if (tail) return M.left(b) + aClose + M.mid(b, e - b) + M.mid(e + k);
            return before + aClose + sel + aOpen + after;
        }
    }
    if (tags.At(b - o, aOpen) || tags.At(c, aClose) || tags.Count(b, c, aOpen) > 0 ||
        tags.Count(b, c, aClose) > 0)
        return {};
    return before + aOpen + sel + aClose + after;
}

// The sorted selection as plain positions, aStart and aEnd, and as markup positions, b and c;
// false when it is empty.
bool SelectionInMarkup(const TQDXBaseRichText& aRichText, int32_t& aStart, int32_t& aEnd,
                       int32_t& b, int32_t& c) {
    if (aStart == aEnd) return false;
    TQDXBackEditor::NormalizeRichTextSelectionPositions(&aRichText, aStart, aEnd);
    if (aStart > aEnd) std::swap(aStart, aEnd);
    const QString plain = aRichText.GetPlainText();
    aEnd = std::min(aEnd, static_cast<int32_t>(plain.size()));
    if (aStart >= aEnd) return false;
    b = aRichText.PlainPosToRichPos(aStart);
    c = TQDXBackEditor::SelectionEndInMarkup(aRichText, aEnd);
    return true;
}

} // namespace

// After the last selected character's token (its "<BR>" when it is a line break, its "<LT>"
// when it is a "<"), so a range closing there stays outside.
int32_t TQDXBackEditor::SelectionEndInMarkup(const TQDXBaseRichText& aRichText, int32_t aEnd) {
    if (aEnd <= 0) return aRichText.PlainPosToRichPos(0);
    return TMarkupTags(aRichText.GetRichText()).PlainCharEnd(aEnd - 1);
}

bool TQDXBackEditor::StoreRichText(TQDXBaseRichText* aRichText, const QString& aMarkup) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return false;
    // An identical text would leave an undo step that restores nothing.
    if (NormalizeRichText(aMarkup) == aRichText->GetRichText()) return true;
    TQDXUpdateBatch batch(*label, true);
    TQDXTxtCmd::AddStep(aRichText, TQDXTxtSlot::tsText);
    aRichText->SetRichTextValue(aMarkup);
    return true;
}

bool TQDXBackEditor::ApplyRichTextFormat(TQDXBaseRichText* aRichText, int32_t aSelStart,
                                         int32_t aSelEnd, const QString& aOpenTag,
                                         const QString& aCloseTag) {
    int32_t b = 0, c = 0;
    if (aRichText == nullptr || !SelectionInMarkup(*aRichText, aSelStart, aSelEnd, b, c))
        return false;
    const QString markup = ToggledMarkup(*aRichText, aSelStart, aSelEnd, b, c, aOpenTag, aCloseTag);
    if (markup.isEmpty()) return false;
    return StoreRichText(aRichText, DropBlankPairs(markup));
}

bool TQDXBackEditor::ApplyRichTextColorFormat(TQDXBaseRichText* aRichText, int32_t aSelStart,
                                              int32_t aSelEnd, const QString& aTag,
                                              TAlphaColor aColor) {
    int32_t b = 0, c = 0;
    if (aRichText == nullptr || !SelectionInMarkup(*aRichText, aSelStart, aSelEnd, b, c))
        return false;
    const QString M = aRichText->GetRichText();
    const QString before = M.left(b), sel = M.mid(b, c - b), after = M.mid(c);
    const QString head = QLatin1Char('<') + aTag + QLatin1Char(':');
    const QString close = QStringLiteral("</") + aTag + QLatin1Char('>');
    const QString name = aTag.toUpper();
    const TMarkupTags tags(M);
    // A selection that starts inside a colour range, or is exactly coloured, keeps its colour.
    if (tags.CountNamed(0, b, name) > tags.CountNamed(0, b, QLatin1Char('/') + name)) return false;
    const TRichTextToken* opened = tags.Ending(b);
    const TRichTextToken* closed = tags.Starting(c);
    if (opened != nullptr && opened->Kind == TRichTextTokenKind::tkTag && opened->Name == name &&
        closed != nullptr && closed->Kind == TRichTextTokenKind::tkTag &&
        closed->Name == QLatin1Char('/') + name)
        return false;
    const QString rgb = QString::asprintf("%02X%02X%02X", (aColor >> 16) & 0xFF,
                                          (aColor >> 8) & 0xFF, aColor & 0xFF);
    return StoreRichText(aRichText, before + head + rgb + QLatin1Char('>') + sel + close + after);
}

bool TQDXBackEditor::ApplyRichTextAlignment(TQDXBaseRichText* aRichText, int32_t aPosition,
                                            TQDXHorzAlign aAlign) {
    if (aRichText == nullptr) return false;
    QString tag;
    switch (aAlign) {
    case TQDXHorzAlign::haLeft:
        tag = QStringLiteral("L");
        break;
    case TQDXHorzAlign::haCenter:
        tag = QStringLiteral("C");
        break;
    case TQDXHorzAlign::haRight:
        tag = QStringLiteral("R");
        break;
    default:
        return false;
    }
    const QString M = aRichText->GetRichText();
    if (M.isEmpty()) return false;
    const auto size = static_cast<int32_t>(M.size());
    const int32_t b = std::clamp(aRichText->PlainPosToRichPos(aPosition), 0, size);
    // The paragraph runs from after the line break before the caret to the next one.
    const TMarkupTags tags(M);
    int32_t s = 0, e = size;
    for (const TRichTextToken& token : tags.Tokens()) {
        if (!token.IsLineBreak()) continue;
        if (token.End <= b) s = token.End;
        if (token.Start >= b) {
            e = token.Start;
            break;
        }
    }
    if (e <= s) e = size;
    QString paragraph;
    for (const TRichTextToken& token : tags.Tokens()) {
        if (token.Start < s || token.End > e) continue;
        if (!IsAlignmentTag(token)) paragraph += M.mid(token.Start, token.End - token.Start);
    }
    return StoreRichText(aRichText, M.left(s) + QLatin1Char('<') + tag + QLatin1Char('>') +
                                        paragraph + QStringLiteral("</") + tag + QLatin1Char('>') +
                                        M.mid(e));
}

void TQDXBackEditor::InsertLineBreak() {
    TQDXBaseRichText* rich = EditedRichText();
    if (rich == nullptr) return;
    TQDXDraw& drw = *fDrw;
    QString M = rich->GetRichText();
    drw.aPos = NormalizeRichTextPosition(rich, drw.aPos);
    if (drw.aSelStart != drw.aSelEnd) {
        const int32_t a = NormalizeRichTextPosition(rich, drw.aSelStart);
        const int32_t z = NormalizeRichTextPosition(rich, drw.aSelEnd);
        const int32_t lo = std::min(a, z), hi = std::max(a, z);
        const auto length = static_cast<int32_t>(rich->GetPlainText().size());
        M = M.left(rich->PlainPosToRichPos(lo)) +
            M.mid(SelectionEndInMarkup(*rich, std::min(hi, length)));
        drw.aPos = lo;
        drw.aSelStart = drw.aSelEnd = 0;
    }
    const int32_t c =
        std::clamp(rich->PlainPosToRichPos(drw.aPos), 0, static_cast<int32_t>(M.size()));
    StoreRichText(rich, M.left(c) + QStringLiteral("<BR>") + M.mid(c));
    drw.aPos += 1;
    drw.aTxt = rich->GetPlainText();
    fEditor->Kestro()->UpdateEditing(true);
    update();
}

void TQDXBackEditor::ApplyFontNameToSelection(const QString& aName) {
    ApplyTagToSelection(QStringLiteral("<FN:") + aName + QLatin1Char('>'), QStringLiteral("</FN>"));
}

void TQDXBackEditor::ApplySizeToSelection(int32_t aSize) {
    ApplyTagToSelection(QStringLiteral("<FS:%1>").arg(aSize * 1000), QStringLiteral("</FS>"));
}

// The opening tag carries the value, so a selection inside a range of another font or size
// gets a nested range.
void TQDXBackEditor::ApplyTagToSelection(const QString& aOpenTag, const QString& aCloseTag) {
    TQDXBaseRichText* rich = EditedRichText();
    if (rich == nullptr || fDrw->aSelStart == fDrw->aSelEnd) return;
    if (ApplyRichTextFormat(rich, std::min(fDrw->aSelStart, fDrw->aSelEnd),
                            std::max(fDrw->aSelStart, fDrw->aSelEnd), aOpenTag, aCloseTag)) {
        fEditor->Kestro()->UpdateEditing(true);
        update();
    }
}

} // namespace qdx::vcl
