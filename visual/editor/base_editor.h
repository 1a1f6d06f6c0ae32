#pragma once

// The designer control for one label document: a panel hosting the drawing surface, two scroll
// bars, the zoom, units, settings and rotate buttons and the ortho and grid-snap indicators. It
// keeps the editor's settings and observes its label, reacting to the label's notifications by
// laying the view out, repainting, switching cursors and typed coordinate input.

#include "runtime/editing/coord_input.h"
#include "runtime/model/observer.h"
#include "visual/editor/editor_types.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QScrollBar;
class QToolButton;

namespace qdx {
class TQDXBaseItem;
}

namespace qdx::vcl {

class TQDXBackEditor;
class TQDXGrid;
class TQDXInfoEd;
class TQDXLabelVCL;
class TQDXRulers;
class TQDXSelColors;

class TQDXBaseEditor : public QFrame, public IQDObserver {
    Q_OBJECT

public:
    // Positions in the display unit.
    using TQDXMouseEvent = std::function<void(QObject* aSender, Qt::MouseButton aButton,
                                              Qt::KeyboardModifiers aShift, float x, float y)>;
    using TQDXMouseMoveEvent =
        std::function<void(QObject* aSender, Qt::KeyboardModifiers aShift, float x, float y)>;

    explicit TQDXBaseEditor(QWidget* aOwner = nullptr);
    ~TQDXBaseEditor() override;

    // Room for a label with its rulers and bars; in a layout the editor takes what is left.
    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {200, 150}; }

    // --- Label binding
    TQDXLabelVCL* Kestro() const;
    void SetKestro(TQDXLabelVCL* aValue);
    bool Linked() const { return fLinked; }
    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duEditor; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override;

    // --- Settings objects
    TQDXRulers* Rulers() const { return fRulers; }
    void SetRulers(TQDXRulers* aValue);
    TQDXGrid* Grid() const { return fGrid; }
    void SetGrid(TQDXGrid* aValue);
    TQDXSelColors* SelectionColors() const { return fSelColors; }
    void SetSelectionColors(TQDXSelColors* aValue);

    // --- Properties
    TQDXZoom Zoom() const { return fZoom; }
    void SetZoom(TQDXZoom aValue);
    float ZScale() const { return fZScale; }
    float MoveX();
    float MoveY();
    void SetMoveX(float aValue);
    void SetMoveY(float aValue);
    TQDXSnapOptions Snap() const { return fSnap; }
    void SetSnap(TQDXSnapOptions aValue);
    bool OrtoLines() const { return fOrtoLines; }
    void SetOrtoLines(bool aValue);
    int Margin() const { return fMargin; }
    void SetMargin(int aValue);
    int Gap() const { return fGap; }
    void SetGap(int aValue);
    int SizeRef() const { return fSizeRef; }
    void SetSizeRef(int aValue);
    int SizePoint() const { return fSizePoint; }
    void SetSizePoint(int aValue);
    QColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(const QColor& aValue);
    QColor BackColor() const { return fBackColor; }
    TQDXBorderStyle BorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TQDXBorderStyle aValue) { fBorderStyle = aValue; }
    TQXDLabelPos LabelPosition() const { return fLabelPos; }
    void SetLabelPosition(TQXDLabelPos aValue);
    TQDXEditorOptions Options() const { return fOptions; }
    void SetOptions(TQDXEditorOptions aValue);
    bool EnabledMouseFilter() const { return fEnabledMouseFilter; }
    void SetEnabledMouseFilter(bool aValue);
    bool ShowRefLines() const { return fShowRefLines; }
    void SetShowRefLines(bool aValue) { fShowRefLines = aValue; }

    TQDXMouseEvent OnMouseDown;
    TQDXMouseEvent OnMouseUp;
    TQDXMouseMoveEvent OnMouseMove;

    // --- Operations
    // Painting and scroll handling stop until EndUpdate; no nesting.
    void BeginUpdate();
    void EndUpdate();
    void ScrollToItem(const TQDXBaseItem* aItem);
    void FillLanguage();
    // The label's drawing scale and display unit; 1 and millimetres while none is bound.
    int32_t DrawScale() const;
    TQDXUnits Units() const;
    void IncZoom();
    void DecZoom();
    void ShowZoom();
    void ShowUnits();
    void IniEdition(bool aInserting);
    // Empties the typed-value box; true repaints.
    void ResetInputText(bool aRepaint);
    // --- Keys (key_shortcuts.cpp, typed_input.cpp, text_paste.cpp)
    // The editor's shortcut rules for a key of the surface (aKey a Qt key code).
    void InputKeyDown(QObject* aSender, int& aKey, Qt::KeyboardModifiers aShift);
    // Ends in-place text editing with true (selection cleared, action reset); repaints.
    void ValidateImputText(bool aFinish);
    // The clipboard's text into the text being edited, at the caret.
    void PasteFromClipBoard();
    // Whether the typed-value box takes aKey at its caret.
    bool AcceptInputKey(QChar aKey) const;
    // Enter in the typed-value box: a point ("x,y", "@dx,dy", "@") or a length; an entry that
    // does not parse changes nothing.
    void ApplyInputText();
    // true lays the view out again; false repaints the rulers.
    void UpdateRulers(bool aResize);
    // Settings between editors: the label, ruler and grid settings and the options; not the
    // scroll positions.
    void Assign(const TQDXBaseEditor* aSource);
    // --- Commands (base_editor_commands.cpp, base_editor_settings.cpp). Each needs a bound
    // label and does nothing without one.
    // The limits of MoveX and MoveY in the display unit; 0 while no label is bound.
    float MinMoveValue() const;
    float MaxMoveValue() const;
    // A side (1 left, 2 right, 3 top, 4 bottom) of the single selected item in the display
    // unit; -1 when there is none or no label is bound.
    float SizeSelection(int16_t aSide) const;
    // Move the selection so that its left, top, right or bottom edge lies on the ruler guide.
    void AlignSelectedLeft();
    void AlignSelectedTop();
    void AlignSelectedRight();
    void AlignSelectedBottom();
    // The units button: the label's display unit goes to the next one of the editor mode.
    void ClickUnits();
    // The settings button.
    void ClickSettings();
    // The rotate button: left button a quarter turn to the left, right button to the right.
    void MouseDownRotate(Qt::MouseButton aButton);
    // The settings dialog; on OK its values become the editor's and the label's settings.
    void EditSettings();
    // The symbol picker run when the engine asks for a symbol; true when one was chosen.
    bool SelectSymbol();
    // Shows, hides and places the buttons and indicators by the options.
    void AdjustCtrls();
    // The zoom factor of the computed levels, then the view geometry (run by each surface
    // resize).
    void CustomZoom();
    void CheckDScroll();
    // Asks the surface to repaint.
    void RepaintSurface();

    // --- Children
    TQDXBackEditor* BackEditor() const { return fBackEdit; }
    QScrollBar* HorzScroll() const { return fHorzScroll; }
    QScrollBar* VertScroll() const { return fVertScroll; }
    QToolButton* ZoomButton() const { return fEbZoom; }
    QToolButton* UnitsButton() const { return fEbUnits; }
    QToolButton* SettingsButton() const { return fEbSettings; }
    QToolButton* RotateButton() const { return fEbRotate; }
    QMenu* ZoomMenu() const { return fPopZoom; }
    TQDXInfoEd* InfoOrto() const { return fInfoEdOrto; }
    TQDXInfoEd* InfoSnap() const { return fInfoEdSnap; }
    // The horizontal scroll bar's left margin and the vertical one's top margin.
    int HorzScrollLeft() const { return fHorzLeft; }
    int VertScrollTop() const { return fVertTop; }

    // Typed coordinate input.
    bool fBitText = false;
    QString feText;
    TQDXInputI fInput;
    int32_t fPosInput = 0;
    QString fLastCat;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    // The rotate button's presses of any mouse button.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    bool fIni = true;

