#pragma once

// Character sets and pattern tables of the one-dimensional symbologies, in the bar pattern
// notation of TBarcode::FillBarData. Constant data; safe to read from any thread.

#include <array>
#include <cstdint>
#include <string_view>

namespace qdx {

// A set of 8-bit characters.
class TAnsiCharSet {
public:
    constexpr TAnsiCharSet() = default;
    // Every character of aChars, and every character from aFirst to aLast when aFirst <= aLast.
    constexpr TAnsiCharSet(std::string_view aChars, int aFirst = 1, int aLast = 0) {
        for (char c : aChars)
            Add(static_cast<unsigned char>(c));
        for (int c = aFirst; c <= aLast; ++c)
            Add(static_cast<unsigned char>(c));
    }
    constexpr bool Contains(char aChar) const {
        const auto c = static_cast<unsigned char>(aChar);
        return (fBits[c >> 6] >> (c & 63)) & 1u;
    }

private:
    constexpr void Add(unsigned char c) { fBits[c >> 6] |= uint64_t{1} << (c & 63); }
    std::array<uint64_t, 4> fBits{};
};

extern const TAnsiCharSet ValidFullCode39;
extern const TAnsiCharSet ValidCode93;
extern const TAnsiCharSet ValidCodabar;
extern const TAnsiCharSet ValidCode11;
extern const std::string_view ValidCode128AB;
extern const std::string_view ValidCode128ABSymbols;
// The characters Code 128 reaches with FNC4: a space, then 0xA1 to 0xFF with a space in the
// place of 0xAD (96 characters).
extern const std::string_view ValidCode128E;
// ValidCode128E as a set, and the characters each automatic Code 128 type accepts.
extern const TAnsiCharSet Code128ExtendedSet;
extern const TAnsiCharSet Ean128AutoSet;
extern const TAnsiCharSet Code128AutoSet;

// Code 39: character, nine elements (bars 'N'/'M', spaces '1'/'6'), check value (-1: none).
struct TCode39 {
    char c;
    std::string_view data;
    int8_t chk;
};
extern const std::array<TCode39, 44> tabla_39;

// Full ASCII translations of characters 0 to 127 into one or two data characters. Code 93
// writes its four shift characters as '[' ($), ']' (%), '{' (/) and '}' (+).
extern const std::array<std::string_view, 128> tabla_39ex;
extern const std::array<std::string_view, 128> tabla_93Ex;

// Code 93: the row index is the character's value; six elements, bars 'N'..'W', spaces '1'..'4'.
struct TCode93 {
    char c;
    std::string_view data;
};
extern const std::array<TCode93, 47> tabla_93;

// Codabar: character, seven elements (bars 'N'/'M', spaces '1'/'6').
struct TCodabar {
    char c;
    std::string_view data;
};
extern const std::array<TCodabar, 20> tabla_cb;

// EAN and UPC digit encodations: A odd parity and B even parity (spaces first), C the right
// half (bars first); then the parities of EAN-13's left half by its first digit and of UPC-E
// (number system 0) by its check digit.
extern const std::array<std::string_view, 10> tabla_EAN_A;
extern const std::array<std::string_view, 10> tabla_EAN_B;
extern const std::array<std::string_view, 10> tabla_EAN_C;
extern const std::array<std::string_view, 10> tabla_Par_EAN13;
extern const std::array<std::string_view, 10> tabla_UPC_E;

// 2 of 5 weights of each digit, '1' wide.
extern const std::array<std::string_view, 10> tabla_2_5;

// Code 11: digits 0 to 9, start/stop (row 10), '-' (row 11); bars 'M'/'D', spaces '6'/'2'.
extern const std::array<std::string_view, 12> tabla_Code11;

// MSI: the four bits of each digit, most significant first, 0 as "M2" and 1 as "D6".
extern const std::array<std::string_view, 10> tabla_MSI;

// POSTNET: five bars per digit, full "N6" and short "A6".
extern const std::array<std::string_view, 10> tabla_PostNet;

// Code 128 symbol values 0 to 102: the character in code sets A and B, the extended character
// reached with FNC4, the digit pair of set C, and the six elements of the symbol.
struct TCode128 {
    char a;
    char b;
    char e;
    std::string_view c;
    std::string_view data;
};
extern const std::array<TCode128, 103> Code128Table;

} // namespace qdx
