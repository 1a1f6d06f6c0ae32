/*
 * Stores a style pointer; a null one leaves fIdDim as it was.
 */
#include "support/kind_doubles.h"

#include "runtime/model/dim_style.h"

namespace qdx::test {

void TDimKind::SetDimStyle(TQDXDimStyle* aValue) {
    fDimStyle = aValue;
    if (aValue != nullptr) fIdDim = aValue->ID();
}

} // namespace qdx::test
