/*
 * Turns a text into the data of a QR symbol. A mode is chosen first, characters that mode cannot
 * carry are dropped, and the rest is packed into bits. The size of those bits decides the version,
 * and only then can the header be written, because the width of its count field depends on the
 * version. The stream is padded to the version's data capacity, interleaved with error correction
 * and handed to the mask choice. No state is kept between calls; everything passes through
 * arguments and results.
 */
#include "runtime/barcode/qr_encoder.h"

#include <array>
#include <memory>

namespace qdx {

namespace {

// Values of the 45 alphanumeric characters by character code; -1 for the rest.
constexpr std::array<int32_t, 96> ALPHANUMERIC_TABLE = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 0x00-0x0F
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 0x10-0x1F
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43, // 0x20-0x2F
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1, // 0x30-0x3F
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, // 0x40-0x4F
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1, // 0x50-0x5F
};

constexpr int32_t OptionAutomatic = static_cast<int32_t>(TQRCodeEncoding::Automatic);
constexpr int32_t OptionNumeric = static_cast<int32_t>(TQRCodeEncoding::Numeric);
constexpr int32_t OptionAlphanumeric = static_cast<int32_t>(TQRCodeEncoding::Alphanumeric);
constexpr int32_t OptionLatin1 = static_cast<int32_t>(TQRCodeEncoding::ISO88591);
// These two local names follow what Append8BitBytes writes: the first option puts the bytes EF BB
// BF before the text, the second writes the text alone.
constexpr int32_t OptionUtf8WithMark = static_cast<int32_t>(TQRCodeEncoding::UTF8NoBOM);
constexpr int32_t OptionUtf8 = static_cast<int32_t>(TQRCodeEncoding::UTF8BOM);

// Accepts ASCII digits alone, unlike QChar::isDigit, which also takes digits of other scripts;
// AppendNumericBytes subtracts '0' and relies on this.
bool IsDigit(QChar aChar) {
    return aChar >= u'0' && aChar <= u'9';
}

} // namespace

// Codes outside the 96 table entries, lowercase letters among them, give -1 just like the unused
// entries inside it.
int32_t TEncoder::GetAlphanumericCode(int32_t aCode) {
    if (aCode >= 0 && aCode < static_cast<int32_t>(ALPHANUMERIC_TABLE.size()))
        return ALPHANUMERIC_TABLE[static_cast<size_t>(aCode)];
    return -1;
}

// A fixed option decides the mode without a look at the text; FilterContent later drops what does
// not fit. aEncodeOptions changes only when automatic choice ends in byte mode, so the caller must
// pass the updated value on to FilterContent and AppendBytes.
TMode TEncoder::ChooseMode(const QString& aContent, int32_t& aEncodeOptions) {
    if (aEncodeOptions == OptionNumeric) return TMode::qmNumeric;
    if (aEncodeOptions == OptionAlphanumeric) return TMode::qmAlphanumeric;
    if (aEncodeOptions != OptionAutomatic) return TMode::qmByte;

    // An empty text would pass all three tests without a single check, so it starts as false and
    // ends in byte mode with the marked UTF-8 option.
    bool allDigits = !aContent.isEmpty();
    bool allAlphanumeric = !aContent.isEmpty();
    bool allLatin1 = !aContent.isEmpty();
    for (const QChar c : aContent) {
        allDigits = allDigits && IsDigit(c);
        allAlphanumeric = allAlphanumeric && GetAlphanumericCode(c.unicode()) >= 0;
        allLatin1 = allLatin1 && c.unicode() <= 0xFF;
    }
    // Digits are alphanumeric too, so the narrower test comes first: three digits take 10 bits,
    // while two alphanumeric characters take 11.
    if (allDigits) return TMode::qmNumeric;
    if (allAlphanumeric) return TMode::qmAlphanumeric;
    aEncodeOptions = allLatin1 ? OptionLatin1 : OptionUtf8WithMark;
    return TMode::qmByte;
}

// Works on single UTF-16 units. Under Latin-1 both halves of a surrogate pair exceed 0xFF and are
// dropped; the UTF-8 options keep both. An option unknown to byte mode keeps nothing.
QString TEncoder::FilterContent(const QString& aContent, TMode aMode, int32_t aEncodeOptions) {
    QString kept;
    kept.reserve(aContent.size());
    for (const QChar c : aContent) {
        bool keep = false;
        switch (aMode) {
        case TMode::qmNumeric:
            keep = IsDigit(c);
            break;
        case TMode::qmAlphanumeric:
            keep = GetAlphanumericCode(c.unicode()) >= 0;
            break;
        case TMode::qmByte:
            keep = (aEncodeOptions == OptionLatin1 && c.unicode() <= 0xFF) ||
                   aEncodeOptions == OptionUtf8WithMark || aEncodeOptions == OptionUtf8;
            break;
        default:
            break;
        }
        if (keep) kept.append(c);
    }
    return kept;
}

