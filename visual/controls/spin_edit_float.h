#pragma once

// The numeric input of the dialogs: a line edit holding a decimal number with a fixed count of
// decimals (or, with Digits 0, a whole number) in the user's locale, with two arrow buttons at
// its right edge that step the value. The value lives only in the text.
//
// What the user types stays what can become a number of the edit's kind; a text that is not a
// finished number within the bounds is never replaced by another value: the edit says why it
// refuses it, and the dialog's Ok asks the edits first (AcceptNumberFields).

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace qdx::vcl {

// The two arrows at the edit's right edge.
class TKsUpDown : public QWidget {
    Q_OBJECT
public:
    enum class TUDBtnType { btNext, btPrev };

    explicit TKsUpDown(QWidget* aParent);
    ~TKsUpDown() override;

    // The width both arrows share: the style's scroll-bar width, at most 16 pixels.
    static int ButtonWidth(const QWidget* aWidget);

    QToolButton* UpArrow() const { return fUp; }
    QToolButton* DownArrow() const { return fDown; }

    std::function<void(TUDBtnType)> OnClick;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    // A step of +1 (up arrow) or -1 (down arrow); a click that arrives while one is being
    // handled is dropped.
    void ScrollMessage(int aPosition);

    QToolButton* fUp;
    QToolButton* fDown;
    bool fChanging = false;
};

class TQDXSpinEditFloat : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Digits READ Digits WRITE SetDigits)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(double Increment READ IncrementF WRITE SetIncrementF)
    Q_PROPERTY(double MinValue READ MinValueF WRITE SetMinValueF)
    Q_PROPERTY(double MaxValue READ MaxValueF WRITE SetMaxValueF)
    Q_PROPERTY(double Value READ ValueF WRITE SetValueF)
    Q_PROPERTY(qlonglong AsInteger READ GetValInt64 WRITE SetValInt64)

public:
    explicit TQDXSpinEditFloat(QWidget* aParent = nullptr);
    ~TQDXSpinEditFloat() override;

    int Digits() const { return FDigits; }
    void SetDigits(int aDigits);
    int Precision() const { return FPrecision; }
    void SetPrecision(int aPrecision);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool aEnabled);
    bool AutoSelect() const { return fAutoSelect; }
    void SetAutoSelect(bool aAutoSelect) { fAutoSelect = aAutoSelect; }
    long double Increment() const { return FIncrement; }
    void SetIncrement(long double aIncrement) { FIncrement = aIncrement; }
    long double MinValue() const { return FMinValue; }
    void SetMinValue(long double aValue) { FMinValue = aValue; }
    long double MaxValue() const { return FMaxValue; }
    void SetMaxValue(long double aValue) { FMaxValue = aValue; }

    // The number the text holds, not clamped; MinValue when the text is not a number.
    long double Value() const { return GetValue(); }
    long double GetValue() const;
    // With Digits > 0 shows the clamped value with Digits decimals and group separators; with
    // Digits 0 shows it rounded to a whole number, unclamped.
    void SetValue(long double aValue);

    // The text as a whole number (0 with Digits > 0 or when it is not one).
    int64_t AsInteger() const { return GetValInt64(); }
    int64_t GetValInt64() const;
    void SetValInt64(int64_t aValue);
    void SetAsInteger(int64_t aValue) { SetValInt64(aValue); }

    // The number typed when the text is a finished number of the edit's kind (whole with
    // Digits 0) within the bounds and no key was refused since the text was last replaced;
    // nothing otherwise.
    std::optional<long double> TypedValue() const;
    bool Acceptable() const { return TypedValue().has_value(); }
    // Why the text is not taken, naming the field and the numbers it takes; empty when it is.
    QString Refusal() const;
    // The field's caption: its accessible name, else the text of the label whose buddy it is,
    // else its object name.
    QString FieldName() const;
    // Shows the refusal in a message box titled like the edit's window and gives the edit the
    // focus with its text selected.
    void ShowRefusal();

    long double CheckValue(long double aValue) const;
    int64_t CheckValue(int64_t aValue) const;

    // The unit of the number, shown after it inside the edit, left of the arrows; empty for none.
    QString Unit() const;
    void SetUnit(const QString& aUnit);

    // Re-formats the current value.
    void ShowValue();

    // Copies Increment, Digits and Precision, then the value (clamped by this edit's bounds).
    void Assign(const TQDXSpinEditFloat& aSource);

    TKsUpDown* Button() const { return FButton; }

signals:
    // The number the edit now stands for changed: the number typed, stepped or set when the edit
    // takes its text, else the number it held before the user started typing, so that a dialog
    // that applies values at once never keeps a half-typed or refused one.
    void ValueTyped(long double aValue);

public:
    // The least height that shows a line of text inside the border.
    int MinHeight() const;

    virtual bool IsValidChar(QChar aKey) const;
    virtual void UpClick();
    virtual void DownClick();

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    void contextMenuEvent(QContextMenuEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    double IncrementF() const { return static_cast<double>(FIncrement); }
    void SetIncrementF(double aValue) { FIncrement = aValue; }
    double MinValueF() const { return static_cast<double>(FMinValue); }
    void SetMinValueF(double aValue) { FMinValue = aValue; }
    double MaxValueF() const { return static_cast<double>(FMaxValue); }
    void SetMaxValueF(double aValue) { FMaxValue = aValue; }
    double ValueF() const { return static_cast<double>(GetValue()); }
    void SetValueF(double aValue) { SetValue(aValue); }

    bool CanChangeText() const { return FEditorEnabled && !isReadOnly(); }
    QChar DecimalSeparator() const;
    int SeparatorPos() const;  // 1-based, 0 when the text has none
    void Step(int aDirection); // +1 up, -1 down
    void RecreateButton();
    void PlaceButton();
    void UpDownClick(TKsUpDown::TUDBtnType aButton);
    void PutBackValue();
    bool HandleEditingKey(QKeyEvent* aEvent);
    bool HandleBackspace();
    void HandleEnter(QKeyEvent* aEvent);
    void HandleCharacter(QChar aKey, QKeyEvent* aEvent);
    void DeleteSelection();
    // Types aKey over the selection or at the caret when the text can still become a number.
    void InsertTyped(QChar aKey);
    bool CanBecome(const QString& aText) const;
    void Refuse(const QString& aTyped);
    void TextChanged();
    void MarkRefused(bool aRefused);
    QString BoundText(long double aValue, bool aUpper) const;
    // aValue within the bounds, as SetValue shows it with Digits > 0; never a text that rounding
    // took past a bound.
    QString Formatted(long double aValue) const;
    // The text of a number field just cleared.
    QString ZeroText() const;

    int FPrecision = 9;
    int FDigits = 2;
    long double FMinValue = 0;
    long double FMaxValue = 0;
    long double FIncrement = 0.5L;
    TKsUpDown* FButton = nullptr;
    QLabel* fUnit = nullptr;
    bool FEditorEnabled = true;
    bool fAutoSelect = true;
    // The keys refused since the text was last replaced as a whole.
    QString fRefused;
    bool fMarked = false;
    // The number taken before the user started typing, and the one last reported.
    std::optional<long double> fStartValue;
    std::optional<long double> fShownValue;
    void StartTyping();
    void GoBack();
};

// Asks every number field of aForm that the user can type into whether it takes its text; the
// first that does not shows why (on its tab page) and false is returned.
bool AcceptNumberFields(QWidget* aForm);

} // namespace qdx::vcl
