#include "visual/render/stroke_path.h"

#include "runtime/geometry/wide_stroke.h"
#include "visual/render/closed_dashes.h"
#include "visual/render/curve_ends.h"
#include "visual/render/ink_bounds.h"
#include "visual/render/paint_engine.h"
#include "visual/render/view_clip.h"

#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace qdx::vcl {

namespace {

// How far, in device pixels, the region's edges may stray from the stroke's, and how far a
// curve's polyline runs along its tangents at its ends; on a page of a file, which has no pixels
// of its own to show them, at least as far as in an SVG (0.02 mm).
constexpr qreal kTolerance = 0.1;
constexpr qreal kEndStep = 0.25;
constexpr qreal kPageToleranceMM = 0.02;

TCurvePoint Point(const QPointF& aPoint) {
    return {aPoint.x(), aPoint.y()};
}

TCubicCurve CurveAt(const QPainterPath& aPath, int aIndex) {
    return {Point(aPath.elementAt(aIndex - 1)), Point(aPath.elementAt(aIndex)),
            Point(aPath.elementAt(aIndex + 1)), Point(aPath.elementAt(aIndex + 2))};
}

bool AnyTurnsInsideOut(const QPainterPath& aPath, qreal aWidth) {
    for (int i = 1; i + 2 < aPath.elementCount(); ++i)
        if (aPath.elementAt(i).type == QPainterPath::CurveToElement &&
            TurnsInsideOut(CurveAt(aPath, i), aWidth))
            return true;
    return false;
}

// aPath as outlines; a subpath that ends where it began is closed, as Qt's stroker takes it.
std::vector<TOutline> Outlines(const QPainterPath& aPath, qreal aTolerance) {
    std::vector<TOutline> lines;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || lines.empty()) {
            lines.emplace_back();
            lines.back().start = Point(e);
            if (e.type == QPainterPath::MoveToElement) continue;
        }
        TOutline& line = lines.back();
        if (e.type == QPainterPath::CurveToElement && i + 2 < aPath.elementCount()) {
            line.CurveTo(Point(e), Point(aPath.elementAt(i + 1)), Point(aPath.elementAt(i + 2)));
            i += 2;
        } else {
            line.LineTo(Point(e));
        }
    }
    for (TOutline& line : lines) {
        const TCurvePoint a = line.start, b = line.End();
        line.closed = (line.parts.size() > 1 || (line.parts.size() == 1 && !line.parts[0].line)) &&
                      std::hypot(a.x - b.x, a.y - b.y) <= aTolerance;
    }
    return lines;
}

TStrokeStyle StyleOf(const QPen& aPen, qreal aTolerance, qreal aEndStep) {
    TStrokeStyle style;
    style.width = aPen.widthF();
    style.cap = aPen.capStyle() == Qt::RoundCap    ? TStrokeStyle::TCap::tcRound
                : aPen.capStyle() == Qt::SquareCap ? TStrokeStyle::TCap::tcSquare
                                                   : TStrokeStyle::TCap::tcFlat;
    // Qt's own mitre limit counts in whole widths.
    style.miterLimit = aPen.joinStyle() == Qt::BevelJoin      ? 0
                       : aPen.joinStyle() == Qt::SvgMiterJoin ? aPen.miterLimit()
                                                              : 2 * aPen.miterLimit();
    if (aPen.style() != Qt::SolidLine) {
        // Qt counts dashes in widths, a width below one as one.
        const qreal unit = std::max<qreal>(aPen.widthF(), 1);
        for (const qreal length : aPen.dashPattern())
            style.dashes.push_back(length * unit);
        style.dashOffset = aPen.dashOffset() * unit;
    }
    style.tolerance = aTolerance;
    style.endStep = aEndStep;
    return style;
}

// Where aPoint lies on the grid of aGrid on the device aToDevice maps to, in the painter's units.
// A file writes a figure cut after its ninth digit, not rounded, so the point is nudged until it
// maps back onto the grid or a hair beyond, where the figure ends in zeros.
TCurvePoint OnDeviceGrid(TCurvePoint aPoint, const QTransform& aToDevice,
                         const QTransform& aFromDevice, qreal aGrid) {
    const QPointF device = aToDevice.map(QPointF(aPoint.x, aPoint.y));
    const QPointF target(std::round(device.x() / aGrid) * aGrid,
                         std::round(device.y() / aGrid) * aGrid);
    QPointF back = aFromDevice.map(target);
    const auto nudge = [](qreal& aValue, qreal aMapped, qreal aTarget, qreal aFactor) {
        if (std::abs(aMapped) >= std::abs(aTarget)) return false;
        const qreal away = (aTarget > 0) == (aFactor > 0) ? HUGE_VAL : -HUGE_VAL;
        aValue = std::nextafter(aValue, away);
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        const QPointF mapped = aToDevice.map(back);
        qreal x = back.x(), y = back.y();
        const bool nudgedX = nudge(x, mapped.x(), target.x(), aToDevice.m11());
        const bool nudgedY = nudge(y, mapped.y(), target.y(), aToDevice.m22());
        if (!nudgedX && !nudgedY) break;
        back = {x, y};
    }
    return {back.x(), back.y()};
}

