#pragma once

#include "runtime/barcode/bit_array.h"
#include "runtime/barcode/byte_matrix.h"
#include "runtime/barcode/qr_symbol.h"
#include "runtime/barcode/qr_version.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qdx {

// The codeword sequence of one text, ready to be placed into a matrix.
struct TQRCodewords {
    TMode Mode = TMode::qmTerminator;
    int32_t Version = 0;
    TBitArray Bits;
};

// One Reed-Solomon block: its data codewords and their EC codewords.
struct TBlockPair {
    std::vector<uint8_t> DataBytes;
    std::vector<uint8_t> ErrorCorrectionBytes;
    const std::vector<uint8_t>& GetDataBytes() const { return DataBytes; }
    const std::vector<uint8_t>& GetErrorCorrectionBytes() const { return ErrorCorrectionBytes; }
};

// QR Code encoder: one segment in numeric, alphanumeric or byte mode at level L. It keeps no
// state, so one encoder serves any number of calls and threads; each operation that can fail
// answers false (or nothing) for that call alone.
class TEncoder {
public:
    // Encodes aContent into aQRCode: mode, a copy of the level, version, mask and a new
    // matrix. A text that no version holds answers false and leaves the record empty (no
    // matrix), never with the symbol of an earlier call.
    static bool Encode(const QString& aContent, int32_t aEncodeOptions,
                       const TErrorCorrectionLevel& aECLevel, TQRCode& aQRCode);
    // The data stages alone: mode, version and the interleaved codewords.
    static std::optional<TQRCodewords> EncodeCodewords(const QString& aContent,
                                                       int32_t aEncodeOptions,
                                                       const TErrorCorrectionLevel& aECLevel);

    // Data encoding.
    // The mode for the text; in automatic mode also stores the byte option chosen.
    static TMode ChooseMode(const QString& aContent, int32_t& aEncodeOptions);
    // The text without the characters the mode and option cannot carry.
    static QString FilterContent(const QString& aContent, TMode aMode, int32_t aEncodeOptions);
    static int32_t GetAlphanumericCode(int32_t aCode);
    static bool AppendBytes(const QString& aContent, TMode aMode, TBitArray& aBits,
                            int32_t aEncodeOptions);
    static void AppendNumericBytes(const QString& aContent, TBitArray& aBits);
    static bool AppendAlphanumericBytes(const QString& aContent, TBitArray& aBits);
    static void Append8BitBytes(const QString& aContent, TBitArray& aBits, int32_t aEncodeOptions);
    static void AppendModeInfo(TMode aMode, TBitArray& aBits);
    static bool AppendLengthInfo(int32_t aNumLetters, int32_t aVersion, TMode aMode,
                                 TBitArray& aBits);
    // Terminator, fill bits and pad codewords up to exactly aNumDataBytes codewords.
    static bool TerminateBits(int32_t aNumDataBytes, TBitArray& aBits);
    // The smallest version whose data capacity holds aNumInputBits; nullptr when none does.
    static const TVersion* ChooseVersion(int32_t aNumInputBits,
                                         const TErrorCorrectionLevel& aECLevel);

    // Error correction.
    static std::vector<uint8_t> GenerateECBytes(const std::vector<uint8_t>& aDataBytes,
                                                int32_t aNumECBytesInBlock);
    static bool GetNumDataBytesAndNumECBytesForBlockID(int32_t aNumTotalBytes,
                                                       int32_t aNumDataBytes, int32_t aNumRSBlocks,
                                                       int32_t aBlockID,
                                                       int32_t& aNumDataBytesInBlock,
                                                       int32_t& aNumECBytesInBlock);
    // Appends data codewords column by column across the blocks, then the EC codewords.
    static bool InterleaveWithECBytes(const TBitArray& aBits, int32_t aNumTotalBytes,
                                      int32_t aNumDataBytes, int32_t aNumRSBlocks,
                                      TBitArray& aResult);

    // Masking.
    // The mask 0 to 7 whose full symbol scores lowest, the lower number on a tie; a matrix of
    // the version's size receives that symbol.
    static int32_t ChooseMaskPattern(const TBitArray& aDataBits,
                                     const TErrorCorrectionLevel& aECLevel, int32_t aVersion,
                                     TByteMatrix& aMatrix);
    static int32_t CalculateMaskPenalty(const TByteMatrix& aMatrix);
    static int32_t ApplyMaskPenaltyRule1(const TByteMatrix& aMatrix);
    static int32_t ApplyMaskPenaltyRule1Internal(const TByteMatrix& aMatrix, bool aIsHorizontal);
    static int32_t ApplyMaskPenaltyRule2(const TByteMatrix& aMatrix);
    static int32_t ApplyMaskPenaltyRule3(const TByteMatrix& aMatrix);
    static int32_t ApplyMaskPenaltyRule4(const TByteMatrix& aMatrix);
};

} // namespace qdx
