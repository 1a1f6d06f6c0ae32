#include "visual/controls/spin_edit_float.h"

#include "visual/controls/number_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace qdx::vcl {

// ---------------------------------------------------------------------------------------------
// TKsUpDown

TKsUpDown::TKsUpDown(QWidget* aParent) : QWidget(aParent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    const auto makeArrow = [this](Qt::ArrowType aArrow, int aPosition) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(aArrow);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        connect(arrow, &QToolButton::clicked, this,
                [this, aPosition] { ScrollMessage(aPosition); });
        return arrow;
    };
    fUp = makeArrow(Qt::UpArrow, 1);
    fDown = makeArrow(Qt::DownArrow, -1);
}

TKsUpDown::~TKsUpDown() {
    OnClick = nullptr;
}

int TKsUpDown::ButtonWidth(const QWidget* aWidget) {
    return std::min(aWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, aWidget),
                    16);
}

void TKsUpDown::resizeEvent(QResizeEvent* aEvent) {
    const int buttonWidth = ButtonWidth(this);
    if (width() != buttonWidth) {
        resize(buttonWidth, height());
        return;
    }
    QWidget::resizeEvent(aEvent);
    const int upHeight = height() / 2;
    fUp->setGeometry(0, 0, width(), upHeight);
    fDown->setGeometry(0, upHeight, width(), height() - upHeight);
}

