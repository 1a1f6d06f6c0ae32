/*
 * Makes items on a label and returns them placed, styled and laid out. Placement comes in pairs:
 * one method takes whole base units, its twin takes floats in the label's unit, checked to be
 * finite before they are converted. The geometry then runs through Make, MakeChain or a maker of
 * its own to Finish, which applies the active layer's values, checks that the item can be read
 * back, sorts the items by layer and computes the item's state. An item that Finish refuses is
 * taken off the label and an exception is thrown; link ends and named symbols that cannot be found
 * give nullptr instead.
 */
#include "visual/component/factory.h"

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/core/records.h"
#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/stored_range.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace qdx::vcl {

namespace {

// The styling steps, each in the order the layer's values are set. Line type, underline,
// strike-out and the fill flag of the layer stay with the layer: items keep their own.

void StyleColor(TQDXBaseItem& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
}

// For lines, arcs, images and links: the layer's back colour and font are not applied, so those
// items keep their own.
void StyleStroke(TQDXBaseItem& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
    aItem.SetPenWidth(aLayer.GetPenWidth());
}

// Sets the same three values as StyleArea, with the back colour before the pen width; the polygons
// use this order.
void StyleOutlineFill(TQDX2DItem& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
    aItem.SetBackColor(aLayer.BackColor());
    aItem.SetPenWidth(aLayer.GetPenWidth());
}

void StyleArea(TQDX2DItem& aItem, const TQDXLayer& aLayer) {
    StyleStroke(aItem, aLayer);
    aItem.SetBackColor(aLayer.BackColor());
}

// The font values of the layer, in the order every text kind takes them.
template <class TItem> void StyleFont(TItem& aItem, const TQDXLayer& aLayer) {
    // A template, so any type with these five setters will do; here it serves texts, paragraphs,
    // rich texts and flows.
    aItem.SetFontName(aLayer.FontName());
    aItem.SetFontHeight(aLayer.GetFontHeight());
    aItem.SetFontColor(aLayer.FontColor());
    aItem.SetBold(aLayer.Bold());
    aItem.SetItalic(aLayer.Italic());
}

void StyleText(TQDXText& aItem, const TQDXLayer& aLayer) {
    StyleColor(aItem, aLayer);
    StyleFont(aItem, aLayer);
}

void StyleParagraph(TQDXParagraph& aItem, const TQDXLayer& aLayer) {
    StyleArea(aItem, aLayer);
    StyleFont(aItem, aLayer);
}

// The package's captions take the layer's font colour.
void StylePackage(TQDXPackage& aItem, const TQDXLayer& aLayer) {
    StyleArea(aItem, aLayer);
    aItem.SetFontColor(aLayer.FontColor());
}

// The rich text's font setters are its base format's, so the markup is parsed again with them.
void StyleRichText(TQDXRichText& aItem, const TQDXLayer& aLayer) {
    StyleArea(aItem, aLayer);
    StyleFont(aItem, aLayer);
}

// The one source of the range error, so a coordinate, a size and an impossible circle are all
// reported alike. It never returns, so callers need no return after it.
[[noreturn]] void BeyondRange() {
    throw EArgumentOutOfRangeException(TQDXMsg::GetErrorValue(QStringLiteral("ItemRange")));
}

// Coordinates and sizes given in base units, checked before they are added up.
void CheckBaseInputs(std::initializer_list<int64_t> aValues) {
    // Adding two int64 values that overflow is undefined behaviour, so the parts are checked here
    // first. The sums can still lie outside the range when the parts do not; those are caught
    // later, on the finished points, by Make or CheckReadable.
    if (!CoordsInRange(aValues)) BeyondRange();
}

// Whether three points lie on one line: then no circle passes through them.
bool InLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    using TWide = __int128;
    // Compares the two halves of the cross product. For (0,0), (10,10), (20,20) both are 200, so
    // the points are in line; with (20,21) as the third they are 210 and 200. Two equal points
    // always count as in line. Differences of int64 values multiplied together need more than 64
    // bits, hence the 128-bit type, and the test stays exact where doubles would round.
    return (TWide(x2) - x1) * (TWide(y3) - y1) == (TWide(y2) - y1) * (TWide(x3) - x1);
}

// An item already made, with its geometry, styled and put in its place.
template <class TItem, class TStyle>
TItem* Finish(TQDXBaseLabel* aOwner, TItem* aItem, TStyle aStyle) {
    // Styling comes before the check because the font can change the size of a kind whose points
    // follow its content. The label must have an active layer, since it is dereferenced here.
    aStyle(*aItem, *aOwner->GetActiveLayer());
    // On refusal this discards the item and throws, so the steps below see only items that stay,
    // and a caller must not touch its pointer after the exception.
    TQDXFactory::CheckReadable(aOwner, aItem);
    aOwner->SortItemsZLayer();
    // A placed item is a change the views show, whether or not a batch is open, laid out as a
    // reader leaves it: a kind that computes what it draws (a package's captions) shows from the
    // first paint what a reload shows.
    aItem->StateCalc();
    return aItem;
}

