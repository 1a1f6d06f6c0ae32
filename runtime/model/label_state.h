#pragma once

#include "runtime/core/flags.h"
#include "runtime/core/types.h"

#include <atomic>
#include <cstdint>

namespace qdx {

// The label's state flags as one atomic word: the print thread adds and removes lsPrint while
// the user interface thread changes the others, and neither may lose the other's change.
class TQDXAtomicStates {
public:
    void Add(TQDXLabelState aState) {
        if (const uint16_t bit = Bit(aState)) fBits.fetch_or(bit);
    }
    void Remove(TQDXLabelState aState) {
        if (const uint16_t bit = Bit(aState)) fBits.fetch_and(static_cast<uint16_t>(~bit));
    }
    bool Contains(TQDXLabelState aState) const { return (fBits.load() & Bit(aState)) != 0; }
    TQDXLabelStateOptions Value() const { return TQDXLabelStateOptions::FromBits(fBits.load()); }

private:
    static uint16_t Bit(TQDXLabelState aState) {
        const auto n = static_cast<unsigned>(Ord(aState));
        return n <= 15 ? static_cast<uint16_t>(1u << n) : 0;
    }

    std::atomic<uint16_t> fBits{0};
};

// What Clear frees and resets. cleBaseLayer and cleBaseStyle are not part of cleAll: only the
// destructor and the readers remove the first layer or style.
enum class TQDXClearOpt : uint8_t {
    cleAll,
    cleUndoRedo,
    cleItems,
    cleSelection,
    cleSymbols,
    clePreview,
    cleLayers,
    cleBaseLayer,
    cleCounters,
    cleDimStyles,
    cleBaseStyle,
    cleValList,
    cleAskList
};
using TQDXClearOpts = TFlags<TQDXClearOpt, uint16_t>;

} // namespace qdx
