/*
 * Records what a painter draws as XPS markup. Between begin and end, updateState copies the
 * painter's changed state, and the drawing methods write Path elements from it into a fragment
 * that end appends to the page. Clips are handled lazily: ApplyClip only notes them, and SyncClip
 * opens or closes Canvas elements just before something is drawn. Pictures are stored as PNG data
 * in the page content, and the markup refers to them by number.
 */
#include "visual/export/xps_paint_engine.h"

#include "visual/export/xps_markup.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace qdx::vcl {

namespace {

// PNG parts carry 96 pixels per inch so that an ImageBrush viewbox counts in pixels.
constexpr int kDotsPerMeter96 = 3780;

// QPainter emulates what is not listed here. Adding a flag makes it pass such drawing straight on,
// and WritePath skips fills and pens that are not solid, so it would have to learn to write them
// first.
constexpr QPaintEngine::PaintEngineFeatures kFeatures =
    QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
    QPaintEngine::AlphaBlend | QPaintEngine::Antialiasing | QPaintEngine::ConstantOpacity;

const char* CapName(Qt::PenCapStyle aCap) {
    switch (aCap) {
    case Qt::SquareCap:
        return "Square";
    case Qt::RoundCap:
        return "Round";
    default:
        return "Flat";
    }
}

const char* JoinName(Qt::PenJoinStyle aJoin) {
    switch (aJoin) {
    case Qt::BevelJoin:
        return "Bevel";
    case Qt::RoundJoin:
        return "Round";
    // Both of Qt's mitre joins end here; WriteStroke tells them apart when it works out the limit.
    default:
        return "Miter";
    }
}

QByteArray RectData(const QRectF& aRect) {
    QPainterPath path;
    path.addRect(aRect);
    return XpsPathData(path);
}

QByteArray RectValue(const QRectF& aRect) {
    return XpsNumber(aRect.x()) + ',' + XpsNumber(aRect.y()) + ',' + XpsNumber(aRect.width()) +
           ',' + XpsNumber(aRect.height());
}

// Takes the image by value, so setting the density leaves the caller's image as it was. 96 pixels
// per inch is 96 / 0.0254 = 3779.5 per metre, rounded to 3780.
QByteArray PngOf(QImage aImage) {
    aImage.setDotsPerMeterX(kDotsPerMeter96);
    aImage.setDotsPerMeterY(kDotsPerMeter96);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return png;
}

} // namespace

TXpsPaintEngine::TXpsPaintEngine(TXpsPageContent& aContent, double aScale)
    : QPaintEngine(kFeatures), mContent(aContent), mScale(aScale) {}

TXpsPaintEngine::~TXpsPaintEngine() = default;

// One engine serves successive painters, so state left by the last one is reset here. The writer
// keeps a pointer to mFragment, which therefore has to stay in place while painting.
bool TXpsPaintEngine::begin(QPaintDevice*) {
    mFragment.clear();
    mXml = std::make_unique<QXmlStreamWriter>(&mFragment);
    mTransform = QTransform();
    mPen = QPen();
    mBrush = QBrush();
    mOpacity = 1.0;
    mClipEnabled = false;
    mClips.clear();
    mOpenClips.clear();
    return true;
}

bool TXpsPaintEngine::end() {
    // Must come before the writer is dropped, as it writes the end tags that balance the fragment.
    // Afterwards a null mXml marks that no painting is under way.
    CloseCanvases();
    mXml.reset();
    // A page painted more than once keeps every painting, in order.
    mContent.body += mFragment;
    mFragment.clear();
    return true;
}

void TXpsPaintEngine::updateState(const QPaintEngineState& aState) {
    const DirtyFlags dirty = aState.state();
    // The transform is taken before the clips because ApplyClip maps them through it. The enabled
    // flag comes last, since ApplyClip switches clipping on and the painter's own setting has to
    // win.
    if (dirty & DirtyTransform) mTransform = aState.transform();
    if (dirty & DirtyPen) mPen = aState.pen();
    if (dirty & DirtyBrush) mBrush = aState.brush();
    if (dirty & DirtyOpacity) mOpacity = aState.opacity();
    if (dirty & DirtyClipPath) ApplyClip(aState.clipPath(), aState.clipOperation());
    if (dirty & DirtyClipRegion) {
        QPainterPath path;
        path.addRegion(aState.clipRegion());
        ApplyClip(path, aState.clipOperation());
    }
    if (dirty & DirtyClipEnabled) mClipEnabled = aState.isClipEnabled();
}