// The common sequence around what differs per kind: a new item on aOwner (never a preview
// copy) with all its points at once, styled, then put in its place in the layer order.
template <class TItem, class TStyle>
TItem* Make(TQDXBaseLabel* aOwner, const TQDXPtoA& aPoints, TStyle aStyle) {
    // Only what the document readers take back is made.
    if (!PointsInRange(aPoints)) BeyondRange();
    // Two corners can each be in range and still lie too far apart: at -L and L the width is 2L.
    // Kinds derived from TQDX2DItem are therefore checked for their size as well; for the others
    // this block is dropped at compile time.
    if constexpr (std::is_base_of_v<TQDX2DItem, TItem>)
        if (aPoints.size() >= 2 &&
            !SizeInRange(aPoints[1].bX() - aPoints[0].bX(), aPoints[1].bY() - aPoints[0].bY()))
            BeyondRange();
    // Made only after the checks, so a refusal above has no item to take back.
    auto* item = new TItem(aOwner, false);
    item->AssignPoints(aPoints);
    return Finish(aOwner, item, aStyle);
}

// A chain of L / 2 points from a list of coordinates, each pair set through aSet.
template <class TItem, class TValue, class TSet, class TStyle>
TItem* MakeChain(TQDXBaseLabel* aOwner, const std::vector<TValue>& aPoints, std::size_t aMinValues,
                 TSet aSet, TStyle aStyle) {
    // Must run before the count is halved: an odd count would silently lose its last value. With a
    // minimum of 0 an empty list passes and makes a chain without points.
    TQDXFactory::CheckPointValues(aPoints.size(), aMinValues);
    const auto n = static_cast<int32_t>(aPoints.size() / 2);
    auto* item = new TItem(aOwner, n, false);
    // A point refused on the way takes the item with it.
    try {
        // Points count from 1 and the list from 0: point 1 takes values 0 and 1, point 2 takes
        // values 2 and 3. Six values thus make three points.
        for (int32_t i = 1; i <= n; ++i)
            aSet(*item, i, aPoints[2 * std::size_t(i) - 2], aPoints[2 * std::size_t(i) - 1]);
    } catch (...) {
        // Only failures while setting points are caught here. Finish stays outside the try because
        // CheckReadable discards a refused item itself, and it would otherwise be discarded twice.
        aOwner->DiscardMade(item);
        throw;
    }
    item->Update();
    return Finish(aOwner, item, aStyle);
}

template <class TItem, class TStyle>
TItem* MakeBaseChain(TQDXBaseLabel* aOwner, const std::vector<int64_t>& aPoints,
                     std::size_t aMinValues, TStyle aStyle) {
    // Only what the document readers take back is made.
    for (const int64_t value : aPoints)
        CheckBaseInputs({value});
    return MakeChain<TItem>(
        aOwner, aPoints, aMinValues,
        [](TItem& aItem, int32_t i, int64_t x, int64_t y) { aItem.SetBase(i, x, y); }, aStyle);
}

template <class TItem, class TStyle>
TItem* MakeUnitChain(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints, TStyle aStyle) {
    // Only finiteness is checked on the floats; their range is looked at after the conversion, on
    // the item's points, in Finish.
    TQDXFactory::CheckFinite(aPoints);
    return MakeChain<TItem>(
        aOwner, aPoints, 0,
        [](TItem& aItem, int32_t i, float x, float y) {
            aItem.SetPointX(i, x);
            aItem.SetPointY(i, y);
        },
        aStyle);
}

// The square box around a centre, base units.
TQDXPtoA BaseBox(int64_t x1, int64_t y1, int64_t rx, int64_t ry) {
    // The centre less and plus the radii: (5000, 5000) with 2000 and 1000 gives (3000, 4000) and
    // (7000, 6000). Circles, sectors and levels pass the same radius twice.
    CheckBaseInputs({x1, y1, rx, ry});
    return {TQDXPto::DefineBase(x1 - rx, y1 - ry), TQDXPto::DefineBase(x1 + rx, y1 + ry)};
}

// A corner and the corner + size, in base units and in the label's unit.
TQDXPtoA BaseCorners(int64_t x1, int64_t y1, int64_t aWidth, int64_t aHeight) {
    // Width and height are added with their sign, so a negative width puts point 2 to the left of
    // point 1; nothing is swapped here.
    CheckBaseInputs({x1, y1, aWidth, aHeight});
    return {TQDXPto::DefineBase(x1, y1), TQDXPto::DefineBase(x1 + aWidth, y1 + aHeight)};
}

// Checks nothing itself; the callers run CheckFinite first. The far corner is summed as floats and
// converted once, so it is not the sum of two rounded values.
TQDXPtoA UnitCorners(const TQDXBaseLabel* aOwner, float x1, float y1, float aWidth, float aHeight) {
    const TQDXUnits units = aOwner->Units();
    return {TQDXPto::Define(x1, y1, units), TQDXPto::Define(x1 + aWidth, y1 + aHeight, units)};
}

// BaseBox in the label's unit, the sums formed before the conversion.
TQDXPtoA UnitBox(const TQDXBaseLabel* aOwner, float x1, float y1, float rx, float ry) {
    const TQDXUnits units = aOwner->Units();
    return {TQDXPto::Define(x1 - rx, y1 - ry, units), TQDXPto::Define(x1 + rx, y1 + ry, units)};
}

struct TBaseCircle {
    int64_t cx = 0, cy = 0, r = 0;
};

TBaseCircle CircleOf2(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Checked as integers, then handed over as doubles, which hold every whole number exactly only
    // up to 2 to the 53rd. The circle that comes back is checked again when BaseBox turns it into
    // corners.
    CheckBaseInputs({x1, y1, x2, y2});
    TBaseCircle c;
    TDraw2D::CircleTwoPoints(double(x1), double(y1), double(x2), double(y2), c.cx, c.cy, c.r);
    return c;
}

