#pragma once

// The drawing surface inside the editor panel: the view geometry (sheet, rulers, margins, zoom
// and scrolling), the screen resolution, the pointer and pick state of the input handling, the
// render context, and every conversion between base units, display values and pixels.

#include "runtime/core/records.h"
#include "runtime/editing/act_types.h"
#include "runtime/model/drawn_since.h"
#include "visual/editor/editor_types.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace qdx {
class TMouseFilter;
class TQDXBaseItem;
class TQDXBaseRichText;
struct TQDXItemEditArea;
} // namespace qdx

class QAction;
class QComboBox;
class QMenu;
class QTimer;

namespace qdx::vcl {

class TQDXBaseEditor;
class TQDXDraw;
class TQDXLabelVCL;

// Of the editor's pass over its sheet, the ground (margin, sheet, picture, grid, reference lines)
// when asked and the items of the drawing places from `from` to before `to`.
struct TSheetLayer {
    bool ground = true;
    size_t from = 0;
    size_t to = SIZE_MAX;
};

class TQDXBackEditor : public QWidget {
    Q_OBJECT

public:
    explicit TQDXBackEditor(TQDXBaseEditor* aOwner);
    ~TQDXBackEditor() override;

    TQDXBaseEditor* Editor() const { return fEditor; }
    TQDXDimScroll& DScroll() { return fDScroll; }
    // The editor that owns the surface is being destroyed: the focus its window hands on as it
    // closes is no step of the editor's to show.
    void EditorGoes() { fEditorGoing = true; }
    const TQDXDimScroll& DScroll() const { return fDScroll; }
    TQDXDraw& Drw() { return *fDrw; }
    TMouseFilter& MouseFilter() { return *fMouseFilter; }
    int32_t DPIX() const { return fDPIX; }
    int32_t DPIY() const { return fDPIY; }

    // --- Conversions. S is the label's drawing scale (1 unbound), Z the panel's zoom factor.
    // Pixel position to real-world base units.
    int64_t BaseMMX(int32_t x) const;
    int64_t BaseMMY(int32_t y) const;
    // A display value to base units, without the drawing scale.
    int64_t BaseMM(float v) const;
    // Real-world base units to pixel position.
    int32_t ScreenMMX(int64_t b) const;
    int32_t ScreenMMY(int64_t b) const;
    // A base-unit length in pixels at zoom 1, without offsets.
    float BaseToScreenX(int64_t b) const;
    float BaseToScreenY(int64_t b) const;
    // Pixels at zoom 1 to pixels at the zoom, with the view's offsets when asked.
    int32_t DrawDMMX(bool aWithOffset, float v) const;
    int32_t DrawDMMY(bool aWithOffset, float v) const;
    // A real-world display value to pixels, with the view's offsets when asked.
    int32_t CoordDX(bool aWithOffset, float v) const;
    int32_t CoordDY(bool aWithOffset, float v) const;
    // Pixels per display unit at the zoom, without the drawing scale.
    float FX() const;
    float FY() const;
    // Pixel position to a real-world display value.
    float WorldX(int32_t x, bool aOffset = true) const;
    float WorldY(int32_t y, bool aOffset = true) const;
    // Pixels to millimetres at zoom 1.
    float CoordX(int32_t p) const;
    int32_t BX() const { return fDScroll.lRuler; }
    int32_t BY() const { return fDScroll.tRuler; }
    int32_t CMX() const;
    int32_t CMY() const;
    int32_t MaxX() const { return CMX() + fDScroll.wScaleLab; }
    int32_t MaxY() const { return CMY() + fDScroll.hScaleLab; }
    float TranslateX() const;
    float TranslateY() const;

