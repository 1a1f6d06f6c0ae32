/*
 * Tests whether a text fits a one-dimensional symbology and turns it into the text to encode.
 * IsValidCode picks a character test and, for the retail codes, a length test; PrepareBarcode then
 * pads with zeros, strips parentheses or appends check characters, according to the type and the
 * flags. The decimal check rules throw EConvertError on a character they cannot read, so a text
 * should pass IsValidCode before it is prepared. No state is kept between calls: results come back
 * as return values and through reference parameters.
 */
#include "runtime/barcode/barcode1d.h"

#include "runtime/barcode/ascii_digit.h"
#include "runtime/barcode/barcode1d_tables.h"
#include "runtime/barcode/code128.h"
#include "runtime/core/errors.h"

#include <algorithm>

namespace qdx {

namespace {

// True for an empty text, so each character test built on it accepts one; only a length test can
// refuse it.
template <typename Pred> bool All(const QByteArray& s, Pred aPred) {
    return std::all_of(s.begin(), s.end(), aPred);
}

// The cast matters where char is signed: byte 0xE9 compares as 233, not as a negative number, and
// so falls outside 0 to 127.
bool InRange(char c, int aFirst, int aLast) {
    const int v = static_cast<unsigned char>(c);
    return v >= aFirst && v <= aLast;
}

// The check rules read each character as a decimal digit and fail on anything else.
int DigitValue(char c) {
    if (!IsAsciiDigit(c))
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(&c, 1)));
    return c - '0';
}

// The digit that lifts the sum to the next multiple of ten: 37 gives 3. The outer % 10 turns the
// 10 of a sum such as 40 into 0.
char Mod10Digit(int aSum) {
    return static_cast<char>('0' + (10 - aSum % 10) % 10);
}

// GS1 weights: 3 and 1 alternating from the right, the rightmost digit weighing 3.
char Mod10(const QByteArray& s) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        sum = (sum + DigitValue(s[i]) * weight) % 10;
        // Switches between 3 and 1. For "12" the sum is 2*3 + 1*1 = 7, so the check digit is 3.
        weight = 4 - weight;
    }
    return Mod10Digit(sum);
}

// Positions count from 1 and start at 2, so the first character is neither weighed nor checked to
// be a digit. The last digit weighs 1, the one before it 3: "1234" sums 2 + 9 + 4 = 15 and gives
// 5.
char Mod10Upce(const QByteArray& s) {
    const qsizetype len = s.size();
    int sum = 0;
    for (qsizetype i = 2; i <= len; ++i)
        sum = (sum + DigitValue(s[i - 1]) * ((len - i) % 2 != 0 ? 3 : 1)) % 10;
    return Mod10Digit(sum);
}

// The dash is the eleventh symbol of Code 11 and counts as 10; anything else must be a digit, or
// DigitValue throws.
int Code11Value(char c) {
    return c == '-' ? 10 : DigitValue(c);
}

// Weights run 1, 2, 3 and so on from the right and start again at 1 after aMaxWeight. "123-45"
// sums 5*1 + 4*2 + 10*3 + 3*4 + 2*5 + 1*6 = 71, and 71 % 11 gives '5'. A remainder of 10 has no
// digit and is written as a dash.
char Mod11Char(const QByteArray& s, int aMaxWeight) {
    int sum = 0;
    int weight = 1;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        sum = (sum + Code11Value(s[i]) * weight) % 11;
        weight = weight == aMaxWeight ? 1 : weight + 1;
    }
    return sum == 10 ? '-' : static_cast<char>('0' + sum);
}

// The digits at the even positions read as one number and doubled; the doubling runs on the
// digit string so that texts of any length work.
char MsiMod10(const QByteArray& s) {
    // Positions count from 1 at the left, so the odd indexes go here and the even ones straight
    // into the sum. "1234" adds 1 + 3, then the digits of 24 * 2 = 48, in all 16, and gives 4.
    QByteArray even;
    int sum = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i % 2 == 0)
            sum += DigitValue(s[i]);
        else
            even.append(static_cast<char>('0' + DigitValue(s[i])));
    }
    int carry = 0;
    for (qsizetype i = even.size() - 1; i >= 0; --i) {
        const int d = (even[i] - '0') * 2 + carry;
        sum += d % 10;
        carry = d / 10;
    }
    // The last carry is the leading digit of the doubled number: 89 doubled is 178, whose 1 exists
    // only here.
    sum += carry;
    return Mod10Digit(sum % 10);
}

