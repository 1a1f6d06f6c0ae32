#include "visual/render/angles.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

TEST(RoundRectPath, CornersPastHalfTheSideMeetAsInAnSvgRectangle) {
    const QRectF box(0, 0, 10, 4);
    // Radii of 8 in a 10 × 4 box would cross each other: they are the halves of its sides, the
    // rounded box stays inside the box.
    const QPainterPath wide = RoundRectPath(box, 8, 8);
    EXPECT_EQ(wide, RoundRectPath(box, 5, 2));
    EXPECT_EQ(wide.boundingRect(), box);
    EXPECT_TRUE(wide.contains(QPointF(5, 2)));
    EXPECT_FALSE(wide.contains(QPointF(0.3, 0.3)));
    // Radii within the sides are kept.
    EXPECT_EQ(RoundRectPath(box, 1, 1).boundingRect(), box);
    EXPECT_TRUE(RoundRectPath(box, 1, 1).contains(QPointF(0.5, 1.5)));
}

} // namespace
} // namespace qdx::vcl
