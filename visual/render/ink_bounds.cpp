#include "visual/render/ink_bounds.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace qdx::vcl {

namespace {

constexpr qreal kSqrt2 = 1.4142135623730951;
// The type the measuring engine tells apart by.
constexpr auto kInkEngine = static_cast<QPaintEngine::Type>(QPaintEngine::User + 7);

// Grows a box of logical coordinates point by point, without allocating.
struct TInkBox {
    qreal left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    void Add(qreal x, qreal y) {
        if (empty) {
            left = right = x;
            top = bottom = y;
            empty = false;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Add(const QPointF& p, qreal aReach) {
        Add(p.x() - aReach, p.y() - aReach);
        Add(p.x() + aReach, p.y() + aReach);
    }
    void Add(const QRectF& r) {
        Add(r.left(), r.top());
        Add(r.right(), r.bottom());
    }
    QRectF Rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

QPointF UnitVector(const QPointF& v) {
    const qreal length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF();
}

bool IsMiter(Qt::PenJoinStyle aJoin) {
    return aJoin == Qt::MiterJoin || aJoin == Qt::SvgMiterJoin;
}

// How far a pen reaches beyond the line it strokes, in the coordinates it strokes in: half its
// width along every side and round or flat end, its square caps a corner further, its mitred
// joins to their tips (or, past the mitre limit, to the cut the engine makes instead).
class TPenReach {
public:
    void Set(const QPen& aPen, qreal aHalfWidth) {
        fHalf = aHalfWidth;
        fSquare = aPen.capStyle() == Qt::SquareCap;
        fRound = aPen.capStyle() == Qt::RoundCap;
        fMiter = IsMiter(aPen.joinStyle());
        fBevelsPastLimit = aPen.joinStyle() == Qt::SvgMiterJoin;
        fLimit = aPen.miterLimit();
        // A dash ends anywhere along the line, each end with a cap.
        fDashed = aPen.style() != Qt::SolidLine;
    }
    qreal Side() const { return fSquare && fDashed ? fHalf * kSqrt2 : fHalf; }
    // Dashes follow a curve as short lines, mitred where they meet.
    qreal DashedCurve() const {
        return fDashed && fMiter ? MiterReach(fHalf, fLimit, fBevelsPastLimit) : Side();
    }

    // The cap at an open end a, whose line comes from b.
    void Cap(TInkBox& aBox, const QPointF& a, const QPointF& b) const {
        if (!fSquare) return;
        const QPointF d = UnitVector(a - b);
        if (d.isNull()) {
            aBox.Add(a, fHalf * kSqrt2);
            return;
        }
        const QPointF out = d * fHalf, side(-d.y() * fHalf, d.x() * fHalf);
        aBox.Add(a.x() + out.x() + side.x(), a.y() + out.y() + side.y());
        aBox.Add(a.x() + out.x() - side.x(), a.y() + out.y() - side.y());
    }

    // A lone segment from a to b: its sides half the width out, and its caps.
    void Segment(TInkBox& aBox, const QPointF& a, const QPointF& b) const {
        const QPointF d = UnitVector(b - a);
        if (d.isNull() || fDashed || fRound) {
            aBox.Add(a, Side());
            aBox.Add(b, Side());
        } else {
            const QPointF side(-d.y() * fHalf, d.x() * fHalf);
            for (const QPointF& p : {a + side, a - side, b + side, b - side})
                aBox.Add(p.x(), p.y());
        }
        Cap(aBox, a, b);
        Cap(aBox, b, a);
    }

    // The join at v between the line arriving along aIn and the one leaving along aOut.
    void Join(TInkBox& aBox, const QPointF& v, const QPointF& aIn, const QPointF& aOut) const {
        if (!fMiter) return;
        const QPointF in = UnitVector(aIn), out = UnitVector(aOut);
        if (in.isNull() || out.isNull()) return;
        const qreal cosTurn = in.x() * out.x() + in.y() * out.y();
        // Half the angle between the two sides: the mitre's tip lies 1 / cos of it half widths
        // out. Qt's own mitre reaches up to the limit in whole widths and is cut there beyond
        // it; the one vector files draw reaches up to the limit in half widths and is bevelled
        // beyond it, within half the width.
        const qreal cosHalf = std::sqrt(std::max<qreal>(0, (1 + cosTurn) / 2));
        const QPointF bisector = UnitVector(in - out);
        const qreal tipLimit = fBevelsPastLimit ? fLimit : 2 * fLimit;
        if (cosHalf * tipLimit >= 1 && !bisector.isNull()) {
            const qreal length = fHalf / cosHalf;
            aBox.Add(v.x() + bisector.x() * length, v.y() + bisector.y() * length);
            return;
        }
        if (!fBevelsPastLimit) aBox.Add(v, CutReach(fHalf, fLimit));
    }
    // The farthest a cut mitre reaches from its corner.
    static qreal CutReach(qreal aHalf, qreal aLimit) {
        return aHalf * std::sqrt(1 + 4 * aLimit * aLimit);
    }
    // The farthest any mitre of the pen reaches from its corner.
    static qreal MiterReach(qreal aHalf, qreal aLimit, bool aBevelsPastLimit) {
        return aBevelsPastLimit ? aHalf * std::max<qreal>(aLimit, 1) : CutReach(aHalf, aLimit);
    }

private:
    qreal fHalf = 0;
    qreal fLimit = 2;
    bool fSquare = false;
    bool fRound = false;
    bool fMiter = false;
    bool fBevelsPastLimit = false;
    bool fDashed = false;
};

} // namespace

class TInkEngine : public QPaintEngine {
public:
    // Every feature: the painter hands over each primitive with its state as it was drawn, and
    // emulates nothing by paths of its own.
    TInkEngine() : QPaintEngine(AllFeatures) {}

    QRectF Bounds() const { return fInk.empty ? QRectF() : fInk.Rect(); }
    void Reset() { fInk = TInkBox(); }

    bool begin(QPaintDevice*) override {
        fTransform = QTransform();
        fPen = QPen();
        fBrush = QBrush();
        fClipped = false;
        fClipOn = true;
        UpdatePen();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return kInkEngine; }

    void updateState(const QPaintEngineState& aState) override {
        const DirtyFlags dirty = aState.state();
        if (dirty & DirtyTransform) fTransform = aState.transform();
        if (dirty & DirtyBrush) fBrush = aState.brush();
        if (dirty & DirtyPen) fPen = aState.pen();
        if (dirty & (DirtyPen | DirtyTransform)) UpdatePen();
        if (dirty & (DirtyClipPath | DirtyClipRegion)) {
            // The clip is given under the transform it was set with and kept in device pixels,
            // a pixel wider for the rounding of a region. A rectangle given backwards reaches
            // an engine like this one as an empty region, where the raster engine clips to it
            // turned round: an empty clip here clips nothing.
            QRectF clip = (dirty & DirtyClipPath) ? aState.clipPath().boundingRect().normalized()
                                                  : QRectF(aState.clipRegion().boundingRect());
            const bool known = !clip.isEmpty();
            clip = fTransform.mapRect(clip).adjusted(-1, -1, 1, 1);
            switch (aState.clipOperation()) {
            case Qt::NoClip:
                fClipped = false;
                break;
            case Qt::ReplaceClip:
                fClip = clip;
                fClipped = known;
                break;
            case Qt::IntersectClip:
                if (known) fClip = fClipped ? fClip.intersected(clip) : clip;
                fClipped = fClipped || known;
                break;
            }
        }
        if (dirty & DirtyClipEnabled) fClipOn = aState.isClipEnabled();
    }

    void drawRects(const QRectF* aRects, int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            const QRectF r = aRects[i].normalized();
            // A rectangle without height or width turns back on itself at its ends.
            if (fStroked && (r.width() == 0 || r.height() == 0)) {
                const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomRight(),
                                           r.bottomLeft()};
                drawPolygon(corners, 4, OddEvenMode);
                continue;
            }
            if (Filled()) Ink(r);
            // A rectangle's corners are right angles: a mitre reaches the grown corner, a cut
            // one less.
            if (fStroked) {
                TInkBox box;
                box.Add(r);
                Stroke(box, fReach.Side());
            }
        }
    }
    void drawRects(const QRect* aRects, int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            const QRectF r(aRects[i]);
            drawRects(&r, 1);
        }
    }