// Luhn: every other digit from the rightmost one is doubled and replaced by its digit sum.
char Luhn(const QByteArray& s) {
    int sum = 0;
    bool dbl = true;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        int d = DigitValue(s[i]);
        // Doubling 7 gives 14, which counts as 1 + 4 = 5. The rightmost digit is doubled because
        // the check digit will stand to its right.
        if (dbl) d = d * 2 / 10 + d * 2 % 10;
        sum = (sum + d) % 10;
        dbl = !dbl;
    }
    return Mod10Digit(sum);
}

// The UPC-E check digit is that of the UPC-A number the symbol stands for.
char UpceCheckDigit(const QByteArray& s) {
    // Only a number system digit followed by six digits can be expanded; any other length is
    // checked as it stands.
    if (s.size() != 7) return Mod10(s);
    const QByteArray d = s.mid(1);
    QByteArray upca = s.left(1);
    // The last of the six digits tells where the zeros were dropped, and each branch must rebuild
    // exactly 11 digits or the weights shift. "0123456" ends in 6, becomes "01234500006" and gets
    // check digit 5.
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        upca += d.left(2) + d.mid(5, 1) + "0000" + d.mid(2, 3);
        break;
    case '3':
        upca += d.left(3) + "00000" + d.mid(3, 2);
        break;
    case '4':
        upca += d.left(4) + "00000" + d.mid(4, 1);
        break;
    default:
        upca += d.left(5) + "0000" + d.mid(5, 1);
        break;
    }
    return Mod10(upca);
}

int Code39Value(char c) {
    for (const TCode39& row : tabla_39)
        if (row.c == c) return row.chk;
    return -1;
}

// A character without a table row counts as 0 instead of failing, unlike in the decimal rules. The
// sum modulo 43 is looked up in the same table to find the character that stands for it.
char Code39CheckChar(const QByteArray& s) {
    int sum = 0;
    for (char c : s)
        sum += std::max(Code39Value(c), 0);
    const int value = sum % 43;
    for (const TCode39& row : tabla_39)
        if (row.chk == value) return row.c;
    return ' ';
}

QByteArray RemoveParentheses(QByteArray s) {
    s.removeIf([](char c) { return c == '(' || c == ')'; });
    return s;
}

// Lengths include the check digit. The default serves EAN-8 and UPC-E, both of 8 digits.
int FullLength(TQDXBarType aType) {
    switch (aType) {
    case TQDXBarType::btEAN13:
        return 13;
    case TQDXBarType::btUPCA:
        return 12;
    default:
        return 8;
    }
}

} // namespace

// Never shortens: "123" to 5 gives "00123", while a text already that long comes back unchanged.
QByteArray AdjustZero(const QByteArray& str, int aValue) {
    if (str.size() >= aValue) return str;
    return QByteArray(aValue - str.size(), '0') + str;
}

