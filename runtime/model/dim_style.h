#pragma once

#include "runtime/core/colors.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// A named dimension style; dimensions refer to it by its number.
class TQDXDimStyle {
public:
    // Appends the new style to aOwner's style list, which owns it from then on. With aAddID the
    // style takes a number one above the greatest of the other styles; with aSetActive it
    // becomes the active style.
    TQDXDimStyle(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                 TAlphaColor aFillColor, bool aAddID, bool aSetActive);

    TQDXDimStyle(const TQDXDimStyle&) = delete;
    TQDXDimStyle& operator=(const TQDXDimStyle&) = delete;

    int16_t ID() const { return fID; }
    QString Name() const { return fName; }
    TAlphaColor DimColor() const { return fDimColor; }
    TAlphaColor FillColor() const { return fFillColor; }
    void AsignId();

private:
    TQDXBaseLabel* fOwner;
    int16_t fID = 0;
    QString fName;
    TAlphaColor fDimColor = 0xFF808080;
    TAlphaColor fFillColor = 0xFF808080;
};

} // namespace qdx
