/*
 * Checks finished Data Matrix symbols against two independent libraries. ZXing has to read the
 * original bytes back from our modules, over a range of sizes, shapes and data including high
 * bytes. libdmtx, called the peer here, encodes the same ASCII text at the size our encoder chose,
 * and the two matrices must agree module for module. The second check is stricter, since a
 * reader's error correction can hide a few wrong modules, but it holds only where both sides use
 * the same encodation.
 */
#include "datamatrix_test_util.h"
#include "runtime/barcode/datamatrix.h"

#include <QString>
#include <dmtx.h>
#include <gtest/gtest.h>

#include <memory>

using namespace qdx;
using qdx::test::DecodeModules;
using qdx::test::MatrixRows;

namespace {

struct Symbol {
    QByteArray matrix;
    int16_t cols = 0, rows = 0;
};

// An encoding error is not caught here: the exception leaves the helper and fails the calling
// test.
Symbol Encode(const QByteArray& aData, TECC200Size aSize = TECC200Size::ecc200_Autosize,
              TECC200Shape aShape = TECC200Shape::ecc200_Square) {
    Symbol s;
    CalcECC200(aData, aSize, aShape, s.matrix, s.cols, s.rows);
    return s;
}

// The peer's matrix for the same data in ASCII encodation and the same size, one pixel a
// module and no margin.
QByteArray PeerMatrix(const QByteArray& aData, TECC200Size aSize, int aCols, int aRows) {
    // dmtxEncodeDestroy takes the address of the pointer, so the deleter passes that of its own
    // copy. The early returns below release the encoder too.
    std::unique_ptr<DmtxEncode, void (*)(DmtxEncode*)> enc(
        dmtxEncodeCreate(), [](DmtxEncode* e) { dmtxEncodeDestroy(&e); });
    // Other schemes would give different codewords for the same text, and so a different matrix.
    dmtxEncodeSetProp(enc.get(), DmtxPropScheme, DmtxSchemeAscii);
    // The peer lists the sizes in the same order, from 10x10, without an automatic entry.
    dmtxEncodeSetProp(enc.get(), DmtxPropSizeRequest, static_cast<int>(aSize) - 1);
    // With one pixel a module and no margin, image coordinates are module coordinates, and the
    // size check below can compare pixels with columns and rows.
    dmtxEncodeSetProp(enc.get(), DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(enc.get(), DmtxPropMarginSize, 0);
    // The peer wants a pointer to non-const bytes; data() on this copy detaches it, so the
    // caller's array cannot be changed.
    QByteArray bytes = aData;
    if (dmtxEncodeDataMatrix(enc.get(), static_cast<int>(bytes.size()),
                             reinterpret_cast<unsigned char*>(bytes.data())) != DmtxPass)
        return {};
    // The image belongs to the encoder and goes with it, so the modules are copied out before
    // returning.
    DmtxImage* image = enc->image;
    // An empty result can never equal a real symbol, so a refusal or another size fails the
    // comparison in the test.
    if (dmtxImageGetProp(image, DmtxPropWidth) != aCols ||
        dmtxImageGetProp(image, DmtxPropHeight) != aRows)
        return {};
    QByteArray matrix(qsizetype(aCols) * aRows, 0);
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aCols; ++c) {
            // Row 0 of a symbol with 10 rows is read at y = 9. A dark pixel is 0 in the peer's
            // image but 1 in our matrix, hence the inversion below.
            int value = 0;
            // the peer's image rows run from the bottom up
            dmtxImageGetPixelValue(image, c, aRows - 1 - r, 0, &value);
            matrix[qsizetype(r) * aCols + c] = value == 0 ? 1 : 0;
        }
    return matrix;
}

// Turns the dimensions of an automatically sized symbol back into the enum value that PeerMatrix
// has to request. Rows and columns must both match, since several sizes share a row count, such as
// 8x18 and 8x32.
TECC200Size SizeOf(int aRows, int aCols) {
    for (const auto& p : ECC200SymbolParams)
        if (p.Rows == aRows && p.Cols == aCols) return p.Size;
    return TECC200Size::ecc200_Autosize;
}

} // namespace