TBaseCircle CircleOf3(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    // Three outcomes: a circle is found; none is found but InLine holds, and c is returned all the
    // same; none is found and InLine fails, and the range error is raised. InLine repeats the
    // question in exact integers because the circle is computed from doubles.
    CheckBaseInputs({x1, y1, x2, y2, x3, y3});
    TBaseCircle c;
    // Points in line make the empty circle at the origin; points almost in line, none at all.
    if (!TDraw2D::CircleThreePoints(double(x1), double(y1), double(x2), double(y2), double(x3),
                                    double(y3), c.cx, c.cy, c.r) &&
        !InLine(x1, y1, x2, y2, x3, y3))
        BeyondRange();
    return c;
}

TQDXSector* MakeSector(TQDXBaseLabel* aOwner, const TQDXPtoA& aBox, float aStart, float aSweep) {
    // The angles are set on a sector that Make has already styled, checked and sorted in, so
    // Finish worked with the sector's initial angles.
    TQDXSector* sector = Make<TQDXSector>(aOwner, aBox, StyleArea);
    sector->SetAngleStart(aStart);
    sector->SetAngleGap(aSweep);
    return sector;
}

} // namespace

// The two values are kept as given; the Add methods place items in base units or in the label's
// unit and do not read them.
void TQDXFactory::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    fDPIX = aDPIX;
    fDPIY = aDPIY;
}

void TQDXFactory::CheckPointValues(std::size_t aCount, std::size_t aMinValues) {
    // Too few is tested before odd. With a minimum of 6, a list of 5 values gives the Polygon
    // error although it is odd, and 7 values give the EvenNumber error. An empty list passes when
    // the minimum is 0.
    if (aCount < aMinValues) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("Polygon")));
    if (aCount % 2 != 0) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EvenNumber")));
}

// Asks whether the document readers would accept the item as it stands, and otherwise removes it
// and throws. It runs in Finish and again after a symbol's code or type is set, because points
// that follow the content can have changed by then.
void TQDXFactory::CheckReadable(TQDXBaseLabel* aOwner, TQDXBaseItem* aItem) {
    // A kind whose points follow its content takes them from its layout, due after the batch.
    const TQDXItemType type = aItem->ItemType();
    if (HasKindTrait(type, TQDXKindTrait::ktOwnBounds) ||
        HasKindTrait(type, TQDXKindTrait::ktDerivedPoints))
        aItem->CalcValues(2);
    bool readable = true;
    // Points count from 1. Once one point fails, the && keeps readable false and the rest are no
    // longer tested.
    for (int32_t i = 1; i <= aItem->NumPoints(); ++i)
        readable = readable && CoordsInRange({aItem->GetPoint(i).bX(), aItem->GetPoint(i).bY()});
    // The same size rule as in Make, decided at run time because only the base type is known here.
    // It covers layouts that grew after Make had checked the given points, and items that never
    // went through Make. Testing readable first means the subtractions are done only on
    // coordinates already in range.
    if (readable && dynamic_cast<const TQDX2DItem*>(aItem) != nullptr && aItem->NumPoints() >= 2)
        readable = SizeInRange(aItem->GetPoint(2).bX() - aItem->GetPoint(1).bX(),
                               aItem->GetPoint(2).bY() - aItem->GetPoint(1).bY());
    if (readable) return;
    aOwner->DiscardMade(aItem);
    BeyondRange();
}

void TQDXFactory::CheckFinite(std::span<const float> aValues) {
    // Rounded to base units, an infinity or NaN would be an arbitrary integer.
    if (!std::all_of(aValues.begin(), aValues.end(), [](float v) { return std::isfinite(v); }))
        throw EArgumentOutOfRangeException(TQDXMsg::GetErrorValue(QStringLiteral("NotFinite")));
}

TQDXPoint* TQDXFactory::AddBasePoint(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1) {
    return Make<TQDXPoint>(aOwner, {TQDXPto::DefineBase(x1, y1)}, StyleColor);
}

TQDXPoint* TQDXFactory::AddPoint(TQDXBaseLabel* aOwner, float x1, float y1) {
    CheckFinite({x1, y1});
    return Make<TQDXPoint>(aOwner, {TQDXPto::Define(x1, y1, aOwner->Units())}, StyleColor);
}

// The second pair is an end point, not a size, unlike the last two values of AddBaseRectangle.
TQDXLine* TQDXFactory::AddBaseLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                   int64_t y2) {
    return Make<TQDXLine>(aOwner, {TQDXPto::DefineBase(x1, y1), TQDXPto::DefineBase(x2, y2)},
                          StyleStroke);
}

TQDXLine* TQDXFactory::AddLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2) {
    CheckFinite({x1, y1, x2, y2});
    const TQDXUnits units = aOwner->Units();
    return Make<TQDXLine>(aOwner, {TQDXPto::Define(x1, y1, units), TQDXPto::Define(x2, y2, units)},
                          StyleStroke);
}

TQDXArrowLine* TQDXFactory::AddBaseArrowLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                             int64_t x2, int64_t y2) {
    return Make<TQDXArrowLine>(aOwner, {TQDXPto::DefineBase(x1, y1), TQDXPto::DefineBase(x2, y2)},
                               StyleStroke);
}

