// Imported links meet their shapes where a link drawn with the tool would: at connection points
// the tool picks, on the sides facing the other shape, each leaving its shape outward and
// crossing no other shape.

#include "import_items.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "visual/export/export_page.h"
#include "visual/import/mermaid_import.h"
#include "visual/render/draw.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using test::ItemsOf;

// Five links. B and D are joined in both directions, which tempts two routes onto the same line.
constexpr const char* kDecisionChart = "flowchart TD\n A[Start] --> B{Stock ok?}\n B -->|yes| "
                                       "C[Print]\n B -->|no| D[Order]\n D --> B\n C --> E([End])";
constexpr const char* kRowChart = "flowchart LR\n A-->B-->C-->D";

// Links refer to shapes by internal number; null when no shape on the label has it.
TQDXFlow* ShapeOf(const TQDXLabelVCL& aLabel, int32_t aInId) {
    for (TQDXFlow* f : ItemsOf<TQDXFlow>(aLabel))
        if (f->InID() == aInId) return f;
    return nullptr;
}

// The link's path: its start, its route points, its end.
std::vector<TQDXBase> PathOf(TQDXLink& aLink, const TQDXFlow& aFrom, const TQDXFlow& aTo) {
    // The ends are not stored as coordinates here: they come from the shape's connection point at
    // the link's index. Route points count from 1. The path has at least two points, which the
    // checks on its first and last leg rely on.
    std::vector<TQDXBase> path{aFrom.LinkPoint(static_cast<uint16_t>(aLink.FromIndex()))};
    for (int32_t i = 1; i <= aLink.RoutePointCount(); ++i)
        path.push_back(aLink.RoutePoint(i));
    path.push_back(aTo.LinkPoint(static_cast<uint16_t>(aLink.ToIndex())));
    return path;
}

// The comparison is exact, so callers must round to whole base units first.
bool OnOutline(const TQDXBase& p, const TQDXRect& r) {
    const bool within = p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
    return within && (p.X == r.Left || p.X == r.Right || p.Y == r.Top || p.Y == r.Bottom);
}

// Strict on every side: a point on the border is not inside, so a leg may start or end on a
// shape's edge without counting as entering it.
bool Inside(double x, double y, const TQDXRect& r) {
    return x > r.Left && x < r.Right && y > r.Top && y < r.Bottom;
}

// 1 mm from a towards b.
std::pair<double, double> StepToward(const TQDXBase& a, const TQDXBase& b) {
    // The points must differ, or the length is 0 and the division has no meaning. From (41000,
    // 11000) towards (61000, 11000) the result is (42000, 11000).
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double length = std::hypot(dx, dy);
    return {a.X + 1000 * dx / length, a.Y + 1000 * dy / length};
}

// Whether any point of the leg a-b, sampled every 0.5 mm, lies inside r.
bool LegEnters(const TQDXBase& a, const TQDXBase& b, const TQDXRect& r) {
    const double length = std::hypot(double(b.X - a.X), double(b.Y - a.Y));
    // At least one step, so both ends are tested even on a very short leg. A leg of 20000 gives 40
    // steps.
    const int steps = std::max(1, static_cast<int>(length / 500));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        if (Inside(a.X + t * double(b.X - a.X), a.Y + t * double(b.Y - a.Y), r)) return true;
    }
    return false;
}

struct TLeg {
    TQDXBase a, b;
};

// Whether two axis-parallel legs run along one another for a stretch.
bool RunAlong(const TLeg& l1, const TLeg& l2) {
    // The ends may come in either order. Strictly greater means that touching is no overlap: 0-10
    // and 10-20 give 10 > 10, false, while 0-10 and 5-20 give 10 > 5, true.
    const auto overlap = [](int64_t a1, int64_t a2, int64_t b1, int64_t b2) {
        return std::min(std::max(a1, a2), std::max(b1, b2)) >
               std::max(std::min(a1, a2), std::min(b1, b2));
    };
    // Both legs must lie on the same horizontal, or below on the same vertical. Slanted or
    // crossing legs give false.
    if (l1.a.Y == l1.b.Y && l2.a.Y == l2.b.Y && l1.a.Y == l2.a.Y)
        return overlap(l1.a.X, l1.b.X, l2.a.X, l2.b.X);
    if (l1.a.X == l1.b.X && l2.a.X == l2.b.X && l1.a.X == l2.a.X)
        return overlap(l1.a.Y, l1.b.Y, l2.a.Y, l2.b.Y);
    return false;
}

