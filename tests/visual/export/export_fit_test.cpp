// Fit exports of turned symbols: the page covers each symbol as drawn, so a reader finds it whole
// at every quarter turn.

#include "export_fixture.h"
#include "runtime/model/base_item.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/pdf_tools.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "zxing_decode.h"

#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// One combination of quarter turn, symbology and output format; TurnedCases builds the full set.
struct TTurnedCase {
    TQDXAngle angle;
    bool qrCode;
    TQDXExport type;
};

// Test names may hold only letters and digits and must be unique within the suite. A Code 128 at
// ag90 exported as PDF becomes "Code128Turned90Pdf", which relies on Ord counting the quarter
// turns from 0 to 3.
std::string TurnedCaseName(const ::testing::TestParamInfo<TTurnedCase>& aInfo) {
    const TTurnedCase& c = aInfo.param;
    return std::string(c.qrCode ? "QrCode" : "Code128") + "Turned" +
           std::to_string(90 * Ord(c.angle)) + (c.type == TQDXExport::exPDF ? "Pdf" : "Png");
}

class ExportFitTurned : public ::testing::TestWithParam<TTurnedCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, 100, 100);
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(ExportFitTurned, TheReaderFindsTheWholeSymbol) {
    const TTurnedCase& c = GetParam();
    const QString text = QStringLiteral("QDX-0427");
    TQDXBaseItem* symbol = nullptr;
    if (c.qrCode) {
        TQDXQRCode* qr = TQDXFactory::AddBaseQRCode(&fLabel, 40000, 40000, text);
        qr->SetBarWidth(0.6f);
        symbol = qr;
    } else {
        TQDXBarcode* code = TQDXFactory::AddBaseBarcode(&fLabel, 40000, 40000, text.toLatin1(),
                                                        TQDXBarType::btCODE128B);
        code->SetBarWidth(0.5f);
        symbol = code;
    }
    symbol->SetAngle(c.angle);
    // Called last, after the bar width and the angle are set, so that the points follow both.
    symbol->UpdatePoints();

    const QString file =
        fDir.filePath(c.type == TQDXExport::exPDF ? QStringLiteral("fit.pdf") : "fit.png");
    const TExportEnd end =
        RunExport(fLabel, {.type = c.type, .file = file, .page = 0, .scale = 2, .fit = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    // A PNG at scale 2 has 2 x 96 = 192 dots per inch. A PDF has no pixels of its own and is
    // rasterised at 200.
    const int dpi = c.type == TQDXExport::exPDF ? 200 : 192;
    const QImage page = (c.type == TQDXExport::exPDF ? RasterPage(file, 1, 200) : QImage(file))
                            .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    // The page keeps its millimetre of border around everything drawn (dpi holds the scale).
    const QRect ink = InkBox(page);
    // Integer division gives 7 pixels for both 192 and 200 dpi. The checks below bound the ink
    // from one side only: it may lie further in, but no more than two pixels into the border.
    const int border = dpi * 10 / 254;
    EXPECT_GE(ink.left(), border - 2);
    EXPECT_GE(ink.top(), border - 2);
    EXPECT_LE(ink.right(), page.width() - 1 - border + 2);
    EXPECT_LE(ink.bottom(), page.height() - 1 - border + 2);
    // The symbols carry no quiet zone of their own; the reader gets one around the page.
    const int quiet = 5 * dpi / 25;
    QImage padded(page.width() + 2 * quiet, page.height() + 2 * quiet, QImage::Format_Grayscale8);
    // A QImage made from a size starts with undefined pixels, so the margin must be filled before
    // it can serve as a quiet zone.
    padded.fill(Qt::white);
    // The temporary painter ends with this statement, so painting is finished before the bits are
    // read.
    QPainter(&padded).drawImage(quiet, quiet, page);
    // The row length is passed separately because QImage pads rows to four bytes, so it can exceed
    // the width.
    const auto read = qdx::test::DecodeImage(padded.constBits(), padded.width(), padded.height(),
                                             static_cast<int>(padded.bytesPerLine()),
                                             c.qrCode ? ZXing::BarcodeFormat::QRCode
                                                      : ZXing::BarcodeFormat::Code128);
    // A symbol that was not found shows up as a text mismatch instead of an access to an empty
    // result.
    EXPECT_EQ(read ? QString::fromStdString(read->text) : QString(), text);
}

// The page's ink box: a millimetre from every edge of the page, within two pixels.
void ExpectBorderAroundInk(const QImage& aPage, int aDpi, const std::string& aWhat) {
    const QRect ink = InkBox(aPage);
    const int border = aDpi * 10 / 254;
    // Unlike the turned symbols' test, this fails on too much border as well: at 192 dpi the
    // expected 7 pixels allow 5 to 9.
    EXPECT_NEAR(ink.left(), border, 2) << aWhat;
    EXPECT_NEAR(ink.top(), border, 2) << aWhat;
    EXPECT_NEAR(aPage.width() - 1 - ink.right(), border, 2) << aWhat;
    EXPECT_NEAR(aPage.height() - 1 - ink.bottom(), border, 2) << aWhat;
}

TEST(ExportFitDrawn, ThePageFollowsWidePensAndTerminators) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    struct TCase {
        const char* what;
        std::function<void(TQDXLabelVCL&)> add;
    };
    const TCase cases[] = {
        {"a 4 mm pen",
         [](TQDXLabelVCL& aLabel) {
             // Half the pen, 2 mm, lies outside the rectangle on each side, so a page measured
             // from the corners alone would cut it.
             aLabel.AddBaseRectangle(5000, 5000, 30000, 20000)->SetPenWidth(4);
         }},
        {"filled circles of 8 mm ending a line",
         [](TQDXLabelVCL& aLabel) {
             // A horizontal line has no height of its own; the 8 mm circles at its ends decide how
             // tall the page must be and reach past both ends.
             TQDXPolyLine* line =
                 TQDXFactory::AddBasePolyLine(&aLabel, {10000, 10000, 40000, 10000});
             line->SetFromType(TQDXTermType::ttFillCircle);
             line->SetToType(TQDXTermType::ttFillCircle);
             line->SetSizeFrom(8);
             line->SetSizeTo(8);
         }},
    };
    for (const TCase& c : cases) {
        // Each case gets its own label, so the page is measured around that case's item alone. The
        // file is simply written over.
        TQDXLabelVCL label;
        UsePaperLabel(label, 100, 100);
        c.add(label);
        const QString file = dir.filePath(QStringLiteral("drawn.png"));
        const TExportEnd end = RunExport(
            label, {.type = TQDXExport::exPNG, .file = file, .page = 0, .scale = 2, .fit = true});
        ASSERT_TRUE(end.ok) << c.what << ": " << end.error.toStdString();
        ExpectBorderAroundInk(QImage(file), 192, c.what);
    }
}

// Two formats, two symbologies and four turns give 16 cases.
std::vector<TTurnedCase> TurnedCases() {
    std::vector<TTurnedCase> cases;
    for (const TQDXExport type : {TQDXExport::exPNG, TQDXExport::exPDF})
        for (const bool qrCode : {false, true})
            for (const TQDXAngle angle :
                 {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270})
                cases.push_back({angle, qrCode, type});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Turns, ExportFitTurned, ::testing::ValuesIn(TurnedCases()),
                         TurnedCaseName);

} // namespace
} // namespace qdx::vcl::test
