// Geometry cut to the view against the same geometry drawn whole: a small picture sees part of
// outlines and fills that reach thousands of pixels beyond it, drawn as given and through the
// view's cut, with every pen, dash, cap, join, fill rule and transform; what the cut hands on
// stays near the view however far the geometry reaches; other devices take every call whole.

#include "support/visual/flat_paths.h"
#include "support/visual/gui.h"
#include "visual/render/ink_bounds.h"
#include "visual/render/path_cut.h"
#include "visual/render/view_clip.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPicture>
#include <QRandomGenerator>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

constexpr int kW = 160, kH = 120;

QImage Drawn(const std::function<void(QPainter&)>& aDraw) {
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    aDraw(painter);
    return image;
}

// The largest difference of a channel between two pictures.
int MostApart(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                       static_cast<int>((rb[x] >> shift) & 0xFF));
                most = std::max(most, d);
            }
        }
    }
    return most;
}

// One random scene: a path through the view and far beyond it, its pen and brush, and the
// painter's transform (moved, at times turned, scaled from a quarter to four times). A wide
// scene's pen is thousands of pixels wide, so that its ink reaches further than its path.
struct TClipScene {
    explicit TClipScene(quint32 aSeed, bool aWide = false) : rng(aSeed), wide(aWide) { Make(); }
    QRandomGenerator rng;
    double Real(double a, double b) { return a + (b - a) * rng.generateDouble(); }
    int Int(int aBelow) { return static_cast<int>(rng.bounded(aBelow)); }

    QPainterPath path;
    QPen pen;
    QBrush brush = Qt::NoBrush;
    QTransform transform;
    bool curves = false;
    bool wide = false;

    void Make() {
        const double zoom = std::pow(2.0, Real(-2, 2));
        transform.translate(Real(-20, 20), Real(-20, 20));
        if (Int(3) == 0) {
            transform.translate(kW / 2.0, kH / 2.0);
            transform.rotate(Real(0, 360));
            transform.translate(-kW / 2.0, -kH / 2.0);
        }
        transform.scale(zoom, zoom);
        const auto near = [&] { return QPointF(Real(0, kW), Real(0, kH)) / zoom; };
        const auto far = [&] { return QPointF(Real(-6000, 6000), Real(-6000, 6000)) / zoom; };
        switch (Int(6)) {
        case 0:
        case 1: { // a chain out and back, open or closed
            path.moveTo(near());
            for (int i = 2 + Int(5); i > 0; --i)
                path.lineTo(Int(2) == 0 ? near() : far());
            if (Int(2) == 0) path.lineTo(far());
            if (Int(2) == 0) path.closeSubpath();
            break;
        }
        case 2: { // a box with a corner in view
            const QPointF corner = near();
            path.addRect(
                QRectF(corner, corner + QPointF(Real(1000, 6000), Real(1000, 6000)) / zoom));
            break;
        }
        case 3: { // an ellipse or a rounded box with a side through the view
            curves = true;
            const double r = Real(1000, 6000) / zoom;
            const QPointF c = near() + QPointF(r, Real(-1, 1) * r / 4);
            if (Int(2) == 0)
                path.addEllipse(c, r, r * Real(0.3, 1));
            else
                path.addRoundedRect(QRectF(c.x() - r, c.y() - r / 2, 2 * r, r), r / 3, r / 5);
            break;
        }
        case 5: { // a level or upright line across the view, whose bounds have no height or width
            const QPointF at = near();
            const double reach = Real(2000, 6000) / zoom;
            if (Int(2) == 0) {
                path.moveTo(at.x() - reach, at.y());
                path.lineTo(at.x() + reach, at.y());
            } else {
                path.moveTo(at.x(), at.y() - reach);
                path.lineTo(at.x(), at.y() + reach);
            }
            break;
        }
        default: { // a curve from the view out and back
            curves = true;
            path.moveTo(near());
            path.cubicTo(far(), far(), near());
            if (Int(2) == 0) path.lineTo(far());
            break;
        }
        }
        path.setFillRule(Int(2) == 0 ? Qt::OddEvenFill : Qt::WindingFill);
        pen = QPen(QColor(20, 40, 200, Int(2) == 0 ? 255 : 160), Real(0.5, 12) / zoom);
        if (Int(4) == 0) {
            pen.setWidthF(Real(1.5, 6));
            pen.setCosmetic(true);
        }
        if (wide) pen.setWidthF(Real(6000, 12000) / (pen.isCosmetic() ? 1 : zoom));
        pen.setCapStyle(std::array{Qt::FlatCap, Qt::SquareCap, Qt::RoundCap}[Int(3)]);
        pen.setJoinStyle(
            std::array{Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin, Qt::SvgMiterJoin}[Int(4)]);
        pen.setMiterLimit(Real(1, 4));
        if (Int(2) == 0) {
            pen.setDashPattern({Real(0.5, 4), Real(0.5, 4), Real(0.5, 4), Real(0.5, 4)});
            pen.setDashOffset(Real(0, 3));
            // Where a translucent pen's dashes overlap the engine blends them once or twice
            // by how they reach it: the dashes are compared opaque.
            pen.setColor(QColor(20, 40, 200));
        }
        if (Int(3) == 0 && !wide) pen = QPen(Qt::NoPen);
        if (Int(2) == 0 || pen.style() == Qt::NoPen) brush = QColor(200, 30, 30, 200);
    }

