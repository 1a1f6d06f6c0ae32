#pragma once

#include "runtime/core/types.h"

#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// Print settings and the paging state of a print, preview or export run.
class TQDXBasePrintInfo {
public:
    explicit TQDXBasePrintInfo(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXBasePrintInfo(const TQDXBasePrintInfo&) = delete;
    TQDXBasePrintInfo& operator=(const TQDXBasePrintInfo&) = delete;

    // Labels printed when no data source fills them, copies of each label or record, and what
    // kind of data the current run is filled with.
    int32_t NumLabs() const { return fLabs; }
    int32_t Repetition() const { return fRepetition; }
    TQDXFillType FillType() const { return fFillType; }

private:
    TQDXBaseLabel* fOwner;
    int32_t fLabs = 1;
    int32_t fRepetition = 1;
    TQDXFillType fFillType = TQDXFillType::ftNone;
};

} // namespace qdx
