// The settings, geometry, binding, shared record runs and SVG marks of the 2D barcode kinds.

#include "runtime/items/barcode_2d.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/describe/svg.h"
#include "runtime/describe/svg_marks.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/mark_runs.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <cmath>

namespace qdx {

// Sets only the minimums, the layer and the fixed size; the starting sizes, alignment and binding
// come from Ini2D.
TQDX2DBarcode::TQDX2DBarcode(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer,
                             bool aPreview, int32_t aMinBarWidth, int32_t aMinBarHeight)
    : TQDXBound2DItem(aOwner, aType, aPreview), fMinBarWidth(aMinBarWidth),
      fMinBarHeight(aMinBarHeight) {
    // Without a layer the item stays on the label's first.
    if (aLayer != nullptr) SetLayer(aLayer);
    // The size follows from the symbol.
    fResize = false;
}

// The values are taken as given, without the minimums, and nothing is measured: the extents follow
// when SetEncoded or Remeasure runs.
void TQDX2DBarcode::Ini2D(int32_t aBarHeight, int32_t aPaddingX, int32_t aPaddingY) {
    fBarWidth = 300;
    fBarHeight = aBarHeight;
    fPaddingX = aPaddingX;
    fPaddingY = aPaddingY;
    // A factor of 0 leaves bar width and bar height independent; one above 0 ties them as height =
    // width * factor.
    fFactor = 0;
    fBinding = TQDXBinding{};
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
}

// --- encoding and extents

void TQDX2DBarcode::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    // The base class's calculation comes first. Only modes 1 and 2 encode here, and FillData
    // relies on that by passing 1.
    if (aMode == 1 || aMode == 2) Encode();
}

void TQDX2DBarcode::Measure() {
    // Modules times module size, plus a margin on both sides: 25 modules of 300 with a margin of
    // 1000 give 7500 + 2000 = 9500. The product is made in 64 bits and clamped, since large stored
    // sizes would overflow 32.
    fBarCodeWidth =
        ClampToInt32(static_cast<int64_t>(fBarWidth) * ModulesAcross() + 2LL * fPaddingX);
    fBarCodeHeight =
        ClampToInt32(static_cast<int64_t>(fBarHeight) * ModulesDown() + 2LL * fPaddingY);
}

// The way an encoding's outcome gets into the item. The extents are measured even when there is an
// error, and before UpdatePoints, which places point 2 from them.
void TQDX2DBarcode::SetEncoded(const QString& aError) {
    fError = aError;
    Measure();
    UpdatePoints();
}

// --- settings

namespace {

// A module's width or height is multiplied by the module count, so size changes measure again.
// Alignment and angle leave the extents alone and need only the placing, and the angle asks for a
// repaint, not a recalculation, because the symbol stays the same.
struct TCode2DStored {
    static constexpr TQDXStored<TQDX2DBarcode> kBarWidth{
        .undo = UndoFloat<TQDXFloatSlot::fsBarWidth>, .then = &TQDX2DBarcode::Remeasure};
    static constexpr TQDXStored<TQDX2DBarcode> kBarHeight{
        .undo = UndoFloat<TQDXFloatSlot::fsBarHeight>, .then = &TQDX2DBarcode::Remeasure};
    static constexpr TQDXStored<TQDX2DBarcode> kRemeasured{.then = &TQDX2DBarcode::Remeasure};
    static constexpr TQDXStored<TQDX2DBarcode> kPlaced{.then = &TQDX2DBarcode::UpdatePoints};
    static constexpr TQDXStored<TQDX2DBarcode> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                      .report = TQDXReport::rpRepaint,
                                                      .then = &TQDX2DBarcode::UpdatePoints};
};

} // namespace

void TQDX2DBarcode::Remeasure() {
    // Uses the module counts of the symbol as it stands, so a new size needs no new encoding.
    Measure();
    UpdatePoints();
}

int32_t TQDX2DBarcode::CoupledHeight(int32_t aWidth, float aFactor) const {
    // Width 300 with factor 2.5 gives 750; width 301 gives 752.5, which rounds to the even 752.
    // Without a positive factor the present height is kept. In both cases the minimum is applied
    // last.
    const int32_t height =
        aFactor > 0 ? ClampToInt32(RoundHalfEven(double(aWidth) * aFactor)) : fBarHeight;
    return std::max(height, fMinBarHeight);
}

void TQDX2DBarcode::StoreSizes(const TQDXStored<TQDX2DBarcode>& aProp, int32_t aWidth,
                               int32_t aHeight, float aFactor) {
    // A value that the least or the ratio brings back to the sizes held changes nothing.
    if (aWidth == fBarWidth && aHeight == fBarHeight && aFactor == fFactor) return;
    // Width, height and factor go in together as one change, so the follow-up in aProp sees a
    // matching set and not a new width beside an old height.
    Change(aProp, [&] {
        fBarWidth = aWidth;
        fBarHeight = aHeight;
        fFactor = aFactor;
    });
}

