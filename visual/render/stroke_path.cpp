#include "visual/render/stroke_path.h"

#include "runtime/geometry/wide_stroke.h"
#include "visual/render/closed_dashes.h"
#include "visual/render/curve_ends.h"
#include "visual/render/ink_bounds.h"
#include "visual/render/paint_engine.h"
#include "visual/render/region_cache.h"
#include "visual/render/view_clip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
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

TStrokeStyle StyleOf(const QPen& aPen, qreal aTolerance, qreal aEndStep, qreal aReach) {
    TStrokeStyle style;
    style.reach = aReach;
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

// What a region is worked out from: the path, the pen, the scale its tolerance follows and,
// where the path is cut first, the view.
TRegionDigester RegionKey(const QPainterPath& aPath, const QPen& aPen, qreal aTolerance,
                          const TRasterView* aCut) {
    TRegionDigester key;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element& e = aPath.elementAt(i);
        key.Add(e.x);
        key.Add(e.y);
        key.Add(static_cast<int>(e.type));
    }
    key.Add(aPen.widthF());
    key.Add(static_cast<int>(aPen.capStyle()));
    key.Add(static_cast<int>(aPen.joinStyle()));
    key.Add(aPen.miterLimit());
    key.Add(static_cast<int>(aPen.style()));
    if (aPen.style() != Qt::SolidLine) {
        const QList<qreal> dashes = aPen.dashPattern();
        key.Add(static_cast<int>(dashes.size()));
        for (const qreal length : dashes)
            key.Add(length);
        key.Add(aPen.dashOffset());
    }
    key.Add(aTolerance);
    key.Add(aCut != nullptr ? 1 : 0);
    if (aCut != nullptr) {
        const QTransform& t = aCut->toDevice;
        for (const qreal v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), aCut->area.x(),
                              aCut->area.y(), aCut->area.width(), aCut->area.height()})
            key.Add(v);
    }
    return key;
}

// How far, in the painter's units, a view's pixels lie from aOutline's points at the most. A power
// of two, so that a scroll finds the region it kept.
qreal ShownReach(const QPainterPath& aOutline, const TRasterView& aView) {
    const QRectF shown = aView.area.united(aView.toDevice.mapRect(aOutline.controlPointRect()));
    const qreal determinant = std::abs(aView.toDevice.determinant());
    const qreal reach = std::hypot(shown.width(), shown.height()) * Stretch(aView.toDevice) /
                        std::max(determinant, 1e-300);
    if (!std::isfinite(reach) || reach <= 0) return HUGE_VAL;
    return std::exp2(std::ceil(std::log2(reach)));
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
    // Near the view, no band of the region that shows is longer than the view is from the path;
    // an outline cut to the view keeps its own steps (few of its bands reach the view at all).
    const qreal reach = found && !cut ? ShownReach(aPath, view) : HUGE_VAL;
    TRegionDigester key = RegionKey(aPath, aPen, tolerance, cut ? &view : nullptr);
    key.Add(grid);
    key.Add(reach);
    if (grid > 0)
        for (const qreal v : {std::fmod(toDevice.dx(), grid), std::fmod(toDevice.dy(), grid)})
            key.Add(v);
    TRegionCache& cache = TRegionCache::Shared();
    if (std::optional<QPainterPath> kept = cache.Find(key.Digest())) return kept;
    const QPainterPath region =
        RegionPath(StrokeRegion(Outlines(cut ? OutlineInView(aPath, aPen, view) : aPath, tolerance),
                                StyleOf(aPen, tolerance, kEndStep / scale, reach)),
                   grid, toDevice);
    cache.Keep(key.Digest(), region);
    return region;
}

} // namespace

bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth) {
    return OvalTurnsInsideOut(aBox.width() / 2, aBox.height() / 2, aWidth);
}

namespace {

// How aPen inks aPath: the region it covers, filled, or the path it strokes (a dashed pen's
// dashes joined where an outline closes, closed_dashes.h, where an engine dashes it, on a curve
// that bends within the pen on a device that is no output: on an output the view lays the
// dashes, joined so; a solid pen's curves ending in pieces in a PDF). The region is worked out from
// the curves themselves: it is filled, and the pieces would only add figures to it.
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
    TRasterView view;
    if (!ink.region && runOn && BendsWithinThePen(aPath, aPen.widthF()) &&
        !FindOutputView(aPainter, view))
        ink.stroke = runOn;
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
