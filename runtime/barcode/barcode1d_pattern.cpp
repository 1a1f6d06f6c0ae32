/*
 * Turns prepared barcode text into a pattern string and measures that string. FillBarPattern picks
 * a builder by symbology; the builder joins a start part, the table row of each character it can
 * encode, and an end part. FillBarData decodes one element into a width class and a kind, while
 * BarCodeWidth and the position functions add up widths along the same string. These take the wide
 * factor as given, so CheckFactor has to be applied beforehand. Only constant tables are shared
 * between calls.
 */
#include "runtime/barcode/barcode1d.h"

#include "runtime/barcode/barcode1d_tables.h"
#include "runtime/barcode/code128.h"
#include "runtime/core/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qdx {

namespace {

// Gives -1 for anything but an ASCII digit; the result indexes tables, so callers test or clamp it
// first.
int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The length is passed because a string_view need not end in a zero byte.
void Add(QByteArray& aPattern, std::string_view aPart) {
    aPattern.append(aPart.data(), static_cast<qsizetype>(aPart.size()));
}

// Characters the tables do not hold are left out rather than read past a table.
template <typename Table> std::string_view RowOf(const Table& aTable, char c) {
    for (const auto& row : aTable)
        if (row.c == c) return row.data;
    // The empty view means "no row"; Code39 and Codabar test for it so that the gap after the
    // character is left out too.
    return {};
}

QByteArray Translate(const QByteArray& aText, const std::array<std::string_view, 128>& aTable) {
    QByteArray r;
    for (char c : aText) {
        // Plain char may be signed: without the cast, byte 0xE9 would become -23, pass the test
        // below and index before the table.
        const auto v = static_cast<unsigned char>(c);
        if (v < 128) Add(r, aTable[v]);
    }
    return r;
}

// Rows start and end with a bar, so a narrow space '1' has to part each symbol from the next; none
// follows the closing '*'.
QByteArray Code39(const QByteArray& aText) {
    const std::string_view star = RowOf(tabla_39, '*');
    QByteArray p;
    Add(p, star);
    p += '1';
    for (char c : aText) {
        const std::string_view row = RowOf(tabla_39, c);
        if (!row.empty()) {
            Add(p, row);
            p += '1';
        }
    }
    Add(p, star);
    return p;
}

// A symbol's value is its position in tabla_93. Characters without a row drop out before the sums
// and take no weight. For "A" the value is 10, the first check is 10 * 1 = 10, and the second is
// 10 * 1 + 10 * 2 = 30, which is 'U'.
QByteArray Code93(const QByteArray& aText) {
    std::vector<int> values;
    for (char c : aText)
        for (int v = 0; v < static_cast<int>(tabla_93.size()); ++v)
            if (tabla_93[v].c == c) {
                values.push_back(v);
                break;
            }
    // Weights start at 1 on the rightmost value and return to 1 after aMaxWeight. Reducing at each
    // step keeps the sum small for a text of any length.
    auto weighted = [&values](int aMaxWeight) {
        int sum = 0;
        int weight = 1;
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            sum = (sum + *it * weight) % 47;
            weight = weight == aMaxWeight ? 1 : weight + 1;
        }
        return sum;
    };
    values.push_back(weighted(20));
    // Must follow the first push, because the second sum covers the first check character as well.
    values.push_back(weighted(15));
    QByteArray p = "N1N1W1";
    for (int v : values)
        Add(p, tabla_93[v].data);
    // Rows of tabla_93 end in a space, so the stop needs the extra 'N' to close the last one with
    // a bar.
    p += "N1N1W1N";
    return p;
}

// Start 'A' and stop 'B' are supplied here, so the text carries only the data between them.
QByteArray Codabar(const QByteArray& aText) {
    QByteArray p;
    Add(p, RowOf(tabla_cb, 'A'));
    p += '1';
    for (char c : aText) {
        const std::string_view row = RowOf(tabla_cb, c);
        if (!row.empty()) {
            Add(p, row);
            p += '1';
        }
    }
    Add(p, RowOf(tabla_cb, 'B'));
    return p;
}

