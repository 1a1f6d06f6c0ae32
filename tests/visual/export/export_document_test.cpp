/*
 * Exports one A4 drawing as PDF, XPS and PNG and uses the PNG as the reference for how the
 * documents must look. Each document is rasterised at 96 dpi, the resolution of a PNG at scale 1,
 * so that sizes match and pixels can be compared. The PDF is also checked by qpdf, and the XPS
 * page part is read for its declared size.
 */
#include "export_fixture.h"
#include "runtime/items/text.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/print/pdf_tools.h"
#include "xps_test_tools.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// An A4 design with outlines and a text, exported as a document and as PNG.
class ExportDocument : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, 210, 297);
        // Item coordinates are thousandths of a millimetre, label sizes whole millimetres: 10 +
        // 190 + 10 = 210 and 10 + 277 + 10 = 297, so the frame sits 10 mm inside each edge.
        TQDXBaseItem* frame = fLabel.AddBaseRectangle(10000, 10000, 190000, 277000);
        frame->SetPenWidth(1.0f);
        frame->UpdateBounds();
        TQDXBaseItem* box = fLabel.AddBaseRectangle(40000, 150000, 60000, 30000);
        box->SetPenWidth(2.0f);
        box->UpdateBounds();
        fLabel.AddBaseLine(20000, 60000, 180000, 90000)->SetPenWidth(1.5f);
        auto* text = dynamic_cast<TQDXBaseText*>(fLabel.AddBaseText(30000, 30000));
        ASSERT_NE(text, nullptr);
        text->SetFontHeight(10);
        text->SetText(QStringLiteral("Export"));
        text->UpdateBounds();
    }

    QString File(const char* aName) const { return fDir.filePath(QString::fromLatin1(aName)); }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_F(ExportDocument, PdfIsCleanAndLooksLikeThePicture) {
    const QString pdf = File("page.pdf"), png = File("page.png");
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exPDF, .file = pdf}).ok);
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exPNG, .file = png}).ok);

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    // This also returns false when qpdf cannot be started, so a machine without the tool fails
    // here.
    ASSERT_TRUE(check.waitForFinished(60000));
    // qpdf exits with 0 only when it has neither errors nor warnings to report.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    // A root name without suffix: pdftoppm adds ".png" itself, and -singlefile keeps it from
    // adding a page number.
    const QString raster = File("raster");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, raster});
    const QImage fromPdf(raster + QStringLiteral(".png"));
    const QImage picture(png);
    ASSERT_EQ(fromPdf.size(), picture.size());
    // Both carry the drawing, and differ only along anti-aliased edges.
    EXPECT_GT(InkPixels(picture), 2000);
    // A4 at 96 dpi is 794 x 1123 = 891,662 pixels, so fewer than 892 may differ. The ink check
    // above is needed because two blank pages would agree perfectly.
    EXPECT_LT(DifferentShare(fromPdf, picture, 100), 0.001);
}

TEST_F(ExportDocument, XpsPageIsThePaperInXpsUnitsAndLooksLikeThePicture) {
    struct Case {
        float scale;
        double width, height;
    };
    // A4 is 793.7 x 1122.5 units of 1/96 inch.
    for (const Case& c : {Case{1.0f, 793.701, 1122.52}, Case{0.5f, 396.85, 561.26}}) {
        const QString xps = File("page.xps");
        const TExportEnd end =
            RunExport(fLabel, {.type = TQDXExport::exXPS, .file = xps, .scale = c.scale});
        ASSERT_TRUE(end.ok) << end.error.toStdString();
        const auto pages =
            XpsElementsNamed(ReadXpsParts(xps).value(kXpsPagePart), QStringLiteral("FixedPage"));
        ASSERT_EQ(pages.size(), 1);
        // 210 mm / 25.4 x 96 = 793.701, and scale 0.5 halves it to 396.85. The size stays
        // fractional, hence the narrow tolerance.
        EXPECT_NEAR(pages[0].attributes.value(QStringLiteral("Width")).toDouble(), c.width, 0.01);
        EXPECT_NEAR(pages[0].attributes.value(QStringLiteral("Height")).toDouble(), c.height, 0.01);
    }

    // The loop left the half-size page in this file, so it is exported again at scale 1 to match
    // the PNG.
    const QString xps = File("page.xps"), png = File("page.png");
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exXPS, .file = xps}).ok);
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exPNG, .file = png}).ok);
    const QImage fromXps = RenderXpsPage(xps, 96);
    const QImage picture(png);
    ASSERT_EQ(fromXps.size(), picture.size());
    EXPECT_GT(InkPixels(fromXps), 2000);
    EXPECT_LT(DifferentShare(fromXps, picture, 100), 0.001);
}

} // namespace
} // namespace qdx::vcl::test
