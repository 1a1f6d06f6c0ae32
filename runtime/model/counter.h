#pragma once

namespace qdx {

class TQDXBaseLabel;

// A counter that data-bound items can show.
class TQDXCounter {
public:
    explicit TQDXCounter(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXCounter(const TQDXCounter&) = delete;
    TQDXCounter& operator=(const TQDXCounter&) = delete;

private:
    TQDXBaseLabel* fOwner;
};

} // namespace qdx
