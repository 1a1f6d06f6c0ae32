#pragma once

// The processor time of the whole process, its other threads included (an export's or a print's
// thread, the crossing worker), in seconds.

#include <ctime>

namespace qdx::bench {

inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace qdx::bench
