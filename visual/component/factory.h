#pragma once

// Items made by code: each operation creates one renderer on the given label, gives it its
// geometry, styles it from the label's active layer and returns it. Base forms take base
// units; the label-unit forms take the label's display unit.

#include <cstddef>
#include <cstdint>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TQDXLine;
class TQDXPoint;

class TQDXFactory {
public:
    TQDXFactory() = delete;

    // The resolution of the screen the editor runs on; kept for the hosts that set it, read by
    // nothing that draws.
    static void SetDPI(int32_t aDPIX, int32_t aDPIY);

    // The tests every point list passes before anything is created: at least aMinValues
    // coordinates (polygons in base units ask for three points), and whole x, y pairs.
    static void CheckPointValues(std::size_t aCount, std::size_t aMinValues);

    static TQDXPoint* AddBasePoint(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1);
    static TQDXPoint* AddPoint(TQDXBaseLabel* aOwner, float x1, float y1);
    static TQDXLine* AddBaseLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                 int64_t y2);
    static TQDXLine* AddLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2);

private:
    static inline int32_t fDPIX = 96;
    static inline int32_t fDPIY = 96;
};

} // namespace qdx::vcl