void TQDX2DBarcode::SetBarWidth(float aValue) {
    const int32_t value = MMToBase(aValue, "BarWidth");
    // Compared before the minimum is applied: a width read from a document may lie below the
    // least, and setting it to the value it already has leaves it so.
    if (value == fBarWidth) return;
    const int32_t width = std::max(value, fMinBarWidth);
    // The height is coupled to the bounded width, not to the one asked for. With a least width of
    // 250 and a factor of 2, a request for 100 stores 250 and 500.
    StoreSizes(TCode2DStored::kBarWidth, width, CoupledHeight(width, fFactor), fFactor);
}

void TQDX2DBarcode::SetBarHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "BarHeight");
    if (value == fBarHeight) return;
    const int32_t height = std::max(value, fMinBarHeight);
    int32_t width = fBarWidth;
    // The coupling the other way round: a height of 750 at factor 2.5 gives a width of 300.
    // Testing for a factor above 0 also keeps the division from meeting zero.
    if (fFactor > 0) width = ClampToInt32(RoundHalfEven(double(height) / fFactor));
    // The height asked for leads here. A width raised to its minimum does not change the height
    // again.
    StoreSizes(TCode2DStored::kBarHeight, std::max(width, fMinBarWidth), height, fFactor);
}

void TQDX2DBarcode::SetFactor(float aValue) {
    // A ratio that is not a number unties the sizes, as 0 does.
    const float factor = aValue > 0 ? aValue : 0;
    if (factor == fFactor) return;
    // The width stays and the height follows it. Untying with 0 keeps both sizes as they are,
    // without applying the minimum height.
    const int32_t height = factor > 0 ? CoupledHeight(fBarWidth, factor) : fBarHeight;
    StoreSizes(TCode2DStored::kRemeasured, fBarWidth, height, factor);
}

void TQDX2DBarcode::SetPaddingX(float aValue) {
    // Negative margins become 0. Both extents are worked out in Measure, so either margin needs it
    // run again; UpdatePoints alone would place point 2 from the old extents.
    Store(TCode2DStored::kRemeasured, fPaddingX, std::max(MMToBase(aValue, "PaddingX"), 0));
}

void TQDX2DBarcode::SetPaddingY(float aValue) {
    Store(TCode2DStored::kRemeasured, fPaddingY, std::max(MMToBase(aValue, "PaddingY"), 0));
}

void TQDX2DBarcode::SetAngle(TQDXAngle aValue) {
    Store(TCode2DStored::kAngle, fAngle, aValue);
}

void TQDX2DBarcode::SetHorzAlign(TQDXHorzAlign aValue) {
    Store(TCode2DStored::kPlaced, fHorzAlign, aValue);
}

void TQDX2DBarcode::SetVertAlign(TQDXVertAlign aValue) {
    Store(TCode2DStored::kPlaced, fVertAlign, aValue);
}

// --- geometry

void TQDX2DBarcode::UpdatePoints() {
    // Both extents are used as last measured, so Measure has to run first after any change of
    // size, margin or symbol.
    const int64_t s = DrawScale();
    const TQDXPto p1 = GetPoint(1);
    // At scale 1, an anchor at 2000, 3000 with extents of 9500 puts point 2 at 11500, 12500. The
    // angle plays no part here and enters in UpdateBounds.
    PlaceBase(2, p1.bX() + s * fBarCodeWidth, p1.bY() + s * fBarCodeHeight);
    UpdateBounds();
}

void TQDX2DBarcode::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    // Turns the plain box between the points into the area the symbol covers, by alignment and
    // angle. WriteSVG and CenterPoint read this rectangle, so it must be current before they run.
    AdjustRect(fBoundsRect, fHorzAlign, fVertAlign, fAngle);
}

float TQDX2DBarcode::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    // The index is ignored: both points share the one reference taken from the adjusted bounds.
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDX2DBarcode::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

void TQDX2DBarcode::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    TQDXBaseItem::CheckBaseBoundsMove(aDx, aDy);
}

TQDXBase TQDX2DBarcode::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // The middle of the adjusted rectangle, because points 1 and 2 alone leave out the alignment
    // and the angle.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// Only the anchor turns with the label; point 2 follows from the symbol.
void TQDX2DBarcode::TurnLeft() {
    // Quarter turns wrap within 0 to 3: 3 goes to 0 here, and in TurnRight adding 3 takes 0 to 3.
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const TQDXPto p1 = GetPoint(1);
    // The old x is measured against LabelH, so the label must already have its turned size. With
    // LabelH at 60000, an anchor at 15000, 5000 moves to 5000, 45000.
    PlaceBase(1, p1.bY(), LabelH() - p1.bX());
    UpdatePoints();
}

