// Keys of in-place text editing: deleting before or after the caret, caret moves with word
// jumps and Shift selection, and inserting typed or pasted text at the caret. A plain text is
// edited as the surface's edited text and written to the label's text object; a rich text is
// edited in its markup at the positions its plain caret maps to, so the tags around the change
// stay.

#include "runtime/core/interfaces.h"
#include "runtime/core/txt_utils.h"
#include "runtime/items/rich_text.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/render/draw.h"

#include <algorithm>

namespace qdx::vcl {
namespace {

// The markup without the characters of plain positions aFrom..aTo (aFrom < aTo).
QString KeyMarkupWithout(const TQDXBaseRichText& aRichText, int32_t aFrom, int32_t aTo) {
    const auto length = static_cast<int32_t>(aRichText.GetPlainText().size());
    const QString M = aRichText.GetRichText();
    return M.left(aRichText.PlainPosToRichPos(aFrom)) +
           M.mid(TQDXBackEditor::SelectionEndInMarkup(aRichText, std::min(aTo, length)));
}

// The edited selection as sorted plain positions of aRichText, within its plain text; false
// when it is empty.
bool KeyRichSelection(const TQDXBaseRichText* aRichText, const TQDXDraw& aDrw, int32_t& aLow,
                      int32_t& aHigh) {
    if (aDrw.aSelStart == aDrw.aSelEnd) return false;
    const int32_t a = TQDXBackEditor::NormalizeRichTextPosition(aRichText, aDrw.aSelStart);
    const int32_t z = TQDXBackEditor::NormalizeRichTextPosition(aRichText, aDrw.aSelEnd);
    const auto length = static_cast<int32_t>(aRichText->GetPlainText().size());
    aLow = std::clamp(std::min(a, z), 0, length);
    aHigh = std::clamp(std::max(a, z), 0, length);
    return true;
}

// A typed or pasted "<" is escaped, as any "<" of the markup opens a tag; line ends become the
// markup's line breaks. Either is one caret position.
QString KeyMarkupPiece(const QString& aPiece) {
    QString piece = aPiece;
    piece.replace(QLatin1Char('<'), QStringLiteral("<LT>"));
    piece.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    piece.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    piece.replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
    return piece;
}

} // namespace

void TQDXBackEditor::EraseInText(bool aBefore) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    TQDXDraw& drw = *fDrw;
    if (TQDXBaseRichText* rich = EditedRichText()) {
        const auto length = static_cast<int32_t>(rich->GetPlainText().size());
        int32_t from = 0, to = 0;
        if (!KeyRichSelection(rich, drw, from, to)) {
            const int32_t caret = std::clamp(NormalizeRichTextPosition(rich, drw.aPos), 0, length);
            if (aBefore ? caret < 1 : caret >= length) return;
            const int32_t step = TXTUtils::CharStep(rich->GetPlainText(), caret, aBefore);
            from = aBefore ? step : caret;
            to = aBefore ? caret : step;
        }
        if (from < to) StoreRichText(rich, KeyMarkupWithout(*rich, from, to));
        drw.aSelStart = drw.aSelEnd = 0;
        drw.aTxt = rich->GetPlainText();
        drw.aPos = std::clamp(from, 0, static_cast<int32_t>(drw.aTxt.size()));
        label->UpdateEditing(true);
        return;
    }
    IQDXText* text = label->GetTextObject();
    if (text == nullptr || drw.aTxt.isEmpty()) return;
    const auto length = static_cast<int32_t>(drw.aTxt.size());
    if (drw.aSelStart != drw.aSelEnd) {
        const int32_t from = std::clamp(std::min(drw.aSelStart, drw.aSelEnd), 0, length);
        const int32_t to = std::clamp(std::max(drw.aSelStart, drw.aSelEnd), 0, length);
        drw.aTxt.remove(from, to - from);
        drw.aPos = from;
        drw.aSelStart = drw.aSelEnd = 0;
    } else {
        const int32_t caret = std::clamp(drw.aPos, 0, length);
        if (aBefore ? caret < 1 : caret >= length) return;
        const int32_t step = TXTUtils::CharStep(drw.aTxt, caret, aBefore);
        const int32_t from = aBefore ? step : caret;
        drw.aTxt.remove(from, (aBefore ? caret : step) - from);
        drw.aPos = from;
    }
    text->SetText(drw.aTxt);
    label->UpdateEditing(true);
}

void TQDXBackEditor::TextArrow(int aKey, Qt::KeyboardModifiers aShift) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    TQDXDraw& drw = *fDrw;
    TQDXBaseRichText* rich = EditedRichText();
    const QString text = rich != nullptr ? rich->GetPlainText() : drw.aTxt;
    const auto length = static_cast<int32_t>(text.size());
    int32_t caret = rich != nullptr ? NormalizeRichTextPosition(rich, drw.aPos)
                                    : std::clamp(drw.aPos, 0, length);
    const bool shift = aShift.testFlag(Qt::ShiftModifier);
    const bool ctrl = aShift.testFlag(Qt::ControlModifier);
    const bool vertical = aKey == Qt::Key_Up || aKey == Qt::Key_Down;
    if (vertical ? rich == nullptr : (aKey == Qt::Key_Left ? caret < 1 : caret >= length)) return;
    if (shift && drw.aSelStart == drw.aSelEnd) drw.aSelStart = caret;
    if (vertical)
        caret = CalcRichTextLineMove(caret, aKey == Qt::Key_Up);
    else if (aKey == Qt::Key_Left)
        caret = ctrl ? FindPrevWordBoundary(text, caret) : TXTUtils::CharStep(text, caret, true);
    else
        caret = ctrl ? FindNextWordBoundary(text, caret) : TXTUtils::CharStep(text, caret, false);
    drw.aPos = caret;
    if (shift)
        drw.aSelEnd = caret;
    else
        drw.aSelStart = drw.aSelEnd = 0;
    label->UpdateEditing(true);
}

void TQDXBackEditor::InsertIntoText(const QString& aPiece) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || aPiece.isEmpty()) return;
    TQDXDraw& drw = *fDrw;
    if (TQDXBaseRichText* rich = EditedRichText()) {
        auto before = static_cast<int32_t>(rich->GetPlainText().size());
        int32_t caret = std::clamp(NormalizeRichTextPosition(rich, drw.aPos), 0, before);
        QString M = rich->GetRichText();
        int32_t low = 0, high = 0;
        if (KeyRichSelection(rich, drw, low, high)) {
            caret = low;
            M = KeyMarkupWithout(*rich, low, high);
            before -= high - low;
            drw.aSelStart = drw.aSelEnd = 0;
        }
        // The selection went after the caret's markup position, which is still valid in M.
        const int32_t at =
            std::clamp(rich->PlainPosToRichPos(caret), 0, static_cast<int32_t>(M.size()));
        StoreRichText(rich, M.left(at) + KeyMarkupPiece(aPiece) + M.mid(at));
        drw.aTxt = rich->GetPlainText();
        const auto after = static_cast<int32_t>(drw.aTxt.size());
        drw.aPos = std::clamp(caret + after - before, 0, after);
    } else {
        IQDXText* text = label->GetTextObject();
        if (text == nullptr) return;
        drw.aPos = std::clamp(drw.aPos, 0, static_cast<int32_t>(drw.aTxt.size()));
        drw.aTxt.insert(drw.aPos, aPiece);
        drw.aPos += static_cast<int32_t>(aPiece.size());
        text->SetText(drw.aTxt);
    }
    label->UpdateEditing(true);
}

} // namespace qdx::vcl
