#include "runtime/items/dim.h"

#include "runtime/model/dim_style.h"

namespace qdx {

void TQDXBaseDim::SetDimStyle(TQDXDimStyle* aValue) {
    fDimStyle = aValue;
    if (aValue != nullptr) fIdDim = aValue->ID();
}

} // namespace qdx