// aRegion as a path; on a grid of aGrid device units where it is above 0, so that a file, which
// writes each figure on the device, writes it with as few digits as the tolerance needs (a power
// of two: exactly so in decimals too). On a device turned against the painter, the grid lies in
// the painter's units instead.
QPainterPath RegionPath(const std::vector<TOutline>& aRegion, qreal aGrid = 0,
                        const QTransform& aToDevice = {}) {
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    const bool upright = aToDevice.type() <= QTransform::TxScale;
    const QTransform toDevice = upright ? aToDevice : QTransform();
    const QTransform fromDevice = toDevice.inverted();
    const qreal grid = upright ? aGrid : aGrid / std::sqrt(std::abs(aToDevice.determinant()));
    for (TOutline outline : aRegion) {
        if (grid > 0) {
            const auto snap = [&](TCurvePoint& p) {
                p = OnDeviceGrid(p, toDevice, fromDevice, grid);
            };
            snap(outline.start);
            for (TOutlinePart& part : outline.parts) {
                snap(part.curve.p1);
                snap(part.curve.p2);
                snap(part.curve.p3);
            }
        }
        const TCurvePoint start = outline.start;
        region.moveTo(start.x, start.y);
        for (size_t i = 0; i < outline.parts.size(); ++i) {
            const TCubicCurve& c = outline.parts[i].curve;
            // An end that misses the start by the rounding of its figures closes there, without
            // a line of next to no length.
            TCurvePoint end = c.p3;
            if (i + 1 == outline.parts.size() &&
                std::abs(end.x - start.x) + std::abs(end.y - start.y) <=
                    1e-9 * (1 + std::abs(start.x) + std::abs(start.y)))
                end = start;
            if (outline.parts[i].line)
                region.lineTo(end.x, end.y);
            else
                region.cubicTo(c.p1.x, c.p1.y, c.p2.x, c.p2.y, end.x, end.y);
        }
        region.closeSubpath();
    }
    return region;
}

using TElements = std::vector<QPainterPath::Element>;

qsizetype SizeOf(const QPainterPath& aRegion) {
    return aRegion.elementCount();
}

qsizetype SizeOf(const TElements& aRegion) {
    return static_cast<qsizetype>(aRegion.size());
}

// Regions worked out lately, by what they were worked out from, the oldest let go first: an item
// that does not change is drawn again without working its region out again.
template <class TRegion> class TKeptRegions {
public:
    // Enough for a drawing of tens of thousands of items under wide pens, within some 50 MB.
    static constexpr size_t kMostRegions = 1 << 16;
    static constexpr qsizetype kMostElements = 1 << 21;

    const TRegion* Find(const QByteArray& aKey) const {
        const auto kept = fRegions.constFind(aKey);
        return kept == fRegions.cend() ? nullptr : &*kept;
    }
    void Keep(const QByteArray& aKey, const TRegion& aRegion) {
        if (SizeOf(aRegion) > kMostElements / 4 || fRegions.contains(aKey)) return;
        while (!fOrder.empty() &&
               (fOrder.size() >= kMostRegions || fElements + SizeOf(aRegion) > kMostElements)) {
            fElements -= SizeOf(fRegions.value(fOrder.front()));
            fRegions.remove(fOrder.front());
            fOrder.pop_front();
        }
        fRegions.insert(aKey, aRegion);
        fOrder.push_back(aKey);
        fElements += SizeOf(aRegion);
    }

private:
    QHash<QByteArray, TRegion> fRegions;
    std::deque<QByteArray> fOrder;
    qsizetype fElements = 0;
};

