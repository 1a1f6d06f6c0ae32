// The release of a pointer button and the double click: the end of guide, text and selection
// drags, text clicks, and the word under a double click in the edited rich text.

#include "runtime/editing/act.h"
#include "runtime/editing/mouse_filter.h"
#include "runtime/items/rich_text.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rulers.h"
#include "visual/render/draw.h"

#include <QMouseEvent>
#include <cstdlib>

namespace qdx::vcl {
namespace {

bool IsBlankSegment(const TRichTextDrawSegment& aSegment) {
    return aSegment.Text == QStringLiteral(" ");
}

} // namespace

void TQDXBackEditor::mouseReleaseEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    MouseUp(aEvent->button(), aEvent->modifiers(), at.x(), at.y());
}

void TQDXBackEditor::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    MouseDown(aEvent->button(), aEvent->modifiers(), at.x(), at.y(), true);
    DblClick(at.x(), at.y());
}

void TQDXBackEditor::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                             int32_t Y) {
    const TOverlaysFollowed follow{*this};
    // Only the left button's release ends what its press began.
    if (Button != Qt::LeftButton && LeftButtonDrags()) return;
    fMouseFilter->ResetPos();
    TQDXRulers& rulers = *fEditor->Rulers();
    if (rulers.DraggingAlign != 0) {
        rulers.DraggingAlign = 0;
        return;
    }
    TQDXLabelVCL* label = fEditor->Kestro();
    if (fDraggingRichTextSel) {
        fDraggingRichTextSel = false;
        EditingStep([&] {
            if (fDrw->aSelStart == fDrw->aSelEnd)
                fDrw->aPos = fDrw->aSelStart = fDrw->aSelEnd = CalcRichTextCursorPosFromClick(X, Y);
            if (label != nullptr) label->UpdateEditing(true);
        });
        return;
    }
    if (label == nullptr) return;
    fBaseX = BaseMMX(X);
    fBaseY = BaseMMY(Y);
    if (BaseOnSheet()) {
        if (fEditor->OnMouseUp) fEditor->OnMouseUp(this, Button, Shift, WorldX(X), WorldY(Y));
    } else {
        // A band or drag let go off the sheet ends where it was last shown: left running, it
        // would follow the pointer with no button held.
        if (!DragUnderWay()) return;
        X = LP.x();
        Y = LP.y();
        fBaseX = BaseMMX(X);
        fBaseY = BaseMMY(Y);
    }
    const TQDXEdAction action = TAct::fCurAction;
    if (action == TQDXEdAction::eaSelection) {
        if (TAct::fCurState == TQDXEdState::edSelectDrag)
            SelectionStep([&] { label->UpEditor(fBaseX, fBaseY); });
    } else if (action == TQDXEdAction::eaMove) {
        // The end of a drag, or of a press on the selection that moved nothing.
        SelectionStep([&] { label->UpEditor(fBaseX, fBaseY); });
    } else if (action == TQDXEdAction::eaMoveText) {
        EditingStep([&] { ReleaseText(X, Y); });
    }
}

void TQDXBackEditor::ReleaseText(int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (std::abs(X - fTextClickPos.x()) > 2 || std::abs(Y - fTextClickPos.y()) > 2) {
        label->UpEditor(fBaseX, fBaseY);
        return;
    }
    // No drag: the press was a click into the text, which puts the caret there.
    const int32_t caret = EditedRichText() != nullptr
                              ? CalcRichTextCursorPosFromClick(fTextClickPos.x(), fTextClickPos.y())
                              : CalcCursorPosFromClick(fTextClickPos.x());
    fDrw->aPos = fDrw->aSelStart = fDrw->aSelEnd = caret;
    TAct::SetCurAction(TQDXEdAction::eaEdText);
    TAct::fMoveType = TQDXMoveType::mtNone;
    label->UpdateEditing(true);
}

bool TQDXBackEditor::WordOfSegment(const TQDXBaseRichText& aRichText, int32_t aIndex,
                                   int32_t& aStart, int32_t& aEnd) {
    const TRichTextDrawSegments& segments = aRichText.DrawSegments();
    const auto count = static_cast<int32_t>(segments.size());
    if (aIndex < 0 || aIndex >= count) return false;
    const int64_t line = segments[static_cast<size_t>(aIndex)].bY;
    const auto onLine = [&](int32_t i) {
        return i >= 0 && i < count && segments[static_cast<size_t>(i)].bY == line;
    };
    const auto wordAt = [&](int32_t i) {
        return onLine(i) && !IsBlankSegment(segments[static_cast<size_t>(i)]);
    };
    int32_t word = aIndex;
    if (!wordAt(word)) {
        // A blank belongs to the word before it, at a line start to the one after it.
        word = -1;
        for (int32_t i = aIndex - 1; onLine(i) && word < 0; --i)
            if (wordAt(i)) word = i;
        for (int32_t i = aIndex + 1; onLine(i) && word < 0; ++i)
            if (wordAt(i)) word = i;
        if (word < 0) return false;
    }
    int32_t first = word, last = word;
    while (wordAt(first - 1))
        --first;
    while (wordAt(last + 1))
        ++last;
    int32_t position = 0;
    for (int32_t i = 0; i < first; ++i)
        position += static_cast<int32_t>(segments[static_cast<size_t>(i)].Text.size()) +
                    (segments[static_cast<size_t>(i)].IsLineBreak ? 1 : 0);
    aStart = position;
    for (int32_t i = first; i <= last; ++i)
        position += static_cast<int32_t>(segments[static_cast<size_t>(i)].Text.size());
    aEnd = position;
    return true;
}

void TQDXBackEditor::DblClick(int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXEditorOptions options = fEditor->Options();
    if (label == nullptr || !options.Contains(TQDXEditorOption::eoEditOnDblClick)) return;
    const TQDXBaseRichText* rich = EditedRichText();
    if (!options.Contains(TQDXEditorOption::eoRichToolbar) || rich == nullptr) {
        label->DoDblClick();
        return;
    }
    int32_t pos = 0, segment = 0, inSegment = 0;
    if (!CalcRichTextHitTestFromClick(X, Y, pos, segment, inSegment)) return;
    int32_t start = 0, end = 0;
    if (!WordOfSegment(*rich, segment, start, end)) return;
    EditingStep([&] {
        fDrw->aSelStart = start;
        fDrw->aSelEnd = fDrw->aPos = end;
        TAct::SetCurAction(TQDXEdAction::eaEdText);
        label->UpdateEditing(true);
        update();
    });
}

} // namespace qdx::vcl
