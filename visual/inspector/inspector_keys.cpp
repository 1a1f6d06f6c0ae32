// Keys of the in-place box: typed characters, Backspace, caret moves, steps, Alt codes, paste.

#include "visual/inspector/inspector.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/barcode/barcode1d_tables.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScopedValueRollback>
#include <cmath>

namespace qdx::vcl {

namespace {

// aText with aChars put at the caret: in place of a selected text, between the two parts, at
// the end or in front. The caret moves past what was put in.
void InsertAtCaret(TDataEdit& aEdit, const QString& aChars) {
    const int32_t len = static_cast<int32_t>(aEdit.sVal.size());
    if (aEdit.fSel) {
        aEdit.sVal = aChars;
        aEdit.fPos = static_cast<int32_t>(aChars.size()) + 1;
    } else {
        if (aEdit.fPos >= len)
            aEdit.sVal += aChars;
        else if (aEdit.fPos <= 0)
            aEdit.sVal = aChars + aEdit.sVal;
        else
            aEdit.sVal.insert(aEdit.fPos, aChars);
        aEdit.fPos = std::min(aEdit.fPos, len) + static_cast<int32_t>(aChars.size());
    }
    aEdit.fSel = false;
}

bool PlainTextChar(QChar c) {
    static const QString kAllowed = QStringLiteral("$%\uFFFD#-_ .,+@");
    return c.isLetterOrNumber() || kAllowed.contains(c);
}

double ToNumber(const QString& aText, bool* aOk = nullptr) {
    return QLocale().toDouble(aText, aOk);
}

double Round3(double aValue) {
    return std::round(aValue * 1000.0) / 1000.0;
}

// A digit typed into a number box: it replaces a selected text; a "0" at the start is not put
// in; with the caret at the start of a value below 1 it takes the place of the first character.
void TypeDigit(TDataEdit& aEdit, QChar aKey) {
    if (aEdit.fSel) {
        aEdit.sVal = QString(aKey);
        aEdit.fPos = 1;
        aEdit.fSel = false;
        return;
    }
    if (aKey == QLatin1Char('0') && aEdit.fPos <= 0) return;
    if (aEdit.fPos <= 0 && aEdit.fVal < 1 && !aEdit.sVal.isEmpty()) {
        aEdit.sVal[0] = aKey;
        aEdit.fPos = 1;
    } else {
        InsertAtCaret(aEdit, QString(aKey));
    }
}

} // namespace

bool TQDXBaseInspector::KeyBarcodeValid(QChar aKey) const {
    if (aKey == QChar(8) || !fBaseLab || fBaseLab->SelectionCount() == 0) return false;
    const auto* code = dynamic_cast<const IQDXBarcode*>(fBaseLab->GetSelection(1));
    if (code == nullptr) return false;
    const int c = aKey.unicode();
    const auto inSet = [c](const TAnsiCharSet& aSet) {
        return c < 256 && aSet.Contains(static_cast<char>(c));
    };
    switch (code->GetBarType()) {
    case TQDXBarType::btCODE39:
        return inSet(ValidFullCode39);
    case TQDXBarType::btCODE39EX:
    case TQDXBarType::btCODE93EX:
        return c <= 127;
    case TQDXBarType::btCODE93:
        return inSet(ValidCode93);
    case TQDXBarType::btCODABAR:
        return inSet(ValidCodabar);
    case TQDXBarType::btEAN128A:
    case TQDXBarType::btCODE128A:
        return c <= 95;
    case TQDXBarType::btEAN128B:
    case TQDXBarType::btEAN128C:
    case TQDXBarType::btCODE128B:
    case TQDXBarType::btCODE128C:
    case TQDXBarType::btEAN128AUTO:
    case TQDXBarType::btCODE128AUTO:
        return c >= 32 && c <= 127;
    case TQDXBarType::btCODE11:
        return inSet(ValidCode11);
    case TQDXBarType::btEAN13:
    case TQDXBarType::btEAN8:
    case TQDXBarType::btUPCA:
    case TQDXBarType::btUPCE0:
    case TQDXBarType::btINTER_25:
    case TQDXBarType::btINDUS_25:
    case TQDXBarType::btMATRIX_25:
    case TQDXBarType::btMSI:
    case TQDXBarType::btPOSTNET:
        return c >= '0' && c <= '9';
    }
    return false;
}

void TQDXBaseInspector::SendText() {
    const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
    const auto answer = Send(row, prop, "txt", fEdit.sVal.toStdString());
    if (!answer) return;
    StoreAnswer(row, prop, nullptr, answer, "txt");
    UpdateLinkedProp(answer);
    DrawEdit();
}

void TQDXBaseInspector::InsertChar(const QString& aChars) {
    InsertAtCaret(fEdit, aChars);
    SendText();
}

void TQDXBaseInspector::TypeChar(QChar aKey) {
    // A row whose range reaches below zero takes a sign in front, so its minimum can be typed.
    const bool number =
        fEdit.fType == TQDXInputType::intFloat || fEdit.fType == TQDXInputType::intInt;
    if (number && fEdit.fMin < 0 && aKey == QLocale().negativeSign().at(0)) {
        if (fEdit.fSel) {
            fEdit.sVal = QString(aKey);
            fEdit.fPos = 1;
            fEdit.fSel = false;
        } else if (!fEdit.sVal.startsWith(aKey)) {
            fEdit.sVal.prepend(aKey);
            ++fEdit.fPos;
        }
        SendTypedNumber(false);
        return;
    }
    switch (fEdit.fType) {
    case TQDXInputType::intText: {
        const TJsonObject* row = RowAt(fEdit.fApos);
        const bool code = row != nullptr && (row->value("Prop" + std::to_string(fEdit.fAnum), 0) &
                                             0x7F) == static_cast<int>(TQDXInsProp::ipCode);
        if (code ? !KeyBarcodeValid(aKey) : !PlainTextChar(aKey)) return;
        InsertChar(QString(aKey));
        return;
    }
    case TQDXInputType::intFloat: {
        const QChar decimal = QLocale().decimalPoint().at(0);
        const bool separator = aKey == QLatin1Char('.') || aKey == QLatin1Char(',');
        if (!aKey.isDigit() && !separator) return;
        if (separator) {
            // Either decimal key moves behind the separator, or puts one at the caret when a
            // Backspace took it; put in front, or in place of a selected or emptied text, it
            // starts a fraction: "0." then reads as a number.
            const int at = static_cast<int>(fEdit.sVal.indexOf(decimal));
            const QString fraction = QLatin1Char('0') + decimal;
            if (at < 0 && (fEdit.fSel || fEdit.sVal.isEmpty())) {
                fEdit.sVal = fraction;
                fEdit.fPos = 2;
                fEdit.fSel = false;
            } else if (at < 0) {
                InsertAtCaret(fEdit, fEdit.fPos <= 0 ? fraction : QString(decimal));
            } else {
                fEdit.fPos = at + 1;
                fEdit.fSel = false;
            }
            DrawEdit();
            return;
        }
        TypeDigit(fEdit, aKey);
        SendTypedNumber(true);
        return;
    }
    case TQDXInputType::intInt: {
        // Whole numbers take no decimal key.
        if (!aKey.isDigit()) return;
        TypeDigit(fEdit, aKey);
        SendTypedNumber(true);
        return;
    }
    case TQDXInputType::intNone:
        return;
    }
}

void TQDXBaseInspector::KeyBackspace() {
    if (fEdit.sVal.isEmpty()) return;
    const bool text = fEdit.fType == TQDXInputType::intText;
    if (fEdit.fSel) {
        fEdit.fSel = false;
        if (text) {
            fEdit.sVal.clear();
            fEdit.fPos = 0;
            const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
            const auto answer = Send(row, prop, "txt", std::string());
            if (!answer) return;
            if (TJsonObject* r = RowAt(row)) (*r)["Value" + std::to_string(prop)] = "";
            UpdateLinkedProp(answer);
            DrawEdit();
        } else {
            fEdit.sVal.clear();
            fEdit.fPos = 0;
            SendTypedNumber(true);
        }
        return;
    }
    const int32_t pos = std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size()));
    if (pos <= 0) return;
    if (text) {
        const int32_t from = TXTUtils::CharStep(fEdit.sVal, pos, true);
        fEdit.sVal.remove(from, pos - from);
        fEdit.fPos = from;
        fEdit.fSel = false;
        SendText();
        return;
    }
    // A number loses any character, its separator too: the text is kept as the user makes it.
    fEdit.sVal.remove(pos - 1, 1);
    fEdit.fPos = pos - 1;
    SendTypedNumber(false);
}

