/*
 * Finished QR matrices are compared with symbols that segno drew, and then read back with ZXing.
 * Expectations loads the reference cases from a JSON file, SegnoCodewords reproduces segno's
 * padding, and TMatrixUtil draws those codewords with the mask of the case so that the rows can be
 * compared digit by digit. The reading tests go through TEncoder::Encode instead, which picks the
 * mask itself. The remaining tests cover the TQRCode record after failed and repeated calls, and
 * encoding from several threads.
 */
#include "runtime/barcode/qr_matrix.h"
#include "runtime/barcode/qrcode.h"
#include "zxing_decode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace qdx {
namespace {

// One reference symbol: the input for the encoder, the mask to force, and the version and modules
// that must result.
struct ExpectedSymbol {
    std::string name;
    QString text;
    int option = 0;
    int mask = 0;
    int version = 0;
    std::string decoded; // what a reader gets back
    // Written as HexRows writes them, one string of hex digits per module row.
    std::vector<std::string> rows;
};

// Symbols drawn by segno with the mask forced (gen_qr_expect.py writes the file).
const std::vector<ExpectedSymbol>& Expectations() {
    // The static is filled on the first call and shared by all tests, so the file is parsed once.
    // A missing or malformed file makes parse throw, which fails the test that asked first.
    static const std::vector<ExpectedSymbol> cases = [] {
        // Without the variable, the file is looked up in the working directory.
        const char* folder = std::getenv("QDX_TEST_DATA");
        std::ifstream in(std::string(folder ? folder : ".") + "/qr_expect.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::vector<ExpectedSymbol> list;
        for (const auto& c : doc.at("cases")) {
            ExpectedSymbol e;
            e.name = c.at("name").get<std::string>();
            const std::string text = c.at("text").get<std::string>();
            e.text = QString::fromStdString(text);
            e.option = c.at("option").get<int>();
            e.mask = c.at("mask").get<int>();
            e.version = c.at("version").get<int>();
            // The key is needed just where a reader returns something other than the input, for
            // instance after a filtering option; otherwise the text itself is expected.
            e.decoded = c.value("decoded", text);
            e.rows = c.at("rows").get<std::vector<std::string>>();
            list.push_back(std::move(e));
        }
        return list;
    }();
    return cases;
}

// Packs four modules into a hex digit, the leftmost as the highest bit. Cells past the right edge
// count as light: at width 21 the sixth digit holds module 20 alone and is 8 or 0.
std::vector<std::string> HexRows(const TByteMatrix& aMatrix) {
    std::vector<std::string> rows;
    for (int y = 0; y < aMatrix.Height(); ++y) {
        std::string row;
        for (int x = 0; x < aMatrix.Width(); x += 4) {
            int digit = 0;
            for (int k = 0; k < 4; ++k)
                digit = digit * 2 + (x + k < aMatrix.Width() && aMatrix.Get(x + k, y) == 1);
            row += "0123456789ABCDEF"[digit];
        }
        rows.push_back(row);
    }
    return rows;
}

test::ModuleRows Modules(const TByteMatrix& aMatrix) {
    test::ModuleRows rows(static_cast<size_t>(aMatrix.Height()));
    for (int y = 0; y < aMatrix.Height(); ++y)
        for (int x = 0; x < aMatrix.Width(); ++x)
            rows[static_cast<size_t>(y)].push_back(aMatrix.Get(x, y) == 1);
    return rows;
}

// The codewords segno draws for a text. segno always adds 8 - (length mod 8) fill bits after
// the terminator, so a stream that already ends on a byte boundary gets a whole zero byte
// where the standard (and our encoder) puts the first pad codeword. Such texts are compared
// with our stream given that same byte; the padding itself is pinned by the data tests.
std::optional<TQRCodewords> SegnoCodewords(const QString& aText, int aOption,
                                           const TErrorCorrectionLevel& aLevel) {
    auto ours = TEncoder::EncodeCodewords(aText, aOption, aLevel);
    if (!ours) return ours;
    int option = aOption;
    const TMode mode = TEncoder::ChooseMode(aText, option);
    const QString filtered = TEncoder::FilterContent(aText, mode, option);
    TBitArray data;
    TEncoder::AppendBytes(filtered, mode, data, option);
    TBitArray stream;
    TEncoder::AppendModeInfo(mode, stream);
    // The version found by our encoder is passed on because the width of the count field depends
    // on it.
    TEncoder::AppendLengthInfo(mode == TMode::qmByte ? data.GetSizeInBytes()
                                                     : static_cast<int>(filtered.size()),
                               ours->Version, mode, stream);
    stream.AppendBitArray(data);
    const TVersion* version = TVersion::GetVersionForNumber(ours->Version);
    const TECBlocks& blocks = version->GetECBlocksForLevel(aLevel);
    // What remains after error correction is the data capacity: at version 1, level L, 26 - 7 = 19
    // codewords.
    const int numDataBytes = version->GetTotalCodewords() - blocks.GetTotalECCodewords();
    for (int i = 0; i < 4 && stream.GetSize() < numDataBytes * 8; ++i)
        stream.AppendBit(false);
    // With fill bits still to add, or with no room left, both encoders produce the same stream and
    // ours can stand.
    if (stream.GetSize() % 8 != 0 || stream.GetSize() == numDataBytes * 8) return ours;
    // The stream is byte-aligned and not full, so a whole byte fits. "abc" reaches this point with
    // 4 + 8 + 24 + 4 = 40 bits; the zero byte makes six codewords and 13 pads complete the 19.
    stream.AppendBits(0, 8);
    for (int i = 0; stream.GetSizeInBytes() < numDataBytes; ++i)
        stream.AppendBits(i % 2 == 0 ? 0xEC : 0x11, 8);
    TQRCodewords theirs;
    theirs.Mode = mode;
    theirs.Version = ours->Version;
    EXPECT_TRUE(TEncoder::InterleaveWithECBytes(stream, version->GetTotalCodewords(), numDataBytes,
                                                blocks.GetNumBlocks(), theirs.Bits));
    return theirs;
}

// The tests below loop over this list and would pass without checking anything if it were empty,
// so its size is pinned.
TEST(QREncoder, ExpectationsAreLoaded) {
    // The table and the sweep of all forty versions.
    EXPECT_EQ(Expectations().size(), 18u + 40u);
}

TEST(QREncoder, MatrixWithForcedMaskEqualsIndependentEncoder) {
    const TErrorCorrectionLevel level;
    for (const ExpectedSymbol& e : Expectations()) {
        SCOPED_TRACE(e.name);
        const auto codewords = SegnoCodewords(e.text, e.option, level);
        ASSERT_TRUE(codewords.has_value());
        // Has to hold before drawing: the matrix is sized from the expected version, while
        // BuildMatrix draws the one in the codewords.
        ASSERT_EQ(codewords->Version, e.version);
        // Version 1 is 21 modules wide and each version adds four, up to 177 at version 40.
        const int dimension = 17 + 4 * e.version;
        TByteMatrix matrix(dimension, dimension);
        TMatrixUtil builder;
        builder.BuildMatrix(codewords->Bits, level, codewords->Version, e.mask, matrix);
        EXPECT_FALSE(builder.MatrixUtilError());
        EXPECT_EQ(HexRows(matrix), e.rows);
    }
}

TEST(QREncoder, EverySymbolReadsBackWithZXing) {
    const TErrorCorrectionLevel level;
    // One record serves all cases, so each symbol also has to replace the previous one completely.
    TQRCode qr;
    for (const ExpectedSymbol& e : Expectations()) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(TEncoder::Encode(e.text, e.option, level, qr));
        ASSERT_NE(qr.Matrix(), nullptr);
        EXPECT_EQ(qr.Version(), e.version);
        EXPECT_EQ(qr.Matrix()->Width(), 17 + 4 * e.version);
        // Encode chooses the mask, so it need not equal the one in the case; just its range is
        // checked here.
        EXPECT_TRUE(TQRCode::IsValidMaskPattern(qr.MaskPattern()));
        const auto decoded =
            test::DecodeModules(Modules(*qr.Matrix()), ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->text, e.decoded);
        EXPECT_EQ(decoded->ecLevel, "L");
    }
}

// A print run re-encodes each label into the same record: a text that fits no version must
// not leave the previous label's symbol behind.
TEST(QREncoder, TextThatFitsNoVersionLeavesNoSymbol) {
    // Each length is one above what version 40 holds at level L. With option 4 the byte order mark
    // adds three bytes, so 2951 characters already need 2954.
    struct Case {
        QString text;
        int option;
    } const cases[] = {
        {QString(7090, u'1'), 0},
        {QString(4297, u'A'), 0},
        {QString(2954, u'a'), 0},
        {QString(2951, u'a'), 4},
    };
    const TErrorCorrectionLevel level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        TQRCode qr;
        // A successful call first, so that the empty fields checked below come from the failed
        // call and not from a fresh record.
        ASSERT_TRUE(TEncoder::Encode(QStringLiteral("PREVIOUS LABEL"), 0, level, qr));
        ASSERT_NE(qr.Matrix(), nullptr);
        EXPECT_FALSE(TEncoder::Encode(c.text, c.option, level, qr));
        EXPECT_EQ(qr.Matrix(), nullptr);
        EXPECT_EQ(qr.Version(), -1);
        EXPECT_EQ(qr.MaskPattern(), -1);
        EXPECT_EQ(qr.ECLevel(), nullptr);
    }
}

