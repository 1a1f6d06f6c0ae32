/*
 * Draws and prints a picture with its frame, fitting the picture into the room the frame leaves.
 * Draw decodes into fImage and reads again only when that is null or a new read is asked for,
 * while Print fetches a picture at each call. Both then go the same way: DrawRect gives the box,
 * InkFrame paints the frame on it through the target's own fill and stroke, AdjustDrawRect shrinks
 * and fits the box, and DrawTurnedImage paints into what remains.
 */
#include "visual/renderers/image.h"

#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/image_decode.h"
#include "visual/render/paint.h"
#include "visual/render/painter_save.h"
#include "visual/render/stroke_path.h"
#include "visual/render/turned_image.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QBuffer>
#include <cmath>

namespace qdx::vcl {

namespace {

constexpr TAlphaColor kEditorOutline = 0xFFC0C0C0;
constexpr float kEditorOutlineMM = 0.1f;

// Both kinds share the centred square and the round outline. They part later: pfCircle fits the
// picture inside the circle, pfCropCircle clips it.
bool IsCircle(TQDXFrame aFrame) {
    return aFrame == TQDXFrame::pfCircle || aFrame == TQDXFrame::pfCropCircle;
}

} // namespace

// --- geometry

TImageBox TQDXImage::DrawRect(const TQDXDraw& drw, bool aPrinter) const {
    const QPointF p1 = aPrinter ? PrintPoint(GetPoint(1), drw) : ScreenPoint(GetPoint(1), drw);
    const QPointF p2 = aPrinter ? PrintPoint(GetPoint(2), drw) : ScreenPoint(GetPoint(2), drw);
    TImageBox box;
    box.dest = QRectF(p1, p2);
    // The radius and corner are filled in only for circles, so they must not be relied on for
    // other frames.
    if (!IsCircle(fFrame)) return box;
    const double w = p2.x() - p1.x(), h = p2.y() - p1.y();
    // The circle takes the shorter side and is centred along the longer one: a box 100 by 60 at
    // (0, 0) gives radius 30 and a 60 by 60 square at (20, 0).
    if (h < w) {
        box.ra = static_cast<float>(h / 2);
        box.x1 = static_cast<float>(p1.x() + w / 2 - box.ra);
        box.y1 = static_cast<float>(p1.y());
    } else {
        box.ra = static_cast<float>(w / 2);
        box.x1 = static_cast<float>(p1.x());
        box.y1 = static_cast<float>(p1.y() + h / 2 - box.ra);
    }
    box.dest = QRectF(box.x1, box.y1, 2.0 * box.ra, 2.0 * box.ra);
    return box;
}

// Called twice on the same box: with aFrame to take off outline and padding, then without it to
// fit the aspect ratio. The second call works on what the first left, so the order matters. The
// width and height are those of the picture after turning.
void TQDXImage::AdjustDrawRect(const TQDXDraw& drw, TImageBox& aBox, bool aFrame, int32_t aWidth,
                               int32_t aHeight) const {
    QRectF& d = aBox.dest;
    if (aFrame) {
        // Without a frame the padding does not apply either.
        if (fFrame == TQDXFrame::pfNone) return;
        if (fFrame == TQDXFrame::pfCircle) {
            // The square inscribed in the circle.
            const double cx = aBox.x1 + aBox.ra, cy = aBox.y1 + aBox.ra;
            // Half the side of the square: a radius of 50 gives about 35.4.
            const double k = std::sqrt(2.0) * aBox.ra / 2;
            d = QRectF(QPointF(cx - k, cy - k), QPointF(cx + k, cy + k));
        }
        // An outline inside the frame takes its full width from the picture, one centred on the
        // edge only half: a width of 2 takes 2 or 1.
        const double s = BasePtoY(FrameOutlineInside() ? GetPenWidth() : GetPenWidth() / 2, drw);
        const double px = s + DrawFromBaseX(fPadding, drw), py = s + DrawFromBaseY(fPadding, drw);
        // A wide pen or padding can push the sides past each other; the callers test for an empty
        // box before painting.
        d.adjust(px, py, -px, -py);
        return;
    }
    const double bw = d.width(), bh = d.height();
    // A side of zero or less gives no usable ratio, so the box stays as it is.
    if (!fAspectRatio || aWidth <= 0 || aHeight <= 0 || bw <= 0 || bh <= 0) return;
    const double ratio = static_cast<double>(aWidth) / aHeight;
    const bool narrower = ratio < bw / bh;
    // The picture's length across the spare direction, and the room left beside it.
    const double w2 = narrower ? bh * ratio : bw / ratio;
    const double mid = narrower ? bw - w2 : bh - w2;
    switch (fImgAlign) {
    case TQDXImgAlign::iaLeftTop:
        narrower ? d.setRight(d.right() - mid) : d.setBottom(d.bottom() - mid);
        break;
    case TQDXImgAlign::iaCenter:
        narrower ? d.adjust(mid / 2, 0, -mid / 2, 0) : d.adjust(0, mid / 2, 0, -mid / 2);
        break;
    case TQDXImgAlign::iaRightBottom:
        narrower ? d.setLeft(d.left() + mid) : d.setTop(d.top() + mid);
        break;
    }
}

QPainterPath TQDXImage::GetCirclePath(const QRectF& aDest) {
    QPainterPath path;
    path.addEllipse(aDest);
    return path;
}

float TQDXImage::GetDrawRadio() const {
    // The radius is stored in thousandths: 2500 gives 2.5.
    return static_cast<float>(fRadio) / 1000.0f;
}

QPainterPath TQDXImage::FramePath(const QRectF& aDest, double rx, double ry) const {
    if (IsCircle(fFrame)) return GetCirclePath(aDest);
    // Circles have returned already, so a stored radius has no effect on them.
    if (fRadio != 0) return RoundRectPath(aDest, rx, ry);
    QPainterPath path;
    path.addRect(aDest);
    return path;
}

// --- screen and exports

void TQDXImage::LoadScreenImage() {
    fImage = fArrayB.isEmpty() ? DecodeImageFile(*fOwner, fFile) : DecodeImage(fArrayB);
    // Cleared even if decoding failed; Draw still tries again each time while the image is null.
    SetNeedRead(false);
}

void TQDXImage::InkFrame(const QRectF& aDest, double rx, double ry, double aWidth,
                         const TFrameFill& aFill, const TFrameStroke& aStroke) const {
    const bool pen = GetPenWidth() > 0;
    if (!FrameOutlineInside()) {
        const QPainterPath shape = FramePath(aDest, rx, ry);
        // The fill goes first, so that the outline lies over its edge.
        if (fFill && Alpha() != 0) aFill(GetBackColor(), shape);
        if (pen) aStroke(GetColor(), aWidth, shape);
        return;
    }
    // With the outline inside, the frame is the outline alone and no background is filled, so
    // without a pen nothing is left to paint.
    if (!pen) return;
    const TOutlineInside along = OutlineInside(aDest, aWidth);
    // A pen wide enough to cover the box leaves no line to follow, so the whole shape is filled in
    // the pen's colour.
    if (along.fCovers)
        aFill(GetColor(), FramePath(aDest, rx, ry));
    else
        aStroke(GetColor(), aWidth, FramePath(along.fAlong, rx, ry));
}

void TQDXImage::DrawFrame(TQDXDraw& drw, const QRectF& aDest) const {
    const double rx = drw.GetDrawX(fRadio), ry = drw.GetDrawY(fRadio);
    TQDXPaint& paint = drw.kP;
    // Intervals left by earlier drawing would otherwise carry on into the frame's strokes.
    paint.fIntervals.clear();
    paint.fAntiAlias = true;
    const auto fill = [&](TAlphaColor aColor, const QPainterPath& aShape) {
        FillCoveredBox(drw, aColor, aShape);
    };
    const auto stroke = [&](TAlphaColor aColor, double aWidth, const QPainterPath& aShape) {
        paint.fColor = aColor;
        paint.fStyle = TPaintStyle::psStroke;
        paint.fStrokeWidth = static_cast<float>(aWidth);
        paint.Apply(*drw.kC);
        DrawStroked(*drw.kC, aShape);
    };
    if (fFrame != TQDXFrame::pfNone) {
        InkFrame(aDest, rx, ry, BasePtoY(GetPenWidth(), drw), fill, stroke);
        return;
    }
    // Only the label view shows the hint, and only for an item in its normal state; the preview
    // goes without.
    if (drw.State() != TQDXDrawState::dsLabel || State() != TQDXItemState::isNormal) return;
    // The editor's hint of where a frameless picture's box is, inside the box.
    const TOutlineInside along = OutlineInside(aDest, BasePtoY(kEditorOutlineMM, drw));
    if (along.fCovers)
        fill(kEditorOutline, FramePath(aDest, rx, ry));
    else
        stroke(kEditorOutline, BasePtoY(kEditorOutlineMM, drw), FramePath(along.fAlong, rx, ry));
}

void TQDXImage::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    if (fImage.isNull() || NeedRead()) LoadScreenImage();
    // The decoded picture's own size: drawing leaves the stored one alone.
    if (!fImage.isNull()) {
        // A quarter turn swaps the sides: a picture of 200 by 100 at 90 degrees is fitted as 100
        // by 200.
        const bool across = fAngle == TQDXAngle::ag90 || fAngle == TQDXAngle::ag270;
        const int32_t w = across ? fImage.height() : fImage.width();
        const int32_t h = across ? fImage.width() : fImage.height();
        TImageBox box = DrawRect(drw, false);
        // The frame needs the full box, so it is inked before the calls below shrink that box.
        DrawFrame(drw, box.dest);
        const QImage& picture = fFiltered.Get(fImage, fFilter, TFilterTarget::ftScreen);
        QPainter& canvas = *drw.kC;
        const TPainterSave saved(canvas);
        AdjustDrawRect(drw, box, true, w, h);
        AdjustDrawRect(drw, box, false, w, h);
        if (fFrame == TQDXFrame::pfCropCircle) {
            canvas.setRenderHint(QPainter::Antialiasing, true);
            // The clip follows the fitted box: a picture of 200 by 100 fitted into a square of 100
            // shows as an oval of 100 by 50. Intersecting keeps a clip that is already set.
            canvas.setClipPath(GetCirclePath(box.dest), Qt::IntersectClip);
        }
        // A frame and padding that leave no room leave no picture, rather than a mirrored one.
        if (!box.dest.isEmpty()) DrawTurnedImage(canvas, picture, box.dest, fAngle);
    }
    // Outside the picture's block, so a bound item shows its marker even when no picture decoded.
    if (IsData() && drw.State() == TQDXDrawState::dsLabel) {
        const QPointF at = ScreenPoint(GetPoint(1), drw);
        DrawData(drw, static_cast<float>(at.x()), static_cast<float>(at.y()));
    }
}

