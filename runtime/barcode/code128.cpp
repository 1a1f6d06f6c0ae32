/*
 * Turns text into Code 128 bar patterns in two steps. Choose128Plan picks a plan for the automatic
 * types from the characters present; Code128Pattern then follows the type, or the plan for
 * automatic types, to select the start character and the routine that emits symbol values. Those
 * values go through TSymbolWriter, which looks up their bars and keeps the running check sum, so
 * symbols must be put in reading order and Finish called last.
 */
#include "runtime/barcode/code128.h"

#include "runtime/barcode/ascii_digit.h"
#include "runtime/barcode/barcode1d_tables.h"

#include <array>
#include <cstdint>

namespace qdx {

namespace {

constexpr int kCodeC = 99;
constexpr int kCodeB = 100; // in sets A and C
constexpr int kFnc4 = 100;  // in set B
constexpr int kCodeA = 101;
constexpr int kFnc1 = 102;
constexpr int kSpace = 0;

bool IsSetB(char c) {
    const int v = static_cast<unsigned char>(c);
    return v >= 32 && v <= 127;
}
bool IsExtended(char c) {
    return Code128ExtendedSet.Contains(c);
}

// The value of each character in one column: the first row holding it, the space's value
// where none does. Looked up once per character code instead of scanning the rows.
using TValueTable = std::array<uint8_t, 256>;

// Rows are visited from last to first, so where a character stands in several rows the lowest
// value is stored last and wins.
template <typename Column> TValueTable ValuesOf(Column aColumn) {
    TValueTable values{};
    for (int v = static_cast<int>(Code128Table.size()) - 1; v >= 0; --v)
        values[static_cast<unsigned char>(aColumn(Code128Table[static_cast<size_t>(v)]))] =
            static_cast<uint8_t>(v);
    return values;
}

// Every character is looked up in a column; unlisted characters keep the space's value 0.
struct TValueTables {
    TValueTable a = ValuesOf([](const TCode128& r) { return r.a; });
    TValueTable b = ValuesOf([](const TCode128& r) { return r.b; });
    TValueTable e = ValuesOf([](const TCode128& r) { return r.e; });
};

// The tables are built on the first call, so this file adds no start-up code that would read
// Code128Table before it is initialised.
const TValueTables& Values() {
    static const TValueTables tables;
    return tables;
}

int ValueA(char c) {
    return Values().a[static_cast<unsigned char>(c)];
}
int ValueB(char c) {
    return Values().b[static_cast<unsigned char>(c)];
}
int ValueE(char c) {
    return Values().e[static_cast<unsigned char>(c)];
}
int ValuePair(char c1, char c2) {
    return IsAsciiDigit(c1) && IsAsciiDigit(c2) ? (c1 - '0') * 10 + (c2 - '0') : 0;
}

// Writes symbol characters and keeps the weighted sum of the check character.
class TSymbolWriter {
public:
    // The start character enters the sum at weight 1 and fPos stays 0, so the first symbol after
    // it has weight 1 as well. Start B with FNC1 gives 104 % 103 = 1, then (1 + 102 * 1) % 103 =
    // 0. aStart must be 103 to 105, as it also indexes the start patterns.
    TSymbolWriter(int aStart, bool aFnc1, qsizetype aLength) : fSum(aStart % 103) {
        static constexpr std::string_view starts[] = {"D1N4N2", "D1N2N4", "D1N2T2"};
        // Room for start, FNC1, check, stop and up to two symbol characters per character.
        fPattern.reserve(6 * (2 * aLength + 3) + 7);
        fPattern.append(starts[aStart - 103].data(), 6);
        if (aFnc1) Put(kFnc1);
    }
    void Put(int aValue) {
        ++fPos;
        fSum = (fSum + aValue * fPos) % 103;
        Append(aValue);
    }
    // The check character goes through Append, not Put, because it must not change the sum it
    // reports. The stop pattern has seven elements instead of six, hence the extra 7 in the
    // reservation.
    QByteArray Finish() {
        Append(static_cast<int>(fSum));
        fPattern.append("D3T1N1D");
        return fPattern;
    }

private:
    void Append(int aValue) {
        const std::string_view d = Code128Table[static_cast<size_t>(aValue)].data;
        fPattern.append(d.data(), static_cast<qsizetype>(d.size()));
    }
    QByteArray fPattern;
    int64_t fSum;
    int64_t fPos = 0;
};

enum : int { kStartA = 103, kStartB = 104, kStartC = 105 };

// An unpaired last character is not written here; the automatic plan for odd digit counts adds it
// afterwards in set A.
void PutPairs(TSymbolWriter& w, const QByteArray& t) {
    for (qsizetype i = 0; i + 1 < t.size(); i += 2)
        w.Put(ValuePair(t[i], t[i + 1]));
}

// Whether a run of digits starting at i is worth a change to set C.
bool SwitchToC(const QByteArray& t, qsizetype i) {
    // Six digits justify the change anywhere. A shorter run counts only when it reaches the end of
    // the text or stops just before the last character, and then needs 2, 4 or 5 digits: "1234"
    // and "1234X" switch, "1234XY" does not.
    const qsizetype n = t.size();
    int r = 0;
    qsizetype j = i;
    while (j < n && IsAsciiDigit(t[j])) {
        ++r;
        ++j;
        if (r == 6) return true;
    }
    if (j < n && j != n - 1) return false;
    return r == 2 || r >= 4;
}

// aStartInC must agree with the start character already written, since no code change is emitted
// for the initial set.
void PutSwitchingBC(TSymbolWriter& w, const QByteArray& t, bool aStartInC) {
    bool setC = aStartInC;
    qsizetype i = 0;
    while (i < t.size()) {
        if (!setC) {
            if (IsAsciiDigit(t[i]) && SwitchToC(t, i)) {
                w.Put(kCodeC);
                setC = true;
                // Nothing is consumed yet. SwitchToC has seen at least two digits, so the next
                // pass is sure to write a pair in set C.
                continue;
            }
            w.Put(ValueB(t[i]));
            ++i;
        } else if (i + 1 < t.size() && IsAsciiDigit(t[i]) && IsAsciiDigit(t[i + 1])) {
            w.Put(ValuePair(t[i], t[i + 1]));
            i += 2;
        } else {
            // A lone digit or a non-digit ends set C. The character is written at once in set B,
            // so "12345" started in C becomes 12, 34, change to B, 5.
            w.Put(kCodeB);
            w.Put(ValueB(t[i]));
            ++i;
            setC = false;
        }
    }
}

// A space inside an extended run: in a latched run one FNC4 shifts it back to plain ASCII,
// otherwise it is written as it stands. Without this it would read as 0xA0.
void PutExtended(TSymbolWriter& w, char c, bool aLatched, bool aOwnShift) {
    if (c == ' ') {
        if (aLatched) w.Put(kFnc4);
        w.Put(kSpace);
        return;
    }
    // Without a latch each extended character takes its own FNC4. The caller has already written
    // the one for the first character of a run, so it passes false there.
    if (aOwnShift) w.Put(kFnc4);
    w.Put(ValueE(c));
}

qsizetype RunLength(const QByteArray& t, qsizetype i, bool aExtended) {
    qsizetype n = 0;
    while (i + n < t.size() && (aExtended ? IsExtended(t[i + n]) : IsSetB(t[i + n])))
        ++n;
    return n;
}

// Splits the text into alternating runs of set B and extended characters. Up to three extended
// characters are shifted one by one; a longer run is latched with two FNC4 and released with two
// more when set B text follows.
void PutMixedBE(TSymbolWriter& w, const QByteArray& t) {
    bool extended = false;
    bool latched = false;
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype n = RunLength(t, i, extended);
        if (n == 0) {
            extended = !extended;
            n = RunLength(t, i, extended);
            if (n == 0) { // neither mode holds it: drop the character
                extended = !extended;
                ++i;
                continue;
            }
            if (extended) {
                w.Put(kFnc4);
                if (n > 3) {
                    w.Put(kFnc4);
                    latched = true;
                }
            } else if (latched) {
                w.Put(kFnc4);
                w.Put(kFnc4);
                latched = false;
            }
        }
        for (qsizetype k = 0; k < n; ++k) {
            const char c = t[i + k];
            if (!extended)
                w.Put(ValueB(c));
            else
                PutExtended(w, c, latched, !latched && k > 0);
        }
        i += n;
    }
}

} // namespace

