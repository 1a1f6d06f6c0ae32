/*
 * Encodes bytes as a Data Matrix ECC 200 symbol. CalcECC200 runs the stages in a fixed order: data
 * codewords, choice of a symbol size by their count, padding and Reed-Solomon codewords, placement
 * of the bits into the mapping matrix, and assembly with the borders. Each stage feeds the next,
 * and the chosen TECC200SymbolParam sets the lengths and dimensions of the stages after it. Data
 * that does not fit raises EQDXError.
 */
#include "runtime/barcode/datamatrix.h"

#include "runtime/barcode/datamatrix_tables.h"
#include "runtime/core/errors.h"

namespace qdx {

namespace {

const QString kMakeCodewordError = QStringLiteral("MakeCodeword Error");
const QString kBase256Error = QStringLiteral("Base256_Encode Error");

// Codewords beyond this are refused; the largest symbol holds 1558.
constexpr size_t kBufferSize = 5000;
// A Base 256 run that reaches this many bytes has no length field.
constexpr int kBase256Limit = 1556;

bool IsDigit(uint8_t v) {
    return v >= '0' && v <= '9';
}
bool IsUpper(uint8_t v) {
    return v >= 'A' && v <= 'Z';
}
bool IsLower(uint8_t v) {
    return v >= 'a' && v <= 'z';
}

// Looks ahead from aPos and tells whether the data from there goes into Base 256. The counts
// are single precision on purpose: the rounding at the end of the data depends on it.
bool LookAheadIsBase256(const QByteArray& aData, qsizetype aPos, TQDXEncodeMode aCurrent) {
    // Each counter estimates the codewords needed so far in one mode: a ASCII, c C40, t Text, x
    // X12, e EDIFACT, b Base 256. Modes other than the current one start with the cost of
    // switching to them. A current mode other than ASCII is treated as Base 256.
    const bool fromAscii = aCurrent == TQDXEncodeMode::emASCII;
    float a = fromAscii ? 0.0f : 1.0f;
    float c = fromAscii ? 1.0f : 2.0f;
    float t = c, x = c, e = c;
    float b = fromAscii ? 1.25f : 0.0f;

    for (qsizetype i = aPos; i < aData.size(); ++i) {
        const auto v = static_cast<uint8_t>(aData[i]);
        const bool high = v >= 128;
        const bool space = v == ' ';

        if (IsDigit(v))
            a += 0.5f;
        else
            a += high ? 2.0f : 1.0f;

        if (space || IsDigit(v) || IsUpper(v))
            c += 2.0f / 3.0f;
        else
            c += high ? 8.0f / 3.0f : 4.0f / 3.0f;

        if (space || IsDigit(v) || IsLower(v))
            t += 2.0f / 3.0f;
        else
            t += high ? 8.0f / 3.0f : 4.0f / 3.0f;

        if (v == 13 || space || v == '*' || v == '>' || IsDigit(v) || IsUpper(v))
            x += 2.0f / 3.0f;
        else
            x += high ? 13.0f / 3.0f : 10.0f / 3.0f;

        if (v >= 32 && v <= 94)
            e += 3.0f / 4.0f;
        else
            e += high ? 17.0f / 4.0f : 13.0f / 4.0f;

        b += 1.0f;

        // No verdict falls before five characters are counted; shorter data is decided by the
        // rounding after the loop.
        if (i - aPos < 4) continue;
        // Only Base 256 matters to the caller, so a win for ASCII or for one of the other modes
        // gives the same false. Five bytes of 200 from ASCII make a = 10 and b = 6.25, so b + 1 <=
        // a holds and the answer is true.
        if (a + 1 <= c && a + 1 <= t && a + 1 <= x && a + 1 <= e && a + 1 <= b) return false;
        if (b + 1 <= a || (b <= c && b <= t && b <= x && b <= e)) return true;
        if ((e + 1 < a && e + 1 < c && e + 1 < t && e + 1 < x && e + 1 < b) ||
            (t + 1 < a && t + 1 < c && t + 1 < x && t + 1 < e && t + 1 < b) ||
            (x + 1 < a && x + 1 < c && x + 1 < t && x + 1 < e && x + 1 < b) ||
            (c + 1 < a && c + 1 < b && c + 1 < e && c + 1 < t))
            return false;
    }

    // In single precision the sum itself is rounded, so an exact 4 becomes 5. Two final bytes of
    // 200 seen from ASCII total 4 for ASCII and 3.25 for Base 256, which turn into 5 and 4, and
    // Base 256 wins. One such byte gives 3 against 3, and a tie stays out of Base 256.
    const auto up = [](float v) { return static_cast<int>(v + 0.9999999f); };
    const int ra = up(a), rc = up(c), rt = up(t), rx = up(x), re = up(e), rb = up(b);
    return rb < ra && rb < rc && rb < rt && rb < rx && rb < re;
}

class TCodewordWriter {
public:
    void Put(int aValue) {
        if (fWords.size() >= kBufferSize) throw EQDXError(kMakeCodewordError);
        fWords.push_back(static_cast<uint8_t>(aValue));
    }
    // The 255-state randomiser of Base 256 codewords, by 1-based stream position.
    void PutRandomised(int aValue) {
        // The position is taken from the words already written, so nothing may be inserted ahead
        // of them later. With the latch at position 1, a length of 2 at position 2 becomes 2 + 298
        // % 255 + 1 = 46.
        const int k = static_cast<int>(fWords.size()) + 1;
        Put((aValue + (149 * k) % 255 + 1) % 256);
    }
    std::vector<uint8_t> Take() { return std::move(fWords); }

private:
    std::vector<uint8_t> fWords;
};

// Collects a Base 256 run from aPos and writes its length field and bytes; returns the
// position after the run.
qsizetype EncodeBase256Run(const QByteArray& aData, qsizetype aPos, TCodewordWriter& aOut) {
    qsizetype end = aPos;
    // The look-ahead is repeated at each byte, so the run ends where another mode becomes cheaper.
    while (end < aData.size() && LookAheadIsBase256(aData, end, TQDXEncodeMode::emBase256) &&
           end - aPos < kBase256Limit)
        ++end;
    const int n = static_cast<int>(end - aPos);
    if (n >= kBase256Limit) throw EQDXError(kBase256Error);
    // Up to 249 bytes the length takes one codeword, above that two: 300 is written as 300 / 250 +
    // 249 = 250 and 300 % 250 = 50, both randomised like the data.
    if (n <= 249) {
        aOut.PutRandomised(n);
    } else {
        aOut.PutRandomised(n / 250 + 249);
        aOut.PutRandomised(n % 250);
    }
    for (qsizetype i = aPos; i < end; ++i)
        aOut.PutRandomised(static_cast<uint8_t>(aData[i]));
    return end;
}

// The 253-state pad codewords after the first pad 129.
void Pad(std::vector<uint8_t>& aWords, int aDataLength) {
    // The first pad stays plain because it marks the end of the data; those after it depend on
    // their position. At position 3 the value is 129 + 447 % 253 + 1 = 324, reduced by 254 to 70.
    if (static_cast<int>(aWords.size()) < aDataLength) aWords.push_back(129);
    while (static_cast<int>(aWords.size()) < aDataLength) {
        const int k = static_cast<int>(aWords.size()) + 1;
        int value = 129 + (149 * k) % 253 + 1;
        if (value > 254) value -= 254;
        aWords.push_back(static_cast<uint8_t>(value));
    }
}

// Polynomial division by shift register: what remains after the last message byte is the error
// correction, highest power first. gen[i] serves as the coefficient of x^i, with the leading 1
// implied. The inner loop must run upwards, since rem[k] takes the old rem[k + 1].
std::vector<uint8_t> ReedSolomon(const std::vector<uint8_t>& aMessage, int aDegree) {
    const auto gen = ecc200::Generator(aDegree);
    std::vector<uint8_t> rem(aDegree, 0); // rem[0] is the highest power
    for (uint8_t m : aMessage) {
        const uint8_t factor = m ^ rem[0];
        for (int k = 0; k + 1 < aDegree; ++k)
            rem[k] = rem[k + 1] ^ ecc200::GFMul(factor, gen[aDegree - 1 - k]);
        rem[aDegree - 1] = ecc200::GFMul(factor, gen[0]);
    }
    return rem;
}

// The placement of codeword bits into the mapping matrix. Each cell holds 0 while unfilled,
// then 1 (light) or 2 (dark).
class TPlacement {
public:
    // Holds a reference to the codewords, which must outlive the object. Run moves the cells out,
    // so an object serves for one run.
    TPlacement(const std::vector<uint8_t>& aWords, int aRows, int aCols)
        : fWords(aWords), fRows(aRows), fCols(aCols), fCells(size_t(aRows) * aCols, 0) {}