    // Whether the engine's thin-line stroker takes the pen, which clips by itself.
    bool Thin() const {
        return pen.isCosmetic() ? pen.widthF() <= 1
                                : pen.widthF() * std::sqrt(std::abs(transform.determinant())) <= 1;
    }
};

// A pen's dashes laid along the whole of aPath, uncut, and filled as the strokes of a solid pen
// (under a pen no wider than a device pixel, a pixel wide): as the view lays a dashed pen's
// dashes on every device, its lengths counted in the pen's widths, a width below one as one.
void FillWholeDashes(QPainter& p, const QPainterPath& aPath, const QPen& aPen, bool aThin) {
    const double unit = std::max(aPen.widthF(), 1.0);
    TDashes dashes{{}, aPen.dashOffset() * unit};
    for (const qreal length : aPen.dashPattern())
        dashes.lengths.push_back(length * unit);
    const TCutArea area{p.deviceTransform(), QRectF(-1e9, -1e9, 2e9, 2e9)};
    const QPainterPath laid = DashPieces(CutOutline(aPath, area, true), dashes, area);
    QPen solid = aPen;
    solid.setStyle(Qt::SolidLine);
    // The engine strokes a single line's dashes as it strokes lines.
    if (!aThin && aPath.elementCount() <= 2) {
        p.strokePath(laid, solid);
        return;
    }
    if (aThin) solid.setWidthF(1 / std::sqrt(std::abs(p.deviceTransform().determinant())));
    p.fillPath(QPainterPathStroker(solid).createStroke(laid), solid.brush());
}

// The scene drawn whole by the engine, its curves as lines within a hundredth of a pixel (the
// engine's own stroke of a curve thousands of pixels across strays further from it than the
// cut's pieces do), and the dashes of an outline of more than one line laid exactly along it:
// the engine's own dashes beyond the device drop whole patterns where it skips a line it cannot
// show, which can put the next line's dashes out of step.
QImage Whole(const TClipScene& aScene) {
    return Drawn([&](QPainter& p) {
        p.setTransform(aScene.transform);
        p.setBrush(aScene.brush);
        // A thin pen's outline goes to the engine's thin-line stroker whole, curves and all.
        const QPainterPath path = aScene.curves && !aScene.Thin()
                                      ? test::Flattened(aScene.path, aScene.transform)
                                      : aScene.path;
        const bool dashed = aScene.pen.style() != Qt::SolidLine && aScene.pen.style() != Qt::NoPen;
        if (dashed && !aScene.pen.isCosmetic()) {
            p.setPen(Qt::NoPen);
            p.drawPath(path);
            FillWholeDashes(p, path, aScene.pen, aScene.Thin());
            return;
        }
        if (aScene.pen.style() == Qt::SolidLine || aScene.pen.style() == Qt::NoPen ||
            aScene.Thin() || aScene.path.elementCount() <= 2) {
            p.setPen(aScene.pen);
            p.drawPath(path);
            return;
        }
        p.setPen(Qt::NoPen);
        p.drawPath(path);
        QPen pen = aScene.pen;
        QPainterPath stroked = path;
        if (pen.isCosmetic()) {
            stroked = aScene.transform.map(path);
            pen.setCosmetic(false);
            p.resetTransform();
        }
        p.fillPath(QPainterPathStroker(pen).createStroke(stroked), pen.brush());
    });
}

TEST(ViewClip, CutOutlinesInkTheViewAsWholeOnes) {
    test::UseGui();
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const TClipScene scene(seed);
        const QImage cut = Drawn([&](QPainter& p) {
            p.setTransform(scene.transform);
            p.setPen(scene.pen);
            p.setBrush(scene.brush);
            DrawPathInView(p, scene.path);
        });
        // A cut line runs to a point the raster engine rounds otherwise than the far end: a
        // smoothed edge pixel may differ by a few levels. The engine strokes and fills a curve's
        // pieces within about a quarter of a pixel of the curve.
        EXPECT_LE(MostApart(Whole(scene), cut), scene.curves ? 72 : 8) << "seed " << seed;
    }
}