void TKsUpDown::ScrollMessage(int aPosition) {
    if (fChanging || aPosition == 0) return;
    fChanging = true;
    struct TClearChanging {
        bool& fFlag;
        ~TClearChanging() { fFlag = false; }
    } clear{fChanging};
    if (OnClick) OnClick(aPosition > 0 ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

// ---------------------------------------------------------------------------------------------
// TQDXSpinEditFloat

TQDXSpinEditFloat::TQDXSpinEditFloat(QWidget* aParent) : QLineEdit(aParent) {
    setText(QStringLiteral("0") + DecimalSeparator() + QStringLiteral("00"));
    RecreateButton();
    setMinimumHeight(MinHeight());
}

TQDXSpinEditFloat::~TQDXSpinEditFloat() = default;

QChar TQDXSpinEditFloat::DecimalSeparator() const {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QChar(u'.') : separator.at(0);
}

int TQDXSpinEditFloat::SeparatorPos() const {
    return static_cast<int>(text().indexOf(DecimalSeparator())) + 1;
}

void TQDXSpinEditFloat::SetDigits(int aDigits) {
    if (aDigits == FDigits) return;
    FDigits = std::clamp(aDigits, 0, 12);
    if (FDigits == 0 && FIncrement < 1) FIncrement = 1;
    ShowValue();
}

void TQDXSpinEditFloat::SetPrecision(int aPrecision) {
    if (aPrecision == FPrecision) return;
    FPrecision = aPrecision;
    ShowValue();
}

void TQDXSpinEditFloat::SetEditorEnabled(bool aEnabled) {
    FEditorEnabled = aEnabled;
}

long double TQDXSpinEditFloat::GetValue() const {
    const QLocale locale;
    QString number = text();
    const QString currency = locale.currencySymbol();
    if (!currency.isEmpty()) number.remove(currency);
    number.remove(u' ');
    const QString group = locale.groupSeparator();
    if (!group.isEmpty()) number.remove(group);
    bool negate = false;
    if (const qsizetype open = number.indexOf(u'('); open >= 0) {
        number.remove(open, 1);
        if (const qsizetype close = number.indexOf(u')'); close >= 0) number.remove(close, 1);
        negate = true;
    }
    const std::optional<long double> value = ParseLocaleFloat(number, locale);
    if (!value) return FMinValue;
    return negate ? -*value : *value;
}

void TQDXSpinEditFloat::SetValue(long double aValue) {
    if (FDigits > 0)
        setText(FormatGroupedNumber(CheckValue(aValue), FPrecision, FDigits, QLocale()));
    else
        setText(FormatWholeNumber(aValue));
}

int64_t TQDXSpinEditFloat::GetValInt64() const {
    if (FDigits > 0) return 0;
    bool ok = false;
    const qlonglong value = text().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

void TQDXSpinEditFloat::SetValInt64(int64_t aValue) {
    if (FDigits > 0)
        setText(QStringLiteral("0"));
    else
        setText(QString::number(CheckValue(aValue)));
}

long double TQDXSpinEditFloat::CheckValue(long double aValue) const {
    if (FMaxValue != FMinValue && aValue > FMaxValue) return FMaxValue;
    if (aValue < FMinValue) return FMinValue;
    return aValue;
}

int64_t TQDXSpinEditFloat::CheckValue(int64_t aValue) const {
    const auto value = static_cast<long double>(aValue);
    if (FMaxValue != FMinValue && value > FMaxValue) return TruncToInt64(FMaxValue);
    if (value < FMinValue) return TruncToInt64(FMinValue);
    return aValue;
}

void TQDXSpinEditFloat::ShowValue() {
    if (FDigits > 0) {
        SetValue(GetValue());
        return;
    }
    // A decimal text (Digits just set to 0) keeps its value, rounded, instead of falling to 0.
    bool whole = false;
    int64_t value = text().trimmed().toLongLong(&whole);
    if (!whole) value = TruncToInt64(std::roundl(GetValue()));
    SetValInt64(value);
}

void TQDXSpinEditFloat::Assign(const TQDXSpinEditFloat& aSource) {
    FIncrement = aSource.FIncrement;
    FDigits = aSource.FDigits;
    FPrecision = aSource.FPrecision;
    SetValue(aSource.GetValue());
}

int TQDXSpinEditFloat::MinHeight() const {
    constexpr int kBorder = 1;
    const int textHeight =
        std::min(QFontMetrics(QApplication::font()).height(), fontMetrics().height());
    return textHeight + 4 * kBorder + 8;
}

void TQDXSpinEditFloat::UpClick() {
    Step(1);
}

void TQDXSpinEditFloat::DownClick() {
    Step(-1);
}

void TQDXSpinEditFloat::Step(int aDirection) {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    if (FDigits > 0) {
        SetValue(GetValue() + aDirection * FIncrement);
        return;
    }
    // At the ends of the 64-bit range the value stays.
    const int64_t value = GetValInt64();
    const int64_t step = TruncToInt64(FIncrement);
    int64_t stepped = 0;
    const bool overflow = aDirection > 0 ? __builtin_add_overflow(value, step, &stepped)
                                         : __builtin_sub_overflow(value, step, &stepped);
    if (!overflow) SetValInt64(stepped);
}

void TQDXSpinEditFloat::UpDownClick(TKsUpDown::TUDBtnType aButton) {
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    if (aButton == TKsUpDown::TUDBtnType::btNext)
        UpClick();
    else
        DownClick();
}

void TQDXSpinEditFloat::PutBackValue() {
    if (FDigits > 0)
        SetValue(CheckValue(GetValue()));
    else
        SetValInt64(CheckValue(GetValInt64()));
}

// ---------------------------------------------------------------------------------------------
// Layout

void TQDXSpinEditFloat::RecreateButton() {
    delete FButton;
    FButton = new TKsUpDown(this);
    FButton->OnClick = [this](TKsUpDown::TUDBtnType aButton) { UpDownClick(aButton); };
    FButton->setGeometry(0, 0, TKsUpDown::ButtonWidth(this), std::max(height() - 4, 0));
    FButton->show();
    PlaceButton();
}

void TQDXSpinEditFloat::PlaceButton() {
    const int buttonWidth = TKsUpDown::ButtonWidth(this);
    // The text stops short of the arrows instead of running under them.
    setTextMargins(0, 0, buttonWidth, 0);
    FButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

void TQDXSpinEditFloat::resizeEvent(QResizeEvent* aEvent) {
    QLineEdit::resizeEvent(aEvent);
    PlaceButton();
}

void TQDXSpinEditFloat::changeEvent(QEvent* aEvent) {
    QLineEdit::changeEvent(aEvent);
    if (aEvent->type() == QEvent::FontChange || aEvent->type() == QEvent::StyleChange) {
        setMinimumHeight(MinHeight());
        PlaceButton();
    }
}

// ---------------------------------------------------------------------------------------------
// Focus

void TQDXSpinEditFloat::focusInEvent(QFocusEvent* aEvent) {
    QLineEdit::focusInEvent(aEvent);
    // A returning pop-up menu or window switch is no entering of the edit.
    const Qt::FocusReason reason = aEvent->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (fAutoSelect && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TQDXSpinEditFloat::focusOutEvent(QFocusEvent* aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    const Qt::FocusReason reason = aEvent->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    PutBackValue();
}

// ---------------------------------------------------------------------------------------------
// Clipboard and drops

void TQDXSpinEditFloat::contextMenuEvent(QContextMenuEvent* aEvent) {
    // The standard menu offers no editing commands for a read-only edit, so while the editor is
    // disabled it is made as for one.
    const bool readOnly = isReadOnly();
    if (!CanChangeText()) setReadOnly(true);
    QMenu* menu = createStandardContextMenu();
    setReadOnly(readOnly);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(aEvent->globalPos());
}

void TQDXSpinEditFloat::dropEvent(QDropEvent* aEvent) {
    if (!CanChangeText()) {
        aEvent->ignore();
        return;
    }
    QLineEdit::dropEvent(aEvent);
}

} // namespace qdx::vcl