bool TBarcode::OnlyNumber(const QByteArray& s) {
    return All(s, IsAsciiDigit);
}
bool TBarcode::OnlyCode39(const QByteArray& s) {
    return All(s, [](char c) { return ValidFullCode39.Contains(c); });
}
bool TBarcode::OnlyCode39Ex(const QByteArray& s) {
    return All(s, [](char c) { return InRange(c, 0, 127); });
}
bool TBarcode::OnlyCode93(const QByteArray& s) {
    return All(s, [](char c) { return ValidCode93.Contains(c); });
}
bool TBarcode::OnlyCode93Ex(const QByteArray& s) {
    return OnlyCode39Ex(s);
}
bool TBarcode::OnlyCodabar(const QByteArray& s) {
    return All(s, [](char c) { return ValidCodabar.Contains(c); });
}
bool TBarcode::OnlyCode11(const QByteArray& s) {
    return All(s, [](char c) { return ValidCode11.Contains(c); });
}
bool TBarcode::OnlyEan128A(const QByteArray& s) {
    return All(s, [](char c) { return InRange(c, 0, 95); });
}
bool TBarcode::OnlyEan128B(const QByteArray& s) {
    return All(s, [](char c) { return InRange(c, 32, 127); });
}
bool TBarcode::OnlyNumberParentheses(const QByteArray& s) {
    return All(s, [](char c) { return IsAsciiDigit(c) || c == '(' || c == ')'; });
}
bool TBarcode::ValidCode128Auto(const QByteArray& s) {
    return All(s, [](char c) { return Code128AutoSet.Contains(c); });
}

// Tests the text before any check character is added. Parentheses are a special case only in set
// C, where the other characters must be digits.
bool TBarcode::IsValidCode(const QByteArray& Cod, TQDXBarType CodeType, bool fCheckSum,
                           bool fIgnoreParentheses) {
    switch (CodeType) {
    case TQDXBarType::btEAN13:
    case TQDXBarType::btEAN8:
    case TQDXBarType::btUPCA:
    case TQDXBarType::btUPCE0: {
        const int n = FullLength(CodeType);
        // With a check digit to be computed, shorter texts pass because PrepareRetailCode pads
        // them, even an empty one; without it the length must be exact.
        return OnlyNumber(Cod) && (fCheckSum ? Cod.size() <= n : Cod.size() == n);
    }
    case TQDXBarType::btCODE39:
        return OnlyCode39(Cod);
    case TQDXBarType::btCODE39EX:
        return OnlyCode39Ex(Cod);
    case TQDXBarType::btCODE93:
        return OnlyCode93(Cod);
    case TQDXBarType::btCODE93EX:
        return OnlyCode93Ex(Cod);
    case TQDXBarType::btCODABAR:
        return OnlyCodabar(Cod);
    case TQDXBarType::btEAN128A:
    case TQDXBarType::btCODE128A:
        return OnlyEan128A(Cod);
    case TQDXBarType::btEAN128B:
    case TQDXBarType::btCODE128B:
        return OnlyEan128B(Cod);
    case TQDXBarType::btEAN128C:
    case TQDXBarType::btCODE128C:
        return fIgnoreParentheses ? OnlyNumberParentheses(Cod) : OnlyNumber(Cod);
    case TQDXBarType::btEAN128AUTO:
        return All(Cod, [](char c) { return Ean128AutoSet.Contains(c); });
    case TQDXBarType::btCODE128AUTO:
        return ValidCode128Auto(Cod);
    case TQDXBarType::btINTER_25:
    case TQDXBarType::btINDUS_25:
    case TQDXBarType::btMATRIX_25:
    case TQDXBarType::btMSI:
    case TQDXBarType::btPOSTNET:
        return OnlyNumber(Cod);
    case TQDXBarType::btCODE11:
        return OnlyCode11(Cod);
    }
    // A value a file may carry but no symbology has: nothing can be encoded with it.
    return false;
}

// DC holds the last check character and Code the text with all of them. A rule not listed adds
// nothing, leaving DC empty and Code equal to the text.
TDigitControl TBarcode::CheckSumMod(const QByteArray& s, TQDXCheckType CkT) {
    TDigitControl r;
    switch (CkT) {
    case TQDXCheckType::ctMod10:
    case TQDXCheckType::ctMod10Right:
        r.DC = QByteArray(1, Mod10(s));
        break;
    case TQDXCheckType::ctMod10UPCE:
        r.DC = QByteArray(1, Mod10Upce(s));
        break;
    case TQDXCheckType::ctMod11: {
        const char c = Mod11Char(s, 10);
        r.DC = QByteArray(1, c);
        // From ten characters on Code 11 takes two check characters. The second also covers the
        // first, so the order of the two computations matters, and its weights go only up to 9.
        if (s.size() >= 10) {
            r.DC = QByteArray(1, Mod11Char(s + c, 9));
            r.Code = s + c + r.DC;
            return r;
        }
        break;
    }
    case TQDXCheckType::ctMSI:
        r.DC = QByteArray(1, MsiMod10(s));
        break;
    case TQDXCheckType::ctMSI10:
        r.DC = QByteArray(1, Luhn(s));
        break;
    default:
        break;
    }
    r.Code = s + r.DC;
    return r;
}