// '9' is as wide as 'N' and differs only in kind, so aShowN changes no width. The centre and the
// UPC-E end open with a space because the digit before them ends in a bar.
struct TEanGuards {
    QByteArray normal, centre, upceEnd;
    explicit TEanGuards(bool aShowN)
        : normal(aShowN ? "919" : "N1N"), centre(aShowN ? "19191" : "1N1N1"),
          upceEnd(aShowN ? "191919" : "1N1N1N") {}
};

// Digits from aFirst to aLast (0-based) of the text, each from its table.
template <typename PickTable>
void AddDigits(QByteArray& p, const QByteArray& aText, int aFirst, int aLast, PickTable aPick) {
    // A short text gives a short pattern instead of a read past its end. aPick gets the text
    // index, not a count of digits drawn.
    for (int i = aFirst; i <= aLast && i < aText.size(); ++i) {
        const int d = Digit(aText[i]);
        if (d >= 0) Add(p, aPick(i, d));
    }
}

// The first digit has no bars of its own: it selects the A or B table for the next six, so a
// leading 5 gives "ABBAAB". An empty text or a non-digit falls back to row 0. Thirteen digits make
// 3 + 24 + 5 + 24 + 3 = 59 elements, 95 modules wide.
QByteArray Ean13(const QByteArray& t, const TEanGuards& g) {
    const int first = t.isEmpty() ? 0 : std::max(Digit(t[0]), 0);
    const std::string_view parity = tabla_Par_EAN13[first];
    QByteArray p = g.normal;
    AddDigits(p, t, 1, 6,
              [&](int i, int d) { return parity[i - 1] == 'A' ? tabla_EAN_A[d] : tabla_EAN_B[d]; });
    p += g.centre;
    AddDigits(p, t, 7, 12, [](int, int d) { return tabla_EAN_C[d]; });
    return p + g.normal;
}

// aHalf is the digit count of one side; characters beyond twice that are ignored.
QByteArray EanUpcPlain(const QByteArray& t, const TEanGuards& g, int aHalf) {
    QByteArray p = g.normal;
    AddDigits(p, t, 0, aHalf - 1, [](int, int d) { return tabla_EAN_A[d]; });
    p += g.centre;
    AddDigits(p, t, aHalf, 2 * aHalf - 1, [](int, int d) { return tabla_EAN_C[d]; });
    return p + g.normal;
}

// Draws only the digits at indexes 1 to 6. The check digit at index 7 is carried by the parity, so
// a 1 there selects "EEOEOO"; a text under eight characters uses row 0.
QByteArray UpcE(const QByteArray& t, const TEanGuards& g) {
    const int check = t.size() >= 8 ? std::max(Digit(t[7]), 0) : 0;
    const std::string_view parity = tabla_UPC_E[check];
    QByteArray p = g.normal;
    for (int i = 1; i <= 6 && i < t.size(); ++i) {
        const int d = Digit(t[i]);
        if (d < 0) continue;
        // A C row read backwards opens with a space, as the bar before it requires, and equals the
        // B row: "T2N1" for 0 becomes "1N2T".
        if (parity[i - 1] == 'E') {
            const std::string_view c = tabla_EAN_C[d];
            for (auto it = c.rbegin(); it != c.rend(); ++it)
                p += *it;
        } else {
            Add(p, tabla_EAN_A[d]);
        }
    }
    return p + g.upceEnd;
}

