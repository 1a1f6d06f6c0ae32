/*
 * Checks how barcodes and two-dimensional codes come out in pixels, by drawing items at a known
 * resolution and then measuring, decoding or comparing the images. A test makes an item through
 * TQDXFactory on a label, sets its module size and other options, runs CalcValues and hands the
 * item to a TRenderPass. Tests that print several records load them with UseRecords, bind the item
 * with SetData and call Next after each print, so their expected values must stand in record
 * order. Several of them also compare the item's own symbol before and after, because printing a
 * record must not replace the design. The structs at the end supply sample items to the shared
 * RendererSuite.
 */
#include "barcode_images.h"
#include "renderer_suite.h"
#include "runtime/data/data.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kSymbolDpi = 254; // 10 pixels a millimetre

// The widths of the dark and light runs along image row aY, from the first dark pixel to the
// last.
std::vector<int> Runs(const QImage& aImage, int aY) {
    // The bounds come from the ink of the whole image, not of this row. A row that is light at the
    // left bound therefore starts with a light run, and even positions in the result are dark only
    // when the row is dark there.
    std::vector<int> runs;
    const QRect ink = test::InkBox(aImage);
    bool dark = true;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        const bool here = qAlpha(aImage.pixel(x, aY)) >= 128;
        // The empty check opens the first run whatever its colour; after that a run opens only on
        // a change. Pixels dark, dark, light, dark give 2, 1, 1.
        if (runs.empty() || here != dark) {
            runs.push_back(0);
            dark = here;
        }
        ++runs.back();
    }
    return runs;
}

// The box of the pixels of one colour.
QRect ColourBox(const QImage& aImage, QRgb aColour, QRect aArea) {
    // Matches the colour exactly, alpha included, so pixels blended at an edge do not count. The
    // box stays null when nothing matches, and aArea must lie inside the image because pixel()
    // does no clipping.
    QRect box;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (aImage.pixel(x, y) == aColour) box |= QRect(x, y, 1, 1);
    return box;
}

// Copies the symbol out row by row, so that it can be compared after the item has been printed.
std::vector<bool> Modules(const TQDXQRCode& aItem) {
    std::vector<bool> modules;
    for (int y = 0; y < aItem.Rows(); ++y)
        for (int x = 0; x < aItem.Cols(); ++x)
            modules.push_back(aItem.Dark(x, y));
    return modules;
}

// Gives the label a data source: aRecords holds JSON objects separated by commas, which become the
// array "r". The selection names that array, and the closing Reset comes after the source and the
// link are set.
void UseRecords(TQDXBaseLabel& aLabel, const QString& aRecords) {
    TQDXData& data = *aLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [%1]})").arg(aRecords));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();
}

// gtest builds a new fixture for each test, so items and records on fLabel do not carry over from
// one test to the next.
class SymbolRendererTest : public ::testing::Test {
protected:
    // Runs after the label and the render pass are constructed, but before the test body makes or
    // draws an item.
    void SetUp() override { test::UseGui(); }

