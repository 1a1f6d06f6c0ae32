/*
 * Turns text into the codewords of a PDF417 symbol: length descriptor, data in text and numeric
 * compaction, padding and Reed-Solomon words over GF(929). MakeSymbol runs the steps in a fixed
 * order: Encode filters the text and lets TPdf417Encoder write from slot 1 on, GetCorrecLevel and
 * AdjustSize derive the error correction and the grid from the words used, then slot 0 is filled
 * and CalculateECC covers everything before it. The encoder reports failure by throwing, and
 * Encode turns that into a status. Later steps run only when the earlier ones succeeded.
 */
#include "runtime/barcode/pdf417.h"

#include "runtime/barcode/ascii_digit.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qdx {

namespace {

using enum TQDXPdf417TextMode;

constexpr int kMaxCodeword = 928;
// The length descriptor counts itself and the data; as a codeword it cannot pass 928.
constexpr int kMaxUsedCWords = 928;
// Readers take no symbol with more codewords, data and error correction together.
constexpr int kMaxSymbolCWords = 928;
constexpr int kLatchText = 900;
constexpr int kLatchNumeric = 902;
// Fourteen digits take 5 codewords in numeric compaction against 7 in text, which leaves room for
// the latch there and the latch back.
constexpr int kMinNumericRun = 14;

// The four text sub-modes, value by value; '\0' marks the values that are switch codes.
constexpr std::string_view kSubModes[4] = {
    std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ \0\0\0", 30),
    std::string_view("abcdefghijklmnopqrstuvwxyz \0\0\0", 30),
    std::string_view("0123456789&\r\t,:#-.$/+%*=^\0 \0\0\0", 30),
    std::string_view(";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'\0", 30),
};

// Inverts kSubModes into a value and a set of sub-modes for each character. One value is enough
// because a character found in several sub-modes has the same position in each: the comma is 13 in
// both Mixed and Punctuation. Characters found in none keep -1 and an empty set.
constexpr std::array<TQDXPdf417TextData, 128> MakeTextValues() {
    std::array<TQDXPdf417TextData, 128> values{};
    for (auto& v : values)
        v = {-1, 0};
    for (int mode = 0; mode < 4; ++mode)
        for (int value = 0; value < 30; ++value) {
            const auto ch = static_cast<unsigned char>(kSubModes[mode][value]);
            if (ch == 0) continue;
            values[ch].Value = static_cast<int16_t>(value);
            values[ch].Mode |= static_cast<TQDXPdf417TextModes>(1u << mode);
        }
    return values;
}

// Reed-Solomon generators over GF(929) for 2, 4, ..., 512 error codewords, the products of
// (x - 3^i) for i = 1..n, lowest power first without the leading 1, one level after another.
constexpr int kGeneratorTotal = 2 + 4 + 8 + 16 + 32 + 64 + 128 + 256 + 512;

constexpr std::array<uint16_t, kGeneratorTotal> MakeGenerators() {
    std::array<uint16_t, kGeneratorTotal> all{};
    int offset = 0;
    for (int n = 2; n <= 512; n *= 2) {
        std::array<int, 513> poly{};
        poly[0] = 1;
        int root = 1;
        for (int i = 1; i <= n; ++i) {
            root = root * 3 % 929;
            // Works downwards so that poly[k - 1] is still the old coefficient, and adds 929
            // before subtracting so that no remainder turns negative. For n = 2 the roots 3 and 9
            // give x^2 - 12x + 27, stored as {27, 917}.
            for (int k = i; k > 0; --k)
                poly[k] = (poly[k - 1] + 929 - poly[k] * root % 929) % 929;
            poly[0] = (929 - poly[0] * root % 929) % 929;
        }
        for (int k = 0; k < n; ++k)
            all[offset + k] = static_cast<uint16_t>(poly[k]);
        offset += n;
    }
    return all;
}

constexpr auto kGenerators = MakeGenerators();

// Points at aLength coefficients inside the packed array: length 8 starts at 2 + 4 = 6. A length
// that is not a power of two from 2 to 512 gives nullptr, which CalculateECC checks.
const uint16_t* Generator(int aLength) {
    int offset = 0;
    for (int n = 2; n <= 512; n *= 2) {
        if (n == aLength) return kGenerators.data() + offset;
        offset += n;
    }
    return nullptr;
}

// Both types are thrown inside the encoder and caught in TPDF417::Encode, so neither leaves this
// source.
struct TDoesNotFit {};
struct TBadEscape {};

// One character of the text, or the raw codewords of an escape.
struct TTextItem {
    // Stays -1 when raw carries the codewords; EncodeText tests raw first.
    int code = -1;
    std::vector<int> raw;
};

// The value of aText when every character is a digit of aBase; nothing otherwise.
int ParseNumber(const QByteArray& aText, int aBase) {
    // An escape cut off by the end of the text arrives here as an empty slice.
    if (aText.isEmpty()) throw TBadEscape{};
    int value = 0;
    for (char c : aText) {
        int digit;
        if (IsAsciiDigit(c))
            digit = c - '0';
        else if (aBase == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (aBase == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw TBadEscape{};
        value = value * aBase + digit;
    }
    return value;
}

// Writes one text into the caller's codeword array. It keeps references to the array and the text,
// so both must outlive it, and one object serves a single Run because the write position is not
// reset.
class TPdf417Encoder {
public:
    TPdf417Encoder(TCodeWords& aWords, const QByteArray& aText, bool aEscapes)
        : fWords(aWords), fText(aText), fEscapes(aEscapes) {}

    // Alternates between numeric segments for long digit runs and text segments for what lies
    // between. EncodeText returns only at the end of the text or before a long digit run, so two
    // text segments do not follow each other.
    void Run() {
        qsizetype pos = 0;
        bool first = true;
        while (pos < fText.size()) {
            const qsizetype run = DigitRun(pos);
            if (run >= kMinNumericRun) {
                Put(kLatchNumeric);
                EncodeNumeric(pos, run);
                pos += run;
            } else {
                // A symbol starts in text compaction, so the latch is needed only to come back
                // from a numeric segment.
                if (!first) Put(kLatchText);
                pos = EncodeText(pos);
            }
            first = false;
        }
    }

    // Includes slot 0, so it is 1 when nothing has been written.
    int Used() const { return fUsed; }

private:
    // Every codeword passes through here, which makes this the one place where overflow is
    // detected. The last slot it fills is 927.
    void Put(int aWord) {
        if (fUsed >= kMaxUsedCWords) throw TDoesNotFit{};
        fWords[fUsed++] = static_cast<uint16_t>(aWord);
    }

    qsizetype DigitRun(qsizetype aPos) const {
        qsizetype end = aPos;
        while (end < fText.size() && IsAsciiDigit(fText[end]))
            ++end;
        return end - aPos;
    }

    // Groups of 44 digits, each read as "1" and its digits, in base 900.
    void EncodeNumeric(qsizetype aPos, qsizetype aCount) {
        // A group of 44 digits with its leading 1 stays below 2 * 10^44, and 900^15 is about 2.06
        // * 10^44, so a full group takes 15 codewords.
        for (qsizetype start = 0; start < aCount; start += 44) {
            // The leading 1 keeps zeros at the start of a group from being lost. The digits
            // 00000000000012 are read as 100000000000012 and give the codewords 152 374 190 111
            // 112.
            std::vector<int> decimal{1};
            for (qsizetype i = start; i < std::min(aCount, start + 44); ++i)
                decimal.push_back(fText[aPos + i] - '0');
            std::vector<int> base900;
            // Repeated long division by 900 on decimal digits, since the number is too large for a
            // machine integer. Leading zeros of the quotient are skipped, so it shrinks until it
            // is empty, and that ends the loop.
            while (!(decimal.size() == 1 && decimal[0] == 0)) {
                std::vector<int> quotient;
                int remainder = 0;
                for (int d : decimal) {
                    remainder = remainder * 10 + d;
                    if (!quotient.empty() || remainder / 900 != 0)
                        quotient.push_back(remainder / 900);
                    remainder %= 900;
                }
                base900.push_back(remainder);
                decimal = quotient.empty() ? std::vector<int>{0} : quotient;
            }
            // The remainders came out lowest first, while the symbol wants the highest first.
            for (auto it = base900.rbegin(); it != base900.rend(); ++it)
                Put(*it);
        }
    }

    // Reads one character or one escape and moves aPos behind it. Without fEscapes, or as the last
    // character of the text, a backslash is an ordinary character.
    TTextItem NextItem(qsizetype& aPos) const {
        const char c = fText[aPos];
        if (!fEscapes || c != '\\' || aPos + 1 >= fText.size()) {
            ++aPos;
            return {static_cast<unsigned char>(c), {}};
        }
        const char kind = fText[aPos + 1];
        const auto after = [&](qsizetype aFrom, qsizetype aCount) {
            return fText.mid(aFrom, aCount);
        };
        if (kind == '\\') {
            aPos += 2;
            return {'\\', {}};
        }
        // A decimal character code of three digits, so \065 is A. The range is not checked here;
        // EncodeText rejects codes without a text value.
        if (IsAsciiDigit(kind)) {
            const int code = ParseNumber(after(aPos + 1, 3), 10);
            aPos += 4;
            return {code, {}};
        }
        // A raw codeword of three digits, passed through without compaction.
        if (kind == 'C' || kind == 'c') {
            const int word = ParseNumber(after(aPos + 2, 3), 10);
            if (word > kMaxCodeword) throw TBadEscape{};
            aPos += 5;
            return {-1, {word}};
        }
        if (kind == 'X' || kind == 'x') {
            const int code = ParseNumber(after(aPos + 2, 2), 16);
            aPos += 4;
            return {code, {}};
        }
        if (kind == 'G' || kind == 'g') {
            const QByteArray digits = after(aPos + 2, 6);
            // The slice is shorter at the end of the text, so its length is tested to insist on
            // all six digits.
            if (digits.size() != 6) throw TBadEscape{};
            const int eci = ParseNumber(digits, 10);
            aPos += 8;
            // The size of the number selects the form. 26 becomes 927 26; 1000 becomes 926 0 100,
            // because 1000 / 900 - 1 is 0 and the rest is 100; 810900 becomes 925 0.
            if (eci <= 899) return {-1, {927, eci}};
            if (eci <= 810899) return {-1, {926, eci / 900 - 1, eci % 900}};
            if (eci <= 811799) return {-1, {925, eci - 810900}};
            throw TBadEscape{}; // no ECI of that number
        }
        // With any other character after it the backslash stands for itself, and that character is
        // read by the next call.
        ++aPos;
        return {'\\', {}};
    }

    // Looks at the stored character itself, so an escape counts as its backslash. The caller makes
    // sure that aPos lies inside the text.
    bool InMode(qsizetype aPos, TQDXPdf417TextMode aMode) const {
        const auto ch = static_cast<unsigned char>(fText[aPos]);
        return ch < 128 && (TQDDF417TextValues[ch].Mode & Pdf417ModeBit(aMode));
    }

    // Returns the position after the segment.
    qsizetype EncodeText(qsizetype aPos) {
        // Sub-mode values waiting to be paired, including switch codes; a codeword holds two of
        // them.
        std::vector<int> values;
        const auto flush = [&](bool aComplete) {
            // A lone last value needs a partner; 29 is a switch code in all four sub-modes and so
            // adds no character.
            if (aComplete && values.size() % 2 == 1) values.push_back(29);
            // P and D, values 15 and 3, give 453. The largest pair, 29 and 29, gives 899 and stays
            // below the latch codewords.
            for (size_t i = 0; i + 1 < values.size(); i += 2)
                Put(30 * values[i] + values[i + 1]);
            values.erase(values.begin(), values.begin() + qsizetype(values.size() / 2 * 2));
        };
        // Text compaction begins in Alpha, both at the start of a symbol and after a latch. Ab1
        // yields the values 0, 27, 1, 28, 1 and the filler 29, hence the codewords 27 58 59.
        TQDXPdf417TextMode mode = tmAlpha;
        qsizetype pos = aPos;
        while (pos < fText.size()) {
            const TTextItem item = NextItem(pos);
            if (!item.raw.empty()) {
                // Pending values come before the raw codewords in the text, so their pair has to
                // be completed and written first.
                flush(true);
                for (int word : item.raw)
                    Put(word);
                // A text latch starts the reader's text compaction afresh, in Alpha.
                if (item.raw.front() == kLatchText) mode = tmAlpha;
            } else {
                // Printable characters all have a value, so this catches codes from numeric
                // escapes, such as 0 or 200.
                if (item.code < 0 || item.code >= 128 || TQDDF417TextValues[item.code].Value < 0)
                    throw TBadEscape{};
                const TQDXPdf417TextData data = TQDDF417TextValues[item.code];
                if (!(data.Mode & Pdf417ModeBit(mode))) {
                    TQDXPdf417TextMode target = tmAlpha;
                    // Takes the first sub-mode in this order that has the character: a comma met
                    // in Alpha leads to Mixed although Punctuation has it too.
                    for (auto m : {tmAlpha, tmLower, tmMixed, tmPunct})
                        if (data.Mode & Pdf417ModeBit(m)) {
                            target = m;
                            break;
                        }
                    // Shift rather than latch when the character after the next stays in
                    // the current sub-mode, or the text ends.
                    const bool shift = pos >= fText.size() - 1 || InMode(pos + 1, mode);
                    mode = Switch(mode, target, shift, values);
                }
                values.push_back(data.Value);
                // Writes full pairs only; an odd value waits for the next character or switch
                // code.
                flush(false);
            }
            // Ends the segment so that Run can change to numeric compaction. The test follows the
            // item, so each call consumes at least one and Run makes progress.
            if (DigitRun(pos) >= kMinNumericRun) break;
        }
        flush(true);
        return pos;
    }

    // The switch codes from aFrom to aTo (the table of the text sub-modes) go into aValues;
    // returns the sub-mode in force afterwards, which a shift leaves unchanged.
    static TQDXPdf417TextMode Switch(TQDXPdf417TextMode aFrom, TQDXPdf417TextMode aTo, bool aShift,
                                     std::vector<int>& aValues) {
        // Appends the switch codes and hands back the sub-mode that the caller should go on with.
        const auto to = [&](std::initializer_list<int> aCodes, TQDXPdf417TextMode aNext) {
            aValues.insert(aValues.end(), aCodes);
            return aNext;
        };
        // aTo differs from aFrom here, because the character is in the target and not in the
        // current sub-mode. Where no direct code exists the path has two steps: Alpha reaches
        // Punctuation through Mixed with 28, 25. Moves without a shift code latch even when aShift
        // is set.
        switch (aFrom) {
        case tmAlpha:
        case tmLower:
            if (aTo == tmPunct) return aShift ? to({29}, aFrom) : to({28, 25}, tmPunct);
            if (aTo == tmMixed) return to({28}, tmMixed);
            if (aTo == tmLower) return to({27}, tmLower);
            return aShift ? to({27}, aFrom) : to({28, 28}, tmAlpha); // Lower to Alpha
        case tmMixed:
            if (aTo == tmPunct) return aShift ? to({29}, aFrom) : to({25}, tmPunct);
            if (aTo == tmAlpha) return to({28}, tmAlpha);
            return to({27}, tmLower);
        case tmPunct:
            // Punctuation has only the latch to Alpha, so Lower and Mixed are reached from there
            // with a second code.
            if (aTo == tmAlpha) return to({29}, tmAlpha);
            if (aTo == tmLower) return to({29, 27}, tmLower);
            return to({29, 28}, tmMixed);
        case tmNone:
            break;
        }
        return aFrom;
    }

    TCodeWords& fWords;
    const QByteArray& fText;
    const bool fEscapes;
    // Slot 0 is reserved for the length descriptor, which MakeSymbol fills in once the grid is
    // known.
    int fUsed = 1;
};

} // namespace

const std::array<TQDXPdf417TextData, 128> TQDDF417TextValues = MakeTextValues();

// Drops everything outside printable ASCII without an error. A tab or line break can therefore
// enter the symbol only through an escape, such as \009 for a tab.
QByteArray TPDF417::GetValid(const QByteArray& aCode) {
    QByteArray valid;
    for (char c : aCode)
        if (c >= 32 && c <= 126) valid.append(c);
    return valid;
}

// Filters before encoding, so an input with no printable character counts as empty. After a
// failure aWords keeps what was written up to that point.
TPdf417Encoding TPDF417::Encode(TCodeWords& aWords, const QByteArray& aCode, bool aEscapes) {
    const QByteArray text = GetValid(aCode);
    if (text.isEmpty()) return {TPdf417Status::psEmpty, 1};
    TPdf417Encoder encoder(aWords, text, aEscapes);
    try {
        encoder.Run();
    } catch (const TDoesNotFit&) {
        return {TPdf417Status::psDoesNotFit, encoder.Used()};
    } catch (const TBadEscape&) {
        return {TPdf417Status::psBadEscape, encoder.Used()};
    }
    return {TPdf417Status::psOk, encoder.Used()};
}

// A fixed level is passed on as its number. Auto grows with the data: levels 2, 3, 4 and 5 stand
// for 8, 16, 32 and 64 error-correction words in MakeSymbol.
int TPDF417::GetCorrecLevel(TQDXPdf417CorrectionLevel aLevel, int aUsedCWords) {
    if (aLevel != TQDXPdf417CorrectionLevel::Auto) return static_cast<int>(aLevel);
    if (aUsedCWords <= 40) return 2;
    if (aUsedCWords <= 160) return 3;
    if (aUsedCWords <= 320) return 4;
    return 5;
}

// A dimension of zero or less is free and is computed here. The limits of 30 columns and 90 rows
// can stop the search before the data fits, so the caller has to check the result.
void TPDF417::AdjustSize(uint16_t& XCount, uint16_t& YCount, int fNumErrorCWords, int fUsedCWords,
                         int16_t fCols, int16_t fRows) {
    const int e = fNumErrorCWords, u = fUsedCWords;
    XCount = static_cast<uint16_t>(fCols);
    YCount = static_cast<uint16_t>(fRows);
    if (fCols > 0 && fRows > 0) return;
    if (fRows > 0) {
        int c = 1;
        // Stops at the first width with more room than the data needs, so an exact fit moves on by
        // one column. With 10 rows and 8 error words, 20 used words take 3 columns and 22 take 4.
        while (c < 30 && c * fRows - e <= u)
            ++c;
        XCount = static_cast<uint16_t>(c);
        return;
    }
    if (fCols > 0) {
        int r = 3;
        while (r < 90 && r * fCols - e <= u)
            ++r;
        YCount = static_cast<uint16_t>(r);
        return;
    }
    int r = 3, c = 1;
    // Adds a row, then a column if that was not enough, and accepts an exact fit. For 20 used and
    // 8 error words it ends at 7 rows and 4 columns, 28 - 8 = 20.
    while (c * r - e < u && !(r == 90 && c == 30)) {
        if (r < 90) ++r;
        if (c < 30 && c * r - e < u) ++c;
    }
    XCount = static_cast<uint16_t>(c);
    YCount = static_cast<uint16_t>(r);
}

// Divides the data polynomial by the generator with a shift register that lies directly behind the
// data in the same array. An unsupported ECCLen, or one that does not fit, leaves the array
// unchanged.
void TPDF417::CalculateECC(TCodeWords& aWords, int NumCodewords, int ECCLen) {
    const uint16_t* gen = Generator(ECCLen);
    if (!gen || NumCodewords < 0 || NumCodewords + ECCLen > int(aWords.size())) return;
    uint16_t* ecc = aWords.data() + NumCodewords; // ecc[0] is the highest power
    // The register must start at zero, and these slots hold the padding value from MakeSymbol.
    std::fill(ecc, ecc + ECCLen, 0);
    for (int i = 0; i < NumCodewords; ++i) {
        const int t = (aWords[i] + ecc[0]) % 929;
        // Coefficients are stored lowest power first but the register highest first, hence the
        // mirrored index. Adding 929 keeps the difference from going negative.
        for (int k = 0; k < ECCLen - 1; ++k)
            ecc[k] =
                static_cast<uint16_t>((ecc[k + 1] + 929 - t * gen[ECCLen - 1 - k] % 929) % 929);
        ecc[ECCLen - 1] = static_cast<uint16_t>((929 - t * gen[0] % 929) % 929);
    }
    // The negated remainder makes the whole word sequence divisible by the generator. A single
    // data word 1 with two error words leaves 12 and 902, which become 917 and 27.
    for (int k = 0; k < ECCLen; ++k)
        ecc[k] = static_cast<uint16_t>((929 - ecc[k]) % 929);
}

TPdf417Symbol TPDF417::MakeSymbol(const QByteArray& aCode, TQDXPdf417CorrectionLevel aLevel,
                                  int16_t aCols, int16_t aRows, bool aEscapes) {
    TPdf417Symbol s;
    // 900 is the padding codeword, so slots between the encoded data and the error correction need
    // no further work.
    s.CodeWords.fill(900);
    const TPdf417Encoding encoded = Encode(s.CodeWords, aCode, aEscapes);
    s.Status = encoded.Status;
    s.UsedCWords = encoded.UsedCWords;
    if (s.Status != TPdf417Status::psOk) return s;

    s.ErrorLevel = GetCorrecLevel(aLevel, s.UsedCWords);
    s.NumErrorCWords = 1 << (s.ErrorLevel + 1);
    AdjustSize(s.XCount, s.YCount, s.NumErrorCWords, s.UsedCWords, aCols, aRows);
    const int dataWords = s.XCount * s.YCount - s.NumErrorCWords;
    // AdjustSize takes given dimensions as they are, so limits and capacity are tested here,
    // before anything is written by grid size. A grid of 30 by 90 is within both limits but has
    // 2700 words and is refused.
    if (s.XCount < 1 || s.XCount > 30 || s.YCount < 3 || s.YCount > 90 ||
        dataWords < s.UsedCWords || s.XCount * s.YCount > kMaxSymbolCWords) {
        s.Status = TPdf417Status::psDoesNotFit;
        return s;
    }
    // The descriptor counts itself, the data and the padding. It has to be set before
    // CalculateECC, because the error correction covers it too.
    s.CodeWords[0] = static_cast<uint16_t>(dataWords);
    CalculateECC(s.CodeWords, dataWords, s.NumErrorCWords);
    return s;
}

} // namespace qdx
