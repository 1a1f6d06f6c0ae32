#include "runtime/model/base_item.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/draw_target.h"
#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/svg.h"
#include "runtime/model/change_step.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/stored_range.h"
#include "runtime/model/undo_group.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// The stored properties every kind has. A layer or visibility of its own changes whether the
// item shows and what it crosses; a point may move the links that follow the item.
struct TItemStored {
    static constexpr TQDXStored<TQDXBaseItem> kID{.reach = TQDXReach::rcNone};
    static constexpr TQDXStored<TQDXBaseItem> kColor{.undo = UndoColor<TQDXColorSlot::csItem>,
                                                     .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseItem> kPenWidth{
        .undo = UndoBaseValue<TQDXBaseValueSlot::bvPenWidth>};
    static constexpr TQDXStored<TQDXBaseItem> kLayerPen{};
    static constexpr TQDXStored<TQDXBaseItem> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                     .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseItem> kLayer{.then = &TQDXBaseItem::LayerSet};
    // The user's move to another layer is a step of its own.
    static constexpr TQDXStored<TQDXBaseItem> kMoveToLayer{.undo = UndoEnum<TQDXEnumSlot::esLayer>,
                                                           .report = TQDXReport::rpRepaint,
                                                           .then = &TQDXBaseItem::LayerSet};
    static constexpr TQDXStored<TQDXBaseItem> kOptions{.then = &TQDXBaseItem::CrossingsTouched};
    // Hidden for a moment, the item asks no view to repaint: it ends as it was.
    static constexpr TQDXStored<TQDXBaseItem> kHidden{.reach = TQDXReach::rcNone,
                                                      .report = TQDXReport::rpNone,
                                                      .then = &TQDXBaseItem::CrossingsTouched};
    static constexpr TQDXStored<TQDXBaseItem> kPoint{.reach = TQDXReach::rcLinks,
                                                     .report = TQDXReport::rpRepaint};
};

// "X1", "Y2": the point's coordinate as its row and its refusal name it.
QString PointName(int32_t aIndex, bool aAxisY) {
    return QStringLiteral("%1%2").arg(QChar(aAxisY ? u'Y' : u'X')).arg(aIndex);
}

} // namespace

TQDXBaseItem::TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
    : fItemType(aType), fOwner(aOwner) {
    // A reader takes the number and the name from the record (a pasted item is renamed there).
    if (!fOwner->HasState(TQDXLabelState::lsReading)) {
        if (!fOwner->HasState(TQDXLabelState::lsPaste)) fInID = fOwner->NextID();
        SetName();
    }
    fFromPreview = aPreview;
    fOwner->AdoptItem(this, aPreview);
    fLayer = fOwner->GetLayer(1);
    fOptions = TQDLayerOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable,
                            TQDLayerOp::lopExport};
    fPoints.assign(static_cast<size_t>(std::max<int>(0, NumPointsItem(aType))), TQDXPto{});
    fBoundsRect.EmptyRect();
    BoundsChanged();
    // Preview copies record nothing: they are freed with the preview list, and no command may
    // outlive the item it names.
    if (!aPreview) TQDXCreateCmd::AddCommand(this);
}

TQDXBaseItem::TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer,
                           bool aPreview)
    : TQDXBaseItem(aOwner, aType, aPreview) {
    fLayer = aLayer;
}

// Whoever frees an item (the preview list, a cleared list, an undo), the recalculation queue
// forgets it: the next batch's end would otherwise calculate a freed item.
TQDXBaseItem::~TQDXBaseItem() {
    fOwner->fCalcs.Remove(this);
}

// --- identity and properties

void TQDXBaseItem::SetName() {
    fID = NameItem(fItemType) + QStringLiteral("%1").arg(fInID, 3, 10, QLatin1Char('0'));
}

void TQDXBaseItem::SetID(const QString& aValue) {
    if (aValue == fID) return;
    const QString trimmed = aValue.trimmed();
    if (fOwner->Options().Contains(TQDXLabelOption::loUniqueID) && fOwner->RepeatID(trimmed, this))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatID")));
    Store(TItemStored::kID, fID, trimmed);
}

bool TQDXBaseItem::IsShown() const {
    return fOptions.Contains(TQDLayerOp::lopVisible) && fLayer != nullptr &&
           fLayer->Options().Contains(TQDLayerOp::lopVisible);
}

bool TQDXBaseItem::IsPrinted() const {
    return fOptions.Contains(TQDLayerOp::lopPrint) && fLayer != nullptr &&
           fLayer->Options().Contains(TQDLayerOp::lopPrint);
}

