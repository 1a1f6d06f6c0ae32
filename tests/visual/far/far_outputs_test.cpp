// Every kind with a point far beyond the page (0.5, 5, 500 and 1,000 km), under pens of 0.1, 1
// and 40 mm, solid and dashed, through every output that no view cuts: each item's SVG, the PDF
// and XPS exports, the PNG export of a fitted page, a print to Qt's PDF printer, the measure of
// what each item draws and the editor's hit tests. Each ends within a second an item (a bound for
// the sanitizer build on a loaded machine; the plain build takes a small part of it) and keeps the
// process within a few hundred megabytes: what a wide pen's region, a dash pattern or a cap costs
// follows what the output shows, not the length of the curve. The documents fuzzing and users
// found stalling are among the cases.

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/stored_range.h"
#include "support/visual/gui.h"
#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/print/printer_setup.h"
#include "visual/render/path_cut.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <typeinfo>

namespace qdx::vcl {
namespace {

constexpr int64_t kMm = 1000;
constexpr int64_t kKm = 1000 * 1000 * kMm;
constexpr double kSecondsPerItem = 1;
// The most one output may grow the process's peak resident size by.
constexpr int64_t kMostMegabytes = 600;
// The most a file of far items may take: it holds what its page shows, not the items' length.
constexpr qint64 kMostFileBytes = 4 << 20;

// A size of the process's memory from its status (VmHWM, the peak resident size; VmRSS, what
// it holds now), in megabytes.
int64_t StatusMegabytes(const char* aField) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(aField, 0) == 0) return std::stoll(line.substr(std::strlen(aField))) / 1024;
    return 0;
}
// Sets the peak resident size to what the process holds now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs aOutput, expecting it to end within aItems seconds and to grow the peak resident size by
// no more than the bound.
void ExpectBounded(const std::string& aWhat, int aItems, const std::function<void()>& aOutput) {
    ResetPeak();
    const int64_t before = StatusMegabytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    aOutput();
    const double seconds = timer.elapsed() / 1000.0;
    EXPECT_LT(seconds, kSecondsPerItem * std::max(aItems, 1)) << aWhat;
    EXPECT_LT(StatusMegabytes("VmHWM:") - before, kMostMegabytes) << aWhat;
}

// Runs the event loop until aLabel reports the end of an export or a print (at most five
// minutes): "" when it ended well, else why not.
template <class TSignal> std::string WaitForEnd(TQDXLabelVCL& aLabel, TSignal aSignal) {
    bool ended = false;
    QString error;
    QEventLoop loop;
    const auto connection =
        QObject::connect(&aLabel, aSignal, [&](bool aOk, const QString& aError) {
            ended = true;
            error = aOk ? QString() : aError + QStringLiteral(" (failed)");
            loop.quit();
        });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    if (!ended) loop.exec();
    QObject::disconnect(connection);
    return ended ? error.toStdString() : "no end";
}

