// Every flowchart shape, every link type between pairs of positions and every terminator, on a
// label of its own, through the three routes a user takes: the picture export (Draw, 300 dpi),
// the print to Qt's PDF printer (Print, rasterised by poppler) and the items' SVG (librsvg).
// The ink of each lands in the same box on all three. The pictures stay in
// $TMPDIR/qdx-every-route to be looked at.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/model/print_info.h"
#include "support/svg_sheet.h"
#include "support/visual/gui.h"
#include "support/visual/pdf_raster.h"
#include "visual/component/factory.h"
#include "visual/export/export_fixture.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"
#include "visual/renderers/polyline.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace qdx::vcl::test {
namespace {

constexpr int kDpi = 300;
// 96 dpi times the scale: 300 dpi.
constexpr float kExportScale = 3.125f;
// 0.17 mm at 300 dpi, within the 0.2 mm the routes may differ by.
constexpr int kTolerance = 2;
constexpr float kPaperW = 80, kPaperH = 60;

struct TRouteCase {
    std::string name;
    std::function<void(TQDXLabelVCL&)> fill;
};

// Two process shapes: A at (8, 8) mm, B at (48, 34) mm, 20 x 12 mm each.
std::pair<TQDXFlow*, TQDXFlow*> TwoShapes(TQDXLabelVCL& aLabel) {
    TQDXFlow* a =
        TQDXFactory::AddBaseFlow(&aLabel, 8000, 8000, 20000, 12000, TQDXFlowType::ftProcess);
    TQDXFlow* b =
        TQDXFactory::AddBaseFlow(&aLabel, 48000, 34000, 20000, 12000, TQDXFlowType::ftProcess);
    return {a, b};
}

std::vector<TRouteCase> Cases() {
    std::vector<TRouteCase> cases;
    for (int t = 0; t <= Ord(TQDXFlowType::ftEnd); ++t)
        cases.push_back({"flow" + std::to_string(t), [t](TQDXLabelVCL& aLabel) {
                             TQDXFlow* flow = TQDXFactory::AddBaseFlow(
                                 &aLabel, 15000, 12000, 40000, 28000, static_cast<TQDXFlowType>(t));
                             flow->SetPenWidth(0.5f);
                         }});
    // Side pairs the routes must all handle, the mixed ones among them.
    const std::pair<int16_t, int16_t> pairs[] = {{7, 15}, {11, 3}, {7, 3},
                                                 {3, 15}, {15, 7}, {11, 14}};
    for (int type = 0; type <= Ord(TQDLinkType::ltRoundCorner); ++type)
        for (const auto& pair : pairs) {
            const int16_t from = pair.first, to = pair.second;
            cases.push_back({"link" + std::to_string(type) + "_" + std::to_string(from) + "_" +
                                 std::to_string(to),
                             [type, from, to](TQDXLabelVCL& aLabel) {
                                 const auto [a, b] = TwoShapes(aLabel);
                                 TQDXLink* link =
                                     TQDXFactory::AddBaseLink(&aLabel, a->InID(), b->InID(), from,
                                                              to, static_cast<TQDLinkType>(type));
                                 link->SetPenWidth(0.3f);
                                 link->SetFromType(TQDXTermType::ttFillCircle);
                                 link->SetToType(TQDXTermType::ttFillArrow);
                                 link->CalcValues(0);
                             }});
        }
    for (int term = 1; term <= Ord(TQDXTermType::ttCross); ++term)
        cases.push_back({"terminator" + std::to_string(term), [term](TQDXLabelVCL& aLabel) {
                             TQDXPolyLine* line = TQDXFactory::AddBasePolyLine(
                                 &aLabel, {15000, 40000, 40000, 15000, 65000, 40000});
                             line->SetPenWidth(0.4f);
                             line->SetFromType(static_cast<TQDXTermType>(term));
                             line->SetToType(static_cast<TQDXTermType>(term));
                             line->SetSizeFrom(4);
                             line->SetSizeTo(4);
                         }});
    return cases;
}

class EveryRoute : public ::testing::TestWithParam<TRouteCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, kPaperW, kPaperH);
        GetParam().fill(fLabel);
    }

    QImage Exported() {
        const QString file = fDir.filePath(QStringLiteral("export.png"));
        const TExportEnd end =
            RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .scale = kExportScale});
        EXPECT_TRUE(end.ok) << end.error.toStdString();
        return QImage(file);
    }

    QImage Printed() {
        const QString pdf = fDir.filePath(QStringLiteral("print.pdf"));
        fLabel.SetPdfFileName(pdf);
        fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        fLabel.Print();
        const TPrintEnd end = WaitForPrint(fLabel);
        EXPECT_TRUE(end.finished && end.ok) << end.error.toStdString();
        return qdx::test::PdfPageInGrey(pdf, 1, kDpi);
    }

    QImage Svg() {
        QStringList elements, defs;
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            fLabel.GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
        return qdx::test::RenderSvgSheet(elements, defs, QString::number(kPaperW),
                                         QString::number(kPaperH), kDpi, true);
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(EveryRoute, InkLandsInTheSameBoxOnEveryRoute) {
    const QImage exported = Exported(), printed = Printed(), svg = Svg();
    const QString keep = QDir::temp().filePath(QStringLiteral("qdx-every-route"));
    QDir().mkpath(keep);
    const QString stem = QDir(keep).filePath(QString::fromStdString(GetParam().name));
    exported.save(stem + QStringLiteral("-export.png"));
    printed.save(stem + QStringLiteral("-print.png"));
    svg.save(stem + QStringLiteral("-svg.png"));
    const QRect draw = InkBox(exported), print = InkBox(printed), vector = InkBox(svg);
    ASSERT_FALSE(draw.isEmpty());
    for (const auto& [route, box] : {std::pair("print", print), std::pair("svg", vector)}) {
        EXPECT_NEAR(box.left(), draw.left(), kTolerance) << route;
        EXPECT_NEAR(box.top(), draw.top(), kTolerance) << route;
        EXPECT_NEAR(box.right(), draw.right(), kTolerance) << route;
        EXPECT_NEAR(box.bottom(), draw.bottom(), kTolerance) << route;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryRoute, ::testing::ValuesIn(Cases()),
                         [](const auto& aInfo) { return aInfo.param.name; });

} // namespace
} // namespace qdx::vcl::test