// A pen whose ink reaches thousands of pixels beyond its path: the stroke made and cut to the
// view inks it as the engine's stroke of the whole path does.
TEST(ViewClip, PensWiderThanTheViewInkItAsWholeOnes) {
    test::UseGui();
    for (quint32 seed = 1; seed <= 40; ++seed) {
        const TClipScene scene(seed, true);
        // Under such a pen a curve's offset turns inside out, and the engine's stroke of its
        // flattened lines and of the curve itself part there.
        if (scene.curves) continue;
        const QImage cut = Drawn([&](QPainter& p) {
            p.setTransform(scene.transform);
            p.setPen(scene.pen);
            p.setBrush(scene.brush);
            DrawPathInView(p, scene.path);
        });
        EXPECT_LE(MostApart(Whole(scene), cut), 8) << "seed " << seed;
    }
}

// Dashes a few pixels long under a pen hundreds of pixels wide, in view (a selected frame under a
// 40 mm pen): each dash filled alone inks as the engine's stroke of them all, but for the smoothing
// where they overlap.
TEST(ViewClip, ShortDashesUnderAWidePenInkAsTheEnginesDashes) {
    test::UseGui();
    QPainterPath diamond;
    diamond.moveTo(80, 30);
    diamond.lineTo(130, 60);
    diamond.lineTo(80, 90);
    diamond.lineTo(30, 60);
    diamond.closeSubpath();
    QPainterPath chain;
    chain.moveTo(10, 100);
    chain.lineTo(70, 20);
    chain.lineTo(150, 110);
    for (const QPainterPath& path : {diamond, chain})
        for (const Qt::PenCapStyle cap : {Qt::FlatCap, Qt::SquareCap}) {
            QPen pen(QColor(20, 40, 200), 150);
            pen.setCapStyle(cap);
            pen.setJoinStyle(Qt::SvgMiterJoin);
            pen.setMiterLimit(4);
            pen.setDashPattern({12.0 / 150, 6.0 / 150});
            const auto drawn = [&](bool aEngine) {
                return Drawn([&](QPainter& p) {
                    p.setPen(pen);
                    if (aEngine)
                        p.drawPath(path);
                    else
                        DrawPathInView(p, path);
                });
            };
            // Where two dashes' strokes overlap at a corner the engine smooths the edge of their
            // union, the dashes filled apart each edge: a few pixels there differ by a few levels.
            const QImage engine = drawn(true), apart = drawn(false);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    differing += std::abs(qGray(engine.pixel(x, y)) - qGray(apart.pixel(x, y))) > 8;
            EXPECT_LE(MostApart(engine, apart), 72)
                << path.elementCount() << " elements, cap " << cap;
            EXPECT_LT(differing, kW * kH / 200) << path.elementCount() << " elements, cap " << cap;
        }
}

// Dashes a few pixels long under a pen 3,000 pixels wide: of the hundreds laid along a corner
// the cut keeps those whose stroke reaches the view, and they ink it as all of them do.
TEST(ViewClip, ADashedPenFarWiderThanItsDashesLaysOnlyTheDashesThatShow) {
    test::UseGui();
    QPainterPath corner;
    corner.moveTo(-1500, 60);
    corner.lineTo(80, 60);
    corner.lineTo(80 + 1100, 60 + 1100);
    QPen pen(QColor(20, 40, 200), 3000);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setDashPattern({4.0 / 3000, 8.0 / 3000});
    const QImage cut = Drawn([&](QPainter& p) {
        p.setPen(pen);
        DrawPathInView(p, corner);
    });
    // Every dash, each filled on its own: the engine fills hundreds of strokes this wide laid
    // over one another in one path for seconds.
    const TRasterView view{QTransform(), QRectF(0, 0, kW, kH)};
    const TCutArea area{view.toDevice, QRectF(-1e6, -1e6, 2e6, 2e6)};
    const QPainterPath all = DashPieces(CutOutline(corner, area, true), {{4, 8}, 0}, area);
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    int laid = 0;
    const QImage every = Drawn([&](QPainter& p) {
        for (const QPolygonF& dash : all.toSubpathPolygons()) {
            QPainterPath one;
            one.addPolygon(dash);
            p.fillPath(QPainterPathStroker(solid).createStroke(one), solid.brush());
            ++laid;
        }
    });
    EXPECT_GT(laid, 250);
    const QPainterPath shown = DashPieces(CutOutline(corner, area, true), {{4, 8}, 0}, area,
                                          {QRectF(-2, -2, kW + 4, kH + 4), 1500, 0, 12000});
    EXPECT_LT(shown.toSubpathPolygons().size(), 60);
    EXPECT_LE(MostApart(every, cut), 8);
}