    std::vector<uint8_t> Run() {
        // chr is the 1-based number of the next codeword, and each shape placed uses up one. The
        // sweep goes diagonally up to the right, then down to the left. Testing the cell for 0
        // skips positions that an earlier shape has already covered.
        int chr = 1, row = 4, col = 0;
        do {
            if (row == fRows && col == 0) Corner1(chr++);
            if (row == fRows - 2 && col == 0 && fCols % 4 != 0) Corner2(chr++);
            if (row == fRows - 2 && col == 0 && fCols % 8 == 4) Corner3(chr++);
            if (row == fRows + 4 && col == 2 && fCols % 8 == 0) Corner4(chr++);
            do {
                if (row < fRows && col >= 0 && Cell(row, col) == 0) Utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < fCols);
            row += 1;
            col += 3;
            do {
                if (row >= 0 && col < fCols && Cell(row, col) == 0) Utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < fRows && col >= 0);
            row += 3;
            col += 1;
        } while (row < fRows || col < fCols);

        // Some sizes leave the lower right 2 by 2 block unvisited. It gets a fixed pattern, dark
        // on its main diagonal, so that no cell stays 0.
        if (Cell(fRows - 1, fCols - 1) == 0) {
            Cell(fRows - 1, fCols - 1) = 2;
            Cell(fRows - 2, fCols - 2) = 2;
            Cell(fRows - 1, fCols - 2) = 1;
            Cell(fRows - 2, fCols - 1) = 1;
        }
        return std::move(fCells);
    }

private:
    uint8_t& Cell(int aRow, int aCol) { return fCells[size_t(aRow) * fCols + aCol]; }

