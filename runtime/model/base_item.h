#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/svg.h"
#include "runtime/model/stored.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qdx {

class TQDXBaseDraw;
class TQDXBaseLabel;
class TQDXLayer;

// The abstract drawing item. An item enters its label in its constructor (the label then owns
// it) and leaves only through the label, which frees it.
class TQDXBaseItem : public IQDXStroke {
public:
    TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);
    TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview);
    virtual ~TQDXBaseItem();

    TQDXBaseItem(const TQDXBaseItem&) = delete;
    TQDXBaseItem& operator=(const TQDXBaseItem&) = delete;

    // Virtual operations, in the order every kind knows them by.
    virtual float GetRefX(int32_t aIndex) const;
    virtual float GetRefY(int32_t aIndex) const;
    virtual bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag);
    // Whether Pick answers only within the bounds widened by the gap, and does nothing beyond
    // them: the label then skips the item for a click outside them without asking it. A kind
    // whose Pick answers elsewhere says false.
    virtual bool PicksWithinBounds() const { return true; }
    // What the item draws on the screen, in base units: whatever its pen, arrow heads, frame,
    // shadow or caption draws beyond its bounds, as its label measures its drawing
    // (TQDXBaseLabel::ItemDrawnBounds). A view that redraws part of itself draws an item only
    // where this meets the part, and redraws an edited item's part where this was and is. Marks
    // drawn at a fixed size on the screen (anti-aliasing, hairlines, the data mark) are the
    // view's to add.
    TQDXRect DrawnBounds() const;
    // The bounds widened by the pen's width on every side: what a label that draws nothing takes
    // an item to draw (a mitred join of the usual limit reaches that far from its corner).
    TQDXRect PenBounds() const;
    // Whether all the item draws on the screen is a shape within its bounds and its pen's
    // stroke about it (no caption, shadow, arrow head or mark beyond them): its label can then
    // bound the item's drawing without drawing it, by how far a pen may reach (InkBound).
    virtual bool DrawsWithinPenReach() const { return false; }
    // Whether a quarter turn changes nothing of the item but its points, its quarter angle and
    // what its bounds derive from them, and the turn back gives it back bit for bit: the label's
    // turn then keeps no record of it (its undo turns it back) and lays nothing of it out again.
    virtual bool TurnsBack() const { return false; }
    // Whether the item draws with its layer's style (colours, pen, fill, line type, font) in
    // place of its own: a change of that style reaches it.
    virtual bool DrawsWithLayerStyle() const { return false; }
    // A box DrawnBounds() surely lies within, known without drawing the item; none when its kind
    // cannot tell (TQDXBaseLabel::ItemInkBound). A view that looks for what reaches part of it
    // measures only the items whose box reaches there.
    std::optional<TQDXRect> InkBound() const;
    virtual bool SearchRect(const TQDXRect& aRect, bool aCross);
    virtual bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef);
    virtual TJsonObject WriteJson() const;
    virtual bool GetIsData() const { return false; }
    // Extents are left, right, top, bottom; -1 marks one that is not set yet.
    virtual void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const;
    virtual void ReadJson(int32_t aVersion, const TJsonObject& aJson);
    virtual void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                          float aFactor, bool aID) = 0;
    virtual void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                               TJsonArray& jA);
    virtual void UpdateBounds();
    virtual void UpdatePoints() { UpdateBounds(); }
    virtual void CheckPosition();
    // A quarter turn of the item alone, as a host asks for it: through the change path, as one
    // undo step of the whole item, with the links that follow it and every view told. Each kind
    // turns itself in TurnLeft and TurnRight.
    virtual void RotateLeft();
    virtual void RotateRight();
    virtual void FillData(bool aCalc) { (void)aCalc; }
    // The part of the record every kind shares. A kind writes its type number first, then this,
    // then its own fields; its reader reads the same after the type number.
    virtual void WriteData(TBinaryWriter& aWriter) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType);
    virtual void BoundsMove(float& aDx, float& aDy);
    virtual void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt);
    virtual void BaseMove(int64_t aDx, int64_t aDy, int64_t aCx, int64_t aCy, TQDXMoveOpt aOpt,
                          bool aUpdate);
    virtual void Draw(TQDXBaseDraw& aDraw) = 0;
    virtual void Print(TQDXBaseDraw& aDraw) = 0;
    // Recomputes derived values; 1 after a resize or a data fill, 2 for a queued recalculation.
    virtual void CalcValues(int16_t aMode) { (void)aMode; }
    // Applies the bounds the kind's readers put on a field by others (a rounded rectangle's
    // radius by its height), so that an edit leaves what a save and a reload give.
    virtual void KeepReadBounds() {}
    virtual int16_t NumPoints() const { return static_cast<int16_t>(fPoints.size()); }
    virtual bool InsertPoint(int64_t aX, int64_t aY, int32_t aGap);
    virtual TQDXBase CenterPoint() const = 0;
    virtual void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) = 0;
    virtual void Move(float aX, float aY, TQDXMoveOpt aOpt);

    TQDXBaseLabel* QDXLab() const { return fOwner; }
    int32_t InID() const { return fInID; }
    TQDXItemType ItemType() const { return fItemType; }
    TQDLayerOpts Options() const { return fOptions; }
    void SetOptions(TQDLayerOpts aValue);
    // Hides the item, or shows it again, for the moment its views take up its editing in place:
    // the document ends as it was.
    void HideForAMoment(bool aHidden);
    TQDXLayer* Layer() const { return fLayer; }
    void SetLayer(TQDXLayer* aValue);
    // The user's move to another layer: one undo step, reported like any other change.
    void MoveToLayer(TQDXLayer* aValue);
    TQDXItemState State() const { return fState; }
    void SetState(TQDXItemState aValue);
    bool Resize() const { return fResize; }
    bool IsData() const { return GetIsData(); }
    bool FromPreview() const { return fFromPreview; }
    bool Changed() const { return fChanged; }
    TQDXRect BoundsRect() const { return fBoundsRect; }
    int32_t Row() const { return aRow; }
    int32_t Col() const { return aCol; }
    // Move vector left by MoveToGrid and MoveToPoint.
    int64_t Mx() const { return fmx; }
    int64_t My() const { return fmy; }

    QString GetID() const { return fID; }
    void SetID(const QString& aValue);
    // The default identifier: the kind's name and the internal number in at least three digits.
    void SetName();
    TQDXAngle GetAngle() const { return fAngle; }
    // Virtual: kinds whose box follows the turn recompute it, whatever pointer turns them.
    virtual void SetAngle(TQDXAngle aValue);

    // The item's shape, visibility or layer changed: the crossing cache takes it again.
    void CrossingsTouched();
    // The item took another layer: the crossing cache takes it again, and where the layers give
    // the drawing order the item takes its layer's place in it.
    void LayerSet();

    // Shown: both the item's and its layer's options include lopVisible.
    bool IsShown() const;
    // Printed, and so previewed: both the item's and its layer's options include lopPrint,
    // whether or not they are shown.
    bool IsPrinted() const;

    // IQDXStroke
    float GetPenWidth() const override;
    TAlphaColor GetColor() const override { return fColor; }
    void SetColor(TAlphaColor aValue) override;
    void SetPenWidth(float aValue) override;

    // A layer's style applied to its items (TQDXLayer::SetValues): the pen width without an undo
    // step.
    void TakeLayerPen(int32_t aBaseWidth);

    // Points, addressed from 1. Reading outside the list gives the origin or 0; writing outside
    // it does nothing. SetBase, SetBaseX and SetBaseY store without undo, report or layout, and
    // refuse a coordinate beyond kMaxCoord; the point setters also refuse what is no number.
    TQDXPto GetPoint(int32_t aIndex) const;
    void SetPoint(int32_t aIndex, const TQDXPto& aValue);
    void SetBase(int32_t aIndex, int64_t aX, int64_t aY);
    void SetBaseX(int32_t aIndex, int64_t aX);
    void SetBaseY(int32_t aIndex, int64_t aY);
    float GetPointX(int32_t aIndex) const;
    float GetPointY(int32_t aIndex) const;
    void SetPointX(int32_t aIndex, float aValue);
    void SetPointY(int32_t aIndex, float aValue);
    float GetPointMMX(int32_t aIndex) const;
    float GetPointMMY(int32_t aIndex) const;
    void AssignPoints(const TQDXPtoA& aPoints);
    bool DeletePoint(int32_t aIndex);
    // Raises EReadError when a point, as the kind worked it out from what it read (a barcode's
    // far corner from its modules and the drawing scale), lies beyond the coordinates a record
    // holds: such a document could not be read back from its own save.
    void CheckPointsReadable() const;

    // Change reports to the label.
    void StateModified();
    void StateUpdate();
    void StateCalc();
    void NotifyUpdate(TQDChange aChange);

    void Write(TBinaryWriter& aWriter) const { WriteData(aWriter); }
    // Every record is read through these two: the kind's fields (ReadData, ReadJson), then its
    // bounds, then, for a pasted copy, where it lands. A derived kind has thus read all of its
    // fields before anything is placed.
    void Read(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType);
    void ReadFromJson(int32_t aVersion, const TJsonObject& aJson,
                      TQDXReadType aReadType = TQDXReadType::rdNormal);

    void FillInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes, TJsonArray& jA) {
        JsonInspector(aBase, aTypes, jA);
    }
    // The row of the point the editor is moving.
    void PointInspector(TQDXInpectorBaseTypes aBase, TJsonArray& jA) const;

    // Every pass draws or prints an item through these, each of which begins the item afresh on
    // the target (TQDXBaseDraw::ItemBegins). In a preview or an export a data-bound item draws
    // its copies for the target's label position; DrawOwn draws the item itself.
    void DrawElement(TQDXBaseDraw& aDraw);
    void DrawOwn(TQDXBaseDraw& aDraw);
    void DrawPreview(TQDXBaseDraw& aDraw);
    // The print walk's step for one label: fills a kind that lays out detail rows, then prints.
    void PrintElement(TQDXBaseDraw& aDraw);
    void PreviewPos(int32_t aCol, int32_t aRow);

    // Millimetres at the drawing scale, for the kinds' SVG output.
    float FromBase(int64_t aValue) const;
    float GetMM(int64_t aValue) const { return FromBase(aValue); }
    float XFromBaseAngle(int64_t aCenter, int64_t aRadius, float aAngle) const;
    float YFromBaseAngle(int64_t aCenter, int64_t aRadius, float aAngle) const;
    // The id attribute (empty without aValue). An item that writes several elements gives its
    // own id to the first (aPart 1) and the id with "-2", "-3", ... to the others: ids are unique
    // within a document.
    QString GetSVGID(bool aValue, int32_t aPart = 1) const;

    // Geometry that kinds do not override.
    int32_t PickLines(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) const;
    int32_t GetNumRefPoints() const;
    TQDXPto GetRefPoint(int32_t aIndex) const;
    TQDXAlignTypes AlignTypes() const;
    void AlignPoints(TQDXAlignType aType, int64_t& aLow, int64_t& aHigh) const;
    // The clamp by the bounding rectangle (text, poly text and barcode kinds).
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy);
    void CheckBaseBoundsMoveResize(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt);
    void BasePointMove(int64_t& aX, int64_t& aY) const;
    void MoveToGrid(int32_t aGx, int32_t aGy, bool aForwardX, bool aForwardY);
    // Shrinks a move by (aDx, aDy) of the points BaseMove moves for aOpt so that none goes beyond
    // PointRange; a coordinate already beyond it is not carried further out. True when the move
    // is kept whole.
    bool KeepMoveInRange(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) const;
    bool MoveToPoint(int64_t aX, int64_t aY);
    void NormalizePoints();
    // Whether points 1 and 2 of a box stand as NormalizePoints leaves them (any other count of
    // points is taken as it is): a turn and the turn back give such points back.
    bool PointsInOrder() const;

    // The parallel copy of a vertex list on the side of (aPx, aPy).
    void Offset(int64_t aDist, int64_t aPx, int64_t aPy, bool aClosed, TQDXPtoA& aResult) const;
    // A new item of this kind at aDist from this one on the side of (aPx, aPy), base units, made
    // through the label's factory: a parallel line or chain, a concentric arc, circle or sector, a
    // grown or shrunk rectangle or ellipse. nullptr for a kind that has no such copy, and for a
    // copy that would leave the coordinate range or the 32-bit sizes.
    virtual TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy);
    // Appends the crossings with aOther to the label's new intersection list.
    void IntersectsWith(const TQDXBaseItem* aOther) const;
    // Whether the item has nothing to show, so that nothing draws it and no click reaches it: a
    // text without a letter, a poly text without a run. Every other kind draws its outline.
    virtual bool Blank() const { return false; }