// Digits go in pairs, the first in the bars and the second in the spaces: "12" gives "M1N6N1N1M6".
// An unpaired last character is not drawn, and a pair holding a non-digit is skipped whole.
QByteArray Interleaved25(const QByteArray& t) {
    QByteArray p = "N1N1";
    for (qsizetype i = 0; i + 1 < t.size(); i += 2) {
        const int d1 = Digit(t[i]);
        const int d2 = Digit(t[i + 1]);
        if (d1 < 0 || d2 < 0) continue;
        for (int j = 0; j < 5; ++j) {
            p += tabla_2_5[d1][j] == '1' ? 'M' : 'N';
            p += tabla_2_5[d2][j] == '1' ? '6' : '1';
        }
    }
    return p + "M1N";
}

// Only the bars carry data and every space is narrow: 0, "00110", becomes "N1N1M1M1N1".
QByteArray Industrial25(const QByteArray& t) {
    QByteArray p = "M1M1N1";
    for (char c : t) {
        const int d = Digit(c);
        if (d >= 0)
            for (char w : tabla_2_5[d])
                p += w == '1' ? "M1" : "N1";
    }
    return p + "M1N1M1";
}

// Bars and spaces both carry data, at even and odd positions: 0, "00110", becomes "N1M6N", and the
// added '1' parts it from the next digit.
QByteArray Matrix25(const QByteArray& t) {
    QByteArray p = "F1N1N1";
    for (char c : t) {
        const int d = Digit(c);
        if (d < 0) continue;
        for (int j = 0; j < 5; ++j) {
            const bool wide = tabla_2_5[d][j] == '1';
            p += j % 2 == 0 ? (wide ? 'M' : 'N') : (wide ? '6' : '1');
        }
        p += '1';
    }
    return p + "F1N1N";
}

// Row 10 is the start and stop symbol and row 11 the dash, so neither may be moved. The '6'
// between symbols is a narrow space in this symbology.
QByteArray Code11(const QByteArray& t) {
    QByteArray p;
    Add(p, tabla_Code11[10]);
    p += '6';
    for (char c : t) {
        const int d = c == '-' ? 11 : Digit(c);
        if (d >= 0) {
            Add(p, tabla_Code11[d]);
            p += '6';
        }
    }
    Add(p, tabla_Code11[10]);
    return p;
}

// For symbologies whose rows already end in a space, so no gap is added; aStop therefore begins
// with a bar.
template <size_t N>
QByteArray DigitRows(const QByteArray& t, const char* aStart,
                     const std::array<std::string_view, N>& aTable, const char* aStop) {
    QByteArray p = aStart;
    for (char c : t) {
        const int d = Digit(c);
        if (d >= 0) Add(p, aTable[d]);
    }
    return p + aStop;
}

// Width of one pattern character in bar widths; the factor characters are handled by callers.
int WholeWidth(char c) {
    switch (c) {
    case 'N':
    case 'A':
    case '9':
    case '5':
    case '1':
        return 1;
    case 'D':
    case '2':
        return 2;
    case 'T':
    case '3':
    case '8':
        return 3;
    case 'W':
    case '4':
        return 4;
    default:
        return 0;
    }
}

// Callers must test this and IsHalfChar before WholeWidth, which returns 0 for these characters.
bool IsFactorChar(char c) {
    return c == 'M' || c == 'B' || c == '6';
}
bool IsHalfChar(char c) {
    return c == 'F' || c == '7';
}

// Running width after each count in aStops (ascending); outputs not reached stay untouched.
void WalkWidths(const QByteArray& aPattern, float aBWi, float aFA,
                std::initializer_list<std::pair<int, float*>> aStops) {
    float width = 0;
    int count = 0;
    auto stop = aStops.begin();
    for (char c : aPattern) {
        // Once the last stop is filled, the rest of the pattern cannot change an output.
        if (stop == aStops.end()) return;
        if (IsFactorChar(c))
            width += aBWi * aFA;
        else if (IsHalfChar(c))
            width += aBWi * 3 / 2;
        else
            width += aBWi * static_cast<float>(WholeWidth(c));
        // Stops count pattern characters, not modules: 'W' advances the count by 1 and the width
        // by 4.
        ++count;
        if (count == stop->first) {
            *stop->second = width;
            ++stop;
        }
    }
}

} // namespace