TEST(DataMatrixReader, ZXingReadsEverySymbolBack) {
    struct Case {
        QByteArray data;
        TECC200Size size;
        TECC200Shape shape;
    };
    // Bytes of 128 and up are given as UTF-8 text, so that the reader's guess of the character
    // set (it gets no ECI) comes back to the same text.
    const QByteArray accented = QString::fromUtf8("Grüße, déjà vu: àéîõü ÀÉÎÕÜ").toUtf8();
    // 150 characters from U+00C0 to U+00FB take two bytes each, so the run is 300 bytes long and
    // needs the two-codeword length.
    QByteArray bytes;
    for (int i = 0; i < 150; ++i)
        bytes += QString(QChar(0xC0 + i % 60)).toUtf8();
    QByteArray longText;
    for (int i = 0; i < 1400; ++i)
        longText.append(char('a' + i % 26));
    // 1 latch, 2 length and 1555 bytes: the largest symbol filled by one Base 256 run
    const QByteArray fullBase256 = QString(777, QChar(0xE9)).toUtf8() + "x";
    // The 1400 letters take a codeword each, more than the 1304 of 132x132, so they reach the
    // largest symbol in ASCII. The Base 256 text reaches it with 777 * 2 + 1 = 1555 bytes.
    const Case cases[] = {
        {"", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"123456", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"1A", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"Hello, World!", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"\xC3\xA9", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {accented, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {bytes, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {"RECT 12345", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle},
        {"8x18", TECC200Size::ecc200_8x18, TECC200Shape::ecc200_Square},
        {"8 by 32", TECC200Size::ecc200_8x32, TECC200Shape::ecc200_Square},
        {"sixteen by forty-eight, two regions", TECC200Size::ecc200_16x48,
         TECC200Shape::ecc200_Square},
        {"0123456789012345678901234567890123456789", TECC200Size::ecc200_52x52,
         TECC200Shape::ecc200_Square},
        {longText, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
        {fullBase256, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
    };
    for (const auto& c : cases) {
        const Symbol s = Encode(c.data, c.size, c.shape);
        SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols) + " " +
                     c.data.left(20).toHex().toStdString());
        const auto decoded = DecodeModules(MatrixRows(s.matrix, s.cols, s.rows),
                                           ZXing::BarcodeFormat::DataMatrix, s.cols > 100 ? 2 : 3);
        // Fatal, because the optional is dereferenced next.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->text, c.data.toStdString());
    }
}

TEST(DataMatrixReader, AsciiDataGivesThePeersMatrix) {
    // (the peer refuses empty data)
    const QByteArray texts[] = {
        "A",
        "123456",
        "1A2B3C",
        "Hello, World!",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789",
        "The quick brown fox jumps over the lazy dog, 1234567890 times; (!?)",
        QByteArray(174, 'x'),
        QByteArray(600, 'Q') + "0987654321",
    };
    // Our encoder picks the size first and the peer is then held to it, so a difference lies in
    // the modules and not in the choice of size. The 174 letters fill 48x48 without a pad; the 600
    // letters and five digit pairs make 605 codewords.
    for (const auto& text : texts) {
        const Symbol s = Encode(text);
        SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols) + " " +
                     text.left(20).toStdString());
        EXPECT_EQ(s.matrix, PeerMatrix(text, SizeOf(s.rows, s.cols), s.cols, s.rows));
    }
    // the rectangular sizes too
    for (auto size :
         {TECC200Size::ecc200_8x18, TECC200Size::ecc200_12x36, TECC200Size::ecc200_16x48}) {
        // Four codewords leave one pad in 8x18 and many in the two larger sizes, so the pad
        // sequence is compared as well. The given size overrides the default square shape.
        const Symbol s = Encode("R2D2", size);
        EXPECT_EQ(s.matrix, PeerMatrix("R2D2", size, s.cols, s.rows));
    }
}
