#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qdx {

using T2DByteArray = std::vector<std::vector<uint8_t>>;

// A rectangular matrix of byte cells: 0 light module, 1 dark module, 255 not yet set.
// X counts columns from the left, Y rows from the top; the cell (X, Y) is Bytes[Y][X].
class TByteMatrix {
public:
    TByteMatrix(int32_t aWidth, int32_t aHeight);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    // The cell at column aX, row aY; -1 for a cell not yet set.
    int32_t Get(int32_t aX, int32_t aY) const {
        const uint8_t cell = Bytes[static_cast<size_t>(aY)][static_cast<size_t>(aX)];
        return cell == 255 ? -1 : cell;
    }
    void SetBoolean(int32_t aX, int32_t aY, bool aValue) {
        Bytes[static_cast<size_t>(aY)][static_cast<size_t>(aX)] = aValue ? 1 : 0;
    }
    // Stores the low byte of aValue, so -1 marks the cell as not set.
    void SetInteger(int32_t aX, int32_t aY, int32_t aValue) {
        Bytes[static_cast<size_t>(aY)][static_cast<size_t>(aX)] = static_cast<uint8_t>(aValue);
    }
    void Clear(uint8_t aValue);

    const T2DByteArray& GetArray() const { return Bytes; }
    T2DByteArray& GetArray() { return Bytes; }

    bool operator==(const TByteMatrix&) const = default;

private:
    T2DByteArray Bytes;
    int32_t FWidth;
    int32_t FHeight;
};

} // namespace qdx
