// Every flowchart shape, every link type between pairs of positions and every terminator, on a
// label of its own, through the three routes a user takes: the picture export (Draw, 300 dpi),
// the print to Qt's PDF printer (Print, rasterised by poppler) and the items' SVG (librsvg).
// The ink of each lands in the same box on all three, and the outlines each route paints lie on
// one another's. The pictures stay in $TMPDIR/qdx-every-route to be looked at.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "route_paths.h"
#include "runtime/model/print_info.h"
#include "support/svg_sheet.h"
#include "support/visual/gui.h"
#include "support/visual/pdf_raster.h"
#include "visual/component/factory.h"
#include "visual/export/export_fixture.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/link.h"
#include "visual/renderers/package.h"
#include "visual/renderers/polyline.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qdx::vcl::test {
namespace {

// The print raster, the SVG raster and both tolerances are at this resolution. The export does not
// read it: its size comes from kExportScale, so the two change together (96 x 3.125 = 300), or the
// boxes differ in scale.
constexpr int kDpi = 300;
// 96 dpi times the scale: 300 dpi.
constexpr float kExportScale = 3.125f;
// 0.17 mm at 300 dpi, within the 0.2 mm the routes may differ by.
constexpr int kTolerance = 2;
// 0.2 mm at 300 dpi: how far apart the routes' outlines may lie.
constexpr double kPathTolerance = 0.2 * kDpi / 25.4;
// Millimetres, while the item factory calls below take thousandths of a millimetre: 8000 there is
// 8 mm here. At 300 dpi the paper is about 945 x 709 pixels.
constexpr float kPaperW = 80, kPaperH = 60;

// One parameter of the suite. The name becomes both the test's suffix and the stem of the kept
// pictures, so it must be unique and hold only letters, digits and underscores.
struct TRouteCase {
    std::string name;
    // Run on an empty label whose paper is already set. The outline test runs it three times, each
    // on another label, so it must build the same items every time and keep nothing between calls.
    std::function<void(TQDXLabelVCL&)> fill;
};

// Two process shapes: A at (8, 8) mm, B at (48, 34) mm, 20 x 12 mm each.
std::pair<TQDXFlow*, TQDXFlow*> TwoShapes(TQDXLabelVCL& aLabel) {
    // A ends at (28, 20) mm and B starts at (48, 34) mm, which leaves a gap of 20 mm across and 14
    // mm down for the links to route through.
    TQDXFlow* a =
        TQDXFactory::AddBaseFlow(&aLabel, 8000, 8000, 20000, 12000, TQDXFlowType::ftProcess);
    TQDXFlow* b =
        TQDXFactory::AddBaseFlow(&aLabel, 48000, 34000, 20000, 12000, TQDXFlowType::ftProcess);
    return {a, b};
}

// A folder of pictures the whole run shares: one dark 40 x 20 pixel picture in it.
const QString& PictureFolder() {
    // Static, so the folder outlives every test and is removed when the process ends. The three
    // statics depend on one another in this order: the folder, the picture saved in it, then the
    // path.
    static QTemporaryDir dir;
    static const bool made = [] {
        QImage picture(40, 20, QImage::Format_RGB32);
        // Its grey is about 52 by qGray's weights, well under the 128 below which InkBox counts a
        // pixel as ink. A pale picture would give an empty box.
        picture.fill(QColor(40, 40, 120));
        return picture.save(dir.filePath(QStringLiteral("wide.png")));
    }();
    // An empty path means that the folder or the picture could not be written.
    static const QString path = made ? dir.path() : QString();
    return path;
}

// Wide enough that the legend's texts fit its column: the SVG, written without font metrics,
// does not widen the column for longer ones.
void AddPackage(TQDXLabelVCL& aLabel, TQDXPackageStyle aStyle, const QString& aNotation) {
    TQDXPackage* package = TQDXFactory::AddBasePackage(&aLabel, 3000, 6000, 74000, 48000);
    package->SetPenWidth(0.3f);
    package->SetStyle(aStyle);
    package->SetDat(aNotation);
    package->CalcValues(0);
}

void AddBarcode(TQDXLabelVCL& aLabel, const QByteArray& aCode, TQDXBarType aType) {
    TQDXBarcode* barcode = TQDXFactory::AddBaseBarcode(&aLabel, 20000, 15000, aCode, aType);
    // The callers pass the codes without their check digit: 12 digits for EAN-13, 11 for UPC-A. By
    // the standards' sums the missing digits are 7 for 590123412345 and 2 for 03600029145.
    barcode->SetCheckSum(true);
    barcode->SetShowNumber(true);
    barcode->CalcValues(2);
}

// Called to generate the parameters, before any SetUp has run UseGui. It therefore only gathers
// names and closures; labels, items and the picture file are made later, when a case's fill runs.
std::vector<TRouteCase> Cases() {
    std::vector<TRouteCase> cases;
    // The bound includes ftEnd itself. A shape added after it in the enumeration is not tested
    // until this bound moves; the loops over link types and terminators work the same way.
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
            // Copied into locals and captured by value, because the closure runs long after this
            // loop and its array are gone.
            const int16_t from = pair.first, to = pair.second;
            cases.push_back({"link" + std::to_string(type) + "_" + std::to_string(from) + "_" +
                                 std::to_string(to),
                             [type, from, to](TQDXLabelVCL& aLabel) {
                                 // The shapes come first, since the link names its two ends by
                                 // their InID.
                                 const auto [a, b] = TwoShapes(aLabel);
                                 TQDXLink* link =
                                     TQDXFactory::AddBaseLink(&aLabel, a->InID(), b->InID(), from,
                                                              to, static_cast<TQDLinkType>(type));
                                 link->SetPenWidth(0.3f);
                                 // The two ends carry different terminators, so a route that
                                 // swapped them would paint other outlines.
                                 link->SetFromType(TQDXTermType::ttFillCircle);
                                 link->SetToType(TQDXTermType::ttFillArrow);
                                 link->CalcValues(0);
                             }});
        }
    // Starts at 1: the terminator of value 0 gets no case of its own.
    for (int term = 1; term <= Ord(TQDXTermType::ttCross); ++term)
        cases.push_back({"terminator" + std::to_string(term), [term](TQDXLabelVCL& aLabel) {
                             // Coordinates in x, y pairs: (15, 40), (40, 15) and (65, 40) mm. Both
                             // segments run at 45 degrees, so the terminators are tried on slanted
                             // lines and not only along an axis.
                             TQDXPolyLine* line = TQDXFactory::AddBasePolyLine(
                                 &aLabel, {15000, 40000, 40000, 15000, 65000, 40000});
                             line->SetPenWidth(0.4f);
                             line->SetFromType(static_cast<TQDXTermType>(term));
                             line->SetToType(static_cast<TQDXTermType>(term));
                             line->SetSizeFrom(4);
                             line->SetSizeTo(4);
                         }});
    cases.push_back({"package_box", [](TQDXLabelVCL& aLabel) {
                         AddPackage(aLabel, TQDXPackageStyle::psWireFrameDim,
                                    QStringLiteral("w: 90\nl: 60\nh: 30"));
                     }});
    cases.push_back({"package_solid", [](TQDXLabelVCL& aLabel) {
                         AddPackage(aLabel, TQDXPackageStyle::poSolidDim,
                                    QStringLiteral("w: 50\nl: 40\nh: 30"));
                     }});
    // The notation's d entry is a drill at x 100, y 100 with diameter 40, in the part's own units:
    // a quarter along the 400 width and halfway along the 200 length.
    cases.push_back({"package_part", [](TQDXLabelVCL& aLabel) {
                         AddPackage(aLabel, TQDXPackageStyle::poPartDrillDim,
                                    QStringLiteral("w: 400\nl: 200\nd: \"a\", 100, 100, 40, 1"));
                     }});
    cases.push_back({"ean13", [](TQDXLabelVCL& aLabel) {
                         AddBarcode(aLabel, "590123412345", TQDXBarType::btEAN13);
                     }});
    cases.push_back({"upca", [](TQDXLabelVCL& aLabel) {
                         AddBarcode(aLabel, "03600029145", TQDXBarType::btUPCA);
                     }});
    cases.push_back({"level_caption", [](TQDXLabelVCL& aLabel) {
                         TQDXLevel* level = TQDXFactory::AddBaseLevel(&aLabel, 40000, 30000, 20000);
                         level->SetMaximum(100);
                         level->SetValue(40);
                         level->SetFontHeight(6);
                         level->CalcValues(0);
                     }});
    // This fill makes the first call to PictureFolder, so the file is written only once the case
    // runs.
    cases.push_back({"picture", [](TQDXLabelVCL& aLabel) {
                         aLabel.SetImageFolder(PictureFolder());
                         TQDXImage* picture = TQDXFactory::AddBaseImage(
                             &aLabel, 20000, 10000, 40000, 40000,
                             QDir(PictureFolder()).filePath(QStringLiteral("wide.png")));
                         // The picture is 2:1 in a square frame of 40 x 40 mm. With its ratio kept
                         // it can cover at most 40 x 20 mm, so a route that stretched it would
                         // give a box some 236 pixels too tall.
                         picture->SetAspectRatio(true);
                     }});
    cases.push_back({"flow_text", [](TQDXLabelVCL& aLabel) {
                         TQDXFlow* flow = TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 60000,
                                                                   40000, TQDXFlowType::ftProcess);
                         flow->SetPenWidth(0.3f);
                         flow->SetPaddingX(6);
                         flow->SetPaddingY(8);
                         flow->SetFontHeight(5);
                         flow->SetText(QStringLiteral("Check the stock"));
                         flow->CalcValues(0);
                     }});
    return cases;
}