// Outlines hundreds of thousands of pixels long through the view, under pens from a pixel to tens
// of thousands wide: the dashes laid only where their ink may reach the view (the pattern run on
// in closed form along lines, by the curve's length along curves, between) ink it as every dash
// of the outline does, and are a small part of them.
TEST(ViewClip, DashesLaidWhereTheyMayShowInkAsEveryDash) {
    test::UseGui();
    const TRasterView view{QTransform(), QRectF(0, 0, kW, kH)};
    const TCutArea area{view.toDevice, QRectF(-1e9, -1e9, 2e9, 2e9)};
    QPainterPath line, corners, curve, closed;
    line.moveTo(-3e5, 40);
    line.lineTo(4e5, 90);
    // Corners just beyond the view, whose joins reach into it.
    corners.moveTo(-2e5, -1e5);
    corners.lineTo(kW + 30, 50);
    corners.lineTo(-30, kH + 20);
    corners.lineTo(3e5, 2e5);
    curve.moveTo(80, 60);
    curve.cubicTo(5e5, -3e5, -4e5, -6e5, 90, 130);
    curve.lineTo(-2e5, 3e5);
    closed.addEllipse(QPointF(80, 2e5 + 55), 1.5e5, 2e5);
    struct TPenCase {
        double width;
        Qt::PenCapStyle cap;
        std::vector<double> pattern;
    };
    // Patterns short enough for thousands along each outline, long enough that no line of
    // them goes solid (past 10,000 patterns).
    const TPenCase pens[] = {{1, Qt::FlatCap, {60, 40}},
                             {12, Qt::RoundCap, {60, 15, 10, 15}},
                             {3000, Qt::FlatCap, {72, 48}},
                             {40000, Qt::SquareCap, {90, 30, 15, 30}}};
    for (const QPainterPath* path : {&line, &corners, &curve, &closed})
        for (const TPenCase& c : pens) {
            QPen solid(QColor(20, 40, 200), c.width, Qt::SolidLine, c.cap, Qt::SvgMiterJoin);
            solid.setMiterLimit(4);
            const double half = c.width / 2, cap = c.cap == Qt::FlatCap ? 0 : half;
            const TDashInk ink{QRectF(-2, -2, kW + 4, kH + 4), half, cap,
                               half * std::sqrt(1 + 4 * 4 * 4) + 2};
            const TDashes dashes{c.pattern, 7};
            const std::vector<TCutPiece> pieces = CutOutline(*path, area, true);
            const QPainterPath shown = DashPieces(pieces, dashes, area, ink);
            const QPainterPath every = DashPieces(pieces, dashes, area);
            const auto ink_each = [&](const QPainterPath& aDashes) {
                return Drawn([&](QPainter& p) {
                    for (const QPolygonF& dash : aDashes.toSubpathPolygons()) {
                        QPainterPath one;
                        one.addPolygon(dash);
                        const QPainterPath stroke = QPainterPathStroker(solid).createStroke(one);
                        if (stroke.controlPointRect().intersects(view.area))
                            FillPathInView(p, stroke, solid.brush());
                    }
                });
            };
            const std::string what =
                std::to_string(path->elementCount()) + " elements, pen " + std::to_string(c.width);
            EXPECT_LE(MostApart(ink_each(every), ink_each(shown)), 8) << what;
            // As many as the stretches hold whose ink reaches the view (its diagonal and the
            // caps either side) where the outline passes it, twice at most here, and a curve's
            // stretch within a few thousand pixels of it, which is laid whole.
            double pattern = 0;
            for (const double length : c.pattern)
                pattern += length;
            const double reach = std::hypot(kW, kH) + 2 * cap + 8 * 1024;
            const qsizetype most = static_cast<qsizetype>(
                2 * (reach / pattern + 2) * static_cast<double>(c.pattern.size()) + 16);
            EXPECT_LE(shown.toSubpathPolygons().size(), most) << what;
            EXPECT_GT(every.toSubpathPolygons().size(), 1000) << what;
        }
}

