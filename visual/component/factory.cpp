#include "visual/component/factory.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/records.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "visual/renderers/line.h"
#include "visual/renderers/point.h"

namespace qdx::vcl {

namespace {

// The styling steps, each in the order the layer's values are set. Line type, underline,
// strike-out and the fill flag of the layer stay with the layer: items keep their own.

void StyleColor(TQDXBaseItem& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
}

void StyleStroke(TQDXBaseItem& aItem, const TQDXLayer& aLayer) {
    aItem.SetColor(aLayer.Color());
    aItem.SetPenWidth(aLayer.GetPenWidth());
}

// The common sequence around what differs per kind: a new item on aOwner (never a preview
// copy) with all its points at once, styled, then put in its place in the layer order.
template <class TItem, class TStyle>
TItem* Make(TQDXBaseLabel* aOwner, const TQDXPtoA& aPoints, TStyle aStyle) {
    auto* item = new TItem(aOwner, false);
    item->AssignPoints(aPoints);
    aStyle(*item, *aOwner->GetActiveLayer());
    aOwner->SortItemsZLayer();
    return item;
}

} // namespace

void TQDXFactory::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    fDPIX = aDPIX;
    fDPIY = aDPIY;
}

void TQDXFactory::CheckPointValues(std::size_t aCount, std::size_t aMinValues) {
    if (aCount < aMinValues) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("Polygon")));
    if (aCount % 2 != 0) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EvenNumber")));
}

TQDXPoint* TQDXFactory::AddBasePoint(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1) {
    return Make<TQDXPoint>(aOwner, {TQDXPto::DefineBase(x1, y1)}, StyleColor);
}

TQDXPoint* TQDXFactory::AddPoint(TQDXBaseLabel* aOwner, float x1, float y1) {
    return Make<TQDXPoint>(aOwner, {TQDXPto::Define(x1, y1, aOwner->Units())}, StyleColor);
}

TQDXLine* TQDXFactory::AddBaseLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                   int64_t y2) {
    return Make<TQDXLine>(aOwner, {TQDXPto::DefineBase(x1, y1), TQDXPto::DefineBase(x2, y2)},
                          StyleStroke);
}

TQDXLine* TQDXFactory::AddLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2) {
    const TQDXUnits units = aOwner->Units();
    return Make<TQDXLine>(aOwner, {TQDXPto::Define(x1, y1, units), TQDXPto::Define(x2, y2, units)},
                          StyleStroke);
}

} // namespace qdx::vcl