std::optional<double> TQDXBaseInspector::TypedNumber() const {
    bool ok = false;
    const double value = ToNumber(fEdit.sVal, &ok);
    if (!ok) return std::nullopt;
    return fEdit.fType == TQDXInputType::intInt ? std::round(value) : Round3(value);
}

void TQDXBaseInspector::SendTypedNumber(bool aReformat) {
    // An emptied cell whose range holds 0 takes 0, selected: the next key replaces it, so "3"
    // then reads 3 whatever value an item bounded the 0 to.
    if (fEdit.sVal.isEmpty() && fEdit.fMin <= 0 && fEdit.fMax >= 0) {
        fEdit.sVal = QStringLiteral("0");
        fEdit.fPos = 1;
        fEdit.fSel = true;
    }
    const std::optional<double> value = TypedNumber();
    // A value outside the row's range is only a step on the way: it is checked as the cell is
    // left.
    if (!value || !InRowRange(*value)) {
        DrawEdit();
        return;
    }
    const auto asked = static_cast<float>(*value);
    fEdit.fVal = asked;
    const QString typed = fEdit.sVal;
    const int32_t caret = fEdit.fPos;
    {
        const QScopedValueRollback typing(fTypingNumber, true);
        UpdateNumberProp();
    }
    if (!fEdit.fEditing) return;
    // A value the item bounded ("1" of "13" for a centre kept inside the label) is a step on the
    // way too: the text stays as typed for the next digit.
    if (!aReformat || fEdit.fVal != asked)
        fEdit.sVal = typed;
    else if (fEdit.fType == TQDXInputType::intInt)
        fEdit.sVal = QString::number(static_cast<int64_t>(fEdit.fVal));
    fEdit.fPos = std::min(caret, static_cast<int32_t>(fEdit.sVal.size()));
    DrawEdit();
}