namespace {

// The text with the rule's check characters when a check is asked for; aDigitCtrl gets the last.
QByteArray WithCheckChars(const QByteArray& s, TQDXCheckType aRule, bool aCheckSum,
                          QByteArray& aDigitCtrl) {
    if (!aCheckSum) {
        aDigitCtrl.clear();
        return s;
    }
    const TDigitControl dc = TBarcode::CheckSumMod(s, aRule);
    aDigitCtrl = dc.DC;
    return dc.Code;
}

// EAN and UPC: the digits before the check digit, padded with zeros, then the check digit.
QByteArray PrepareRetailCode(const QByteArray& aCode, TQDXBarType aType, bool aCheckSum,
                             QByteArray& aDigitCtrl) {
    if (!aCheckSum) {
        aDigitCtrl.clear();
        return aCode;
    }
    const int n = FullLength(aType);
    // A full-length code loses its last digit, which is computed anew: EAN-8 "12345678" becomes
    // "12345670". A shorter one is taken to lack its check digit: "123" becomes "0000123", then
    // "00001236".
    const QByteArray s = aCode.size() == n ? aCode.left(n - 1) : AdjustZero(aCode, n - 1);
    if (aType == TQDXBarType::btUPCE0) {
        aDigitCtrl = QByteArray(1, UpceCheckDigit(s));
        return s + aDigitCtrl;
    }
    return WithCheckChars(s, TQDXCheckType::ctMod10, aCheckSum, aDigitCtrl);
}

// Code 128 in one code set: set C takes digits in pairs.
QByteArray PrepareCode128Set(const QByteArray& aCode, TQDXBarType aType, bool aCheckSum,
                             bool aIgnoreParentheses, QByteArray& aDigitCtrl) {
    QByteArray s = aIgnoreParentheses ? RemoveParentheses(aCode) : aCode;
    const bool setC = aType == TQDXBarType::btEAN128C || aType == TQDXBarType::btCODE128C;
    // Applies to sets A and B as well as C. A text with anything but digits skips the check, so
    // DigitValue cannot throw here. "1234" becomes "01234" and then "012348"; the leading zero
    // adds nothing to the sum.
    if (aCheckSum && TBarcode::OnlyNumber(s)) {
        // The check digit makes the count even.
        if (s.size() % 2 == 0) s.prepend('0');
        return WithCheckChars(s, TQDXCheckType::ctMod10, aCheckSum, aDigitCtrl);
    }
    // Reached when no check was asked for or the text is not all digits: "123" becomes "0123" to
    // fill the last pair.
    if (setC) {
        if (s.size() % 2 != 0) s.prepend('0');
        aDigitCtrl.clear();
    }
    return s;
}

} // namespace

