#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/data/data_owner.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/describe/json_utils.h"
#include "runtime/editing/act_types.h"
#include "runtime/editing/cross_touched.h"
#include "runtime/editing/intersections.h"
#include "runtime/editing/trim_cuts.h"
#include "runtime/model/bounds_index.h"
#include "runtime/model/document_types.h"
#include "runtime/model/item_edit_area.h"
#include "runtime/model/label_state.h"
#include "runtime/model/observer.h"
#include "runtime/model/pending_calcs.h"
#include "runtime/model/preview_index.h"
#include "runtime/model/selection_value.h"
#include "runtime/model/stored.h"
#include "runtime/model/undo.h"

#include <QByteArray>
#include <QIODevice>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TQDXBaseItem;
class TQDXBaseLibSymbol;
class TQDXBackSurf;
class TQDXBasePrintInfo;
class TQDXCmd;
class TQDXCounter;
class TQDXData;
class TQDXDimStyle;
class TQDXLayer;
class TQDXMapping;
class TQDXMeasure;
class TQDXSettings;

// The host's property-loading states: while a host applies stored properties (before Loaded),
// the document parts keep the given values and skip their side effects.
enum class TQDXComponentState : uint8_t { csLoading, csReading };
using TQDXComponentStates = TFlags<TQDXComponentState, uint8_t>;

// The document: one design with its sheet, layers, dimension styles, items, selection, observers
// and undo history. Abstract: the visual library supplies item creation, file access, printing
// and the dialogs.
class TQDXBaseLabel : public QObject, public IQDXDataOwner {
    Q_OBJECT

public:
    enum class TOperation : uint8_t { opInsert, opRemove };

    using TQDXInfoMsgEvent =
        std::function<void(TQDXBaseLabel* aSender, const QString& aAction, const QString& aState)>;
    using TQDXUndoRedoEvent =
        std::function<void(TQDXBaseLabel* aSender, bool aEmptyUndo, bool aEmptyRedo)>;
    using TQDXSelectItem = std::function<void(TQDXBaseLabel* aSender, TQDXBaseItem* aItem)>;
    using TNotifyEvent = std::function<void(TQDXBaseLabel* aSender)>;

    // --- Life, items and internal numbers: label.cpp
    explicit TQDXBaseLabel(QObject* aOwner = nullptr);
    ~TQDXBaseLabel() override;

    void Clear(TQDXClearOpts aValue, bool aPaint);
    void New();

    // Items, 1-based; nullptr outside 1..count.
    TQDXBaseItem* GetItem(int32_t aIndex) const;
    int32_t GetItemsCount() const { return static_cast<int32_t>(fItems.size()); }
    int32_t ItemsCount() const { return GetItemsCount(); }
    // The first item with internal number aID, nullptr if none; with aScrollToView the views
    // bring it into sight.
    TQDXBaseItem* SearchItem(int32_t aID, bool aScrollToView);
    TQDXBaseItem* GetPreviewItem(int32_t aIndex) const;
    int32_t GetPreviewCount() const { return static_cast<int32_t>(fPreview.size()); }
    // The preview copies placed in cell (aRow, aCol), and those of the item numbered aID there,
    // each in the preview list's order.
    std::span<TQDXBaseItem* const> PreviewCell(int32_t aRow, int32_t aCol);
    std::span<TQDXBaseItem* const> PreviewCopies(int32_t aID, int32_t aRow, int32_t aCol);
    void DeleteItem(TQDXBaseItem* aItem, bool aRemoveSelection);

    // Internal numbers, identifier uniqueness and undo group numbers.
    int32_t NextID();
    bool RepeatID(const QString& aID, const TQDXBaseItem* aItem) const;
    int32_t UnReID();
    int32_t MaxID() const { return fMaxID; }
    // A loaded item raises the next number above its own.
    void RaiseMaxID(int32_t aID);

    // --- Library symbols kept by the document, 1-based: label_symbols.cpp
    void AddSymbol(TQDXBaseLibSymbol* aSymbol, bool aDeleteIfExists);
    bool SymbolByGuid(const QString& aGuid);
    bool FindSymbolByGuid(const QString& aGuid);
    TQDXBaseLibSymbol* GetSymbol(int32_t aIndex) const;
    int32_t GetSymbolCount() const { return static_cast<int32_t>(fSymbols.size()); }
    int32_t SymbolCount() const { return GetSymbolCount(); }
    void CleanLibray();
    TQDXBaseLibSymbol* CurrentLibSym() const { return fCurrentLibSym; }
    // Copies the symbol with that GUID (name) from a symbol library file into the document and
    // makes it the current one; false when the file does not exist or holds no such symbol.
    bool LoadSymbolByGuid(const QString& aFile, const QString& aGuid);
    bool LoadSymbolByName(const QString& aFile, const QString& aName);

    // --- Selection: label_selection.cpp
    // GetSelection raises for an index outside 1..SelectionCount.
    TQDXBaseItem* GetSelection(int32_t aIndex) const;
    int32_t GetSelectionCount() const { return static_cast<int32_t>(fSelection.size()); }
    int32_t SelectionCount() const { return GetSelectionCount(); }
    bool IsInSelection(int32_t aInID) const;
    bool Selected(const TQDXBaseItem* aItem) const;
    void AddToSelection(TQDXBaseItem* aValue, bool aNotify);
    void SetSelection(TQDXBaseItem* aValue, TQDXItemState aState);
    void ScrollItem(TQDXBaseItem* aItem);
    void ClearSelection(bool aNotify);
    // A view that keeps its drawing takes a host's change of the selection (SetSelection,
    // AddToSelection and ClearSelection with their notice) as a step of its own, so as to redraw
    // only where the items selected before and after draw: aStep runs the change it is handed,
    // once. One per view; an empty aStep removes aView's.
    using TSelectionStep = std::function<void(const std::function<void()>&)>;
    void SetSelectionStep(const void* aView, TSelectionStep aStep);
    TQDXBaseItem* Select() const;
    bool SelectNext();
    bool SelectPrior();
    void EditSelText();
    void SendToBack();
    void BringToFront();
    void SortItemsZLayer();
    IQDXText* GetTextObject() const;
    int32_t GetLinksCount() const { return static_cast<int32_t>(fLinks.size()); }
    // The links that follow the selection, from 1 (FillLinkList makes the list).
    TQDXBaseItem* GetLink(int32_t aIndex) const {
        return fLinks.at(static_cast<size_t>(aIndex - 1));
    }

    // --- Moves and resizes of the selection; true when an item changed: label_moves.cpp
    // Every move keeps the selection within the coordinate range: one that clamps to the label
    // (checkBounds) stops where an item reaches the range's end, as at the label's edge; one
    // without that clamp that would carry an item beyond it is refused (errItemRange) before
    // anything moves. An amount in the display unit that is no number, or beyond twice the
    // range, is refused with the range message.
    bool MoveSelection(float ax, float ay, bool aRefLines, bool checkBounds);
    bool MoveSize(float aValue, TQDXMoveOpt moveOP, bool aRefLines, bool checkBounds);
    bool MoveBaseSelection(int64_t dx, int64_t dy, bool aRefLines, bool aCheckBounds);
    bool MoveBaseGridSelection(int64_t aGx, int64_t aGy, int32_t dx, int32_t dy, bool aRefLines,
                               bool aCheckBounds);
    bool MoveBaseGridSelection(int64_t aGx, int64_t aGy, bool aForwardX, bool aForwardY,
                               bool aRefLines);
    bool MoveBaseSize(int64_t dx, int64_t dy, int64_t aGx, int64_t aGy, TQDXMoveOpt moveOP,
                      bool aRefLines, bool aCheckBounds);
    bool MoveBasePoint(int64_t x, int64_t y, int64_t aGx, int64_t aGy, bool aRefLines,
                       bool aCheckPoint);
    bool DeletePoint(int32_t aPos);
    void DeleteSelection();

    // --- Component hooks and the helpers the loaders call: label.cpp
    virtual void Assign(const TQDXBaseLabel* aSource);
    virtual void Loaded();
    virtual void Notification(QObject* aComponent, TOperation aOperation);
    void AssignSymbolAndFlowLinks();
    QString GetAbsoluteImagePath() const;
    // A picture name read from a document as the label keeps it (see StoredImageName); the image
    // folder is looked up only for a name.
    QString KeptImageName(const QString& aName) const;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const;
    void ResetRefLines();

    // --- Observers, change notification and update batches: label_batch.cpp
    void Attach(IQDObserver* aObserver);
    void Detach(IQDObserver* aObserver);
    void ChangeValue(TQDChange aChange);
    TQDChangeValue GetChangedValue(TQDChange aChange) const;
    TQDChangeValue& ChangeVal() { return fChangeVal; }
    void ChangeState(TQDXLabelState aState, TQDXBaseItem* aItem);
    // A change to an item the editor does not show, reported after its ChangeState. One that
    // prints all the same repaints the previews: at once between batches, else at the batch's
    // end.
    void HiddenChange(const TQDXBaseItem& aItem);
    // aItem set its bounds or changed its visibility, layer or look; its state.
    void ItemChanged(const TQDXBaseItem& aItem);
    void ItemStateChanged(const TQDXBaseItem& aItem);
    void CalcPending();