void TQDX2DBarcode::TurnRight() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 3) & 3);
    const TQDXPto p1 = GetPoint(1);
    // The opposite turn, measured against LabelW: with a width of 60000, an anchor at 5000, 45000
    // moves to 15000, 5000.
    PlaceBase(1, LabelW() - p1.bY(), p1.bX());
    UpdatePoints();
}

// --- data binding

void TQDX2DBarcode::FillData(bool aCalc) {
    // Without a value from the record the present code is left in place.
    if (!FromRecord()) return;
    SetMergedCode(Shown(QString()));
    // Mode 1 is one of the two that make CalcValues encode. With aCalc false the symbol and
    // extents stay those of the earlier code until the caller recalculates.
    if (aCalc) CalcValues(1);
}

// --- inspector rows

void TQDX2DBarcode::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersection can only remove rows, so what is left after several items are rows that all of
    // them allow.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,         TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,         TQDXInsTypeBase::iyAngle,
                                   TQDXInsTypeBase::iyData,       TQDXInsTypeBase::iyMemo,
                                   TQDXInsTypeBase::iyPadding,    TQDXInsTypeBase::iyAlignHorzVert,
                                   TQDXInsTypeBase::iyBackBarcode};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyBarcode};
}

void TQDX2DBarcode::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (wanted(TQDXInsTypeBase::iyBackBarcode))
        TJSONUtils::AddPropBackBarcode(jA, fColor, fBackColor, fFill);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    // Angle and data share one row, so both answers are taken before it is added; asked
    // afterwards, the second could find the row already there. The two flags say which parts the
    // row needs.
    const bool angle = wanted(TQDXInsTypeBase::iyAngle), data = wanted(TQDXInsTypeBase::iyData);
    if (angle || data) TJSONUtils::AddPropAngleData(jA, fAngle, fBinding.fField, angle, data);
    if (aTypes.Contains(TQDXInsType::iyBarcode) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyBarcode)))
        AddBarcodeRow(jA);
}

// --- records

void TQDX2DBarcode::WriteSizes(TBinaryWriter& aWriter) const {
    // Height comes before width, and ReadSizes takes the five values in this same order; a change
    // to one side has to be made on the other, or every later field in the record is read from the
    // wrong place.
    aWriter.WriteInt32(fBarHeight);
    aWriter.WriteInt32(fBarWidth);
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteSingle(fFactor);
}

void TQDX2DBarcode::ReadSizes(TBinaryReader& aReader) {
    // The sizes come in without the setters' minimums or coupling, so a document keeps the sizes
    // it was written with. Only negative margins are raised to 0.
    fBarHeight = aReader.ReadInt32();
    fBarWidth = aReader.ReadInt32();
    fPaddingX = std::max(aReader.ReadInt32(), 0);
    fPaddingY = std::max(aReader.ReadInt32(), 0);
    fFactor = aReader.ReadFiniteSingle("factor");
}

void TQDX2DBarcode::WriteTail(TBinaryWriter& aWriter, const QString& aCode) const {
    // The kind passes the text to store as its code; ReadTail reads these six values in the same
    // order.
    aWriter.WriteString(aCode);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
}

QString TQDX2DBarcode::ReadTail(TBinaryReader& aReader) {
    // Read first because it was written first, but returned, not stored: the caller has to put it
    // in place and encode it.
    QString code = aReader.ReadString();
    fBinding.fField = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    fHorzAlign = HorzAlignOf(aReader.ReadInt16());
    fVertAlign = VertAlignOf(aReader.ReadInt16());
    // Not stored in the record but derived from the binding, so it must follow the reading of the
    // binding's fields.
    aIsData = fBinding.HasData();
    return code;
}

void TQDX2DBarcode::WriteSizesJson(TJsonObject& aJson) const {
    // As the record keeps them, with no setter's coupling or minimum on the way back.
    aJson["BarWidth"] = LengthJson(fBarWidth, 1000);
    // The divisor of 1000 has to match the one in ReadSizesJson: 300 base units are 0.3 mm.
    aJson["BarHeight"] = LengthJson(fBarHeight, 1000);
    aJson["HorzAlign"] = Ord(fHorzAlign);
    aJson["VertAlign"] = Ord(fVertAlign);
    aJson["PaddingX"] = LengthJson(fPaddingX, 1000);
    aJson["PaddingY"] = LengthJson(fPaddingY, 1000);
    aJson["Factor"] = SingleJson(fFactor);
}