// Every output no view cuts, each item's measure of what it draws and its hit tests.
void ExpectEveryOutputBounded(TQDXLabelVCL& aLabel, const std::string& aName) {
    const int items = aLabel.GetItemsCount();
    for (int32_t i = 1; i <= items; ++i) {
        TQDXBaseItem& item = *aLabel.GetItem(i);
        const std::string what =
            aName + ", item " + std::to_string(i) + " (" + typeid(item).name() + ")";
        ExpectBounded(what + ", SVG", 1, [&] {
            QStringList elements, defs;
            item.WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        });
        ExpectBounded(what + ", drawn bounds", 1, [&] { item.DrawnBounds(); });
        ExpectBounded(what + ", hit tests", 1, [&] {
            const TQDXPto first = item.GetPoint(1), last = item.GetPoint(item.NumPoints());
            for (const auto& [x, y] : {std::pair{first.bX(), first.bY()},
                                       {last.bX(), last.bY()},
                                       {int64_t{0}, int64_t{0}},
                                       {50 * kMm, 50 * kMm}})
                item.Pick(x, y, 3 * kMm, false);
        });
    }
    QTemporaryDir dir;
    const struct {
        const char* name;
        TQDXExport type;
        bool fit;
    } exports[] = {{"PDF", TQDXExport::exPDF, false},
                   {"XPS", TQDXExport::exXPS, false},
                   {"fitted PNG", TQDXExport::exPNG, true}};
    for (const auto& e : exports)
        ExpectBounded(aName + ", " + e.name + " export", items, [&] {
            aLabel.ExportDoc(e.type, dir.filePath(QStringLiteral("page")), e.fit ? 0 : 1, 1, 90,
                             false, false, e.fit);
            const std::string error = WaitForEnd(aLabel, &TQDXLabelVCL::ExportFinished);
            // A fitted page larger than a picture may be is refused, at once.
            if (!e.fit || error.find("failed") == std::string::npos) {
                EXPECT_EQ(error, "") << aName << ", " << e.name;
                EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("page"))).size(), kMostFileBytes)
                    << aName << ", " << e.name;
            }
        });
    ExpectBounded(aName + ", print", items, [&] {
        aLabel.SetPdfFileName(dir.filePath(QStringLiteral("print.pdf")));
        aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        aLabel.Print();
        EXPECT_EQ(WaitForEnd(aLabel, &TQDXLabelVCL::PrintFinished), "") << aName << ", print";
        EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("print.pdf"))).size(), kMostFileBytes)
            << aName << ", print";
    });
}

void UsePaper(TQDXLabelVCL& aLabel) {
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetPaperSizeMM(100, 100);
    sheet.SetLabelSizeMM(100, 100);
    sheet.SetNuHor(1);
    sheet.SetNuVer(1);
    sheet.SetMarLeft(0);
    sheet.SetMarTop(0);
}

template <class F> void Refusable(F aSet) {
    try {
        aSet();
    } catch (const EQDXError&) {
    }
}

// aItem's last point moved aBy away (and a third of it down), as far as the range reaches; a box
// whose size would leave the range moves whole instead.
void Reach(TQDXBaseItem& aItem, int64_t aBy) {
    const int32_t count = aItem.NumPoints();
    if (count == 0) return;
    const auto moved = [](int64_t aAt, int64_t aOff) {
        return std::clamp(aAt + aOff, -kMaxCoord, kMaxCoord);
    };
    const TQDXPto first = aItem.GetPoint(1), last = aItem.GetPoint(count);
    const int64_t x = moved(last.bX(), aBy), y = moved(last.bY(), aBy / 3);
    if (count >= 2 && dynamic_cast<const TQDX2DItem*>(&aItem) != nullptr &&
        !SizeInRange(x - first.bX(), y - first.bY())) {
        for (int32_t i = 1; i <= count; ++i) {
            const TQDXPto at = aItem.GetPoint(i);
            Refusable([&] { aItem.SetBase(i, moved(at.bX(), aBy), moved(at.bY(), aBy / 3)); });
        }
        return;
    }
    Refusable([&] { aItem.SetBase(count, x, y); });
}

struct TFarCase {
    double km;
    float pen;
    TQDLineType line;
};

std::string CaseName(const ::testing::TestParamInfo<TFarCase>& aInfo) {
    std::ostringstream name;
    name << static_cast<int64_t>(aInfo.param.km * 10) << "hm_" << aInfo.param.pen * 10
         << "tenthmm_line" << static_cast<int>(aInfo.param.line);
    return name.str();
}

class FarOutputs : public ::testing::TestWithParam<TFarCase> {};

TEST_P(FarOutputs, EveryKindEndsWithinItsBound) {
    test::UseGui();
    const TFarCase& c = GetParam();
    TQDXLabelVCL label;
    UsePaper(label);
    for (const test::TKindMade& kind : test::KindsMade()) {
        TQDXBaseItem* item = kind.fMake(label);
        if (auto* stroke = dynamic_cast<IQDXStroke*>(item))
            Refusable([&] { stroke->SetPenWidth(c.pen); });
        if (auto* style = dynamic_cast<IQDXStyle*>(item))
            Refusable([&] { style->SetLineType(c.line); });
        Reach(*item, static_cast<int64_t>(c.km * kKm));
        item->CalcValues(0);
    }
    ExpectEveryOutputBounded(label, CaseName({c, 0}));
}