// Each test gets a new fixture with its own folder and label. The three picture routes run one
// after another on the same fLabel, while the recorded export and print passes each take a label
// from Fresh.
class EveryRoute : public ::testing::TestWithParam<TRouteCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        // A fatal failure here makes googletest skip the test body, so no route runs without a
        // folder to write to.
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, kPaperW, kPaperH);
        GetParam().fill(fLabel);
    }

    QImage Exported() {
        const QString file = fDir.filePath(QStringLiteral("export.png"));
        const TExportEnd end =
            RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .scale = kExportScale});
        // Not an ASSERT, which needs a function returning void. A failed export yields a null
        // image instead, and the test then stops at its check for an empty box.
        EXPECT_TRUE(end.ok) << end.error.toStdString();
        return QImage(file);
    }

    QImage Printed() {
        const QString pdf = fDir.filePath(QStringLiteral("print.pdf"));
        fLabel.SetPdfFileName(pdf);
        // PrinterCount() as the index selects the PDF printer, which writes to the file name set
        // above.
        fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        fLabel.Print();
        // The PDF is read only after the job has reported its end.
        const TPrintEnd end = WaitForPrint(fLabel);
        EXPECT_TRUE(end.finished && end.ok) << end.error.toStdString();
        return qdx::test::PdfPageInGrey(pdf, 1, kDpi);
    }

    void WriteSvg(QStringList& aElements, QStringList& aDefs) {
        // Items are numbered from 1, so the loop includes ItemsCount(). All of them add to the
        // same two lists.
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            fLabel.GetItem(i)->WriteSVG(aElements, aDefs, TQDXExportSVG::svCurrentUnit, 1, false);
    }

    QImage Svg() {
        QStringList elements, defs;
        WriteSvg(elements, defs);
        return qdx::test::RenderSvgSheet(elements, defs, QString::number(kPaperW),
                                         QString::number(kPaperH), kDpi, true);
    }

    // The case on a label of its own: the recorded passes move the label's page and data.
    static std::unique_ptr<TQDXLabelVCL> Fresh() {
        auto label = std::make_unique<TQDXLabelVCL>();
        UsePaperLabel(*label, kPaperW, kPaperH);
        GetParam().fill(*label);
        return label;
    }

    // Declared before fLabel, so it is destroyed after it: the files go only once the label is
    // gone.
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(EveryRoute, InkLandsInTheSameBoxOnEveryRoute) {
    const QImage exported = Exported(), printed = Printed(), svg = Svg();
    const QString keep = QDir::temp().filePath(QStringLiteral("qdx-every-route"));
    // The pictures are saved before any check, so a failing case leaves them too. The next run
    // overwrites them under the same names.
    QDir().mkpath(keep);
    const QString stem = QDir(keep).filePath(QString::fromStdString(GetParam().name));
    exported.save(stem + QStringLiteral("-export.png"));
    printed.save(stem + QStringLiteral("-print.png"));
    svg.save(stem + QStringLiteral("-svg.png"));
    const QRect draw = InkBox(exported), print = InkBox(printed), vector = InkBox(svg);
    // Without this, blank pictures on all three routes would pass, as their empty boxes are equal.
    ASSERT_FALSE(draw.isEmpty());
    for (const auto& [route, box] : {std::pair("print", print), std::pair("svg", vector)}) {
        // The four edges are compared one by one, so a shift shows as well as a wrong size. The
        // export is the reference for both other routes.
        EXPECT_NEAR(box.left(), draw.left(), kTolerance) << route;
        EXPECT_NEAR(box.top(), draw.top(), kTolerance) << route;
        EXPECT_NEAR(box.right(), draw.right(), kTolerance) << route;
        EXPECT_NEAR(box.bottom(), draw.bottom(), kTolerance) << route;
    }
}

