#pragma once

// The property inspector: a 240-pixel column that lists the editable properties of the selected
// items as rows the items describe in JSON, draws them itself and hands every edit back to the
// label through its property update.

#include "runtime/core/flags.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/describe/json_utils.h"
#include "runtime/model/observer.h"
#include "visual/component/label_vcl.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

class QColorDialog;
class QComboBox;
class QFileDialog;

namespace qdx::vcl {

class TQDXLabelVCL;

enum class TQDInspectorOption : uint8_t { ioEditTextOnCreate, ioMouseWheel, ioSelMapImage };
using TQDInspectorOptions = TFlags<TQDInspectorOption, uint8_t>;

enum class TTimerType : uint8_t { ttNumUp, ttNumDown };

// The scroll codes of the vertical bar, as the keyboard and the bar's arrows send them.
enum class TInsScroll : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scThumb,
    scTop,
    scBottom,
    scEnd
};

class TQDXBaseInspector : public QAbstractScrollArea, public IQDObserver {
    Q_OBJECT
public:
    explicit TQDXBaseInspector(QWidget* aParent = nullptr);
    ~TQDXBaseInspector() override;

    TQDXLabelVCL* Kestro() const { return fBaseLab; }
    void SetLabel(TQDXLabelVCL* aValue);

    TQDXInpectorBaseTypes InspectPropBase() const { return fInsTypesBase; }
    void SetInspectPropBase(TQDXInpectorBaseTypes aValue) { fInsTypesBase = aValue; }
    TQDXInpectorTypes InspectProp() const { return fInsTypes; }
    void SetInspectProp(TQDXInpectorTypes aValue) { fInsTypes = aValue; }
    TQDInspectorOptions Options() const { return fOptions; }
    void SetOptions(TQDInspectorOptions aValue) { fOptions = aValue; }

    QColor BackColor() const { return fBackColor; }
    void SetBackColor(const QColor& aValue) { SetShownColor(fBackColor, aValue); }
    QColor TitleColor() const { return fTitleColor; }
    void SetTitleColor(const QColor& aValue) { SetShownColor(fTitleColor, aValue); }
    QColor ValueColor() const { return fValueColor; }
    void SetValueColor(const QColor& aValue) { SetShownColor(fValueColor, aValue); }
    QColor EditColor() const { return fEditColor; }
    void SetEditColor(const QColor& aValue) { fEditColor = aValue; }
    QColor SelColor() const { return fSelColor; }
    void SetSelColor(const QColor& aValue) { fSelColor = aValue; }
    QColor SelButColor() const { return fSelButColor; }
    void SetSelButColor(const QColor& aValue) { fSelButColor = aValue; }
    QColor ArrowColor() const { return fArrowColor; }
    void SetArrowColor(const QColor& aValue) { fArrowColor = aValue; }

    // Copies options, row groups and colours of another inspector (not BackColor, not the label).
    void Assign(const TQDXBaseInspector& aSource);
    // Takes the colours of the palette in force.
    void Loaded();

    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duInspector; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override;

    // The rows, the editor state and the geometry, as the control uses them.
    const TJsonArray& Rows() const { return fJsonA; }
    const TDataEdit& EditState() const { return fEdit; }
    int32_t TopIndex() const { return fTopIndex; }
    int32_t NumRows() const { return fNumRows; }
    int32_t VisibleRows() const { return fVisibleRows; }
    double Size24() const { return fSize24; }
    const QFont& TitleFont() const { return ftb; }
    int32_t LeftGap() const { return fLeftGap; }
    int32_t RightGap() const { return fRightGap; }
    int32_t ScrollBarSize() const { return fScrollBarsize; }
    bool ScrollBarShown() const { return fRightGap > 4; }
    const QImage& BackImage() const { return fBackSurf; }
    const QImage& EditImage() const { return fBackEdit; }
    QComboBox* ComboList() const { return fComboList; }
    QColorDialog* ColorDialog() const { return fColorDialog; }
    QFileDialog* OpenPicture() const { return fOpenPicture; }
    QTimer& Timer() { return fTimer; }