float TQDXBaseItem::GetPenWidth() const {
    return static_cast<float>(fPenWidth / 1000.0);
}

void TQDXBaseItem::SetColor(TAlphaColor aValue) {
    Store(TItemStored::kColor, fColor, aValue);
}

void TQDXBaseItem::SetPenWidth(float aValue) {
    Store(TItemStored::kPenWidth, fPenWidth, MMToBase(aValue, "PenWidth"));
}

void TQDXBaseItem::TakeLayerPen(int32_t aBaseWidth) {
    Store(TItemStored::kLayerPen, fPenWidth, aBaseWidth);
}

void TQDXBaseItem::SetAngle(TQDXAngle aValue) {
    Store(TItemStored::kAngle, fAngle, aValue);
}

void TQDXBaseItem::SetLayer(TQDXLayer* aValue) {
    Store(TItemStored::kLayer, fLayer, aValue);
}

void TQDXBaseItem::CrossingsTouched() {
    fOwner->CrossingsTouched(*this);
}

void TQDXBaseItem::LayerSet() {
    fOwner->ItemLayerSet(*this);
}

void TQDXBaseItem::MoveToLayer(TQDXLayer* aValue) {
    if (aValue == nullptr) return;
    Store(TItemStored::kMoveToLayer, fLayer, aValue);
}

void TQDXBaseItem::SetOptions(TQDLayerOpts aValue) {
    Store(TItemStored::kOptions, fOptions, aValue);
}

void TQDXBaseItem::HideForAMoment(bool aHidden) {
    TQDLayerOpts options = fOptions;
    aHidden ? options.Exclude(TQDLayerOp::lopVisible) : options.Include(TQDLayerOp::lopVisible);
    Store(TItemStored::kHidden, fOptions, options);
}

void TQDXBaseItem::SetState(TQDXItemState aValue) {
    if (aValue == fState) return;
    fState = aValue;
    fOwner->ItemStateChanged(*this);
}

// Data-bound kinds mark their reference point; the base has none.
float TQDXBaseItem::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return 0;
}

float TQDXBaseItem::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return 0;
}

// --- points

TQDXPto TQDXBaseItem::GetPoint(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return TQDXPto{};
    return fPoints[static_cast<size_t>(aIndex - 1)];
}

void TQDXBaseItem::SetPoint(int32_t aIndex, const TQDXPto& aValue) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    fPoints[static_cast<size_t>(aIndex - 1)] = aValue;
}

void TQDXBaseItem::SetBase(int32_t aIndex, int64_t aX, int64_t aY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    CheckBaseCoord(aIndex, aX, false);
    CheckBaseCoord(aIndex, aY, true);
    PlaceBase(aIndex, aX, aY);
}

void TQDXBaseItem::SetBaseX(int32_t aIndex, int64_t aX) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    CheckBaseCoord(aIndex, aX, false);
    PlaceBaseX(aIndex, aX);
}

void TQDXBaseItem::SetBaseY(int32_t aIndex, int64_t aY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    CheckBaseCoord(aIndex, aY, true);
    PlaceBaseY(aIndex, aY);
}

void TQDXBaseItem::CheckBaseCoord(int32_t aIndex, int64_t aValue, bool aAxisY) const {
    if (aValue >= -kMaxCoord && aValue <= kMaxCoord) return;
    RefuseLength(PointName(aIndex, aAxisY), -kMaxCoord, kMaxCoord, UnitFactor(Units()));
}

namespace {

// A point a kind places from what it holds (a long text's far corner, an angle's arc) stops at
// the coordinate range's end, so that whatever an item is given, what it places both readers
// take back and the model's arithmetic keeps its margin.
int64_t Placed(int64_t aCoord) {
    return std::clamp(aCoord, -kMaxCoord, kMaxCoord);
}

} // namespace

void TQDXBaseItem::PlaceBase(int32_t aIndex, int64_t aX, int64_t aY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    fPoints[static_cast<size_t>(aIndex - 1)].SetBase(Placed(aX), Placed(aY));
}

void TQDXBaseItem::PlaceBaseX(int32_t aIndex, int64_t aX) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    fPoints[static_cast<size_t>(aIndex - 1)].SetBaseX(Placed(aX));
}

void TQDXBaseItem::PlaceBaseY(int32_t aIndex, int64_t aY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    fPoints[static_cast<size_t>(aIndex - 1)].SetBaseY(Placed(aY));
}

float TQDXBaseItem::GetPointX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return 0;
    return GetPoint(aIndex).GetX(Units());
}

float TQDXBaseItem::GetPointY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return 0;
    return GetPoint(aIndex).GetY(Units());
}