TQDXArrowLine* TQDXFactory::AddArrowLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2,
                                         float y2) {
    CheckFinite({x1, y1, x2, y2});
    const TQDXUnits units = aOwner->Units();
    return Make<TQDXArrowLine>(
        aOwner, {TQDXPto::Define(x1, y1, units), TQDXPto::Define(x2, y2, units)}, StyleStroke);
}

TQDXPolyLine* TQDXFactory::AddBasePolyLine(TQDXBaseLabel* aOwner,
                                           const std::vector<int64_t>& aPoints) {
    return MakeBaseChain<TQDXPolyLine>(aOwner, aPoints, 0, StyleStroke);
}

TQDXPolyLine* TQDXFactory::AddPolyLine(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints) {
    return MakeUnitChain<TQDXPolyLine>(aOwner, aPoints, StyleStroke);
}

TQDXBezier* TQDXFactory::AddBaseBezier(TQDXBaseLabel* aOwner, const std::vector<int64_t>& aPoints) {
    return MakeBaseChain<TQDXBezier>(aOwner, aPoints, 0, StyleStroke);
}

TQDXBezier* TQDXFactory::AddBezier(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints) {
    return MakeUnitChain<TQDXBezier>(aOwner, aPoints, StyleStroke);
}

// Six values are three points, the fewest that enclose an area; fewer raise the Polygon error.
TQDXPolygon* TQDXFactory::AddBasePolygon(TQDXBaseLabel* aOwner,
                                         const std::vector<int64_t>& aPoints) {
    return MakeBaseChain<TQDXPolygon>(aOwner, aPoints, 6, StyleOutlineFill);
}

TQDXPolygon* TQDXFactory::AddPolygon(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints) {
    return MakeUnitChain<TQDXPolygon>(aOwner, aPoints, StyleOutlineFill);
}

TQDXArc* TQDXFactory::AddBaseArc(TQDXBaseLabel* aOwner, int64_t cx, int64_t cy, int64_t Radio,
                                 float aStart, float aEnd) {
    // The constructor needs centre, radius and angles together, so the arc does not go through
    // Make. Its range test is therefore done here, before the arc exists, with the radius given to
    // RoundBoxInRange for both directions.
    CheckFinite({aStart, aEnd});
    if (!RoundBoxInRange(cx, cy, Radio, Radio)) BeyondRange();
    return Finish(aOwner, new TQDXArc(aOwner, cx, cy, Radio, aStart, aEnd, false), StyleStroke);
}

// Converts the three lengths and leaves the angles as they are. The six arguments choose the
// centre form of AddBaseArc; the form for three points takes seven.
TQDXArc* TQDXFactory::AddArc(TQDXBaseLabel* aOwner, float cx, float cy, float Radio, float aStart,
                             float aEnd) {
    CheckFinite({cx, cy, Radio, aStart, aEnd});
    const TQDXUnits units = aOwner->Units();
    return AddBaseArc(aOwner, SetValue(cx, units), SetValue(cy, units), SetValue(Radio, units),
                      aStart, aEnd);
}

TQDXArc* TQDXFactory::AddBaseArc(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                 int64_t y2, int64_t x3, int64_t y3) {
    CheckBaseInputs({x1, y1, x2, y2, x3, y3});
    // These results are not used further. The call only finds out whether the points give an arc;
    // the constructor below is handed the three points themselves. Points exactly in line are let
    // through, while others that give no arc are refused.
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    if (!TDraw2D::ArcThreePoints(x1, y1, x2, y2, x3, y3, cx, cy, r, start, end, sweep, clockWise) &&
        !InLine(x1, y1, x2, y2, x3, y3))
        BeyondRange();
    return Finish(aOwner, new TQDXArc(aOwner, x1, y1, x2, y2, x3, y3, false), StyleStroke);
}

TQDXArc* TQDXFactory::AddArc(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                             float x3, float y3) {
    CheckFinite({x1, y1, x2, y2, x3, y3});
    const TQDXUnits u = aOwner->Units();
    return AddBaseArc(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u), SetValue(y2, u),
                      SetValue(x3, u), SetValue(y3, u));
}

TQDXRectangle* TQDXFactory::AddBaseRectangle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                             int64_t Width, int64_t Height) {
    return Make<TQDXRectangle>(aOwner, BaseCorners(x1, y1, Width, Height), StyleArea);
}

TQDXRectangle* TQDXFactory::AddRectangle(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                         float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXRectangle>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleArea);
}

// Kept as the two corners of its square box: a radius of 3000 around (10000, 10000) becomes (7000,
// 7000) and (13000, 13000).
TQDXCircle* TQDXFactory::AddBaseCircle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                       int64_t Radio) {
    return Make<TQDXCircle>(aOwner, BaseBox(x1, y1, Radio, Radio), StyleArea);
}

// UnitBox sums in floats and converts the corners, so here centre and radius are not rounded by
// themselves, as they are in AddSector.
TQDXCircle* TQDXFactory::AddCircle(TQDXBaseLabel* aOwner, float x1, float y1, float Radio) {
    CheckFinite({x1, y1, Radio});
    return Make<TQDXCircle>(aOwner, UnitBox(aOwner, x1, y1, Radio, Radio), StyleArea);
}

TQDXCircle* TQDXFactory::AddBaseCircle2P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                         int64_t y2) {
    const TBaseCircle c = CircleOf2(x1, y1, x2, y2);
    return AddBaseCircle(aOwner, c.cx, c.cy, c.r);
}

