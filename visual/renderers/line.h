#pragma once

#include "runtime/items/line.h"

namespace qdx::vcl {

class TQDXLine : public TQDXBaseLine {
public:
    using TQDXBaseLine::TQDXBaseLine;

    static TQDXLine* Read(TQDXBaseLabel* aOwner, int32_t aVersion, TBinaryReader& aReader,
                          TQDXReadType aReadType);
    static TQDXLine* ReadFromJson(TQDXBaseLabel* aOwner, int32_t aVersion,
                                  const TJsonObject& aJson);

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