    void drawLines(const QLineF* aLines, int aCount) override {
        if (!fStroked) return;
        for (int i = 0; i < aCount; ++i) {
            const QLineF& l = aLines[i];
            TInkBox box;
            fReach.Segment(box, l.p1(), l.p2());
            Stroke(box, 0);
        }
    }
    void drawLines(const QLine* aLines, int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            const QLineF l(aLines[i]);
            drawLines(&l, 1);
        }
    }

    void drawEllipse(const QRectF& aRect) override {
        const QRectF r = aRect.normalized();
        if (Filled()) Ink(r);
        if (!fStroked) return;
        TInkBox box;
        box.Add(r);
        // A flat ellipse turns back on itself at its ends.
        if (r.width() == 0 || r.height() == 0) {
            fReach.Join(box, r.topLeft(), r.topLeft() - r.bottomRight(),
                        r.bottomRight() - r.topLeft());
            fReach.Join(box, r.bottomRight(), r.bottomRight() - r.topLeft(),
                        r.topLeft() - r.bottomRight());
        }
        Stroke(box, fReach.DashedCurve());
    }
    void drawEllipse(const QRect& aRect) override { drawEllipse(QRectF(aRect)); }

    void drawPoints(const QPointF* aPoints, int aCount) override {
        if (!fStroked) return;
        // A point is a cap's square or disc about it.
        TInkBox box;
        for (int i = 0; i < aCount; ++i)
            box.Add(aPoints[i], fReach.Side() * kSqrt2);
        Stroke(box, 0, kSqrt2);
    }
    void drawPoints(const QPoint* aPoints, int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            const QPointF p(aPoints[i]);
            drawPoints(&p, 1);
        }
    }

    void drawPolygon(const QPointF* aPoints, int aCount, PolygonDrawMode aMode) override {
        if (aCount <= 0) return;
        TInkBox outline;
        for (int i = 0; i < aCount; ++i)
            outline.Add(aPoints[i].x(), aPoints[i].y());
        const bool closed = aMode != PolylineMode;
        if (closed && Filled()) Ink(outline.Rect());
        if (!fStroked) return;
        TInkBox box;
        box.Add(
            outline.Rect().adjusted(-fReach.Side(), -fReach.Side(), fReach.Side(), fReach.Side()));
        const auto at = [&](int i) { return aPoints[((i % aCount) + aCount) % aCount]; };
        // The directions at vertex i to and from the nearest points that differ from it: a
        // repeated point turns the line no more than its neighbours do.
        const auto turn = [&](int i, bool aWrap) {
            QPointF in, out;
            for (int j = i - 1; (aWrap ? j > i - aCount : j >= 0) && in.isNull(); --j)
                in = at(i) - at(j);
            for (int j = i + 1; (aWrap ? j < i + aCount : j < aCount) && out.isNull(); ++j)
                out = at(j) - at(i);
            return std::pair{in, out};
        };
        if (closed) {
            for (int i = 0; i < aCount; ++i) {
                const auto [in, out] = turn(i, true);
                fReach.Join(box, at(i), in, out);
            }
        } else {
            for (int i = 1; i + 1 < aCount; ++i) {
                const auto [in, out] = turn(i, false);
                fReach.Join(box, at(i), in, out);
            }
            const QPointF firstOut = turn(0, false).second;
            const QPointF lastIn = turn(aCount - 1, false).first;
            fReach.Cap(box, aPoints[0], aPoints[0] + firstOut);
            fReach.Cap(box, aPoints[aCount - 1], aPoints[aCount - 1] - lastIn);
        }
        if (outline.Rect().isNull()) box.Add(aPoints[0], fReach.Side() * kSqrt2);
        Stroke(box, 0);
    }
    void drawPolygon(const QPoint* aPoints, int aCount, PolygonDrawMode aMode) override {
        constexpr int kChunk = 64;
        if (aCount <= kChunk) {
            QPointF points[kChunk];
            for (int i = 0; i < aCount; ++i)
                points[i] = aPoints[i];
            drawPolygon(points, aCount, aMode);
            return;
        }
        QPolygonF points;
        points.reserve(aCount);
        for (int i = 0; i < aCount; ++i)
            points.append(QPointF(aPoints[i]));
        drawPolygon(points.constData(), aCount, aMode);
    }

    void drawPath(const QPainterPath& aPath) override {
        if (aPath.isEmpty()) return;
        const QRectF bounds = aPath.boundingRect();
        if (Filled()) Ink(bounds);
        if (!fStroked) return;
        qreal side = fReach.Side();
        for (int i = 0; i < aPath.elementCount(); ++i)
            if (aPath.elementAt(i).type == QPainterPath::CurveToElement) {
                side = fReach.DashedCurve();
                break;
            }
        TInkBox box;
        box.Add(bounds.adjusted(-side, -side, side, side));
        PathEnds(aPath, box);
        Stroke(box, 0);
    }

    void drawPixmap(const QRectF& aRect, const QPixmap& aPixmap, const QRectF&) override {
        if (!aPixmap.isNull()) Ink(aRect.normalized());
    }
    void drawTiledPixmap(const QRectF& aRect, const QPixmap& aPixmap, const QPointF&) override {
        if (!aPixmap.isNull()) Ink(aRect.normalized());
    }
    void drawImage(const QRectF& aRect, const QImage& aImage, const QRectF&,
                   Qt::ImageConversionFlags) override {
        if (!aImage.isNull()) Ink(aRect.normalized());
    }

    // A text's glyphs as its font measures them (a box kept per font and text, which every pass
    // draws again), a run of glyphs by their outlines: such a run carries neither its text nor
    // its extent. The screen draws glyphs hinted to its pixels, up to two pixels beyond their
    // outlines with their smoothing.
    void drawTextItem(const QPointF& aAt, const QTextItem& aText) override {
        fGlyphs = true;
        if (aText.text().isEmpty()) {
            QPaintEngine::drawTextItem(aAt, aText);
        } else {
            const QRectF glyphs = TextBox(aText);
            if (!glyphs.isEmpty()) Ink(glyphs.translated(aAt));
        }
        fGlyphs = false;
    }