// The chart as an export draws it, kept beside the test's run for a look.
void SaveLook(TQDXLabelVCL& aLabel, const QString& aName) {
    const TQDXExportPage page = ExportPage(aLabel, 150, 1, true);
    QImage image(page.size.toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a background before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    TQDXDraw draw;
    SetupExportDraw(draw, painter, page, aLabel, 0);
    DrawExportPage(aLabel, draw, page, false);
    // Painting has to end before the image is saved. The picture goes to the temporary directory
    // under the case's name and replaces an earlier one; no check depends on it.
    painter.end();
    image.save(QDir::temp().filePath(QStringLiteral("mermaid_links_%1.png").arg(aName)));
}

// Each chart is loaded once and checked in two passes: first the links against one another, then
// each link alone, at its ends, along its legs and in the direction it leaves and enters. The loop
// case joins a shape to itself, so both ends belong to the same shape.
TEST(MermaidLinkEnds, EveryLinkLeavesAndEntersItsShapesOutwardAtPointsTheToolPicks) {
    struct TCase {
        const char* name;
        const char* text;
        size_t links;
    };
    const TCase cases[] = {{"decision", kDecisionChart, 5},
                           {"row", kRowChart, 3},
                           {"loop", "graph TD\n A[Again] --> A", 1},
                           {"fan", "graph LR\n A --> C\n A --> D\n B --> D\n D --> A", 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQDXLabelVCL label;
        label.Measure()->SetPaperSizeMM(160, 110);
        label.Measure()->SetLabelSizeMM(160, 110);
        ASSERT_TRUE(LoadMermaid(&label, QString::fromUtf8(c.text)));
        const std::vector<TQDXLink*> links = ItemsOf<TQDXLink>(label);
        ASSERT_EQ(links.size(), c.links);
        SaveLook(label, QString::fromUtf8(c.name));
        // Links may share the connection point they leave or enter by, not a stretch elsewhere.
        std::vector<std::vector<TLeg>> legs;
        for (TQDXLink* l : links) {
            const std::vector<TQDXBase> path =
                PathOf(*l, *ShapeOf(label, l->FromID()), *ShapeOf(label, l->ToID()));
            legs.emplace_back();
            // Keeps only the inner legs, since the first and last may be shared at a common
            // connection point. Of five points, which make four legs, the second and third are
            // kept. A straight link adds an empty entry, so the indices still match the links.
            for (size_t i = 1; i < path.size(); ++i)
                if (i > 1 && i + 1 < path.size()) legs.back().push_back({path[i - 1], path[i]});
        }
        for (size_t i = 0; i < legs.size(); ++i)
            for (size_t j = i + 1; j < legs.size(); ++j)
                for (const TLeg& l1 : legs[i])
                    for (const TLeg& l2 : legs[j])
                        EXPECT_FALSE(RunAlong(l1, l2)) << "links " << i + 1 << " and " << j + 1;
        for (TQDXLink* l : links) {
            TQDXFlow* from = ShapeOf(label, l->FromID());
            TQDXFlow* to = ShapeOf(label, l->ToID());
            ASSERT_TRUE(from && to);
            SCOPED_TRACE((from->GetID() + QStringLiteral(" to ") + to->GetID()).toStdString());
            const std::pair<TQDXFlow*, int16_t> ends[] = {{from, l->FromIndex()},
                                                          {to, l->ToIndex()}};
            for (const auto& [shape, pos] : ends) {
                const TQDXBase at = shape->LinkPoint(static_cast<uint16_t>(pos));
                // Asks the shape which connection point it picks at exactly this spot. It must
                // answer with the link's own index; otherwise the imported link would sit where a
                // drawn one does not.
                TQDLink picked;
                picked.Reset(true, true);
                ASSERT_TRUE(shape->CheckLink(at.X, at.Y, picked)) << "position " << pos;
                EXPECT_EQ(picked.PosFrom, pos);
                EXPECT_TRUE(OnOutline(at, shape->BoundsRect())) << "position " << pos;
            }
            const std::vector<TQDXBase> path = PathOf(*l, *from, *to);
            for (size_t i = 1; i < path.size(); ++i) {
                // Fatal, because a leg of no length has no direction and StepToward below would
                // divide by zero.
                ASSERT_FALSE(path[i].X == path[i - 1].X && path[i].Y == path[i - 1].Y)
                    << "a leg of no length";
                // The link's own two shapes are tested as well, so a route may not cut back
                // through the shape it comes from or goes to.
                for (const TQDXFlow* other : ItemsOf<TQDXFlow>(label))
                    EXPECT_FALSE(LegEnters(path[i - 1], path[i], other->BoundsRect()))
                        << "leg " << i << " runs through " << other->GetID().toStdString();
            }
            // One millimetre along the first leg must be clear of the shape. Testing the outline
            // too rejects a leg that slides along the side, which never gets strictly inside. The
            // step is rounded because the outline test compares whole units.
            const auto [ox, oy] = StepToward(path[0], path[1]);
            EXPECT_FALSE(Inside(ox, oy, from->BoundsRect()) ||
                         OnOutline({std::llround(ox), std::llround(oy)}, from->BoundsRect()))
                << "leaves its start outward";
            // Walks backwards from the end, so entering from outside is the same test as leaving
            // outward.
            const auto [ix, iy] = StepToward(path.back(), path[path.size() - 2]);
            EXPECT_FALSE(Inside(ix, iy, to->BoundsRect()) ||
                         OnOutline({std::llround(ix), std::llround(iy)}, to->BoundsRect()))
                << "enters its end from outside";
        }
    }
}

// Neighbours are joined straight across the gap between them, at the middles of their sides.
TEST(MermaidLinkEnds, NeighboursInTheRowAreJoinedStraightAcrossTheGap) {
    TQDXLabelVCL label;
    ASSERT_TRUE(LoadMermaid(&label, QString::fromUtf8(kRowChart)));
    for (const TQDXLink* l : ItemsOf<TQDXLink>(label)) {
        EXPECT_EQ(l->LinkType(), TQDLinkType::ltDirLine);
        // Position 7 is the middle of the right side and 15 that of the left. Shapes run from y
        // 1000 to 21000, so the middle is 11000; the first ends at x 41000 and the next starts at
        // 61000, which leaves the 20000 checked below.
        EXPECT_EQ(l->FromIndex(), 7);
        EXPECT_EQ(l->ToIndex(), 15);
        const TQDXBase a = ShapeOf(label, l->FromID())->LinkPoint(7);
        const TQDXBase b = ShapeOf(label, l->ToID())->LinkPoint(15);
        EXPECT_EQ(a.Y, 11000);
        EXPECT_EQ(b.Y, 11000);
        EXPECT_EQ(b.X - a.X, 20000);
    }
}

} // namespace
} // namespace qdx::vcl
