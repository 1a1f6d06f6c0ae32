#pragma once

namespace qdx {

class TQDXBaseLabel;

// Print settings and the paging state of a print, preview or export run.
class TQDXBasePrintInfo {
public:
    explicit TQDXBasePrintInfo(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXBasePrintInfo(const TQDXBasePrintInfo&) = delete;
    TQDXBasePrintInfo& operator=(const TQDXBasePrintInfo&) = delete;

private:
    TQDXBaseLabel* fOwner;
};

} // namespace qdx