    // --- View
    void GetDPIs();
    void SetGap();
    int64_t Gap() const { return fGap; }
    // Lays the view out again: margins, zoom fitting, scroll ranges; then repaints.
    void Resize();
    // Repaints when painting is allowed and clears the change hint.
    void DrawEditor();
    void ScrollItem(const TQDXBaseItem* aItem);
    void EnsureItemVisible(const TQDXBaseItem* aItem);
    void MoveScrollPoint(int32_t dx, int32_t dy);
    void ResetPoints(bool aNewLink);
    // After each pick: the panel's origin of relative typed entries becomes the picked base
    // point, (x, y) its pixel position, and the surface keeps it as the last picked point.
    void SetBasePoint(int32_t x, int32_t y);
    void SetBasePoint(const QPoint& aPoint) { SetBasePoint(aPoint.x(), aPoint.y()); }
    // The render context takes the link-point colour of the selection colours.
    void DrawLinkPointColor();
    // Cursor by id (0 the default arrow), as the label's cursor notifications ask.
    void SetCursorId(int aId);
    int CursorId() const { return fCursorId; }
    // How many repaints DrawEditor has asked for.
    int RepaintCount() const { return fRepaints; }
    // The surface follows what aNow notes of its items' drawing, no longer aWas's.
    void FollowNotes(TQDXLabelVCL* aWas, TQDXLabelVCL* aNow);