    // 0.5 mm modules: five pixels each.
    TQDXPDF417* MakePdf(const QByteArray& aCode) {
        TQDXPDF417* item = TQDXFactory::AddBasePDF417(&fLabel, 10000, 10000, aCode);
        item->SetFilled(false);
        item->SetFactor(0);
        item->SetBarWidth(0.5f);
        item->SetBarHeight(2);
        // Comes after the setters; a test that changes the item further calls CalcValues again
        // where it needs the new layout.
        item->CalcValues(2);
        return item;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

// Reads one pixel row of the drawn symbol back into module counts and compares its ends with the
// PDF417 start and stop patterns, full and truncated, for preview and print.
TEST_F(SymbolRendererTest, Pdf417RowsRunOnTheModuleGrid) {
    TQDXPDF417* item = MakePdf("PDF417 on the module grid");
    const int columns = item->Encoded().XCount;
    for (bool truncated : {false, true}) {
        item->SetTruncated(truncated);
        item->CalcValues(2);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QImage image = fPass.Raster(*item, state, 1400, kSymbolDpi);
            const QRect ink = test::InkBox(image);
            // Each data column is 17 modules wide. A full row adds start 17, two row indicators of
            // 17 each and stop 18, which makes 69; a truncated row adds start 17, left indicator
            // 17 and a single bar, which makes 35. Three columns in full are 51 + 69 = 120
            // modules, or 600 pixels.
            EXPECT_EQ(ink.width(), (17 * columns + (truncated ? 35 : 69)) * 5);
            std::vector<int> modules;
            // Rows are 2 mm or 20 pixels high, so 10 pixels down from the top cuts through the
            // middle of the first one.
            for (int run : Runs(image, ink.top() + 10)) {
                // Checked before the division, which would otherwise hide a stray pixel: 12 / 5 is
                // 2 as well.
                ASSERT_EQ(run % 5, 0) << "whole modules only";
                modules.push_back(run / 5);
            }
            const std::vector<int> start(modules.begin(), modules.begin() + 8);
            EXPECT_EQ(start, (std::vector<int>{8, 1, 1, 1, 1, 1, 1, 3}));
            if (truncated) {
                EXPECT_EQ(modules.back(), 1) << "one one-module bar closes the row";
            } else {
                const std::vector<int> stop(modules.end() - 9, modules.end());
                EXPECT_EQ(stop, (std::vector<int>{7, 1, 1, 3, 1, 1, 1, 2, 1}));
            }
        }
    }
}

TEST_F(SymbolRendererTest, Pdf417RowIndicatorsFollowTheClusters) {
    TPdf417Symbol symbol;
    symbol.YCount = 9;
    symbol.XCount = 3;
    symbol.ErrorLevel = 2;
    // Left and right values for 9 rows, 3 columns and level 2. Row 0 carries (9 - 1) / 3 = 2 and 3
    // - 1 = 2; row 1 carries 3 * 2 + (9 - 1) % 3 = 8 and 2; row 2 carries 2 and 8. Row 3 starts
    // the cycle again with 30 added for the next group of three rows, hence 32 and 32.
    const std::pair<int, int> want[] = {{2, 2}, {8, 2}, {2, 8}, {32, 32}};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(TQDXBasePDF417::RowIndicators(symbol, row), want[row]) << row;
}

TEST_F(SymbolRendererTest, Pdf417PadsBetweenDataAndCorrectionAndReadsBack) {
    TQDXPDF417* item = MakePdf("Pad");
    item->SetCols(3);
    item->SetRows(9);
    item->SetCorrecLevel(TQDXPdf417CorrectionLevel::Level2);
    item->CalcValues(2);
    const TPdf417Symbol& symbol = item->Encoded();
    const int corrections = symbol.NumErrorCWords;
    // The grid holds 3 * 9 = 27 codewords and level 2 takes 8 of them for correction, so the
    // padding runs from UsedCWords up to index 18. Correction words must come last, after the
    // padding.
    for (int i = symbol.UsedCWords; i < 27 - corrections; ++i)
        EXPECT_EQ(symbol.CodeWords[size_t(i)], 900) << i;
    EXPECT_EQ(test::ReadSymbol(fPass.Raster(*item, dsPrint, 1400, kSymbolDpi),
                               ZXing::BarcodeFormat::PDF417),
              "Pad");
}

TEST_F(SymbolRendererTest, Pdf417AutomaticLevelFollowsEachRecord) {
    TQDXPDF417* item = MakePdf("design");
    item->SetBarWidth(0.33f);
    item->SetBarHeight(1);
    const QString longer(300, QLatin1Char('x'));
    UseRecords(fLabel, QStringLiteral(R"({"c": "short"}, {"c": "%1"})").arg(longer));
    item->SetData(TQDXFillType::ftJson, QStringLiteral("c"), QString());
    const TPdf417Symbol design = item->Encoded();
    std::vector<std::string> levels;
    for (const QString& value : {QStringLiteral("short"), longer}) {
        // Encodes the value apart from the print, to learn which level the automatic choice gives
        // for this text.
        const TPdf417Symbol expected = item->Symbol(value.toLatin1(), false);
        test::TRenderPass pass;
        const QImage image = pass.Raster(*item, dsPrint, 1400, 300);
        // Paper is transparent in the raster, and turning that straight into grey would lose the
        // alpha and make the paper black. Painting the image over white first gives the decoder
        // dark bars on a light ground.
        const QImage grey = [&] {
            QImage page(image.size(), QImage::Format_ARGB32);
            page.fill(Qt::white);
            QPainter(&page).drawImage(0, 0, image);
            return page.convertToFormat(QImage::Format_Grayscale8);
        }();
        // The stride is passed separately because QImage may pad its rows to a multiple of four
        // bytes.
        const auto decoded =
            test::DecodeImage(grey.constBits(), grey.width(), grey.height(),
                              int(grey.bytesPerLine()), ZXing::BarcodeFormat::PDF417);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->text, value.toStdString());
        EXPECT_EQ(decoded->ecLevel, std::to_string(expected.ErrorLevel));
        levels.push_back(decoded->ecLevel);
        fLabel.Data()->Next();
    }
    // With equal levels the loop could not show that the level follows the record.
    EXPECT_NE(levels[0], levels[1]);
    EXPECT_EQ(item->Encoded().CodeWords, design.CodeWords) << "the design symbol stays";
}

