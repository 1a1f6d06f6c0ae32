// The key filter of the numeric input: the text stays a number, typed digits overwrite the
// decimals in place, and Enter presses the window's default buttons.

#include "visual/controls/spin_edit_float.h"

#include "visual/controls/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace qdx::vcl {

namespace {

// Where typing starts: the selection's start, else the caret.
int SelStartOf(const QLineEdit& aEdit) {
    return aEdit.hasSelectedText() ? static_cast<int>(aEdit.selectionStart())
                                   : aEdit.cursorPosition();
}

} // namespace

bool TQDXSpinEditFloat::IsValidChar(QChar aKey) const {
    const bool control = aKey.unicode() < 32 && aKey != u'\r';
    if (!FEditorEnabled) return control && aKey != u'\b';
    return control || IsSignCharacter(aKey, QLocale()) || DigitValue(aKey, QLocale()).has_value() ||
           aKey == DecimalSeparator();
}

void TQDXSpinEditFloat::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->matches(QKeySequence::Paste) || aEvent->matches(QKeySequence::Cut)) {
        if (!CanChangeText()) {
            aEvent->accept();
            return;
        }
        const QString before = text();
        QLineEdit::keyPressEvent(aEvent);
        // A paste that would not leave a number behind is refused, and said so.
        const QString pasted = QApplication::clipboard()->text();
        if (aEvent->matches(QKeySequence::Paste) && text() == before && !pasted.isEmpty() &&
            !CanBecome(pasted))
            Refuse(pasted);
        return;
    }
    if ((aEvent->key() == Qt::Key_Backspace || aEvent->key() == Qt::Key_Delete) && CanChangeText())
        fRefused.clear(); // the user is mending what was typed
    if (HandleEditingKey(aEvent)) {
        aEvent->accept();
        return;
    }
    // A read-only edit keeps the line edit's own keys (moving, copying, Enter for the dialog).
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        HandleEnter(aEvent);
        return;
    }
    const QString typed = aEvent->text();
    const bool command = aEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127 &&
        !command) {
        HandleCharacter(typed.at(0), aEvent);
        return;
    }
    if (aEvent->key() == Qt::Key_Backspace && !IsValidChar(u'\b')) {
        QApplication::beep();
        aEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(aEvent);
}

bool TQDXSpinEditFloat::HandleEditingKey(QKeyEvent* aEvent) {
    const Qt::KeyboardModifiers modifiers = aEvent->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~Qt::ShiftModifier) return false;
    switch (aEvent->key()) {
    case Qt::Key_Up:
        UpClick();
        return true;
    case Qt::Key_Down:
        DownClick();
        return true;
    case Qt::Key_Delete: {
        // The separator is never deleted: the caret steps over it.
        if (isReadOnly() || modifiers != Qt::NoModifier) return false;
        if (!FEditorEnabled) {
            QApplication::beep();
            return true;
        }
        const int s = SelStartOf(*this);
        if (s >= text().size() || text().at(s) != DecimalSeparator()) return false;
        setCursorPosition(s + 1);
        return true;
    }
    case Qt::Key_Backspace:
        return modifiers == Qt::NoModifier && HandleBackspace();
    default:
        return false;
    }
}

bool TQDXSpinEditFloat::HandleBackspace() {
    if (!CanChangeText() || hasSelectedText()) return false;
    const int s = cursorPosition();
    const int p = SeparatorPos();
    if (s <= 0 || p == 0) return false;
    if (s == p - 1) {
        QString number = text();
        const QLocale locale;
        // A single whole digit becomes 0, so the separator keeps a digit before it.
        if (p == LeadingSignSize(number, locale) + 2) {
            number.replace(s - 1, 1, locale.zeroDigit());
            setText(number);
            setCursorPosition(s);
        } else {
            setCursorPosition(s - 1);
        }
        return true;
    }
    if (s == p) {
        setCursorPosition(s - 1);
        return true;
    }
    return false;
}

void TQDXSpinEditFloat::HandleEnter(QKeyEvent* aEvent) {
    QWidget* form = window();
    if (form == this) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
    // Enter is the dialog's Ok: a text the edit does not take is refused before any button.
    if (!Acceptable()) {
        ShowRefusal();
        return;
    }
    const int selStart = SelStartOf(*this);
    const int selLength = static_cast<int>(selectedText().size());
    const int caret = cursorPosition();

    QList<QPointer<QPushButton>> defaults;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->window() == form && button->isDefault() && button->isEnabled() &&
            button->isVisibleTo(form))
            defaults.append(button);
    if (defaults.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Leaving the edit puts the clamped value back before the button reads it; without an active
    // window the focus moves silently, so that is done here as well.
    PutBackValue();
    const QPointer<TQDXSpinEditFloat> self(this);
    for (const QPointer<QPushButton>& button : defaults) {
        if (!button) continue;
        button->setFocus(Qt::OtherFocusReason);
        button->click();
        if (!self) return;
    }
    setFocus(Qt::OtherFocusReason);
    if (fAutoSelect)
        selectAll();
    else if (selLength > 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(caret);
}

void TQDXSpinEditFloat::HandleCharacter(QChar aKey, QKeyEvent* aEvent) {
    aEvent->accept();
    const QChar separator = DecimalSeparator();
    if (aKey == u'.') aKey = separator;
    if (!IsValidChar(aKey)) {
        if (FEditorEnabled)
            Refuse(QString(aKey));
        else
            QApplication::beep();
        return;
    }
    if (IsSignCharacter(aKey, QLocale())) {
        // A sign goes over the selection or at the caret; only in front is it taken.
        InsertTyped(aKey);
        return;
    }
    if (aKey == separator) {
        const int s = SelStartOf(*this);
        const int p = SeparatorPos();
        setCursorPosition(p > 0 ? p : s);
        if (p == 0) InsertTyped(aKey);
        return;
    }
    DeleteSelection();
    const int s = SelStartOf(*this);
    const int p = SeparatorPos();
    const int sign = static_cast<int>(LeadingSignSize(text(), QLocale()));
    if (s <= sign + 1 && sign < text().size() && DigitValue(text().at(sign), QLocale()) == 0) {
        // The typed digit replaces the leading zero.
        setSelection(sign, 1);
    } else if (FDigits > 0 && p > 0) {
        if (s == p + FDigits) {
            Refuse(QString(aKey));
            return;
        }
        if (s >= p)
            setSelection(s, 1); // decimals are overwritten in place
        else
            setCursorPosition(s);
    }
    InsertTyped(aKey);
}

void TQDXSpinEditFloat::InsertTyped(QChar aKey) {
    QString next = text();
    const int start = SelStartOf(*this);
    next.replace(start, hasSelectedText() ? selectedText().size() : 0, QString(aKey));
    if (!CanBecome(next)) {
        Refuse(QString(aKey));
        return;
    }
    insert(QString(aKey));
}

void TQDXSpinEditFloat::DeleteSelection() {
    if (!hasSelectedText()) return;
    if (selectedText().compare(text(), Qt::CaseInsensitive) == 0) {
        {
            const QSignalBlocker holdChange(this);
            setText(ZeroText());
        }
        fRefused.clear(); // a new number starts
        setCursorPosition(0);
        return;
    }
    setCursorPosition(static_cast<int>(selectionEnd()));
}

void TQDXSpinEditFloat::mouseReleaseEvent(QMouseEvent* aEvent) {
    // The middle button pastes the selection on X11.
    if (aEvent->button() == Qt::MiddleButton && !CanChangeText()) {
        aEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(aEvent);
}

} // namespace qdx::vcl
