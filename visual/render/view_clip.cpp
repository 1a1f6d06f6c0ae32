#include "visual/render/view_clip.h"

#include "visual/render/paint_engine.h"
#include "visual/render/path_cut.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

// Device pixels the engine smooths beyond an outline.
constexpr double kSmoothing = 2;
// Device pixels beyond the view that are near it however small it is: geometry no further
// costs the engine little.
constexpr double kNear = 1024;
// Device pixels from a page's corner within which geometry is near any page: a PDF or XPS
// writer takes it as it is, its dashes no more than a few hundred thousand, and its page's size
// is not asked for (a question that would cost every call of an export a few per cent).
constexpr double kPageNear = 1 << 20;
// Device pixels a pen's ink may reach beyond its line past which the engine's cost follows the
// pen: it walks its stroke's outline whole however little of it shows, so such a stroke is made
// here and cut to the view.
constexpr double kWide = 8 * kNear;
// The screen's pixels per inch, and the widths in them from which a page's dashes go as their
// strokes' outlines: a reader strokes a thinner pen a pixel wide, and fills such an outline
// thinner than that.
constexpr double kScreenDpi = 96;
constexpr double kFilledDashesPixels = 2;

// The engine's own measure of a transform's scale, and whether it scales alike in every
// direction: it picks its stroker by them.
bool EngineScale(const QTransform& t, double& aScale) {
    const QTransform::TransformationType type = t.type();
    if (type <= QTransform::TxTranslate) {
        aScale = 1;
        return true;
    }
    if (type == QTransform::TxScale) {
        const double x = std::abs(t.m11()), y = std::abs(t.m22());
        aScale = std::max(x, y);
        return qFuzzyCompare(x, y);
    }
    const double x1 = t.m11() * t.m11() + t.m21() * t.m21();
    const double y1 = t.m12() * t.m12() + t.m22() * t.m22();
    const double x2 = t.m11() * t.m11() + t.m12() * t.m12();
    const double y2 = t.m21() * t.m21() + t.m22() * t.m22();
    const bool columns = std::abs(x1 - y1) > std::abs(x2 - y2);
    const double x = columns ? x1 : x2, y = columns ? y1 : y2;
    aScale = std::sqrt(std::max(x, y));
    return type == QTransform::TxRotate && qFuzzyCompare(x, y);
}

// Whether the engine strokes with aPen by its thin-line stroker, which clips lines to the
// device itself, steps its pixels from where each line starts and counts dashes along them: an
// outline it strokes is handed over whole.
bool ThinStroke(const QPainter& aPainter, const QPen& aPen) {
    if (aPen.isCosmetic()) return aPen.widthF() <= 1;
    double scale;
    const bool uniform = EngineScale(aPainter.deviceTransform(), scale);
    return (uniform || !aPainter.testRenderHint(QPainter::Antialiasing)) &&
           aPen.widthF() * scale <= 1;
}

// Half aPen's width on the device, at most: a cosmetic pen is a device pixel wide at least.
double HalfWidth(const QPen& aPen, const QTransform& aToDevice) {
    return aPen.isCosmetic() ? std::max(aPen.widthF(), 1.0) / 2
                             : aPen.widthF() / 2 * Stretch(aToDevice);
}

// How far beyond its line aPen may ink, in device pixels: half its width, its square caps and
// its mitres (up to the mitre limit, in widths from the corner) further.
double PenReach(const QPen& aPen, const QTransform& aToDevice) {
    if (aPen.style() == Qt::NoPen) return 0;
    const double half = HalfWidth(aPen, aToDevice);
    double factor = aPen.capStyle() == Qt::SquareCap ? std::sqrt(2.0) : 1.0;
    if (aPen.joinStyle() == Qt::MiterJoin || aPen.joinStyle() == Qt::SvgMiterJoin)
        factor = std::max(factor, std::sqrt(1 + 4 * aPen.miterLimit() * aPen.miterLimit()));
    return half * factor + kSmoothing;
}

