#pragma once

// A paint device that inks nothing and keeps where a painter would have inked: the bounds, in
// device pixels, of every stroke, fill, text and picture drawn on it, under the painter's
// transform and clip. Whatever draws on the screen can draw on it the same calls to learn how far
// its drawing reaches, so that what a view redraws for a drawing is taken from the drawing itself.
// The bounds hold every pixel the raster engine inks for the same calls but the anti-aliased
// rim: that is at most one device pixel beyond them.

#include <QPaintDevice>
#include <QRectF>
#include <memory>

class QPainter;

namespace qdx::vcl {

class TInkEngine;

// Whether aPainter only measures what is drawn on it: the ink device, or a picture, whose bounds
// an export takes. Such a painter needs no more than each call's extent.
bool OnlyMeasures(const QPainter& aPainter);

class TInkDevice : public QPaintDevice {
public:
    // aDpi, the logical and physical resolution fonts are sized by.
    explicit TInkDevice(int aDpi = 96);
    ~TInkDevice() override;
    TInkDevice(const TInkDevice&) = delete;
    TInkDevice& operator=(const TInkDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // What was inked since the painter began or since the last Reset; empty when nothing was.
    QRectF Bounds() const;
    void Reset();

protected:
    int metric(PaintDeviceMetric aMetric) const override;

private:
    std::unique_ptr<TInkEngine> fEngine;
    int fDpi;
};

} // namespace qdx::vcl