// The regions of every thread, as their elements, so that the next pass, export or print finds
// what the last one worked out, whichever thread draws it. Each thread builds paths of its own
// from them: painters fill in caches of a path they draw, which copies of it would share.
class TSharedRegions {
public:
    std::optional<QPainterPath> Find(const QByteArray& aKey) {
        const std::lock_guard lock(fMutex);
        const TElements* kept = fKept.Find(aKey);
        if (kept == nullptr) return std::nullopt;
        QPainterPath region;
        region.setFillRule(Qt::WindingFill);
        for (size_t i = 0; i < kept->size(); ++i) {
            const QPainterPath::Element& e = (*kept)[i];
            if (e.type == QPainterPath::CurveToElement && i + 2 < kept->size()) {
                region.cubicTo(e, (*kept)[i + 1], (*kept)[i + 2]);
                i += 2;
            } else if (e.type == QPainterPath::MoveToElement) {
                region.moveTo(e);
            } else {
                region.lineTo(e);
            }
        }
        return region;
    }
    void Keep(const QByteArray& aKey, const QPainterPath& aRegion) {
        TElements elements;
        elements.reserve(static_cast<size_t>(aRegion.elementCount()));
        for (int i = 0; i < aRegion.elementCount(); ++i)
            elements.push_back(aRegion.elementAt(i));
        const std::lock_guard lock(fMutex);
        fKept.Keep(aKey, elements);
    }

private:
    std::mutex fMutex;
    TKeptRegions<TElements> fKept;
};

template <class T> void Append(QByteArray& aKey, const T& aValue) {
    aKey.append(reinterpret_cast<const char*>(&aValue), sizeof aValue);
}

// What a region is worked out from: the path, the pen, the scale its tolerance follows and,
// where the path is cut first, the view.
QByteArray RegionKey(const QPainterPath& aPath, const QPen& aPen, qreal aTolerance,
                     const TRasterView* aCut) {
    struct TElement {
        qreal x, y;
        int type;
    };
    const int count = aPath.elementCount();
    QByteArray key(static_cast<qsizetype>(count * sizeof(TElement)), Qt::Uninitialized);
    char* at = key.data();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = aPath.elementAt(i);
        const TElement element{e.x, e.y, static_cast<int>(e.type)};
        std::memcpy(at, &element, sizeof element);
        at += sizeof element;
    }
    Append(key, aPen.widthF());
    Append(key, static_cast<int>(aPen.capStyle()));
    Append(key, static_cast<int>(aPen.joinStyle()));
    Append(key, aPen.miterLimit());
    Append(key, static_cast<int>(aPen.style()));
    if (aPen.style() != Qt::SolidLine) {
        for (const qreal length : aPen.dashPattern())
            Append(key, length);
        Append(key, aPen.dashOffset());
    }
    Append(key, aTolerance);
    if (aCut != nullptr) {
        const QTransform& t = aCut->toDevice;
        for (const qreal v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), aCut->area.x(),
                              aCut->area.y(), aCut->area.width(), aCut->area.height()})
            Append(key, v);
    }
    return key;
}

// A solid pen's curves in a PDF end in pieces of themselves (curve_ends.h); nothing where aPath
// goes as it is. A dashed pen's dashes are laid along the curves as Qt flattens them: pieces
// would move them.
std::optional<QPainterPath> CurvePieces(const QPainterPath& aPath, const QPen& aPen,
                                        const QPainter& aPainter) {
    const qreal scale = std::sqrt(std::abs(aPainter.deviceTransform().determinant()));
    if (aPen.style() != Qt::SolidLine || !WritesPdf(aPainter) || !(scale > 0) ||
        aPainter.device() == nullptr)
        return std::nullopt;
    const double unitsPerMM = aPainter.device()->logicalDpiX() / 25.4 / scale;
    return CurveEndsInPieces(aPath, unitsPerMM);
}

