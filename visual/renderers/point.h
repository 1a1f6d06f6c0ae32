#pragma once

#include "runtime/model/base_point.h"

namespace qdx::vcl {

// A point item is a circle mark on screen and in exports; it is never printed.
class TQDXPoint : public TQDXBasePoint {
public:
    using TQDXBasePoint::TQDXBasePoint;

    static TQDXPoint* Read(TQDXBaseLabel* aOwner, int32_t aVersion, TBinaryReader& aReader,
                           TQDXReadType aReadType);
    static TQDXPoint* ReadFromJson(TQDXBaseLabel* aOwner, int32_t aVersion,
                                   const TJsonObject& aJson);

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
