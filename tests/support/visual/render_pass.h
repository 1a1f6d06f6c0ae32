#pragma once

// One drawing or printing pass of an item: Draw for the screen states, Print for dsPrint,
// either recorded shape by shape or painted into an image.

#include "runtime/model/base_item.h"
#include "support/visual/recording_device.h"
#include "visual/render/draw.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

namespace qdx::test {

class TRenderPass {
public:
    // The printer pen starts as the print pass makes it: flat caps, mitred joins.
    TRenderPass();

    // The context for a pass at aDpi and drawing scale aScale, both axes alike.
    void Setup(TQDXDrawState aState, int32_t aDpi, int32_t aScale = 1);

    const std::vector<TPainted>& Record(TQDXBaseItem& aItem, TQDXDrawState aState, int32_t aDpi,
                                        int32_t aScale = 1);
    // Any drawing on the context's painters, recorded.
    const std::vector<TPainted>& Record(const std::function<void(vcl::TQDXDraw&)>& aPaint,
                                        TQDXDrawState aState, int32_t aDpi = 300);

    // A transparent aSize × aSize image; nothing anti-aliased unless the item asks.
    QImage Raster(TQDXBaseItem& aItem, TQDXDrawState aState, int aSize, int32_t aDpi,
                  int32_t aScale = 1);
    QImage Raster(const std::function<void(vcl::TQDXDraw&)>& aPaint, int aSize);

    vcl::TQDXDraw fDrw;

private:
    TRecordingDevice fDevice{1000, 1000, 300};
};

// The box of the pixels at least half opaque; empty when there are none.
QRect InkBox(const QImage& aImage);

} // namespace qdx::test
