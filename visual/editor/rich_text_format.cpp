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
#include "visual/editor/rich_text_restyle.h"
#include "visual/render/draw.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

// The sorted selection as plain positions; false when it is empty.
bool PlainSelection(const TQDXBaseRichText& aRichText, int32_t& aStart, int32_t& aEnd) {
    if (aStart == aEnd) return false;
    TQDXBackEditor::NormalizeRichTextSelectionPositions(&aRichText, aStart, aEnd);
    if (aStart > aEnd) std::swap(aStart, aEnd);
    aEnd = std::min(aEnd, static_cast<int32_t>(aRichText.GetPlainText().size()));
    return aStart < aEnd;
}

// Each character of the plain text with its format and alignment, as the item parses aMarkup.
std::vector<std::tuple<QChar, TRichTextFormat, TQDXHorzAlign>>
ShownChars(const TQDXBaseRichText& aRichText, const QString& aMarkup) {
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    aRichText.ParseRichTextInto(NormalizeRichText(aMarkup), formats, segments, false);
    std::vector<std::tuple<QChar, TRichTextFormat, TQDXHorzAlign>> shown;
    for (const TRichTextParsedSegment& segment : segments) {
        const TRichTextFormat& format = formats[static_cast<size_t>(segment.FormatIdx)];
        for (const QChar c : segment.Text)
            shown.emplace_back(c, format, segment.HorzAlign);
        if (segment.IsLineBreak) shown.emplace_back(QLatin1Char('\n'), format, segment.HorzAlign);
    }
    return shown;
}

bool ShowsAsNow(const TQDXBaseRichText& aRichText, const QString& aMarkup) {
    return ShownChars(aRichText, aMarkup) == ShownChars(aRichText, aRichText.GetRichText());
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

// Only the selected characters change; false when none of them does. Any closing style tag ends
// the tag opened last, so the one written is named after the opening tag, whatever aCloseTag.
bool TQDXBackEditor::ApplyRichTextFormat(TQDXBaseRichText* aRichText, int32_t aSelStart,
                                         int32_t aSelEnd, const QString& aOpenTag,
                                         const QString& /*aCloseTag*/) {
    if (aRichText == nullptr || !PlainSelection(*aRichText, aSelStart, aSelEnd)) return false;
    const TRestyled restyled = RestyledMarkup(aRichText->GetRichText(), aRichText->BaseFormat(),
                                              aSelStart, aSelEnd, aOpenTag);
    return restyled.Changed && StoreRichText(aRichText, restyled.Markup);
}

bool TQDXBackEditor::ApplyRichTextColorFormat(TQDXBaseRichText* aRichText, int32_t aSelStart,
                                              int32_t aSelEnd, const QString& aTag,
                                              TAlphaColor aColor) {
    const QString rgb = QString::asprintf("%02X%02X%02X", (aColor >> 16) & 0xFF,
                                          (aColor >> 8) & 0xFF, aColor & 0xFF);
    return ApplyRichTextFormat(aRichText, aSelStart, aSelEnd,
                               QLatin1Char('<') + aTag + QLatin1Char(':') + rgb + QLatin1Char('>'),
                               QStringLiteral("</") + aTag + QLatin1Char('>'));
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
    const int32_t at =
        std::clamp(aRichText->PlainPosToRichPos(aPosition), 0, static_cast<int32_t>(M.size()));
    const QString markup = RealignedMarkup(M, at, tag);
    return !ShowsAsNow(*aRichText, markup) && StoreRichText(aRichText, markup);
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