TEST(QREncoder, NothingOfOneCallReachesTheNext) {
    const TErrorCorrectionLevel level;
    TQRCode alone;
    ASSERT_TRUE(TEncoder::Encode(QStringLiteral("Lot 42"), 0, level, alone));

    TEncoder encoder;
    TQRCode reused;
    // The largest version and a failure come before the short text, so leftover modules, version
    // or mask would show against the symbol made alone.
    ASSERT_TRUE(encoder.Encode(QString(2900, u'x'), 0, level, reused));  // version 40 first
    ASSERT_FALSE(encoder.Encode(QString(8000, u'1'), 0, level, reused)); // then a failure
    ASSERT_TRUE(encoder.Encode(QStringLiteral("Lot 42"), 0, level, reused));
    ASSERT_NE(reused.Matrix(), nullptr);
    EXPECT_EQ(*reused.Matrix(), *alone.Matrix());
    EXPECT_EQ(reused.Version(), alone.Version());
    EXPECT_EQ(reused.MaskPattern(), alone.MaskPattern());
}

// Print and export threads encode while the user-interface thread does: the shared tables
// are read-only, so concurrent calls give the symbols a lone call gives.
TEST(QREncoder, ConcurrentCallsGiveTheSameSymbols) {
    const TErrorCorrectionLevel level;
    const QString texts[] = {QStringLiteral("LABEL 1"), QString(900, u'7'),
                             QStringLiteral("https://example.com/a?b=c"), QString(2000, u'z')};
    std::vector<TByteMatrix> alone;
    for (const QString& text : texts) {
        TQRCode qr;
        ASSERT_TRUE(TEncoder::Encode(text, 0, level, qr));
        // The matrix is copied because the record that owns it ends with the loop pass.
        alone.push_back(*qr.Matrix());
    }
    // One inner vector per thread. A single vector<bool> for all would pack several threads'
    // results into the same word, and their writes would race.
    std::vector<std::vector<bool>> same(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                TQRCode qr;
                const bool ok = TEncoder::Encode(texts[t], 0, level, qr);
                // ok is tested first, because after a failed call Matrix() is null and must not be
                // dereferenced.
                same[t].push_back(ok && *qr.Matrix() == alone[t]);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Comparing with five true values also catches a round that left no result.
    for (const std::vector<bool>& results : same)
        EXPECT_EQ(results, std::vector<bool>(5, true));
}

} // namespace
} // namespace qdx