// Returns the text to encode and, for a type outside the cases, an empty one. auto128 is reset
// first, so only the two automatic Code 128 types leave a plan in it.
QByteArray TBarcode::PrepareBarcode(const QByteArray& fOrgCode, TQDXBarType CodeType, bool fChekSum,
                                    bool fIgnoreParentheses, bool IsPolyText,
                                    QByteArray& fDigitCtrl, TQDX128AutoType& auto128) {
    Q_UNUSED(IsPolyText);
    auto128 = TQDX128AutoType::at128None;
    auto withCheck = [&](const QByteArray& s, TQDXCheckType aRule) {
        return WithCheckChars(s, aRule, fChekSum, fDigitCtrl);
    };

    switch (CodeType) {
    case TQDXBarType::btEAN13:
    case TQDXBarType::btEAN8:
    case TQDXBarType::btUPCA:
    case TQDXBarType::btUPCE0:
        return PrepareRetailCode(fOrgCode, CodeType, fChekSum, fDigitCtrl);
    case TQDXBarType::btCODE39: {
        QByteArray s = fOrgCode;
        // Done before the check character is computed, so that it covers the letters actually
        // returned.
        UpperCase(s);
        if (fChekSum) {
            fDigitCtrl = QByteArray(1, Code39CheckChar(s));
            s += fDigitCtrl;
        }
        return s;
    }
    case TQDXBarType::btCODE39EX: {
        if (!fChekSum) return fOrgCode;
        QByteArray translated;
        // The check character is computed over the Code 39 sequences that stand for each
        // character, yet appended to the untranslated text. The range test keeps the index within
        // the ASCII part of the table.
        for (char c : fOrgCode)
            if (InRange(c, 0, 127))
                translated.append(tabla_39ex[static_cast<unsigned char>(c)].data());
        fDigitCtrl = QByteArray(1, Code39CheckChar(translated));
        return fOrgCode + fDigitCtrl;
    }
    case TQDXBarType::btCODE93:
    case TQDXBarType::btCODE93EX:
    case TQDXBarType::btCODABAR:
    case TQDXBarType::btPOSTNET:
        // No check character is added to the text for these types, whatever fChekSum says.
        fDigitCtrl.clear();
        return fOrgCode;
    case TQDXBarType::btEAN128A:
    case TQDXBarType::btEAN128B:
    case TQDXBarType::btEAN128C:
    case TQDXBarType::btCODE128A:
    case TQDXBarType::btCODE128B:
    case TQDXBarType::btCODE128C:
        return PrepareCode128Set(fOrgCode, CodeType, fChekSum, fIgnoreParentheses, fDigitCtrl);
    case TQDXBarType::btEAN128AUTO:
    case TQDXBarType::btCODE128AUTO: {
        const QByteArray s = fIgnoreParentheses ? RemoveParentheses(fOrgCode) : fOrgCode;
        auto128 = Choose128Plan(s, CodeType);
        return s;
    }
    case TQDXBarType::btINTER_25: {
        // The check digit comes before the padding because it changes the parity: "123" becomes
        // "1236" and needs no zero, "1234" becomes "12348" and then "012348".
        QByteArray s = withCheck(fOrgCode, TQDXCheckType::ctMod10Right);
        // Digits are encoded in pairs.
        if (s.size() % 2 != 0) s.prepend('0');
        return s;
    }
    case TQDXBarType::btINDUS_25:
    case TQDXBarType::btMATRIX_25:
        return withCheck(fOrgCode, TQDXCheckType::ctMod10Right);
    case TQDXBarType::btCODE11:
        return withCheck(fOrgCode, TQDXCheckType::ctMod11);
    case TQDXBarType::btMSI:
        return withCheck(fOrgCode, TQDXCheckType::ctMSI10);
    }
    return {};
}

// Changes the text in place and only the letters a to z, whatever the locale; other bytes stay as
// they are.
void TBarcode::UpperCase(QByteArray& fCode) {
    for (char& c : fCode)
        if (IsLowCaseLetter(c)) c = static_cast<char>(c - 'a' + 'A');
}

bool TBarcode::IsLowCaseLetter(char aChar) {
    return aChar >= 'a' && aChar <= 'z';
}

// The two strings run in parallel: the index found in the first picks the replacement in the
// second, so an addition must go into both at the same place. Case and length are kept, and
// characters not listed, such as ñ, pass unchanged.
QString TBarcode::RemoveAccented(const QString& fCode) {
    static const QString accented =
        QStringLiteral("\u00E1\u00E9\u00ED\u00F3\u00FA\u00C1\u00C9\u00CD\u00D3\u00DA");
    static const QString plain = QStringLiteral("aeiouAEIOU");
    QString r = fCode;
    for (QChar& c : r) {
        const qsizetype i = accented.indexOf(c);
        if (i >= 0) c = plain[i];
    }
    return r;
}

} // namespace qdx