// What reaches the engine of a 100 km line, curve and region through a 160 x 120 picture lies
// within the picture grown by its size and the pen's reach; a dashed line's dashes are as many
// as that stretch holds.
TEST(ViewClip, CutKeepsWhatLiesNearTheView) {
    const QTransform toDevice = QTransform::fromScale(4, 4);
    const QRectF keep(-200, -200, 560, 520);
    const TCutArea area{toDevice, keep};
    const auto within = [&](const QRectF& aLogical) {
        const QRectF r = toDevice.mapRect(aLogical);
        return r.left() >= keep.left() - 1e-6 && r.right() <= keep.right() + 1e-6 &&
               r.top() >= keep.top() - 1e-6 && r.bottom() <= keep.bottom() + 1e-6;
    };
    QPainterPath far;
    far.moveTo(10, 10);
    far.lineTo(1e8, 3e7);
    far.cubicTo(-1e8, 1e8, -1e8, -1e8, 20, 15);
    far.lineTo(-5e7, 1e8);
    far.closeSubpath();
    const std::vector<TCutPiece> pieces = CutOutline(far, area, true);
    ASSERT_FALSE(pieces.empty());
    for (const TCutPiece& piece : pieces)
        EXPECT_TRUE(within(piece.path.controlPointRect()));
    const QPainterPath region = CutRegion(far, area);
    EXPECT_TRUE(within(region.controlPointRect()));
    EXPECT_LT(region.elementCount(), 200);
    // Dashes of 2 and gaps of 3 device pixels along the 560 pixels the line crosses.
    const QPainterPath dashes = DashPieces(CutOutline(far, area, true), {{0.5, 0.75}, 0}, area);
    int count = 0;
    for (int i = 0; i < dashes.elementCount(); ++i)
        count += dashes.elementAt(i).type == QPainterPath::MoveToElement ? 1 : 0;
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 3 * (560 + 520) / 5);
}

// The measuring device and a recording keep the whole drawing: they take every call as it is.
TEST(ViewClip, OtherDevicesTakeEveryCallWhole) {
    test::UseGui();
    QPainterPath far;
    far.moveTo(10, 10);
    far.lineTo(4e6, 3e6);
    far.lineTo(20, 30);
    const QPen pen(Qt::black, 3);
    const auto measured = [&](bool aInView) {
        TInkDevice device;
        QPainter painter(&device);
        painter.setPen(pen);
        if (aInView)
            DrawPathInView(painter, far);
        else
            painter.drawPath(far);
        painter.end();
        return device.Bounds();
    };
    EXPECT_EQ(measured(true), measured(false));
    EXPECT_GT(measured(true).right(), 3e6);
    QPicture picture;
    QPainter painter(&picture);
    painter.setPen(pen);
    DrawLineInView(painter, QPointF(0, 0), QPointF(5e6, 10));
    painter.end();
    EXPECT_GT(picture.boundingRect().right(), 4e6);
}

// A 49 mm square under 1 mm dashes, its corners on the pattern's changes, laid in any device's
// units and off by any rounding of them: a dash that ends on a corner ends there (the top right
// and bottom left), one that starts on one runs through it from a hair back along the side
// before, so that its stroke joins it (the bottom right, and the top left, where the last gap
// ends on the close).
TEST(ViewClip, DashesOnCornersJoinAlikeInEveryUnit) {
    for (const double scale : {1.0, 96 / 25.4, 1200 / 25.4})
        for (const double off : {-1e-12, 0.0, 1e-12}) {
            const double side = 49 * scale * (1 + off);
            QPainterPath square;
            square.addRect(QRectF(0, 0, side, side));
            const TCutArea area{QTransform(), QRectF(-1e6, -1e6, 2e6, 2e6)};
            const QList<QPolygonF> dashes =
                DashPieces(CutOutline(square, area, true), {{scale, scale}, 0}, area)
                    .toSubpathPolygons();
            // How the dashes meet a corner: ending on it, or running through it.
            const auto meets = [&](const QPointF& aCorner) {
                std::string how = "none";
                for (const QPolygonF& dash : dashes)
                    for (qsizetype i = 0; i < dash.size(); ++i)
                        if (QLineF(dash[i], aCorner).length() < 1e-6 * scale)
                            how = i + 1 == dash.size() ? "ends" : i > 0 ? "through" : "starts";
                return how;
            };
            const std::string at = std::to_string(scale) + " " + std::to_string(off);
            EXPECT_EQ(meets({side, 0}), "ends") << at;
            EXPECT_EQ(meets({side, side}), "through") << at;
            EXPECT_EQ(meets({0, side}), "ends") << at;
            EXPECT_EQ(meets({0, 0}), "through") << at;
        }
}

} // namespace
} // namespace qdx::vcl
