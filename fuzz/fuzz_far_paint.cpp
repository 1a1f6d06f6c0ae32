// libFuzzer target: an item of every kind the tool bar makes, its points moved as far as a
// document may hold them (to 1,000 km) and its pen width, radius, paddings, font height and
// horizontal scale taken from the input, painted by the editor at a zoom from 25 to 400 %; then
// measured as the editor measures between inputs, written as SVG, exported to PDF and printed
// to Qt's PDF printer: the outputs no view cuts.
//
// Input, read from the front (what runs out reads as 0): a byte for the kind, a byte for the zoom,
// a byte for the filling, the line type and the quarter turn, four points' offsets from where
// the kind put them as 64-bit numbers (the points of a kind that has fewer are left out), the pen
// width, radius, paddings, font height and horizontal scale in millimetres as 32-bit floats as
// they are stored (so that no number and infinities reach the setters too), and the text: the
// rest of the input, at most kMaxText characters of it.
//
// Findings: a paint, a measure or an output whose cost follows the item's size rather than what
// the view or the page shows (the run's time limit, the memory limit), and whatever the
// sanitizers see.

#include "runtime/core/coord_range.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/print_info.h"
#include "runtime/model/stored_range.h"
#include "support/visual/kinds_made.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/print/printer_setup.h"

#include "fuzz_input.h"
#include "fuzz_setters.h"
#include "fuzz_widgets.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace qdx;
using namespace qdx::vcl;
using fuzz::Refusable;
using fuzz::TInput;

constexpr qsizetype kMaxText = 40;
constexpr int kPoints = 4;
constexpr TQDXZoom kZooms[] = {TQDXZoom::zm25,  TQDXZoom::zm50,  TQDXZoom::zm75,  TQDXZoom::zm100,
                               TQDXZoom::zm125, TQDXZoom::zm150, TQDXZoom::zm175, TQDXZoom::zm200,
                               TQDXZoom::zm250, TQDXZoom::zm300, TQDXZoom::zm350, TQDXZoom::zm400};

// The points moved by the input's offsets, when a document may hold them all as they end up.
void MovePoints(TQDXBaseItem& aItem, TInput& aInput) {
    int64_t offsets[kPoints][2];
    for (auto& offset : offsets) {
        offset[0] = aInput.Int64();
        offset[1] = aInput.Int64();
    }
    const int32_t count = std::min<int32_t>(aItem.NumPoints(), kPoints);
    const auto moved = [](int64_t aAt, int64_t aBy) {
        return std::clamp(aAt + std::clamp(aBy, -2 * kMaxCoord, 2 * kMaxCoord), -kMaxCoord,
                          kMaxCoord);
    };
    int64_t points[kPoints][2];
    for (int32_t i = 0; i < count; ++i) {
        points[i][0] = moved(aItem.GetPoint(i + 1).bX(), offsets[i][0]);
        points[i][1] = moved(aItem.GetPoint(i + 1).bY(), offsets[i][1]);
    }
    if (count >= 2 && dynamic_cast<const TQDX2DItem*>(&aItem) != nullptr &&
        !SizeInRange(points[1][0] - points[0][0], points[1][1] - points[0][1]))
        return;
    for (int32_t i = 0; i < count; ++i)
        aItem.SetBase(i + 1, points[i][0], points[i][1]);
}