// --- paper

// Read afresh for every label: the current record's picture when bound to a field, else the
// file, else the embedded bytes. Whatever does not decode prints nothing for this label.
QImage TQDXImage::PrintImage() const {
    if (!FillName().isEmpty()) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // A bound field has no fallback: when it yields nothing, the file and the embedded bytes
        // are not tried.
        if (!fOwner->DataGraphic(FillName(), stream)) return QImage();
        return DecodeImage(stream.data());
    }
    // The file goes first unless the picture is embedded and has bytes; a file that does not
    // decode falls through to the bytes.
    if (!fEmbeded || fArrayB.isEmpty()) {
        QImage file = DecodeImageFile(*fOwner, fFile);
        if (!file.isNull()) return file;
    }
    return DecodeImage(fArrayB);
}

void TQDXImage::PrintFrame(TQDXDraw& drw, const QRectF& aDest) const {
    if (fFrame == TQDXFrame::pfNone) return;
    // One scale serves both radii here, while the screen converts each axis by itself.
    const double r = GetDrawRadio() * drw.MMyToPto();
    const auto fill = [&](TAlphaColor aColor, const QPainterPath& aShape) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        FillPathInView(*drw.aG, aShape, drw.aB);
    };
    const auto stroke = [&](TAlphaColor aColor, double aWidth, const QPainterPath& aShape) {
        // The pen may still hold another item's pattern, so the style is set along with colour and
        // width.
        drw.aP.setStyle(Qt::SolidLine);
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        SetQPenWidth(drw.aP, aWidth);
        StrokeAlike(*drw.aG, aShape, drw.aP);
    };
    InkFrame(aDest, r, r, drw.DrawBasePtoX(GetPenWidth()), fill, stroke);
}

void TQDXImage::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const QImage picture = PrintImage();
    // Returning before the frame means that a label without a picture prints no empty frame.
    if (picture.isNull()) return;
    TImageBox box = DrawRect(drw, true);
    PrintFrame(drw, box.dest);
    const bool across = fAngle == TQDXAngle::ag90 || fAngle == TQDXAngle::ag270;
    const int32_t w = across ? picture.height() : picture.width();
    const int32_t h = across ? picture.width() : picture.height();
    QPainter& g = *drw.aG;
    const TPainterSave saved(g);
    AdjustDrawRect(drw, box, true, w, h);
    AdjustDrawRect(drw, box, false, w, h);
    // By now the frame is on paper; only the picture is left out when no room remains for it.
    if (box.dest.isEmpty()) return;
    // Cropped to the oval of the fitted picture, as on screen.
    if (fFrame == TQDXFrame::pfCropCircle)
        g.setClipPath(GetCirclePath(box.dest), Qt::IntersectClip);
    DrawTurnedImage(g, FilteredImage(picture, fFilter, TFilterTarget::ftPaper), box.dest, fAngle);
}

} // namespace qdx::vcl
