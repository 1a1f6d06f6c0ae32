/*
 * Keeps a set of enumeration values as bits of one integer and offers the usual set operations on
 * it. Single values are turned into masks by Bit, while operations between two sets work on the
 * stored integers directly. Results are cast back to TBits because C++ widens narrow integers to
 * int in bitwise arithmetic.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qdx {

// A set of enumeration values, bit n standing for ordinal n. Storage is the width the set is
// written with (TBits); Bits()/FromBits() give that value for the binary formats.
template <typename E, typename TBits = uint32_t> class TFlags {
    static_assert(std::is_enum_v<E>);

public:
    using Enum = E;
    using Bits = TBits;

    constexpr TFlags() = default;
    // Left implicit so that a single enumerator can stand wherever a set is expected, as in flags
    // | value.
    constexpr TFlags(E aValue) : fBits(Bit(aValue)) {}
    constexpr TFlags(std::initializer_list<E> aValues) {
        for (E v : aValues)
            fBits = static_cast<TBits>(fBits | Bit(v));
    }

    // Takes the bits as they are, including those no enumerator stands for, so ToBits returns the
    // same number.
    static constexpr TFlags FromBits(TBits aBits) {
        TFlags f;
        f.fBits = aBits;
        return f;
    }
    constexpr TBits ToBits() const { return fBits; }

    constexpr bool Contains(E aValue) const { return (fBits & Bit(aValue)) != 0; }
    // An empty aOther is contained in every set, whereas ContainsAny gives false for it.
    constexpr bool ContainsAll(TFlags aOther) const {
        return (fBits & aOther.fBits) == aOther.fBits;
    }
    constexpr bool ContainsAny(TFlags aOther) const { return (fBits & aOther.fBits) != 0; }
    constexpr bool IsEmpty() const { return fBits == 0; }

    constexpr TFlags& Include(E aValue) {
        fBits = static_cast<TBits>(fBits | Bit(aValue));
        return *this;
    }
    constexpr TFlags& Exclude(E aValue) {
        // For a narrow TBits the complement is an int with its upper bits set; the cast drops
        // them.
        fBits = static_cast<TBits>(fBits & ~Bit(aValue));
        return *this;
    }
    constexpr TFlags& Set(E aValue, bool aOn) { return aOn ? Include(aValue) : Exclude(aValue); }

    constexpr TFlags operator|(TFlags o) const {
        return FromBits(static_cast<TBits>(fBits | o.fBits));
    }
    constexpr TFlags operator&(TFlags o) const {
        return FromBits(static_cast<TBits>(fBits & o.fBits));
    }
    // Set difference: the members of this set that are not in o.
    constexpr TFlags operator-(TFlags o) const {
        return FromBits(static_cast<TBits>(fBits & ~o.fBits));
    }
    constexpr TFlags& operator|=(TFlags o) { return *this = *this | o; }
    constexpr TFlags& operator&=(TFlags o) { return *this = *this & o; }
    constexpr TFlags& operator-=(TFlags o) { return *this = *this - o; }
    constexpr bool operator==(const TFlags&) const = default;

private:
    static constexpr TBits Bit(E aValue) {
        const auto n = static_cast<unsigned>(static_cast<std::underlying_type_t<E>>(aValue));
        // Shifting by the full width or more is undefined, so an ordinal that does not fit gives
        // an empty mask. With uint8_t storage, ordinal 3 gives 0x08 and ordinal 8 gives 0:
        // including it changes nothing and Contains answers false.
        return n < sizeof(TBits) * 8 ? static_cast<TBits>(TBits{1} << n) : TBits{0};
    }

    TBits fBits = 0;
};

} // namespace qdx