TQDXCircle* TQDXFactory::AddCircle2P(TQDXBaseLabel* aOwner, float x1, float y1, float x2,
                                     float y2) {
    CheckFinite({x1, y1, x2, y2});
    const TQDXUnits u = aOwner->Units();
    return AddBaseCircle2P(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u),
                           SetValue(y2, u));
}

TQDXCircle* TQDXFactory::AddBaseCircle3P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                         int64_t y2, int64_t x3, int64_t y3) {
    // Points exactly in line do not fail: they go on as the empty circle and give an item whose
    // two corners coincide.
    const TBaseCircle c = CircleOf3(x1, y1, x2, y2, x3, y3);
    return AddBaseCircle(aOwner, c.cx, c.cy, c.r);
}

TQDXCircle* TQDXFactory::AddCircle3P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                     float x3, float y3) {
    CheckFinite({x1, y1, x2, y2, x3, y3});
    const TQDXUnits u = aOwner->Units();
    return AddBaseCircle3P(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u),
                           SetValue(y2, u), SetValue(x3, u), SetValue(y3, u));
}

// aSweep goes to SetAngleGap, so it is the extent from aStart onwards and not an end angle like
// the aEnd of AddBaseArc.
TQDXSector* TQDXFactory::AddBaseSector(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Radio,
                                       float aStart, float aSweep) {
    CheckFinite({aStart, aSweep});
    return MakeSector(aOwner, BaseBox(x1, y1, Radio, Radio), aStart, aSweep);
}

TQDXSector* TQDXFactory::AddSector(TQDXBaseLabel* aOwner, float x1, float y1, float Radio,
                                   float aStart, float aSweep) {
    CheckFinite({x1, y1, Radio, aStart, aSweep});
    const TQDXUnits u = aOwner->Units();
    // Centre and radius are converted one by one and the corners are summed in base units, so the
    // box lies evenly around the converted centre.
    return AddBaseSector(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(Radio, u), aStart,
                         aSweep);
}

TQDXSector* TQDXFactory::AddBaseSector2P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                         int64_t y2, float aStart, float aSweep) {
    CheckFinite({aStart, aSweep});
    const TBaseCircle c = CircleOf2(x1, y1, x2, y2);
    return AddBaseSector(aOwner, c.cx, c.cy, c.r, aStart, aSweep);
}

TQDXSector* TQDXFactory::AddSector2P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                     float aStart, float aSweep) {
    CheckFinite({x1, y1, x2, y2, aStart, aSweep});
    const TQDXUnits u = aOwner->Units();
    return AddBaseSector2P(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u),
                           SetValue(y2, u), aStart, aSweep);
}

TQDXSector* TQDXFactory::AddBaseSector3P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                         int64_t y2, int64_t x3, int64_t y3, float aStart,
                                         float aSweep) {
    CheckFinite({aStart, aSweep});
    const TBaseCircle c = CircleOf3(x1, y1, x2, y2, x3, y3);
    return AddBaseSector(aOwner, c.cx, c.cy, c.r, aStart, aSweep);
}

TQDXSector* TQDXFactory::AddSector3P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                     float x3, float y3, float aStart, float aSweep) {
    CheckFinite({x1, y1, x2, y2, x3, y3, aStart, aSweep});
    const TQDXUnits u = aOwner->Units();
    return AddBaseSector3P(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u),
                           SetValue(y2, u), SetValue(x3, u), SetValue(y3, u), aStart, aSweep);
}

TQDXEllipse* TQDXFactory::AddBaseEllipse(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                         int64_t RadioX, int64_t RadioY) {
    return Make<TQDXEllipse>(aOwner, BaseBox(x1, y1, RadioX, RadioY), StyleArea);
}

TQDXEllipse* TQDXFactory::AddEllipse(TQDXBaseLabel* aOwner, float x1, float y1, float RadioX,
                                     float RadioY) {
    CheckFinite({x1, y1, RadioX, RadioY});
    return Make<TQDXEllipse>(aOwner, UnitBox(aOwner, x1, y1, RadioX, RadioY), StyleArea);
}

namespace {

// A picture the image folder cannot take leaves no item behind.
TQDXImage* MakeImage(TQDXBaseLabel* aOwner, const TQDXPtoA& aPoints, const QString& aFileName) {
    auto* item = new TQDXImage(aOwner, false);
    try {
        item->AssignPoints(aPoints);
        // The file is named after the points are set and may be refused. The catch removes the
        // item before the exception goes on, so the label keeps no image without its picture.
        item->SetFileName(aFileName);
    } catch (...) {
        aOwner->DeleteItem(item, true);
        throw;
    }
    return Finish(aOwner, item, StyleStroke);
}

// Two equal points: a box without extent at the anchor, which the layout fills out from the
// content.
TQDXPtoA BaseAt(int64_t x1, int64_t y1) {
    return {TQDXPto::DefineBase(x1, y1), TQDXPto::DefineBase(x1, y1)};
}

TQDXPtoA UnitAt(const TQDXBaseLabel* aOwner, float x1, float y1) {
    const TQDXPto p = TQDXPto::Define(x1, y1, aOwner->Units());
    return {p, p};
}

// A symbol: point 2 follows the code once it is set.
template <class TItem, class TCode, class TStyle>
TItem* MakeSymbol(TQDXBaseLabel* aOwner, const TQDXPtoA& aPoints, const TCode& aCode,
                  TStyle aStyle) {
    // Make places the symbol before it has the caller's code, so its check says nothing about the
    // final size. The second CheckReadable tests the points the code leads to; a code that makes
    // the symbol too large takes the already placed item away again.
    TItem* item = Make<TItem>(aOwner, aPoints, aStyle);
    item->SetCode(aCode);
    TQDXFactory::CheckReadable(aOwner, item);
    return item;
}

// Only the font's name and height are taken; font colour, bold and italic stay as the item has
// them.
void StyleBarcodeText(TQDXBaseBarcode& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
    aItem.SetFontName(aLayer.FontName());
    aItem.SetFontHeight(aLayer.GetFontHeight());
}

// The runs keep their own fonts; the box takes the layer's outline and fill.
void StylePolyText(TQDXPolyText& aItem, const TQDXLayer& aLayer) {
    StyleStroke(aItem, aLayer);
    aItem.SetBackColor(aLayer.BackColor());
}

} // namespace