    // --- Pointer input (pointer_press.cpp, pointer_move.cpp, pointer_release.cpp,
    // pointer_wheel.cpp). X and Y are client pixels. Without a bound label, and off the
    // sheet, presses, moves and releases reach nothing.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                   bool aDouble = false);
    void MouseMove(Qt::MouseButtons aButtons, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // A double click at (X, Y): the word of the edited rich text there, else the label's
    // double click.
    void DblClick(int32_t X, int32_t Y);
    // aDelta is the wheel's turn, positive forwards.
    void WMMouseWheel(int32_t aDelta, Qt::KeyboardModifiers Shift);
    // True when a grip took the press, or the press lies outside the sheet's pixels.
    bool CheckDown(int32_t X, int32_t Y);
    // A band of the selection tool, or a drag of the selection or of a text, is under way: the
    // release of the left button ends it, wherever it comes.
    bool DragUnderWay() const;
    // The same, or a guide or a selection in the edited rich text being dragged: a press or a
    // release of another button meanwhile is passed over.
    bool LeftButtonDrags() const;
    // The hover cursor of the grip under the pointer.
    void CheckMove(int32_t X, int32_t Y);
    // The caret positions of the word around draw segment aIndex: a blank takes the word
    // before it on its line, else the one after it. False when there is none.
    static bool WordOfSegment(const TQDXBaseRichText& aRichText, int32_t aIndex, int32_t& aStart,
                              int32_t& aEnd);
    // The base point lies on the sheet (real-world base units, the scaled sheet once).
    bool BaseOnSheet() const;
    // The pick tolerance in real-world base units.
    int32_t PickGap() const;
    bool fDraggingRichTextSel = false;

    // --- Grid
    // The nearest grid line of a real-world coordinate, -1 without grid snap.
    int64_t GridX(int64_t v) const;
    int64_t GridY(int64_t v) const;
    void AdjustGrid();
    // The grid over the sheet, on a painter already zoomed and moved to the sheet's origin.
    void DrawGrid(QPainter& aCanvas) const;

    // --- Painting (editor_paint.cpp, editor_paint_overlays.cpp, rulers_paint.cpp)
    // The whole view on aCanvas in logical pixels: the widget, a test device or an offscreen
    // image run the same pass. aDest is the area to repaint; items that miss it are skipped.
    void Draw(QPainter& aCanvas, const QRegion& aDest);
    // The two halves of Draw: the sheet with its items, then the rulers, grips and marks over it.
    // aClipGround clips the sheet's colour and grid to aDest, not its picture, reference lines
    // and items.
    void DrawSheet(QPainter& aCanvas, const QRegion& aDest, bool aClipGround = false,
                   const TSheetLayer& aLayer = {});
    void DrawOverlays(QPainter& aCanvas);
    // Forgets the sheet kept between paints (sheet_cache.cpp): the next paint draws it afresh.
    void DropSheet();
    // What the last paint drew of the kept sheet: the whole view, the parts a step changed, or
    // nothing when it copied the sheet as it was.
    QRegion SheetDrawn() const;
    // The render context for a pass on aCanvas.
    void SetupDraw(QPainter& aCanvas);
    void DrawSelPoints(QPainter& aCanvas);
    // False when nothing aItem draws can reach aArea (pixels), so that a pass over part of the
    // view skips it.
    bool MayShowIn(const TQDXBaseItem& aItem, const QRegion& aArea) const;
    // The pixels aItem's drawing may cover within the view: what it draws (its DrawnBounds,
    // measured from its drawing) and the marks the screen draws at a size of their own about it
    // (MarkReach); the whole view for an item without extent.
    QRect ItemArea(const TQDXBaseItem& aItem) const;
    // The same for what an item draws, aDrawn in base units.
    QRect DrawnArea(const TQDXRect& aDrawn) const;
    // What the paints drew of the kept sheet since the last call: none when they copied it as it
    // was kept, the whole view when one drew it afresh.
    QRegion TakeSheetRedrawn() { return std::exchange(fSheetRedrawn, {}); }
    // Pixels about what an item draws that its drawing may still colour at this zoom:
    // anti-aliasing, hairlines, the rounding to pixels and the data mark.
    int MarkReach() const;
    // A pass over part of the view asks the label for the items whose drawing meets the part in
    // base units (BaseArea: each part widened by MarkReach), found in its bounds index.
    std::vector<TQDXRect> BaseArea(const QRegion& aArea) const;
    // The pixels of the sheet a step of the selection may change: where the selected items and
    // the links that follow them draw, and the reference lines; while a text is edited in place,
    // the selected items' boxes too, within which it draws its caret and selection.
    QRegion SelectionArea() const;
    // The pixels of the sheet that items joining or leaving the selection since it was aWas change:
    // what each drew before (as the label's index measured it then) and draws now; the whole view
    // where the index holds no such measure.
    QRegion Reselected(const std::vector<TQDXBaseItem*>& aWas) const;
    // All the pixels a drag step may change: the SelectionArea, the grips, the snap marker, the
    // typed-value box and the rulers; the whole view while the rich-text toolbar shows.
    QRegion DragArea() const { return DragArea(SelectionArea()); }
    // The same with the SelectionArea as aSelection, measured once for both.
    QRegion DragArea(const QRegion& aSelection) const;
    // Steps that change only the selected items and what follows them (repaint_steps.cpp):
    // the kept sheet is redrawn only over the DragArea before and after aChange.
    // A step of a drag or a move by the keyboard: unless it scrolled or zoomed the view.
    void SelectedItemsStep(const std::function<void()>& aChange);
    // A press or a band of the selection tool (aPick, the label's own pick): when it changed no
    // more than which items are selected.
    void SelectionStep(const std::function<void()>& aPick);
    // A step of in-place text editing (a key typed, a click or drag in the edited text, a
    // formatting command, the focus coming or going): what it changes of the text edited, its
    // caret and selection, and of which items are selected, is redrawn where they were and are;
    // anything else it changed (other items noted, the view, a label setting) draws the sheet
    // afresh.
    void EditingStep(const std::function<void()>& aChange);
    // A text is edited in place (a new one typed, or an existing one), or the rich-text toolbar
    // shows.
    bool EditingInPlace() const;
    // The edit of whole items the label is reporting as closed, or a repaint a change within an
    // open one asks for (a dialog's): when the kept sheet showed the view as the edit found it, or
    // was drawn while it was open, and the edit changed no more than its items, the sheet is
    // redrawn only where they drew since it opened and draw now, and the view repainted; false,
    // having done nothing, otherwise.
    bool ItemsEdited();
    // The outline of a flowchart shape or of the picked polyline points; empty for other kinds.
    QPainterPath GetPath(TQDXDrawType aType) const;
    // Builds and shows the typed-value box; DrawInput repaints it once shown.
    void PrepareInput();
    void DrawInput();
    void DrawShape();
    QRectF InputRect() const { return rText; }
    // The transient overlays (overlays_followed.cpp): the outline of a band or of the item being
    // drawn, the snap marker and the typed-value box, drawn over the kept sheet from the input
    // state at every paint. After every input and every notification of the label, what they
    // show is compared with what they showed, and where they were and are is repainted: an
    // ending that asks for no repaint of its own (a band over nothing, a box closed by a key)
    // erases them all the same.
    void FollowOverlays();
    // Rulers, their guide marks and the guide and reference lines.
    void CheckTickPos(bool aVertical);
    void PaintRulers(QPainter& aCanvas);
    void PaintLeftRightRuler(QPainter& aCanvas, const QColor& aBand, float h, const QFont& aFont,
                             const QColor& aText);
    void PaintTopBottomRuler(QPainter& aCanvas, const QColor& aBand, float h, const QFont& aFont,
                             const QColor& aText);
    void DrawAlignLines(QPainter& aCanvas);
    void DrawRefLines(QPainter& aCanvas, TQDXDraw& aDrw);
    // Tick state of the ruler being painted; aPosT (the label step) is kept between paints.
    float maxUnit = 0;
    double posL = 0;
    float aPosT = 0;
    float aSize1 = 0, aSize2 = 0;
    float pos100 = -1, pos50 = -1, pos10 = -1, pos5 = -1, pos2 = -1, pos1 = -1, pos01 = -1,
          pos02 = -1, pos05 = -1;
    float fIncS = 0;

    // --- State of the input handling
    TQDXChanges fChanges;
    QPoint PO, LP, CO, PO2, RP, SP, fTextClickPos;
    bool fInserting = false;
    int64_t fBaseX = 0, fBaseY = 0;
    int64_t fLBaseX = 0, fLBaseY = 0;
    int64_t fDiv = 0;
    bool fDrawLast = false;
    TQDLink fLink;
    TQDXRef fRef;

    // --- Keys (key_characters.cpp, key_text.cpp, typed_input.cpp). A key runs the panel's
    // shortcut rules (KeyDown), then its characters (KeyPress); nothing happens without a
    // bound label.
    // aKey is a Qt key code; a Tab comes back as 0, consumed.
    void KeyDown(int& aKey, Qt::KeyboardModifiers aShift);
    // One typed character: into the typed-value box while a drawing action waits for a point,
    // else into the text being edited in place; dropped otherwise.
    void KeyPress(char32_t aKey);
    // Applies the typed point (the panel's fInput base point) or length (its BV) as a pick.
    void InputText();
    void InputValue();
    // The in-place text keys: Backspace and Delete (the selected characters, else the one
    // before or after the caret), the arrows (Ctrl jumps words, Shift selects) and the insertion
    // of characters or a pasted piece at the caret. A rich text is edited in its markup, so its
    // formatting stays around the change.
    void TextBackspace() { EraseInText(true); }
    void TextDelete() { EraseInText(false); }
    void TextArrow(int aKey, Qt::KeyboardModifiers aShift);
    void InsertIntoText(const QString& aPiece);

    // --- In-place text: the caret from a click, line and word moves, and the caret positions
    // of a rich text as positions of its plain text (text_caret.cpp, rich_text_hit.cpp).
    // Clicks are client pixels; the item is the label's first selected one.
    int32_t CalcCursorPosFromClick(int32_t X);
    bool CalcRichTextHitTestFromClick(int32_t X, int32_t Y, int32_t& aPos, int32_t& aSegIdx,
                                      int32_t& aPosInSeg);
    int32_t CalcRichTextCursorPosFromClick(int32_t X, int32_t Y);
    int32_t CalcRichTextLineMove(int32_t aPosition, bool aUp);
    static int32_t FindPrevWordBoundary(const QString& aText, int32_t aPosition);
    static int32_t FindNextWordBoundary(const QString& aText, int32_t aPosition);
    static void NormalizeRichTextSelectionPositions(const TQDXBaseRichText* aRichText,
                                                    int32_t& aStart, int32_t& aEnd);
    static int32_t NormalizeRichTextPosition(const TQDXBaseRichText* aRichText, int32_t aPosition);

    // --- Formatting of the edited rich text and its toolbar (rich_text_format.cpp,
    // rich_text_toolbar.cpp). A command that applies stores the new markup as one undo step
    // and returns true; one that does not stores nothing.
    bool ApplyRichTextFormat(TQDXBaseRichText* aRichText, int32_t aSelStart, int32_t aSelEnd,
                             const QString& aOpenTag, const QString& aCloseTag);
    bool ApplyRichTextColorFormat(TQDXBaseRichText* aRichText, int32_t aSelStart, int32_t aSelEnd,
                                  const QString& aTag, TAlphaColor aColor);
    bool ApplyRichTextAlignment(TQDXBaseRichText* aRichText, int32_t aPosition,
                                TQDXHorzAlign aAlign);
    void InsertLineBreak();
    void ApplyFontNameToSelection(const QString& aName);
    void ApplySizeToSelection(int32_t aSize);
    void DrawRichTextToolbar(QPainter& aCanvas);
    bool HandleToolbarClick(int32_t X, int32_t Y);
    void CreateToolbarPopups();
    void ShowFontCombo();
    void FontComboChanged();
    void OnSizeMenuClick(QAction* aItem);
    // The markup position of a selection's end at plain position aEnd: right after the last
    // selected character.
    static int32_t SelectionEndInMarkup(const TQDXBaseRichText& aRichText, int32_t aEnd);
    // The rich text being edited: the label's first selected item when it is one.
    TQDXBaseRichText* EditedRichText() const;
    bool ToolbarVisible() const { return fToolbarVisible; }
    const std::vector<QRectF>& ToolbarRects() const { return fToolbarRects; }
    QMenu* SizePopup() const { return fSizePopup; }
    QWidget* FontComboForm() const { return fFontComboForm.get(); }
    QComboBox* FontCombo() const { return fFontCombo; }
    // Where the size menu and the font list open; the mouse cursor when unset (tests set it).
    std::function<QPoint()> fPopupPos;

protected:
    bool event(QEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    // The steps of a press, a move and a drag (pointer_press.cpp, pointer_move.cpp).
    void PressText(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // The release that ends a press on the text edited in place: a click puts the caret there,
    // a drag ends the text's move.
    void ReleaseText(int32_t X, int32_t Y);
    void PressDrawing(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void PressLink(Qt::KeyboardModifiers Shift);
    void MoveDrawing(int32_t X, int32_t Y);
    void DragSelected(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // One step of a drag of the selection or of one of its grips to (X, Y).
    void MoveSelected(int32_t X, int32_t Y);
    void DragPoint(int64_t dx, int64_t dy);
    // The snap modes in their order at the base point; the first point found goes to fRef,
    // shown at its pixel position.
    bool SearchSnap(bool aTangent, bool aPerpendicular, bool aExcludeSelected);
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // Tab is an editing key here, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* aEvent) override;
    // A band or drag that the release can no longer reach (the focus went to another window, the
    // surface was hidden) ends as that release would, where it was last shown.
    void focusOutEvent(QFocusEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void EndDrag();

private:
    float Zoom() const;
    int32_t Scale() const;
    // The centre of an item in pixels at the zoom, without margins and scrolling.
    int32_t CenterPixelX(int64_t b) const;
    int32_t CenterPixelY(int64_t b) const;

    TQDXBaseEditor* fEditor;
    TQDXDimScroll fDScroll;
    std::unique_ptr<TQDXDraw> fDrw;
    std::unique_ptr<TMouseFilter> fMouseFilter;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    int64_t fGap = 0;
    int fCursorId = 0;
    int fRepaints = 0;
    // The repaints asked for while the label's item edit numbered fEditSerial was open: that
    // edit's own, which the edit's area covers (ItemsEdited).
    uint32_t fEditSerial = 0;
    int fEditRepaints = 0;
    // What each item of the edit numbered fEditDrawnSerial drew since it opened, base units:
    // the sheet may show any of it until it is drawn again there.
    uint32_t fEditDrawnSerial = 0;
    std::vector<TQDXRect> fEditDrawn;
    // While a step runs, a repaint it asks for waits for the step's end, which repaints the area
    // the step changed.
    bool fDragStep = false;
    bool fDragRepaint = false;
    // Runs aChange so; whether it asked for a repaint. Left by an exception: the whole view.
    bool HoldRepaints(const std::function<void()>& aChange);
    // A change of the items selected before or after it, and of the links that follow them, of
    // their states and of the text edited in place (SelectionStep, EditingStep) without the
    // repaint: when the kept sheet showed the view before it and it changed nothing else, the
    // sheet is redrawn only where those items drew and draw, and what each item it selects or
    // lets go drew before. Whether the view is to be repainted.
    bool SelectedChange(const std::function<void()>& aChange);
    // A host's change of the selection through the label (TQDXBaseLabel::SetSelectionStep), as
    // a click of the selection tool changes it; within a step of the editor's own it is that
    // step's.
    void HostSelectionStep(const std::function<void()>& aChange);
    // The selected items and the links that follow them.
    std::vector<TQDXBaseItem*> SelectedAndLinked() const;

    // The drawn sheet kept between paints, with what it was drawn from (sheet_cache.cpp).
    struct TSheetCache;
    struct TSheetCacheDeleter {
        void operator()(TSheetCache* aCache) const;
    };
    std::unique_ptr<TSheetCache, TSheetCacheDeleter> fSheet;
    // The view as an item edit found it: the label's counts as it opened, and the repaints
    // asked for before it.
    struct TSheetBefore {
        const TQDXItemEditArea& edit;
        int repaints;
    };
    // The key's part that the document's changes leave alone: the view, the editor's colours
    // and grid, the layers.
    struct TSheetParts {
        uint64_t fixed = 0;
        bool withSelection = true;
        // What a text edited in place shows beside its text: its caret, its selection, the focus.
        uint64_t look = 0;
    };
    // The key's part that follows the document: the repaints asked for and the label's counts of
    // changes.
    struct TSheetCounts {
        int repaints = 0;
        uint64_t changes = 0;
        uint64_t states = 0;
    };
    TSheetParts SheetParts(QImage::Format aFormat, qreal aRatio, bool aWithSelection) const;
    TSheetCounts SheetCounts() const;
    static uint64_t SheetKey(const TSheetParts& aParts, const TSheetCounts& aCounts);
    // aWithSelection false leaves out what a selection step changes: the items' states, the
    // editor's action and step, and the repaints asked for.
    uint64_t SheetKey(QImage::Format aFormat, qreal aRatio, bool aWithSelection = true) const;
    // The number of the item edit open now that reaches no further than its items; 0 without.
    uint32_t EditDrawnIn() const;
    // aArea within the view, as its bounding box when it has too many parts to clip to.
    QRegion WithinView(const QRegion& aArea) const;
    void SheetFormat(QImage::Format& aFormat, qreal& aRatio) const;
    // Whether the kept sheet shows the view as it stands.
    bool SheetKept() const;
    // When the kept sheet showed the view as aBefore: the view changed only in aArea since, by
    // changes of items from drawing place aFrom on, and true; false, changing nothing, otherwise.
    bool SheetChangedSince(const TSheetBefore& aBefore, const QRegion& aArea, size_t aFrom);
    // The view changed only in aArea since the kept sheet was drawn, by changes of items from
    // drawing place aFrom on (0 when not known).
    void SheetChanged(const QRegion& aArea, size_t aFrom);
    // The kept sheet's key taken from aParts and the counts as they stand, with what it was made
    // of beside the counts of the items' changes.
    void KeySheet(const TSheetParts& aParts);
    // When the kept sheet's key differs from the view's by the counts of the items' changes
    // alone, which the items noted since it was drawn (fSince) account for: the sheet changed only
    // where they drew then and draw now, and true; false, changing nothing, otherwise.
    bool NotedChanged(const TSheetParts& aParts);
    // Where the items noted since the sheet was drawn drew and draw (the whole view when the
    // notes cannot name them); the first drawing place among them into aFrom.
    QRegion NotedArea(size_t* aFrom) const;
    // The first drawing place of aItems, items of the label.
    size_t FirstPlace(const std::vector<const TQDXBaseItem*>& aItems) const;
    // The label as what its items draw depends on it beyond what is noted item by item: the
    // changes the journal notes whole, whether its data has records, its
    // layers, its drawing scale and the data text handle. A whole pass that finds it changed
    // since the last has the label measure all its items' drawing again (a label setting may
    // change what items draw without noting them); a scroll or zoom, or an edit of items, leaves
    // the measures as they were. With aItems, of the changes noted whole only those that may
    // change what items draw (not a sheet's, whose items note themselves, as in a quarter turn):
    // what the whole pass compares.
    uint64_t LabelLook(bool aItems = false) const;
    uint64_t fRestyledLook = 0;
    // What the text edited in place shows beside its text (TSheetParts::look).
    uint64_t EditLook() const;
    // The focus as the sheet shows it, by the caret of a text edited in place: it follows the
    // widget's as an editing step (FollowFocus).
    bool fFocusShown = false;
    bool fEditorGoing = false;
    void FollowFocus();
    // Between inputs the label measures what its items draw that it holds no measure of (after a
    // load, or a setting every item's drawing may follow), a few milliseconds at a time, so that
    // the steps after it find them measured.
    QTimer* fMeasureTimer = nullptr;
    void MeasureDrawn();
    // The items the label noted since the kept sheet was last drawn, with what each drew then.
    TDrawnSince fSince;
    QRegion fSheetRedrawn;
    // The sheet's pass over aArea on aImage (its items that miss aArea left out).
    void DrawSheetInto(QImage& aImage, const QRegion& aArea, bool aClipGround,
                       const TSheetLayer& aLayer = {});
    // The parts aArea of the kept sheet drawn again, with the pixels of a whole pass.
    void RedrawSheetParts(const QRegion& aArea);
    // The same over what lies under the items from drawing place aFrom on, kept across the steps
    // that change them; false, drawing nothing, where that cannot hold the pixels of a whole pass.
    bool RedrawOverUnder(const QRegion& aArea, size_t aFrom);

    // What the transient overlays are drawn from: two equal states draw the same pixels.
    struct TOverlays {
        TQDXDrawType shape = TQDXDrawType::dtNone;
        TQDXEdState step = TQDXEdState::edPickPoint;
        QPoint from, to, centre, radius;
        int32_t picked = 0;
        int64_t lastX = 0, lastY = 0;
        bool link = false;
        bool marker = false;
        QPoint markerAt;
        TQDRefType markerType = TQDRefType::rtyRect;
        bool box = false;
        QString typed;
        int32_t caret = 0;
        QRectF boxRect;
        bool operator==(const TOverlays&) const = default;
    };
    TOverlays ShownOverlays() const;
    // The pixels the overlays of aOverlays may colour.
    QRegion OverlayArea(const TOverlays& aOverlays) const;
    // What the overlays showed when last followed.
    TOverlays fOverlays;
    // Follows the overlays when the input handler holding it returns, whichever way it does.
    struct TOverlaysFollowed {
        TQDXBackEditor& surface;
        ~TOverlaysFollowed() { surface.FollowOverlays(); }
    };

    // Painting: the outline of the item being drawn, the snap marker and the typed-value box.
    void DrawOutline(QPainter& aCanvas);
    void DrawSnapMarker(QPainter& aCanvas);
    void DrawInputBox(QPainter& aCanvas);
    void PaintRulerTicks(QPainter& aCanvas, bool aVertical, float h, const QFont& aFont,
                         const QColor& aText);
    QFont fFont;
    // The render context's resolution and scale outside a paint pass, for measuring.
    void SetupMeasure();
    bool StoreRichText(TQDXBaseRichText* aRichText, const QString& aMarkup);
    // aBefore: Backspace, else Delete.
    void EraseInText(bool aBefore);
    void ApplyTagToSelection(const QString& aOpenTag, const QString& aCloseTag);
    bool fToolbarVisible = false;
    std::vector<QRectF> fToolbarRects;
    QMenu* fSizePopup = nullptr;
    std::unique_ptr<QWidget> fFontComboForm;
    QComboBox* fFontCombo = nullptr;
    QRectF rText;
    QSizeF si;
    float px = 0;
};

} // namespace qdx::vcl
