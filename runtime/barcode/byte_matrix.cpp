/*
 * Builds the cells as one vector per row, all 0, and refills them in place; a negative dimension
 * counts as zero.
 */
#include "runtime/barcode/byte_matrix.h"

#include <algorithm>

namespace qdx {

TByteMatrix::TByteMatrix(int32_t aWidth, int32_t aHeight)
    : FWidth(std::max(aWidth, 0)), FHeight(std::max(aHeight, 0)) {
    Bytes.assign(static_cast<size_t>(FHeight),
                 std::vector<uint8_t>(static_cast<size_t>(FWidth), 0));
}

void TByteMatrix::Clear(uint8_t aValue) {
    for (std::vector<uint8_t>& row : Bytes)
        std::fill(row.begin(), row.end(), aValue);
}

} // namespace qdx