bool IsCode128Type(TQDXBarType aType) {
    // The range test needs the Code 128 and EAN-128 types to stay together in the enumeration,
    // with these two at its ends.
    return aType >= TQDXBarType::btEAN128A && aType <= TQDXBarType::btCODE128AUTO;
}

// The tests go from the narrowest character set to the widest, so the first match is the plan
// used. Digits alone take set C, with an odd last digit in set A when there are five or more; one
// or three digits stay in set A.
TQDX128AutoType Choose128Plan(const QByteArray& aText, TQDXBarType aType) {
    if (TBarcode::OnlyNumber(aText)) {
        const qsizetype n = aText.size();
        if (n == 2 || n >= 4)
            return n % 2 == 0 ? TQDX128AutoType::at128c : TQDX128AutoType::at128nac;
        return TQDX128AutoType::at128a;
    }
    if (TBarcode::OnlyEan128A(aText)) return TQDX128AutoType::at128a;
    if (TBarcode::OnlyEan128B(aText)) {
        int lead = 0;
        while (lead < aText.size() && IsAsciiDigit(aText[lead]))
            ++lead;
        return lead >= 4 ? TQDX128AutoType::at128cb : TQDX128AutoType::at128bc;
    }
    // Extended characters are open to the plain automatic type only. For the EAN type such text
    // ends as at128None, in line with Code128Pattern, which gives an empty pattern for the
    // extended plans with FNC1.
    if (aType == TQDXBarType::btCODE128AUTO) {
        bool allExtended = true;
        bool allEncodable = true;
        for (char c : aText) {
            allExtended = allExtended && IsExtended(c);
            allEncodable = allEncodable && (IsSetB(c) || IsExtended(c));
        }
        if (allExtended) return TQDX128AutoType::at128e;
        if (allEncodable) return TQDX128AutoType::at128be;
    }
    return TQDX128AutoType::at128None;
}