// Where aPen's dashes may ink within the view, and how far beyond their lines, in device pixels.
TDashInk DashInk(const QPen& aPen, const TRasterView& aView) {
    const double half = HalfWidth(aPen, aView.toDevice);
    const double cap = aPen.capStyle() == Qt::FlatCap ? 0 : half;
    return {ShownArea(aView, kSmoothing), half, cap, PenReach(aPen, aView.toDevice),
            aPen.capStyle() == Qt::RoundCap};
}

// All the view shows inked with aBrush: what a stroke that holds the view by itself draws there.
void FillView(QPainter& aPainter, const QBrush& aBrush, const TRasterView& aView) {
    aPainter.save();
    aPainter.setTransform(aPainter.deviceTransform().inverted() * aPainter.transform());
    aPainter.fillRect(ShownArea(aView, kSmoothing), aBrush);
    aPainter.restore();
}

// aPen's dashes in the units its outline is measured in: a pen counts them, and their offset,
// in its widths, a width below one as one (as the paint and the print pen set them up, so that a
// pen thinner than a pixel keeps its pattern's lengths).
TDashes PenDashes(const QPen& aPen) {
    const double width = std::max(aPen.widthF(), 1.0);
    TDashes dashes;
    for (const qreal length : aPen.dashPattern())
        dashes.lengths.push_back(std::max<qreal>(length, 0) * width);
    // An odd count of lengths: Qt drops the last.
    if (dashes.lengths.size() % 2 != 0) dashes.lengths.pop_back();
    dashes.offset = aPen.dashOffset() * width;
    return dashes;
}

