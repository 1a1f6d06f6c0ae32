/*
 * Keeps the sequence in 32-bit words, bit i in word i / 32 at position i % 32. New words come in
 * zeroed and appending writes just the one bits, so a zero bit is appended by moving Size alone.
 */
#include "runtime/barcode/bit_array.h"

namespace qdx {

TBitArray::TBitArray(int32_t aSize) : Bits(aSize > 0 ? (aSize + 31) / 32 : 1, 0) {}

void TBitArray::EnsureCapacity(int32_t aSize) {
    const size_t words = (static_cast<size_t>(aSize) + 31) / 32;
    if (words > Bits.size()) Bits.resize(words, 0);
}

void TBitArray::AppendBit(bool aBit) {
    EnsureCapacity(Size + 1);
    if (aBit) SetBit(Size);
    ++Size;
}

void TBitArray::AppendBits(uint32_t aValue, int32_t aNumBits) {
    if (aNumBits <= 0) return;
    EnsureCapacity(Size + aNumBits);
    for (int32_t left = aNumBits; left > 0; --left, ++Size)
        if ((aValue >> (left - 1)) & 1u) SetBit(Size);
}

void TBitArray::AppendBitArray(const TBitArray& aOther) {
    EnsureCapacity(Size + aOther.Size);
    // The count is read before the loop because Size moves with each step; an array appended to
    // itself would otherwise chase its own end.
    const int32_t count = aOther.Size;
    for (int32_t i = 0; i < count; ++i, ++Size)
        if (aOther.Get(i)) SetBit(Size);
}

void TBitArray::ToBytes(int32_t aBitOffset, std::vector<uint8_t>& aSource, int32_t aOffset,
                        int32_t aNumBytes) const {
    int32_t bit = aBitOffset;
    for (int32_t i = 0; i < aNumBytes; ++i) {
        uint8_t value = 0;
        for (int32_t j = 0; j < 8; ++j, ++bit)
            if (bit < Size && Get(bit)) value |= static_cast<uint8_t>(1u << (7 - j));
        aSource[static_cast<size_t>(aOffset + i)] = value;
    }
}

void TBitArray::XorOperation(const TBitArray& aOther) {
    if (aOther.Size != Size) return;
    // Equal Size does not mean equal storage, since room may have been reserved, so the shorter
    // vector ends the loop.
    for (size_t i = 0; i < Bits.size() && i < aOther.Bits.size(); ++i)
        Bits[i] ^= aOther.Bits[i];
}

} // namespace qdx