    // Kept out of line: inlined into the fixed corner shapes it trips a false overflow warning.
    [[gnu::noinline]] void Module(int aRow, int aCol, int aChr, int aBit) {
        // Modules beyond the top or left edge re-enter at the opposite side with a shift that
        // depends on the size: with 10 rows, row -2 becomes 8 and the column moves by 4 - 14 % 8 =
        // -2. The row goes first because its wrap changes the column tested next.
        if (aRow < 0) {
            aRow += fRows;
            aCol += 4 - ((fRows + 4) % 8);
        }
        if (aCol < 0) {
            aCol += fCols;
            aRow += 4 - ((fCols + 4) % 8);
        }
        const uint8_t word = fWords[aChr - 1];
        // Bit 1 is the most significant, so it is shifted down by 7.
        Cell(aRow, aCol) = (word >> (8 - aBit)) & 1 ? 2 : 1;
    }

    // The regular shape has two modules above three above three, with (r, c) at its lower right
    // holding bit 8.
    void Utah(int r, int c, int chr) {
        Module(r - 2, c - 2, chr, 1);
        Module(r - 2, c - 1, chr, 2);
        Module(r - 1, c - 2, chr, 3);
        Module(r - 1, c - 1, chr, 4);
        Module(r - 1, c, chr, 5);
        Module(r, c - 2, chr, 6);
        Module(r, c - 1, chr, 7);
        Module(r, c, chr, 8);
    }
    // The corner shapes spread one codeword over separate corners of the matrix. In this one bits
    // 1 to 3 lie at the lower left and bits 4 to 8 run round the upper right.
    void Corner1(int chr) {
        Module(fRows - 1, 0, chr, 1);
        Module(fRows - 1, 1, chr, 2);
        Module(fRows - 1, 2, chr, 3);
        Module(0, fCols - 2, chr, 4);
        Module(0, fCols - 1, chr, 5);
        Module(1, fCols - 1, chr, 6);
        Module(2, fCols - 1, chr, 7);
        Module(3, fCols - 1, chr, 8);
    }
    void Corner2(int chr) {
        Module(fRows - 3, 0, chr, 1);
        Module(fRows - 2, 0, chr, 2);
        Module(fRows - 1, 0, chr, 3);
        Module(0, fCols - 4, chr, 4);
        Module(0, fCols - 3, chr, 5);
        Module(0, fCols - 2, chr, 6);
        Module(0, fCols - 1, chr, 7);
        Module(1, fCols - 1, chr, 8);
    }
    void Corner3(int chr) {
        Module(fRows - 3, 0, chr, 1);
        Module(fRows - 2, 0, chr, 2);
        Module(fRows - 1, 0, chr, 3);
        Module(0, fCols - 2, chr, 4);
        Module(0, fCols - 1, chr, 5);
        Module(1, fCols - 1, chr, 6);
        Module(2, fCols - 1, chr, 7);
        Module(3, fCols - 1, chr, 8);
    }
    void Corner4(int chr) {
        Module(fRows - 1, 0, chr, 1);
        Module(fRows - 1, fCols - 1, chr, 2);
        Module(0, fCols - 3, chr, 3);
        Module(0, fCols - 2, chr, 4);
        Module(0, fCols - 1, chr, 5);
        Module(1, fCols - 3, chr, 6);
        Module(1, fCols - 2, chr, 7);
        Module(1, fCols - 1, chr, 8);
    }