// Whether aPath is lines alone, each a move and a line: the engine strokes such a path line by
// line, each blended on its own, and any other as one outline.
bool LinesOnly(const QPainterPath& aPath) {
    const int count = aPath.elementCount();
    if (count % 2 != 0) return false;
    for (int i = 0; i < count; ++i)
        if (aPath.elementAt(i).type !=
            (i % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
    return true;
}

// A cut outline that came apart into lines alone is stroked as one outline all the same: a
// line that ends at a cut, beyond the view, goes on a device pixel further.
void KeepOutline(QPainterPath& aCut, const TRasterView& aView) {
    if (!LinesOnly(aCut)) return;
    for (int i = 1; i < aCut.elementCount(); i += 2) {
        const QPointF from = aCut.elementAt(i - 1), to = aCut.elementAt(i);
        const QLineF onDevice(aView.toDevice.map(from), aView.toDevice.map(to));
        if (aView.area.contains(onDevice.p2()) || onDevice.length() == 0) continue;
        QPainterPath kept;
        for (int j = 0; j < aCut.elementCount(); ++j) {
            const QPointF at = aCut.elementAt(j);
            if (j % 2 == 0)
                kept.moveTo(at);
            else
                kept.lineTo(at);
            if (j == i) kept.lineTo(to + (to - from) / onDevice.length());
        }
        aCut = kept;
        return;
    }
}

// How many outlines a region cut to the view may hold before the engine fills it tile by tile:
// its smoothed fill of outlines laid over one another grows faster than their number (the
// hundreds of strips of a pen kilometres wide about a small curve take it a tenth of a second).
// Fewer go whole, as the engine smooths them so, a few levels apart from its fill of parts.
constexpr int kManyOutlines = 128;
// A tile's side in device pixels.
constexpr int kTile = 64;

int Subpaths(const QPainterPath& aPath) {
    int count = 0;
    for (int i = 0; i < aPath.elementCount(); ++i)
        count += aPath.elementAt(i).isMoveTo() ? 1 : 0;
    return count;
}

// aRegion filled tile by tile, each tile's outlines cut to it: a tile that one outline holds is
// filled whole, and each other takes the few outlines that cross it. The tiles meet on whole
// pixels, so their smoothed edges add up where an outline runs on from one into the next.
void FillTiled(QPainter& aPainter, const QPainterPath& aRegion, const QBrush& aBrush,
               const QRectF& aShown, const QTransform& aToDevice) {
    const QRect tiles = aShown.toAlignedRect();
    for (int y = tiles.top(); y <= tiles.bottom(); y += kTile)
        for (int x = tiles.left(); x <= tiles.right(); x += kTile) {
            const QRectF tile = QRectF(x, y, kTile, kTile).intersected(QRectF(tiles));
            const QPainterPath part = CutRegion(aRegion, {aToDevice, tile});
            if (!part.isEmpty()) aPainter.fillPath(part, aBrush);
        }
}

void FillCut(QPainter& aPainter, const QPainterPath& aPath, const QBrush& aBrush,
             const TRasterView& aView) {
    if (aBrush.style() == Qt::NoBrush) return;
    const TCutArea area{aView.toDevice, ShownArea(aView, kSmoothing)};
    const QPainterPath region = CutRegion(aPath, area);
    if (aView.raster && Subpaths(region) > kManyOutlines) {
        FillTiled(aPainter, region, aBrush, area.keep, aView.toDevice);
        return;
    }
    aPainter.fillPath(region, aBrush);
}

// aPath stroked by aPen (solid), made here and filled cut to the view: a cosmetic pen's width is
// the device's, so its stroke is made and filled there.
void FillStroke(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen,
                const TRasterView& aView) {
    if (!aPen.isCosmetic()) {
        FillCut(aPainter, QPainterPathStroker(aPen).createStroke(aPath), aPen.brush(), aView);
        return;
    }
    QPen onDevice = aPen;
    onDevice.setCosmetic(false);
    const QTransform toView = aPainter.combinedTransform();
    aPainter.save();
    aPainter.resetTransform();
    FillCut(aPainter, QPainterPathStroker(onDevice).createStroke(toView.map(aPath)),
            onDevice.brush(), {QTransform(), aView.area});
    aPainter.restore();
}

// Whether aPen's dashes are so short beside its width on the device that the engine, filling
// the strokes of all of them as one outline, rasterises their layers over one another for tens
// of milliseconds (a selected frame's dashes of a few pixels under a 40 mm pen). Each dash's
// stroke filled alone inks an opaque pen's dashes alike, a small part of the time.
bool ShortDashes(const QPainter& aPainter, const QPen& aPen) {
    if (aPen.style() == Qt::SolidLine || aPen.style() == Qt::NoPen || aPen.isCosmetic() ||
        aPen.brush().style() != Qt::SolidPattern || aPen.color().alpha() != 255)
        return false;
    qreal period = 0;
    for (const qreal length : aPen.dashPattern())
        period += std::max<qreal>(length, 0);
    double scale;
    EngineScale(aPainter.deviceTransform(), scale);
    return period < 1 && aPen.widthF() * scale >= 32;
}

// The dashes, each a subpath, stroked by aSolid one by one, each cut to the view.
void FillDashesApart(QPainter& aPainter, const QPainterPath& aDashes, const QPen& aSolid,
                     const TRasterView& aView) {
    const QPainterPathStroker stroker(aSolid);
    QPainterPath dash;
    const auto fill = [&] {
        if (dash.elementCount() > 1)
            FillCut(aPainter, stroker.createStroke(dash), aSolid.brush(), aView);
        dash.clear();
    };
    for (int i = 0; i < aDashes.elementCount(); ++i) {
        const QPainterPath::Element& e = aDashes.elementAt(i);
        if (e.isMoveTo()) {
            fill();
            dash.moveTo(e);
        } else if (e.isCurveTo() && i + 2 < aDashes.elementCount()) {
            dash.cubicTo(e, aDashes.elementAt(i + 1), aDashes.elementAt(i + 2));
            i += 2;
        } else {
            dash.lineTo(e);
        }
    }
    fill();
}

// Whether aPen's dashes are laid here (LaidDashes) on aPainter's output, whose view aView then
// holds: every dashed pen's but a cosmetic one's, on the raster engine and on a page. Each engine
// dashes its own way (the raster engine's thin-line stroker counts dashes in device pixels,
// whatever the pen's width; the PDF writer draws a rectangle from another corner), and a reader
// ends a dash where an outline closes.
bool LaysDashes(const QPainter& aPainter, const QPen& aPen, TRasterView& aView) {
    return aPen.style() != Qt::SolidLine && aPen.style() != Qt::NoPen && !aPen.isCosmetic() &&
           FindOutputView(aPainter, aView);
}

} // namespace

bool BendsWithinThePen(const QPainterPath& aPath, double aWidth) {
    for (int i = 1; i + 2 < aPath.elementCount(); ++i) {
        if (aPath.elementAt(i).type != QPainterPath::CurveToElement) continue;
        const QPointF p0 = aPath.elementAt(i - 1), p1 = aPath.elementAt(i),
                      p2 = aPath.elementAt(i + 1), p3 = aPath.elementAt(i + 2);
        const QPointF from = p1 != p0 ? p1 - p0 : p2 - p0, to = p3 != p2 ? p3 - p2 : p3 - p1;
        const double turn = std::abs(std::atan2(from.x() * to.y() - from.y() * to.x(),
                                                from.x() * to.x() + from.y() * to.y()));
        const double length =
            QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
        if (turn * aWidth > length) return true;
        i += 2;
    }
    return false;
}

namespace {

// Whether a subpath of aPath ends where it starts: the outline closes.
bool Closes(const QPainterPath& aPath) {
    int from = 0;
    for (int i = 1; i <= aPath.elementCount(); ++i) {
        if (i < aPath.elementCount() && !aPath.elementAt(i).isMoveTo()) continue;
        if (i - from > 1 && QPointF(aPath.elementAt(i - 1)) == QPointF(aPath.elementAt(from)))
            return true;
        from = i;
    }
    return false;
}

// The same for an outline near the view. An open curve that bends within the pen is left to the
// engine, whose dashes an SVG's reader draws alike (each tilts a dash's flat end across the lines
// it flattens the curve to); a closed one's dashes are laid here, so that the dash that runs into
// its close goes on round it, and a page holds their outlines.
bool LaysDashesOn(const QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen,
                  TRasterView& aView) {
    return LaysDashes(aPainter, aPen, aView) &&
           (Closes(aPath) || !BendsWithinThePen(aPath, aPen.widthF()));
}

// An area that holds all of aPath on the device: nothing of it is cut.
QRectF WholeArea(const QPainterPath& aPath, const TRasterView& aView) {
    return aView.toDevice.mapRect(aPath.controlPointRect()).adjusted(-1, -1, 1, 1);
}

// Dashes under a pen no wider than a device pixel, filled as strokes a device pixel wide where
// they lie. The engine's thin-line stroker would step each dash's pixels from where it starts,
// half a pixel along and across from where the readers of a file draw it.
void FillThinDashes(QPainter& aPainter, const QPainterPath& aDashes, const QPen& aSolid) {
    double scale;
    EngineScale(aPainter.deviceTransform(), scale);
    if (!(scale > 0)) return;
    QPen pixel = aSolid;
    pixel.setWidthF(1 / scale);
    aPainter.fillPath(QPainterPathStroker(pixel).createStroke(aDashes), aSolid.brush());
}

// A page's dashes: near the view each dash's end lies across the curve within a quarter of a
// screen pixel. Under a pen a reader's pixel or more wide, each dash goes as the outline of its
// stroke, filled, so that where a dash runs through a corner its mitre or bevel is the one the
// screen draws: a reader that writes the file again with figures of its own (a CUPS queue's
// converter keeps six digits) turns a dash's short last stretch into a corner, and bevels a
// mitre near its limit the screen draws whole.
void FillPageDashes(QPainter& aPainter, const std::vector<TCutPiece>& aPieces, const QPen& aPen,
                    const TRasterView& aView, const TCutArea& aArea, bool aWhole) {
    const TDashInk ink = DashInk(aPen, aView);
    const double dpi = aPainter.device()->logicalDpiX();
    const double screenHalf = dpi > 0 ? ink.half * kScreenDpi / dpi : 0;
    bool covers = false;
    const QPainterPath dashes =
        DashPieces(aPieces, PenDashes(aPen), aArea, ink, true, aWhole ? screenHalf : 0, &covers);
    if (covers) {
        FillView(aPainter, aPen.brush(), aView);
        return;
    }
    QPen solid = aPen;
    solid.setStyle(Qt::SolidLine);
    if (2 * screenHalf < kFilledDashesPixels) {
        aPainter.strokePath(dashes, solid);
        return;
    }
    // Under a pen wider than the page the outlines go as far as the page shows, not kilometres
    // beyond it in figures the file would hold.
    const QPainterPath outlines = QPainterPathStroker(solid).createStroke(dashes);
    if (FarBeyond(aView, outlines.controlPointRect()))
        FillCut(aPainter, outlines, solid.brush(), aView);
    else
        aPainter.fillPath(outlines, solid.brush());
}

// Whether a straight stretch of a solid outline holds the view within its pen's band.
bool LineHoldsView(const std::vector<TCutPiece>& aPieces, const QPen& aPen,
                   const TRasterView& aView) {
    const TDashInk ink = DashInk(aPen, aView);
    if (ink.half < 1) return false;
    for (const TCutPiece& piece : aPieces) {
        const QPainterPath& path = piece.path;
        for (int i = 1; i < path.elementCount(); ++i) {
            if (path.elementAt(i).type != QPainterPath::LineToElement) continue;
            const QPolygonF line{aView.toDevice.map(QPointF(path.elementAt(i - 1))),
                                 aView.toDevice.map(QPointF(path.elementAt(i)))};
            if (StrokeHoldsArea(line, ink, false)) return true;
        }
    }
    return false;
}

// A page takes the cut outline, or its dashes, as strokes of its own: only the raster engine's
// ways of stroking need the rest. aWhole: the outline lies near the view, and goes uncut.
void StrokeCut(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen,
               const TRasterView& aView, bool aWhole = false) {
    if (aPen.style() == Qt::NoPen) return;
    const bool dashed = aPen.style() != Qt::SolidLine;
    const bool laid = dashed && !aPen.isCosmetic();
    if (aView.raster && ThinStroke(aPainter, aPen) && !laid) {
        aPainter.strokePath(aPath, aPen);
        return;
    }
    const double reach = PenReach(aPen, aView.toDevice);
    const TCutArea area{aView.toDevice, aWhole ? WholeArea(aPath, aView) : ShownArea(aView, reach),
                        aPen.isCosmetic()};
    const std::vector<TCutPiece> pieces = CutOutline(aPath, area, dashed);
    if (pieces.empty()) return;
    if (!dashed && LineHoldsView(pieces, aPen, aView)) {
        FillView(aPainter, aPen.brush(), aView);
        return;
    }
    if (!aView.raster) {
        if (!dashed) {
            QPainterPath all;
            for (const TCutPiece& piece : pieces)
                all.addPath(piece.path);
            aPainter.strokePath(all, aPen);
            return;
        }
        FillPageDashes(aPainter, pieces, aPen, aView, area, aWhole);
        return;
    }
    if (!dashed) {
        QPainterPath all;
        for (const TCutPiece& piece : pieces)
            all.addPath(piece.path);
        if (reach > kWide) {
            FillStroke(aPainter, all, aPen, aView);
            return;
        }
        if (!LinesOnly(aPath)) KeepOutline(all, aView);
        aPainter.strokePath(all, aPen);
        return;
    }
    // The dashes laid here, each a stretch of solid stroke as Qt's own dashes hand them on, whose
    // caps and joins the pen makes. The engine strokes one dashed line as it strokes lines, and
    // fills the stroke of any other dashed outline as it fills a path: the dashes go the same way.
    const TDashInk ink = DashInk(aPen, aView);
    // Near the view a dash's end lies across the curve; cut, and beside a curve that bends within
    // the pen, the dashes are laid as the engine's own, across the lines it flattens it to.
    bool covers = false;
    const QPainterPath dashes =
        DashPieces(pieces, PenDashes(aPen), area, ink, false, aWhole ? ink.half : 0, &covers);
    if (covers) {
        FillView(aPainter, aPen.brush(), aView);
        return;
    }
    QPen solid = aPen;
    solid.setStyle(Qt::SolidLine);
    if (ShortDashes(aPainter, aPen)) {
        FillDashesApart(aPainter, dashes, solid, aView);
        return;
    }
    if (ThinStroke(aPainter, solid)) {
        FillThinDashes(aPainter, dashes, solid);
        return;
    }
    if ((aWhole && reach <= kWide) || (aPath.elementCount() <= 2 && reach <= kWide)) {
        aPainter.strokePath(dashes, solid);
        return;
    }
    FillStroke(aPainter, dashes, solid, aView);
}

// aPath filled with the painter's brush and stroked with its pen, as drawPath does.
void DrawCut(QPainter& aPainter, const QPainterPath& aPath, const TRasterView& aView) {
    FillCut(aPainter, aPath, aPainter.brush(), aView);
    StrokeCut(aPainter, aPath, aPainter.pen(), aView);
}

// The same for an outline near the view under a pen whose dashes are laid here.
void DrawWhole(QPainter& aPainter, const QPainterPath& aPath, const TRasterView& aView) {
    if (aPainter.brush().style() != Qt::NoBrush) aPainter.fillPath(aPath, aPainter.brush());
    StrokeCut(aPainter, aPath, aPainter.pen(), aView, true);
}

// How far geometry reaches: near the view (drawn as given), far beyond it (cut), or nowhere
// near it at all (nothing of it can show).
enum class TReach : uint8_t { rNear, rFar, rNowhere };

// How far geometry within aBounds, drawn with aPen (or filled only), reaches; aView is the view
// when it reaches beyond what is near.
TReach Reach(const QPainter& aPainter, const QRectF& aBounds, const QPen* aPen,
             TRasterView& aView) {
    // Whatever lies within kNear device pixels of the device's corner is near any device, and
    // the pen's reach only widens what is near: most geometry is found near at the first look.
    const QTransform& toDevice = aPainter.deviceTransform();
    const QRectF bounds = toDevice.mapRect(aBounds);
    const bool raster = OnRaster(aPainter);
    const bool wide = raster && aPen != nullptr && PenReach(*aPen, toDevice) > kWide;
    const double near = raster ? kNear : kPageNear;
    if (!wide && bounds.left() >= -near && bounds.right() <= near && bounds.top() >= -near &&
        bounds.bottom() <= near)
        return TReach::rNear;
    if (!FindOutputView(aPainter, aView)) return TReach::rNear;
    if (!wide && !FarBeyond(aView, aBounds)) return TReach::rNear;
    const double reach = aPen != nullptr ? PenReach(*aPen, aView.toDevice) : 0;
    if (!wide && !FarBeyond(aView, aBounds, reach)) return TReach::rNear;
    return Meet(bounds, ShownArea(aView, std::max(reach, kSmoothing))) ? TReach::rFar
                                                                       : TReach::rNowhere;
}

QPainterPath ChainPath(const QPolygonF& aPoints) {
    QPainterPath path;
    if (aPoints.isEmpty()) return path;
    path.moveTo(aPoints.front());
    for (qsizetype i = 1; i < aPoints.size(); ++i)
        path.lineTo(aPoints[i]);
    return path;
}

// aNear() when geometry within aBounds, drawn with aPen (or filled only), lies near the view,
// aFar(view) when it reaches far beyond it, nothing when it cannot reach it.
template <class TNear, class TFar>
void InView(QPainter& aPainter, const QRectF& aBounds, const QPen* aPen, TNear aNear, TFar aFar) {
    TRasterView view;
    const TReach reach = Reach(aPainter, aBounds, aPen, view);
    if (reach == TReach::rNear)
        aNear();
    else if (reach == TReach::rFar)
        aFar(view);
}

// A line between points of either precision, drawn near the view by the painter's call for them.
template <class TPoint>
void DrawLineOf(QPainter& aPainter, const TPoint& aFrom, const TPoint& aTo) {
    InView(
        aPainter, QRectF(aFrom, aTo).normalized(), &aPainter.pen(),
        [&] {
            TRasterView view;
            if (LaysDashes(aPainter, aPainter.pen(), view))
                StrokeCut(aPainter, ChainPath({aFrom, aTo}), aPainter.pen(), view, true);
            else
                aPainter.drawLine(aFrom, aTo);
        },
        [&](const TRasterView& aView) {
            StrokeCut(aPainter, ChainPath({aFrom, aTo}), aPainter.pen(), aView);
        });
}

QPainterPath RectPath(const QRectF& aRect) {
    QPainterPath path;
    path.addRect(aRect);
    return path;
}

QPainterPath PolygonPath(const QPolygonF& aPoints, Qt::FillRule aRule) {
    QPainterPath path = ChainPath(aPoints);
    path.closeSubpath();
    path.setFillRule(aRule);
    return path;
}

QPainterPath EllipsePath(const QRectF& aRect) {
    QPainterPath path;
    path.addEllipse(aRect);
    return path;
}

} // namespace

bool FindRasterView(const QPainter& aPainter, TRasterView& aView) {
    if (!OnRaster(aPainter)) return false;
    const QTransform toDevice = aPainter.deviceTransform();
    if (!toDevice.isAffine()) return false;
    // The device transform reaches the device's own pixels; a picture's size may already count
    // them, and a larger area only cuts less.
    const QPaintDevice* device = aPainter.device();
    const double ratio = std::max(device->devicePixelRatioF(), 1.0);
    aView = {toDevice, QRectF(0, 0, device->width() * ratio, device->height() * ratio)};
    return true;
}

bool FindOutputView(const QPainter& aPainter, TRasterView& aView) {
    if (FindRasterView(aPainter, aView)) return true;
    if (!WritesPages(aPainter) || !aPainter.deviceTransform().isAffine()) return false;
    const QPaintDevice* device = aPainter.device();
    const double w = device->width(), h = device->height();
    if (!(w > 0 && h > 0)) return false;
    // A PDF writer's or printer's device is the page within its margins: the margins show too.
    QRectF page(0, 0, w, h);
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
        const QPageLayout layout = paged->pageLayout();
        const int dpi = device->logicalDpiX();
        const QRect full = layout.fullRectPixels(dpi), paint = layout.paintRectPixels(dpi);
        if (!full.isEmpty()) page = QRectF(full).translated(-paint.topLeft()).united(page);
    }
    aView = {aPainter.deviceTransform(), page, false};
    return true;
}

