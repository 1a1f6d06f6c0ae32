/*
 * Checks what happens to a text before any bar is drawn: whether a symbology accepts it, how it is
 * padded, upper-cased and given a check character, and which Code 128 plan it gets. IsValidCode
 * and PrepareBarcode are tested separately, and CheckSumMod is also called directly with its
 * rules. PrepareBarcode reports through two reference arguments besides its result, so the tests
 * preset them to see whether they were written. It throws on text its check rule cannot compute,
 * which is why validation belongs before it.
 */
#include "runtime/barcode/barcode1d.h"
#include "runtime/core/errors.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qdx;
using T = TQDXBarType;
using P = TQDX128AutoType;

namespace {

struct ValidCase {
    T type;
    QByteArray text;
    // Whether a check character will be added later, which changes the accepted length for
    // fixed-length codes.
    bool checkSum;
    bool ignoreParentheses;
    bool valid;
};

TEST(Barcode1dValidation, AcceptsEachSymbologysAlphabet) {
    // Twelve digits, or none, pass for EAN-13 only when the check digit is to be computed. Code 39
    // takes lower case because preparation converts it; Code 93 does not. Parentheses are refused
    // by the digits-only EAN-128 C unless they are ignored, but the AUTO type can encode them as
    // they are. Among the high characters 0xA0 and 0xAD are refused while 0xA1, 0xE9 and 0xFF
    // pass. The text with a zero byte is given its length explicitly.
    const ValidCase cases[] = {
        {T::btEAN13, "5901234123457", false, false, true},
        {T::btEAN13, "590123412345", false, false, false},
        {T::btEAN13, "590123412345", true, false, true},
        {T::btEAN13, "59012341234570", true, false, false},
        {T::btEAN13, "", true, false, true},
        {T::btEAN13, "", false, false, false},
        {T::btEAN13, "59012341234A7", false, false, false},
        {T::btEAN8, "96385074", false, false, true},
        {T::btUPCA, "036000291452", false, false, true},
        {T::btUPCE0, "0425261", false, false, false},
        {T::btUPCE0, "0425261", true, false, true},
        {T::btCODE39, "abc *$%+-./", false, false, true},
        {T::btCODE39, "AB#", false, false, false},
        {T::btCODE39EX, QByteArray("a\x00\x7F", 3), false, false, true},
        {T::btCODE39EX, "\x80", false, false, false},
        {T::btCODE93, "CODE 93", false, false, true},
        {T::btCODE93, "a", false, false, false},
        {T::btCODE93EX, "a{}", false, false, true},
        {T::btCODABAR, "12:$/.+-", false, false, true},
        {T::btCODABAR, "A12B", false, false, false},
        {T::btEAN128A, "AB\x01_", false, false, true},
        {T::btEAN128A, "ab", false, false, false},
        {T::btEAN128B, "ab~\x7F", false, false, true},
        {T::btEAN128B, "\x1F", false, false, false},
        {T::btEAN128C, "(01)1234", true, true, true},
        {T::btEAN128C, "(01)1234", true, false, false},
        {T::btCODE128C, "12a", false, false, false},
        {T::btEAN128AUTO, "(01)abc", false, false, true},
        {T::btEAN128AUTO, "\xE9", false, false, false},
        {T::btCODE128AUTO, "ab \xE9\xFF\xA1", false, false, true},
        {T::btCODE128AUTO, "\xA0", false, false, false},
        {T::btCODE128AUTO, "\xAD", false, false, false},
        {T::btINTER_25, "123", false, false, true},
        {T::btINDUS_25, "1-2", false, false, false},
        {T::btCODE11, "12-34", false, false, true},
        {T::btCODE11, "12.3", false, false, false},
        {T::btMSI, "1234", false, false, true},
        {T::btPOSTNET, "12a", false, false, false},
        // Values a file may carry but no symbology has.
        {static_cast<T>(23), "123", false, false, false},
        {static_cast<T>(255), "", false, false, false},
        {static_cast<T>(-1), "", false, false, false},
    };
    for (const ValidCase& c : cases)
        EXPECT_EQ(TBarcode::IsValidCode(c.text, c.type, c.checkSum, c.ignoreParentheses), c.valid)
            << static_cast<int>(c.type) << " '" << c.text.toStdString() << "'";
}

struct PrepareCase {
    T type;
    QByteArray text;
    bool checkSum;
    bool ignoreParentheses;
    // The text to encode, with any check character already appended.
    QByteArray prepared;
    // An empty array differs from nothing: the first means the call cleared the argument, the
    // second that it did not touch it.
    std::optional<QByteArray> digitCtrl; // nothing: left as the caller passed it
    P plan = P::at128None;
};

TEST(Barcode1dPrepare, NormalisesAndAppendsCheckCharacters) {
    const QByteArray kept = "kept";
    // A wrong or missing EAN check digit is replaced: 590123412345 weighs 83, so the digit is 7.
    // Code 39 sums character values modulo 43: A, B, C are 10 + 11 + 12 = 33, an X; full ASCII
    // "ab" counts as +A+B, 41 + 10 + 41 + 11 = 103, which leaves 17, an H. Padding to an even
    // length follows the check digit: "1234" becomes "12348" and then "012348", while "123"
    // becomes "1236" and needs none. Ten Code 11 characters get two check characters, 1 and 9, and
    // only the last is reported.
    const PrepareCase cases[] = {
        {T::btEAN13, "590123412345", true, false, "5901234123457", "7"},
        {T::btEAN13, "5901234123450", true, false, "5901234123457", "7"},
        {T::btEAN13, "", true, false, "0000000000000", "0"},
        {T::btEAN13, "5901234123450", false, false, "5901234123450", ""},
        {T::btEAN8, "9638507", true, false, "96385074", "4"},
        {T::btUPCA, "03600029145", true, false, "036000291452", "2"},
        // UPC-E takes the check digit of the UPC-A number it stands for (04210000526).
        {T::btUPCE0, "0425261", true, false, "04252614", "4"},
        {T::btUPCE0, "0123456", true, false, "01234565", "5"},
        {T::btCODE39, "abc", true, false, "ABCX", "X"},
        {T::btCODE39, "abc", false, false, "ABC", std::nullopt},
        {T::btCODE39EX, "ab", true, false, "abH", "H"},
        {T::btCODE39EX, "Label K", true, false, "Label K+", "+"},
        {T::btCODE39EX, "ab", false, false, "ab", std::nullopt},
        {T::btCODE93, "abc", true, false, "abc", ""},
        {T::btCODABAR, "123", true, false, "123", ""},
        {T::btPOSTNET, "123", true, false, "123", ""},
        {T::btCODE128C, "123", false, false, "0123", ""},
        {T::btCODE128C, "123", true, false, "1236", "6"},
        {T::btCODE128C, "1234", true, false, "012348", "8"},
        {T::btEAN128C, "(01)12", false, true, "0112", ""},
        {T::btCODE128B, "12", true, false, "0123", "3"},
        {T::btCODE128B, "(ab)", true, true, "ab", std::nullopt},
        {T::btCODE128A, "AB1", false, false, "AB1", std::nullopt},
        {T::btEAN128AUTO, "(01)1234", false, true, "011234", std::nullopt, P::at128c},
        {T::btCODE128AUTO, "(ab)", false, false, "(ab)", std::nullopt, P::at128bc},
        {T::btINTER_25, "12345", false, false, "012345", ""},
        {T::btINTER_25, "12345", true, false, "123457", "7"},
        {T::btINDUS_25, "123", true, false, "1236", "6"},
        {T::btMATRIX_25, "123", false, false, "123", ""},
        {T::btCODE11, "123", true, false, "123-", "-"},
        {T::btCODE11, "123-45", true, false, "123-455", "5"},
        {T::btCODE11, "1234567890", true, false, "123456789019", "9"},
        {T::btMSI, "1234567", true, false, "12345674", "4"},
        {T::btMSI, "1234567", false, false, "1234567", ""},
        {static_cast<T>(40), "123", true, false, "", std::nullopt},
    };
    for (const PrepareCase& c : cases) {
        QByteArray digitCtrl = kept;
        // Starts on a plan that no case expects, so the expected at128None proves that the call
        // resets it.
        P plan = P::at128be;
        const QByteArray prepared = TBarcode::PrepareBarcode(
            c.text, c.type, c.checkSum, c.ignoreParentheses, false, digitCtrl, plan);
        const std::string where =
            std::to_string(static_cast<int>(c.type)) + " '" + c.text.toStdString() + "'";
        EXPECT_EQ(prepared, c.prepared) << where;
        // Where no value is expected, the preset must have survived.
        EXPECT_EQ(digitCtrl, c.digitCtrl.value_or(kept)) << where;
        EXPECT_EQ(plan, c.plan) << where;
    }
}

TEST(Barcode1dPrepare, ChoosesTheCode128Plan) {
    struct Case {
        QByteArray text;
        T type;
        P plan;
    };
    // An even count of digits alone goes to set C, five digits start in C and finish in A, and
    // three digits or an empty text use A. Leading digits are worth set C from four on, as
    // "1234abc" against "123abc" shows. Accented letters lead to at128e or at128be, but for
    // EAN-128 to at128None, for which no pattern is drawn.
    const Case cases[] = {
        {"1234", T::btCODE128AUTO, P::at128c},
        {"12", T::btCODE128AUTO, P::at128c},
        {"12345", T::btCODE128AUTO, P::at128nac},
        {"123", T::btCODE128AUTO, P::at128a},
        {"", T::btCODE128AUTO, P::at128a},
        {"ABC", T::btCODE128AUTO, P::at128a},
        {"abc", T::btCODE128AUTO, P::at128bc},
        {"1234abc", T::btCODE128AUTO, P::at128cb},
        {"123abc", T::btCODE128AUTO, P::at128bc},
        {"\xE9\xE8\xF1", T::btCODE128AUTO, P::at128e},
        {"ab\xE9", T::btCODE128AUTO, P::at128be},
        {"abc", T::btEAN128AUTO, P::at128bc},
        {"\xE9\xE8\xF1", T::btEAN128AUTO, P::at128None},
        {"ab\xE9", T::btEAN128AUTO, P::at128None},
    };
    for (const Case& c : cases) {
        QByteArray digitCtrl;
        P plan = P::at128None;
        TBarcode::PrepareBarcode(c.text, c.type, false, false, false, digitCtrl, plan);
        EXPECT_EQ(plan, c.plan) << c.text.toStdString();
    }
}

TEST(Barcode1dPrepare, CheckSumModRules) {
    struct Case {
        QByteArray text;
        TQDXCheckType rule;
        QByteArray dc;
    };
    // For ctMSI the digits at even positions form one number that is doubled: "1234" gives 24 * 2
    // = 48, digit sum 12, plus 1 + 3 makes 16, so the check digit is 4. With forty nines that
    // number has 20 digits; doubled, its digits add up to 180, and 180 from the other positions
    // makes 360, hence 0. Such lengths exceed a 64-bit integer, so the rule must not depend on
    // one. "1234567" under ctMSI10 doubles 1357 to 2714: 14 + 12 = 26, again 4.
    const Case cases[] = {
        {"590123412345", TQDXCheckType::ctNone, ""},
        {"590123412345", TQDXCheckType::ctMod10, "7"},
        {"590123412345", TQDXCheckType::ctMod10Right, "7"},
        {"0123456", TQDXCheckType::ctMod10UPCE, "1"},
        {"123", TQDXCheckType::ctMod11, "-"},
        {"1234567890", TQDXCheckType::ctMod11, "9"},
        {"1234", TQDXCheckType::ctMSI, "4"},
        // Fifty digits: the number read from the even positions has 25 digits.
        {QByteArray(50, '1'), TQDXCheckType::ctMSI, "5"},
        {QByteArray(40, '9'), TQDXCheckType::ctMSI, "0"},
        {"1234567", TQDXCheckType::ctMSI10, "4"},
    };
    for (const Case& c : cases) {
        const TDigitControl r = TBarcode::CheckSumMod(c.text, c.rule);
        EXPECT_EQ(r.DC, c.dc) << c.text.toStdString();
        // From ten characters on, modulus 11 appends two check characters while DC holds only the
        // second, so Code is not simply the text plus DC.
        if (c.rule == TQDXCheckType::ctMod11 && c.text.size() >= 10)
            EXPECT_EQ(r.Code.size(), c.text.size() + 2);
        else
            EXPECT_EQ(r.Code, c.text + c.dc);
    }
}

// A letter or dash must raise an error and not slip into the sum as a number. PrepareBarcode
// passes the exception on, so its callers need to validate first or catch it.
TEST(Barcode1dPrepare, CheckRulesRefuseNonDigits) {
    EXPECT_THROW(TBarcode::CheckSumMod("12a", TQDXCheckType::ctMod10), EConvertError);
    EXPECT_THROW(TBarcode::CheckSumMod("1-2", TQDXCheckType::ctMSI10), EConvertError);
    QByteArray dc;
    P plan;
    EXPECT_THROW(TBarcode::PrepareBarcode("59A", T::btEAN13, true, false, false, dc, plan),
                 EConvertError);
}

TEST(Barcode1dPrepare, TextHelpers) {
    // '{' directly follows 'z' in ASCII and tests the upper end of the range; 0xE9 shows that only
    // a to z are converted, in place.
    QByteArray code = "abz{AZ09\xE9";
    TBarcode::UpperCase(code);
    EXPECT_EQ(code, "ABZ{AZ09\xE9");
    EXPECT_TRUE(TBarcode::IsLowCaseLetter('a'));
    // This byte is negative where char is signed, and must still not count as a letter.
    EXPECT_FALSE(TBarcode::IsLowCaseLetter('\xE9'));
    EXPECT_FALSE(TBarcode::IsLowCaseLetter('{'));
    // Only the vowels with an acute accent lose it; ñ and ü stay as they are.
    EXPECT_EQ(TBarcode::RemoveAccented(QString::fromUtf8("Canción ÁÉÍÓÚ ñü")),
              QString::fromUtf8("Cancion AEIOU ñü"));
    EXPECT_EQ(AdjustZero("12", 5), "00012");
    // Padding only lengthens: a text already longer than the width comes back whole, not cut.
    EXPECT_EQ(AdjustZero("123456", 5), "123456");
}

} // namespace
