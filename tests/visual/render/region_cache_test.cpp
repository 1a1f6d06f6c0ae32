// The regions of wide pens kept for the whole process: a scroll over a curve reaching kilometres
// off the sheet, on the editor's thread or a worker's, holds no more than the cache's budget, and
// an item that does not change is not worked out again by the next output.

#include "visual/render/region_cache.h"
#include "visual/render/stroke_path.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace qdx::vcl {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define QDX_TEST_QUARANTINE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QDX_TEST_QUARANTINE 1
#endif
#endif

// What the process may hold more after the regions went, in megabytes: the budget and what the
// allocator keeps back of the regions it let go. AddressSanitizer keeps every freed block in its
// quarantine, up to 256 MB, so there only the cache's own count tells what it holds.
#ifdef QDX_TEST_QUARANTINE
constexpr int64_t kHeldMegabytes = 256 + 24;
#else
constexpr int64_t kHeldMegabytes = 24;
#endif

// What the process holds now (VmRSS), in megabytes.
int64_t ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) / 1024;
    return 0;
}

// A Bezier of 32,767 points in millimetres: a tight loop on the sheet, which a 5 mm pen turns
// inside out, then curves running 10 km off it and on out there.
QPainterPath LoopAndFarCurves() {
    QPainterPath path;
    path.moveTo(100, 20);
    path.cubicTo(103, 17, 97, 17, 100, 20);
    for (int k = 0; path.elementCount() + 3 <= 32'767; ++k)
        path.cubicTo(1e7, 20 + k, 1e7 + k, 5e6, 1e7 - k, 1e6 + k);
    return path;
}

// The editor at 400 % on a 1024 x 768 view, scrolled right in 200 steps of 5 pixels over the
// loop.
void Scroll(const QPainterPath& aPath) {
    constexpr double kPixelsPerMM = 4 * 96 / 25.4;
    QImage view(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPen pen(Qt::black, 5);
    for (int step = 0; step < 200; ++step) {
        view.fill(Qt::white);
        QPainter painter(&view);
        painter.translate(-5.0 * step - 1000, 0);
        painter.scale(kPixelsPerMM, kPixelsPerMM);
        painter.setPen(pen);
        DrawStroked(painter, aPath);
    }
}

// Keeps the shared cache's budget for a test and puts it back, emptied.
class RegionCache : public testing::Test {
protected:
    // Small enough that a scroll fills it: the oldest regions go.
    static constexpr size_t kBudget = size_t(256) << 10;
    void SetUp() override {
        fWas = TRegionCache::Shared().Budget();
        TRegionCache::Shared().Clear();
        TRegionCache::Shared().SetBudget(kBudget);
    }
    void TearDown() override {
        TRegionCache::Shared().Clear();
        TRegionCache::Shared().SetBudget(fWas);
    }
    size_t fWas = 0;
};

TEST_F(RegionCache, ScrollOverAFarCurveStaysWithinTheBudget) {
    const QPainterPath path = LoopAndFarCurves();
    ASSERT_EQ(path.elementCount(), 32'767);
    const int64_t before = ResidentMegabytes();
    Scroll(path);
    const TRegionCache& cache = TRegionCache::Shared();
    EXPECT_GT(cache.Count(), 0u);
    EXPECT_LT(cache.Count(), 200u) << "the oldest regions go";
    EXPECT_LE(cache.Bytes(), kBudget);
    // The budget and what the allocator keeps back of the regions it let go; copies of the whole
    // curve as keys held 70 MB and more here.
    EXPECT_LT(ResidentMegabytes() - before, kHeldMegabytes);
}

TEST_F(RegionCache, WorkerThreadsEntriesStayWithinTheBudgetAfterItEnds) {
    const QPainterPath path = LoopAndFarCurves();
    const int64_t before = ResidentMegabytes();
    std::thread([&] { Scroll(path); }).join();
    TRegionCache& cache = TRegionCache::Shared();
    EXPECT_GT(cache.Count(), 0u);
    EXPECT_LE(cache.Bytes(), kBudget);
    EXPECT_LT(ResidentMegabytes() - before, kHeldMegabytes);
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Count(), 0u);
}

// A circle 7 mm across under a 15 mm pen, drawn as the editor draws it at 100 %.
void DrawWideCircle(QImage& aImage) {
    aImage.fill(Qt::white);
    QPainter painter(&aImage);
    painter.scale(96 / 25.4, 96 / 25.4);
    painter.setPen(QPen(Qt::black, 15));
    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 7, 7));
    DrawStroked(painter, circle);
}

TEST_F(RegionCache, NextOutputOnAnyThreadFindsWhatTheLastWorkedOut) {
    TRegionCache& cache = TRegionCache::Shared();
    QImage first(200, 200, QImage::Format_ARGB32_Premultiplied);
    std::thread([&] { DrawWideCircle(first); }).join();
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Hits(), 0u);
    QImage second(200, 200, QImage::Format_ARGB32_Premultiplied);
    DrawWideCircle(second);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(second, first);
    // Cleared, the region is worked out again, alike.
    cache.Clear();
    DrawWideCircle(second);
    EXPECT_EQ(cache.Hits(), 0u);
    EXPECT_EQ(second, first);
}

TEST(RegionCacheBudget, LetsGoOfTheLeastLatelyUsedFirst) {
    QPainterPath region;
    region.addRect(0, 0, 1, 1);
    const size_t entry = TRegionCache::kEntryBytes + 5 * sizeof(QPainterPath::Element);
    TRegionCache cache(4 * entry);
    const auto key = [](int aIndex) {
        TRegionDigester digester;
        digester.Add(aIndex);
        return digester.Digest();
    };
    for (int i = 0; i < 4; ++i)
        cache.Keep(key(i), region);
    ASSERT_EQ(cache.Bytes(), 4 * entry);
    ASSERT_TRUE(cache.Find(key(0)));
    cache.Keep(key(4), region);
    EXPECT_EQ(cache.Bytes(), 4 * entry);
    EXPECT_TRUE(cache.Find(key(0)));
    EXPECT_FALSE(cache.Find(key(1)));
    EXPECT_EQ(cache.Find(key(4))->elementCount(), 5);
    // A region over a quarter of the budget is worked out each time instead.
    QPainterPath large;
    for (int i = 0; i < 100; ++i)
        large.addRect(i, 0, 1, 1);
    cache.Keep(key(5), large);
    EXPECT_FALSE(cache.Find(key(5)));
    cache.SetBudget(2 * entry);
    EXPECT_EQ(cache.Count(), 2u);
}

TEST(RegionDigest, FollowsEveryWordAndItsPlace) {
    const auto digest = [](std::initializer_list<double> aWords) {
        TRegionDigester digester;
        for (const double w : aWords)
            digester.Add(w);
        return digester.Digest();
    };
    EXPECT_EQ(digest({1, 2, 3}), digest({1, 2, 3}));
    EXPECT_NE(digest({1, 2, 3}), digest({1, 3, 2}));
    EXPECT_NE(digest({1, 2, 3}), digest({1, 2, 3, 0}));
    EXPECT_NE(digest({1, 2, 3}), digest({1, 2, std::nextafter(3.0, 4.0)}));
    EXPECT_EQ(digest({0.0}), digest({-0.0}));
}

} // namespace
} // namespace qdx::vcl
