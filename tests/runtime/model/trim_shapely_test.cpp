// Random trim scenes checked against an independent implementation: shapely/make_trim_cases.py
// wrote what Shapely leaves of each target once it is split at the cutting edges and the piece
// under the pick is dropped. The trim must leave the same pieces within 2 units.

#include "trim_fixture.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>

namespace qdx::test {
namespace {

using TShapePiece = std::vector<std::pair<double, double>>;

// Reads trim scenes from a text file, rebuilds each one on a fresh label, trims it and compares
// the pieces left with the expected ones. ReadShapeScenes collects a scene from several lines and
// keeps each edge as text fields, which MakeShapeEdge later turns into an item on the label.
// Pieces are matched by SamePiece, whatever their order or direction. The edges must be created
// before the target, because the results are picked out by item number.
struct TShapeScene {
    int id = 0;
    QString kind;
    TTrimXY pick;
    TTrimPoints target;
    std::vector<QStringList> edges;
    std::vector<TShapePiece> expect;
};

// The path is relative, so the test depends on its working directory. A file that cannot be opened
// gives an empty list, which the test's minimum scene count turns into a failure.
std::vector<TShapeScene> ReadShapeScenes() {
    std::vector<TShapeScene> scenes;
    QFile file(QStringLiteral("shapely/trim_cases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return scenes;
    QTextStream in(&file);
    TShapeScene scene;
    // aAt is the index of the field before the first coordinate: with 1, fields 2 and 3 make the
    // first point. A last field without a partner is dropped.
    const auto pairsFrom = [](const QStringList& aF, int aAt) {
        TShapePiece points;
        for (int i = aAt + 1; i + 1 < aF.size(); i += 2)
            points.emplace_back(aF[i].toDouble(), aF[i + 1].toDouble());
        return points;
    };
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith('#')) continue;
        if (f[0] == "scene") {
            // Replacing the whole struct also empties the target, edges and expected pieces;
            // otherwise they would pile up from scene to scene.
            scene =
                TShapeScene{f[1].toInt(), f[2], {f[3].toLongLong(), f[4].toLongLong()}, {}, {}, {}};
        } else if (f[0] == "target") {
            for (const auto& [x, y] : pairsFrom(f, 1))
                scene.target.emplace_back(std::llround(x), std::llround(y));
        } else if (f[0] == "edge") {
            // Dropping the leading word leaves the edge's kind as field 0, where MakeShapeEdge
            // looks for it.
            scene.edges.push_back(f.mid(1));
        } else if (f[0] == "expect") {
            scene.expect.push_back(pairsFrom(f, 1));
        } else if (f[0] == "end") {
            // A scene counts only once its end line is read, so one cut off by the end of the file
            // is left out.
            scenes.push_back(scene);
        }
    }
    return scenes;
}

// The numbers start after the kind, so v[0] is field 1. Lines, rectangles and circles use v from
// index 0, while chains skip v[0] and take points from v[1] on. Any kind not named here becomes a
// polygon.
TQDXBaseItem* MakeShapeEdge(TTrimLabel& aLabel, const QStringList& aF) {
    std::vector<int64_t> v;
    for (int i = 1; i < aF.size(); ++i)
        v.push_back(aF[i].toLongLong());
    const auto chain = [&] {
        TTrimPoints points;
        for (size_t i = 1; i + 1 < v.size(); i += 2)
            points.emplace_back(v[i], v[i + 1]);
        return points;
    };
    if (aF[0] == "line") return aLabel.Line(v[0], v[1], v[2], v[3]);
    if (aF[0] == "rect") return aLabel.Rect(v[0], v[1], v[2], v[3]);
    if (aF[0] == "circle") return aLabel.Circle(v[0], v[1], v[2]);
    if (aF[0] == "polyline") return aLabel.Poly(chain());
    return aLabel.Polygon(chain());
}

// Takes the shortest distance to any segment, with the foot of the perpendicular clamped to the
// segment. From (13, 4) to the segment (0, 0) to (10, 0), t is 1.3, clamped to 1, and the distance
// is 5. A piece with fewer than two points gives infinity.
double ShapeDistance(double aX, double aY, const TShapePiece& aPiece) {
    double best = INFINITY;
    for (size_t i = 0; i + 1 < aPiece.size(); ++i) {
        const auto [x1, y1] = aPiece[i];
        const auto [x2, y2] = aPiece[i + 1];
        const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
        // A segment without length is treated as its start point, which avoids dividing by zero.
        const double t = l2 == 0 ? 0 : std::clamp(((aX - x1) * dx + (aY - y1) * dy) / l2, 0.0, 1.0);
        best = std::min(best, std::hypot(aX - (x1 + t * dx), aY - (y1 + t * dy)));
    }
    return best;
}

// Both pieces run between the same ends and each vertex lies on the other piece.
bool SamePiece(const TShapePiece& aA, const TShapePiece& aB) {
    const auto near = [](std::pair<double, double> p, std::pair<double, double> q) {
        return std::hypot(p.first - q.first, p.second - q.second) <= 2.0;
    };
    // The trim may leave a piece running the other way from the expected one, so the ends are
    // tried both ways round.
    const bool ends = (near(aA.front(), aB.front()) && near(aA.back(), aB.back())) ||
                      (near(aA.front(), aB.back()) && near(aA.back(), aB.front()));
    if (!ends) return false;
    for (const auto& [x, y] : aA)
        if (ShapeDistance(x, y, aB) > 2.0) return false;
    // Both directions are needed: a straight piece between the ends of a bent one has all its
    // vertices on it, and only the bent piece's corner reveals the difference.
    for (const auto& [x, y] : aB)
        if (ShapeDistance(x, y, aA) > 2.0) return false;
    return true;
}

TEST(TrimShapely, RandomScenesAgreeWithShapelysSplitAndDrop) {
    const std::vector<TShapeScene> scenes = ReadShapeScenes();
    ASSERT_GE(scenes.size(), 300u);
    for (const TShapeScene& scene : scenes) {
        SCOPED_TRACE(testing::Message() << "scene " << scene.id);
        TTrimLabel label;
        std::vector<TQDXBaseItem*> edges;
        for (const QStringList& edge : scene.edges)
            edges.push_back(MakeShapeEdge(label, edge));
        const bool line = scene.kind == "line";
        TQDXBaseItem* target = line ? label.Line(scene.target[0].first, scene.target[0].second,
                                                 scene.target[1].first, scene.target[1].second)
                                    : label.Poly(scene.target);
        label.ClearSelection(false);
        for (TQDXBaseItem* edge : edges)
            label.AddToSelection(edge, false);
        const auto [px, py] = scene.pick;
        // Every scene has to cut something. A failed ASSERT ends the whole test at that scene,
        // while a piece that finds no match below is reported and the loop goes on.
        ASSERT_TRUE(line ? label.TrimLineAtSelection(target, px, py)
                         : label.TrimPolyLineEnd(target, px, py));

        std::vector<TShapePiece> got;
        // Items are numbered from 1 and the edges take the first numbers, so with three edges the
        // target is item 4 and any piece split off follows it.
        for (int32_t i = static_cast<int32_t>(edges.size()) + 1; i <= label.GetItemsCount(); ++i) {
            TShapePiece piece;
            for (const auto& [x, y] : PointsOf(*label.GetItem(i), line ? 2 : 0))
                piece.emplace_back(double(x), double(y));
            got.push_back(piece);
        }
        // The loop below looks only for expected pieces, so this count is what catches a surplus
        // one.
        ASSERT_EQ(got.size(), scene.expect.size());
        for (const TShapePiece& want : scene.expect)
            EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                                    [&](const TShapePiece& aGot) { return SamePiece(aGot, want); }))
                << "no piece from (" << want.front().first << ", " << want.front().second << ")";
    }
}

} // namespace
} // namespace qdx::test
