// Curves handed to a PDF end in pieces only where a stroke ends or turns a corner: an outline
// that runs smoothly round its start, or a curve running on along a line, keeps its curves whole.

#include "visual/render/curve_ends.h"

#include <QPainterPath>
#include <QRectF>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Units of a millimetre: the pieces are a few tenths of one, the curves a few millimetres.
constexpr double kUnitsPerMM = 1;

TEST(CurveEnds, OnlyEndsAndCornersEndInPieces) {
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 20, 20));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, 30, 20), 8, 8);
    QPainterPath open;
    open.moveTo(0, 0);
    open.cubicTo(0, 10, 20, 10, 20, 0);
    QPainterPath closedWithCorner = open;
    closedWithCorner.closeSubpath();
    const struct {
        const char* name;
        QPainterPath path;
        bool pieces;
    } cases[] = {
        {"a circle", circle, false},
        {"a rounded box", rounded, false},
        {"an open curve", open, true},
        {"a curve closed by a line at corners", closedWithCorner, true},
    };
    for (const auto& c : cases) {
        const QPainterPath pieces = CurveEndsInPieces(c.path, kUnitsPerMM);
        EXPECT_EQ(pieces.elementCount() > c.path.elementCount(), c.pieces) << c.name;
        EXPECT_EQ(pieces.currentPosition(), c.path.currentPosition()) << c.name;
    }
}

} // namespace
} // namespace qdx::vcl
