#pragma once

namespace qdx {

class TQDXBaseLabel;

// Document settings: terminator size, link colours and gap.
class TQDXSettings {
public:
    explicit TQDXSettings(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXSettings(const TQDXSettings&) = delete;
    TQDXSettings& operator=(const TQDXSettings&) = delete;

private:
    TQDXBaseLabel* fOwner;
};

} // namespace qdx
