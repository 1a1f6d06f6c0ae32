#pragma once

namespace qdx {

class TQDXBaseLabel;

// A counter that data-bound items can show.
class TQDXCounter {
public:
    explicit TQDXCounter(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXCounter(const TQDXCounter&) = delete;
    TQDXCounter& operator=(const TQDXCounter&) = delete;

    // Whether a printable item shows the counter, and back to its start value.
    bool Active() const { return fActive; }
    void Reset() {}

private:
    TQDXBaseLabel* fOwner;
    bool fActive = false;
};

} // namespace qdx
