#pragma once

// Where an item's points land on the target: screen points carry the float offsets DSX/DSY,
// printed points the unrounded position plus the integer offsets DX/DY.

#include "runtime/core/records.h"
#include "runtime/model/base_item.h"
#include "visual/render/draw.h"

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qdx::vcl {

inline QPointF ScreenPoint(const TQDXPto& p, const TQDXDraw& drw) {
    return {p.DrawX(drw) + drw.DSX(), p.DrawY(drw) + drw.DSY()};
}

inline QPointF PrintPoint(const TQDXPto& p, const TQDXDraw& drw) {
    return {p.DrawX(drw) + static_cast<float>(drw.DX()),
            p.DrawY(drw) + static_cast<float>(drw.DY())};
}

// The same as whole printer pixels.
inline QPointF PrintPixel(const TQDXPto& p, const TQDXDraw& drw) {
    return QPointF(static_cast<double>(p.PrintX(drw) + drw.DX()),
                   static_cast<double>(p.PrintY(drw) + drw.DY()));
}

// The box between an item's points 1 and 2 on each target.
inline QRectF ScreenBox(const TQDXBaseItem& aItem, const TQDXDraw& drw) {
    return QRectF(ScreenPoint(aItem.GetPoint(1), drw), ScreenPoint(aItem.GetPoint(2), drw));
}

inline QRectF PrintBox(const TQDXBaseItem& aItem, const TQDXDraw& drw) {
    return QRectF(PrintPoint(aItem.GetPoint(1), drw), PrintPoint(aItem.GetPoint(2), drw));
}

// Printer pixels as the 32-bit arithmetic of printed texts takes them: whatever lies farther than
// some hundred thousand pixels is off any sheet, and a few such positions and sizes add up within
// 32 bits.
constexpr int64_t kFarPrintPixels = int64_t{1} << 27;

inline int32_t PrintPixels(int64_t aValue) {
    return static_cast<int32_t>(std::clamp(aValue, -kFarPrintPixels, kFarPrintPixels));
}

inline int32_t PrintPixels(double aValue) {
    const auto far = static_cast<double>(kFarPrintPixels);
    return std::isnan(aValue) ? 0
                              : static_cast<int32_t>(std::lround(std::clamp(aValue, -far, far)));
}

} // namespace qdx::vcl
