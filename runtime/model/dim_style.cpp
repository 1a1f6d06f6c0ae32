#include "runtime/model/dim_style.h"

#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

TQDXDimStyle::TQDXDimStyle(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                           TAlphaColor aFillColor, bool aAddID, bool aSetActive)
    : fOwner(aOwner), fName(aName), fDimColor(aColor), fFillColor(aFillColor) {
    fOwner->AdoptDimStyle(this, aSetActive);
    if (aAddID) AsignId();
}

void TQDXDimStyle::AsignId() {
    int32_t highest = 0;
    for (int32_t i = 1; i <= fOwner->GetDimStylesCount(); ++i) {
        const TQDXDimStyle* style = fOwner->GetDimStyle(i);
        if (style != this) highest = std::max<int32_t>(highest, style->ID());
    }
    fID = static_cast<int16_t>(highest + 1);
}

} // namespace qdx
