/*
 * Runs a paint callback against a drawing context whose painter works on either a recording device
 * or a transparent image. Setup puts resolution, scale and state into the context, then Paint
 * lends it the painter for one call. The item overloads wrap their item in such a callback, so
 * both kinds share that path.
 */
#include "support/visual/render_pass.h"

#include "support/visual/gui.h"

#include <QPainter>

namespace qdx::test {

namespace {

void Paint(vcl::TQDXDraw& drw, QPainter& aPainter, TQDXDrawState aState,
           const std::function<void(vcl::TQDXDraw&)>& aPaint) {
    const bool print = aState == TQDXDrawState::dsPrint;
    drw.kC = print ? nullptr : &aPainter;
    // A printer pass writes its texts on the same page as its shapes.
    drw.aG = print ? &aPainter : nullptr;
    drw.aC = drw.aG;
    aPaint(drw);
    // The painter is a local of the caller and dies when that returns, so the context must not
    // keep a pointer to it.
    drw.kC = nullptr;
    drw.aG = nullptr;
    drw.aC = nullptr;
}

std::function<void(vcl::TQDXDraw&)> ItemPass(TQDXBaseItem& aItem, TQDXDrawState aState) {
    return [&aItem, aState](vcl::TQDXDraw& drw) {
        if (aState == TQDXDrawState::dsPrint)
            aItem.PrintElement(drw);
        else
            aItem.Draw(drw);
    };
}

} // namespace

TRenderPass::TRenderPass() {
    fDrw.aP.setCapStyle(Qt::FlatCap);
    fDrw.aP.setJoinStyle(Qt::MiterJoin);
}

void TRenderPass::Setup(TQDXDrawState aState, int32_t aDpi, int32_t aScale) {
    UseGui();
    fDrw.SetDpix(aDpi);
    fDrw.SetDpiy(aDpi);
    fDrw.SetDrawScale(aScale);
    // Device pixels per millimetre: 300 dpi gives 300 / 25.4, about 11.81.
    fDrw.SetMMyToPto(static_cast<float>(aDpi) / 25.4f);
    fDrw.SetDashLengths();
    fDrw.ResetMatrix(aState);
}

const std::vector<TPainted>& TRenderPass::Record(TQDXBaseItem& aItem, TQDXDrawState aState,
                                                 int32_t aDpi, int32_t aScale) {
    Setup(aState, aDpi, aScale);
    // The returned reference is to the device's own list, so the next Record replaces what an
    // earlier caller still holds.
    fDevice.Clear();
    QPainter painter(&fDevice);
    Paint(fDrw, painter, aState, ItemPass(aItem, aState));
    return fDevice.Painted();
}

const std::vector<TPainted>& TRenderPass::Record(const std::function<void(vcl::TQDXDraw&)>& aPaint,
                                                 TQDXDrawState aState, int32_t aDpi) {
    Setup(aState, aDpi);
    fDevice.Clear();
    QPainter painter(&fDevice);
    Paint(fDrw, painter, aState, aPaint);
    return fDevice.Painted();
}

QImage TRenderPass::Raster(TQDXBaseItem& aItem, TQDXDrawState aState, int aSize, int32_t aDpi,
                           int32_t aScale) {
    Setup(aState, aDpi, aScale);
    QImage image(aSize, aSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(fDrw, painter, aState, ItemPass(aItem, aState));
    return image;
}

// Setup is not called here: resolution, scale and state are those the context already has.
QImage TRenderPass::Raster(const std::function<void(vcl::TQDXDraw&)>& aPaint, int aSize) {
    UseGui();
    QImage image(aSize, aSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(fDrw, painter, fDrw.State(), aPaint);
    return image;
}

QRect InkBox(const QImage& aImage) {
    QRect box;
    // The first hit replaces the null box and later ones widen it: hits at (2, 3) and (5, 4) give
    // a box 4 wide and 2 high.
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qAlpha(aImage.pixel(x, y)) >= 128) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace qdx::test
