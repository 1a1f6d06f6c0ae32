#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace qdx {

enum class TECC200Size : uint8_t {
    ecc200_Autosize,
    ecc200_10x10,
    ecc200_12x12,
    ecc200_14x14,
    ecc200_16x16,
    ecc200_18x18,
    ecc200_20x20,
    ecc200_22x22,
    ecc200_24x24,
    ecc200_26x26,
    ecc200_32x32,
    ecc200_36x36,
    ecc200_40x40,
    ecc200_44x44,
    ecc200_48x48,
    ecc200_52x52,
    ecc200_64x64,
    ecc200_72x72,
    ecc200_80x80,
    ecc200_88x88,
    ecc200_96x96,
    ecc200_104x104,
    ecc200_120x120,
    ecc200_132x132,
    ecc200_144x144,
    ecc200_8x18,
    ecc200_8x32,
    ecc200_12x26,
    ecc200_12x36,
    ecc200_16x36,
    ecc200_16x48,
};

enum class TECC200Shape : uint8_t { ecc200_Square, ecc200_Rectangle };

// The encodation schemes of the symbology; this encoder writes only emASCII and emBase256.
enum class TQDXEncodeMode : uint8_t { emASCII, emC40, emText, emX12, emEDIFACT, emBase256 };

struct TECC200SymbolParam {
    TECC200Size Size;
    int32_t Rows, Cols;                           // symbol size in modules
    int32_t RegionRows, RegionCols;               // one data region
    int32_t RegionVCount, RegionHCount;           // data regions down and across
    int32_t MappingMatrixRows, MappingMatrixCols; // the regions side by side, without patterns
    int32_t DataLength, ErrorLength;              // codewords of the whole symbol
    int32_t BlockDataLength, BlockErrorLength;    // per interleaved block
    int32_t BlockCount;
};

// Indexed by TECC200Size; entry 0 (autosize) is all zero.
extern const std::array<TECC200SymbolParam, 31> ECC200SymbolParams;

// Encodes aData into the smallest symbol of aShape that holds it, or into aSize when one is
// given. aMatrix receives Rows x Cols modules row by row from the top (1 dark, 0 light). Raises
// EQDXError "MakeCodeword Error" or "Base256_Encode Error" and then leaves the outputs as they
// were.
void CalcECC200(const QByteArray& aData, TECC200Size aSize, TECC200Shape aShape,
                QByteArray& aMatrix, int16_t& aCols, int16_t& aRows);

// The steps of CalcECC200, each usable on its own.

// The data codewords of aData in ASCII and Base 256 encodation, before padding.
std::vector<uint8_t> ECC200Codewords(const QByteArray& aData);

// aCodewords padded to the size's DataLength and followed by its ErrorLength interleaved
// Reed-Solomon codewords.
std::vector<uint8_t> ECC200AddErrorCorrection(const std::vector<uint8_t>& aCodewords,
                                              const TECC200SymbolParam& aParam);

} // namespace qdx