void TQDX2DBarcode::ReadSizesJson(const TJsonMembers& aJson) {
    fBarWidth = StoredLength<int32_t>(aJson, "BarWidth", 1000);
    fBarHeight = StoredLength<int32_t>(aJson, "BarHeight", 1000);
    fHorzAlign = HorzAlignOf(aJson.Int<int16_t>("HorzAlign"));
    fVertAlign = VertAlignOf(aJson.Int<int16_t>("VertAlign"));
    // The same floor of 0 as in ReadSizes, so both document forms bring back equal margins.
    fPaddingX = std::max(StoredLength<int32_t>(aJson, "PaddingX", 1000), 0);
    fPaddingY = std::max(StoredLength<int32_t>(aJson, "PaddingY", 1000), 0);
    fFactor = StoredSingle(aJson, "Factor");
}

void TQDX2DBarcode::ReadBindingJson(const TJsonMembers& aJson) {
    // The binding sits in an object of its own, apart from the sizes, and aIsData is derived from
    // it here just as in ReadTail.
    const TJsonMembers data = aJson.Object("Data");
    fBinding.fField = data.String("Field");
    fBinding.fFormat = data.String("Format");
    fBinding.fFillType = FillTypeOf(data.Int<int16_t>("FillType"));
    aIsData = fBinding.HasData();
}

// --- SVG

std::vector<TRectF> TQDX2DBarcode::ModuleMarks(const TQDXModuleGrid& aGrid) const {
    // Marks are in millimetres from the symbol's own corner, without margin, anchor or angle,
    // which WriteSVG adds. Modules lie row by row, so column 3 of row 2 in a 10-wide grid is entry
    // 23; at 0.3 by 0.5 mm it spans 0.9 to 1.2 across and 1.0 to 1.5 down.
    const float w = GetBarWidth(), h = GetBarHeight();
    std::vector<TRectF> marks;
    // Each edge from its own module count, so that neighbours share their edges exactly and
    // join into runs.
    for (int32_t y = 0; y < aGrid.Rows; ++y)
        for (int32_t x = 0; x < aGrid.Cols; ++x)
            if (aGrid.Modules.at(qsizetype(y) * aGrid.Cols + x) == 1)
                marks.push_back({x * w, y * h, (x + 1) * w, (y + 1) * h});
    return marks;
}

void TQDX2DBarcode::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    (void)aDefs;
    (void)aID;
    // A symbol that is not valid puts out nothing at all, not even its background.
    if (!IsValid()) return;
    const auto val = [&](float aMM) { return TExSVG::GetVal(aMM, aFactor, aType); };
    const auto rect = [&](const TRectF& r) {
        return QStringLiteral("<rect x=\"") + val(r.Left) + QStringLiteral("\" y=\"") + val(r.Top) +
               QStringLiteral("\" width=\"") + val(r.Width()) + QStringLiteral("\" height=\"") +
               val(r.Height()) + QStringLiteral("\" ");
    };
    const TQDXRect& b = fBoundsRect;
    const TRectF bounds{FromBase(b.Left), FromBase(b.Top), FromBase(b.Right), FromBase(b.Bottom)};
    // The background goes in before the marks because SVG paints in document order; added later it
    // would cover them. It fills the whole bounds, margins included.
    if (fFill)
        aElements.append(rect(bounds) + TExSVG::GetFillColor(fBackColor, true) +
                         QStringLiteral(" stroke-width=\"0\"/>"));

    const TPointF anchor{GetPointMMX(1), GetPointMMY(1)};
    // The bounds are already turned, so at a quarter turn their width is the symbol's height.
    // Swapping them back gives the unturned size that the placing below works with.
    const bool upright = fAngle == TQDXAngle::ag0 || fAngle == TQDXAngle::ag180;
    const float w = upright ? bounds.Width() : bounds.Height();
    const float h = upright ? bounds.Height() : bounds.Width();
    float x0 = 0, y0 = 0;
    // Angle 0 is passed on purpose: the symbol is placed upright here and each mark is turned
    // about the anchor afterwards. Passing fAngle would count the turn twice.
    DrawPos(x0, y0, anchor.X, anchor.Y, GetPaddingX(), GetPaddingY(), w, h, fHorzAlign, fVertAlign,
            TQDXAngle::ag0);
    // Merged while the marks still have the exact shared edges ModuleMarks gave them, before the
    // shift and the turn bring in rounding.
    std::vector<TRectF> placed = MergeMarks(Marks());
    for (TRectF& r : placed) {
        // The shift to the upright position must come before the rotation, since the anchor is
        // given in label coordinates and the marks until now in the symbol's own.
        r = {x0 + r.Left, y0 + r.Top, x0 + r.Right, y0 + r.Bottom};
        if (fAngle != TQDXAngle::ag0) TDraw2D::Rotate(r, anchor, fAngle);
    }
    // All marks go into one path with one fill; when no path results, no element is added for it.
    const QString path = SvgMarksPath(placed, aFactor, aType,
                                      TExSVG::GetFillColor(fColor, true) + QStringLiteral("/>"));
    if (!path.isEmpty()) aElements.append(path);
}

} // namespace qdx