protected:
    friend class TQDXBaseLabel;
    // The terminators of the open line kinds store properties of the item they belong to, through
    // its path.
    friend class TQDXTerminators;

    // The one path a stored property of the item is set through (runtime/model/stored.h):
    // nothing when aValue is what aField holds; else the undo step aProp names is recorded and
    // the journal notes where the change reaches, the value is stored, the kind works out what
    // follows from it (aProp.then) and the change is reported, which marks the document
    // modified. True when the value changed.
    template <class K, class T, class V>
    bool Store(const TQDXStored<K>& aProp, T& aField, V&& aValue) {
        if (aField == aValue) return false;
        Changing(aProp.undo, aProp.reach);
        aField = std::forward<V>(aValue);
        Changed(static_cast<K&>(*this), aProp);
        return true;
    }
    // The same path for a change the setter compared itself and stores in aStore (several
    // fields, a list, a value worked out once it is known to differ).
    template <class K, class F> void Change(const TQDXStored<K>& aProp, F&& aStore) {
        Changing(aProp.undo, aProp.reach);
        aStore();
        Changed(static_cast<K&>(*this), aProp);
    }

    // The quarter turn itself, with the label: the quarter-turn value, the points (y, H - x) to
    // the left, (W - y, x) to the right, and whatever the kind turns with them, laid out as far
    // as its bounds; nothing recorded or reported. The label's own turn turns every item so
    // within its step.
    virtual void TurnLeft();
    virtual void TurnRight();

    // Label width and height at the drawing scale, base units.
    int64_t LabelW() const;
    int64_t LabelH() const;
    int32_t DrawScale() const;
    TQDXUnits Units() const;
    // The clamp by points that the base and the point and polygon kinds use.
    void CheckBaseBoundsMovePoints(int64_t& aDx, int64_t& aDy);
    // The leading points a clamped move keeps inside the label.
    size_t PlacedPoints() const;
    void WriteCommonJson(TJsonObject& aJson) const;
    // The reader of this item's JSON record; its messages name the item by its identifier.
    TJsonMembers JsonMembers(const TJsonObject& aJson) const;
    void ReadPoints(TBinaryReader& aReader, bool aResize);
    // The stores a kind places its own points with (a code's far corner, a circle's box, a
    // quarter turn): unchecked, since what it derives from points in range may reach a little
    // beyond it, which the factory and the readers then refuse.
    void PlaceBase(int32_t aIndex, int64_t aX, int64_t aY);
    void PlaceBaseX(int32_t aIndex, int64_t aX);
    void PlaceBaseY(int32_t aIndex, int64_t aY);
    // Every setter of fBoundsRect calls this: the label's searches keep a copy of the bounds.
    void BoundsChanged();
    // The bounds of a record just read; a kind that keeps a stored extent places them from it.
    virtual void ReadBounds() { UpdateBounds(); }
    // aRect normalised and widened by aBy on every side.
    static TQDXRect Grown(const TQDXRect& aRect, int64_t aBy);

    QString fID;
    TQDXItemType fItemType;
    TAlphaColor fColor = 0xFF000000;
    TQDLayerOpts fOptions;
    TQDXLayer* fLayer = nullptr;
    int32_t fInID = 0;
    TQDXBaseLabel* fOwner;
    int32_t fPenWidth = 100;
    TQDXPtoA fPoints;
    TQDXAngle fAngle = TQDXAngle::ag0;
    TQDXRect fBoundsRect;
    TQDXRect fCheckRect;
    bool fChanged = false;
    TQDXItemState fState = TQDXItemState::isNormal;
    bool fNeedRead = false;
    bool fResize = false;
    bool aIsData = false;
    int32_t aRow = 0;
    int32_t aCol = 0;
    int64_t fmx = 0;
    int64_t fmy = 0;
    bool fFromPreview = false;