QPainterPath OutlineInView(const QPainterPath& aPath, const QPen& aPen, const TRasterView& aView) {
    const bool dashed = aPen.style() != Qt::SolidLine && aPen.style() != Qt::NoPen;
    const TCutArea area{aView.toDevice, ShownArea(aView, PenReach(aPen, aView.toDevice)),
                        aPen.isCosmetic()};
    const std::vector<TCutPiece> pieces = CutOutline(aPath, area, dashed);
    if (dashed) return DashPieces(pieces, PenDashes(aPen), area, DashInk(aPen, aView));
    QPainterPath all;
    for (const TCutPiece& piece : pieces)
        all.addPath(piece.path);
    return all;
}

bool FarBeyond(const TRasterView& aView, const QRectF& aBounds, double aReach) {
    const QRectF bounds = aView.toDevice.mapRect(aBounds);
    const QRectF kept = KeptArea(aView, aReach);
    return bounds.left() < kept.left() || bounds.right() > kept.right() ||
           bounds.top() < kept.top() || bounds.bottom() > kept.bottom();
}

QRectF ShownArea(const TRasterView& aView, double aReach) {
    return aView.area.adjusted(-aReach, -aReach, aReach, aReach);
}

QRectF KeptArea(const TRasterView& aView, double aReach) {
    const double by = std::max({aView.area.width(), aView.area.height(), kNear}) + aReach;
    return aView.area.adjusted(-by, -by, by, by);
}

