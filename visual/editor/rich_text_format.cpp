// Formatting commands on the edited rich text: they rewrite its markup around the selection or
// the caret's paragraph and store it as one undo step.

#include "runtime/items/rich_text.h"
#include "runtime/items/rich_text_markup.h"
#include "runtime/model/undo_props.h"
#include "runtime/model/update_batch.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/render/draw.h"

#include <algorithm>
#include <utility>

namespace qdx::vcl {
namespace {

int32_t CountOf(const QString& aText, const QString& aTag) {
    return static_cast<int32_t>(aText.count(aTag, Qt::CaseInsensitive));
}

bool StartsAt(const QString& aText, qsizetype aIndex, const QString& aTag) {
    return aIndex >= 0 && aIndex + aTag.size() <= aText.size() &&
           QStringView(aText).mid(aIndex, aTag.size()).compare(aTag, Qt::CaseInsensitive) == 0;
}

// Removes every bold, italic and underline pair that holds only white space, keeping the space.
QString DropBlankPairs(QString aMarkup) {
    static const std::pair<QString, QString> kPairs[] = {
        {QStringLiteral("<B>"), QStringLiteral("</B>")},
        {QStringLiteral("<I>"), QStringLiteral("</I>")},
        {QStringLiteral("<U>"), QStringLiteral("</U>")}};
    for (bool removed = true; removed;) {
        removed = false;
        for (const auto& [open, close] : kPairs) {
            qsizetype i = 0;
            while ((i = aMarkup.indexOf(open, i, Qt::CaseInsensitive)) >= 0) {
                const qsizetype inner = i + open.size();
                const qsizetype end = aMarkup.indexOf(close, inner, Qt::CaseInsensitive);
                if (end >= 0 && aMarkup.mid(inner, end - inner).trimmed().isEmpty()) {
                    aMarkup.remove(end, close.size());
                    aMarkup.remove(i, open.size());
                    removed = true;
                    continue;
                }
                ++i;
            }
        }
    }
    return aMarkup;
}

// The new markup of a toggle, or an empty string when nothing changes. b and c are the markup
// positions of the selection's ends, aStart and aEnd their plain positions.
QString ToggledMarkup(const TQDXBaseRichText& aRichText, int32_t aStart, int32_t aEnd, int32_t b,
                      int32_t c, const QString& aOpen, const QString& aClose) {
    const QString M = aRichText.GetRichText();
    const auto o = static_cast<int32_t>(aOpen.size());
    const auto k = static_cast<int32_t>(aClose.size());
    const QString sel = M.mid(b, c - b), before = M.left(b), after = M.mid(c);

    // Exactly wrapped: the pair goes.
    if (b >= o && M.size() >= c + k && StartsAt(M, b - o, aOpen) && StartsAt(M, c, aClose))
        return M.left(b - o) + sel + M.mid(c + k);
    // The whole markup is one range and the whole text is selected.
    if (M.size() >= o + k && M.startsWith(aOpen, Qt::CaseInsensitive) &&
        M.endsWith(aClose, Qt::CaseInsensitive) && aStart == 0 &&
        aEnd == aRichText.GetPlainText().size())
        return M.mid(o, M.size() - o - k);
    // The same range around the selection: only the occurrence that encloses it counts, never
    // an equal text elsewhere.
    if (!sel.isEmpty() && !sel.contains(aOpen, Qt::CaseInsensitive) &&
        !sel.contains(aClose, Qt::CaseInsensitive)) {
        const QString range = aOpen + sel + aClose;
        for (qsizetype q = M.indexOf(range, 0, Qt::CaseInsensitive); q >= 0;
             q = M.indexOf(range, q + 1, Qt::CaseInsensitive))
            if (q <= b && q + range.size() >= c)
                return M.left(q) + sel + M.mid(q + o + sel.size() + k);
    }
    // The selection carries the tags.
    if (sel.size() >= o + k && sel.startsWith(aOpen, Qt::CaseInsensitive) &&
        sel.endsWith(aClose, Qt::CaseInsensitive))
        return before + sel.mid(o, sel.size() - o - k) + after;
    // Inside a range: remove, shorten or split it.
    if (CountOf(before, aOpen) > CountOf(before, aClose)) {
        int32_t s = -1, e = -1;
        for (int32_t n = b - 1; n >= 0 && s < 0; --n)
            if (StartsAt(M, n, aOpen)) s = n;
        for (int32_t n = c; n <= M.size() - k && e < 0; ++n)
            if (StartsAt(M, n, aClose)) e = n;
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
    if (before.endsWith(aOpen, Qt::CaseInsensitive) ||
        after.startsWith(aClose, Qt::CaseInsensitive) || sel.contains(aOpen, Qt::CaseInsensitive) ||
        sel.contains(aClose, Qt::CaseInsensitive))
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
    c = TQDXBackEditor::SelectionEndInMarkup(aRichText, plain, aEnd);
    return true;
}

} // namespace

// After the character's "<BR>" when it is a line break (its "<LT>" when it is a "<"), so a range
// closing there stays outside.
int32_t TQDXBackEditor::SelectionEndInMarkup(const TQDXBaseRichText& aRichText,
                                             const QString& aPlain, int32_t aEnd) {
    if (aEnd <= 0) return aRichText.PlainPosToRichPos(0);
    const int32_t last = aRichText.PlainPosToRichPos(aEnd - 1);
    const QChar c = aPlain.at(aEnd - 1);
    return last + (c == QChar(10) || c == QLatin1Char('<') ? 4 : 1);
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
    // A selection that starts inside a colour range, or is exactly coloured, keeps its colour.
    if (CountOf(before, head) > CountOf(before, close)) return false;
    const qsizetype last = before.lastIndexOf(head, -1, Qt::CaseInsensitive);
    if (last >= 0 && before.indexOf(QLatin1Char('>'), last) == before.size() - 1 &&
        after.startsWith(close, Qt::CaseInsensitive))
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
    const QString br = QStringLiteral("<BR>");
    const int32_t b = std::clamp(aRichText->PlainPosToRichPos(aPosition), 0, size);
    // The paragraph runs from after the "<BR>" before the caret to the next "<BR>".
    int32_t s = 0;
    for (int32_t n = b; n >= 4; --n)
        if (M.at(n - 1) == QLatin1Char('>') && StartsAt(M, n - 4, br)) {
            s = n;
            break;
        }
    int32_t e = size;
    for (int32_t n = b; n <= size - 4; ++n)
        if (StartsAt(M, n, br)) {
            e = n;
            break;
        }
    if (e <= s) e = size;
    QString paragraph = M.mid(s, e - s);
    for (const char* t : {"<L>", "</L>", "<C>", "</C>", "<R>", "</R>"})
        paragraph.remove(QLatin1String(t), Qt::CaseInsensitive);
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
        const QString plain = rich->GetPlainText();
        M = M.left(rich->PlainPosToRichPos(lo)) +
            M.mid(SelectionEndInMarkup(*rich, plain, std::min<int32_t>(hi, plain.size())));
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
