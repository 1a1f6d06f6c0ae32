#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qdx {

// One row or one column of a QR Code symbol as bits: bit i is module i, dark = 1, in N words.
// The mask choice scores eight symbols a line at a time with these operations, so they stay
// inline, count bits without a library call, and use no more words than the symbol needs.
template <size_t N> class TModuleBits {
public:
    bool operator[](size_t aBit) const { return (fWords[aBit / 64] >> (aBit % 64)) & 1u; }
    void set(size_t aBit, bool aValue = true) {
        const uint64_t bit = uint64_t{1} << (aBit % 64);
        fWords[aBit / 64] = aValue ? fWords[aBit / 64] | bit : fWords[aBit / 64] & ~bit;
    }
    void reset(size_t aBit) { set(aBit, false); }

    size_t count() const {
        size_t total = 0;
        for (uint64_t w : fWords)
            total += Count(w);
        return total;
    }
    bool none() const {
        uint64_t any = 0;
        for (uint64_t w : fWords)
            any |= w;
        return any == 0;
    }

    // The first M words of a longer line.
    template <size_t M> TModuleBits<M> First() const {
        TModuleBits<M> r;
        for (size_t i = 0; i < M; ++i)
            r.fWords[i] = fWords[i];
        return r;
    }

    TModuleBits operator~() const {
        return Each([](uint64_t a, uint64_t) { return ~a; }, *this);
    }
    friend TModuleBits operator&(const TModuleBits& a, const TModuleBits& b) {
        return a.Each([](uint64_t x, uint64_t y) { return x & y; }, b);
    }
    friend TModuleBits operator|(const TModuleBits& a, const TModuleBits& b) {
        return a.Each([](uint64_t x, uint64_t y) { return x | y; }, b);
    }
    friend TModuleBits operator^(const TModuleBits& a, const TModuleBits& b) {
        return a.Each([](uint64_t x, uint64_t y) { return x ^ y; }, b);
    }
    // Bit i takes bit i + aShift (0 < aShift < 64); the top bits become 0.
    TModuleBits operator>>(unsigned aShift) const {
        TModuleBits r;
        for (size_t i = 0; i < N; ++i)
            r.fWords[i] = (fWords[i] >> aShift) | (i + 1 < N ? fWords[i + 1] << (64 - aShift) : 0);
        return r;
    }
    // Bit i takes bit i - aShift (0 < aShift < 64); the low bits become 0.
    TModuleBits operator<<(unsigned aShift) const {
        TModuleBits r;
        for (size_t i = 0; i < N; ++i)
            r.fWords[i] = (fWords[i] << aShift) | (i > 0 ? fWords[i - 1] >> (64 - aShift) : 0);
        return r;
    }
    bool operator==(const TModuleBits&) const = default;

    std::array<uint64_t, N> fWords{};

private:
    template <typename Op> TModuleBits Each(Op aOp, const TModuleBits& aOther) const {
        TModuleBits r;
        for (size_t i = 0; i < N; ++i)
            r.fWords[i] = aOp(fWords[i], aOther.fWords[i]);
        return r;
    }
    static size_t Count(uint64_t w) {
        w = w - ((w >> 1) & 0x5555555555555555u);
        w = (w & 0x3333333333333333u) + ((w >> 2) & 0x3333333333333333u);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<size_t>((w * 0x0101010101010101u) >> 56);
    }
};

// Wide enough for the largest symbol, 177 modules.
using TModuleLine = TModuleBits<3>;

} // namespace qdx
