// libFuzzer target: a text laid out in an item of a kind that lays out text (every flowchart
// shape, the paragraph, the rich text, the table, the poly text, the level, the package, the
// text, the arrow line, the dimension and the barcode), at sizes, paddings, font heights and
// interlines taken from the input, then drawn on a small image and printed on another.
//
// Input, read from the front (what runs out reads as 0): a byte for the kind, the second point's
// offsets from the first as 64-bit numbers (so that zero, negative and huge sizes reach the
// layout), the paddings, the font height in
// millimetres and the interline as 32-bit floats as they are stored (so that no number and
// infinities reach the setters too), a byte for the alignments and the quarter turn, and the text:
// the rest of the input, at most kMaxText characters of it.
//
// Findings: a layout that does not end (the run's time limit), and whatever the sanitizers see.

#include "runtime/core/interfaces.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/level.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include "fuzz_input.h"
#include "fuzz_setters.h"
#include "fuzz_widgets.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

using namespace qdx;
using namespace qdx::vcl;

// Long enough for many lines; a longer text only measures the same words again.
constexpr qsizetype kMaxText = 600;
constexpr int kFlowTypes = 15;
constexpr int kOtherKinds = 11;
constexpr int64_t kAt = 20000;
constexpr int64_t kReach = int64_t{1} << 29;

using fuzz::Refusable;
using fuzz::TInput;

// The item of the chosen kind, still with its own size; the text goes where the kind keeps it.
TQDXBaseItem* Make(TQDXLabelVCL& aLabel, int aKind, const QString& aText) {
    TQDXBaseLabel* l = &aLabel;
    if (aKind < kFlowTypes) {
        TQDXFlow* flow =
            TQDXFactory::AddBaseFlow(l, kAt, kAt, 26460, 16670, static_cast<TQDXFlowType>(aKind));
        flow->SetText(aText);
        return flow;
    }
    switch (aKind - kFlowTypes) {
    case 0:
        return TQDXFactory::AddBaseParagraph(l, kAt, kAt, 40000, 20000);
    case 1:
        return TQDXFactory::AddBaseRichText(l, kAt, kAt, 40000, 20000);
    case 2: {
        TQDXTable* table = TQDXFactory::AddBaseTable(l, kAt, kAt, 60000, 30000);
        table->AddColumn(aText, QString());
        return table;
    }
    case 3: {
        TQDXPolyText* poly = TQDXFactory::AddBasePolyText(l, kAt, kAt);
        poly->AddElement(aText, QString());
        return poly;
    }
    case 4:
        return TQDXFactory::AddBaseLevel(l, kAt, kAt, 15000);
    case 5: {
        TQDXPackage* package = TQDXFactory::AddBasePackage(l, kAt, kAt, 60000, 40000);
        Refusable([&] { package->SetDat(aText); });
        return package;
    }
    case 6:
        return TQDXFactory::AddBaseText(l, kAt, kAt);
    case 7:
        return TQDXFactory::AddBaseArrowLine(l, kAt, kAt, 60000, 30000);
    case 8: {
        TQDXDim* dim = TQDXFactory::AddBaseDim(l, kAt, kAt, 50000, kAt, 30000, 30000);
        dim->SetText(aText);
        return dim;
    }
    case 9:
        return TQDXFactory::AddBaseBarcode(l, kAt, kAt, aText.toLatin1(), TQDXBarType::btCODE128A);
    default:
        return TQDXFactory::AddBaseBarcode(l, kAt, kAt, aText.toLatin1(), TQDXBarType::btEAN13);
    }
}

void Apply(TQDXBaseItem& aItem, TInput& aInput, const QString& aText) {
    const int64_t dx = aInput.Int64(), dy = aInput.Int64();
    const float padX = aInput.Float(), padY = aInput.Float();
    const float font = aInput.Float(), inter = aInput.Float();
    const uint8_t look = aInput.Byte();
    if (auto* text = dynamic_cast<IQDXText*>(&aItem)) Refusable([&] { text->SetText(aText); });
    if (auto* text = dynamic_cast<IQDXSText*>(&aItem)) Refusable([&] { text->SetText(aText); });
    if (auto* padding = dynamic_cast<IQDXPadding*>(&aItem)) {
        Refusable([&] { padding->SetPaddingX(padX); });
        Refusable([&] { padding->SetPaddingY(padY); });
    }
    if (auto* letters = dynamic_cast<IQDXFont*>(&aItem)) {
        Refusable([&] { letters->SetFontHeight(font); });
        Refusable([&] { letters->SetScaleX(inter); });
    }
    if (auto* align = dynamic_cast<IQDXAlign*>(&aItem)) {
        align->SetHorzAlign(static_cast<TQDXHorzAlign>(look % 4));
        align->SetVertAlign(static_cast<TQDXVertAlign>(look / 4 % 3));
    }
    if (auto* turn = dynamic_cast<IQDXAngle*>(&aItem))
        turn->SetAngle(static_cast<TQDXAngle>(look / 12 % 4));
    // The second point as a document may hold it, whatever the setters would allow, up to half
    // a kilometre away: the printers' pixels of sizes beyond it leave 32 bits.
    const auto coord = [](int64_t aOffset) { return std::clamp(aOffset, -kReach, kReach) + kAt; };
    if (aItem.NumPoints() >= 2) aItem.SetBase(2, coord(dx), coord(dy));
}

void Paint(TQDXBaseItem& aItem, TQDXDrawState aState, int32_t aDpi) {
    TQDXDraw drw;
    drw.SetDpix(aDpi);
    drw.SetDpiy(aDpi);
    drw.SetDrawScale(1);
    drw.SetMMyToPto(static_cast<float>(aDpi) / 25.4f);
    drw.SetDashLengths();
    drw.ResetMatrix(aState);
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (aState == TQDXDrawState::dsPrint) {
        drw.aG = &painter;
        drw.aC = &painter;
        aItem.PrintElement(drw);
    } else {
        drw.kC = &painter;
        aItem.Draw(drw);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qdx::fuzz::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TInput input(std::span(aData, aSize));
    const int kind = input.Byte() % (kFlowTypes + kOtherKinds);
    TInput settings = input;
    // The settings are read first, so that the text starts at the same byte for every kind.
    for (int i = 0; i < 8 + 8 + 4 * 4 + 1; ++i)
        input.Byte();
    const QString text = input.Rest().left(kMaxText);

    TQDXLabelVCL label;
    TQDXBaseItem* item = Make(label, kind, text);
    Apply(*item, settings, text);
    item->CalcValues(0);
    Paint(*item, TQDXDrawState::dsLabel, 96);
    Paint(*item, TQDXDrawState::dsPrint, 300);
    return 0;
}