// Packs three digits into 10 bits (999 < 1024), a remaining pair into 7 and a single digit into 4.
// "12345" becomes 123 in 10 bits and 45 in 7, 17 bits in all. The text must hold digits only,
// since nothing is checked here.
void TEncoder::AppendNumericBytes(const QString& aContent, TBitArray& aBits) {
    const qsizetype length = aContent.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype at) { return aContent[at].unicode() - u'0'; };
    while (i < length) {
        if (i + 2 < length) {
            aBits.AppendBits(
                static_cast<uint32_t>(digit(i) * 100 + digit(i + 1) * 10 + digit(i + 2)), 10);
            i += 3;
        } else if (i + 1 < length) {
            aBits.AppendBits(static_cast<uint32_t>(digit(i) * 10 + digit(i + 1)), 7);
            i += 2;
        } else {
            aBits.AppendBits(static_cast<uint32_t>(digit(i)), 4);
            ++i;
        }
    }
}

// A pair becomes code1 * 45 + code2, at most 2024, which fits 11 bits; a last single character
// takes 6. "AB1" gives 10 * 45 + 11 = 461, then 1. On false, pairs before the bad character are
// already in aBits.
bool TEncoder::AppendAlphanumericBytes(const QString& aContent, TBitArray& aBits) {
    const qsizetype length = aContent.size();
    for (qsizetype i = 0; i < length; i += 2) {
        const int32_t code1 = GetAlphanumericCode(aContent[i].unicode());
        if (code1 < 0) return false;
        if (i + 1 < length) {
            const int32_t code2 = GetAlphanumericCode(aContent[i + 1].unicode());
            if (code2 < 0) return false;
            aBits.AppendBits(static_cast<uint32_t>(code1 * 45 + code2), 11);
        } else {
            aBits.AppendBits(static_cast<uint32_t>(code1), 6);
        }
    }
    return true;
}

void TEncoder::Append8BitBytes(const QString& aContent, TBitArray& aBits, int32_t aEncodeOptions) {
    QByteArray bytes;
    // FilterContent has removed units above 0xFF by now; in a direct call the mask would cut them
    // to their low byte.
    if (aEncodeOptions == OptionLatin1) {
        bytes.reserve(aContent.size());
        for (const QChar c : aContent)
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
    } else if (aEncodeOptions == OptionUtf8WithMark) {
        bytes = QByteArrayLiteral("\xEF\xBB\xBF") + aContent.toUtf8();
    } else if (aEncodeOptions == OptionUtf8) {
        bytes = aContent.toUtf8();
    }
    // Where char is signed, the cast keeps a byte such as 0xE9 at 233 instead of widening a
    // negative number.
    for (const char b : bytes)
        aBits.AppendBits(static_cast<uint8_t>(b), 8);
}

bool TEncoder::AppendBytes(const QString& aContent, TMode aMode, TBitArray& aBits,
                           int32_t aEncodeOptions) {
    switch (aMode) {
    case TMode::qmNumeric:
        AppendNumericBytes(aContent, aBits);
        return true;
    case TMode::qmAlphanumeric:
        return AppendAlphanumericBytes(aContent, aBits);
    case TMode::qmByte:
        Append8BitBytes(aContent, aBits, aEncodeOptions);
        return true;
    case TMode::qmKanji:
        // No mode choice asks for Kanji; such a request writes nothing.
        return true;
    default:
        return false;
    }
}

void TEncoder::AppendModeInfo(TMode aMode, TBitArray& aBits) {
    aBits.AppendBits(static_cast<uint32_t>(ModeIndicator(aMode)), 4);
}

// A count too large for the field is refused before anything is appended; a field of 8 bits holds
// up to 255.
bool TEncoder::AppendLengthInfo(int32_t aNumLetters, int32_t aVersion, TMode aMode,
                                TBitArray& aBits) {
    const int32_t width = CountFieldWidth(aMode, aVersion);
    if (aNumLetters < 0 || aNumLetters > (1 << width) - 1) return false;
    aBits.AppendBits(static_cast<uint32_t>(aNumLetters), width);
    return true;
}

const TVersion* TEncoder::ChooseVersion(int32_t aNumInputBits,
                                        const TErrorCorrectionLevel& aECLevel) {
    // Rounds up to whole codewords: 41 bits need 6.
    const int32_t needed = (aNumInputBits + 7) / 8;
    for (int32_t number = 1; number <= 40; ++number) {
        const TVersion* version = TVersion::GetVersionForNumber(number);
        const TECBlocks& blocks = version->GetECBlocksForLevel(aECLevel);
        if (version->GetTotalCodewords() - blocks.GetTotalECCodewords() >= needed) return version;
    }
    return nullptr;
}

