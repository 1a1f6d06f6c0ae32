#pragma once

// The seconds an iteration took at each size of one benchmark, kept across its cases in a run, and
// the counter "time/time_<smallest>" that compares a size with the smallest timed before it.

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace qdx::bench {

class TSizeTimes {
public:
    void Count(benchmark::State& aState, int aSize, double aSeconds) {
        fSeconds[aSize] = aSeconds;
        const auto smallest = fSeconds.begin();
        if (smallest->first < aSize)
            aState.counters["time/time_" + std::to_string(smallest->first)] =
                aSeconds / smallest->second;
    }

private:
    std::map<int, double> fSeconds;
};

} // namespace qdx::bench
