#include "runtime/barcode/galois.h"
#include "runtime/barcode/qr_encoder.h"

#include <algorithm>

namespace qdx {

std::vector<uint8_t> TEncoder::GenerateECBytes(const std::vector<uint8_t>& aDataBytes,
                                               int32_t aNumECBytesInBlock) {
    const size_t numData = aDataBytes.size();
    std::vector<int32_t> toEncode(numData + static_cast<size_t>(std::max(aNumECBytesInBlock, 0)));
    std::copy(aDataBytes.begin(), aDataBytes.end(), toEncode.begin());
    TReedSolomonEncoder(TGenericGF::QRCodeField256()).Encode(toEncode, aNumECBytesInBlock);
    std::vector<uint8_t> ecBytes;
    ecBytes.reserve(toEncode.size() - numData);
    for (size_t i = numData; i < toEncode.size(); ++i)
        ecBytes.push_back(static_cast<uint8_t>(toEncode[i]));
    return ecBytes;
}

bool TEncoder::GetNumDataBytesAndNumECBytesForBlockID(int32_t aNumTotalBytes, int32_t aNumDataBytes,
                                                      int32_t aNumRSBlocks, int32_t aBlockID,
                                                      int32_t& aNumDataBytesInBlock,
                                                      int32_t& aNumECBytesInBlock) {
    if (aNumRSBlocks <= 0 || aBlockID < 0 || aBlockID >= aNumRSBlocks) return false;
    // The last (total mod blocks) blocks carry one data codeword more.
    const int32_t numRsBlocksInGroup2 = aNumTotalBytes % aNumRSBlocks;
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