TQDXImage* TQDXFactory::AddBaseImage(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                     int64_t Height, const QString& aFileName) {
    return MakeImage(aOwner, BaseCorners(x1, y1, Width, Height), aFileName);
}

TQDXImage* TQDXFactory::AddImage(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                 float Height, const QString& aFileName) {
    CheckFinite({x1, y1, Width, Height});
    const TQDXUnits units = aOwner->Units();
    return MakeImage(
        aOwner, {TQDXPto::Define(x1, y1, units), TQDXPto::Define(x1 + Width, y1 + Height, units)},
        aFileName);
}

// Only the layer's colour is applied here, so the font stays the item's own, while AddBarcode
// takes name and height from the layer.
TQDXBarcode* TQDXFactory::AddBaseBarcode(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                         const QByteArray& aCode, TQDXBarType aType) {
    TQDXBarcode* item = MakeSymbol<TQDXBarcode>(aOwner, BaseAt(x1, y1), aCode, StyleColor);
    // The type comes after the code, when MakeSymbol has already checked the item under its first
    // type. Another type can give the same code another width, hence the check that follows.
    item->SetCodeType(aType);
    TQDXFactory::CheckReadable(aOwner, item);
    return item;
}

TQDXBarcode* TQDXFactory::AddBarcode(TQDXBaseLabel* aOwner, float x1, float y1,
                                     const QByteArray& aCode, TQDXBarType aType) {
    CheckFinite({x1, y1});
    TQDXBarcode* item =
        MakeSymbol<TQDXBarcode>(aOwner, UnitAt(aOwner, x1, y1), aCode, StyleBarcodeText);
    item->SetCodeType(aType);
    TQDXFactory::CheckReadable(aOwner, item);
    return item;
}

TQDXPDF417* TQDXFactory::AddBasePDF417(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                       const QByteArray& aCode) {
    return MakeSymbol<TQDXPDF417>(aOwner, BaseAt(x1, y1), aCode, StyleColor);
}

TQDXPDF417* TQDXFactory::AddPDF417(TQDXBaseLabel* aOwner, float x1, float y1,
                                   const QByteArray& aCode) {
    CheckFinite({x1, y1});
    return MakeSymbol<TQDXPDF417>(aOwner, UnitAt(aOwner, x1, y1), aCode, StyleColor);
}

TQDXDataMatrix* TQDXFactory::AddBaseDataMatrix(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                               const QByteArray& aCode) {
    return MakeSymbol<TQDXDataMatrix>(aOwner, BaseAt(x1, y1), aCode, StyleColor);
}

TQDXDataMatrix* TQDXFactory::AddDataMatrix(TQDXBaseLabel* aOwner, float x1, float y1,
                                           const QByteArray& aCode) {
    CheckFinite({x1, y1});
    return MakeSymbol<TQDXDataMatrix>(aOwner, UnitAt(aOwner, x1, y1), aCode, StyleColor);
}

// Takes text where the barcode, PDF417 and Data Matrix take bytes; MakeSymbol hands either on
// unconverted to the item's SetCode.
TQDXQRCode* TQDXFactory::AddBaseQRCode(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                       const QString& aCode) {
    return MakeSymbol<TQDXQRCode>(aOwner, BaseAt(x1, y1), aCode, StyleColor);
}

TQDXQRCode* TQDXFactory::AddQRCode(TQDXBaseLabel* aOwner, float x1, float y1,
                                   const QString& aCode) {
    CheckFinite({x1, y1});
    return MakeSymbol<TQDXQRCode>(aOwner, UnitAt(aOwner, x1, y1), aCode, StyleColor);
}

TQDXPolyText* TQDXFactory::AddBasePolyText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1) {
    return Make<TQDXPolyText>(aOwner, BaseAt(x1, y1), StylePolyText);
}

TQDXPolyText* TQDXFactory::AddPolyText(TQDXBaseLabel* aOwner, float x1, float y1) {
    CheckFinite({x1, y1});
    return Make<TQDXPolyText>(aOwner, {TQDXPto::Define(x1, y1, aOwner->Units())}, StylePolyText);
}

TQDXLevel* TQDXFactory::AddBaseLevel(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Radio) {
    return Make<TQDXLevel>(aOwner, BaseBox(x1, y1, Radio, Radio), StyleArea);
}

