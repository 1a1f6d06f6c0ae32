// Keys reaching the drawing surface: Qt's key event runs the panel's shortcut rules, then hands
// its text to the character handler, one character at a time.

#include "runtime/editing/act.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QKeyEvent>
#include <algorithm>

namespace qdx::vcl {
namespace {

// Letters, digits, punctuation, symbols and spaces: what a text may take from the keyboard.
bool KeyIsTypedCharacter(char32_t aKey) {
    switch (QChar::category(aKey)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Separator_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

void TQDXBackEditor::keyPressEvent(QKeyEvent* aEvent) {
    if (fEditor->Kestro() == nullptr) {
        QWidget::keyPressEvent(aEvent);
        return;
    }
    int key = aEvent->key();
    KeyDown(key, aEvent->modifiers());
    // Ctrl with a letter is a shortcut, not typing; Ctrl+Alt is AltGr on some keyboards.
    const Qt::KeyboardModifiers shift = aEvent->modifiers();
    const bool shortcut = shift.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier) &&
                          !shift.testFlag(Qt::AltModifier);
    if (key != 0 && !shortcut)
        for (const char32_t character : aEvent->text().toUcs4())
            KeyPress(character);
    aEvent->accept();
}

void TQDXBackEditor::KeyDown(int& aKey, Qt::KeyboardModifiers aShift) {
    const TOverlaysFollowed follow{*this};
    fEditor->InputKeyDown(this, aKey, aShift);
    if (aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab) aKey = 0;
}

void TQDXBackEditor::KeyPress(char32_t aKey) {
    const TOverlaysFollowed follow{*this};
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || !label->GetEditable()) return;
    if (fInserting && fEditor->Options().Contains(TQDXEditorOption::eoInput)) {
        if (aKey > 0xFFFF || !fEditor->AcceptInputKey(QChar(static_cast<char16_t>(aKey)))) return;
        QString& text = fEditor->feText;
        int32_t& caret = fEditor->fPosInput;
        caret = std::clamp(caret, 0, static_cast<int32_t>(text.size()));
        text.insert(caret, QChar(static_cast<char16_t>(aKey)));
        ++caret;
        DrawInput();
        return;
    }
    // Characters go only into a text being edited in place.
    if (TAct::fCurEditor != TQDXStEditor::seDraw || TAct::fDrawType != TQDXDrawType::dtText ||
        !KeyIsTypedCharacter(aKey))
        return;
    EditingStep([&] { InsertIntoText(QString::fromUcs4(&aKey, 1)); });
}

} // namespace qdx::vcl