    void VScroll(TInsScroll aCode, int32_t aPos = 0);
    void Edit(int32_t aRow, int32_t aProp);
    void PropEditor(int32_t aRow, int32_t aProp);
    void Draw(int32_t aRow, int32_t aProp);
    void IncValue();
    void DecValue();
    void IniTimer(TTimerType aType);
    void OnTimer();
    void PasteFromClipBoard();
    bool KeyBarcodeValid(QChar aKey) const;
    void ExitControl();

protected:
    void FillInspector(bool aReset);
    void UpdateScrollBars();
    void UpdateVertScroll();
    void GetDPIs();

    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    bool focusNextPrevChild(bool aNext) override;
    void scrollContentsBy(int aDx, int aDy) override;
    // A move to another screen reads its density again, as a display change does.
    bool event(QEvent* aEvent) override;
    bool viewportEvent(QEvent* aEvent) override;

    bool fImgMap = false;

private:
    // The colours that show at once repaint the whole list.
    void SetShownColor(QColor& aField, const QColor& aValue);

    // Painting: inspector_paint.cpp
    void DrawProp(QPainter& aPainter, const TJsonObject& aRow, int aIndex, float aPosY,
                  bool aCellOnly);
    void DrawTitle(QPainter& aPainter, const TJsonObject& aRow, const std::string& aKey,
                   TQDXInsCol aCol, float aTop);
    void DrawValue(QPainter& aPainter, const TJsonObject& aRow, int aIndex, TQDXInsProp aKind,
                   const QRectF& aCell, float aPosY, float aTitleTop);
    void DrawCheckBox(QPainter& aPainter, const QRectF& aCell, bool aChecked);
    void DrawButton(QPainter& aPainter, const QRectF& aRect, const QString& aCaption);
    void DrawAlignButton(QPainter& aPainter, QPointF aAt, bool aVertical, int aKind,
                         bool aSelected);
    void DrawListValue(QPainter& aPainter, const TJsonObject& aRow, int aIndex);
    void DrawEdit();
    void CopyToScreen();

    // Editing: inspector_edit.cpp, inspector_keys.cpp, inspector_lists.cpp
    TJsonObject* RowAt(int32_t aRow);
    std::optional<TJsonObject> Send(int32_t aRow, int32_t aProp, const char* aMember,
                                    const TJsonObject::value_type& aValue, int32_t aPos = -1);
    void StoreAnswer(int32_t aRow, int32_t aProp, const char* aValueKey,
                     const std::optional<TJsonObject>& aAnswer, const char* aMember);
    void UpdateLinkedProp(const std::optional<TJsonObject>& aAnswer);
    bool LocatePos(int32_t aKind, int32_t aPos, int32_t aType);
    void UpdateNumberProp();
    // The typed number within the row's range is sent; other text stays as typed.
    void SendTypedNumber(bool aReformat);
    // The number the open box's text says, as the cell takes it: whole for an integer cell,
    // to thousandths for another; nothing for a text that is no number.
    std::optional<double> TypedNumber() const;
    // Leaving the open number box: the value it takes in aValue, or the message refusing it.
    QString NumberRefusal(const TJsonObject& aRow, double aShown, double& aValue) const;
    // Enter: a value outside the row's range is refused with a message; the value the box
    // opened with is restored.
    void CommitNumber();
    // Closes an open box as Enter does; leaving the box by a click elsewhere, Tab, a scroll or
    // the focus going takes this way.
    void CloseEdit();
    // Closes an open box where the inspector cannot send to the items it edits (the selection
    // changed, the window or the inspector goes): they keep the value they took as it was
    // typed, which is what Enter takes, or, where Enter refuses, each gets back what it held as
    // the cell opened and the same message shows once control is back in the event loop (none
    // without aTell).
    void LeaveEdit(bool aTell = true);
    // Escape: the box closes and the cell gets back the value it opened with.
    void CancelEdit();
    // A refusal's take-back of all the open cell applied (TakeBackCellEdit). What it tells the
    // views may rebuild the rows and resize the viewport meanwhile: the cell is being left
    // already, and the rows read then are another selection's.
    void TakeBackCell();
    void HideList();
    void SendText();
    void InsertChar(const QString& aChars);
    void TypeChar(QChar aKey);
    void KeyBackspace();
    void ResetEdit();
    QString FormatEdit(double aValue) const;
    // Whether the open number box's row takes aValue: its bounds as the box writes them count
    // as within.
    bool InRowRange(double aValue) const;
    void ClickAlign(int32_t aRow, int aButton, int aVertKind);
    bool PressProp(int32_t aRow, int32_t aProp, TQDXInsProp aKind, int aX, int aY);
    // A press at aAt on the rows: the first cell hit acts; with aBoxesOnly only a text or number
    // cell does. False when nothing acted.
    bool PressAt(QPoint aAt, bool aBoxesOnly);
    std::optional<QString> ChooseImage();
    std::optional<QString> EditMemo(const QString& aText);
    template <class TDialog> void EditInDialog();
    void ShowList(int32_t aRow, int32_t aProp, float aTop);
    // The row and property of the open list cell, which the list then closes; nothing when no
    // list cell is open.
    std::optional<std::pair<int32_t, int32_t>> CloseListCell();
    void OnComboIndex(int aIndex);
    void OnComboText(int aIndex);