    const std::vector<uint8_t>& fWords;
    int fRows, fCols;
    std::vector<uint8_t> fCells;
};

QByteArray Assemble(const std::vector<uint8_t>& aMapping, const TECC200SymbolParam& p) {
    QByteArray matrix(qsizetype(p.Rows) * p.Cols, 0);
    const auto set = [&](int row, int col) { matrix[qsizetype(row) * p.Cols + col] = 1; };

    for (int v = 0; v < p.RegionVCount; ++v)
        for (int h = 0; h < p.RegionHCount; ++h)
            for (int r = 0; r < p.RegionRows; ++r)
                for (int c = 0; c < p.RegionCols; ++c) {
                    // Each region gains a one-module border on every side, hence the + 2 per
                    // region and the + 1 inside it. With 14 rows per region, mapping row 14 is the
                    // first row of the second region and lands on matrix row 17.
                    const int mr = v * p.RegionRows + r, mc = h * p.RegionCols + c;
                    if (aMapping[size_t(mr) * p.MappingMatrixCols + mc] == 2)
                        set((p.RegionRows + 2) * v + 1 + r, (p.RegionCols + 2) * h + 1 + c);
                }

    // Left and bottom borders are solid, right and top ones alternate. Dark odd rows on the right
    // and dark even columns on top agree on a light upper right corner.
    for (int h = 0; h < p.RegionHCount; ++h)
        for (int row = 0; row < p.Rows; ++row) {
            set(row, (p.RegionCols + 2) * h);
            if (row % 2 == 1) set(row, (p.RegionCols + 2) * (h + 1) - 1);
        }
    for (int v = 0; v < p.RegionVCount; ++v)
        for (int col = 0; col < p.Cols; ++col) {
            if (col % 2 == 0) set((p.RegionRows + 2) * v, col);
            set((p.RegionRows + 2) * (v + 1) - 1, col);
        }
    return matrix;
}

const TECC200SymbolParam& ChooseSize(size_t aCount, TECC200Size aSize, TECC200Shape aShape) {
    if (aSize != TECC200Size::ecc200_Autosize) {
        // A fixed size indexes the table directly, so the enumeration and the table rows must keep
        // the same order.
        const auto& param = ECC200SymbolParams[static_cast<size_t>(aSize)];
        if (size_t(param.DataLength) < aCount) throw EQDXError(kMakeCodewordError);
        return param;
    }
    const bool square = aShape == TECC200Shape::ecc200_Square;
    // Rows 1 to 24 are searched for squares and 25 to 30 for rectangles. The first row with enough
    // room is taken, so it is the smallest one only while capacities rise within each range.
    const size_t first = square ? 1 : 25, last = square ? 24 : 30;
    for (size_t i = first; i <= last; ++i)
        if (size_t(ECC200SymbolParams[i].DataLength) >= aCount) return ECC200SymbolParams[i];
    throw EQDXError(kMakeCodewordError);
}

} // namespace

std::vector<uint8_t> ECC200Codewords(const QByteArray& aData) {
    TCodewordWriter out;
    qsizetype p = 0;
    while (p < aData.size()) {
        const auto v = static_cast<uint8_t>(aData[p]);
        // Digit pairs come before the look-ahead because they pack two characters into one
        // codeword: "47" gives 130 + 47 = 177.
        if (p + 1 < aData.size() && IsDigit(v) && IsDigit(static_cast<uint8_t>(aData[p + 1]))) {
            out.Put(130 + 10 * (v - '0') + (aData[p + 1] - '0'));
            p += 2;
        } else if (LookAheadIsBase256(aData, p, TQDXEncodeMode::emASCII)) {
            out.Put(231);
            // The length field ends the run, so encoding goes on in ASCII without a return
            // codeword.
            p = EncodeBase256Run(aData, p, out);
        } else if (v >= 128) {
            // The upper shift carries bytes from 128 on: 200 is written as 235, 73.
            out.Put(235);
            out.Put(v - 127);
            ++p;
        } else {
            out.Put(v + 1);
            ++p;
        }
    }
    return out.Take();
}

std::vector<uint8_t> ECC200AddErrorCorrection(const std::vector<uint8_t>& aCodewords,
                                              const TECC200SymbolParam& aParam) {
    // The codewords must not exceed DataLength, or the resize would cut into them; ChooseSize
    // ensures this for CalcECC200.
    std::vector<uint8_t> words = aCodewords;
    Pad(words, aParam.DataLength);
    words.resize(size_t(aParam.DataLength) + aParam.ErrorLength, 0);

    // Position p of either part belongs to block p mod BlockCount; this also gives the
    // uneven 144x144 layout, whose error codewords start with block 8.
    const int blocks = aParam.BlockCount;
    for (int b = 0; b < blocks; ++b) {
        std::vector<uint8_t> message;
        for (int p = b; p < aParam.DataLength; p += blocks)
            message.push_back(words[p]);
        const auto ecc = ReedSolomon(message, aParam.BlockErrorLength);
        // Finds the first error position belonging to block b. With 1558 data codewords in 10
        // blocks, block 8 starts at 1558 and block 0 at 1560.
        int first = aParam.DataLength;
        while (first % blocks != b)
            ++first;
        for (size_t k = 0; k < ecc.size(); ++k)
            words[first + k * blocks] = ecc[k];
    }
    return words;
}

void CalcECC200(const QByteArray& aData, TECC200Size aSize, TECC200Shape aShape,
                QByteArray& aMatrix, int16_t& aCols, int16_t& aRows) {
    // The results are assigned last, so an error in encoding or size choice leaves the caller's
    // values as they were.
    const auto codewords = ECC200Codewords(aData);
    const auto& param = ChooseSize(codewords.size(), aSize, aShape);
    const auto stream = ECC200AddErrorCorrection(codewords, param);
    const auto mapping = TPlacement(stream, param.MappingMatrixRows, param.MappingMatrixCols).Run();
    aMatrix = Assemble(mapping, param);
    aCols = static_cast<int16_t>(param.Cols);
    aRows = static_cast<int16_t>(param.Rows);
}

} // namespace qdx
