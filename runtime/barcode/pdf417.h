#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace qdx {

// Index 0 is the symbol length descriptor; data codewords start at index 1.
using TCodeWords = std::array<uint16_t, 2701>;

enum class TQDXPdf417TextMode : uint8_t { tmAlpha, tmLower, tmMixed, tmPunct, tmNone };

// A set of text sub-modes, one bit per TQDXPdf417TextMode.
using TQDXPdf417TextModes = uint8_t;
constexpr TQDXPdf417TextModes Pdf417ModeBit(TQDXPdf417TextMode aMode) {
    return static_cast<TQDXPdf417TextModes>(1u << static_cast<unsigned>(aMode));
}

struct TQDXPdf417TextData {
    int16_t Value;            // 0..29 in each sub-mode that holds the character, else negative
    TQDXPdf417TextModes Mode; // the sub-modes that hold it
};

// Text compaction values by character code.
extern const std::array<TQDXPdf417TextData, 128> TQDDF417TextValues;

enum class TQDXPdf417CorrectionLevel : uint8_t {
    Level0,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Auto,
};

// Element widths of one pattern in modules, bar first.
using TPdf417Pattern = std::array<uint8_t, 8>;
extern const std::array<uint8_t, 8> StartPat;
extern const std::array<uint8_t, 9> StopPat;
// Codeword patterns of clusters 0, 3 and 6, indexed by codeword.
extern const std::array<TPdf417Pattern, 929> PDF417_A;
extern const std::array<TPdf417Pattern, 929> PDF417_B;
extern const std::array<TPdf417Pattern, 929> PDF417_C;

enum class TPdf417Status : uint8_t {
    psOk,
    psEmpty,      // no character of the text is printable ASCII
    psDoesNotFit, // more codewords than a symbol carries, or the fixed size is too small
    psBadEscape,  // malformed escape, raw codeword above 928 or character without a text value
};

struct TPdf417Encoding {
    TPdf417Status Status;
    int UsedCWords; // codewords written including index 0
};

// A complete symbol: data, padding and error correction, sized and ready to draw.
struct TPdf417Symbol {
    TPdf417Status Status = TPdf417Status::psEmpty;
    TCodeWords CodeWords{};
    uint16_t XCount = 0; // data columns
    uint16_t YCount = 0; // rows
    int ErrorLevel = 0;
    int NumErrorCWords = 0;
    int UsedCWords = 0;
};

// Class-level operations only: every result goes back to the caller, so encodings on several
// threads at once do not disturb each other.
class TPDF417 {
public:
    // Writes the data codewords of aCode from index 1 on. Backslash escapes are read only when
    // aEscapes is set (texts typed at design time), never in merged data. On any failure the
    // words written so far are left in aWords and the result says why.
    static TPdf417Encoding Encode(TCodeWords& aWords, const QByteArray& aCode,
                                  bool aEscapes = false);
    // aCode without its characters outside 32..126.
    static QByteArray GetValid(const QByteArray& aCode);
    // The level 0..8; Auto chooses by the symbol's own codeword count aUsedCWords.
    static int GetCorrecLevel(TQDXPdf417CorrectionLevel aLevel, int aUsedCWords);
    static void AdjustSize(uint16_t& XCount, uint16_t& YCount, int fNumErrorCWords, int fUsedCWords,
                           int16_t fCols, int16_t fRows);
    // Writes ECCLen error correction codewords after the first NumCodewords; nothing when they
    // would not fit the array.
    static void CalculateECC(TCodeWords& aWords, int NumCodewords, int ECCLen);

    // Encode, level, size, length descriptor and error correction in one go, from scratch, so
    // that a change of any setting leaves no codeword of an earlier symbol behind. Codewords
    // between the data and the error correction pad with 900.
    static TPdf417Symbol MakeSymbol(const QByteArray& aCode, TQDXPdf417CorrectionLevel aLevel,
                                    int16_t aCols, int16_t aRows, bool aEscapes = false);
};

} // namespace qdx
