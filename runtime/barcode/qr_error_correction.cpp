/*
 * Computes the Reed-Solomon codewords of QR data and mixes the data and correction codewords of
 * several blocks into the final sequence. InterleaveWithECBytes cuts the packed data into blocks
 * whose sizes come from GetNumDataBytesAndNumECBytesForBlockID, passes each block to
 * GenerateECBytes, then reads the blocks round by round. The field multiplications run on
 * logarithm tables that are built at first use and shared by later calls. A bad split or a size
 * mismatch gives false, with nothing appended to the result.
 */
#include "runtime/barcode/galois.h"
#include "runtime/barcode/qr_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qdx {

namespace {

constexpr int32_t MaxTabledDegree = 255;

// A zero coefficient's logarithm: it lands every sum in the zero end of the exponent table.
constexpr uint16_t ZeroLog = 512;

// The generator polynomials of every degree as logarithms of their coefficients (the leading
// 1 left out), and an exponent table long enough to add two logarithms without a modulo.
struct TGeneratorTable {
    // Indexed by degree, entry 0 staying empty; the logarithms run from the second highest power
    // down to the constant term.
    std::vector<std::vector<uint16_t>> Logs;
    // Two real logarithms add up to at most 508 and so stay below 512; sums with ZeroLog fall in
    // the upper half, which keeps its initial zeros.
    std::array<uint8_t, 2 * ZeroLog> Exp{};
    std::array<uint16_t, 256> Log{};
};

const TGeneratorTable& Generators() {
    static const TGeneratorTable table = [] {
        const TGenericGF& field = TGenericGF::QRCodeField256();
        TGeneratorTable t;
        // Powers of the field's generator repeat after 255 steps, hence the modulo here, which
        // spares one in the encoding loop.
        for (size_t i = 0; i < ZeroLog; ++i)
            t.Exp[i] = static_cast<uint8_t>(field.Exp(static_cast<int32_t>(i % 255)));
        t.Log[0] = ZeroLog;
        for (int32_t v = 1; v < 256; ++v)
            t.Log[static_cast<size_t>(v)] = static_cast<uint16_t>(field.Log(v));
        TReedSolomonEncoder encoder(field);
        t.Logs.resize(MaxTabledDegree + 1);
        for (int32_t degree = 1; degree <= MaxTabledDegree; ++degree) {
            const std::vector<int32_t>& c = encoder.BuildGenerator(degree).GetCoefficients();
            for (size_t k = 1; k < c.size(); ++k)
                t.Logs[static_cast<size_t>(degree)].push_back(t.Log[static_cast<size_t>(c[k])]);
        }
        return t;
    }();
    return table;
}

} // namespace

// The remainder of the data shifted by the generator's degree, divided by the generator, by
// long division in a shift register: the same codewords as the polynomial division.
std::vector<uint8_t> TEncoder::GenerateECBytes(const std::vector<uint8_t>& aDataBytes,
                                               int32_t aNumECBytesInBlock) {
    // Larger degrees have no table, so the polynomial encoder does the work: it gets the data
    // followed by zeroed room for the codewords, and that tail is returned.
    if (aNumECBytesInBlock > MaxTabledDegree) {
        const size_t numData = aDataBytes.size();
        std::vector<int32_t> toEncode(numData + static_cast<size_t>(aNumECBytesInBlock));
        std::copy(aDataBytes.begin(), aDataBytes.end(), toEncode.begin());
        TReedSolomonEncoder(TGenericGF::QRCodeField256()).Encode(toEncode, aNumECBytesInBlock);
        return std::vector<uint8_t>(toEncode.begin() + static_cast<ptrdiff_t>(numData),
                                    toEncode.end());
    }
    const size_t n = static_cast<size_t>(std::max(aNumECBytesInBlock, 0));
    std::vector<uint8_t> remainder(n, 0);
    if (n == 0) return remainder;
    const TGeneratorTable& t = Generators();
    const uint16_t* generator = t.Logs[n].data();
    for (const uint8_t byte : aDataBytes) {
        // The byte leaving the register plus the next data byte is the quotient's next
        // coefficient; addition in this field is XOR.
        const uint8_t factor = byte ^ remainder[0];
        std::copy(remainder.begin() + 1, remainder.end(), remainder.begin());
        remainder[n - 1] = 0;
        // A zero factor subtracts nothing. Skipping it also keeps the index in range, since
        // ZeroLog plus ZeroLog would be 1024, one past the table.
        if (factor == 0) continue;
        const size_t logFactor = t.Log[factor];
        for (size_t k = 0; k < n; ++k)
            remainder[k] ^= t.Exp[logFactor + generator[k]];
    }
    return remainder;
}

