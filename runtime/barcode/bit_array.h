#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qdx {

// A growable bit sequence read in append order. Multi-bit values go in most significant bit
// first, so the sequence reads like the symbol's bit stream.
class TBitArray {
public:
    TBitArray() : Bits(1, 0) {}
    // Reserves room for aSize bits; the sequence itself stays empty.
    explicit TBitArray(int32_t aSize);

    int32_t GetSize() const { return Size; }
    int32_t GetSizeInBytes() const { return (Size + 7) / 8; }

    bool Get(int32_t aIndex) const { return (Bits[aIndex / 32] >> (aIndex % 32)) & 1u; }
    void SetBit(int32_t aIndex) { Bits[aIndex / 32] |= 1u << (aIndex % 32); }

    void AppendBit(bool aBit);
    // The aNumBits low bits of aValue, most significant first.
    void AppendBits(uint32_t aValue, int32_t aNumBits);
    void AppendBitArray(const TBitArray& aOther);

    // Packs aNumBytes bytes starting at bit aBitOffset into aSource from aOffset on, the first
    // bit of each byte as its most significant.
    void ToBytes(int32_t aBitOffset, std::vector<uint8_t>& aSource, int32_t aOffset,
                 int32_t aNumBytes) const;

    // Exclusive-or with an array of the same length; arrays of other lengths are left alone.
    void XorOperation(const TBitArray& aOther);

private:
    void EnsureCapacity(int32_t aSize);

    std::vector<uint32_t> Bits;
    int32_t Size = 0;
};

} // namespace qdx
