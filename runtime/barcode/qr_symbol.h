#pragma once

#include "runtime/barcode/byte_matrix.h"
#include "runtime/barcode/qr_version.h"

#include <cstdint>
#include <memory>

namespace qdx {

// The encode option callers pass as an integer and documents store as its number. The names
// of 4 and 5 read the wrong way round: 4 writes the UTF-8 byte order mark, 5 does not.
// Stored documents rely on the numbers, so both names and meanings stay.
enum class TQRCodeEncoding : int16_t {
    Automatic = 0,
    Numeric = 1,
    Alphanumeric = 2,
    ISO88591 = 3,
    UTF8NoBOM = 4,
    UTF8BOM = 5
};

// The result record of one encoding: mode, level, version, mask and the module matrix.
class TQRCode {
public:
    TQRCode() = default;

    TMode Mode() const { return FMode; }
    void SetMode(TMode aMode) { FMode = aMode; }
    // The level of the last encoding; nullptr before the first and after a failed one.
    const TErrorCorrectionLevel* ECLevel() const { return FECLevel.get(); }
    void SetECLevel(const TErrorCorrectionLevel& aNewECLevel);
    int32_t Version() const { return FVersion; }
    void SetVersion(int32_t aVersion) { FVersion = aVersion; }
    int32_t MatrixWidth() const { return FMatrixWidth; }
    int32_t MaskPattern() const { return FMaskPattern; }
    void SetMaskPattern(int32_t aMaskPattern) { FMaskPattern = aMaskPattern; }
    int32_t NumTotalBytes() const { return FNumTotalBytes; }
    int32_t NumDataBytes() const { return FNumDataBytes; }
    int32_t NumECBytes() const { return FNumECBytes; }
    int32_t NumRSBlocks() const { return FNumRSBlocks; }
    // The symbol; nullptr when there is none.
    const TByteMatrix* Matrix() const { return FMatrix.get(); }
    void SetMatrix(std::unique_ptr<TByteMatrix> aNewMatrix) { FMatrix = std::move(aNewMatrix); }
    bool QRCodeError() const { return FQRCodeError; }

    void SetAll(int32_t aVersion, int32_t aNumTotalBytes, int32_t aNumDataBytes,
                int32_t aNumRSBlocks, int32_t aNumECBytes, int32_t aMatrixWidth);
    // The module at (aX, aY); flags QRCodeError when it is neither light nor dark.
    int32_t At(int32_t aX, int32_t aY);
    static bool IsValidMaskPattern(int32_t aMaskPattern) {
        return aMaskPattern >= 0 && aMaskPattern <= 7;
    }
    bool IsValid() const;
    // Back to the state of a new record: no level, no matrix, every number unset.
    void Reset() { *this = TQRCode(); }

private:
    TMode FMode = TMode::qmTerminator;
    std::unique_ptr<TErrorCorrectionLevel> FECLevel;
    int32_t FVersion = -1;
    int32_t FMatrixWidth = -1;
    int32_t FMaskPattern = -1;
    int32_t FNumTotalBytes = -1;
    int32_t FNumDataBytes = -1;
    int32_t FNumECBytes = -1;
    int32_t FNumRSBlocks = -1;
    std::unique_ptr<TByteMatrix> FMatrix;
    bool FQRCodeError = false;
};

} // namespace qdx