TEST_F(SymbolRendererTest, DataMatrixModulesTakeTheirHeightFromTheRatio) {
    TQDXDataMatrix* item = TQDXFactory::AddBaseDataMatrix(&fLabel, 10000, 10000, "Tall modules");
    item->SetFilled(false);
    item->SetBarWidth(0.5f);
    item->SetFactor(2);
    item->CalcValues(2);
    // The height check below counts on a square symbol: 16 columns would measure 80 pixels across
    // and, with a ratio of 2, 160 down.
    const int side = item->Cols() * 5;
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QRect ink = test::InkBox(fPass.Raster(*item, state, 1400, kSymbolDpi));
        EXPECT_EQ(ink.width(), side) << int(Ord(state));
        EXPECT_EQ(ink.height(), 2 * side) << int(Ord(state));
    }
}

// Each record encodes its own symbol; the filled background is measured round it.
TEST_F(SymbolRendererTest, DataMatrixSizeAndBackgroundFollowEachRecord) {
    TQDXDataMatrix* item = TQDXFactory::AddBaseDataMatrix(&fLabel, 10000, 10000, "design");
    item->SetFilled(true);
    item->SetBackColor(0xFF00FF00);
    item->SetBarWidth(0.5f);
    item->SetBarHeight(0.5f);
    item->CalcValues(2);
    UseRecords(fLabel,
               QStringLiteral(R"({"c": "1"}, {"c": "a much longer value of many characters"})"));
    item->SetData(TQDXFillType::ftJson, QStringLiteral("c"), QString());
    // Taken once the item is bound, so the comparison at the end covers the printing alone.
    const QByteArray design = item->Modules();
    std::vector<int> sides;
    for (const char* value : {"1", "a much longer value of many characters"}) {
        const QImage image = fPass.Raster(*item, dsPrint, 1400, kSymbolDpi);
        const QRect back = ColourBox(image, 0xFF00FF00, image.rect());
        const int side = TQDXBaseDataMatrix::Symbol(value).Cols * 5;
        // The corner is the item's 10 mm position. The 40 extra pixels are a 2 mm margin on both
        // sides: a symbol of 10 columns gives 50 + 40 = 90.
        EXPECT_EQ(back, QRect(100, 100, side + 40, side + 40)) << value;
        EXPECT_EQ(test::ReadSymbol(image, ZXing::BarcodeFormat::DataMatrix), value);
        sides.push_back(side);
        fLabel.Data()->Next();
    }
    EXPECT_LT(sides[0], sides[1]);
    EXPECT_EQ(item->Modules(), design);
}

