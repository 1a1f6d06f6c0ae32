/*
 * Checks Code 128 encoding as lists of symbol values instead of raw bars. Each case hands its text
 * and an explicit plan straight to TBarcode::FillBarPattern, and test::Code128Values turns the
 * pattern back into numbers. PrepareBarcode is not called, so a plan can be paired with text it
 * would not have been chosen for, including pairs that must give no pattern.
 */
#include "barcode1d_peers.h"

#include "runtime/barcode/barcode1d.h"

#include <gtest/gtest.h>

using namespace qdx;
using T = TQDXBarType;
using P = TQDX128AutoType;

namespace {

constexpr int StartA = 103, StartB = 104, StartC = 105;
// Value 100 has two names because its meaning depends on the active set: in set C it switches to
// set B, in set B it is FNC4.
constexpr int CodeC = 99, CodeB = 100, Fnc4 = 100, CodeA = 101, Fnc1 = 102;

struct Case {
    T type;
    QByteArray text; // as PrepareBarcode gives it
    P plan;
    std::vector<int> values; // start, symbol characters, check character
};

TEST(Barcode1dCode128, SymbolValuesAndCheckCharacter) {
    // The last value is the start plus each value times its position, modulo 103: "Hello" gives
    // 104 + 40 + 138 + 228 + 304 + 395 = 1209, which leaves 76. Four digits before a single letter
    // switch to set C, yet before two letters they stay in set B as 17 to 20. One accented letter
    // takes one FNC4, two take a double FNC4 that latches. The literal after \xE9 is split because
    // 'f' would extend the hex escape.
    const Case cases[] = {
        {T::btCODE128B, "Hello", P::at128None, {StartB, 40, 69, 76, 76, 79, 76}},
        {T::btCODE128B, "", P::at128None, {StartB, 1}},
        {T::btCODE128C, "12", P::at128None, {StartC, 12, 14}},
        {T::btEAN128C, "1234", P::at128None, {StartC, Fnc1, 12, 34, 24}},
        {T::btEAN128A, "A\x01", P::at128None, {StartA, Fnc1, 33, 65, 54}},
        // DEL is value 95 of set B, not a space.
        {T::btCODE128B, "a\x7F", P::at128None, {StartB, 65, 95, 50}},
        {T::btCODE128AUTO, "12345", P::at128nac, {StartC, 12, 34, CodeA, 21, 57}},
        {T::btCODE128AUTO, "1234ab", P::at128cb, {StartC, 12, 34, CodeB, 65, 66, 45}},
        {T::btCODE128AUTO,
         "ab123456c",
         P::at128bc,
         {StartB, 65, 66, CodeC, 12, 34, 56, CodeB, 67, 19}},
        {T::btCODE128AUTO, "ab1234", P::at128bc, {StartB, 65, 66, CodeC, 12, 34, 95}},
        {T::btCODE128AUTO, "ab1234cd", P::at128bc, {StartB, 65, 66, 17, 18, 19, 20, 67, 68, 4}},
        {T::btCODE128AUTO, "ab1234c", P::at128bc, {StartB, 65, 66, CodeC, 12, 34, CodeB, 67, 31}},
        {T::btCODE128AUTO, "\xE9", P::at128e, {StartB, Fnc4, 73, 41}},
        {T::btCODE128AUTO, "\xE9\xE8", P::at128e, {StartB, Fnc4, Fnc4, 73, 72, 87}},
        {T::btCODE128AUTO,
         "abcd\xE9"
         "fghijkl",
         P::at128be,
         {StartB, 65, 66, 67, 68, Fnc4, 73, 70, 71, 72, 73, 74, 75, 76, 52}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::Code128Values(TBarcode::FillBarPattern(c.text, c.type, c.plan, true)),
                  c.values)
            << c.text.toStdString();
}

TEST(Barcode1dCode128, SpaceInsideAnExtendedRunStaysASpace) {
    // In a latched run a lone FNC4 shifts the space back to plain ASCII; in a short run the
    // space goes without the FNC4 that would make it 0xA0.
    const Case cases[] = {
        {T::btCODE128AUTO,
         "ab \xE9\xE8\xEA\xEB cd",
         P::at128be,
         {StartB, 65, 66, 0, Fnc4, Fnc4, 73, 72, 74, 75, Fnc4, 0, Fnc4, Fnc4, 67, 68, 10}},
        {T::btCODE128AUTO, "\xE9 \xE8", P::at128e, {StartB, Fnc4, Fnc4, 73, Fnc4, 0, 72, 13}},
        {T::btCODE128AUTO, "\xE9 a", P::at128be, {StartB, Fnc4, 73, 0, 65, 95}},
    };
    // In the first case the space after the run is sent as FNC4, 0, and the following FNC4 pair
    // ends the latch before "cd".
    for (const Case& c : cases)
        EXPECT_EQ(test::Code128Values(TBarcode::FillBarPattern(c.text, c.type, c.plan, true)),
                  c.values)
            << c.text.toStdString();
}

TEST(Barcode1dCode128, PlansWithoutEncodationGiveNoPattern) {
    const Case cases[] = {
        {T::btCODE128AUTO, "abc", P::at128None, {}},
        {T::btCODE128AUTO, "abc", P::at128ac, {}},
        {T::btEAN128AUTO, "\xE9\xE8", P::at128e, {}},
        {T::btEAN128AUTO, "a\xE9", P::at128be, {}},
    };
    // Even an empty text normally yields start, check and stop, so an empty pattern means refusal,
    // not a symbol without data.
    for (const Case& c : cases)
        EXPECT_TRUE(TBarcode::FillBarPattern(c.text, c.type, c.plan, true).isEmpty());
}

// The remaining "ab" gives 104 + 65 + 2 * 66 = 301, which leaves 95 modulo 103, so the dropped
// byte takes no position in the weighting. The literal is split because 'b' is a hex digit.
TEST(Barcode1dCode128, MixedPlanEndsOnCharactersNeitherModeHolds) {
    // 0x80 is neither a set B nor an extended character: it is left out and the rest encoded.
    EXPECT_EQ(test::Code128Values(TBarcode::FillBarPattern("a\x80"
                                                           "b",
                                                           T::btCODE128AUTO, P::at128be, true)),
              (std::vector<int>{StartB, 65, 66, 95}));
}

} // namespace