double Stretch(const QTransform& t) {
    // The root of the sum of the squares of the matrix: at least its largest stretch.
    return std::sqrt(t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22());
}

void DrawPathInView(QPainter& aPainter, const QPainterPath& aPath) {
    InView(
        aPainter, aPath.controlPointRect(), &aPainter.pen(),
        [&] {
            TRasterView view;
            if (LaysDashesOn(aPainter, aPath, aPainter.pen(), view))
                DrawWhole(aPainter, aPath, view);
            else if (ShortDashes(aPainter, aPainter.pen()) && FindRasterView(aPainter, view))
                DrawCut(aPainter, aPath, view);
            else
                aPainter.drawPath(aPath);
        },
        [&](const TRasterView& aView) { DrawCut(aPainter, aPath, aView); });
}

void FillPathInView(QPainter& aPainter, const QPainterPath& aPath, const QBrush& aBrush) {
    InView(
        aPainter, aPath.controlPointRect(), nullptr, [&] { aPainter.fillPath(aPath, aBrush); },
        [&](const TRasterView& aView) { FillCut(aPainter, aPath, aBrush, aView); });
}

void StrokePathInView(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen) {
    InView(
        aPainter, aPath.controlPointRect(), &aPen,
        [&] {
            TRasterView view;
            if (LaysDashesOn(aPainter, aPath, aPen, view))
                StrokeCut(aPainter, aPath, aPen, view, true);
            else if (ShortDashes(aPainter, aPen) && FindRasterView(aPainter, view))
                StrokeCut(aPainter, aPath, aPen, view);
            else
                aPainter.strokePath(aPath, aPen);
        },
        [&](const TRasterView& aView) { StrokeCut(aPainter, aPath, aPen, aView); });
}

