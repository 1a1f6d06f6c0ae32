#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/package.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::vcl::test {
namespace {

constexpr int kSheetDpi = 600;

struct TSheetPart {
    double w = 0, l = 0;
    // Drills: x, y, diameter in the part's unit.
    std::vector<std::array<double, 3>> drills;
};

// Where a bound package's drills land on the printed sheet: the part is fitted into the frame
// of the item at (5 mm, 5 mm), 50 x 30 mm, less the room its captions of the 4 mm size font take.
struct TSheetLayout {
    double cellLeft = 0, cellTop = 0; // millimetres on the sheet
    double sizeCell = 0;              // the size font's ascent plus descent, millimetres

    // The part's rectangle on the sheet, millimetres.
    QRectF Part(const TSheetPart& aPart) const {
        const QRectF area(cellLeft + 5 + sizeCell + 2, cellTop + 5 + 2, 50 - sizeCell - 4,
                          30 - sizeCell - 4);
        const double scale = std::min(area.width() / aPart.w, area.height() / aPart.l);
        QRectF part(0, 0, aPart.w * scale, aPart.l * scale);
        part.moveCenter(area.center());
        return part;
    }
};

bool Dark(const QImage& aImage, int x, int y, int aBelow = 128) {
    return aImage.valid(x, y) && qGray(aImage.pixel(x, y)) < aBelow;
}

// At how many sixteenths of a turn a circle of aRadius pixels about (cx, cy) has ink within two
// pixels; the outline is a pixel wide, so its antialiased edge counts.
int RingAt(const QImage& aImage, double cx, double cy, double aRadius) {
    int found = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * std::numbers::pi / 8;
        bool dark = false;
        for (double r = aRadius - 2; r <= aRadius + 2 && !dark; r += 0.25)
            dark = Dark(aImage, int(std::lround(cx + r * std::cos(a))),
                        int(std::lround(cy + r * std::sin(a))), 200);
        found += dark;
    }
    return found;
}

// A sheet of three labels bound to three records, the second of which holds a notation that
// does not parse: the job prints the good labels' parts and leaves the bad one its frame.
TEST(PackageSheetTest, EachRecordPrintsItsOwnPartAndABadOneOnlyItsFrame) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 1, 3);
    const TSheetPart first{400, 200, {{0, 0, 40}, {200, 100, 60}}};
    const TSheetPart third{240, 160, {{240, 160, 30}, {60, 40, 20}}};
    TQDXData& data = *label.Data();
    data.SetJson(QStringLiteral(
        R"({"r": [)"
        R"({"Part": "w: 400\nl: 200\nd: \"a\", 0, 0, 40, 1\nd: \"b\", 200, 100, 60, 1"},)"
        R"({"Part": "w: 350\nl: oops"},)"
        R"({"Part": "w: 240\nl: 160\nd: \"c\", 240, 160, 30, 1\nd: \"d\", 60, 40, 20, 1"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);

    TQDXPackage* package = TQDXFactory::AddBasePackage(&label, 5000, 5000, 50000, 30000);
    package->SetStyle(TQDXPackageStyle::poPartDrillDim);
    const QString design = QStringLiteral("w: 100\nl: 50\nd: \"x\", 10, 10, 5, 1\n"
                                          "s: \"y\", 20, 20, 80, 20, 4, 1");
    package->SetDat(design);
    package->SetBoxColor(0xFF000000);
    package->SetPenWidth(0.3f);
    package->SetFilled(false);
    package->SetData(TQDXFillType::ftNone, QStringLiteral("{Part"), QString());
    package->CalcValues(0);

    label.SetPdfFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();

    // The design keeps its own notation, drills and slots.
    EXPECT_EQ(package->Data(), design);
    EXPECT_TRUE(package->NotationValid());
    EXPECT_EQ(package->NumDrills(), 1);
    EXPECT_EQ(package->NumSlots(), 1);
    EXPECT_EQ(package->SizeWidth(), 100);

    // Every good label's two captions; the bad label has none.
    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), label.PdfFileName(), QStringLiteral("-")});
    for (const char* caption : {"400", "200", "240", "160"})
        EXPECT_TRUE(text.contains(QLatin1String(caption)))
            << caption << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("350"))) << text.toStdString();

    // The row of labels only: the top 60 mm of the page.
    const auto px = [](double aMM) { return aMM * kSheetDpi / 25.4; };
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kSheetDpi),
             QStringLiteral("-H"), QString::number(int(px(60))), QStringLiteral("-singlefile"),
             label.PdfFileName(), dir.filePath(QStringLiteral("sheet"))});
    const QImage sheet(dir.filePath(QStringLiteral("sheet.pgm")));
    ASSERT_FALSE(sheet.isNull());

    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(QStringLiteral("Arial"), 4000, false, false, asc, des, und, lh, ratio);
    // The sheet starts at the printable area's corner, as on every printer.
    std::unique_ptr<QPrinter> printer = MakePrinter(PrinterCount(), label.PdfFileName());
    SetupPrinter(*printer, *label.Measure(), 1);
    const QPointF origin = printer->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    const auto layout = [&](int aColumn) {
        return TSheetLayout{origin.x() + 10.1 + (aColumn - 1) * (60.3 + 2.5), origin.y() + 12.3,
                            (asc + des) / 1000.0};
    };
    for (const auto& [column, part] : {std::pair{1, first}, std::pair{3, third}}) {
        const QRectF p = layout(column).Part(part);
        for (const auto& [x, y, diameter] : part.drills) {
            const double cx = p.left() + p.width() * x / part.w;
            const double cy = p.bottom() - p.height() * y / part.l;
            EXPECT_EQ(RingAt(sheet, px(cx), px(cy), px(p.width() * diameter / part.w / 2)), 16)
                << "column " << column << " drill at " << x << ',' << y;
        }
    }
    // The bad label: ink on its frame, none inside it.
    const TSheetLayout bad = layout(2);
    const QRect inside(int(px(bad.cellLeft + 6)), int(px(bad.cellTop + 6)), int(px(48)),
                       int(px(28)));
    EXPECT_TRUE(Dark(sheet, int(px(bad.cellLeft + 5)), int(px(bad.cellTop + 20))));
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += Dark(sheet, x, y);
    EXPECT_EQ(ink, 0);
}

} // namespace
} // namespace qdx::vcl::test