bool TEncoder::GetNumDataBytesAndNumECBytesForBlockID(int32_t aNumTotalBytes, int32_t aNumDataBytes,
                                                      int32_t aNumRSBlocks, int32_t aBlockID,
                                                      int32_t& aNumDataBytesInBlock,
                                                      int32_t& aNumECBytesInBlock) {
    if (aNumRSBlocks <= 0 || aBlockID < 0 || aBlockID >= aNumRSBlocks) return false;
    // The last (total mod blocks) blocks carry one data codeword more.
    const int32_t numRsBlocksInGroup2 = aNumTotalBytes % aNumRSBlocks;
    // For 134 codewords in total, 62 of them data, and 4 blocks, 134 % 4 = 2 blocks are longer:
    // blocks 0 and 1 hold 62 / 4 = 15 data bytes, blocks 2 and 3 hold 16. All four get 134 / 4 -
    // 15 = 18 correction bytes.
    const int32_t numRsBlocksInGroup1 = aNumRSBlocks - numRsBlocksInGroup2;
    const int32_t numDataBytesInGroup1 = aNumDataBytes / aNumRSBlocks;
    aNumECBytesInBlock = aNumTotalBytes / aNumRSBlocks - numDataBytesInGroup1;
    aNumDataBytesInBlock =
        aBlockID < numRsBlocksInGroup1 ? numDataBytesInGroup1 : numDataBytesInGroup1 + 1;
    return true;
}

bool TEncoder::InterleaveWithECBytes(const TBitArray& aBits, int32_t aNumTotalBytes,
                                     int32_t aNumDataBytes, int32_t aNumRSBlocks,
                                     TBitArray& aResult) {
    if (aBits.GetSizeInBytes() != aNumDataBytes) return false;

    int32_t dataBytesOffset = 0;
    size_t maxNumDataBytes = 0;
    size_t maxNumECBytes = 0;
    std::vector<TBlockPair> blocks;
    blocks.reserve(static_cast<size_t>(std::max(aNumRSBlocks, 0)));
    for (int32_t i = 0; i < aNumRSBlocks; ++i) {
        int32_t numDataBytesInBlock = 0;
        int32_t numECBytesInBlock = 0;
        // The sum is checked before ToBytes, so a split that needs more data than there is fails
        // instead of reading past the end.
        if (!GetNumDataBytesAndNumECBytesForBlockID(aNumTotalBytes, aNumDataBytes, aNumRSBlocks, i,
                                                    numDataBytesInBlock, numECBytesInBlock) ||
            dataBytesOffset + numDataBytesInBlock > aNumDataBytes)
            return false;
        TBlockPair block;
        block.DataBytes.resize(static_cast<size_t>(numDataBytesInBlock));
        aBits.ToBytes(8 * dataBytesOffset, block.DataBytes, 0, numDataBytesInBlock);
        block.ErrorCorrectionBytes = GenerateECBytes(block.DataBytes, numECBytesInBlock);
        maxNumDataBytes = std::max(maxNumDataBytes, block.DataBytes.size());
        maxNumECBytes = std::max(maxNumECBytes, block.ErrorCorrectionBytes.size());
        dataBytesOffset += numDataBytesInBlock;
        blocks.push_back(std::move(block));
    }
    if (dataBytesOffset != aNumDataBytes) return false;

    TBitArray interleaved;
    // Round i takes byte i of every block that has one; with blocks of 15 and 16 bytes, the last
    // round draws on the longer ones alone.
    for (size_t i = 0; i < maxNumDataBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.DataBytes.size()) interleaved.AppendBits(block.DataBytes[i], 8);
    for (size_t i = 0; i < maxNumECBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.ErrorCorrectionBytes.size())
                interleaved.AppendBits(block.ErrorCorrectionBytes[i], 8);
    if (interleaved.GetSizeInBytes() != aNumTotalBytes) return false;
    aResult.AppendBitArray(interleaved);
    return true;
}

} // namespace qdx
