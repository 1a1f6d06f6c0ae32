#pragma once

// Where an item's points land on the target: screen points carry the float offsets DSX/DSY,
// printed points the unrounded position plus the integer offsets DX/DY.

#include "runtime/core/records.h"
#include "runtime/model/base_item.h"
#include "visual/render/draw.h"

#include <QPointF>
#include <QRectF>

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

} // namespace qdx::vcl
