/*
 * Lets QPainter draw on an XPS page as on a device of a chosen resolution, then saves the result.
 * The page owns both the content and the engine that fills it; the engine is handed to each
 * painter, and metric tells the painter how large and how fine the page is. Save packages the
 * content in memory and writes it out in one go, after the painter has ended.
 */
#include "visual/export/xps_page.h"

#include "runtime/core/msg.h"
#include "visual/export/xps_package.h"
#include "visual/export/xps_page_content.h"
#include "visual/export/xps_paint_engine.h"

#include <QFileDevice>
#include <QtMath>
#include <algorithm>
#include <climits>

namespace qdx::vcl {

namespace {

constexpr double kUnitsPerInch = 96.0;

} // namespace

// A resolution below 1 is raised to 1, which keeps the scale's division valid; 300 dpi gives 96 /
// 300 = 0.32 page units per pixel. The engine keeps a reference to the content, so mContent has to
// be created before it and destroyed after it, as the member order ensures.
TXpsPage::TXpsPage(QSizeF aPageSize, int aDpi)
    : mDpi(std::max(1, aDpi)), mContent(std::make_unique<TXpsPageContent>()) {
    mContent->size = aPageSize;
    mEngine = std::make_unique<TXpsPaintEngine>(*mContent, kUnitsPerInch / mDpi);
}

// Defined here, where the content and engine types are complete, because unique_ptr needs that to
// delete them.
TXpsPage::~TXpsPage() = default;

QPaintEngine* TXpsPage::paintEngine() const {
    return mEngine.get();
}

// Sizes are derived from the page in inches: a width of 793.7 units at 300 dpi is 8.268 inches,
// reported as 2480 pixels and 210 mm.
int TXpsPage::metric(PaintDeviceMetric aMetric) const {
    const QSizeF inches = mContent->size / kUnitsPerInch;
    switch (aMetric) {
    case PdmWidth:
        return qRound(inches.width() * mDpi);
    case PdmHeight:
        return qRound(inches.height() * mDpi);
    case PdmWidthMM:
        return qRound(inches.width() * 25.4);
    case PdmHeightMM:
        return qRound(inches.height() * 25.4);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return mDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // QPaintDevice divides this by the same factor to get the fractional ratio, so it reads
        // back as 1.
        return qRound(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(aMetric);
    }
}

bool TXpsPage::Save(QIODevice& aOut, QString* aError) const {
    // Until the painter ends, its markup is still in the engine and not in mContent, so the
    // package would lack that drawing.
    if (mEngine->isActive())
        return XpsFail(aError, TQDXMsg::GetErrorValue(QStringLiteral("XpsPainting")));
    QByteArray zip;
    // The zip is complete before aOut is touched, so a packaging failure neither opens nor writes
    // it.
    if (!ZipXpsParts(XpsParts(*mContent), zip, aError)) return false;
    if (!aOut.isOpen() && !aOut.open(QIODevice::WriteOnly))
        return XpsFail(aError,
                       TQDXMsg::GetErrorValue(QStringLiteral("XpsOpen")).arg(aOut.errorString()));
    if (!aOut.isWritable())
        return XpsFail(aError, TQDXMsg::GetErrorValue(QStringLiteral("XpsNotOpen")));
    bool written = aOut.write(zip) == zip.size();
    // A file buffers what it is given: flushing now reports a full disk here, not never.
    if (auto* file = qobject_cast<QFileDevice*>(&aOut); written && file) written = file->flush();
    // Some bytes may have reached aOut by now; its owner should discard it rather than commit.
    if (!written)
        return XpsFail(aError,
                       TQDXMsg::GetErrorValue(QStringLiteral("XpsWrite")).arg(aOut.errorString()));
    return true;
}

} // namespace qdx::vcl