TEST_P(EveryRoute, OutlinesLieOnOneAnotherOnEveryRoute) {
    const TOutlines draw = ExportOutlines(*Fresh(), kExportScale);
    const TOutlines print = PrintOutlines(*Fresh(), kDpi);
    QStringList elements, defs;
    // fLabel serves here because neither recorded pass has touched it.
    WriteSvg(elements, defs);
    const TOutlines svg = SvgOutlines(elements, defs, kPaperW, kPaperH, kDpi);
    ASSERT_FALSE(draw.empty());
    for (const auto& [route, other] : {std::pair("print", &print), std::pair("svg", &svg)}) {
        // Measured both ways, as one direction sees only half of the faults. If the print lacked
        // an arrowhead, missed would be large while extra stayed near zero; a stray line in the
        // print would do the reverse.
        const TFarthest missed = Farthest(draw, *other), extra = Farthest(*other, draw);
        // The limit comes to 0.2 x 300 / 25.4, about 2.36 pixels.
        EXPECT_LE(missed.distance, kPathTolerance)
            << route << " lacks the export's outline at " << missed.at.x() << ", " << missed.at.y();
        EXPECT_LE(extra.distance, kPathTolerance)
            << route << " paints beyond the export's outlines at " << extra.at.x() << ", "
            << extra.at.y();
    }
}

// Both tests run once for every case, under names such as
// Kinds/EveryRoute.InkLandsInTheSameBoxOnEveryRoute/link0_7_15.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryRoute, ::testing::ValuesIn(Cases()),
                         [](const auto& aInfo) { return aInfo.param.name; });

} // namespace
} // namespace qdx::vcl::test