TQDXLevel* TQDXFactory::AddLevel(TQDXBaseLabel* aOwner, float x1, float y1, float Radio) {
    CheckFinite({x1, y1, Radio});
    return Make<TQDXLevel>(aOwner, UnitBox(aOwner, x1, y1, Radio, Radio), StyleArea);
}

// Placed by a corner and a size, unlike the level above, which takes a centre and a radius.
TQDXRank* TQDXFactory::AddBaseRank(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                   int64_t Height) {
    return Make<TQDXRank>(aOwner, BaseCorners(x1, y1, Width, Height), StyleArea);
}

TQDXRank* TQDXFactory::AddRank(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                               float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXRank>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleArea);
}

TQDXTable* TQDXFactory::AddBaseTable(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                     int64_t Height) {
    return Make<TQDXTable>(aOwner, BaseCorners(x1, y1, Width, Height), StyleArea);
}

TQDXTable* TQDXFactory::AddTable(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                 float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXTable>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleArea);
}

TQDXNutriScore* TQDXFactory::AddBaseNutriScore(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                               int64_t Width, int64_t Height) {
    return Make<TQDXNutriScore>(aOwner, BaseCorners(x1, y1, Width, Height), StyleArea);
}

TQDXNutriScore* TQDXFactory::AddNutriScore(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                           float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXNutriScore>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleArea);
}

// Both points start at the anchor and no text is set; the extent comes with the layout after the
// caller has given the text.
TQDXText* TQDXFactory::AddBaseText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1) {
    const TQDXPto p = TQDXPto::DefineBase(x1, y1);
    return Make<TQDXText>(aOwner, {p, p}, StyleText);
}

TQDXText* TQDXFactory::AddText(TQDXBaseLabel* aOwner, float x1, float y1) {
    CheckFinite({x1, y1});
    const TQDXPto p = TQDXPto::Define(x1, y1, aOwner->Units());
    return Make<TQDXText>(aOwner, {p, p}, StyleText);
}

TQDXParagraph* TQDXFactory::AddBaseParagraph(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                             int64_t Width, int64_t Height) {
    return Make<TQDXParagraph>(aOwner, BaseCorners(x1, y1, Width, Height), StyleParagraph);
}

TQDXParagraph* TQDXFactory::AddParagraph(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                         float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXParagraph>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleParagraph);
}

TQDXPackage* TQDXFactory::AddBasePackage(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                         int64_t Width, int64_t Height) {
    return Make<TQDXPackage>(aOwner, BaseCorners(x1, y1, Width, Height), StylePackage);
}

TQDXPackage* TQDXFactory::AddPackage(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                     float Height) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXPackage>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StylePackage);
}

namespace {

// The flow type comes before the layer's values.
auto StyleFlow(TQDXFlowType aType) {
    // Finish calls a style with item and layer only, so the type travels inside the function
    // object. It is captured by value because the object is used after StyleFlow has returned.
    return [aType](TQDXFlow& aItem, const TQDXLayer& aLayer) {
        aItem.SetFlowType(aType);
        StyleArea(aItem, aLayer);
        StyleFont(aItem, aLayer);
    };
}

// A link already holding its route points gets its type and ends, routes itself and is styled.
TQDXLink* JoinLink(TQDXBaseLabel* aOwner, TQDXLink* aLink, int32_t Id1, int32_t Id2, int16_t Idx1,
                   int16_t Idx2, TQDLinkType aType) {
    // Type and ends must be in place before CalcLinkPoints, which routes from them, and the
    // routing before Finish, whose CheckReadable tests the points it produced. In another order
    // the route checked would not be the one kept.
    aLink->SetLinkType(aType);
    aLink->SetFromID(Id1);
    aLink->SetToID(Id2);
    aLink->SetFromIndex(Idx1);
    aLink->SetToIndex(Idx2);
    aLink->CalcLinkPoints(true);
    return Finish(aOwner, aLink, StyleStroke);
}

// The first item whose identifier is aId, letter case ignored, when it takes links and has an
// internal number; nullptr otherwise.
TQDXBaseItem* LinkEnd(const TQDXBaseLabel* aOwner, const QString& aId) {
    // The search stops at the first match even if that item cannot be linked: a later item with
    // the same identifier is not tried. With items A1 and a1, asking for a1 gives the one that
    // stands first.
    for (int32_t i = 1; i <= aOwner->GetItemsCount(); ++i) {
        TQDXBaseItem* item = aOwner->GetItem(i);
        if (item->GetID().compare(aId, Qt::CaseInsensitive) != 0) continue;
        return dynamic_cast<IQDXLink*>(item) != nullptr && item->InID() > 0 ? item : nullptr;
    }
    return nullptr;
}

// Positions on a symbol are numbered from an offset of 50: position 3 becomes 53 there and stays 3
// on other kinds. The sum is an int by promotion, so it is cast back.
int16_t LinkEndPos(const TQDXBaseItem& aEnd, int16_t aPos) {
    constexpr int16_t kSymbolPositions = 50;
    return aEnd.ItemType() == TQDXItemType::itSymbol ? static_cast<int16_t>(aPos + kSymbolPositions)
                                                     : aPos;
}

} // namespace

TQDXFlow* TQDXFactory::AddBaseFlow(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                   int64_t Height, TQDXFlowType aType) {
    return Make<TQDXFlow>(aOwner, BaseCorners(x1, y1, Width, Height), StyleFlow(aType));
}