private:
    void ChangeScrollHorz(int aValue);
    void ChangeScrollVert(int aValue);
    void ZoomMenuClicked(QAction* aItem);
    void PopUpZoom();
    void BuildZoomMenu();
    void LayoutChildren();
    // Sheet metrics from the label's measure, then a new layout.
    void Measure(const TQDChangeValue& aValue);
    void FollowSheet();
    void CursorByAction();
    // What a redraw of the rubber band does beside it: typed input on or off.
    void FollowRedraw();
    void EditText();
    void LabelDestroyed();
    // InputKeyDown's steps: a key for the typed-value box, a key of in-place text editing,
    // and an arrow that moves or resizes the selection.
    void InputBoxKey(int aKey);
    void TextEditKey(int aKey, Qt::KeyboardModifiers aShift);
    void SelectionArrowKey(int aKey, Qt::KeyboardModifiers aShift);
    // Moves the selection so that its edge aKind (as the label's SelectionBounds counts)
    // lies on the guide at aGuide thousandths of the display unit.
    void AlignSelected(int16_t aKind, int64_t aGuide, bool aHorizontal);
    int ScalePix(int aValue) const;

    QPointer<TQDXLabelVCL> fBaseLab;
    TQDXBackEditor* fBackEdit = nullptr;
    QScrollBar* fHorzScroll = nullptr;
    QScrollBar* fVertScroll = nullptr;
    TQDXRulers* fRulers = nullptr;
    TQDXInfoEd* fInfoEdOrto = nullptr;
    TQDXInfoEd* fInfoEdSnap = nullptr;
    QColor fBackColor;
    QColor fMarginColor;
    TQDXBorderStyle fBorderStyle = TQDXBorderStyle::bsSingle;
    TQXDLabelPos fLabelPos = TQXDLabelPos::lbTopLeft;
    TQDXGrid* fGrid = nullptr;
    int32_t fMoveX = 1000;
    int32_t fMoveY = 1000;
    TQDXSnapOptions fSnap;
    bool fOrtoLines = false;
    TQDXZoom fZoom = TQDXZoom::zm100;
    float fZScale = 1.0f;
    int32_t fMargin = 15;
    int32_t fSizeRef = 6;
    int32_t fSizePoint = 3;
    bool fLinked = false;
    TQDXEditorOptions fOptions;
    QToolButton* fEbZoom = nullptr;
    QToolButton* fEbUnits = nullptr;
    QToolButton* fEbSettings = nullptr;
    QToolButton* fEbRotate = nullptr;
    QMenu* fPopZoom = nullptr;
    TQDXSelColors* fSelColors = nullptr;
    int32_t fGap = 8;
    bool fEnabledMouseFilter = false;
    bool fShowRefLines = false;
    int fHorzLeft = 0;
    int fVertTop = 2;
};

} // namespace qdx::vcl