// Replacing with A and then intersecting with B leaves {A, B}, later written as two nested Canvas
// elements. NoClip removes the clip, whereas replacing with an empty path keeps an entry that
// hides everything.
void TXpsPaintEngine::ApplyClip(const QPainterPath& aPath, Qt::ClipOperation aOperation) {
    switch (aOperation) {
    case Qt::NoClip:
        mClips.clear();
        mClipEnabled = false;
        return;
    case Qt::ReplaceClip:
        mClips.clear();
        break;
    case Qt::IntersectClip:
        break;
    }
    // Mapped to the page now, so later changes of the painter's transform do not move a clip
    // already set.
    mClips.append(PageTransform().map(aPath));
    mClipEnabled = true;
}

QTransform TXpsPaintEngine::PageTransform() const {
    // Qt applies the left factor first: the painter's transform in pixels, then the scale to page
    // units. With a shift of 50 pixels at 300 dpi, x = 100 becomes 150 * 0.32 = 48.
    return mTransform * QTransform::fromScale(mScale, mScale);
}

void TXpsPaintEngine::drawPath(const QPainterPath& aPath) {
    WritePath(aPath, true, true);
}

void TXpsPaintEngine::drawPolygon(const QPointF* aPoints, int aCount, PolygonDrawMode aMode) {
    // The first point is read unconditionally below, so an empty list has to leave here.
    if (aCount < 1) return;
    QPainterPath path(aPoints[0]);
    for (int i = 1; i < aCount; ++i)
        path.lineTo(aPoints[i]);
    const bool polyline = aMode == PolylineMode;
    // Closing adds the line back to the first point, which XpsPathData then turns into a Z. A
    // polyline stays open and is not filled.
    if (!polyline) path.closeSubpath();
    path.setFillRule(aMode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    WritePath(path, !polyline, true);
}

void TXpsPaintEngine::WritePath(const QPainterPath& aPath, bool aFill, bool aStroke) {
    const bool fill = aFill && mBrush.style() == Qt::SolidPattern;
    const bool stroke =
        aStroke && mPen.style() != Qt::NoPen && mPen.brush().style() == Qt::SolidPattern;
    // Leaves before SyncClip, so a drawing that would show nothing opens no Canvas.
    if (!mXml || (!fill && !stroke)) return;
    // A cosmetic pen is as wide on the page whatever the transform, and a perspective transform
    // has no RenderTransform: both write page geometry.
    const bool pageGeometry = (stroke && mPen.isCosmetic()) || !mTransform.isAffine();
    const QByteArray data = XpsPathData(pageGeometry ? PageTransform().map(aPath) : aPath);
    if (data.isEmpty()) return;
    // Has to precede the start tag: it may close and open Canvas elements, which must enclose the
    // Path and not land inside it.
    SyncClip();
    mXml->writeStartElement(QStringLiteral("Path"));
    if (!pageGeometry)
        mXml->writeAttribute(QStringLiteral("RenderTransform"), XpsMatrix(PageTransform()));
    mXml->writeAttribute(QStringLiteral("Data"), data);
    if (fill) mXml->writeAttribute(QStringLiteral("Fill"), XpsColor(mBrush.color()));
    if (stroke) WriteStroke(pageGeometry);
    if (mOpacity < 1.0) mXml->writeAttribute(QStringLiteral("Opacity"), XpsNumber(mOpacity));
    mXml->writeEndElement();
}

// Adds attributes only, so it must run while the Path start tag is still open.
void TXpsPaintEngine::WriteStroke(bool aPageGeometry) {
    // A zero width is Qt's one-pixel cosmetic pen.
    const double width = mPen.widthF() > 0 ? mPen.widthF() : 1.0;
    const QByteArray cap = CapName(mPen.capStyle());
    const QByteArray join = JoinName(mPen.joinStyle());
    mXml->writeAttribute(QStringLiteral("Stroke"), XpsColor(mPen.color()));
    // Under a RenderTransform the page scales the width along with the geometry, so a 3 pixel pen
    // is written as 3. In page geometry nothing scales it later, so at 300 dpi it is written as 3
    // * 0.32 = 0.96.
    mXml->writeAttribute(QStringLiteral("StrokeThickness"),
                         XpsNumber(aPageGeometry ? width * mScale : width));
    mXml->writeAttribute(QStringLiteral("StrokeStartLineCap"), cap);
    mXml->writeAttribute(QStringLiteral("StrokeEndLineCap"), cap);
    mXml->writeAttribute(QStringLiteral("StrokeLineJoin"), join);
    // Qt's own mitre limit counts how far the tip reaches from the joint in pen widths, its SVG
    // mitre's and the page's in half widths.
    const double halfWidths =
        mPen.joinStyle() == Qt::SvgMiterJoin ? mPen.miterLimit() : 2.0 * mPen.miterLimit();
    if (join == "Miter")
        mXml->writeAttribute(QStringLiteral("StrokeMiterLimit"),
                             XpsNumber(std::max(1.0, halfWidths)));
    if (mPen.style() == Qt::SolidLine) return;
    // Both count dashes and gaps in stroke widths.
    QByteArray dashes;
    // Qt's plain dash line gives "4 2": a dash of four widths and a gap of two, with no conversion
    // needed.
    for (const double length : mPen.dashPattern()) {
        if (!dashes.isEmpty()) dashes += ' ';
        dashes += XpsNumber(length);
    }
    mXml->writeAttribute(QStringLiteral("StrokeDashArray"), dashes);
    mXml->writeAttribute(QStringLiteral("StrokeDashCap"), cap);
    if (mPen.dashOffset() != 0)
        mXml->writeAttribute(QStringLiteral("StrokeDashOffset"), XpsNumber(mPen.dashOffset()));
}

void TXpsPaintEngine::drawPixmap(const QRectF& aRect, const QPixmap& aPixmap,
                                 const QRectF& aSource) {
    drawImage(aRect, aPixmap.toImage(), aSource);
}

void TXpsPaintEngine::drawImage(const QRectF& aRect, const QImage& aImage, const QRectF& aSource,
                                Qt::ImageConversionFlags) {
    if (!mXml || aImage.isNull() || aRect.isEmpty()) return;
    QImage part = aImage;
    QRectF viewbox = aSource;
    // Only the pixels in use are stored. A source at x = 10.5 with width 20 is cropped to pixels
    // 10 to 30, and the viewbox moves to x = 0.5, so the fractional start is kept.
    if (aSource != QRectF(aImage.rect())) {
        const QRect used = aSource.toAlignedRect() & aImage.rect();
        // A source wholly outside the image returns before a picture is added, so no part is left
        // without a use.
        if (used.isEmpty()) return;
        part = aImage.copy(used);
        viewbox.translate(-used.topLeft());
    }
    // Each call adds its own part, even for an image drawn before. The list's new size is the
    // picture's number, which ImageSource uses below.
    mContent.images.append(PngOf(part));
    SyncClip();
    mXml->writeStartElement(QStringLiteral("Path"));
    mXml->writeAttribute(QStringLiteral("RenderTransform"), XpsMatrix(PageTransform()));
    mXml->writeAttribute(QStringLiteral("Data"), RectData(aRect));
    if (mOpacity < 1.0) mXml->writeAttribute(QStringLiteral("Opacity"), XpsNumber(mOpacity));
    mXml->writeStartElement(QStringLiteral("Path.Fill"));
    mXml->writeStartElement(QStringLiteral("ImageBrush"));
    mXml->writeAttribute(QStringLiteral("ImageSource"), XpsImagePart(mContent.images.size()));
    // The viewbox selects image pixels and the viewport is the target rectangle in painter
    // coordinates; the brush stretches one onto the other, and the RenderTransform places both.
    mXml->writeAttribute(QStringLiteral("Viewbox"), RectValue(viewbox));
    mXml->writeAttribute(QStringLiteral("ViewboxUnits"), QStringLiteral("Absolute"));
    mXml->writeAttribute(QStringLiteral("Viewport"), RectValue(aRect));
    mXml->writeAttribute(QStringLiteral("ViewportUnits"), QStringLiteral("Absolute"));
    mXml->writeAttribute(QStringLiteral("TileMode"), QStringLiteral("None"));
    mXml->writeEndElement();
    mXml->writeEndElement();
    mXml->writeEndElement();
}

void TXpsPaintEngine::SyncClip() {
    // Disabling clipping keeps mClips but asks for no Canvas, so enabling it again brings back the
    // same clips.
    const QList<QPainterPath> wanted = mClipEnabled ? mClips : QList<QPainterPath>();
    // Drawings that follow each other under the same clips share the Canvas elements already open.
    if (wanted == mOpenClips) return;
    CloseCanvases();
    for (const QPainterPath& clip : wanted) {
        // Each Canvas opens inside the one before, so the clips intersect. It has no
        // RenderTransform, as the clips are already in page units.
        mXml->writeStartElement(QStringLiteral("Canvas"));
        QByteArray data = XpsPathData(clip);
        // A clip without area hides everything drawn in it.
        if (data.isEmpty()) data = "M 0,0 Z";
        mXml->writeAttribute(QStringLiteral("Clip"), data);
    }
    mOpenClips = wanted;
}

void TXpsPaintEngine::CloseCanvases() {
    if (!mXml) return;
    // mOpenClips has one entry for each open Canvas, and drawing methods close their own elements,
    // so these end tags match exactly.
    for (qsizetype i = 0; i < mOpenClips.size(); ++i)
        mXml->writeEndElement();
    mOpenClips.clear();
}

} // namespace qdx::vcl
