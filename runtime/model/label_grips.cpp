// The grips of the selection and of picked references, and the guide lines of a single
// selected item. Grips are in the display unit, converted from 64-bit base units so that far
// items keep their place.

#include "runtime/core/cast_cache.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/fetch_ahead.h"
#include "runtime/model/label.h"

#include <cstdlib>

namespace qdx {

namespace {

using enum TQDXSelType;

struct TGripBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float MidX() const { return x1 + (x2 - x1) / 2; }
    float MidY() const { return y1 + (y2 - y1) / 2; }
};

// The interfaces grips ask items for, each class cast once per pass.
struct TGripCasts {
    TCastCache<const IQDXCenter> center;
    TCastCache<const IQDXRoute> route;
    TCastCache<const IQDXDisplayWidth> displayWidth;
    TCastCache<const IQDXAlign> align;
    TCastCache<const IQDXArcHandles> arcHandles;
};

// Appends the grips of one item.
class TGripWriter {
public:
    TGripWriter(const TQDXBaseLabel& aLabel, std::vector<TQDSelectionValue>& aOut,
                TQDXBaseItem* aItem, bool aOne, TGripCasts& aCasts)
        : fLabel(aLabel), fOut(aOut), fItem(aItem), fOne(aOne), fCasts(aCasts),
          fPerUnit(static_cast<double>(UnitFactor(aLabel.Units()))) {}

    bool One() const { return fOne; }
    TQDXBaseItem& Item() const { return *fItem; }
    TGripCasts& Casts() const { return fCasts; }

    void Add(TQDXSelType aType, float aX, float aY, int16_t aPos = 1, float aX2 = 0,
             float aY2 = 0) {
        // Written in place: a grip built aside and copied in is read back before its parts
        // are stored.
        TQDSelectionValue& grip = fOut.emplace_back();
        grip.X1 = aX;
        grip.Y1 = aY;
        grip.X2 = aX2;
        grip.Y2 = aY2;
        grip.Item = fItem;
        grip.Pos = aPos;
        grip.SelType = aType;
    }
    // The single kind, or stFixedPoint in a multiple selection.
    TQDXSelType OrFixed(TQDXSelType aType) const { return fOne ? aType : stFixedPoint; }

    // As GetValue, with the unit's factor looked up once per item.
    float Val(int64_t aBase) const {
        return static_cast<float>(static_cast<double>(aBase) / fPerUnit);
    }
    TGripBox Box(const TQDXRect& aRect) const {
        return {Val(aRect.Left), Val(aRect.Top), Val(aRect.Right), Val(aRect.Bottom)};
    }
    TGripBox Bounds() const { return Box(fItem->BoundsRect()); }
    float PointX(int32_t aIndex) const { return fItem->GetPointX(aIndex); }
    float PointY(int32_t aIndex) const { return fItem->GetPointY(aIndex); }

