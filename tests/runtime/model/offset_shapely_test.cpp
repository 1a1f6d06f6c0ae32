// Offset copies of random lines and polylines checked against an independent implementation:
// shapely/make_offset_expectations.py wrote Shapely's parallel offset of each base toward its
// side point with mitre joins. The copy must have the same points within 2 units.

#include "modify_fixture.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The base is in whole units as the label stores it, while the expected points keep the fractions
// that the other implementation computed.
struct TShapelyOffsetCase {
    int64_t d = 0;
    TTrimXY side;
    TTrimPoints base;
    std::vector<std::pair<double, double>> expect;
};

// A line reads: case, distance, side x, side y, n, then n base pairs, then the expected pairs up
// to the end. With n = 2 the base fills fields 5 to 8 and the expected points start at field 9. A
// file that can't be opened gives an empty list.
std::vector<TShapelyOffsetCase> ReadShapelyOffsets() {
    std::vector<TShapelyOffsetCase> cases;
    QFile file(QStringLiteral("shapely/offset_cases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(' ', Qt::SkipEmptyParts);
        // Blank lines and lines that start with another word are skipped.
        if (f.isEmpty() || f[0] != "case") continue;
        TShapelyOffsetCase c;
        c.d = f[1].toLongLong();
        c.side = {f[2].toLongLong(), f[3].toLongLong()};
        const int n = f[4].toInt();
        for (int i = 0; i < n; ++i)
            c.base.emplace_back(f[5 + 2 * i].toLongLong(), f[6 + 2 * i].toLongLong());
        for (int i = 5 + 2 * n; i + 1 < f.size(); i += 2)
            c.expect.emplace_back(f[i].toDouble(), f[i + 1].toDouble());
        cases.push_back(c);
    }
    return cases;
}

TEST(OffsetShapely, LinesAndPolylinesMatchParallelOffsetsWithMitreJoins) {
    const std::vector<TShapelyOffsetCase> cases = ReadShapelyOffsets();
    // Without this count an unreadable file would give no cases, and the loop would pass without
    // checking anything.
    ASSERT_EQ(cases.size(), 300u);
    for (size_t i = 0; i < cases.size(); ++i) {
        const TShapelyOffsetCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i + 1));
        TModifyLabel label;
        // Two points make a line and more make a polyline, so both kinds are covered.
        TQDXBaseItem* base = c.base.size() == 2 ? label.Line(c.base[0].first, c.base[0].second,
                                                             c.base[1].first, c.base[1].second)
                                                : label.Poly(c.base);
        TQDXBaseItem* copy = OffsetPick(label, base, c.d, c.side.first, c.side.second);
        ASSERT_NE(copy, nullptr);
        const TTrimPoints got = PointsOf(*copy);
        // Must hold before the loop, which uses the index of one list in the other.
        ASSERT_EQ(got.size(), c.expect.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(double(got[k].first), c.expect[k].first, 2.0) << "point " << k + 1;
            EXPECT_NEAR(double(got[k].second), c.expect[k].second, 2.0) << "point " << k + 1;
        }
    }
}

} // namespace
} // namespace qdx::test