void DrawLineInView(QPainter& aPainter, const QPointF& aFrom, const QPointF& aTo) {
    DrawLineOf(aPainter, aFrom, aTo);
}

void DrawLineInView(QPainter& aPainter, const QLineF& aLine) {
    DrawLineOf(aPainter, aLine.p1(), aLine.p2());
}

void DrawLineInView(QPainter& aPainter, const QPoint& aFrom, const QPoint& aTo) {
    DrawLineOf(aPainter, aFrom, aTo);
}

void DrawPolylineInView(QPainter& aPainter, const QPolygonF& aPoints) {
    InView(
        aPainter, aPoints.boundingRect(), &aPainter.pen(),
        [&] {
            TRasterView view;
            if (LaysDashes(aPainter, aPainter.pen(), view))
                StrokeCut(aPainter, ChainPath(aPoints), aPainter.pen(), view, true);
            else
                aPainter.drawPolyline(aPoints);
        },
        [&](const TRasterView& aView) {
            StrokeCut(aPainter, ChainPath(aPoints), aPainter.pen(), aView);
        });
}

namespace {

// A closed shape of bounds aBounds: near the view the engine draws it (aNative) unless the view
// lays its dashes; far, its outline (aOutline makes it) is cut to the view.
template <class Outline, class Native>
void DrawClosedInView(QPainter& aPainter, const QRectF& aBounds, Outline aOutline, Native aNative) {
    InView(
        aPainter, aBounds, &aPainter.pen(),
        [&] {
            TRasterView view;
            if (LaysDashes(aPainter, aPainter.pen(), view))
                DrawWhole(aPainter, aOutline(), view);
            else
                aNative();
        },
        [&](const TRasterView& aView) { DrawCut(aPainter, aOutline(), aView); });
}

} // namespace