private:
    bool Filled() const { return fBrush.style() != Qt::NoBrush; }

    QRectF TextBox(const QTextItem& aText) {
        const QFont font = aText.font();
        TTextKey key{font.key(), aText.text()};
        const auto kept = fTexts.constFind(key);
        if (kept != fTexts.cend()) return *kept;
        constexpr qsizetype kMostTexts = 4096;
        if (fTexts.size() >= kMostTexts) fTexts.clear();
        const QRectF box = QFontMetricsF(font, paintDevice()).boundingRect(aText.text());
        fTexts.insert(std::move(key), box);
        return box;
    }

    void UpdatePen() {
        fStroked = fPen.style() != Qt::NoPen && fPen.brush().style() != Qt::NoBrush;
        // A cosmetic pen's width is in device pixels, at least one: it is grown after the
        // transform, by as far as its caps and joins may reach.
        const bool cosmetic = fPen.isCosmetic();
        const qreal half = (cosmetic ? std::max<qreal>(fPen.widthF(), 1) : fPen.widthF()) / 2;
        fReach.Set(fPen, cosmetic ? 0 : half);
        fDeviceReach = 0;
        if (cosmetic) {
            fDeviceReach = half * (fPen.capStyle() == Qt::SquareCap ? kSqrt2 : 1);
            if (IsMiter(fPen.joinStyle()))
                fDeviceReach = std::max(
                    fDeviceReach, TPenReach::MiterReach(half, fPen.miterLimit(),
                                                        fPen.joinStyle() == Qt::SvgMiterJoin));
        }
    }

    // The joins and ends of every subpath of aPath.
    void PathEnds(const QPainterPath& aPath, TInkBox& aBox) const {
        const int count = aPath.elementCount();
        int start = 0;
        while (start < count) {
            int end = start + 1;
            while (end < count && aPath.elementAt(end).type != QPainterPath::MoveToElement)
                ++end;
            SubpathEnds(aPath, start, end, aBox);
            start = end;
        }
    }

    // Elements [aFrom, aTo) of one subpath: each vertex joins the direction the segment or
    // curve before it arrives in with the one the next leaves in; an open subpath caps its ends.
    void SubpathEnds(const QPainterPath& aPath, int aFrom, int aTo, TInkBox& aBox) const {
        const auto point = [&](int i) { return QPointF(aPath.elementAt(i)); };
        const auto firstOf = [](const QPointF& a, const QPointF& b, const QPointF& c) {
            return !a.isNull() ? a : !b.isNull() ? b : c;
        };
        const QPointF first = point(aFrom);
        QPointF at = first, firstOut, lastIn;
        bool drawn = false;
        for (int i = aFrom + 1; i < aTo;) {
            QPointF next, out, in;
            if (aPath.elementAt(i).type == QPainterPath::CurveToElement && i + 2 < aTo) {
                const QPointF c1 = point(i), c2 = point(i + 1);
                next = point(i + 2);
                out = firstOf(c1 - at, c2 - at, next - at);
                in = firstOf(next - c2, next - c1, next - at);
                i += 3;
            } else {
                next = point(i);
                out = in = next - at;
                ++i;
            }
            if (out.isNull()) continue;
            if (drawn)
                fReach.Join(aBox, at, lastIn, out);
            else
                firstOut = out;
            lastIn = in;
            drawn = true;
            at = next;
        }
        if (!drawn) {
            // A subpath without length draws its caps about its point.
            aBox.Add(first, fReach.Side() * kSqrt2);
            return;
        }
        if (at == first) fReach.Join(aBox, first, lastIn, firstOut);
        // Whether the engine closes a subpath that ends where it began or caps both ends, the
        // box holds both.
        fReach.Cap(aBox, first, first + firstOut);
        fReach.Cap(aBox, at, at - lastIn);
    }

    // aBox, logical coordinates, grown by aReach, under the transform and the cosmetic reach
    // (aCosmeticScale times it, for marks whose corners reach further).
    void Stroke(const TInkBox& aBox, qreal aReach, qreal aCosmeticScale = 1) {
        if (aBox.empty) return;
        const QRectF r = aBox.Rect().adjusted(-aReach, -aReach, aReach, aReach);
        // A line thinner than a pixel is drawn a pixel wide, its ends half a pixel beyond, and
        // smoothed over the pixel next to it.
        const qreal reach = std::max<qreal>(fDeviceReach * aCosmeticScale, 1.5);
        InkDevice(fTransform.mapRect(r).adjusted(-reach, -reach, reach, reach));
    }

    void Ink(const QRectF& aLogical) {
        const qreal hinted = fGlyphs ? 2 : 0;
        InkDevice(fTransform.mapRect(aLogical).adjusted(-hinted, -hinted, hinted, hinted));
    }

    void InkDevice(const QRectF& aDevice) {
        qreal left = aDevice.left(), top = aDevice.top();
        qreal right = aDevice.right(), bottom = aDevice.bottom();
        if (fClipped && fClipOn) {
            left = std::max(left, fClip.left());
            top = std::max(top, fClip.top());
            right = std::min(right, fClip.right());
            bottom = std::min(bottom, fClip.bottom());
            if (left > right || top > bottom) return;
        }
        fInk.Add(left, top);
        fInk.Add(right, bottom);
    }

    using TTextKey = std::pair<QString, QString>;
    QHash<TTextKey, QRectF> fTexts;
    QTransform fTransform;
    QPen fPen;
    QBrush fBrush;
    TPenReach fReach;
    qreal fDeviceReach = 0;
    bool fStroked = false;
    bool fGlyphs = false;
    bool fClipped = false;
    bool fClipOn = true;
    QRectF fClip;
    TInkBox fInk;
};

bool OnlyMeasures(const QPainter& aPainter) {
    const QPaintEngine* engine = aPainter.paintEngine();
    return engine != nullptr &&
           (engine->type() == kInkEngine || engine->type() == QPaintEngine::Picture);
}

TInkDevice::TInkDevice(int aDpi) : fEngine(std::make_unique<TInkEngine>()), fDpi(aDpi) {}

TInkDevice::~TInkDevice() = default;

QPaintEngine* TInkDevice::paintEngine() const {
    return fEngine.get();
}

QRectF TInkDevice::Bounds() const {
    return fEngine->Bounds();
}

void TInkDevice::Reset() {
    fEngine->Reset();
}

int TInkDevice::metric(PaintDeviceMetric aMetric) const {
    // As large as a painter's coordinates go: nothing drawn is outside the device.
    constexpr int kSide = 1 << 24;
    switch (aMetric) {
    case PdmWidth:
    case PdmHeight:
        return kSide;
    case PdmWidthMM:
    case PdmHeightMM:
        return static_cast<int>(kSide * 25.4 / fDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return fDpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace qdx::vcl