void Apply(TQDXBaseItem& aItem, TInput& aInput, const QString& aText) {
    const uint8_t look = aInput.Byte();
    MovePoints(aItem, aInput);
    const float pen = aInput.Float(), radius = aInput.Float();
    const float padX = aInput.Float(), padY = aInput.Float();
    const float font = aInput.Float(), scaleX = aInput.Float();
    if (auto* back = dynamic_cast<IQDXBack*>(&aItem)) back->SetFilled((look & 1) != 0);
    if (auto* style = dynamic_cast<IQDXStyle*>(&aItem))
        Refusable([&] { style->SetLineType(static_cast<TQDLineType>(look / 2 % 12)); });
    if (auto* turn = dynamic_cast<IQDXAngle*>(&aItem))
        Refusable([&] { turn->SetAngle(static_cast<TQDXAngle>(look / 24 % 4)); });
    if (auto* stroke = dynamic_cast<IQDXStroke*>(&aItem))
        Refusable([&] { stroke->SetPenWidth(pen); });
    if (auto* round = dynamic_cast<IQDXRadio*>(&aItem)) Refusable([&] { round->SetRadio(radius); });
    if (auto* padding = dynamic_cast<IQDXPadding*>(&aItem)) {
        Refusable([&] { padding->SetPaddingX(padX); });
        Refusable([&] { padding->SetPaddingY(padY); });
    }
    if (auto* letters = dynamic_cast<IQDXFont*>(&aItem)) {
        Refusable([&] { letters->SetFontHeight(font); });
        Refusable([&] { letters->SetScaleX(scaleX); });
    }
    if (!aText.isEmpty()) {
        if (auto* text = dynamic_cast<IQDXText*>(&aItem)) Refusable([&] { text->SetText(aText); });
        if (auto* text = dynamic_cast<IQDXSText*>(&aItem)) Refusable([&] { text->SetText(aText); });
    }
}

// The editor the inputs are painted in, kept over the run: a surface of 400 x 300 pixels.
TQDXEditor& Editor() {
    static TQDXEditor* editor = [] {
        auto* made = new TQDXEditor();
        made->resize(400, 300);
        made->show();
        return made;
    }();
    return *editor;
}

// Runs the event loop until aLabel reports the end of an export or a print.
template <class TSignal> void WaitForEnd(TQDXLabelVCL& aLabel, TSignal aSignal) {
    bool ended = false;
    QEventLoop loop;
    const auto connection = QObject::connect(&aLabel, aSignal, [&](bool, const QString&) {
        ended = true;
        loop.quit();
    });
    if (!ended) loop.exec();
    QObject::disconnect(connection);
}

// What the document's other outputs ask of the item: the measure of what it draws, which the
// editor takes between inputs, its SVG, the PDF export and the print of its page.
void OtherOutputs(TQDXLabelVCL& aLabel, TQDXBaseItem& aItem) {
    while (!aLabel.MeasureDrawnUntil(std::chrono::steady_clock::now() +
                                     std::chrono::milliseconds(4))) {
    }
    QStringList elements, defs;
    aItem.WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    static const QTemporaryDir files;
    aLabel.ExportDoc(TQDXExport::exPDF, files.filePath(QStringLiteral("page.pdf")), 1, 1, 90, false,
                     false, false);
    WaitForEnd(aLabel, &TQDXLabelVCL::ExportFinished);
    aLabel.SetPdfFileName(files.filePath(QStringLiteral("print.pdf")));
    aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
    aLabel.Print();
    WaitForEnd(aLabel, &TQDXLabelVCL::PrintFinished);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qdx::fuzz::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TInput input(std::span(aData, aSize));
    const std::span<const test::TKindMade> kinds = test::KindsMade();
    const test::TKindMade& kind = kinds[input.Byte() % kinds.size()];
    const TQDXZoom zoom = kZooms[input.Byte() % std::size(kZooms)];
    TInput settings = input;
    // The settings are read first, so that the text starts at the same byte for every kind.
    for (size_t i = 0; i < 1 + kPoints * 16 + 6 * 4; ++i)
        input.Byte();
    const QString text = input.Rest().left(kMaxText);

    TQDXLabelVCL label;
    TQDXBaseItem* item = kind.fMake(label);
    Apply(*item, settings, text);
    item->CalcValues(0);
    TQDXEditor& editor = Editor();
    editor.SetKestro(&label);
    editor.SetZoom(zoom);
    TQDXBackEditor& surface = *editor.BackEditor();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    surface.Draw(painter, surface.rect());
    painter.end();
    editor.SetKestro(nullptr);
    OtherOutputs(label, *item);
    return 0;
}
