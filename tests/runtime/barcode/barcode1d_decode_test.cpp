/*
 * Runs the encoder end to end against an independent reader. Raw text is validated, prepared,
 * turned into a bar pattern, converted to whole module widths and read by ZXing, whose text must
 * equal the prepared one. Preparation has to come before the pattern, since it supplies both the
 * final characters and the Code 128 plan. The options of a case adapt the reader to symbologies
 * whose check character or character set it cannot infer from the bars.
 */
#include "barcode1d_peers.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/cp1252.h"

#include <gtest/gtest.h>

using namespace qdx;
using T = TQDXBarType;
using ZXing::BarcodeFormat;

namespace {

struct DecodeCase {
    T type;
    // The raw input, before padding, upper-casing or a check character.
    QByteArray text;
    // With true the encoder adds the check character; a complete number such as the 13-digit EAN
    // goes in with false.
    bool checkSum;
    BarcodeFormat format;
    int factor = 3; // wide elements in modules
    test::ReadOptions options = {};
    bool readerDropsCheck = false; // the reader validates the check character and strips it
    // Left empty, the identifier is not compared. "]C1" is the one for GS1-128, a Code 128 symbol
    // that has FNC1 right after the start.
    std::string symbologyId = {};
};

// Every symbology ZXing reads: the symbol drawn from our pattern (3 px a module, quiet zone)
// decodes to the prepared text.
TEST(Barcode1dDecode, ReaderReadsThePreparedText) {
    // The members are in the order code39Extended, code39CheckSum.
    const test::ReadOptions fullAscii{true, true};
    const test::ReadOptions checked{false, true};
    // The UPC-E texts end in 1, 3, 4 and 6 so that each of the four ways of expanding the short
    // number to UPC-A is met. Lower-case Code 39 input is expected back in capitals, because the
    // comparison uses the prepared text.
    const DecodeCase cases[] = {
        {T::btEAN13, "590123412345", true, BarcodeFormat::EAN13},
        {T::btEAN13, "4006381333931", false, BarcodeFormat::EAN13},
        {T::btEAN8, "9638507", true, BarcodeFormat::EAN8},
        {T::btUPCA, "03600029145", true, BarcodeFormat::UPCA},
        {T::btUPCE0, "0425261", true, BarcodeFormat::UPCE},
        {T::btUPCE0, "0123456", true, BarcodeFormat::UPCE},
        {T::btUPCE0, "0654321", true, BarcodeFormat::UPCE},
        {T::btUPCE0, "0123453", true, BarcodeFormat::UPCE},
        {T::btUPCE0, "0123424", true, BarcodeFormat::UPCE},
        {T::btCODE39, "code-39 $/+%.", false, BarcodeFormat::Code39},
        {T::btCODE39, "code-39 $/+%.", true, BarcodeFormat::Code39, 2, checked, true},
        {T::btCODE39EX, "Hello, World!", false, BarcodeFormat::Code39, 3, {true, false}},
        {T::btCODE39EX, "Hello, World!", true, BarcodeFormat::Code39, 3, fullAscii, true},
        // Check characters that full ASCII would otherwise write as two: '+' and '-'.
        {T::btCODE39EX, "Label K", true, BarcodeFormat::Code39, 3, fullAscii, true},
        {T::btCODE39EX, "Label F", true, BarcodeFormat::Code39, 3, fullAscii, true},
        {T::btCODE93, "CODE 93-$/+%.", false, BarcodeFormat::Code93},
        {T::btCODE93EX, "Hello, {world}!\x01~", false, BarcodeFormat::Code93},
        {T::btCODABAR, "123-$:/.+45", false, BarcodeFormat::Codabar},
        {T::btCODE128A, "ABC\x01\x1F_", false, BarcodeFormat::Code128},
        {T::btCODE128B, "Hello ~\x7F", false, BarcodeFormat::Code128},
        {T::btCODE128B, "1234", true, BarcodeFormat::Code128},
        {T::btCODE128C, "12345", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "1234", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "12345", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "123", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "ABC", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "abc", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "1234abc", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "123abc", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "ab123456c", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "ab1234c", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "\xE9", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "\xE9\xE8\xF1", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "\xE9 \xE8", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "Canci\xF3n de a\xF1o", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO, "ab \xE9\xE8\xEA\xEB cd", false, BarcodeFormat::Code128},
        {T::btCODE128AUTO,
         "abcd\xE9"
         "fghijkl",
         false, BarcodeFormat::Code128},
        {T::btEAN128A, "ABC123", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btEAN128B, "abc", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btEAN128C, "0112345678901231", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btEAN128AUTO, "0112345678901231", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btEAN128AUTO, "10ABC123", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btEAN128AUTO, "21abc12345", false, BarcodeFormat::Code128, 3, {}, false, "]C1"},
        {T::btINTER_25, "1234567", true, BarcodeFormat::ITF},
        {T::btINTER_25, "12345", false, BarcodeFormat::ITF, 2},
    };
    for (const DecodeCase& c : cases) {
        // Both traces are attached to any failure in this pass and name the case. They matter
        // because a failing ASSERT leaves the whole test, so the cases after it do not run.
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(TBarcode::IsValidCode(c.text, c.type, c.checkSum, false));
        QByteArray digitCtrl;
        TQDX128AutoType plan = TQDX128AutoType::at128None;
        // Fills digitCtrl and plan as well as returning the text; the plan has to reach
        // FillBarPattern unchanged, or a Code 128 AUTO type would be encoded by the wrong scheme
        // or not at all.
        const QByteArray prepared =
            TBarcode::PrepareBarcode(c.text, c.type, c.checkSum, false, false, digitCtrl, plan);
        const QByteArray pattern =
            TBarcode::FillBarPattern(prepared, c.type, plan, true, c.checkSum);
        const std::vector<int> modules = test::PatternModules(pattern, c.factor);
        // Empty here means the pattern did not alternate, held a one-and-a-half module element, or
        // was empty itself.
        ASSERT_FALSE(modules.empty()) << pattern.toStdString();

        // Only the expected format is enabled, so bars that happen to read as another symbology
        // cannot pass.
        const auto decoded = test::ReadBars(modules, c.format, c.options);
        ASSERT_TRUE(decoded.has_value()) << pattern.toStdString();
        // The prepared text ends with its check character: "Label K" becomes "Label K+", and a
        // reader that strips the '+' returns "Label K".
        const QByteArray expected = c.readerDropsCheck ? prepared.chopped(1) : prepared;
        // The prepared bytes are single-byte text while the reader returns UTF-8, so 0xE9 has to
        // be converted to the two bytes C3 A9 before comparing.
        EXPECT_EQ(decoded->text, Cp1252ToString(expected).toStdString());
        if (!c.symbologyId.empty()) {
            EXPECT_EQ(decoded->symbologyId, c.symbologyId);
        }
    }
}

} // namespace
