#include "barcode1d_peers.h"

#include "runtime/barcode/barcode1d.h"

#include <gtest/gtest.h>
#include <zint.h>

using namespace qdx;
using T = TQDXBarType;

namespace {

struct ZintCase {
    T type;
    QByteArray text;
    bool checkSum;
    int zintSymbology;
    QByteArray zintInput;
    int zintOption2; // zint's own check-digit option
    double factor;   // zint's wide-to-narrow ratio in our notation
};

// Symbologies ZXing does not read: the element widths (and bar heights) of our pattern equal
// zint's for the same data. Where zint adds the check characters itself, ours must match them.
TEST(Barcode1dZint, ElementWidthsMatchZint) {
    const ZintCase cases[] = {
        {T::btCODE11, "12-3", false, BARCODE_CODE11, "12-3", 2, 1},
        {T::btCODE11, "123-45", true, BARCODE_CODE11, "123-45", 1, 1},
        {T::btCODE11, "123", true, BARCODE_CODE11, "123", 1, 1},
        {T::btCODE11, "1234567890", true, BARCODE_CODE11, "1234567890", 0, 1},
        {T::btCODE11, "98765-43210", true, BARCODE_CODE11, "98765-43210", 0, 1},
        {T::btMSI, "0123456789", false, BARCODE_MSI_PLESSEY, "0123456789", 0, 1},
        {T::btMSI, "1234567", true, BARCODE_MSI_PLESSEY, "1234567", 1, 1},
        {T::btMSI, "80523", true, BARCODE_MSI_PLESSEY, "80523", 1, 1},
        {T::btINTER_25, "12345", false, BARCODE_C25INTER, "12345", 0, 3},
        {T::btINTER_25, "1234567", true, BARCODE_C25INTER, "1234567", 1, 3},
        {T::btINTER_25, "9876543210", false, BARCODE_C25INTER, "9876543210", 0, 3},
        {T::btINDUS_25, "0123456789", false, BARCODE_C25IND, "0123456789", 0, 3},
        {T::btINDUS_25, "12345", true, BARCODE_C25IND, "12345", 1, 3},
        // POSTNET carries no check digit of its own: the text holds it, zint adds it.
        {T::btPOSTNET, "123455", false, BARCODE_POSTNET, "12345", 0, 1},
        {T::btPOSTNET, "5555512372", false, BARCODE_POSTNET, "555551237", 0, 1},
    };
    for (const ZintCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(TBarcode::IsValidCode(c.text, c.type, c.checkSum, false));
        QByteArray digitCtrl;
        TQDX128AutoType plan;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(c.text, c.type, c.checkSum, false, false, digitCtrl, plan);
        const QByteArray pattern = TBarcode::FillBarPattern(prepared, c.type, plan, true);
        std::vector<double> ours = test::PatternWidths(pattern, c.factor);
        ASSERT_FALSE(ours.empty()) << pattern.toStdString();
        if (ours.size() % 2 == 0) // zint's row ends at the last bar
            ours.pop_back();

        const test::ZintBars zint = test::ZintEncode(c.zintSymbology, c.zintInput, c.zintOption2);
        ASSERT_LT(zint.error, ZINT_ERROR);
        EXPECT_EQ(ours, zint.widths) << pattern.toStdString();
        EXPECT_EQ(test::PatternBarHeights(pattern), zint.heights);
    }
}

TEST(Barcode1dZint, Matrix25CharactersMatchZint) {
    // Start and stop open with a bar of one and a half modules here, where zint draws four;
    // every other element, the data characters included, is the same.
    for (const QByteArray text : {"0123456789", "5"}) {
        const QByteArray pattern =
            TBarcode::FillBarPattern(text, T::btMATRIX_25, TQDX128AutoType::at128None, true);
        std::vector<double> ours = test::PatternWidths(pattern, 3);
        test::ZintBars zint = test::ZintEncode(BARCODE_C25STANDARD, text);
        ASSERT_LT(zint.error, ZINT_ERROR);
        ASSERT_EQ(ours.size(), zint.widths.size());
        const size_t stopBar = ours.size() - 5;
        EXPECT_EQ(ours.front(), 1.5);
        EXPECT_EQ(ours[stopBar], 1.5);
        ours.front() = zint.widths.front();
        ours[stopBar] = zint.widths[stopBar];
        EXPECT_EQ(ours, zint.widths) << text.toStdString();
    }
}

} // namespace