std::vector<TFarCase> FarCases() {
    std::vector<TFarCase> cases;
    for (const double km : {0.5, 5.0, 500.0, 1000.0})
        for (const float pen : {0.1f, 1.0f, 40.0f})
            for (const TQDLineType line :
                 {TQDLineType::iiSolid, static_cast<TQDLineType>(1), static_cast<TQDLineType>(11)})
                cases.push_back({km, pen, line});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarOutputs, ::testing::ValuesIn(FarCases()), CaseName);

// Every kind's points moved to the coordinate limit in one of eight directions (the last point,
// or a box whole), under a dashed pen from 0.1 mm to the widest a pen may be (past what Qt's own
// pen setter keeps): the editor's paint at 25 to 400 %, the PDF export, the print and each item's
// SVG lay dashes only near what the view or the page shows. The walks' steps (dashes and gaps
// laid or passed one by one, lines a curve is flattened to) stay within what that holds, where
// walking each outline's dashes would take hundreds of millions; and no output that lays none
// (solid, the same items) is slower by as much as a walk that long would make it.
struct TDashCase {
    float pen;
    TQDLineType line;
    int direction;
    TQDXZoom zoom;
};

std::string DashCaseName(const ::testing::TestParamInfo<TDashCase>& aInfo) {
    std::ostringstream name;
    name << "pen" << static_cast<int64_t>(aInfo.param.pen * 10) << "_line"
         << static_cast<int>(aInfo.param.line) << "_towards" << aInfo.param.direction << "_zoom"
         << static_cast<int>(aInfo.param.zoom);
    return name.str();
}

// The widest pen a document holds (kMaxLength base units), in millimetres.
constexpr float kWidestPen = 2147483.0f;

std::vector<TDashCase> DashCases() {
    std::vector<TDashCase> cases;
    const TQDXZoom zooms[] = {TQDXZoom::zm25, TQDXZoom::zm100, TQDXZoom::zm400};
    int index = 0;
    for (const float pen : {0.1f, 40.0f, 12594.5f, kWidestPen})
        for (int line = 1; line <= 11; ++line, ++index)
            cases.push_back({pen, static_cast<TQDLineType>(line), index % 8, zooms[index % 3]});
    return cases;
}

class FarDashes : public ::testing::TestWithParam<TDashCase> {};

// A label of every kind under aPen and aLine, each moved to the coordinate limit towards
// aDirection (0 to 7, a turn of an eighth each from the right).
void FillFar(TQDXLabelVCL& aLabel, float aPen, TQDLineType aLine, int aDirection) {
    UsePaper(aLabel);
    const double angle = aDirection * std::numbers::pi / 4;
    const int64_t dx = std::llround(2 * kMaxCoord * std::cos(angle));
    const int64_t dy = std::llround(2 * kMaxCoord * std::sin(angle));
    for (const test::TKindMade& kind : test::KindsMade()) {
        TQDXBaseItem* item = kind.fMake(aLabel);
        if (auto* stroke = dynamic_cast<IQDXStroke*>(item))
            Refusable([&] { stroke->SetPenWidth(aPen); });
        if (auto* style = dynamic_cast<IQDXStyle*>(item))
            Refusable([&] { style->SetLineType(aLine); });
        const int32_t count = item->NumPoints();
        if (count == 0) continue;
        const auto moved = [](int64_t aAt, int64_t aBy) {
            return std::clamp(aAt + aBy, -kMaxCoord, kMaxCoord);
        };
        const TQDXPto first = item->GetPoint(1), last = item->GetPoint(count);
        const int64_t x = moved(last.bX(), dx), y = moved(last.bY(), dy);
        if (count >= 2 && dynamic_cast<const TQDX2DItem*>(item) != nullptr &&
            !SizeInRange(x - first.bX(), y - first.bY())) {
            for (int32_t i = 1; i <= count; ++i) {
                const TQDXPto at = item->GetPoint(i);
                Refusable([&] { item->SetBase(i, moved(at.bX(), dx), moved(at.bY(), dy)); });
            }
        } else {
            Refusable([&] { item->SetBase(count, x, y); });
        }
        item->CalcValues(0);
    }
}

