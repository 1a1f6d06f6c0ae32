// 10,000 step links between 5,000 flowchart shapes: recalculating every route and every bounds
// rectangle. Each link asks the label for its two end items by internal number at each use, so
// the lookup of the ends is what this measures beside the routing itself.

#include "runtime/items/link.h"
#include "runtime/items/flow.h"
#include "runtime/items/headless_items.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

constexpr int kShapes = 5000;
constexpr int kLinks = 10000;

using THeadlessFlow = THeadless<TQDXBaseFlow>;
using THeadlessLink = THeadless<TQDXBaseLink>;

// Shapes on a grid of 100 columns, 10 mm boxes 20 mm apart; link i joins shape i to the shape
// two places on, right side to left side, and every other one bottom to top.
std::vector<THeadlessLink*> MakeNetwork(test::THeadlessLabel& aLabel) {
    std::vector<int32_t> ids;
    for (int i = 0; i < kShapes; ++i) {
        auto* shape = new THeadlessFlow(&aLabel, false);
        const int64_t x = int64_t(i % 100) * 20000, y = int64_t(i / 100) * 20000;
        shape->SetBase(1, x, y);
        shape->SetBase(2, x + 10000, y + 10000);
        shape->SetFlowType(TQDXFlowType::ftProcess);
        shape->UpdateBounds();
        ids.push_back(shape->InID());
    }
    std::vector<THeadlessLink*> links;
    for (int i = 0; i < kLinks; ++i) {
        auto* link = new THeadlessLink(&aLabel, false);
        const bool side = i % 2 == 0;
        link->SetLinkType(TQDLinkType::ltStepLineTwoPto);
        link->SetFromID(ids[size_t(i % kShapes)]);
        link->SetToID(ids[size_t((i + 2) % kShapes)]);
        link->SetFromIndex(side ? 7 : 11);
        link->SetToIndex(side ? 15 : 3);
        links.push_back(link);
    }
    return links;
}

void BM_RouteAndBounds(benchmark::State& aState) {
    test::THeadlessLabel label;
    const std::vector<THeadlessLink*> links = MakeNetwork(label);
    for (auto _ : aState)
        for (THeadlessLink* link : links)
            link->CalcLinkPoints(true);
    aState.SetItemsProcessed(aState.iterations() * kLinks);
}
BENCHMARK(BM_RouteAndBounds)->Unit(benchmark::kMillisecond);

} // namespace
