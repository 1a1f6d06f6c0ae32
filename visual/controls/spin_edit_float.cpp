/*
 * Implements a number edit with up and down arrows and an optional unit label, for decimals or,
 * with FDigits at 0, whole 64-bit numbers. Typed text passes the validator and reaches
 * TextChanged, which emits ValueTyped for a new value in range and otherwise lets GoBack return
 * listeners to the starting value. Leaving the edit runs PutBackValue, which reformats a good
 * number or marks the text as refused. Arrow clicks travel from TKsUpDown through OnClick to Step.
 * Code that sets a value clears fRefused before setText and calls StartTyping after it, because
 * TypedValue reads both.
 */
#include "visual/controls/spin_edit_float.h"

#include "runtime/core/msg.h"
#include "visual/controls/number_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <cmath>

namespace qdx::vcl {

// ---------------------------------------------------------------------------------------------
// TKsUpDown

TKsUpDown::TKsUpDown(QWidget* aParent) : QWidget(aParent) {
    setFocusPolicy(Qt::NoFocus);
    // The arrows lie on a line edit, whose text cursor they would otherwise inherit.
    setCursor(Qt::ArrowCursor);
    const auto makeArrow = [this](Qt::ArrowType aArrow, int aPosition) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(aArrow);
        // Holding an arrow down repeats its click, and each repeat goes through ScrollMessage as a
        // step of its own.
        arrow->setAutoRepeat(true);
        // An arrow that took the focus would send the edit a focusOutEvent, and with it
        // PutBackValue, in the middle of a click.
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

// The style's scroll bar width, capped at 16 pixels: 21 gives 16, 12 stays 12.
int TKsUpDown::ButtonWidth(const QWidget* aWidget) {
    return std::min(aWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, aWidget),
                    16);
}

void TKsUpDown::resizeEvent(QResizeEvent* aEvent) {
    const int buttonWidth = ButtonWidth(this);
    // A wrong width is corrected by a second resize, whose own event then places the arrows, so
    // this call stops here.
    if (width() != buttonWidth) {
        resize(buttonWidth, height());
        return;
    }
    QWidget::resizeEvent(aEvent);
    const int upHeight = height() / 2;
    fUp->setGeometry(0, 0, width(), upHeight);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    fDown->setGeometry(0, upHeight, width(), height() - upHeight);
}

void TKsUpDown::ScrollMessage(int aPosition) {
    // A click that arrives while OnClick is still running, say from an event loop a listener
    // opened, is dropped.
    if (fChanging || aPosition == 0) return;
    fChanging = true;
    // Resets the flag on every way out, an exception from OnClick included; left set, it would
    // block all later clicks.
    struct TClearChanging {
        bool& fFlag;
        ~TClearChanging() { fFlag = false; }
    } clear{fChanging};
    if (OnClick) OnClick(aPosition > 0 ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

// ---------------------------------------------------------------------------------------------
// TQDXSpinEditFloat

namespace {

// Keeps pastes, drops and typing to texts that can still become a number of the edit's kind.
class TTypedNumberValidator : public QValidator {
public:
    TTypedNumberValidator(TQDXSpinEditFloat* aEdit, const std::function<bool(const QString&)>& aCan)
        : QValidator(aEdit), fCanBecome(aCan) {}

    // A text that passes is only Intermediate, because TypedValue judges range and completeness
    // later. QLineEdit therefore holds back returnPressed and editingFinished, which need an
    // Acceptable text.
    State validate(QString& aText, int&) const override {
        return fCanBecome(aText) ? Intermediate : Invalid;
    }

private:
    std::function<bool(const QString&)> fCanBecome;
};

} // namespace

TQDXSpinEditFloat::TQDXSpinEditFloat(QWidget* aParent) : QLineEdit(aParent) {
    // Set before textChanged is connected, so the opening zero is not announced through
    // ValueTyped.
    setText(ZeroText());
    // The arrows must exist before a resize or font change leads to PlaceButton, which
    // dereferences FButton.
    RecreateButton();
    setMinimumHeight(MinHeight());
    setValidator(
        new TTypedNumberValidator(this, [this](const QString& aText) { return CanBecome(aText); }));
    connect(this, &QLineEdit::textChanged, this, &TQDXSpinEditFloat::TextChanged);
    StartTyping();
}

TQDXSpinEditFloat::~TQDXSpinEditFloat() = default;

QChar TQDXSpinEditFloat::DecimalSeparator() const {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QChar(u'.') : separator.at(0);
}

QString TQDXSpinEditFloat::ZeroText() const {
    const QLocale locale;
    return FDigits > 0 ? FormatGroupedNumber(0, FPrecision, 2, locale)
                       : FormatWholeNumber(0, locale);
}

// Counts from 1, with 0 for no separator: "12.5" gives 3 where the separator is a point.
int TQDXSpinEditFloat::SeparatorPos() const {
    return static_cast<int>(text().indexOf(DecimalSeparator())) + 1;
}

void TQDXSpinEditFloat::SetDigits(int aDigits) {
    if (aDigits == FDigits) return;
    FDigits = std::clamp(aDigits, 0, 12);
    // Step cuts the increment to a whole number in this mode, so 0.1 would become 0 and the arrows
    // would do nothing.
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

// Reads the text leniently, ignoring fRefused and the bounds, unlike TypedValue. Currency symbol,
// blanks and group separators are taken out first because ParseLocaleFloat refuses them.
long double TQDXSpinEditFloat::GetValue() const {
    const QLocale locale;
    QString number = text();
    const QString currency = locale.currencySymbol();
    if (!currency.isEmpty()) number.remove(currency);
    number.remove(u' ');
    const QString group = locale.groupSeparator();
    if (!group.isEmpty()) number.remove(group);
    bool negate = false;
    // Parentheses mean a negative amount: in en_US "(1,234.50)" gives -1234.5.
    if (const qsizetype open = number.indexOf(u'('); open >= 0) {
        number.remove(open, 1);
        if (const qsizetype close = number.indexOf(u')'); close >= 0) number.remove(close, 1);
        negate = true;
    }
    const std::optional<long double> value = ParseLocaleFloat(number, locale);
    // An empty or unreadable text counts as the lower bound, so a decimal step from an empty edit
    // starts there.
    if (!value) return FMinValue;
    return negate ? -*value : *value;
}

void TQDXSpinEditFloat::SetValue(long double aValue) {
    // Must come before setText: while fRefused holds anything, TypedValue gives no value, and
    // TextChanged would send listeners back instead of announcing the new one.
    fRefused.clear();
    setText(FDigits > 0 ? Formatted(aValue) : FormatWholeNumber(aValue, QLocale()));
    StartTyping();
}

// Clamps the value, then makes sure that rounding for display does not push it out of range again.
// With precision 3 and a maximum of 1236.5, that maximum would show as 1,240.00, so the second try
// with all digits gives 1,236.50.
QString TQDXSpinEditFloat::Formatted(long double aValue) const {
    const QLocale locale;
    const long double value = CheckValue(aValue);
    const auto within = [this, &locale](const QString& aText) {
        const std::optional<long double> read = ParseTypedNumber(aText, locale, FDigits);
        return !read || CheckValue(*read) == *read;
    };
    const QString shown = FormatGroupedNumber(value, FPrecision, FDigits, locale);
    if (within(shown)) return shown;
    // Rounding passed a bound, so the text would not be taken back: the value with all its
    // digits, else one step of the last decimal back toward it.
    const QString exact = FormatGroupedNumber(value, kAllSignificant, FDigits, locale);
    const std::optional<long double> read = ParseTypedNumber(exact, locale, FDigits);
    if (within(exact) || !read) return exact;
    // Reached when the decimals themselves are too few: with 2 decimals and a maximum of 9.996,
    // both tries read 10.00, and one step of 0.01 down gives 9.99. Below a minimum the step goes
    // up.
    const long double step = std::pow(10.0L, -FDigits);
    return FormatGroupedNumber(*read > value ? *read - step : *read + step, kAllSignificant,
                               FDigits, locale);
}

// The 64-bit pair serves whole numbers only: with decimals this returns 0 and SetValInt64 shows
// "0". An unreadable text also gives 0, not the lower bound as in GetValue.
int64_t TQDXSpinEditFloat::GetValInt64() const {
    if (FDigits > 0) return 0;
    return ParseWholeNumber(text().trimmed(), QLocale()).value_or(0);
}

void TQDXSpinEditFloat::SetValInt64(int64_t aValue) {
    fRefused.clear();
    setText(FDigits > 0 ? QStringLiteral("0") : FormatWholeNumber(CheckValue(aValue), QLocale()));
    StartTyping();
}

// Equal bounds mean no upper limit, while the lower one still holds: with both at 0, 5 stays 5 and
// -1 becomes 0.
long double TQDXSpinEditFloat::CheckValue(long double aValue) const {
    if (FMaxValue != FMinValue && aValue > FMaxValue) return FMaxValue;
    if (aValue < FMinValue) return FMinValue;
    return aValue;
}

int64_t TQDXSpinEditFloat::CheckValue(int64_t aValue) const {
    // An 80-bit float has a 64-bit significand, so the conversion is exact and the comparisons
    // hold even at the ends of the range.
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
    const std::optional<int64_t> whole = ParseWholeNumber(text().trimmed(), QLocale());
    // "2.50" is no whole number, so it is read as 2.5 and becomes 3; halves round away from zero.
    SetValInt64(whole ? *whole : TruncToInt64(std::roundl(GetValue())));
}

void TQDXSpinEditFloat::Assign(const TQDXSpinEditFloat& aSource) {
    FIncrement = aSource.FIncrement;
    FDigits = aSource.FDigits;
    FPrecision = aSource.FPrecision;
    // Comes last because it formats with the digits and precision just copied. The bounds are not
    // copied.
    SetValue(aSource.GetValue());
}

// The smaller of the application's and the edit's own font height, plus 12 pixels: 15 and 18 give
// 27.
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
    // The fraction of the increment is dropped, so 2.7 steps by 2.
    const int64_t step = TruncToInt64(FIncrement);
    int64_t stepped = 0;
    const bool overflow = aDirection > 0 ? __builtin_add_overflow(value, step, &stepped)
                                         : __builtin_sub_overflow(value, step, &stepped);
    if (!overflow) SetValInt64(stepped);
}

void TQDXSpinEditFloat::UpDownClick(TKsUpDown::TUDBtnType aButton) {
    // The arrows refuse the focus, so the edit takes it here. That happens before the step, so a
    // field losing the focus puts back its own value first.
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    if (aButton == TKsUpDown::TUDBtnType::btNext)
        UpClick();
    else
        DownClick();
}

void TQDXSpinEditFloat::PutBackValue() {
    // Only a number the edit takes is shown again in its own format; anything else stays as
    // typed, marked, with the reason beside it.
    const std::optional<long double> value = TypedValue();
    if (!value) {
        MarkRefused(true);
        if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), Refusal(), this);
        return;
    }
    if (FDigits > 0)
        SetValue(*value);
    else
        SetValInt64(TruncToInt64(*value));
    StartTyping();
}

// ---------------------------------------------------------------------------------------------
// What the edit takes

bool TQDXSpinEditFloat::CanBecome(const QString& aText) const {
    // A minus can be typed only when the lower bound is negative.
    return CanBecomeTypedNumber(aText, QLocale(), FDigits, FMinValue < 0);
}

// The strict reading: a finished number that clamping leaves unchanged, otherwise nothing.
std::optional<long double> TQDXSpinEditFloat::TypedValue() const {
    // Refused characters are not in the text, so what remains may read as a number the user did
    // not mean.
    if (!fRefused.isEmpty()) return std::nullopt;
    const std::optional<long double> value = ParseTypedNumber(text(), QLocale(), FDigits);
    if (!value || CheckValue(*value) != *value) return std::nullopt;
    return value;
}

QString TQDXSpinEditFloat::BoundText(long double aValue, bool aUpper) const {
    // The bound as the nearest number the edit takes, so that the message quotes one that can be
    // typed.
    if (FDigits > 0) return Formatted(aValue);
    // Rounds inward, so that the quoted bound is itself in range: a maximum of 7.5 is quoted as 7,
    // a minimum of 0.5 as 1.
    return FormatWholeNumber(aUpper ? std::floor(aValue) : std::ceil(aValue), QLocale());
}

QString TQDXSpinEditFloat::Refusal() const {
    if (Acceptable()) return QString();
    const auto msg = [](const char* aName) { return TQDXMsg::GetErrorValue(QLatin1String(aName)); };
    const QString kind = msg(FDigits > 0 ? "SpinNumber" : "SpinWholeNumber");
    const QString range =
        FMaxValue != FMinValue
            ? msg("SpinRange").arg(BoundText(FMinValue, false), BoundText(FMaxValue, true))
            : msg("SpinAtLeast").arg(BoundText(FMinValue, false));
    QString why;
    // Refused typing is checked first because the text left in the edit may be a perfectly good
    // number.
    if (!fRefused.isEmpty())
        why = msg("SpinTyped").arg(fRefused);
    else if (text().trimmed().isEmpty())
        why = msg("SpinEmpty");
    else if (!ParseTypedNumber(text(), QLocale(), FDigits))
        why = msg("SpinNotNumber").arg(text(), kind);
    else
        why = msg("SpinOutOfRange").arg(text());
    // One arg call with several strings fills all places in a single pass, so a "%1" the user
    // typed is not taken for a placeholder.
    return msg("SpinRefusal").arg(FieldName(), why, kind, range);
}

// Tries the accessible name, then a label whose buddy is this edit, then the object name. Mnemonic
// marks and one closing colon go: "&Width:" becomes "Width".
QString TQDXSpinEditFloat::FieldName() const {
    QString name = accessibleName();
    if (name.isEmpty())
        for (const QLabel* label : window()->findChildren<QLabel*>())
            if (label->buddy() == this && !label->text().trimmed().isEmpty()) {
                name = label->text();
                break;
            }
    if (name.isEmpty()) name = objectName();
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

void TQDXSpinEditFloat::ShowRefusal() {
    const QString why = Refusal();
    if (why.isEmpty()) return;
    MarkRefused(true);
    QMessageBox::warning(this, window()->windowTitle().trimmed(), why);
    // Done after the modal box has closed, since the box holds the focus while open. Selecting
    // everything lets the next key replace the text.
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TQDXSpinEditFloat::Refuse(const QString& aTyped) {
    // Collects successive refusals, so that the message quotes all of them.
    fRefused += aTyped;
    GoBack();
    // Typing on after a refusal goes behind what is there: only a new selection made by the user
    // starts the number over (and forgets the refusal).
    if (hasSelectedText()) setCursorPosition(static_cast<int>(selectionEnd()));
    QApplication::beep();
    MarkRefused(true);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), Refusal(), this);
}

void TQDXSpinEditFloat::TextChanged() {
    // Emptying the edit starts the number over, so earlier refusals no longer count.
    if (text().isEmpty()) fRefused.clear();
    const std::optional<long double> value = TypedValue();
    if (!value) {
        GoBack();
        return;
    }
    MarkRefused(false);
    // Going from "1" to "1.0" changes the text but not the value, and listeners hear nothing.
    if (value == fShownValue) return;
    // Stored before the signal, so a listener that changes the text again is compared with the
    // value it was just told.
    fShownValue = value;
    emit ValueTyped(*value);
}

// Makes the present value the one GoBack returns to. fShownValue, the value listeners hold, starts
// out equal to it.
void TQDXSpinEditFloat::StartTyping() {
    fStartValue = TypedValue();
    fShownValue = fStartValue;
}

// If typing began at 5 and listeners were told 7, a refusal tells them 5 again, once; further
// refusals find both values equal and stay silent.
void TQDXSpinEditFloat::GoBack() {
    if (!fStartValue || fShownValue == fStartValue) return;
    fShownValue = fStartValue;
    emit ValueTyped(*fStartValue);
}

void TQDXSpinEditFloat::MarkRefused(bool aRefused) {
    if (aRefused == fMarked) return;
    fMarked = aRefused;
    QPalette shown = palette();
    shown.setColor(QPalette::Text,
                   aRefused ? QColor(Qt::red) : QApplication::palette(this).color(QPalette::Text));
    setPalette(shown);
    if (!aRefused) QToolTip::hideText();
}

// Stops at the first field that is not acceptable, brings it into view with its reason and returns
// false. Disabled, read-only and editor-disabled fields are passed over.
bool AcceptNumberFields(QWidget* aForm) {
    for (TQDXSpinEditFloat* edit : aForm->findChildren<TQDXSpinEditFloat*>()) {
        if (!edit->isEnabledTo(aForm) || edit->isReadOnly() || !edit->EditorEnabled()) continue;
        // A field on a tab page that is not shown counts; one hidden on purpose does not.
        QTabWidget* tabs = nullptr;
        QWidget* page = nullptr;
        bool hidden = false;
        for (QWidget* w = edit; w && w != aForm; w = w->parentWidget()) {
            // QTabWidget keeps its pages in a QStackedWidget, so a page's parent is the stack and
            // the tab widget is the stack's parent. The stack hides the pages not in front, so
            // being hidden counts only for widgets outside a stack.
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (stack && !tabs) {
                tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
                page = w;
            }
            if (w->isHidden() && !stack) hidden = true;
        }
        if (hidden || edit->Acceptable()) continue;
        // The page must be in front before ShowRefusal, which gives the edit the focus.
        if (tabs) tabs->setCurrentWidget(page);
        edit->ShowRefusal();
        return false;
    }
    return true;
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
    int unitWidth = 0;
    if (fUnit && !fUnit->text().isEmpty()) {
        constexpr int kGap = 3;
        unitWidth = fontMetrics().horizontalAdvance(fUnit->text()) + 2 * kGap;
        // With a width of 100, arrows of 16 and a text of 20, the label starts at 58 and is 23
        // wide, leaving 3 pixels on either side of the text before the arrows at 84.
        fUnit->setGeometry(width() - buttonWidth - unitWidth, 0, unitWidth - kGap, height());
    }
    // The text stops short of the unit and the arrows instead of running under them.
    setTextMargins(0, 0, buttonWidth + unitWidth, 0);
    FButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

QString TQDXSpinEditFloat::Unit() const {
    return fUnit ? fUnit->text() : QString();
}

void TQDXSpinEditFloat::SetUnit(const QString& aUnit) {
    if (!fUnit) {
        if (aUnit.isEmpty()) return;
        fUnit = new QLabel(this);
        fUnit->setObjectName(QStringLiteral("unit"));
        fUnit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Clicks on the unit reach the edit beneath it.
        fUnit->setAttribute(Qt::WA_TransparentForMouseEvents);
        fUnit->setForegroundRole(QPalette::PlaceholderText);
    }
    fUnit->setText(aUnit);
    fUnit->setVisible(!aUnit.isEmpty());
    PlaceButton();
}

void TQDXSpinEditFloat::resizeEvent(QResizeEvent* aEvent) {
    QLineEdit::resizeEvent(aEvent);
    PlaceButton();
}

void TQDXSpinEditFloat::changeEvent(QEvent* aEvent) {
    QLineEdit::changeEvent(aEvent);
    // Both changes can alter the text height, the arrow width and the unit's width.
    if (aEvent->type() == QEvent::FontChange || aEvent->type() == QEvent::StyleChange) {
        setMinimumHeight(MinHeight());
        PlaceButton();
    }
}

// ---------------------------------------------------------------------------------------------
// Focus

void TQDXSpinEditFloat::focusInEvent(QFocusEvent* aEvent) {
    QLineEdit::focusInEvent(aEvent);
    // A refused text keeps the earlier starting value, so GoBack still has a number to return to.
    if (Acceptable()) StartTyping();
    // A returning pop-up menu or window switch is no entering of the edit.
    const Qt::FocusReason reason = aEvent->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    // With the left button down, the click itself is placing the cursor or starting a selection.
    if (fAutoSelect && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TQDXSpinEditFloat::focusOutEvent(QFocusEvent* aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    const Qt::FocusReason reason = aEvent->reason();
    // The edit's own context menu also takes the focus as a pop-up, and opening it must not
    // reformat a half-typed number.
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
    // The menu settled its commands when it was created, so the edit's real state can return
    // before the menu opens.
    setReadOnly(readOnly);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, so the menu deletes itself on closing.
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