void TQDXBaseInspector::PasteFromClipBoard() {
    if (fEdit.fType != TQDXInputType::intText) return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty()) return;
    InsertChar(clip);
}

void TQDXBaseInspector::keyPressEvent(QKeyEvent* aEvent) {
    if (!fEdit.fEditing) {
        QAbstractScrollArea::keyPressEvent(aEvent);
        return;
    }
    const bool text = fEdit.fType == TQDXInputType::intText;
    const Qt::KeyboardModifiers mods = aEvent->modifiers() & ~Qt::KeypadModifier;
    switch (aEvent->key()) {
    case Qt::Key_Backspace:
        KeyBackspace();
        return;
    case Qt::Key_Delete: {
        // The character after the caret goes, as Backspace takes the one before it.
        if (fEdit.fSel || fEdit.fPos >= fEdit.sVal.size()) {
            if (fEdit.fSel) KeyBackspace();
            return;
        }
        const int32_t caret = fEdit.fPos;
        const QString before = fEdit.sVal;
        fEdit.fPos = TXTUtils::CharStep(fEdit.sVal, caret, false);
        KeyBackspace();
        if (fEdit.sVal == before) fEdit.fPos = caret;
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseEdit();
        return;
    case Qt::Key_Escape:
        CancelEdit();
        return;
    case Qt::Key_Left:
        if (fEdit.fPos > 0)
            fEdit.fPos = TXTUtils::CharStep(
                fEdit.sVal, std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size())), true);
        fEdit.fSel = false;
        DrawEdit();
        return;
    case Qt::Key_Right:
        if (fEdit.fPos < fEdit.sVal.size())
            fEdit.fPos = TXTUtils::CharStep(fEdit.sVal, fEdit.fPos, false);
        fEdit.fSel = false;
        DrawEdit();
        return;
    case Qt::Key_Up:
        if (!text) IncValue();
        return;
    case Qt::Key_Down:
        if (!text) DecValue();
        return;
    default:
        break;
    }
    if (mods == Qt::ControlModifier && aEvent->key() == Qt::Key_A) {
        fEdit.fSel = true;
        DrawEdit();
        return;
    }
    if (text && mods == Qt::ControlModifier && aEvent->key() == Qt::Key_V) {
        PasteFromClipBoard();
        return;
    }
    if (text && (aEvent->modifiers() & Qt::AltModifier)) {
        const bool digit = aEvent->key() >= Qt::Key_0 && aEvent->key() <= Qt::Key_9;
        if (!fEdit.fIsAltPress) {
            fEdit.fIsAltPress = true;
            fEdit.sCode.clear();
        }
        if (digit && (aEvent->modifiers() & Qt::KeypadModifier))
            fEdit.sCode += QChar(u'0' + (aEvent->key() - Qt::Key_0));
        return;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return;
    const QString typed = aEvent->text();
    if (typed.size() == 1 && typed.at(0).isPrint()) TypeChar(typed.at(0));
}

void TQDXBaseInspector::keyReleaseEvent(QKeyEvent* aEvent) {
    if (!fEdit.fEditing || fEdit.fType != TQDXInputType::intText || !fEdit.fIsAltPress ||
        (aEvent->modifiers() & Qt::AltModifier)) {
        QAbstractScrollArea::keyReleaseEvent(aEvent);
        return;
    }
    fEdit.fIsAltPress = false;
    if (!fEdit.sCode.isEmpty()) {
        const uint code = fEdit.sCode.toUInt();
        fEdit.sCode.clear();
        if (code > 0 && code <= 0xFFFF) {
            InsertChar(QString(QChar(static_cast<char16_t>(code))));
            // Remembered only: typing goes on after an Alt-code character.
            fEdit.fAddedUnicode = true;
        }
    }
}

} // namespace qdx::vcl