QByteArray Code128Pattern(const QByteArray& aText, TQDXBarType aType, TQDX128AutoType aPlan) {
    const bool fnc1 = aType >= TQDXBarType::btEAN128A && aType <= TQDXBarType::btEAN128AUTO;
    switch (aType) {
    case TQDXBarType::btEAN128A:
    case TQDXBarType::btCODE128A: {
        TSymbolWriter w(kStartA, fnc1, aText.size());
        for (char c : aText)
            w.Put(ValueA(c));
        return w.Finish();
    }
    case TQDXBarType::btEAN128B:
    case TQDXBarType::btCODE128B: {
        TSymbolWriter w(kStartB, fnc1, aText.size());
        for (char c : aText)
            w.Put(ValueB(c));
        return w.Finish();
    }
    case TQDXBarType::btEAN128C:
    case TQDXBarType::btCODE128C: {
        TSymbolWriter w(kStartC, fnc1, aText.size());
        PutPairs(w, aText);
        return w.Finish();
    }
    case TQDXBarType::btEAN128AUTO:
    case TQDXBarType::btCODE128AUTO:
        break;
    default:
        return {};
    }

    switch (aPlan) {
    case TQDX128AutoType::at128a: {
        TSymbolWriter w(kStartA, fnc1, aText.size());
        for (char c : aText)
            w.Put(ValueA(c));
        return w.Finish();
    }
    case TQDX128AutoType::at128b: {
        TSymbolWriter w(kStartB, fnc1, aText.size());
        for (char c : aText)
            w.Put(ValueB(c));
        return w.Finish();
    }
    case TQDX128AutoType::at128c:
    case TQDX128AutoType::at128nac: {
        TSymbolWriter w(kStartC, fnc1, aText.size());
        PutPairs(w, aText);
        // "12345" is written as start C, 12, 34, change to A, 5.
        if (aText.size() % 2 != 0) {
            w.Put(kCodeA);
            w.Put(ValueA(aText.back()));
        }
        return w.Finish();
    }
    case TQDX128AutoType::at128bc:
    case TQDX128AutoType::at128cb: {
        // The start character and the last argument of PutSwitchingBC both come from the plan and
        // must change together.
        TSymbolWriter w(aPlan == TQDX128AutoType::at128bc ? kStartB : kStartC, fnc1, aText.size());
        PutSwitchingBC(w, aText, aPlan == TQDX128AutoType::at128cb);
        return w.Finish();
    }
    case TQDX128AutoType::at128e: {
        if (fnc1) return {};
        TSymbolWriter w(kStartB, false, aText.size());
        w.Put(kFnc4);
        // A single character needs one FNC4 as a shift; two or more are latched by a second one.
        // The latch is not released because the text ends with the run.
        const bool latched = aText.size() > 1;
        if (latched) w.Put(kFnc4);
        for (char c : aText)
            PutExtended(w, c, latched, false);
        return w.Finish();
    }
    case TQDX128AutoType::at128be: {
        if (fnc1) return {};
        TSymbolWriter w(kStartB, false, aText.size());
        PutMixedBE(w, aText);
        return w.Finish();
    }
    default:
        return {};
    }
}

} // namespace qdx