private:
    // Before a stored change: the undo step and the journal's note, which take what the item
    // drew before it.
    void Changing(void (*aUndo)(TQDXBaseItem&), TQDXReach aReach);
    template <class K> void Changed(K& aKind, const TQDXStored<K>& aProp) {
        if (aProp.then != nullptr) (aKind.*aProp.then)();
        Reported(aProp.reach, aProp.report);
    }
    // After it: the report, and what the label keeps of the item (its links, its grips).
    void Reported(TQDXReach aReach, TQDXReport aReport);
    void FinishRead(TQDXReadType aReadType);
    // The point setters: aValue in the display unit on one axis.
    void SetPointAxis(int32_t aIndex, float aValue, bool aAxisY);
    int64_t PointBase(int32_t aIndex, float aValue, bool aAxisY) const;
    void CheckBaseCoord(int32_t aIndex, int64_t aValue, bool aAxisY) const;
    bool NearRangeEnd() const;
    // The coordinates point aIndex may take on one axis: the coordinate range and, for a point
    // that moves alone (aAlone), on a box of two points the user places a size within the 32
    // bits sizes are kept in, as the factory makes boxes, and on a kind whose other points
    // follow its first the places where the whole item stays within the range.
    std::pair<int64_t, int64_t> PointRange(int32_t aIndex, bool aAxisY, bool aAlone) const;

    friend class TQDXElePosCmd;
    friend class TQDXBaseValueCmd;
    friend class TQDXBasePosCmd;
    // The item's place in its label's bounds index, set by the index as it builds.
    friend class TItemBoundsIndex;
    size_t fBoundsSlot = SIZE_MAX;
};

} // namespace qdx
