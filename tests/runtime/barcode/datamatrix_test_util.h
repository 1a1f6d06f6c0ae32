#pragma once

#include "zxing_decode.h"

#include <QByteArray>

#include <cstdint>

namespace qdx::test {

// A module matrix of rows x cols bytes (1 dark) as rows of booleans.
inline ModuleRows MatrixRows(const QByteArray& aMatrix, int aCols, int aRows) {
    ModuleRows rows(static_cast<size_t>(aRows), std::vector<bool>(static_cast<size_t>(aCols)));
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aCols; ++c)
            rows[r][c] = aMatrix[qsizetype(r) * aCols + c] != 0;
    return rows;
}

} // namespace qdx::test