    QPointer<TQDXLabelVCL> fBaseLab;
    QImage fBackSurf;
    QImage fBackEdit;
    QFont ft, ftb, fEditFont;
    TJsonArray fJsonA = TJsonArray::array();
    TJsonObject fJsonV = TJsonObject::object();
    TQDXInpectorBaseTypes fInsTypesBase;
    TQDXInpectorTypes fInsTypes;
    QColorDialog* fColorDialog = nullptr;
    QFileDialog* fOpenPicture = nullptr;
    QComboBox* fComboList = nullptr;
    // The cell the list is open for: a choice applies only while it is, whatever keys the list
    // still gets afterwards; -1 when none is.
    int32_t fListRow = -1;
    int32_t fListProp = 0;
    QColor fTitleColor, fBackColor, fValueColor, fEditColor, fSelColor, fSelButColor, fArrowColor,
        fSelTextColor, fButColor, fButPresColor, fCapButColor, fCapButPresColor, fCheckBorder,
        fCheckLine, fBorder;
    TDataEdit fEdit;
    float fEditOpenedWith = 0;
    // Set while a typed number is applied on the way: a value an item refuses then is left for
    // Enter to check.
    bool fTypingNumber = false;
    // The message of an item that refused the number last typed; Enter sends it again and
    // meets the same refusal.
    std::optional<QString> fTypedRefusal;
    bool fTakingBack = false;
    // Counts the readings of the rows from the selection; whether the last update was followed
    // by one.
    uint64_t fRowReads = 0;
    bool fAnswerRead = false;
    QString fEditOpenedText;
    int32_t fTopIndex = 0;
    int32_t fOldIndex = 0;
    int32_t fNumRows = 0;
    int32_t fVisibleRows = 0;
    int32_t fLeftGap = 11;
    int32_t fRightGap = 4;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    int32_t fContentHeight = 0;
    int32_t fScrollBarsize = 0;
    int32_t fLastTopIndex = -1;
    int32_t aSPos = 0;
    int32_t aSNum = 0;
    QTimer fTimer;
    TTimerType fTypeTimer = TTimerType::ttNumUp;
    TQDInspectorOptions fOptions;
    double fSize24 = 10;
    bool fFullRedraw = true;
    Qt::Alignment fTitleAlign = Qt::AlignLeft; // stays as the last caption set it
    QRectF fCellRect;
    bool fSettingBar = false;
};

// The published control: on creation it tells the row writers this screen's density.
class TQDXInspector : public TQDXBaseInspector {
    Q_OBJECT
    Q_PROPERTY(qdx::vcl::TQDXLabelVCL* Kestro READ Kestro WRITE SetLabel)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(QColor TitleColor READ TitleColor WRITE SetTitleColor)
    Q_PROPERTY(QColor ValueColor READ ValueColor WRITE SetValueColor)
    Q_PROPERTY(QColor EditColor READ EditColor WRITE SetEditColor)
    Q_PROPERTY(QColor SelColor READ SelColor WRITE SetSelColor)
    Q_PROPERTY(QColor SelButColor READ SelButColor WRITE SetSelButColor)
    Q_PROPERTY(QColor ArrowColor READ ArrowColor WRITE SetArrowColor)
public:
    explicit TQDXInspector(QWidget* aParent = nullptr);
};

} // namespace qdx::vcl