namespace {

bool UpdatesPoints(TQDXItemType aType) {
    return HasKindTrait(aType, TQDXKindTrait::ktDerivedPoints);
}

} // namespace

void TQDXBaseItem::SetPointX(int32_t aIndex, float aValue) {
    SetPointAxis(aIndex, aValue, false);
}

void TQDXBaseItem::SetPointY(int32_t aIndex, float aValue) {
    SetPointAxis(aIndex, aValue, true);
}

// A coordinate beyond the range is refused before anything changes (PointRange).
int64_t TQDXBaseItem::PointBase(int32_t aIndex, float aValue, bool aAxisY) const {
    const int64_t perUnit = UnitFactor(Units());
    const auto [low, high] = PointRange(aIndex, aAxisY, true);
    const double base = std::nearbyint(static_cast<double>(aValue) * static_cast<double>(perUnit));
    if (!(base >= static_cast<double>(low) && base <= static_cast<double>(high)))
        RefuseLength(PointName(aIndex, aAxisY), low, high, perUnit);
    return static_cast<int64_t>(base);
}

void TQDXBaseItem::SetPointAxis(int32_t aIndex, float aValue, bool aAxisY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    if (aValue == (aAxisY ? GetPointY(aIndex) : GetPointX(aIndex))) return;
    // A unit outside the list leaves the point as it is.
    if (!IsValidUnit(Units())) return;
    const int64_t base = PointBase(aIndex, aValue, aAxisY);
    // A point its kind places itself (a code's far corner) may end where it was, and one set
    // again goes on in the step of its first change: no step is left when it changed nothing.
    TQDXBaseLabel::TChangeStep step(*fOwner);
    const auto index = static_cast<uint16_t>(aIndex);
    const TQDXPosType axis = aAxisY ? TQDXPosType::ptY : TQDXPosType::ptX;
    if (const TQDXCmd* folding = TQDXPosCmd::Folding(this, index, axis))
        step.Joins(folding->UndRedID());
    // One step with what the new bounds bring (a rounded rectangle's radius).
    const TQDXBaseLabel::TUndoGroup group(*fOwner);
    Change(TItemStored::kPoint, [&] {
        TQDXPosCmd::AddCommand(this, index, axis);
        TQDXPto& point = fPoints[static_cast<size_t>(aIndex - 1)];
        const TQDXPto was = point;
        if (aAxisY)
            point.SetBaseY(base);
        else
            point.SetBaseX(base);
        if (fOwner->HasState(TQDXLabelState::lsReading)) return;
        const auto place = [this] {
            if (UpdatesPoints(fItemType))
                UpdatePoints();
            else
                UpdateBounds();
        };
        place();
        // What the kind places from the point (a code's far corner, a dimension's text) stays
        // within the range too, or the point goes back and the step with it.
        if (NearRangeEnd()) {
            CalcValues(2);
            if (!PointsInRange(fPoints)) {
                point = was;
                place();
                CalcValues(2);
                throw EArgumentOutOfRangeException(
                    TQDXMsg::GetErrorValue(QStringLiteral("ItemRange")));
            }
        }
    });
}

// A length kept in 32 bits at the drawing scale is the farthest a kind places a point of its own
// from the points it is given.
bool TQDXBaseItem::NearRangeEnd() const {
    const int64_t inner = kMaxCoord - kMaxLength * DrawScale();
    const auto near = [inner](int64_t aCoord) { return aCoord > inner || aCoord < -inner; };
    return std::any_of(fPoints.begin(), fPoints.end(), [&near](const TQDXPto& aPoint) {
        return near(aPoint.bX()) || near(aPoint.bY());
    });
}

float TQDXBaseItem::GetPointMMX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return 0;
    return FromBase(GetPoint(aIndex).bX());
}

float TQDXBaseItem::GetPointMMY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return 0;
    return FromBase(GetPoint(aIndex).bY());
}

void TQDXBaseItem::AssignPoints(const TQDXPtoA& aPoints) {
    // Never past the end of the list, whatever the caller passes.
    const size_t n = std::min(aPoints.size(), fPoints.size());
    std::copy_n(aPoints.begin(), n, fPoints.begin());
    UpdateBounds();
}

bool TQDXBaseItem::DeletePoint(int32_t aIndex) {
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktGrowsPoints)) return false;
    if (aIndex < 1 || aIndex > NumPoints()) return false;
    fPoints.erase(fPoints.begin() + (aIndex - 1));
    return true;
}

