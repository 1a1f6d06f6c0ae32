// What an item draws, taken from its drawing: the item draws itself on a device that inks nothing
// and keeps where it would have inked, with the render context of the editor's sheet at zoom 1.
// Whatever the item's Draw paints (pens, joins, arrow heads, shadows, frames, captions) is thereby
// in its drawn bounds, with no account of it kept beside the drawing.

#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "visual/component/shared_vcl.h"
#include "visual/render/draw.h"
#include "visual/render/ink_bounds.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

// The resolution the drawing is measured at: its base units from its device pixels.
constexpr int kInkDpi = 96;

TInkDevice& InkDevice() {
    static TInkDevice device(kInkDpi);
    return device;
}

} // namespace

TQDXRect TQDXSharedVCL::ItemDrawnBounds(const TQDXBaseItem& aItem) const {
    TInkDevice& device = InkDevice();
    // An item measured while another is drawn there (none does so) takes the model's estimate.
    if (device.paintingActive()) return TQDXBaseLabel::ItemDrawnBounds(aItem);
    const int32_t scale = std::max(Measure()->DrawScale(), 1);
    TQDXDraw drw;
    drw.ResetMatrix(TQDXDrawState::dsLabel);
    drw.SetDpix(kInkDpi);
    drw.SetDpiy(kInkDpi);
    drw.SetBDpix(kInkDpi / (scale * 25400.0));
    drw.SetBDpiy(kInkDpi / (scale * 25400.0));
    drw.SetDrawScale(scale);
    drw.SetMMyToPto(static_cast<float>(kInkDpi / 25.4));
    drw.SetSC(1);
    drw.SetShowDispWidthHandle(ShowDispWidthHandle());
    drw.SetDashLengths();
    drw.kP.fAntiAlias = true;
    drw.kP.fCap = Qt::RoundCap;
    QPainter painter(&device);
    device.Reset();
    drw.kC = &painter;
    // Drawing changes nothing of the item but what it keeps to draw faster.
    const_cast<TQDXBaseItem&>(aItem).DrawElement(drw);
    painter.end();
    const QRectF ink = device.Bounds();
    const auto finite = [](double v) { return std::isfinite(v); };
    if (ink.isNull() || !finite(ink.left()) || !finite(ink.top()) || !finite(ink.right()) ||
        !finite(ink.bottom())) {
        TQDXRect bounds = aItem.BoundsRect();
        bounds.NormalizeRect();
        return bounds;
    }
    // Device pixels to base units, outward; ink beyond the coordinates 64 bits hold stops there.
    const double toBase = double(scale) * BaseUnitsPerInch / kInkDpi;
    const auto base = [toBase](double aPixels, bool aUp) {
        const double v = aUp ? std::ceil(aPixels * toBase) : std::floor(aPixels * toBase);
        constexpr double kFar = 4e18;
        return static_cast<int64_t>(std::clamp(v, -kFar, kFar));
    };
    return TQDXRect::Create(base(ink.left(), false), base(ink.top(), false),
                            base(ink.right(), true), base(ink.bottom(), true));
}

std::optional<TQDXRect> TQDXSharedVCL::ItemInkBound(const TQDXBaseItem& aItem) const {
    if (!aItem.DrawsWithinPenReach()) return std::nullopt;
    TQDXRect b = aItem.BoundsRect();
    // Not laid out yet: the measure takes it to draw anywhere.
    if (b.Left == b.Right && b.Top == b.Bottom) return std::nullopt;
    b.NormalizeRect();
    // A pen is drawn a measuring pixel wide at least; twice its width is the farthest a mitre
    // of the limit reaches (and what the measure takes a dashed curve's joins to reach), and two
    // pixels more cover a hairline's half pixel and the measure's rounding outwards.
    const int64_t pixel =
        std::max(Measure()->DrawScale(), 1) * ((BaseUnitsPerInch + kInkDpi - 1) / kInkDpi);
    const int64_t pen = b.Left - aItem.PenBounds().Left;
    const int64_t by = 2 * std::max(pen, pixel) + 2 * pixel;
    const auto out = [](int64_t v, int64_t aBy) {
        constexpr int64_t kFar = int64_t{4} * 1000 * 1000 * 1000 * 1000 * 1000 * 1000;
        return std::clamp(v + aBy, -kFar, kFar);
    };
    return TQDXRect::Create(out(b.Left, -by), out(b.Top, -by), out(b.Right, by), out(b.Bottom, by));
}

} // namespace qdx::vcl
