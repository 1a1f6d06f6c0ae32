// The back-image layer's picture, drawn under the items of every label position.

#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"
#include "visual/render/image_decode.h"
#include "visual/render/turned_image.h"

namespace qdx::vcl {

namespace {

const TQDXLayer* BackLayer(const TQDXBaseLabel& aLabel) {
    const int32_t index = aLabel.IdxLayerBack();
    if (index < 1 || index > aLabel.GetLayersCount()) return nullptr;
    const TQDXLayer* layer = aLabel.GetLayer(index);
    return layer->Options().Contains(TQDLayerOp::lopVisible) ? layer : nullptr;
}

QImage DecodeBackImage(const TQDXBaseLabel& aLabel, const TQDXLayer& aLayer) {
    if (!aLayer.ImageBytes().isEmpty()) return DecodeImage(aLayer.ImageBytes());
    return DecodeImageFile(aLabel, aLayer.FileImg());
}

// The picture's box on the page: the label less its margins, which turn with the picture.
// aF and aFy are device pixels per base unit across and down; (aX, aY) is the label's corner.
QRectF BackRect(const TQDXBaseLabel& aLabel, const TQDXLayer& aLayer, double aF, double aFy,
                double aX, double aY) {
    const double w =
        static_cast<double>(aLabel.Measure()->GetSize(TQDXMeasureType::mtLabelWidth, false));
    const double h =
        static_cast<double>(aLabel.Measure()->GetSize(TQDXMeasureType::mtLabelHeight, false));
    const double l = aLayer.BaseImgMarLeft(), t = aLayer.BaseImgMarTop(),
                 r = aLayer.BaseImgMarRight(), b = aLayer.BaseImgMarBottom();
    // The margins met going round from the left side, as each quarter turn places them.
    struct TSides {
        double left, top, right, bottom;
    };
    TSides m{l, t, r, b};
    switch (aLabel.Angle()) {
    case TQDXAngle::ag0:
        break;
    case TQDXAngle::ag90:
        m = {t, r, b, l};
        break;
    case TQDXAngle::ag180:
        m = {r, b, l, t};
        break;
    case TQDXAngle::ag270:
        m = {b, l, t, r};
        break;
    }
    return QRectF(QPointF(m.left * aF + aX, m.top * aFy + aY),
                  QPointF(w * aF + aX - m.right * aF, h * aFy + aY - m.bottom * aFy));
}

} // namespace

bool TQDXLabelVCL::DrawBackImage(QPainter& aCanvas, TQDXDraw& aDrw) {
    const TQDXLayer* layer = BackLayer(*this);
    if (layer == nullptr) return false;
    const TQDLayerOpts options = layer->Options();
    if (aDrw.State() == TQDXDrawState::dsPreview && !options.Contains(TQDLayerOp::lopPrintBack))
        return false;
    if (aDrw.State() == TQDXDrawState::dsExport && !options.Contains(TQDLayerOp::lopExportBack))
        return false;
    if (LImage.isNull() || NeedReadImg()) {
        LImage = DecodeBackImage(*this, *layer);
        SetNeedReadImg(false);
    }
    if (LImage.isNull()) return false;
    const double scale = Measure()->DrawScale();
    DrawTurnedImage(
        aCanvas, LImage,
        BackRect(*this, *layer, aDrw.BDpix() * scale, aDrw.BDpiy() * scale, aDrw.DSX(), aDrw.DSY()),
        Angle());
    return true;
}

void TQDXLabelVCL::PrintBackImage(TQDXDraw& aDrw) {
    const TQDXLayer* layer = BackLayer(*this);
    if (layer == nullptr || aDrw.aG == nullptr ||
        !layer->Options().Contains(TQDLayerOp::lopPrintBack))
        return;
    const QImage picture = DecodeBackImage(*this, *layer);
    if (picture.isNull()) return;
    DrawTurnedImage(*aDrw.aG, picture,
                    BackRect(*this, *layer, aDrw.BDpix(), aDrw.BDpiy(), aDrw.DX(), aDrw.DY()),
                    Angle());
}

} // namespace qdx::vcl