TQDXFlow* TQDXFactory::AddFlow(TQDXBaseLabel* aOwner, float x1, float y1, float Width, float Height,
                               TQDXFlowType aType) {
    CheckFinite({x1, y1, Width, Height});
    return Make<TQDXFlow>(aOwner, UnitCorners(aOwner, x1, y1, Width, Height), StyleFlow(aType));
}

// The ends are internal numbers and the positions go in as given; the offset that AddLink gets
// from LinkEndPos for symbols is not added here.
TQDXLink* TQDXFactory::AddBaseLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2, int16_t Idx1,
                                   int16_t Idx2, TQDLinkType aType) {
    return JoinLink(aOwner, new TQDXLink(aOwner, false), Id1, Id2, Idx1, Idx2, aType);
}

TQDXLink* TQDXFactory::AddLink(TQDXBaseLabel* aOwner, const QString& Id1, const QString& Id2,
                               int16_t Idx1, int16_t Idx2, TQDLinkType aType) {
    const TQDXBaseItem* from = LinkEnd(aOwner, Id1);
    const TQDXBaseItem* to = LinkEnd(aOwner, Id2);
    // Tested before a link is made, so nothing has to be undone. A missing end is answered with
    // nullptr and not an exception; callers must test the result.
    if (from == nullptr || to == nullptr) return nullptr;
    return JoinLink(aOwner, new TQDXLink(aOwner, false), from->InID(), to->InID(),
                    LinkEndPos(*from, Idx1), LinkEndPos(*to, Idx2), aType);
}

TQDXLink* TQDXFactory::AddBasePolyLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2,
                                       int16_t Idx1, int16_t Idx2, TQDLinkType aType,
                                       const std::vector<int64_t>& aPoints) {
    CheckPointValues(aPoints.size(), 0);
    const auto n = static_cast<int32_t>(aPoints.size() / 2);
    // The link is made for n route points, which have to be filled before JoinLink calculates the
    // route. Four values give two points, from list places 0 and 1, then 2 and 3.
    auto* link = new TQDXLink(aOwner, n, false);
    for (int32_t i = 1; i <= n; ++i)
        link->SetBasePoint(static_cast<uint16_t>(i), aPoints[2 * std::size_t(i) - 2],
                           aPoints[2 * std::size_t(i) - 1], false);
    return JoinLink(aOwner, link, Id1, Id2, Idx1, Idx2, aType);
}

TQDXLink* TQDXFactory::AddPolyLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2, int16_t Idx1,
                                   int16_t Idx2, TQDLinkType aType,
                                   const std::vector<float>& aPoints) {
    CheckPointValues(aPoints.size(), 0);
    // Both checks come before the link is made, so a list refused here leaves no link behind.
    CheckFinite(aPoints);
    const auto n = static_cast<int32_t>(aPoints.size() / 2);
    auto* link = new TQDXLink(aOwner, n, false);
    for (int32_t i = 1; i <= n; ++i)
        link->SetLinkPoint(i, aPoints[2 * std::size_t(i) - 2], aPoints[2 * std::size_t(i) - 1]);
    return JoinLink(aOwner, link, Id1, Id2, Idx1, Idx2, aType);
}

// The rich text is made from its owner alone, so it starts at 6 mm and single spacing.
TQDXRichText* TQDXFactory::AddBaseRichText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                           int64_t Width, int64_t Height) {
    auto* item = new TQDXRichText(aOwner);
    item->AssignPoints(BaseCorners(x1, y1, Width, Height));
    return Finish(aOwner, item, StyleRichText);
}

TQDXRichText* TQDXFactory::AddRichText(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                       float Height) {
    CheckFinite({x1, y1, Width, Height});
    auto* item = new TQDXRichText(aOwner);
    item->AssignPoints(UnitCorners(aOwner, x1, y1, Width, Height));
    return Finish(aOwner, item, StyleRichText);
}

namespace {

TQDXSymbol* MakePlacedSymbol(TQDXBaseLabel* aOwner, const TQDXPtoA& aPoints) {
    auto* item = new TQDXSymbol(aOwner, false);
    // The symbol is the label's current library symbol, so the caller has to have chosen it
    // before.
    item->SetSymbol(aOwner->CurrentLibSym());
    item->AssignPoints(aPoints);
    // The style step is empty: a placed symbol takes nothing from the active layer.
    return Finish(aOwner, item, [](TQDXSymbol&, const TQDXLayer&) {});
}

} // namespace

TQDXSymbol* TQDXFactory::AddBaseSymbol(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1) {
    return MakePlacedSymbol(aOwner, BaseAt(x1, y1));
}

TQDXSymbol* TQDXFactory::AddSymbol(TQDXBaseLabel* aOwner, float x1, float y1) {
    CheckFinite({x1, y1});
    return MakePlacedSymbol(aOwner, UnitAt(aOwner, x1, y1));
}

TQDXSymbol* TQDXFactory::AddSymbol(TQDXBaseLabel* aOwner, float x1, float y1,
                                   const QString& aFileName, const QString& aName) {
    // Coordinates are tested first, so a bad one throws before a symbol is loaded into the label.
    // A nullptr result means that loading failed and no item was made.
    CheckFinite({x1, y1});
    if (!aOwner->LoadSymbolByName(aFileName, aName)) return nullptr;
    return AddSymbol(aOwner, x1, y1);
}

} // namespace qdx::vcl