    // aType at points aFirst and aSecond, numbered 1 and 2.
    void Segment(TQDXSelType aType, int32_t aFirst, int32_t aSecond) {
        Add(aType, PointX(aFirst), PointY(aFirst), 1);
        Add(aType, PointX(aSecond), PointY(aSecond), 2);
    }
    void RefLine(int32_t aFirst, int32_t aSecond) {
        Add(stRefLine, PointX(aFirst), PointY(aFirst), 1, PointX(aSecond), PointY(aSecond));
    }
    // Every point; fixed grips of a multiple selection are not numbered.
    void Vertices(TQDXSelType aType) {
        for (int16_t i = 1; i <= fItem->NumPoints(); ++i)
            Add(OrFixed(aType), PointX(i), PointY(i), fOne ? i : int16_t{1});
    }
    // The eight resize grips (and the box with aRect), or the four corners when several.
    void Corners(TQDXSelType aType) {
        const TGripBox b = Bounds();
        Add(aType, b.x1, b.y1);
        Add(aType, b.x1, b.y2);
        Add(aType, b.x2, b.y1);
        Add(aType, b.x2, b.y2);
    }
    void Resize(bool aRect) {
        const TGripBox b = Bounds();
        if (!fOne) {
            Corners(stFixedRect);
            return;
        }
        Add(stSizeRectNW, b.x1, b.y1);
        Add(stSizeRectN, b.MidX(), b.y1);
        Add(stSizeRectNE, b.x2, b.y1);
        Add(stSizeRectW, b.x1, b.MidY());
        Add(stSizeRectE, b.x2, b.MidY());
        Add(stSizeRectSW, b.x1, b.y2);
        Add(stSizeRectS, b.MidX(), b.y2);
        Add(stSizeRectSE, b.x2, b.y2);
        if (aRect) Add(stRect, b.x1, b.y1, 1, b.x2, b.y2);
    }
    // Centre and radius grips of the round kinds; the centre alone when several.
    void Round(TQDXSelType aCentre, bool aEllipse) {
        const TGripBox b = Bounds();
        float cx = b.MidX(), cy = b.MidY();
        if (const auto* c = fCasts.center(AsConst())) {
            cx = c->GetCenterX();
            cy = c->GetCenterY();
        }
        if (!fOne) {
            Add(stFixedPoint, cx, cy);
            return;
        }
        Add(aCentre, cx, cy, 1);
        Add(aEllipse ? stRadioX : stRadio, b.x2, b.MidY(), 2);
        if (aEllipse) Add(stRadioY, b.MidX(), b.y1, 2);
    }
    // The arc link's curve point, or the polyline link's route points.
    void Link(bool aRoutePoints) {
        const auto* route = fCasts.route(AsConst());
        if (route == nullptr) return;
        if (route->RouteType() == TQDLinkType::ltArc) {
            Add(OrFixed(stArcLink), PointX(1), PointY(1));
        } else if (aRoutePoints && route->RouteType() == TQDLinkType::ltPolyline) {
            for (int32_t i = 1; i <= route->RoutePointCount(); ++i) {
                const TQDXBase p = route->RoutePoint(i);
                Add(OrFixed(stPolyPoint), Val(p.X), Val(p.Y), static_cast<int16_t>(fOne ? i : 1));
            }
        }
    }
    // A box (stRect, or its corner as a fixed point when several) and the alignment point.
    void Boxed(const TQDXRect& aBox, bool aAlignAtRef) {
        const TGripBox b = Box(aBox);
        Add(fOne ? stRect : stFixedPoint, b.x1, b.y1, 1, b.x2, b.y2);
        if (aAlignAtRef)
            Add(stAlign, fItem->GetRefX(1), fItem->GetRefY(1));
        else
            Add(stAlign, b.x1, b.y1);
    }
    void Text() {
        const auto* disp = fCasts.displayWidth(AsConst());
        const bool bound = fItem->IsData() && disp != nullptr;
        Boxed(bound ? disp->GetDisplayBoundsRect() : fItem->BoundsRect(),
              fCasts.align(AsConst()) != nullptr);
        if (!bound || !fLabel.ShowDispWidthHandle()) return;
        const TGripBox h = Box(disp->GetDispWidthHandleRect());
        Add(stDispWidth, h.MidX(), h.MidY(), 1, h.x2, h.y2);
    }

    const TQDXBaseItem* AsConst() const { return fItem; }

private:
    const TQDXBaseLabel& fLabel;
    std::vector<TQDSelectionValue>& fOut;
    TQDXBaseItem* fItem;
    bool fOne;
    TGripCasts& fCasts;
    double fPerUnit;
};

void AddSelGrips(TGripWriter& w) {
    TQDXBaseItem& item = w.Item();
    switch (ItemKind(item.ItemType()).grips) {
    case TQDXGrips::gpRefPoint:
        w.Add(w.OrFixed(stPoint), item.GetRefX(1), item.GetRefY(1));
        break;
    case TQDXGrips::gpSegment:
        w.Segment(w.OrFixed(stSizePoint), 1, 2);
        break;
    case TQDXGrips::gpDimLine:
        w.Segment(w.OrFixed(stSizePoint), 5, 6);
        break;
    case TQDXGrips::gpVertices:
        w.Vertices(stPolyPoint);
        break;
    case TQDXGrips::gpBezier:
        for (int16_t i = 1; i <= item.NumPoints(); ++i) {
            const TQDXSelType t = (i - 1) % 3 == 0 ? stBezier : stBezierCtrl;
            w.Add(w.OrFixed(t), w.PointX(i), w.PointY(i), w.One() ? i : int16_t{1});
        }
        break;
    case TQDXGrips::gpArc:
        if (const auto* arc = w.Casts().arcHandles(w.AsConst())) {
            for (int16_t i = 1; i <= 3; ++i) {
                if (!w.One() && i != 2) continue;
                const TQDXPto p = arc->GetPto(i);
                w.Add(w.OrFixed(stArc), w.Val(p.bX()), w.Val(p.bY()), w.One() ? i : int16_t{1});
            }
        }
        break;
    case TQDXGrips::gpBox:
    case TQDXGrips::gpPanel:
        w.Resize(true);
        break;
    case TQDXGrips::gpRound:
    case TQDXGrips::gpGauge:
        w.Round(stCenterCircle, false);
        break;
    case TQDXGrips::gpEllipse:
        w.Round(stCenter, true);
        break;
    case TQDXGrips::gpText:
        w.Text();
        break;
    case TQDXGrips::gpPolyText:
        w.Boxed(item.BoundsRect(), w.Casts().align(w.AsConst()) != nullptr);
        break;
    case TQDXGrips::gpCode:
        w.Boxed(item.BoundsRect(), true);
        // A code's size follows its data: its corners show as fixed grips.
        if (w.One()) w.Corners(stFixedRect);
        break;
    case TQDXGrips::gpLink:
        w.Link(true);
        break;
    case TQDXGrips::gpNone:
        break;
    }
}

void AddRefGrips(TGripWriter& w) {
    switch (ItemKind(w.Item().ItemType()).grips) {
    case TQDXGrips::gpSegment:
    case TQDXGrips::gpDimLine:
        w.RefLine(1, 2);
        break;
    case TQDXGrips::gpVertices:
        w.Vertices(stSizePoint);
        break;
    case TQDXGrips::gpBox:
        w.Resize(false);
        break;
    case TQDXGrips::gpRound:
        w.Round(stCenter, false);
        break;
    case TQDXGrips::gpEllipse:
        w.Round(stCenter, true);
        break;
    case TQDXGrips::gpLink:
        w.Link(false);
        break;
    default:
        break;
    }
}

// The grips of every item of aSelection, in its order.
void FillGrips(const TQDXBaseLabel& aLabel, const std::vector<TQDXBaseItem*>& aSelection,
               std::vector<TQDSelectionValue>& aOut, void (*aAddGrips)(TGripWriter&)) {
    aOut.clear();
    const bool one = aSelection.size() == 1;
    TGripCasts casts;
    for (auto it = aSelection.begin(); it != aSelection.end(); ++it) {
        FetchAhead(it, aSelection.end());
        TGripWriter w(aLabel, aOut, *it, one, casts);
        aAddGrips(w);
    }
}

// Whether guide line aLine ends on the same axis as aTo (aAlongX: same X) with its start nearer
// to aTo than to its own end.
bool NearerEnd(const TQDXRefLine& aLine, const TQDXPto& aTo, bool aAlongX) {
    if (aAlongX)
        return aLine.bX2() == aTo.bX() &&
               std::llabs(aLine.bY1() - aLine.bY2()) > std::llabs(aLine.bY1() - aTo.bY());
    return aLine.bY2() == aTo.bY() &&
           std::llabs(aLine.bX1() - aLine.bX2()) > std::llabs(aLine.bX1() - aTo.bX());
}

} // namespace