TEST_F(SymbolRendererTest, DataMarkerShowsInTheEditorOnly) {
    const std::vector<TQDXBaseItem*> items = {
        TQDXFactory::AddBaseBarcode(&fLabel, 10000, 10000, "CODE", TQDXBarType::btCODE39),
        TQDXFactory::AddBasePDF417(&fLabel, 10000, 10000, "PDF"),
        TQDXFactory::AddBaseDataMatrix(&fLabel, 10000, 10000, "DM"),
        TQDXFactory::AddBaseQRCode(&fLabel, 10000, 10000, QStringLiteral("QR"))};
    UseRecords(fLabel, QStringLiteral(R"({"f": "1"})"));
    for (TQDXBaseItem* item : items) {
        item->CalcValues(2);
        // SetData is reached through the IQDXData interface, not the base item. The cast to a
        // reference throws when a kind lacks that interface, which fails the test instead of
        // skipping the item.
        dynamic_cast<IQDXData&>(*item).SetData(TQDXFillType::ftJson, QStringLiteral("f"), {});
        for (TQDXDrawState state : {dsLabel, dsPreview}) {
            int marks = 0;
            // The style is tested as well as the colour, because a brush that paints nothing still
            // has a colour.
            for (const test::TPainted& p : fPass.Record(*item, state, kSymbolDpi))
                marks += p.fBrush.style() != Qt::NoBrush && p.fBrush.color().rgba() == 0xFF90EE90;
            EXPECT_EQ(marks, state == dsLabel ? 1 : 0) << Ord(item->ItemType());
        }
    }
}