QByteArray TBarcode::FillBarPattern(const QByteArray& fCalCode, TQDXBarType CodeType,
                                    TQDX128AutoType auto128, bool fShowN, bool aCheckSum) {
    const TEanGuards guards(fShowN);
    switch (CodeType) {
    case TQDXBarType::btEAN13:
        return Ean13(fCalCode, guards);
    case TQDXBarType::btEAN8:
        return EanUpcPlain(fCalCode, guards, 4);
    case TQDXBarType::btUPCA:
        return EanUpcPlain(fCalCode, guards, 6);
    case TQDXBarType::btUPCE0:
        return UpcE(fCalCode, guards);
    case TQDXBarType::btCODE39:
        return Code39(fCalCode);
    // A check character '$' sent through tabla_39ex would come out as "/D", two symbols instead of
    // one.
    case TQDXBarType::btCODE39EX: {
        // The check character is a symbol value of its own, not a character to translate.
        if (aCheckSum && !fCalCode.isEmpty())
            return Code39(Translate(fCalCode.chopped(1), tabla_39ex) + fCalCode.back());
        return Code39(Translate(fCalCode, tabla_39ex));
    }
    case TQDXBarType::btCODE93:
        return Code93(fCalCode);
    case TQDXBarType::btCODE93EX:
        // Translation comes first, so the check characters cover the shift symbols too: 'a'
        // becomes "}A", values 46 and 10, and the first check is (10 * 1 + 46 * 2) % 47 = 8.
        return Code93(Translate(fCalCode, tabla_93Ex));
    case TQDXBarType::btCODABAR:
        return Codabar(fCalCode);
    case TQDXBarType::btINTER_25:
        return Interleaved25(fCalCode);
    case TQDXBarType::btINDUS_25:
        return Industrial25(fCalCode);
    case TQDXBarType::btMATRIX_25:
        return Matrix25(fCalCode);
    case TQDXBarType::btCODE11:
        return Code11(fCalCode);
    case TQDXBarType::btMSI:
        return DigitRows(fCalCode, "D6", tabla_MSI, "M2M");
    case TQDXBarType::btPOSTNET:
        return DigitRows(fCalCode, "N6", tabla_PostNet, "N");
    default:
        // Values outside the enum also arrive here; unless IsCode128Type accepts them, the pattern
        // is empty.
        if (IsCode128Type(CodeType)) return Code128Pattern(fCalCode, CodeType, auto128);
        return {};
    }
}

// An unknown cde leaves width and lt as they were, so the caller has to preset them.
void TBarcode::FillBarData(char cde, TQDXDrawWidth& width, TQDXDrawBar& lt) {
    struct TEntry {
        char c;
        TQDXDrawWidth w;
        TQDXDrawBar b;
    };
    static constexpr TEntry entries[] = {
        {'N', TQDXDrawWidth::dw1, TQDXDrawBar::dbB},  {'M', TQDXDrawWidth::dw1F, TQDXDrawBar::dbB},
        {'D', TQDXDrawWidth::dw2, TQDXDrawBar::dbB},  {'T', TQDXDrawWidth::dw3, TQDXDrawBar::dbB},
        {'W', TQDXDrawWidth::dw4, TQDXDrawBar::dbB},  {'F', TQDXDrawWidth::dw32, TQDXDrawBar::dbB},
        {'A', TQDXDrawWidth::dw1, TQDXDrawBar::dbB2}, {'B', TQDXDrawWidth::dw1F, TQDXDrawBar::dbB2},
        {'C', TQDXDrawWidth::dw2, TQDXDrawBar::dbB2}, {'9', TQDXDrawWidth::dw1, TQDXDrawBar::dbEB},
        {'1', TQDXDrawWidth::dw1, TQDXDrawBar::dbW},  {'5', TQDXDrawWidth::dw1, TQDXDrawBar::dbW},
        {'6', TQDXDrawWidth::dw1F, TQDXDrawBar::dbW}, {'2', TQDXDrawWidth::dw2, TQDXDrawBar::dbW},
        {'3', TQDXDrawWidth::dw3, TQDXDrawBar::dbW},  {'8', TQDXDrawWidth::dw3, TQDXDrawBar::dbW},
        {'7', TQDXDrawWidth::dw32, TQDXDrawBar::dbW}, {'4', TQDXDrawWidth::dw4, TQDXDrawBar::dbEW},
        {'e', TQDXDrawWidth::dw1, TQDXDrawBar::dbEW},
    };
    for (const TEntry& e : entries)
        if (e.c == cde) {
            width = e.w;
            lt = e.b;
            return;
        }
}

