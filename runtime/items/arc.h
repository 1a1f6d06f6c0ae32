#pragma once

#include "runtime/model/base_item.h"

#include <cmath>

namespace qdx {

// An arc of a circle: centre, radius, start and end angles (radians) and its direction. The
// three defining points are the start, the middle and the end of the arc.
class TQDXBaseArc : public TQDXBaseItem {
public:
    TQDXBaseArc(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itArc, aPreview) {}

    int64_t BaseCenterX() const { return fCenterX; }
    int64_t BaseCenterY() const { return fCenterY; }
    int64_t BaseRadio() const { return fRadio; }
    double StartAngle() const { return fStartAngle; }
    double EndAngle() const { return fEndAngle; }
    bool ClockWise() const { return fClockWise; }

    void SetArc(int64_t aCx, int64_t aCy, int64_t aRadio, double aStart, double aEnd,
                bool aClockWise) {
        fCenterX = aCx, fCenterY = aCy, fRadio = aRadio;
        fStartAngle = aStart, fEndAngle = aEnd, fClockWise = aClockWise;
    }

    // Defining point 1 to 3; the origin for any other index.
    TQDXPto GetPto(int32_t aIndex) const {
        double angle = 0;
        if (aIndex == 1)
            angle = fStartAngle;
        else if (aIndex == 3)
            angle = fEndAngle;
        else if (aIndex == 2)
            angle = (fStartAngle + fEndAngle) / 2;
        else
            return {};
        return TQDXPto::DefineBase(fCenterX + std::llround(fRadio * std::cos(angle)),
                                   fCenterY + std::llround(fRadio * std::sin(angle)));
    }

protected:
    int64_t fCenterX = 0;
    int64_t fCenterY = 0;
    int64_t fRadio = 0;
    double fStartAngle = 0;
    double fEndAngle = 0;
    bool fClockWise = false;
};

} // namespace qdx
