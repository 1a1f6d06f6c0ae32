// Throughput of the crossing routines the editor's background intersection cache runs for
// every pair of visible items: segment/segment and segment/arc (line/circle plus the angle test).

#include "runtime/geometry/draw2d.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace qdx;

namespace {

struct Segment {
    int64_t x1, y1, x2, y2;
};

// Angles are in radians. Start and end are drawn independently, so end may be smaller than start,
// and clockWise settles which way round the arc runs.
struct Arc {
    int64_t cx, cy, r;
    double start, end;
    bool clockWise;
};

std::vector<Segment> RandomSegments(size_t aCount, int64_t aSpan) {
    // A fixed seed gives the same segments on each run, so timings of two builds compare the same
    // work.
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<int64_t> coord(0, aSpan);
    std::vector<Segment> out(aCount);
    for (auto& s : out)
        s = {coord(rng), coord(rng), coord(rng), coord(rng)};
    return out;
}

std::vector<Arc> RandomArcs(size_t aCount, int64_t aSpan) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int64_t> coord(0, aSpan);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    std::vector<Arc> out(aCount);
    // A quarter of the span plus 1 keeps the radius above zero: at a span of 300,000 it runs from
    // 1 to 75,001.
    for (auto& a : out)
        a = {coord(rng), coord(rng), coord(rng) / 4 + 1, angle(rng), angle(rng), bool(rng() & 1)};
    return out;
}

void BM_SegmentSegment(benchmark::State& state) {
    const auto segs = RandomSegments(1024, state.range(0));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Segment& a = segs[i & 1023];
        // The mask wraps the index only because the count, 1024, is a power of two. The two
        // indices differ by 6i + 3, which is odd, so a segment never meets itself; i = 146 pairs
        // 146 with 1.
        const Segment& b = segs[(i * 7 + 3) & 1023];
        int64_t xi, yi;
        hits += TDraw2D::IntersectLines(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, true, true,
                                        xi, yi);
        ++i;
    }
    // Using the sum keeps the optimizer from dropping the loop's work.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_SegmentArc(benchmark::State& state) {
    const auto segs = RandomSegments(1024, state.range(0));
    const auto arcs = RandomArcs(1024, state.range(0));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Segment& s = segs[i & 1023];
        const Arc& a = arcs[(i * 5 + 1) & 1023];
        // Room for two crossings as x, y pairs; only the first n pairs are read.
        int64_t p[4];
        const int16_t n = TDraw2D::LineCrossCircle(s.x1, s.y1, s.x2, s.y2, a.cx, a.cy, a.r, p[0],
                                                   p[1], p[2], p[3]);
        for (int k = 0; k < n; ++k) {
            // atan2 yields -pi to pi, while the arcs' angles run from 0 to 2 pi.
            const double ang = TDraw2D::NormalizeAngle(
                std::atan2(double(p[2 * k + 1] - a.cy), double(p[2 * k] - a.cx)));
            hits += TDraw2D::ArcContainsAngle(a.start, a.end, ang, a.clockWise);
        }
        ++i;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

} // namespace

// Spans of a 30 cm label and of a 1000 km map drawing, in base units.
BENCHMARK(BM_SegmentSegment)->Arg(300'000)->Arg(1'000'000'000);
BENCHMARK(BM_SegmentArc)->Arg(300'000)->Arg(1'000'000'000);
