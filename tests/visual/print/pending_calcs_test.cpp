// A host without an editor changes a text between update batches: the change waits for its
// calculation. Whatever draws the label first (the print-data check, the preview, an export, a
// print) calculates it, and draws what a change made inside a batch draws.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "support/visual/pdf_raster.h"
#include "visual/component/factory.h"
#include "visual/export/export_fixture.h"
#include "visual/preview/preview.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/text.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl::test::pending {
namespace {

constexpr int kDpi = 150;
const QString kLongText = QStringLiteral("A line changed long after it was placed");

// The page as a route draws it, at kDpi.
using TRoute = std::function<QImage(TQDXLabelVCL&, const QString& aDir)>;

QImage ByPreview(TQDXLabelVCL& aLabel, const QString&) {
    TQDXPreview preview;
    preview.SetLabel(&aLabel);
    preview.resize(1000, 400);
    preview.show();
    preview.Draw();
    const QImage page = preview.BackSurface().copy(preview.PaperRect());
    const double dpi = preview.DpiX() * static_cast<double>(preview.Zoom());
    return page.scaled(qRound(page.width() * kDpi / dpi), qRound(page.height() * kDpi / dpi),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ByExport(TQDXLabelVCL& aLabel, const QString& aDir) {
    const QString file = aDir + QStringLiteral("/page.png");
    const TExportEnd end =
        RunExport(aLabel, {.type = TQDXExport::exPNG, .file = file, .scale = kDpi / 96.0f});
    EXPECT_TRUE(end.ok) << end.error.toStdString();
    return QImage(file);
}

QImage ByPrint(TQDXLabelVCL& aLabel, const QString& aDir) {
    const QString pdf = aDir + QStringLiteral("/page.pdf");
    aLabel.SetPdfFileName(pdf);
    aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
    aLabel.Print();
    const TPrintEnd end = WaitForPrint(aLabel);
    EXPECT_TRUE(end.finished && end.ok) << end.error.toStdString();
    return qdx::test::PdfPageInGrey(pdf, 1, kDpi);
}

// The check draws nothing: what it leaves is the items' bounds that its copies take.
QImage ByCheck(TQDXLabelVCL& aLabel, const QString&) {
    aLabel.CheckPrintData();
    return {};
}

struct TRouteCase {
    const char* name;
    TRoute route;
};

void PrintTo(const TRouteCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class PendingCalcs : public ::testing::TestWithParam<TRouteCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
    }

    // A text placed in a batch and given its long line inside one (aInBatch) or after it.
    static TQDXText* Place(TQDXLabelVCL& aLabel, bool aInBatch) {
        UsePaperLabel(aLabel, 160, 30);
        aLabel.BeginUpdate(true);
        TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 5000, 10000);
        text->SetFontHeight(6);
        aLabel.EndUpdate();
        if (aInBatch) aLabel.BeginUpdate(true);
        text->SetText(kLongText);
        if (aInBatch) aLabel.EndUpdate();
        return text;
    }

    QTemporaryDir fDir;
};

TEST_P(PendingCalcs, TheRouteCalculatesAChangeMadeBetweenBatches) {
    TQDXLabelVCL settled;
    const TQDXText* reference = Place(settled, true);
    const int64_t width = reference->BoundsRect().GetWidth();
    ASSERT_GT(width, 80000);
    const QImage settledPage = GetParam().route(settled, fDir.path());

    TQDXLabelVCL label;
    const TQDXText* text = Place(label, false);
    ASSERT_LT(text->BoundsRect().GetWidth(), width) << "the change waits";
    const QImage page = GetParam().route(label, fDir.path());
    EXPECT_EQ(text->BoundsRect().GetWidth(), width);
    if (settledPage.isNull()) return;
    ASSERT_FALSE(InkBox(settledPage).isEmpty());
    EXPECT_EQ(InkBox(page), InkBox(settledPage));
}

INSTANTIATE_TEST_SUITE_P(Routes, PendingCalcs,
                         ::testing::Values(TRouteCase{"preview", ByPreview},
                                           TRouteCase{"print_data_check", ByCheck},
                                           TRouteCase{"export", ByExport},
                                           TRouteCase{"print", ByPrint}),
                         [](const ::testing::TestParamInfo<TRouteCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

} // namespace
} // namespace qdx::vcl::test::pending