    // Update batches do not nest: the first EndUpdate closes the batch.
    void BeginUpdate(bool aPaintOnEnd);
    void EndUpdate();
    void EndUpdateSelection();
    void BeginRead(bool aPaste);
    void EndRead(bool aNotifyUnits);
    void Refresh();
    // A preview drew the document as it stands: what drawing changed (its data copies) asks no
    // view to repaint.
    void PreviewDrawn() { fPreviewedEdits = fEdits.load(std::memory_order_relaxed); }
    // Counts the marks of the document as modified and their removals: a change of the label's
    // own (a setting its items' drawing follows) moves it as an item's does.
    uint64_t ModifiedMarks() const { return fModifiedMarks; }

    // --- Label states (here)
    // The print thread sets and clears lsPrint while the user interface thread works on the
    // others, so the states are one atomic word. Ordinals above 15 are ignored.
    void AddState(TQDXLabelState aState) {
        if (aState == TQDXLabelState::lsModified) {
            fEdits.fetch_add(1, std::memory_order_relaxed);
            CountMark();
        }
        fStates.Add(aState);
    }
    void RemoveState(TQDXLabelState aState) {
        if (aState == TQDXLabelState::lsModified) CountMark();
        fStates.Remove(aState);
    }
    TQDXLabelStateOptions States() const { return fStates.Value(); }
    bool HasState(TQDXLabelState aState) const { return fStates.Contains(aState); }
    bool Update() const { return fUpdate; }
    TQDXComponentStates ComponentState() const { return fComponentState; }
    void SetComponentState(TQDXComponentStates aValue) { fComponentState = aValue; }
    bool IsLoading() const { return fComponentState.Contains(TQDXComponentState::csLoading); }
    // Loading or reading the host's stored properties.
    bool IsLoadingOrReading() const { return !fComponentState.IsEmpty(); }
    // Unsaved changes: set by every item change, reset only by New, a load and a save.
    bool Modified() const { return HasState(TQDXLabelState::lsModified); }

    // --- Undo and redo: label_undo.cpp
    void Undo();
    void Redo();
    // Closes the current undo step: a pointer gesture or a command that starts now is undone on
    // its own, even when it changes the same property of the same item as the step before.
    void SealUndo();
    // An item just made that its maker refuses goes as if it had never been made: freed, with
    // the commands recorded for it.
    void DiscardMade(TQDXBaseItem* aItem);
    // The item a drawing tool has just made and handed on for its first content, nullptr when
    // none is: label_made.cpp.
    TQDXBaseItem* ItemInMaking() const { return fMade.item; }
    bool IsUndoEmpty() const { return fUndo.empty(); }
    bool IsRedoEmpty() const { return fRedo.empty(); }
    bool Undoing() const { return fUndoing; }
    bool Redoing() const { return fRedoing; }

    // --- Layers, 1-based: label_layers.cpp
    // GetLayer answers the first layer for a number outside the list.
    TQDXLayer* GetLayer(int32_t aIndex) const;
    int32_t GetLayersCount() const { return static_cast<int32_t>(fLayers.size()); }
    // 0-based position of the layer, -1 when it is not in the list.
    int16_t LayerIdx(const TQDXLayer* aLayer) const;
    TQDXLayer* GetActiveLayer() const { return GetLayer(fActiveLayer + 1); }
    int32_t LayersCount() const { return GetLayersCount(); }
    void GetLayersNames(QStringList& aList) const;
    // A new last layer named "New Layer"; the active layer stays.
    TQDXLayer* AddLayer();
    // Items of the deleted layer move to layer 1. False for layer 1; ERangeError for a number
    // outside the list.
    bool DeleteLayer(int16_t aLayer);
    bool ExchangeLayers(int32_t aLayer1, int32_t aLayer2);
    bool SetActiveLayer(int16_t aIdx);
    bool LayerZOrder() const { return fLayerZOrder; }
    void SetLayerZOrder(bool aValue);
    // The background layer is the last visible layer with a picture or a map.
    void CheckBackLayer();
    bool HasBackMargins() const;
    // Set when the background picture must be read again; the visual library clears it.
    bool NeedReadImg() const { return fNeedReadImg; }
    void SetNeedReadImg(bool aValue) { fNeedReadImg = aValue; }
    // --- Dimension styles, 1-based: label_dimstyles.cpp
    TQDXDimStyle* GetDimStyle(int32_t aIndex) const;
    int32_t GetDimStylesCount() const { return static_cast<int32_t>(fDimStyles.size()); }
    TQDXDimStyle* GetDimStyleById(int32_t aID) const;
    TQDXDimStyle* GetActiveDimStyle() const { return GetDimStyle(fActiveDimStyle + 1); }
    int32_t ActiveDimStyle() const { return fActiveDimStyle; }
    int32_t DimStylesCount() const { return GetDimStylesCount(); }
    void GetDimStylesNames(QStringList& aList) const;
    // 0-based position of the style, -1 when it is not in the list.
    int16_t DimIdx(const TQDXDimStyle* aDimStyle) const;
    bool SetActiveDimStyle(int16_t aIdx);
    // Ignores letter case; false when no style but the active one has the name.
    bool SetActiveDimStyle(const QString& aName);
    void ResetDimStyles();
    // Raises the catalogue's DelDefStyle error for the first style, which cannot go.
    bool DeleteActiveDimStyle();

    // --- Dimension placement: label_dim_placement.cpp
    // The kind and points 3 to 8 (aPoints[0] to [5]) of a new linear dimension from (aX1, aY1)
    // to (aX2, aY2) placed toward (aPX, aPY), in the active style.
    void CalcDimPoints(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2, int64_t aPX, int64_t aPY,
                       TQDDimType& aDimType, std::array<TQDXBase, 6>& aPoints) const;
    // Places points 3 to 8 of the dimension aDim from its own points and style.
    void AsignDimPosition(TQDXBaseItem* aDim, bool aText) const;
    // The straight segment nearest to the pick of an item whose kind is outlined by a segment
    // or a chain of them (lines, arrow lines, polylines, polygons; not dimensions), and its
    // 1-based index (-1 when there is none).
    bool GetItemLineSegment(const TQDXBaseItem* aItem, int64_t aPickX, int64_t aPickY, int64_t& aX1,
                            int64_t& aY1, int64_t& aX2, int64_t& aY2) const;
    bool GetItemLineSegmentIndex(const TQDXBaseItem* aItem, int64_t aPickX, int64_t aPickY,
                                 int32_t& aIndex, int64_t& aX1, int64_t& aY1, int64_t& aX2,
                                 int64_t& aY2) const;
    // Recalculates the dimensions whose style changed, then clears the marks.
    void CalcDimValues();

    // --- Counters, 1-based: label_counters.cpp
    // Names compare ignoring the case of ASCII letters only.
    TQDXCounter* GetCounter(int32_t aIndex) const;
    TQDXCounter* Counter(int32_t aIndex) const { return GetCounter(aIndex); }
    int32_t GetCounterCount() const { return static_cast<int32_t>(fCounters.size()); }
    int32_t CounterCount() const { return GetCounterCount(); }
    TQDXCounter* FindCounter(const QString& aName) const;
    // True when a counter other than aCounter (any counter for nullptr) has the name.
    bool CounterName(const QString& aName, const TQDXCounter* aCounter) const;
    QString CounterValue(const QString& aName) const;
    // Unbinds the top-level items bound to the counter, then frees it; false when it is not
    // in the list.
    bool RemoveCounter(TQDXCounter* aCounter);

    // --- Parts of the document (here)
    TQDXMeasure* Measure() const { return fMeasure.get(); }
    TQDXBackSurf* BackSurf() const { return fBackSurf.get(); }
    TQDXSettings* Settings() const { return fSettings.get(); }
    TQDXData* Data() const { return fData.get(); }

    // --- What the data merge engine reads of its label: label_data.cpp
    int32_t DataNumLabs() const override;
    int32_t DataRepetition() const override;
    TQDXFillType DataFillType() const override;
    bool DataStoresPrompts() const override;
    void ResetDataCounters() override;
    void UnbindData(TQDXFillType aFill, const QString& aName) override;