void TQDXBaseLabel::FillSelPoints() {
    if (fMultiDragPreview && fSelection.size() >= 2) {
        fSelPoint.clear();
        TGripCasts casts;
        TGripWriter w(*this, fSelPoint, fSelection.front(), true, casts);
        const TGripBox b = w.Box(fMultiDragRect);
        w.Add(stRect, b.x1, b.y1, 1, b.x2, b.y2);
        return;
    }
    FillGrips(*this, fSelection, fSelPoint, AddSelGrips);
}

void TQDXBaseLabel::FillRefPoints() {
    FillGrips(*this, fSelection, fSelPoint, AddRefGrips);
}

TQDSelectionValue TQDXBaseLabel::GetSelPoint(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetSelPointCount()) return {};
    return fSelPoint[static_cast<size_t>(aIndex - 1)];
}

TQDXRefLine TQDXBaseLabel::GetRefLine(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > static_cast<int32_t>(fRefLines.size())) return {};
    return fRefLines[static_cast<size_t>(aIndex - 1)];
}

void TQDXBaseLabel::FillRefLines() {
    ResetRefLines();
    if (fSelection.size() != 1) return;
    const TQDXBaseItem* selected = fSelection.front();
    const auto maxLines = static_cast<int32_t>(fRefLines.size());
    for (int32_t i = 1; i <= selected->GetNumRefPoints(); ++i) {
        const TQDXPto from = selected->GetRefPoint(i);
        for (const auto& item : fItems) {
            if (item.get() == selected || !item->IsShown()) continue;
            for (int32_t k = 1; k <= item->GetNumRefPoints(); ++k) {
                const TQDXPto to = item->GetRefPoint(k);
                const bool sameX = from.bX() == to.bX();
                if (!sameX && from.bY() != to.bY()) continue;
                // A line already reaching that axis farther away is shortened to this point.
                for (int32_t j = 0; j <= fNumRefLines && j < maxLines; ++j) {
                    TQDXRefLine& line = fRefLines[static_cast<size_t>(j)];
                    if (NearerEnd(line, to, sameX)) {
                        line.SetBase2(to.bX(), to.bY());
                        break;
                    }
                }
                TQDXRefLine& line = fRefLines[static_cast<size_t>(fNumRefLines++)];
                line.SetBase1(from.bX(), from.bY());
                line.SetBase2(to.bX(), to.bY());
                if (fNumRefLines == maxLines) return;
            }
        }
    }
}

} // namespace qdx