// A 3 × 2 sheet printed position by position, the data cursor moving on after each label.
// An item keeps the symbol and text it printed last; any change of what they are made from
// gives them up: printed after the change, the item shows what a new item with the new settings
// prints.
TEST_F(SymbolRendererTest, PrintAfterASettingChangeShowsTheNewSymbol) {
    using TMake = std::function<TQDXBaseItem*(TQDXBaseLabel&)>;
    const TMake ean = [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
        TQDXBarcode* item = TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "590123412345",
                                                        TQDXBarType::btEAN13);
        // Lets twelve digits do. For 590123412345 the digits in odd places add up to 17 and those
        // in even places to 22; 17 + 3 * 22 = 83, so the check digit is 7.
        item->SetCheckSum(true);
        return item;
    };
    const TMake qr = [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
        return TQDXFactory::AddBaseQRCode(&aLabel, 10000, 10000, QStringLiteral("LOT 4711"));
    };
    const TMake pdf = [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
        return TQDXFactory::AddBasePDF417(&aLabel, 10000, 10000, "Lot 4711-0815");
    };
    const TMake matrix = [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
        return TQDXFactory::AddBaseDataMatrix(&aLabel, 10000, 10000, "Lot 4711-0815");
    };
    // Pairs a way to make an item with one change to it. The static_cast in a change is unchecked,
    // so it must fit the type that the make function beside it returns.
    const struct {
        const char* name;
        TMake make;
        std::function<void(TQDXBaseItem&)> change;
    } cases[] = {
        {"EAN-13 module", ean,
         [](TQDXBaseItem& i) { static_cast<TQDXBarcode&>(i).SetBarWidth(0.5f); }},
        {"EAN-13 text size", ean,
         [](TQDXBaseItem& i) { static_cast<TQDXBarcode&>(i).SetFontHeight(5); }},
        {"EAN-13 without text", ean,
         [](TQDXBaseItem& i) { static_cast<TQDXBarcode&>(i).SetShowNumber(false); }},
        {"EAN-13 code", ean,
         [](TQDXBaseItem& i) { static_cast<TQDXBarcode&>(i).SetCode("400638133393"); }},
        {"EAN-13 font", ean,
         [](TQDXBaseItem& i) {
             static_cast<TQDXBarcode&>(i).SetFontName(QStringLiteral("DejaVu Serif"));
         }},
        // Twelve digits make no EAN-13 without the check digit worked out.
        {"EAN-13 check digit", ean,
         [](TQDXBaseItem& i) { static_cast<TQDXBarcode&>(i).SetCheckSum(false); }},
        {"QR Code module", qr,
         [](TQDXBaseItem& i) { static_cast<TQDX2DBarcode&>(i).SetBarWidth(0.6f); }},
        {"QR Code encoding", qr,
         [](TQDXBaseItem& i) {
             static_cast<TQDXQRCode&>(i).SetEncoding(TQRCodeEncoding::ISO88591);
         }},
        {"PDF417 truncated", pdf,
         [](TQDXBaseItem& i) { static_cast<TQDXPDF417&>(i).SetTruncated(true); }},
        {"PDF417 level", pdf,
         [](TQDXBaseItem& i) {
             static_cast<TQDXPDF417&>(i).SetCorrecLevel(TQDXPdf417CorrectionLevel::Level5);
         }},
        {"PDF417 columns", pdf, [](TQDXBaseItem& i) { static_cast<TQDXPDF417&>(i).SetCols(5); }},
        {"PDF417 row height", pdf,
         [](TQDXBaseItem& i) { static_cast<TQDX2DBarcode&>(i).SetBarHeight(1.5f); }},
        {"Data Matrix module", matrix,
         [](TQDXBaseItem& i) { static_cast<TQDX2DBarcode&>(i).SetBarWidth(0.7f); }},
        {"Data Matrix ratio", matrix,
         [](TQDXBaseItem& i) { static_cast<TQDX2DBarcode&>(i).SetFactor(2); }},
        {"QR Code module height", qr,
         [](TQDXBaseItem& i) { static_cast<TQDX2DBarcode&>(i).SetBarHeight(0.6f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TVisualLabel changedLabel, freshLabel;
        TQDXBaseItem* item = c.make(changedLabel);
        item->CalcValues(2);
        // This print has to precede the change: it gives the item a symbol to keep, without which
        // a stale one could never show up.
        const QImage before = fPass.Raster(*item, dsPrint, 1400, kSymbolDpi);
        c.change(*item);
        item->CalcValues(2);
        // The reference gets the same change before its first print, and on a label of its own, so
        // it has nothing older to fall back on.
        TQDXBaseItem* fresh = c.make(freshLabel);
        c.change(*fresh);
        fresh->CalcValues(2);
        const QImage after = fPass.Raster(*item, dsPrint, 1400, kSymbolDpi);
        // Guards the comparison that follows: a change without visible effect would make it pass
        // whether or not the old symbol was kept.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fPass.Raster(*fresh, dsPrint, 1400, kSymbolDpi));
    }
}

TEST_F(SymbolRendererTest, SheetOfBoundQrCodesPrintsEachRecordInItsLabel) {
    TQDXQRCode* item =
        TQDXFactory::AddBaseQRCode(&fLabel, 5000, 5000, QStringLiteral("design text"));
    item->SetFilled(true);
    item->SetBackColor(0xFF00FF00);
    item->SetBarWidth(0.33f);
    item->SetBarHeight(0.33f);
    item->CalcValues(2);
    UseRecords(fLabel, QString::fromUtf8(R"({"c": "Caf\u00e9 1"}, {"c": "N\u00famero 2"},)"
                                         R"({"c": "\u00c1rbol 3"}, {"c": "Ol\u00e9 4"},)"
                                         R"({"c": "Mam\u00e1 5"}, {"c": "P\u00f3lvora 6"})"));
    item->SetData(TQDXFillType::ftJson, QStringLiteral("c"), QString());
    const TJsonObject design = item->WriteJson();
    const std::vector<bool> designModules = Modules(*item);
    // What the printed codes should read back as, without the accents of the records: Número 2
    // becomes Numero 2.
    const char* plain[] = {"Cafe 1", "Numero 2", "Arbol 3", "Ole 4", "Mama 5", "Polvora 6"};
    constexpr int cell = 400; // 40 mm labels at 10 pixels a millimetre
    // Sets state and resolution beforehand, since the Raster call that takes a drawing function is
    // given neither.
    fPass.Setup(dsPrint, kSymbolDpi);
    const QImage sheet = fPass.Raster(
        [&](TQDXDraw& drw) {
            for (int pos = 0; pos < 6; ++pos) {
                // Shifts the origin to the label's cell, left to right and then down: position 4
                // lands at 400, 400, the middle of the second row.
                drw.SetDX(pos % 3 * cell);
                drw.SetDY(pos / 3 * cell);
                item->Print(drw);
                // Moves on only after printing, so that position 0 shows the first record.
                fLabel.Data()->Next();
            }
        },
        3 * cell);
    for (int pos = 0; pos < 6; ++pos) {
        const QRect label(pos % 3 * cell, pos / 3 * cell, cell, cell);
        const QRect back = ColourBox(sheet, 0xFF00FF00, label);
        ASSERT_FALSE(back.isEmpty()) << pos;
        // The item sits 5 mm, or 50 pixels, into its label.
        EXPECT_EQ(back.topLeft(), label.topLeft() + QPoint(50, 50)) << pos;
        // The modules lie inside the background, inset by the 2 mm quiet zones.
        QImage dark = sheet.copy(label);
        // Clears the background to transparent so that only modules count as ink. The copy starts
        // at 0, 0, which is why its box is moved back to sheet coordinates before comparing.
        for (int y = 0; y < dark.height(); ++y)
            for (int x = 0; x < dark.width(); ++x)
                if (dark.pixel(x, y) == 0xFF00FF00) dark.setPixel(x, y, 0);
        EXPECT_EQ(test::InkBox(dark).translated(label.topLeft()), back.adjusted(20, 20, -20, -20))
            << pos;
        // Reading is limited to this label's cell. A code that cannot be read becomes an empty
        // string and fails as a mismatch.
        EXPECT_EQ(test::ReadSymbol(sheet, ZXing::BarcodeFormat::QRCode, label).value_or(""),
                  plain[pos]);
    }
    EXPECT_EQ(item->WriteJson(), design) << "the design item is unchanged";
    EXPECT_EQ(Modules(*item), designModules) << "and so is its symbol";
}

// Renderer suite samples.
struct TPdf417Renderer {
    using TClass = TQDXPDF417;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXPDF417* item = TQDXFactory::AddBasePDF417(&aLabel, 10000, 10000, "Ship 42");
        item->CalcValues(2);
        return item;
    }
    static void Empty(TClass& aItem) { aItem.SetCode(QByteArray()); }
};
// The first argument is the instance prefix, which keeps this run of the suite apart from those
// for other kinds.
INSTANTIATE_TYPED_TEST_SUITE_P(Pdf417, RendererSuite, TPdf417Renderer);

struct TDataMatrixRenderer {
    using TClass = TQDXDataMatrix;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXDataMatrix* item = TQDXFactory::AddBaseDataMatrix(&aLabel, 10000, 10000, "Ship 42");
        item->CalcValues(2);
        return item;
    }
    static void Empty(TClass& aItem) { aItem.SetCode(QByteArray()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(DataMatrix, RendererSuite, TDataMatrixRenderer);

struct TQRCodeRenderer {
    using TClass = TQDXQRCode;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXQRCode* item =
            TQDXFactory::AddBaseQRCode(&aLabel, 10000, 10000, QStringLiteral("Ship 42"));
        item->CalcValues(2);
        return item;
    }
    // Takes an empty QString where the two kinds above take a QByteArray, because the QR Code item
    // holds text.
    static void Empty(TClass& aItem) { aItem.SetCode(QString()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(QRCode, RendererSuite, TQRCodeRenderer);

} // namespace
} // namespace qdx::vcl