    // --- Data merge for bound items: field values (label_values.cpp), record paging
    // (label_paging.cpp), field lists (label_fields.cpp) and device values (label_devices.cpp).
    QString DataValue(const QString& aName, const QString& aFormat, TQDXFillType aType,
                      const QLocale& aLocale = QLocale()) const;
    int32_t DataIntValue(const QString& aName, TQDXFillType aType) const;
    float DataNumValue(const QString& aName, TQDXFillType aType,
                       const QLocale& aLocale = QLocale()) const;
    bool DataGraphic(const QString& aName, QIODevice& aStream) const;
    virtual void CheckPrintData();
    // CheckPrintData after an edit: the data source is read or walked again only where it, its
    // settings or its file changed since it was last counted.
    void RecheckPrintData();
    // The prompts put before a run: the user's choices of the active value lists and the
    // answers to the active questions.
    virtual void GetListValues() = 0;
    virtual void GetAskValues() = 0;
    void NextData();
    void GoToPage(int32_t aPage, bool aFillData, bool aCheck);
    void FillDataPage(int32_t aPage);
    // A hash of the values the last page filled took from the data (TQDXData::Digest): a view that
    // keeps its page learns whether the data copies show what they showed.
    uint64_t FillDigest() const { return fFillDigest; }
    void GetDataFields(QStringList& List, const QString& aData, bool AddCounters, bool OnlyBlob,
                       bool OnlyBool, bool RemoveBlob) const;
    void GetImgFields(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetIntFields(QStringList& List, const QString& aData, bool IncSymbol,
                      bool AddCounters) const;
    void GetNumFields(QStringList& List, const QString& aData, bool IncSymbol,
                      bool AddCounters) const;
    void GetTxtFields(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetDetails(QStringList& List, bool IncSymbol) const;
    void GetDataDetails(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetDetailFields(QStringList& List, const QString& aData, const QString& dName) const;
    void GetMasterDetailFields(QStringList& List, const QString& dSymName, bool IncSymbol,
                               bool ExcludeImg) const;
    float GetDrawValue(float aValue, int32_t dpi) const;
    float GetDataDrawValue(float aValue, int32_t dpi) const;
    int32_t GetPrintValue(float aValue, int32_t dpi) const;
    float GetDataPrintValue(int32_t aValue, int32_t dpi) const;
    int32_t GetPrintFromBase(int64_t aValue, int32_t dpi) const;
    float GetDrawValue(int64_t aBaseValue, int32_t dpi) const;

    // --- Properties (here)
    TQDXMapping* Mapping() const { return fMapping.get(); }
    TQDXBasePrintInfo* PrintInfo() const { return fPrintInfo.get(); }
    TQDXLabelOptions Options() const { return fOptions; }
    void SetOptions(TQDXLabelOptions aValue);
    TQDXUnits Units() const { return fUnits; }
    TQDXEditorMode EditorMode() const { return fEditorMode; }
    TQDXAngle Angle() const { return fAngle; }
    bool GetEditable() const { return fEditable && fEditorMode != TQDXEditorMode::emInteractive; }
    int32_t ReadedVersion() const { return fReadedVer; }
    int32_t IdxLayerBack() const { return fIdxBack; }
    QString ImageFolder() const { return fImageFolder; }
    // The pictures the items name are read from there: what they draw may change.
    void SetImageFolder(const QString& aValue);
    QString OpenImgFolder() const { return fOpenImgFolder; }
    void SetOpenImgFolder(const QString& aValue);
    QString LibraryFolder() const { return fLibraryFolder; }
    void SetLibraryFolder(const QString& aValue);
    QString LanguageFileName() const { return fLngFileName; }
    bool MultiDragPreview() const { return fMultiDragPreview; }
    int32_t NumRefLines() const { return fNumRefLines; }

    // --- Lengths between base units and the display unit: label_units.cpp
    // With aRestric, decimetres, metres, feet
    // and yards show as millimetres. SetVal refuses what is no number or lies beyond the 32 bits
    // lengths are kept in, naming the property aProp (a key of the catalogue's property texts).
    float GetVal(int32_t aValue, bool aRestric) const;
    int32_t SetVal(float aValue, bool aRestric, const char* aProp = "Length") const;
    // Base units to millimetres on paper (divided by the drawing scale), and millimetres to base
    // units without the scale.
    float GetValMM(int64_t aValue) const;
    int64_t SetValMM(float aValue) const;
    // The anchor of an aligned box turned by aAngle, in the display unit: where the views mark
    // a bound text or code.
    float GetRefX(const TQDXRect& aRect, TQDXAngle aAngle, TQDXHorzAlign aHorz,
                  TQDXVertAlign aVert) const;
    float GetRefY(const TQDXRect& aRect, TQDXAngle aAngle, TQDXHorzAlign aHorz,
                  TQDXVertAlign aVert) const;

private:
    // --- The shared steps of the spacing, centring and same-size operations
    // (label_arrange.cpp) and of the quarter turns (label_rotate.cpp).
    // The moves of an arrangement in one batch; they leave a step only when they moved an item.
    void ArrangeMoves(const std::function<void()>& aMoves);
    void SpaceAlong(TQDXAlignType aDir, float aGap);
    void CenterAlong(TQDXAlignType aDir);
    void SameSize(bool aWidth);
    void RotateLabel(bool aLeft);
    // The turn itself, also when undo or redo replays it after the editor left labelling.
    void TurnLabel(bool aLeft);

public:
    // --- Label properties, editor mode and display unit: label_props.cpp; the remaining unit
    // helpers: label_units.cpp
    using TQDXGetFontListEvent = std::function<void(QObject* aSender, QStringList& aList)>;
    using TQDXReadSymEvent =
        std::function<void(TQDXBaseLabel* aSender, const QString& aFile, bool& aRead)>;
    // The parts copy themselves from the value; nullptr changes nothing.
    void SetMeasure(const TQDXMeasure* aValue);
    void SetMapping(const TQDXMapping* aValue);
    void SetBackSurf(const TQDXBackSurf* aValue);
    void SetSettings(const TQDXSettings* aValue);
    void SetData(const TQDXData* aValue);
    bool Editable() const { return GetEditable(); }
    void SetEditable(bool aValue);
    bool ShowDispWidthHandle() const { return fShowDispWidthHandle; }
    void SetShowDispWidthHandle(bool aValue);
    void SetEditorMode(TQDXEditorMode aValue);
    // Labels and flowcharts take millimetres for decimetres, metres, feet and yards.
    void SetUnits(TQDXUnits aValue);
    void SetCurrentLibSym(TQDXBaseLibSymbol* aValue);
    void SetLngFileName(const QString& aValue);
    // Rebuilds the texts of the arrow lines that show their own length; true when there was one.
    bool CheckNeedDrawUnits();
    // Every item lays itself out again (CalcValues), at the batch's end within one: a setting of
    // the page they all draw by changed (the drawing scale, the units, the measures' format).
    void LayOutItems();
    // What the views are told once the label's own settings changed.
    void UnitsChanged();
    void ModeChanged();
    // The dimensions drawn in aStyle lay themselves out again.
    void LayOutStyled(const TQDXDimStyle* aStyle);
    // Millimetres to the display unit; with aRestric, UnitValue leaves mm, inch and cm values
    // as they are and divides only for the large units.
    float GetValFromMM(float aValue) const;
    float BaseValue(float aValue) const { return GetValFromMM(aValue); }
    float UnitValue(float aValue, bool aRestric) const;
    int64_t BaseAsMM(float aValue) const { return SetValMM(aValue); }
    // The offset of pasted items: 2 mm on paper.
    int32_t BaseMoveInc() const;
    TQDXGetFontListEvent OnGetFontListEvent;
    TQDXReadSymEvent OnReadSymEvent;

    // --- Arrangement of the selection (label_arrange.cpp) and quarter turns of the label
    // (label_rotate.cpp).
    void RotateLeft();
    void RotateRight();
    void SameWidth();
    void SameHeight();
    // aGap in user units; -1 spreads the items evenly.
    void SpaceHorizontal(float aGap);
    void SpaceVertical(float aGap);
    void CenterHorizontal();
    void CenterVertical();
    void AlignObjects(TQDXObjectAlign aType);
    // aType 1 left, 2 right, 3 top, 4 bottom; -1 when there is nothing to measure.
    int64_t SelectionBounds(int16_t aType) const;
    float SizeSelection(int16_t aType) const;

    // --- Title block of drawings: label_title_block.cpp
    // Flowcharts and drawings only. With aReset (or when the box layer has to be appended) the
    // frame and title block are built anew on the box layer, as one undo step; otherwise only
    // the scale, title and author texts are refreshed. A title-block identifier already taken
    // outside the box layer raises the repeated-identifier error.
    void FillBoxLayer(bool aReset);

    // --- Inspector edits of the selection: update_prop.cpp
    // A cell the inspector edits applies its value as it is typed: from BeginCellEdit to
    // EndCellEdit, what UpdateProp records is one undo step, that of its first change.
    void BeginCellEdit();
    void EndCellEdit();
    bool CellEditOpen() const { return fCellEdit; }
    // A value an item refused while the cell is open: each item the cell's changes reached reads
    // back what it held before the first of them, so that EndCellEdit finds the document as the
    // cell found it.
    void TakeBackCellEdit();
    // Applies one edit of the row addressed by aKind, aType, aProp and aPos to every selected
    // item in one batch; answers the values the items now hold, none when the label is not
    // editable.
    std::optional<TJsonObject> UpdateProp(TQDXInsProp aProp, int32_t aKind, int32_t aType,
                                          int32_t aPos, const TJsonObject& aValue);
    // Tells the views that item properties changed outside the inspector.
    void UpdateEditing(bool aFillSel);

    // --- Edits of whole items: label_item_edit.cpp
    using TItemSet = std::unordered_set<const TQDXBaseItem*>;
    // What the inspector or an item's dialog changes of the selected items and of the links that
    // follow them is one undo step keeping each changed item's record from before the edit; the
    // setters' own commands are not kept meanwhile. An edit opened inside an open one is part of
    // it. An item that a dialog's edit leaves with nothing to show goes as part of the step, as
    // an emptied text does.
    void BeginItemEdit();
    void EndItemEdit();
    bool ItemEditOpen() const { return fItemEdit.depth > 0; }
    // Counts the edits opened, so that a view can tell one from the next.
    uint32_t ItemEditSerial() const { return fItemEdit.area.serial; }
    // While the change that ends an inspector edit is sent: the items the edit recorded and how
    // they were as it opened, so that the editor redraws only where they were and are; null at
    // any other time.
    const TQDXItemEditArea* ClosingItemEdit() const {
        return fItemEdit.closing ? &fItemEdit.area : nullptr;
    }
    // The same while an edit is open (a dialog's changes are shown as they are made); null at
    // any other time.
    const TQDXItemEditArea* OpenItemEdit() const {
        return fItemEdit.depth > 0 ? &fItemEdit.area : nullptr;
    }

    // --- What views that keep their drawing compare: label_batch.cpp
    // Count the changes of what the items draw (an item's bounds, look, visibility or layer, the
    // item list and its order) and of the items' states. A view that drew the items at equal
    // counts need not look at them again.
    uint64_t DrawnChanges() const { return fBoundsIndex.Changes(); }
    uint64_t StateChanges() const { return fBoundsIndex.StateChanges(); }
    // Counts the changes of the item list and of its order.
    uint64_t ListChanges() const { return fBoundsIndex.ListChanges(); }
    // The journal of what the views draw: every change of it passes here, so that a view that
    // keeps its drawing and follows the notes (FollowDrawn) never shows what a view drawn afresh
    // would not. aItem is about to change or changed, through a setter that records its undo
    // command or would record it (TQDXCmd::Recorded), whether or not it reports the change.
    void JournalItem(const TQDXBaseItem& aItem);
    // A change that no item names (a label setting, a counter, an answer, a layer's picture):
    // the views draw everything afresh, and what every item draws is measured again unless
    // aItemsKept (a layer's picture lies under them all). Counted by WholeChanges.
    void JournalWhole(bool aItemsKept = false);
    uint64_t WholeChanges() const { return fBoundsIndex.WholeChanges(); }
    // Counts those that may change what any item draws (JournalWhole without aItemsKept).
    uint64_t RestyleChanges() const { return fBoundsIndex.Restyles(); }
    // Counts the items whose drawing was measured.
    uint64_t DrawnMeasures() const { return fBoundsIndex.Measures(); }
    // A counter, a question's answer or a list's choice: drawn whole, with what the bound items
    // draw measured again.
    void DataShownChanged() override;
    // The data's path (IQDXDataOwner): a setting of the source, a question or a list, or an answer.
    void DataStored(bool aMarks) override;

    // --- The change path of stored properties (runtime/model/stored.h): label_stored.cpp
    // aItem is about to change where aReach says: the journal notes it there.
    void ItemChanging(const TQDXBaseItem& aItem, TQDXReach aReach);
    // aItem changed and reported it: the links that follow it are routed again, and its grips
    // taken again while it is selected.
    void ItemStored(const TQDXBaseItem& aItem, TQDXReach aReach);
    // The one path a stored property of a part of the label (aPart: the sheet, the background,
    // a layer, a dimension style, the settings, the print settings, a counter, the label itself)
    // is set through: nothing when aValue is what aField holds; else the journal notes where the
    // change reaches, the value is stored, the document is marked modified unless the property
    // leaves it so, and the part works out what follows and tells its views (aProp.then). True
    // when the value changed.
    template <class P, class T, class V>
    bool StorePart(P& aPart, const TQDXPartStored<P>& aProp, T& aField, V&& aValue) {
        if (aField == aValue) return false;
        ChangePart(aPart, aProp, [&] { aField = std::forward<V>(aValue); });
        return true;
    }
    // The same path for a change the part compared itself and stores in aStore.
    template <class P, class F>
    void ChangePart(P& aPart, const TQDXPartStored<P>& aProp, F&& aStore) {
        PartChanging(aProp.reach, &aPart);
        aStore();
        PartStored(aProp.marks);
        if (aProp.then != nullptr) (aPart.*aProp.then)();
    }
    // Counts the changes that passed the path (of items and of parts): a setter that changed what
    // is saved without moving it went around the path.
    uint64_t StoredChanges() const { return fStoredChanges; }
    // What rcStyled reaches of aPart: the items on that layer, the dimensions of that style.
    bool DrawsWith(const TQDXBaseItem& aItem, const void* aPart) const;
    // An undo, a redo or a deletion of the selection is under way, and what it changes of the
    // sheet the index notes item by item (to its followers, FollowDrawn): a view that follows the
    // notes need not draw the whole sheet for the repaints it asks for.
    bool NotedStep() const { return fNotedSteps > 0; }
    // The repaint asked for by the journal alone is under way (AskNotedPaint): a view whose kept
    // drawing the notes leave as it is has nothing to paint.
    bool JournalPaint() const { return fJournalPaint; }
    // The items whose drawing may reach one of aArea's rectangles (base units, normalised), in
    // drawing order; found among the bounds index's entries, not by asking every item.
    std::vector<TQDXBaseItem*> ItemsReaching(const std::vector<TQDXRect>& aArea);
    // The same, of the items from drawing place aFirst to before aEnd (DrawingPlace).
    std::vector<TQDXBaseItem*> ItemsReaching(const std::vector<TQDXRect>& aArea, size_t aFirst,
                                             size_t aEnd);
    // aItem's place in the drawing order, from 0; ItemsCount() for an item not in the list.
    size_t DrawingPlace(const TQDXBaseItem& aItem);
    // What aItem draws (TQDXBaseItem::DrawnBounds) as the index keeps it: measured once after
    // each change noted of it, not at every call.
    TQDXRect KeptDrawnBounds(const TQDXBaseItem& aItem);
    // Measures what the items draw that the index holds no measure of, until aUntil: a view
    // takes them while it waits for input, so that the step after a load or after a restyle
    // finds them measured. Whether none is left.
    bool MeasureDrawnUntil(std::chrono::steady_clock::time_point aUntil);
    bool DrawnUnmeasured();
    // Logs the items noted from now on into aLog (TItemBoundsIndex::LogNotes); null ends it.
    void LogDrawnNotes(std::vector<const TQDXBaseItem*>* aLog) {
        fBoundsIndex.LogNotes(aLog);
        fLoggingNotes = aLog != nullptr;
    }
    // Whether a view logs the notes now (one log at a time).
    bool LoggingDrawnNotes() const { return fLoggingNotes; }
    // What aItem drew when the index last measured it, before the changes noted since; none when
    // it holds no such measure.
    std::optional<TQDXRect> ItemDrawnBefore(const TQDXBaseItem& aItem) const {
        return fBoundsIndex.DrawnBefore(aItem);
    }
    // What the items draw is taken again from each of them when next asked for: a view that drew
    // them all afresh, after changes that were not noted item by item (a label setting, a
    // dimension style), draws parts of them from then on.
    void ItemsRestyled() { fBoundsIndex.Restyled(); }
    // A view that draws later than the changes it follows (a preview) takes them in aSince from
    // now on, until it stops following; the data copies about to be made again hand it what
    // those of the items it took drew (NoteCopiesGoing).
    void FollowDrawn(TDrawnSince* aSince) { fBoundsIndex.Follow(aSince); }
    void UnfollowDrawn(TDrawnSince* aSince) { fBoundsIndex.Unfollow(aSince); }
    // The view following aSince drew the items as they stand.
    void DrewFollowed(TDrawnSince& aSince);
    // The box every item's drawing lies within, in base units; turned round when there is none.
    TQDXRect DrawnExtent();
    // What aItem draws on the screen, in base units (TQDXBaseItem::DrawnBounds). A label that
    // can draw measures its items' drawing; this one, without a screen, takes their bounds
    // widened by their pens.
    virtual TQDXRect ItemDrawnBounds(const TQDXBaseItem& aItem) const;
    // A box ItemDrawnBounds(aItem) surely lies within, without drawing the item
    // (TQDXBaseItem::InkBound); none here, where the measure costs no drawing.
    virtual std::optional<TQDXRect> ItemInkBound(const TQDXBaseItem& aItem) const;

    // --- Calls into the editing engine: label_intersect.cpp
    // Hands every shown item's shape to the crossing cache.
    virtual void CheckIntersetions();
    // The check after an edit of the editor's: only the items touched since the last check
    // (whatever set their bounds, visibility or layer) and the selection with its links are
    // handed over, and crossed with their neighbours; every item when the cache cannot take
    // that or too many were touched.
    void CheckEditCrossings();
    // The same after an inspector edit; every item when it may reach beyond its items.
    void CheckEditCrossings(const TQDXItemEditArea& aEdit);
    // Notes that the item's crossings may have changed (not for a preview copy).
    void CrossingsTouched(const TQDXBaseItem& aItem);
    // aItem took another layer: its crossings are noted, and while the layers give the drawing
    // order it takes its layer's place there, at once or as the batch under way ends.
    void ItemLayerSet(const TQDXBaseItem& aItem);
    // Notes that any item's may have: a layer shown, hidden or deleted.
    void AllCrossingsTouched() { fCrossTouched.TouchAll(); }
    void EmptyIntersect();
    void TerminarThread();
    void RemoveElementFromIntersections(int32_t aID);
    int32_t IntersectionCount() const;
    bool ComputActive() const { return fIntersect.Active(); }
    // The crossing points of the visible items; read through Read, under the cache's lock.
    const TIntersectCache& Intersections() const { return fIntersect; }
    // Ends the outline drag: inactive, no offset, no last position, both rectangles empty.
    virtual void ResetMultiDragPreview();

    // --- Grips, guide lines (label_grips.cpp), snap and reference searches
    // (label_search.cpp), hit testing and selection (label_pick.cpp)
    // The grips of the selection, in selection order; rebuilt by every change of the selection
    // and by every move of selected items.
    virtual void FillSelPoints();
    // The grips of the items a modify tool has picked as references.
    void FillRefPoints();
    int32_t GetSelPointCount() const { return static_cast<int32_t>(fSelPoint.size()); }
    // Grip aIndex from 1; a reset record outside 1..count.
    TQDSelectionValue GetSelPoint(int32_t aIndex) const;
    // Up to four guide lines from the single selected item to items lined up with it.
    virtual void FillRefLines();
    // Guide line aIndex from 1 to 4; an empty line for any other index.
    TQDXRefLine GetRefLine(int32_t aIndex) const;
    // The snap point of kind aSnap within aGap of (ax, ay): of the topmost item offering one,
    // or, for snCross, of the cached crossings.
    bool SearchPoint(int64_t ax, int64_t ay, int32_t gap, TQDXSnap aSnap, TQDXRef& aRef,
                     bool aExcludeSelected);
    // Picks (or drops) a reference item of the modify tool under the pointer, or with aApply
    // applies the tool to the item there.
    bool SearchRef(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift, bool aApply);
    // Applies the current modify tool (trim, join, extend, offset copy) to aItem at the pick
    // (ax, ay) in one repainting update batch; true when trim, join or extend changed the
    // drawing (label_modify.cpp).
    virtual bool UpdateCurAction(TQDXBaseItem* aItem, int64_t ax, int64_t ay);
    // A click: selects, toggles with Shift or starts a move of the selection.
    bool SearchSelection(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift, bool aRefLines);
    // A rubber band: adds the items inside it (or, with aCross, touched by it).
    bool SearchRectangle(const TQDXRect& aRect, bool aCross);
    // A press on the first selected item starts a text drag.
    bool SearchSelectedText(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift);
    bool PickItem(TQDXBaseItem* aItem, int64_t bx, int64_t by, int32_t gap, bool aInt);
    // The first item whose identifier is aID, ignoring case; nullptr if none.
    TQDXBaseItem* SearchItem(const QString& aID, bool aScrollToView);
    TQDXBaseItem* ElementByID(const QString& aID, bool aSelect);
    // The connection point of a linkable item under the pointer.
    bool SearchLink(int64_t ax, int64_t ay, TQDLink& aLink);
    // The bottom-most circle under the pointer: its centre and radius go to the action's
    // auxiliary point 1.
    bool SearchCircleAt(int64_t ax, int64_t ay, int32_t gap);
    // The links with an end in the selection; they follow it when it moves.
    void FillLinkList();
    // The links with an end on aItem routed from their ends, as a move of the selection routes
    // them (label_moves.cpp).
    void RouteLinksOf(const TQDXBaseItem& aItem);

protected:
    std::vector<TQDSelectionValue> fSelPoint;
    // The outline of a multi-item drag, base units; its grip while fMultiDragPreview is set.
    TQDXRect fMultiDragRect;
    // The link capability of the last item SearchLink tried; cleared when that item goes.
    IQDXLink* iSLink = nullptr;
    // The item becomes the only selected one, its grips built (label_selection.cpp).
    void SelectAlone(TQDXBaseItem* aItem);

public:
    // --- The trim tool: straight targets (label_trim.cpp), one cutting edge (label_trim_edge.cpp),
    // arcs and circles (label_trim_arcs.cpp). Each removes the piece of aTarget that the pick
    // (aX, aY, base units) lies on, as one undo step, and answers whether the drawing changed.
    // The first four cut against the selected items; TrimLines against aEdge alone.
    bool TrimLineAtSelection(TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    bool TrimPolyLineEnd(TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    bool TrimArcAtSelection(TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    bool TrimCircle(TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    bool TrimLines(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget, int64_t aX, int64_t aY);

    // --- The editor's pointer: the left-button press and the typed radius (label_press.cpp),
    // item creation when an action ends (label_press_create.cpp), the right button
    // (label_right_button.cpp), drag steps (label_drag.cpp), the outline drag of several items
    // (label_drag_preview.cpp) and the release (label_release.cpp). Positions in base units.
    void PickEditor(int64_t bx, int64_t by, int32_t gap, TShiftState Shift, bool aRefLines);
    void PickEditor(int32_t b, TShiftState Shift, bool aRefLines);
    void RightButton(int64_t bx, int64_t by, int64_t gap, TShiftState Shift);
    // Opens the inspector editor of the single selected item's main content.
    bool DoDblClick();
    void MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines,
                    bool aFromKeyboard);
    bool MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines);
    void UpEditor(int64_t bx, int64_t by);
    // A grip drag of kind aType at grip position aPos begins; the status text tells it.
    void StartGripDrag(TQDXMoveType aType, int16_t aPos);
    void StartMultiDragPreview(bool aRefLines);
    bool UpdateMultiDragPreview(int64_t dx, int64_t dy, bool aRefLines);
    bool ApplyMultiDragPreview();
    TQDXRect MultiDragRect() const { return fMultiDragRect; }
    TQDXRect MultiDragStartRect() const { return fMultiDragStartRect; }
    int64_t MultiDragDX() const { return fMultiDragDX; }
    int64_t MultiDragDY() const { return fMultiDragDY; }
    // The rectangle of the last rubber-band selection.
    TQDXRect SelRect() const { return fRect; }

private:
    // Creates the item of the current action from the picked points, selects it and moves the
    // action on; false for an action that creates nothing. aCtrl: Ctrl was held at the press.
    bool CreateActionItem(bool aCtrl);
    // The factory call of the action in an update batch, its result selected.
    TQDXBaseItem* MakeActionItem(TQDXEdAction aAction, bool aPaint, bool aCtrl);
    void CreateDimAngle();
    void PressRefTool(int64_t bx, int64_t by, int32_t gap, TShiftState Shift);
    void PressDrawing(int64_t bx, int64_t by);
    void OpenInspectorEditor(TQDXInsProp aProp, int32_t aNumber);
    // Opens the inspector editor the kind table names for aType; false when it names none.
    bool OpenKindEditor(TQDXItemType aType);
    bool DragSelection(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines);
    bool DragRadius(int64_t x, int64_t y);
    bool DragEllipseRadius(int64_t x, int64_t y, bool aHorz);
    void ReleaseMove();

    TQDXRect fMultiDragStartRect;
    int64_t fMultiDragDX = 0;
    int64_t fMultiDragDY = 0;
    bool fMultiDragRefLines = false;
    int64_t fMultiDragLastX = 0;
    int64_t fMultiDragLastY = 0;
    bool fMultiDragHasLast = false;
    TQDXRect fRect;

public:
    // --- The other modify tools: extend (label_extend.cpp), join (label_join.cpp), offset
    // copies (label_offset.cpp); UpdateCurAction picks the tool of the current action
    // (label_modify.cpp). Each change is one undo step.
    // Lengthens aTarget up to aBoundary at the end the pick (aX, aY) is nearer to; true when
    // it changed.
    bool ExtendLines(TQDXBaseItem* aBoundary, TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    // Cuts or lengthens two straight items to the crossing of their lines, each keeping the
    // side of its pick: the action's point 0 for aFirst, (aX, aY) for aSecond.
    bool JoinLines(TQDXBaseItem* aFirst, TQDXBaseItem* aSecond, int64_t aX, int64_t aY);
    // The copy of aBase at the distance of the action's points 0 and 1, on the side of (aX, aY),
    // in aBase's style; nullptr when its kind gets none or the distance leaves nothing inward.
    TQDXBaseItem* OffsetCopy(TQDXBaseItem* aBase, int64_t aX, int64_t aY);

private:
    // The trim routines UpdateCurAction tries on a picked target, in turn (label_modify.cpp).
    bool TrimPicked(TQDXBaseItem* aTarget, int64_t aX, int64_t aY);

public:
    // --- The editor's current drawing action: label_action.cpp
    // Shared by every label; each change keeps its texts in Info and reports them through
    // OnInfoMsg.
    TQDXEdAction GetAction() const;
    TQDXEdState GetState() const;
    void SetAction(TQDXEdAction Value);
    void LastAction();
    void ResetAction();
    void FlowAction(TQDXFlowType aType);
    void LinkAction(TQDLinkType aType);
    virtual void FireInfoEvent(bool aCheckEditors);
    void PaintEditor();
    const TQDXSInfo& Info() const { return fInfo; }

    // --- Supplied by the visual library
    // Recreates an item from a delete command's record (format version, then the item record)
    // inside an update batch; the new item is the last of the item list.
    virtual void CreateElementFromStream(const QByteArray& aStream) = 0;

    TQDXInfoMsgEvent OnInfoMsg;
    TQDXUndoRedoEvent OnUndoRedoEvent;
    TQDXSelectItem OnSelectItem;
    TQDXSelectItem OnUnSelectItem;
    TNotifyEvent OnLabelRotate;
    TNotifyEvent OnBeforePrint;
    TNotifyEvent OnAfterPrint;

protected:
    // Items, layers and styles enter their label from their constructors.
    friend class TQDXBaseItem;
    friend class TQDX2DItem;
    friend class TQDXLayer;
    friend class TQDXDimStyle;
    friend class TQDXCounter;
    friend class TQDXCmd;
    friend class TQDXCreateCmd;
    friend class TQDXDeleteCmd;
    friend class TQDXOrderCmd;
    friend class TQDXTurnCmd;

    // Each in the file of its list: label.cpp, label_layers.cpp, label_dimstyles.cpp,
    // label_counters.cpp, label_undo.cpp.
    void AdoptItem(TQDXBaseItem* aItem, bool aPreview);
    void AdoptLayer(TQDXLayer* aLayer);
    void AdoptDimStyle(TQDXDimStyle* aStyle, bool aSetActive);
    void AdoptCounter(TQDXCounter* aCounter);
    // After a read: a first style exists and the active position names a style.
    void CheckDimStyles();
    void PushCommand(std::unique_ptr<TQDXCmd> aCommand);
    void RecordPasted(int32_t aBefore);
    // What a preview copy reports while it is made or filled (label_batch.cpp).
    void CopyChanged(TQDXLabelState aState, TQDXBaseItem& aCopy);
    // Repaints the previews: at once between batches, else at the batch's end.
    void PaintPreviews();
    void FireUndoRedo();

    // The recalculation queue outlives the item lists below it: a freed item leaves the queue.
    TQDXPendingCalcs fCalcs;

    // Document content.
    std::vector<std::unique_ptr<TQDXLayer>> fLayers;
    int32_t fActiveLayer = 0;
    bool fLayerZOrder = false;
    // An item took another layer within the batch under way: the batch's end sorts the items
    // once for all of them.
    bool fLayerSortDue = false;
    std::vector<std::unique_ptr<TQDXDimStyle>> fDimStyles;
    int32_t fActiveDimStyle = 0;
    std::vector<std::unique_ptr<TQDXBaseItem>> fItems;
    TItemBoundsIndex fBoundsIndex;
    std::vector<std::unique_ptr<TQDXBaseItem>> fPreview;
    TPreviewCopyIndex fPreviewIndex;
    std::vector<std::unique_ptr<TQDXBaseLibSymbol>> fSymbols;
    std::vector<std::unique_ptr<TQDXCounter>> fCounters;

    // Parts of the document.
    std::unique_ptr<TQDXBackSurf> fBackSurf;
    std::unique_ptr<TQDXSettings> fSettings;
    std::unique_ptr<TQDXMeasure> fMeasure;
    std::unique_ptr<TQDXData> fData;
    std::unique_ptr<TQDXMapping> fMapping;
    std::unique_ptr<TQDXBasePrintInfo> fPrintInfo;

    // Document settings.
    bool fEditable = true;
    bool fShowDispWidthHandle = false;
    TQDXEditorMode fEditorMode = TQDXEditorMode::emLabelling;
    // Set while a private copy's record is written or read.
    bool fWholeRecord = false;
    // Dimension styles go into the record: in the modes that store them, and in a whole record.
    bool StoresStyles() const;
    TQDXUnits fUnits = TQDXUnits::unMM;
    TQDXLabelOptions fOptions{TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo};
    TQDXAngle fAngle = TQDXAngle::ag0;
    QString fLngFileName;
    QString fImageFolder;
    QString fOpenImgFolder;
    QString fLibraryFolder;

    // Selection.
    std::vector<TQDXBaseItem*> fSelection;
    std::vector<std::pair<const void*, TSelectionStep>> fSelectionSteps;
    bool fLoggingNotes = false;
    // Runs aChange through every view's selection step.
    void AsSelectionStep(const std::function<void()>& aChange);
    std::vector<TQDXBaseItem*> fLinks;
    TQDXBaseLibSymbol* fCurrentLibSym = nullptr;

    int32_t fReadedVer = 0;
    int32_t fMaxID = 1;

    // Batches and notification.
    std::vector<IQDObserver*> fObservers;
    bool fUpdate = false;
    bool fConEditors = false;
    // The batch changed what previews show and the editor does not (a hidden item that prints):
    // the previews repaint at its end.
    bool fPaintPreviews = false;
    TQDChangeValue fChangeVal{};
    TQDXAtomicStates fStates;
    // Changes of the document (each mark of it as modified), and their count when the previews
    // were last told to repaint or last drew: a change sent that previews do not take repaints
    // them when an edit came between, whatever path the edit took.
    std::atomic<uint64_t> fEdits = 0;
    uint64_t fPreviewedEdits = 0;
    uint64_t fFillDigest = 0;
    // Marks of the document as modified and their removals (a save, a load): an operation that
    // finds it changed nothing puts the flag back as it was only when no other mark came between
    // (user-interface thread only).
    uint64_t fModifiedMarks = 0;
    // While above 0, a step is under way whose changes the index notes (NotedStep).
    int fNotedSteps = 0;
    // A mark draws nothing: what changed told the journal itself.
    void CountMark() { ++fModifiedMarks; }
    // A journal entry asks the views to repaint, once, at the end of the batch or once control
    // is back in the event loop, unless a repaint is sent to them meanwhile. It is sent as a
    // noted step: the views draw what the notes name, not everything.
    bool fNotedPaintDue = false;
    bool fNotedPaintInBatch = false;
    bool fJournalPaint = false;
    bool fNotedPaintPosted = false;
    void AskNotedPaint();
    // A selected item changed through its setters: its grips are taken again now, or by the
    // batch's end.
    void GripsStale();
    void PartChanging(TQDXReach aReach, const void* aPart);
    uint64_t fStoredChanges = 0;
    void PartStored(bool aMarks);
    // The items that draw with aPart, noted (rcStyled); with aLayerStyle, of those only the ones
    // that draw with their layer's style (rcLayerStyle).
    void JournalStyled(const void* aPart, bool aLayerStyle);
    void SendNotedPaint();
    // The same for the inspectors: the count when they last read the selection anew, and
    // whether it had items then.
    uint64_t fInspectedEdits = 0;
    bool fInspectedSelection = false;
    // Set while an item reports its change (ChangeState).
    bool fItemReport = false;
    bool fInspectorUpdatePosted = false;
    TQDXComponentStates fComponentState;
    int32_t fIdxBack = -1;
    bool fNeedReadImg = false;

    // Undo.
    void ReplayGroup(std::vector<std::unique_ptr<TQDXCmd>>& aStack, bool aUndo);
    // The undo step a command for aReceiver belongs to: the step an emptied text's going joins,
    // the making step of the item in making, else the next one (UnReID).
    int32_t StepOf(const TQDXBaseItem* aReceiver);

    // The item a drawing tool has just made and handed on for its first content: the text typed
    // into it in place, or what the editor opened for it sets. While it joins, what is recorded
    // for it is part of the step that made it, so that one undo takes the item and its content
    // away and one redo brings both back; the editor closing, or a change recorded for another
    // item, ends that. Once it leaves the selection it is made, and left blank it goes again with
    // its commands, as if it had never been made (label_made.cpp).
    struct TMadeItem {
        TQDXBaseItem* item = nullptr;
        int32_t step = 0;
        bool joins = false;
    };
    TMadeItem fMade;
    void BeginMaking(TQDXBaseItem* aItem);
    // Ends the making; true when the item was blank and went.
    bool EndMaking();
    // Clears the selection before aNext is selected: the item in making or in editing stays so
    // when it is aNext.
    void ClearSelectionFor(const TQDXBaseItem* aNext);

    // The existing item edited in place (EditSelText), nullptr when it had nothing to show as its
    // editing began: what the host leaves empty stays. Left with nothing to show when the editing
    // ends (it leaves the selection, another tool, a Shift+press, Undo), it goes, and its going
    // joins the step that emptied it, so that one undo brings it back as it was and one redo
    // takes it away again (label_edited.cpp).
    TQDXBaseItem* fEdited = nullptr;
    // While the emptied item goes, or a cell's edit goes on: the step that what it records
    // joins.
    std::optional<int32_t> fJoinedStep;
    // While a move joins the step at the top of the undo stack: the properties that step's
    // commands restore. A later change of one of them is undone by the step's first command of
    // it and records nothing (move_step.h).
    TQDXCmdKeys* fJoinedKeys = nullptr;
    // The step a move or arrangement left at the top of the undo stack, and what was before it:
    // whether the document was modified, the steps to redo that it cut off, and the count of
    // modified marks once it closed. A move that joins the step and takes all of it back gives
    // both back, when nothing marked the document in between (change_step.h).
    struct TStepBefore {
        int32_t step = 0;
        bool modified = false;
        std::vector<std::unique_ptr<TQDXCmd>> redo;
        uint64_t marks = 0;
    };
    std::optional<TStepBefore> fStepBefore;
    // The cell edit under way and its step, once its first change recorded one (update_prop.cpp).
    bool fCellEdit = false;
    std::optional<int32_t> fCellEditStep;
    // How the document stood as the cell's edit began, and what the edits of whole items made
    // meanwhile marked it: a cell that leaves every item as it found it and nothing else marked
    // leaves the document as modified as it was (label_item_edit.cpp).
    struct TCellBefore {
        bool modified = false;
        uint64_t marks = 0;
        // The marks made by the edits of whole items while the cell was open.
        uint64_t editMarks = 0;
        // One of them marked what it did not record.
        bool untold = false;
        // One of them changed something that no step keeps.
        bool unkept = false;
        // The records of the items its changes reached, each as the first change that reached
        // it found it, which a refusal reads back: those changes are then undone, kept by a step
        // or not. An item may join the selection while the cell stays open (a host's selection
        // made without its notice): its record is the one the next change takes.
        std::optional<std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>>> records;
        // The items those records are of.
        TItemSet recorded;
        bool takenBack = false;
        // The selection it found and the links that followed it, with their states: an edit
        // gathers the links joined to the selection, which a refusal gives back as it found
        // them.
        std::vector<TQDXBaseItem*> selection;
        std::vector<std::pair<TQDXBaseItem*, TQDXItemState>> links;
        // The undo stack's depth it found, and the steps to redo that its first command cut
        // off: they come back when its step goes (taken back, or the cell closed on what it
        // found) and nothing else was recorded meanwhile.
        size_t undoDepth = 0;
        std::optional<std::vector<std::unique_ptr<TQDXCmd>>> redo;
    };
    TCellBefore fCellBefore;
    // Takes how the document stands as a cell's edit begins.
    void BeginCellBefore();
    // Joins to the cell's records those of the open edit's items that it holds none of.
    void KeepCellRecords();
    // A command recorded while a cell is open keeps aside the steps to redo that it cuts off.
    void KeepCellRedo();
    // The links the cell found following its selection, as it found them.
    void RestoreCellLinks();
    // The edit of whole items under way: how deep it is open, the records taken as it opened
    // and what the views redraw for it.
    struct TItemEdit {
        int depth = 0;
        std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>> records;
        TQDXItemEditArea area;
        // The recorded items in address order, for a change report to be told apart from one
        // of another item; empty once an item the edit recorded is freed.
        std::vector<const TQDXBaseItem*> recorded;
        bool closing = false;
        // Closed, its items being settled: their changes are still the edit's own.
        bool settling = false;
        // The document's modified marks as the edit opened, and those made since by reports of
        // the items it recorded, which their records judge when it closes.
        uint64_t marks = 0;
        uint64_t recordedMarks = 0;
        bool dropped = false;
        // The step of the items made or deleted while it is open, which its records join.
        std::optional<int32_t> step;
    };
    TItemEdit fItemEdit;
    // Closes one level of the edit; the outermost records what changed and, with aDropBlank,
    // lets the items left blank go. True when the outermost changed an item.
    bool CloseItemEdit(bool aDropBlank);
    // Tells what an inspector edit closed changed, aApplied when it applied a row, to the views
    // (the editor where its items were and are), the previews and the crossings; a cell takes
    // its step, recorded since the undo stack held aRecorded commands.
    void TellPropEdit(bool aApplied, size_t aRecorded);
    // A change reported while an edit is open, of aItem or, with nullptr, of the label.
    void NoteEditChange(const TQDXBaseItem* aItem);
    // Whether the open edit recorded aItem.
    bool EditRecorded(const TQDXBaseItem* aItem) const;
    // The record the open edit took of aItem as it opened, nullptr when it took none: a
    // deletion within the edit keeps the item as the edit found it.
    const QByteArray* EditRecordOf(const TQDXBaseItem* aItem) const;
    bool EditNotesChanges() const { return fItemEdit.depth > 0 || fItemEdit.settling; }
    // aItem leaves the label (nullptr: all items do): an edit's records of it go.
    void DropEditRecords(const TQDXBaseItem* aItem);
    // Settles what the edited items lay out from their values; answers which records changed.
    std::vector<bool>
    SettleEdited(const std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>>& aRecords);
    // The items whose records the step aStep at the undo stack's top keeps.
    TItemSet KeptRecords(int32_t aStep) const;
    // A cell left as it opened leaves no step: the records its changes kept are dropped, and a
    // document it found unmodified is so again.
    void DropUnchangedCellStep();
    void BeginEditing(TQDXBaseItem* aItem);
    // Ends the editing; true when the item was blank and went.
    bool EndEditing();
    // The in-place editing ends with the item still selected (a tool chosen, a Shift+press):
    // the item in making is made, and either goes when blank.
    void EndInPlace();
    std::vector<std::unique_ptr<TQDXCmd>> fUndo;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    bool fUndoing = false;
    bool fRedoing = false;
    // While an undo or redo reads a deleted item back: the bounds index takes it at its place
    // once it is there (TItemBoundsIndex::PutBack), not as an item added at the end.
    bool fPuttingBack = false;
    bool fUndoOpt = false;
    bool fIncUnReID = true;
    int32_t fUnReID = 0;
    int32_t fUnReRef = 0;

    QByteArray fMemCopy;

    // Crossings of the visible items, computed by a worker on copies of their geometry. When it
    // could not take the changes of an edit, it asks for every item's shape again.
    TIntersectCache fIntersect{{}, CrossShapes, [this] { CheckIntersetions(); }};
    // What the cache has not been told of, and the bounds index's count of list changes when
    // it was last told of the list.
    TCrossTouched fCrossTouched;
    uint64_t fCrossListStamp = 0;
    // CheckIntersetions runs for CheckEditCrossings.
    bool fCrossEdit = false;
    // The item a quarter turn is turning whose crossing shape and bounds the turn maps exactly:
    // the crossing cache (TIntersectCache::Turn) and the bounds index (Turned) map them
    // themselves, the item is not noted to them.
    const TQDXBaseItem* fTurnedExactly = nullptr;
    // Where an item's IntersectsWith appends the crossings it finds; the worker never reads
    // live items and keeps its own list.
    std::vector<TIntSecPoint> newIntersectList;

    // Working state of the editing engine.
    TQDXSInfo fInfo;
    bool fMultiDragPreview = false;
    std::array<TQDXRefLine, 4> fRefLines{};
    int32_t fNumRefLines = 0;

    bool fDestroying = false;

private:
    // One operation's commands share one undo group: undo_group.h
    class TUndoGroup;
    // One move of the selection is one undo step for all the items it moves: move_step.h
    class TSelectionMoveStep;
    // An arrangement or move that changed no item leaves no step: change_step.h
    class TChangeStep;
    // The straight target aS of TrimLines against a polyline or polygon, and against the
    // crossings of a closed shape; SplitStraight removes its piece between two crossings
    // (label_trim_edge.cpp). The arc branches of TrimLines: label_trim_arcs.cpp.
    bool TrimStraightAtChain(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget, const TTrimSegment& aS,
                             int64_t aX, int64_t aY);
    bool TrimStraightAtShape(const TTrimCuts& aCuts, TQDXBaseItem* aTarget, const TTrimSegment& aS,
                             int64_t aX, int64_t aY);
    void SplitStraight(TQDXBaseItem* aTarget, const TTrimCut& aKeepEnd,
                       const TTrimCut& aPieceStart);
    bool TrimArcAtEdge(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget, int64_t aX, int64_t aY);
    // Hands the touched items to the crossing cache; false when it takes every item instead
    // (label_intersect.cpp).
    bool HandCrossChanges();
    // label.cpp
    bool HasItem(const TQDXBaseItem* aItem) const;
    // aItem's place in fItems, or its size when the list does not hold aItem: taken from the
    // bounds index when it holds the list as it stands, without a pass over thousands of items.
    // aItem is read: a pointer that may name a freed item goes to HasItem.
    size_t ListPlace(const TQDXBaseItem* aItem) const;
    void FreeItem(TQDXBaseItem* aItem);
    // After a deletion from a selection of aSelectedBefore items, shown with grips or not.
    void RegripAlone(size_t aSelectedBefore, bool aGripped);
    // label_selection.cpp
    void RemoveFromSelection(const TQDXBaseItem* aItem);
    bool SelectStep(bool aForward);
    // label_batch.cpp
    TQDRouteContext RouteContext() const;
    // CheckPrintData's work; aRead reads the data source again whether it changed or not.
    void CheckRun(bool aRead);
    // Sends aChange to the views it reaches, or only to the previews among them.
    void SendChange(TQDChange aChange, bool aPreviewsOnly);
    // Sends aChange to the views of kind aDest only.
    void SendTo(TQDChange aChange, TQDDestUpdate aDest);
    // Hands aNotice to the views it names, unless a running load holds them.
    void Deliver(const TQDNotice& aNotice);
    // The inspectors read the selection as it stands.
    void NoteInspected();
    // Has the inspectors read the selection anew when an edit came since they last did, at once
    // or once control is back in the event loop.
    void UpdateInspectors();
    void PostInspectorUpdate();
    // Ends the work of update and read batches that they share.
    void SettleBatch();
    // label_moves.cpp
    void RecalcMoved(bool aItems);
    // Shrinks (aClamp) or refuses a move of the selection by (aDx, aDy) that BaseMove makes for
    // aOpt, so that no item leaves the coordinate range.
    void KeepSelectionInRange(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt, bool aClamp) const;
    // A move of aValue in the display unit, as the items make it, kept within the range as
    // KeepSelectionInRange keeps it; aOpt names the point 2 side an item's Move resizes.
    float KeepAmountInRange(float aValue, bool aAxisY, TQDXMoveOpt aOpt, bool aClamp) const;

public:
    // --- The binary document and the document files: label_stream.cpp; the JSON document:
    // label_json.cpp; the copy buffer: label_copy.cpp; a failed load: label_load_guard.cpp
    static constexpr int32_t kDocVersion = 3100;

    // The label's share of the binary document: version, mode, units, angle and the parts;
    // then the counted layers, dimension styles and counters. WriteData drops the library
    // symbols no placed symbol uses, so that the caller writes only the used ones.
    void WriteBaseData(TBinaryWriter& aWriter) const;
    void WriteData(TBinaryWriter& aWriter);
    void ReadBaseData(TBinaryReader& aReader);
    void ReadData(TBinaryReader& aReader);
    // The whole JSON document, items included; ReadJson reads everything but "Items".
    TJsonObject GetJson() const;
    TJsonObject GetJsonWithoutItems() const;
    QString GetJsonString(bool aCompact) const;
    // The document as a file holds it: UTF-8 made once, without a detour through QString.
    QByteArray GetJsonUtf8(bool aCompact) const;
    void ReadJson(const TJsonObject& aJson);
    // Fills the copy buffer: the selection count, then each selected item's record.
    void CopySelection();
    const QByteArray& CopyBuffer() const { return fMemCopy; }
    // Appends the inspector rows of every selected item, in selection order.
    void ReadSelection(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes, TJsonArray& jA);

    // Whole documents, the library symbols and items around the label's share, as the visual
    // library reads and writes them. A load that fails raises EReadError and leaves the
    // document, the selection and the undo history as they were before it.
    void SaveToStream(QByteArray& aStream);
    void LoadFromStream(const QByteArray& aStream);
    // The same for a private copy (a print or export job's): the record then also holds what a
    // stored document leaves to its editor mode (dimension styles, value lists and questions),
    // so that the copy shows the design as it is. Only LoadCopyFromStream reads it.
    void SaveCopyToStream(QByteArray& aStream);
    void LoadCopyFromStream(const QByteArray& aStream);
    void LoadFromJson(const TJsonObject& aJson);
    void LoadFromJsonText(const QByteArray& aText);
    // Chooses the format by the extension, ".eti" or ".json" exactly as written; false, with
    // nothing loaded, for any other.
    bool LoadDocumentFile(const QString& aFileName);
    // Writes the file atomically and clears Modified.
    void SaveDocumentFile(const QString& aFileName, TQDXExt aFormat);
    // Reads the copy buffer back: new identifiers, offset, and selected.
    void PasteCopyBuffer();
    // What the last load left out or could not read (symbol definitions that did not parse,
    // pictures named outside the image folder, a packaging notation that does not parse), with
    // why; item readers add to it.
    const QStringList& LoadWarnings() const { return fLoadWarnings; }
    void AddLoadWarning(const QString& aText) { fLoadWarnings.append(aText); }
    // An empty item of the kind, on this label, for a reader to fill (a preview copy when
    // asked); nullptr for a kind the descendant does not create.
    virtual TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview);

    // --- Supplied by the visual library
    // Item factory: each creates the item with the given geometry (base units), styled from
    // the active layer, and returns it; only AddBaseImage may return nullptr (user cancelled).
    virtual TQDXBaseItem* AddBaseText(int64_t x, int64_t y) = 0;
    virtual TQDXBaseItem* AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBaseRichText(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBasePoint(int64_t x, int64_t y) = 0;
    virtual TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TQDXBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TQDXBaseItem* AddBasePolyLine(const std::vector<int64_t>& aPoints) = 0;
    virtual TQDXBaseItem* AddBaseBezier(const std::vector<int64_t>& aPoints) = 0;
    virtual TQDXBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                     float aEnd) = 0;
    virtual TQDXBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) = 0;
    virtual TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBasePolygon(const std::vector<int64_t>& aPoints) = 0;
    virtual TQDXBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t aRadius) = 0;
    virtual TQDXBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TQDXBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3) = 0;
    virtual TQDXBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                        float aSweep) = 0;
    virtual TQDXBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          float aStart, float aSweep) = 0;
    virtual TQDXBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, float aStart, float aSweep) = 0;
    virtual TQDXBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t aRadius) = 0;
    virtual TQDXBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) = 0;
    virtual TQDXBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                         TQDXBarType aType) = 0;
    virtual TQDXBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) = 0;
    virtual TQDXBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) = 0;
    virtual TQDXBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) = 0;
    virtual TQDXBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                                       const QString& aFileName) = 0;
    virtual TQDXBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                                      TQDXFlowType aShape) = 0;
    virtual TQDXBaseItem* AddBaseLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                                      TQDLinkType aType) = 0;
    virtual TQDXBaseItem* AddBasePolyLink(int32_t aFrom, int32_t aTo, int16_t aFromPos,
                                          int16_t aToPos, TQDLinkType aType,
                                          const std::vector<int64_t>& aPoints) = 0;
    virtual TQDXBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBasePolyText(int64_t x, int64_t y) = 0;
    virtual TQDXBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TQDXBaseItem* AddBaseSymbol(int64_t x, int64_t y) = 0;
    virtual TQDXBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                                     int64_t py) = 0;
    virtual TQDXBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                          int64_t px, int64_t py) = 0;
    virtual TQDXBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t aRadius,
                                            float aAngle) = 0;
    virtual TQDXBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t aRadius,
                                            float aAngle) = 0;
    virtual TQDXBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t aRadius,
                                              float aAngle) = 0;
    virtual TQDXBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t aRadius,
                                              float aAngle) = 0;
    // Printer and files of the visual library (the prompts are with the data merge above).
    // Selects the printer the print settings name; they call it whenever that index changes.
    virtual void ResetPrinter() = 0;
    virtual void PasteSelection() = 0;
    virtual void Print() = 0;
    virtual void ExportDoc(TQDXExport aType, const QString& aFileName, int32_t aPage, float aScale,
                           uint16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) = 0;
    virtual void LoadFromFile(const QString& aFileName) = 0;
    virtual void SaveToFile(const QString& aFileName, TQDXExt aFormat) = 0;