bool TQDXBaseItem::InsertPoint(int64_t aX, int64_t aY, int32_t aGap) {
    (void)aX, (void)aY, (void)aGap;
    return false;
}

// --- change reports

void TQDXBaseItem::StateModified() {
    fOwner->ChangeState(TQDXLabelState::lsModified, this);
}

void TQDXBaseItem::StateUpdate() {
    if (IsShown()) {
        fOwner->ChangeState(TQDXLabelState::lsUpdate, this);
        return;
    }
    fOwner->ChangeState(TQDXLabelState::lsModified, this);
    fOwner->HiddenChange(*this);
}

void TQDXBaseItem::StateCalc() {
    if (IsShown()) {
        fOwner->ChangeState(TQDXLabelState::lsCalc, this);
        return;
    }
    fOwner->ChangeState(TQDXLabelState::lsCalcNoUpdate, this);
    fOwner->HiddenChange(*this);
}

void TQDXBaseItem::NotifyUpdate(TQDChange aChange) {
    fOwner->ChangeValue(aChange);
}

void TQDXBaseItem::Changing(void (*aUndo)(TQDXBaseItem&), TQDXReach aReach) {
    // A preview copy is filled and drawn by the previews alone: nothing to record or note.
    if (fFromPreview) return;
    if (aUndo != nullptr) aUndo(*this);
    fOwner->ItemChanging(*this, aReach);
}

void TQDXBaseItem::Reported(TQDXReach aReach, TQDXReport aReport) {
    switch (aReport) {
    case TQDXReport::rpModified:
        StateModified();
        break;
    case TQDXReport::rpRepaint:
        StateUpdate();
        break;
    case TQDXReport::rpCalc:
        StateCalc();
        break;
    case TQDXReport::rpNone:
        fOwner->ItemChanged(*this);
        break;
    }
    if (!fFromPreview) fOwner->ItemStored(*this, aReach);
}

// --- drawing

void TQDXBaseItem::DrawElement(TQDXBaseDraw& aDraw) {
    const TQDXDrawState state = aDraw.State();
    if ((state == TQDXDrawState::dsPreview || state == TQDXDrawState::dsExport) && GetIsData())
        DrawPreview(aDraw);
    else
        DrawOwn(aDraw);
}

void TQDXBaseItem::DrawOwn(TQDXBaseDraw& aDraw) {
    aDraw.ItemBegins();
    Draw(aDraw);
}

void TQDXBaseItem::PrintElement(TQDXBaseDraw& aDraw) {
    if (HasKindTrait(fItemType, TQDXKindTrait::ktDetailRows)) FillData(false);
    aDraw.ItemBegins();
    Print(aDraw);
}

void TQDXBaseItem::DrawPreview(TQDXBaseDraw& aDraw) {
    for (TQDXBaseItem* copy : fOwner->PreviewCopies(fInID, aDraw.aRow, aDraw.aCol))
        copy->DrawOwn(aDraw);
}

void TQDXBaseItem::PreviewPos(int32_t aCol, int32_t aRow) {
    this->aCol = aCol;
    this->aRow = aRow;
    if (fFromPreview) fOwner->fPreviewIndex.Invalidate();
}

// --- SVG helpers

float TQDXBaseItem::FromBase(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) / (1000.0 * DrawScale()));
}

float TQDXBaseItem::XFromBaseAngle(int64_t aCenter, int64_t aRadius, float aAngle) const {
    return static_cast<float>((aCenter + aRadius * std::cos(aAngle)) / (1000.0 * DrawScale()));
}

float TQDXBaseItem::YFromBaseAngle(int64_t aCenter, int64_t aRadius, float aAngle) const {
    return static_cast<float>((aCenter + aRadius * std::sin(aAngle)) / (1000.0 * DrawScale()));
}

QString TQDXBaseItem::GetSVGID(bool aValue, int32_t aPart) const {
    if (!aValue) return {};
    // Identifiers are user text: escaped so that they cannot leave the attribute.
    return TExSVG::GetID(aPart > 1 ? fID + QStringLiteral("-%1").arg(aPart) : fID);
}

// --- the label's sheet

int32_t TQDXBaseItem::DrawScale() const {
    return fOwner->Measure()->DrawScale();
}

int64_t TQDXBaseItem::LabelW() const {
    return static_cast<int64_t>(fOwner->Measure()->BaseWidth()) * DrawScale();
}

int64_t TQDXBaseItem::LabelH() const {
    return static_cast<int64_t>(fOwner->Measure()->BaseHeight()) * DrawScale();
}

TQDXUnits TQDXBaseItem::Units() const {
    return fOwner->Units();
}

} // namespace qdx
