/*
 * Fills and checks the record of one encoding. Numbers start at -1 and pointers empty; IsValid
 * accepts the record once they are set and agree with each other.
 */
#include "runtime/barcode/qr_symbol.h"

namespace qdx {

void TQRCode::SetECLevel(const TErrorCorrectionLevel& aNewECLevel) {
    // A new object replaces the old one, so a pointer taken earlier from ECLevel() no longer
    // holds.
    FECLevel = std::make_unique<TErrorCorrectionLevel>();
    FECLevel->Assign(aNewECLevel);
}

void TQRCode::SetAll(int32_t aVersion, int32_t aNumTotalBytes, int32_t aNumDataBytes,
                     int32_t aNumRSBlocks, int32_t aNumECBytes, int32_t aMatrixWidth) {
    FVersion = aVersion;
    FNumTotalBytes = aNumTotalBytes;
    FNumDataBytes = aNumDataBytes;
    FNumRSBlocks = aNumRSBlocks;
    FNumECBytes = aNumECBytes;
    FMatrixWidth = aMatrixWidth;
}

int32_t TQRCode::At(int32_t aX, int32_t aY) {
    // A failed encoding leaves no matrix; reading it then is an error, not a crash.
    const int32_t value = FMatrix ? FMatrix->Get(aX, aY) : -1;
    // The flag stays set through later good reads; Reset clears it.
    if (value != 0 && value != 1) FQRCodeError = true;
    return value;
}

bool TQRCode::IsValid() const {
    // The pointers are tested before FMatrix is dereferenced further down the chain.
    return FECLevel && FVersion != -1 && FMatrixWidth != -1 && FMaskPattern != -1 &&
           FNumTotalBytes != -1 && FNumDataBytes != -1 && FNumECBytes != -1 && FNumRSBlocks != -1 &&
           IsValidMaskPattern(FMaskPattern) && FNumTotalBytes == FNumDataBytes + FNumECBytes &&
           FMatrix && FMatrixWidth == FMatrix->Width() && FMatrix->Width() == FMatrix->Height();
}

} // namespace qdx