// The region aPen covers along aPath on aPainter where it turns a curve of aStroked, the path
// the engine would stroke, inside out (empty where none of it can show); nothing where the
// engine's own stroke is right. In a PDF, where curves end in short pieces, a pen wide against
// them has its region drawn instead: a reader strokes a piece across its chord.
std::optional<QPainterPath> Region(const QPainterPath& aPath, const QPainterPath& aStroked,
                                   const QPen& aPen, const QPainter& aPainter) {
    // Round joins and hairlines are left to the engines: no item strokes so. A device that only
    // measures takes the stroke itself, which reaches as far as its region.
    if (aPen.style() == Qt::NoPen || aPen.isCosmetic() || aPen.joinStyle() == Qt::RoundJoin ||
        OnlyMeasures(aPainter))
        return std::nullopt;
    const qreal width = aPen.widthF();
    const qreal scale = std::sqrt(std::abs(aPainter.deviceTransform().determinant()));
    if (!(width > 0) || !(scale > 0) || !AnyTurnsInsideOut(aStroked, width)) return std::nullopt;
    // An outline reaching far beyond what the output shows is worked out, and dashed, only
    // where its ink can show: the cost follows the view or the page, not the outline's length.
    TRasterView view;
    const bool found = FindOutputView(aPainter, view);
    const bool cut = found && FarBeyond(view, aPath.controlPointRect(), 0);
    // A dashed outline cut to the view comes apart into dashes of straight steps, which the
    // view's own cut strokes as the pen strokes lines.
    if (cut && aPen.style() != Qt::SolidLine) return std::nullopt;
    qreal pixels = kTolerance;
    if (found && !view.raster)
        pixels = std::max(pixels, kPageToleranceMM / 25.4 * aPainter.device()->logicalDpiX());
    const qreal tolerance = pixels / scale;
    // A page's figures on the device's grid of a power of two, fine enough that no point moves
    // by more than a quarter of the tolerance; where it lies on that grid follows the painter's
    // offset from it.
    const QTransform& toDevice = aPainter.deviceTransform();
    const qreal grid =
        found && !view.raster ? std::exp2(std::floor(std::log2(pixels * std::sqrt(0.125)))) : 0.0;
    thread_local TKeptRegions<QPainterPath> cache;
    static TSharedRegions shared;
    QByteArray key = RegionKey(aPath, aPen, tolerance, cut ? &view : nullptr);
    if (grid > 0)
        for (const qreal v : {std::fmod(toDevice.dx(), grid), std::fmod(toDevice.dy(), grid)})
            Append(key, v);
    if (const QPainterPath* kept = cache.Find(key)) return *kept;
    if (std::optional<QPainterPath> kept = shared.Find(key)) {
        cache.Keep(key, *kept);
        return kept;
    }
    const QPainterPath region =
        RegionPath(StrokeRegion(Outlines(cut ? OutlineInView(aPath, aPen, view) : aPath, tolerance),
                                StyleOf(aPen, tolerance, kEndStep / scale)),
                   grid, toDevice);
    cache.Keep(key, region);
    shared.Keep(key, region);
    return region;
}

} // namespace

bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth) {
    return OvalTurnsInsideOut(aBox.width() / 2, aBox.height() / 2, aWidth);
}

namespace {

// How aPen inks aPath: the region it covers, filled, or the path it strokes (a dashed pen's
// dashes joined where an outline closes, closed_dashes.h, where the engines dash it, on a curve
// that bends within the pen: elsewhere the view lays the dashes, joined so; a solid pen's curves
// ending in pieces in a PDF). The region is worked out from the curves themselves: it is filled,
// and the pieces would only add figures to it.
struct TInk {
    std::optional<QPainterPath> region;
    std::optional<QPainterPath> stroke;
};

TInk InkOf(const QPainterPath& aPath, const QPen& aPen, const QPainter& aPainter) {
    TInk ink;
    std::optional<QPainterPath> runOn = DashesJoinedAtClose(aPath, aPen);
    const QPainterPath& outline = runOn ? *runOn : aPath;
    std::optional<QPainterPath> pieces = CurvePieces(outline, aPen, aPainter);
    ink.region = Region(outline, pieces ? *pieces : outline, aPen, aPainter);
    if (!ink.region && runOn && BendsWithinThePen(aPath, aPen.widthF())) ink.stroke = runOn;
    if (!ink.region && pieces) ink.stroke = std::move(pieces);
    return ink;
}

} // namespace

void DrawStroked(QPainter& aPainter, const QPainterPath& aPath) {
    const TInk ink = InkOf(aPath, aPainter.pen(), aPainter);
    if (!ink.region && !ink.stroke) {
        DrawPathInView(aPainter, aPath);
        return;
    }
    if (aPainter.brush().style() != Qt::NoBrush) FillPathInView(aPainter, aPath, aPainter.brush());
    if (!ink.region)
        StrokePathInView(aPainter, *ink.stroke, aPainter.pen());
    else if (!ink.region->isEmpty())
        FillPathInView(aPainter, *ink.region, aPainter.pen().brush());
}

void StrokeAlike(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen) {
    const TInk ink = InkOf(aPath, aPen, aPainter);
    if (!ink.region)
        StrokePathInView(aPainter, ink.stroke ? *ink.stroke : aPath, aPen);
    else if (!ink.region->isEmpty())
        FillPathInView(aPainter, *ink.region, aPen.brush());
}

} // namespace qdx::vcl