protected:
    // One item record, its type number first; an unknown kind raises EReadError.
    TQDXBaseItem* ReadItemRecord(TBinaryReader& aReader, int32_t aVersion, TQDXReadType aType);

private:
    class TLoadGuard;
    void ReadJsonItems(const TJsonObject& aJson);
    // Loads a document's tree; aMoreItems reads the items that are not in it. A failure puts the
    // old document back.
    void LoadJsonTree(const TJsonObject& aJson, const std::function<void()>& aMoreItems);
    void ReadSymbolsAndItems(TBinaryReader& aReader);
    // After a load has settled: every item's points can be saved and read back.
    void CheckItemsReadable() const;
    TQDXBaseItem* ItemByInID(int32_t aID) const;
    void ForgetItemID(const TQDXBaseItem* aItem);
    // The data copies are about to go: the views that follow the notes keep what the copies of
    // the items they took drew, for where to draw them again.
    void NoteCopiesGoing();
    void ClearForLoad();
    void WriteDocument(TBinaryWriter& aWriter, bool aClean);
    QStringList fLoadWarnings;
    // Items found by their internal number, filled by the lookups themselves: an entry is trusted
    // only while its item still carries that number, so numbers given or read after an item was
    // added need no bookkeeping; freed items leave it in FreeItem.
    mutable std::unordered_map<int32_t, TQDXBaseItem*> fIdIndex;
};

} // namespace qdx