int32_t TBarcode::BarCodeWidth(const QByteArray& aDCod, int32_t aBarWidth, float aFactor,
                               bool aIsValid) {
    // Text that is not valid has no pattern to measure, so a fixed 60 bar widths is used.
    if (!aIsValid) return ClampToInt32(60LL * aBarWidth);
    // Every wide element gets the same rounded width (nearest, halves to even).
    const int64_t wide = static_cast<int64_t>(
        std::nearbyint(static_cast<double>(aBarWidth) * static_cast<double>(aFactor)));
    // Integer division cuts the half: a bar width of 3 gives 4, where WalkWidths, working in
    // float, gives 4.5.
    const int64_t half = static_cast<int64_t>(aBarWidth) * 3 / 2;
    int64_t total = 0;
    for (char c : aDCod) {
        if (IsFactorChar(c))
            total += wide;
        else if (IsHalfChar(c))
            total += half;
        else
            total += static_cast<int64_t>(aBarWidth) * WholeWidth(c);
    }
    return ClampToInt32(total);
}

// Code 11 and MSI end with both limits at 1, so their result is 1 for any ordinary input.
float TBarcode::CheckFactor(TQDXBarType CodeType, float aFactor) {
    float lo = 1;
    float hi = 6;
    switch (CodeType) {
    case TQDXBarType::btEAN13:
    case TQDXBarType::btEAN8:
    case TQDXBarType::btUPCA:
    case TQDXBarType::btCODE39:
    case TQDXBarType::btCODE39EX:
    case TQDXBarType::btINTER_25:
    case TQDXBarType::btINDUS_25:
        lo = 2;
        hi = 3;
        break;
    case TQDXBarType::btMATRIX_25:
        lo = 2.25f;
        hi = 3;
        break;
    case TQDXBarType::btCODE11:
    case TQDXBarType::btMSI:
        // Here the factor sets the narrow elements against wide ones of two modules: above 1
        // the two widths draw closer than the 2:1 readers expect.
        hi = 1;
        break;
    default:
        break;
    }
    return std::clamp(aFactor, lo, hi);
}

// Element 15 closes the third left digit and element 44 the third right one, the middle of each
// group. At BWi 1 that is 3 + 21 = 24 and 3 + 42 + 5 + 21 = 71.
void TBarcode::Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    WalkWidths(Cod, BWi, FA, {{15, &Text1}, {44, &Text2}});
}

// The same midpoints with four digits a side: 3 + 8 = 11 elements and 3 + 16 + 5 + 8 = 32, or 17
// and 50 modules.
void TBarcode::Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    WalkWidths(Cod, BWi, FA, {{11, &Text1}, {32, &Text2}});
}

// The first two stops match Ean13Pos; element 59 is the last of a full pattern, at 95 modules.
void TBarcode::UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                       float& Text3) {
    WalkWidths(Cod, BWi, FA, {{15, &Text1}, {44, &Text2}, {59, &Text3}});
}

// Element 15 is the middle of the six digits, and 3 + 24 + 6 = 33 is the end of the symbol, at 51
// modules.
void TBarcode::UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    WalkWidths(Cod, BWi, FA, {{15, &Text1}, {33, &Text2}});
}

} // namespace qdx
