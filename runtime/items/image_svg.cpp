// The picture's SVG: filter and clip definitions, an optional frame, and the image element with
// the picture inline or as a reference into the image folder. Every length is in millimetres
// at the drawing scale.

#include "runtime/items/image.h"

#include "runtime/describe/svg.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/model/image_names.h"
#include "runtime/model/label.h"

#include <QUrl>
#include <cmath>

namespace qdx {

namespace {

struct TSvgFilter {
    const char* fId;
    const char* fValues;
};

constexpr TSvgFilter kGrayFilter{"grayFilter", "0.3333 0.3333 0.3333 0 0 0.3333 0.3333 0.3333 0 0 "
                                               "0.3333 0.3333 0.3333 0 0 0 0 0 1 0"};
constexpr TSvgFilter kBlackWhiteFilter{"bwFilter",
                                       "1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 0 0 0 1 0"};

// Adds the filter's definition to aDefs once a document and answers the image's attribute.
QString FilterText(TQDXImgFilter aFilter, QStringList& aDefs) {
    if (aFilter == TQDXImgFilter::ifNone) return QString();
    const TSvgFilter& f = aFilter == TQDXImgFilter::ifGrayScale ? kGrayFilter : kBlackWhiteFilter;
    const QString id = QLatin1String(f.fId);
    const QString opening = QStringLiteral(" <filter id=\"%1\">").arg(id);
    if (!aDefs.contains(opening)) {
        aDefs.append(opening);
        aDefs.append(QStringLiteral("  <feColorMatrix type=\"matrix\" values=\"%1\"/>")
                         .arg(QLatin1String(f.fValues)));
        aDefs.append(QStringLiteral(" </filter>"));
    }
    return QStringLiteral(" filter=\"url(#%1)\" ").arg(id);
}

const char* TypeText(TQDXImgType aType) {
    switch (aType) {
    case TQDXImgType::itJpeg:
        return "jpeg";
    case TQDXImgType::itPng:
        return "png";
    case TQDXImgType::itGif:
        return "gif";
    case TQDXImgType::itNone:
        break;
    }
    return "none";
}

struct TBox {
    float fLeft, fTop, fRight, fBottom;
    float Width() const { return fRight - fLeft; }
    float Height() const { return fBottom - fTop; }
    void Shrink(float aBy) {
        fLeft += aBy;
        fTop += aBy;
        fRight -= aBy;
        fBottom -= aBy;
    }
};

// Moves the picture of aWidth × aHeight pixels into r at its aspect ratio, the spare room
// placed by aAlign. A box of no height has no ratio and is left as it is.
void FitAspect(TBox& r, int32_t aWidth, int32_t aHeight, TQDXImgAlign aAlign) {
    if (r.Height() <= 0) return;
    const auto place = [aAlign](float& aLow, float& aHigh, float aSpare) {
        switch (aAlign) {
        case TQDXImgAlign::iaCenter:
            aLow += aSpare / 2;
            aHigh -= aSpare / 2;
            break;
        case TQDXImgAlign::iaRightBottom:
            aLow += aSpare;
            break;
        case TQDXImgAlign::iaLeftTop:
            aHigh -= aSpare;
            break;
        }
    };
    const float ratio = static_cast<float>(aWidth) / static_cast<float>(aHeight);
    if (r.Width() / r.Height() > ratio)
        place(r.fLeft, r.fRight, r.Width() - r.Height() * ratio);
    else
        place(r.fTop, r.fBottom, r.Height() - r.Width() / ratio);
}

} // namespace

bool TQDXBaseImage::AppendHref(QString& aOut) const {
    if (fEmbeded && !fArrayB.isEmpty()) {
        // Appended piece by piece: the data URL of a large picture is copied as few times as
        // can be.
        const QByteArray base64 = fArrayB.toBase64();
        aOut.reserve(aOut.size() + base64.size() + 128);
        aOut += QLatin1String("data:image/") + QLatin1String(TypeText(fImageType)) +
                QLatin1String(";base64,");
        aOut += QLatin1String(base64);
        return true;
    }
    if (!IsPlainFileName(fFile)) return false;
    QString folder = fOwner->ImageFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // A URL reference: the name cannot add a path step, a query or a fragment, nor leave the
    // attribute.
    aOut += TExSVG::ScapeText(QString::fromLatin1(QUrl::toPercentEncoding(folder, "/:\\")) +
                              QString::fromLatin1(QUrl::toPercentEncoding(fFile)));
    return true;
}

void TQDXBaseImage::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    const QString filter = FilterText(fFilter, aDefs);
    const QSize pixels = PixelSize();
    if (pixels.isEmpty()) return;
    QString image = QStringLiteral("<image") + GetSVGID(aID) + QStringLiteral(" href=\"");
    if (!AppendHref(image)) return;

    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const auto attr = [&](const char* aName, float aValue) {
        return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(aName), val(aValue));
    };
    const float pen = FromBase(fPenWidth), padding = FromBase(fPadding);
    const QString stroke =
        TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(pen, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"');
    const QString paint =
        fFill ? TExSVG::GetFillColor(fBackColor, true) : QStringLiteral(" fill=\"none\"");
    TBox r{GetPointMMX(1), GetPointMMY(1), GetPointMMX(2), GetPointMMY(2)};

    // The frame, where the screen and the printer draw it, and the room the picture keeps
    // from it: the picture starts where the outline ends.
    const auto wide = [&](const TSvgOutline& aOutline) {
        aElements +=
            aOutline.WideElements(QString(), fFill, fBackColor, fColor, TQDLineType::iiSolid,
                                  TStrokeStyle::TCap::tcFlat, aFactor, aType);
    };
    switch (fFrame) {
    case TQDXFrame::pfRectangle: {
        const bool inside = FrameOutlineInside();
        const TSvgBoxFrame frame =
            FrameInside(r.fLeft, r.fTop, r.Width(), r.Height(), pen, !inside);
        const float radius = FromBase(fRadio);
        const QString box = QStringLiteral("<rect") + attr("x", frame.x) + attr("y", frame.y) +
                            attr("width", frame.w) + attr("height", frame.h) +
                            (radius != 0 ? QStringLiteral(" rx=\"") +
                                               TExSVG::GetValUnit(radius, aFactor, TQDXUnits::unMM,
                                                                  TQDXExportSVG::svCurUnitNoMed) +
                                               QLatin1Char('"')
                                         : QString());
        const TSvgOutline outline =
            TSvgOutline::Box(frame.x, frame.y, frame.w, frame.h, radius, radius, pen);
        if (frame.fCovered)
            aElements.append(box + TExSVG::GetFillColor(fColor, true) +
                             QStringLiteral(" stroke-width=\"0\"/>"));
        else if (outline.Wide())
            wide(outline);
        else
            aElements.append(box + paint + stroke + QStringLiteral("/>"));
        r.Shrink((inside ? pen : pen / 2) + padding);
        break;
    }
    case TQDXFrame::pfCircle:
    case TQDXFrame::pfCropCircle: {
        const float side = std::min(r.Width(), r.Height());
        const float left = r.Width() > r.Height() ? r.fLeft + r.Width() / 2 - side / 2 : r.fLeft;
        const float top = r.Width() > r.Height() ? r.fTop : r.fTop + r.Height() / 2 - side / 2;
        r = {left, top, left + side, top + side};
        const float cx = left + side / 2, cy = top + side / 2, a = side / 2;
        const TSvgOutline outline = TSvgOutline::Oval(cx, cy, a, a, pen);
        if (outline.Wide())
            wide(outline);
        else if (fFill || pen > 0)
            aElements.append(QStringLiteral("<circle") + attr("cx", cx) + attr("cy", cy) +
                             attr("r", a) + paint + stroke + QStringLiteral("/>"));
        if (fFrame == TQDXFrame::pfCircle) {
            const float half = a * std::sqrt(2.0f) / 2;
            r = {cx - half, cy - half, cx + half, cy + half};
        }
        r.Shrink(pen / 2 + padding);
        break;
    }
    case TQDXFrame::pfNone:
        break;
    }

    // A quarter turn lays the picture across: it is fitted by its turned size, written in its
    // own frame (width and height exchanged) and turned about the centre of its place, as the
    // screen and the printer draw it.
    const bool across = fAngle == TQDXAngle::ag90 || fAngle == TQDXAngle::ag270;
    if (fAspectRatio)
        FitAspect(r, across ? pixels.height() : pixels.width(),
                  across ? pixels.width() : pixels.height(), fImgAlign);
    // A frame and padding that leave no room leave no picture, rather than an element of
    // negative size.
    if (r.Width() < 0 || r.Height() < 0) return;

    // The crop circle clips the picture to the oval of the place it is fitted into.
    QString clip;
    if (fFrame == TQDXFrame::pfCropCircle) {
        const QString id = QStringLiteral("circle%1").arg(fInID);
        aDefs.append(QStringLiteral("<clipPath id=\"%1\">").arg(id));
        aDefs.append(QStringLiteral(" <ellipse") + attr("cx", r.fLeft + r.Width() / 2) +
                     attr("cy", r.fTop + r.Height() / 2) + attr("rx", r.Width() / 2) +
                     attr("ry", r.Height() / 2) + QStringLiteral(" />"));
        aDefs.append(QStringLiteral("</clipPath>"));
        clip = QStringLiteral(" clip-path=\"url(#%1)\"").arg(id);
    }
    if (fAngle == TQDXAngle::ag0) {
        image += QLatin1Char('"') + attr("x", r.fLeft) + attr("y", r.fTop) +
                 attr("width", r.Width()) + attr("height", r.Height()) + clip + filter +
                 QStringLiteral("/>");
        aElements.append(std::move(image));
        return;
    }
    const float cx = r.fLeft + r.Width() / 2, cy = r.fTop + r.Height() / 2;
    const float w = across ? r.Height() : r.Width(), h = across ? r.Width() : r.Height();
    image +=
        QLatin1Char('"') + attr("x", cx - w / 2) + attr("y", cy - h / 2) + attr("width", w) +
        attr("height", h) +
        TExSVG::Attr("transform", QStringLiteral("rotate(-%1 ").arg(90 * Ord(fAngle)) + val(cx) +
                                      QLatin1Char(' ') + val(cy) + QLatin1Char(')')) +
        filter + QStringLiteral("/>");
    // The clip is drawn in the page's frame, not the turned one of the picture.
    if (!clip.isEmpty()) image = QStringLiteral("<g") + clip + QLatin1Char('>') + image + "</g>";
    aElements.append(std::move(image));
}

} // namespace qdx
