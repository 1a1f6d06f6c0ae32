#include "runtime/model/layer.h"

#include "runtime/model/label.h"

namespace qdx {

TQDXLayer::TQDXLayer(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                     TAlphaColor aBackColor)
    : fOwner(aOwner), fName(aName), fColor(aColor), fBackColor(aBackColor) {
    fOwner->AdoptLayer(this);
}

} // namespace qdx