TEST_P(FarDashes, EveryOutputLaysDashesOnlyNearWhatItShows) {
    test::UseGui();
    const TDashCase& c = GetParam();
    const std::string name = DashCaseName({c, 0});
    TQDXLabelVCL label;
    FillFar(label, c.pen, c.line, c.direction);
    // Beyond what these take (at most some 120,000, under the widest pen, whose caps reach a
    // kilometre along), far below a walk of the outlines (tens of millions).
    constexpr uint64_t kMostSteps = 500000;
    const auto expectFew = [&](const std::string& aOutput, const std::function<void()>& aRun) {
        const uint64_t before = DashWalkSteps();
        aRun();
        EXPECT_LT(DashWalkSteps() - before, kMostSteps) << name << ", " << aOutput;
    };
    expectFew("editor", [&] {
        TQDXEditor editor;
        editor.resize(400, 300);
        editor.SetKestro(&label);
        editor.SetZoom(c.zoom);
        TQDXBackEditor& surface = *editor.BackEditor();
        QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        surface.Draw(painter, surface.rect());
        painter.end();
        editor.SetKestro(nullptr);
    });
    QTemporaryDir dir;
    expectFew("PDF export", [&] {
        label.ExportDoc(TQDXExport::exPDF, dir.filePath(QStringLiteral("page.pdf")), 1, 1, 90,
                        false, false, false);
        EXPECT_EQ(WaitForEnd(label, &TQDXLabelVCL::ExportFinished), "") << name;
        EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), kMostFileBytes)
            << name;
    });
    expectFew("print", [&] {
        label.SetPdfFileName(dir.filePath(QStringLiteral("print.pdf")));
        label.PrintInfo()->SetPrinterIndex(PrinterCount());
        label.Print();
        EXPECT_EQ(WaitForEnd(label, &TQDXLabelVCL::PrintFinished), "") << name;
    });
    for (int32_t i = 1; i <= label.GetItemsCount(); ++i) {
        QStringList elements, defs;
        label.GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        EXPECT_LT(elements.join(QString()).size() + defs.join(QString()).size(), kMostFileBytes)
            << name << ", SVG of item " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarDashes, ::testing::ValuesIn(DashCases()), DashCaseName);

// A Bezier curve under a thin dashed pen with round dashes, one control point 4.3 km away, whose
// SVG stopped the fuzz stage and whose PDF export did not end; a circle 2.1 km away under pens
// of 1 mm and more, whose measure stalled the editor after a load.
TEST(FarOutputsFound, TheDocumentsFoundStallingEndAtOnce) {
    test::UseGui();
    TQDXLabelVCL label;
    UsePaper(label);
    TQDXBezier* curve = TQDXFactory::AddBaseBezier(
        &label, {10 * kMm, 10 * kMm, 15 * kMm, 0, 25 * kMm, 0, 30 * kMm, 10 * kMm, 35 * kMm,
                 20 * kMm, 45 * kMm, 4'294'987'296, 50 * kMm, 10 * kMm});
    curve->SetPenWidth(0.1f);
    curve->SetLineType(static_cast<TQDLineType>(1));
    curve->SetToType(static_cast<TQDXTermType>(4));
    for (const float pen : {1.0f, 5.0f, 40.0f}) {
        TQDXCircle* circle = TQDXFactory::AddBaseCircle(&label, 0, 2'147'483'647, kMm / 2);
        circle->SetPenWidth(pen);
    }
    for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
        label.GetItem(i)->CalcValues(0);
    ExpectEveryOutputBounded(label, "found");
}

} // namespace
} // namespace qdx::vcl