// Example with 4 data codewords and 13 bits used: four zero bits make 17, filling to the byte
// boundary makes 24, and one pad codeword 0xEC completes 32.
bool TEncoder::TerminateBits(int32_t aNumDataBytes, TBitArray& aBits) {
    const int32_t capacity = aNumDataBytes * 8;
    if (aBits.GetSize() > capacity) return false;
    // The terminator is cut short when fewer than four bits remain.
    for (int32_t i = 0; i < 4 && aBits.GetSize() < capacity; ++i)
        aBits.AppendBit(false);
    // Cannot pass the capacity, which is itself a multiple of 8.
    while (aBits.GetSize() % 8 != 0)
        aBits.AppendBit(false);
    const int32_t padStart = aBits.GetSizeInBytes();
    // Counting from padStart makes the alternation begin with 0xEC wherever the data ends.
    for (int32_t i = padStart; i < aNumDataBytes; ++i)
        aBits.AppendBits((i - padStart) % 2 == 0 ? 0xEC : 0x11, 8);
    return aBits.GetSize() == capacity;
}

std::optional<TQRCodewords> TEncoder::EncodeCodewords(const QString& aContent,
                                                      int32_t aEncodeOptions,
                                                      const TErrorCorrectionLevel& aECLevel) {
    int32_t options = aEncodeOptions;
    const TMode mode = ChooseMode(aContent, options);
    const QString filtered = FilterContent(aContent, mode, options);

    TBitArray dataBits;
    if (!AppendBytes(filtered, mode, dataBits, options)) return std::nullopt;

    // The count field widens with the version, so the version is chosen twice: first with
    // the width of version 1, then with the width of the version that gave.
    const int32_t headerBits = 4 + CountFieldWidth(mode, 1);
    const TVersion* provisional = ChooseVersion(headerBits + dataBits.GetSize(), aECLevel);
    if (!provisional) return std::nullopt;
    // The wider field can push the text up a version. By the standard's figures for level L, 272
    // bytes need 274 codewords with an 8-bit count, which version 10 holds, but 275 with its
    // 16-bit count, hence version 11.
    const int32_t bitsNeeded =
        4 + CountFieldWidth(mode, provisional->GetVersionNumber()) + dataBits.GetSize();
    const TVersion* version = ChooseVersion(bitsNeeded, aECLevel);
    if (!version) return std::nullopt;

    TBitArray stream;
    AppendModeInfo(mode, stream);
    // Byte mode counts encoded bytes, not characters: "é" as marked UTF-8 counts 5, three for the
    // mark and two for the letter. The other modes count characters left after filtering.
    const int32_t count =
        mode == TMode::qmByte ? dataBits.GetSizeInBytes() : static_cast<int32_t>(filtered.size());
    if (!AppendLengthInfo(count, version->GetVersionNumber(), mode, stream)) return std::nullopt;
    stream.AppendBitArray(dataBits);

    const TECBlocks& blocks = version->GetECBlocksForLevel(aECLevel);
    const int32_t numDataBytes = version->GetTotalCodewords() - blocks.GetTotalECCodewords();
    // Also checks the finished stream, with its real count field, against the capacity of the
    // chosen version.
    if (!TerminateBits(numDataBytes, stream)) return std::nullopt;

    TQRCodewords result;
    result.Mode = mode;
    result.Version = version->GetVersionNumber();
    if (!InterleaveWithECBytes(stream, version->GetTotalCodewords(), numDataBytes,
                               blocks.GetNumBlocks(), result.Bits))
        return std::nullopt;
    return result;
}

bool TEncoder::Encode(const QString& aContent, int32_t aEncodeOptions,
                      const TErrorCorrectionLevel& aECLevel, TQRCode& aQRCode) {
    // Whatever the outcome, nothing of an earlier symbol may survive: a label printed from a
    // failed encoding must not carry the previous label's code.
    aQRCode.Reset();
    std::optional<TQRCodewords> codewords = EncodeCodewords(aContent, aEncodeOptions, aECLevel);
    if (!codewords) return false;

    const int32_t dimension =
        TVersion::GetVersionForNumber(codewords->Version)->GetDimensionForVersion();
    // The mask choice leaves the winning symbol in its work matrix.
    auto matrix = std::make_unique<TByteMatrix>(dimension, dimension);
    // The record is filled only after this last step that can fail, so a false result leaves it as
    // Reset made it.
    const int32_t mask = ChooseMaskPattern(codewords->Bits, aECLevel, codewords->Version, *matrix);
    if (mask < 0) return false;

    aQRCode.SetECLevel(aECLevel);
    aQRCode.SetMode(codewords->Mode);
    aQRCode.SetVersion(codewords->Version);
    aQRCode.SetMaskPattern(mask);
    aQRCode.SetMatrix(std::move(matrix));
    return true;
}

} // namespace qdx