void DrawPolygonInView(QPainter& aPainter, const QPolygonF& aPoints, Qt::FillRule aRule) {
    DrawClosedInView(
        aPainter, aPoints.boundingRect(), [&] { return PolygonPath(aPoints, aRule); },
        [&] { aPainter.drawPolygon(aPoints, aRule); });
}

void DrawRectInView(QPainter& aPainter, const QRectF& aRect) {
    DrawClosedInView(
        aPainter, aRect.normalized(), [&] { return RectPath(aRect); },
        [&] { aPainter.drawRect(aRect); });
}

void FillRectInView(QPainter& aPainter, const QRectF& aRect, const QBrush& aBrush) {
    InView(
        aPainter, aRect.normalized(), nullptr, [&] { aPainter.fillRect(aRect, aBrush); },
        [&](const TRasterView& aView) { FillCut(aPainter, RectPath(aRect), aBrush, aView); });
}

void DrawEllipseInView(QPainter& aPainter, const QRectF& aRect) {
    DrawClosedInView(
        aPainter, aRect.normalized(), [&] { return EllipsePath(aRect); },
        [&] { aPainter.drawEllipse(aRect); });
}

void DrawEllipseInView(QPainter& aPainter, const QPointF& aCentre, double rx, double ry) {
    DrawEllipseInView(aPainter, QRectF(aCentre.x() - rx, aCentre.y() - ry, 2 * rx, 2 * ry));
}

} // namespace qdx::vcl
