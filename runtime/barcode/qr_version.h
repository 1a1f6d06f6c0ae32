#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qdx {

// Segment modes of a QR Code symbol, numbered as the mode tables are indexed.
enum class TMode : uint8_t {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi
};

// The 4-bit mode indicator.
int32_t ModeIndicator(TMode aMode);
// Width of the character-count field for the version's bracket (1-9, 10-26, 27-40).
int32_t CountFieldWidth(TMode aMode, int32_t aVersion);

// Error-correction level. Bits is the level's format-information code (1 for L); the block
// tables are always read in the L column, which is the only level the encoder produces.
class TErrorCorrectionLevel {
public:
    explicit TErrorCorrectionLevel(int32_t aBits = 1) : fBits(aBits) {}
    int32_t Bits() const { return fBits; }
    void SetBits(int32_t aBits) { fBits = aBits; }
    void Assign(const TErrorCorrectionLevel& aSource) { fBits = aSource.fBits; }
    int32_t Ordinal() const { return 0; }

private:
    int32_t fBits;
};

// One group of equal blocks.
struct TECB {
    int32_t Count;
    int32_t DataCodewords;
    int32_t GetCount() const { return Count; }
    int32_t GetDataCodewords() const { return DataCodewords; }
};

// The block structure of one version at one level: one or two groups.
class TECBlocks {
public:
    TECBlocks(int32_t aECCodewordsPerBlock, TECB aGroup1);
    TECBlocks(int32_t aECCodewordsPerBlock, TECB aGroup1, TECB aGroup2);

    int32_t GetECCodewordsPerBlock() const { return ECCodewordsPerBlock; }
    const std::vector<TECB>& GetECBlocks() const { return ECBlocks; }
    int32_t GetNumBlocks() const;
    int32_t GetTotalECCodewords() const { return ECCodewordsPerBlock * GetNumBlocks(); }

private:
    int32_t ECCodewordsPerBlock;
    std::vector<TECB> ECBlocks;
};

// One symbol version with its blocks at levels L, M, Q and H.
class TVersion {
public:
    TVersion(int32_t aVersionNumber, TECBlocks aL, TECBlocks aM, TECBlocks aQ, TECBlocks aH);

    int32_t GetVersionNumber() const { return VersionNumber; }
    int32_t GetTotalCodewords() const { return TotalCodewords; }
    int32_t GetDimensionForVersion() const { return 17 + 4 * VersionNumber; }
    const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& aLevel) const {
        return ECBlocks[aLevel.Ordinal()];
    }
    const TECBlocks& GetECBlocksForOrdinal(int32_t aOrdinal) const { return ECBlocks[aOrdinal]; }

    // The shared, immutable record of a version 1 to 40; nullptr for any other number.
    static const TVersion* GetVersionForNumber(int32_t aVersionNumber);

private:
    int32_t VersionNumber;
    std::vector<TECBlocks> ECBlocks;
    int32_t TotalCodewords;
};

} // namespace qdx
