// libFuzzer target: sheets set up through the setters of the sheet and the print settings, on
// a new label or on a loaded document, then the print check and, where it lets the run go, the
// print cursor over the first, the last and one more page, with the device offsets of each cell.
//
// Input, read from the front (what runs out reads as 0): a byte for the start (0: a new label,
// 1: a binary document, 2: a JSON document; for a document a 32-bit length and its bytes), a
// byte for the printer's resolution and a 32-bit number for the page walked besides the first
// and the last, then steps: a byte naming a setter and its arguments (floats and integers of 4
// bytes as they are stored, so that no number, infinities and every bit pattern reach the
// setters).
//
// Findings: a setter that refuses yet changes the sheet, a sheet of sizes or counts below one
// that the setters or readers let through, a walk that leaves the grid or numbers its cells
// other than row by row, and whatever the sanitizers see.

#include "fuzz_input.h"
#include "fuzz_label.h"
#include "runtime/core/errors.h"
#include "runtime/core/papers.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "visual/print/print_pages.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

using namespace qdx;

using fuzz::TInput;

QByteArray SheetBytes(const TQDXMeasure& aSheet, const TQDXBasePrintInfo& aInfo) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aSheet.WriteData(writer);
    aInfo.WriteData(writer);
    return bytes;
}

void Step(fuzz::TFuzzLabel& aLabel, TInput& aInput) {
    TQDXMeasure& sheet = *aLabel.Measure();
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    switch (aInput.Byte() % 24) {
    case 0:
        return sheet.SetWidth(aInput.Float());
    case 1:
        return sheet.SetHeight(aInput.Float());
    case 2:
        return sheet.SetPaperWidth(aInput.Float());
    case 3:
        return sheet.SetPaperHeight(aInput.Float());
    case 4: {
        const float width = aInput.Float();
        return sheet.SetLabelSizeMM(width, aInput.Float());
    }
    case 5: {
        const float width = aInput.Float();
        return sheet.SetPaperSizeMM(width, aInput.Float());
    }
    case 6:
        return sheet.SetMarLeft(aInput.Float());
    case 7:
        return sheet.SetMarTop(aInput.Float());
    case 8:
        return sheet.SetDiHor(aInput.Float());
    case 9:
        return sheet.SetDiVer(aInput.Float());
    case 10:
        return sheet.SetNuHor(aInput.Int());
    case 11:
        return sheet.SetNuVer(aInput.Int());
    case 12:
        return sheet.SetInnerCircle(aInput.Float());
    case 13:
        return sheet.SetLabelType((aInput.Byte() & 1) != 0 ? TQDXLabelType::ltCircle
                                                           : TQDXLabelType::ltRect);
    case 14:
        return sheet.SetContinousPaper((aInput.Byte() & 1) != 0);
    case 15:
        return sheet.SetDrawScale(aInput.Int());
    case 16:
        return sheet.SetPaperName(QDxPapers[aInput.Byte() % std::size(QDxPapers)].name);
    case 17:
        return sheet.SwapSizes();
    case 18:
        return info.SetFirstRow(aInput.Int());
    case 19:
        return info.SetFirstCol(aInput.Int());
    case 20:
        return info.SetLabs(aInput.Int());
    case 21:
        return info.SetRepetition(aInput.Int());
    case 22:
        return aLabel.SetEditorMode(static_cast<TQDXEditorMode>(aInput.Byte() % 4));
    default:
        return aLabel.SetUnits(static_cast<TQDXUnits>(aInput.Byte() % 7));
    }
}

bool Load(fuzz::TFuzzLabel& aLabel, TInput& aInput) {
    const uint8_t start = aInput.Byte() % 3;
    if (start == 0) return true;
    const QByteArray document = aInput.Bytes(static_cast<uint32_t>(aInput.Int()));
    try {
        if (start == 1)
            aLabel.LoadFromStream(document);
        else
            aLabel.LoadFromJsonText(document);
    } catch (const EReadError&) {
        return false; // the loaders have targets of their own
    }
    // No data source is read (a document may name files), and no record says how many labels
    // it fills: a page is found without walking the labels before it.
    aLabel.Data()->SetLinkData(false);
    aLabel.Data()->SetFieldRepeat(QString());
    return true;
}

// The positions of aPage (at most a few), checked against the grid, with the device offsets
// the print job gives them.
void WalkPage(const fuzz::TFuzzLabel& aLabel, const TQDXSheetWalk& aWalk, int32_t aPage,
              int32_t aDpi) {
    const TQDXMeasure& sheet = *aLabel.Measure();
    const bool single = sheet.SingleLabel();
    const int32_t rows = single ? 1 : sheet.Rows();
    const int32_t columns = single ? 1 : sheet.Columns();
    const auto size = [&sheet](TQDXMeasureType aType) { return sheet.GetSize(aType, false); };
    int steps = 0;
    for (TQDXSheetCursor cell = aWalk.Page(aPage, aWalk.FirstLabel(aPage));
         cell.Next() && steps < 16; ++steps) {
        const TQDXSheetPosition& at = cell.Position();
        if (at.row < 1 || at.row > rows || at.column < 1 || at.column > columns ||
            at.cell != int64_t{at.row - 1} * columns + at.column || at.label < 1)
            std::abort();
        vcl::CellOffset(size(TQDXMeasureType::mtMarginTop), at.row,
                        size(TQDXMeasureType::mtLabelHeight), size(TQDXMeasureType::mtGapVert),
                        aDpi);
        vcl::CellOffset(size(TQDXMeasureType::mtMarginLeft), at.column,
                        size(TQDXMeasureType::mtLabelWidth), size(TQDXMeasureType::mtGapHorz),
                        aDpi);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TInput input(std::span(aData, aSize));
    fuzz::TFuzzLabel label;
    if (!Load(label, input)) return 0;
    const int32_t dpi = 72 + static_cast<int32_t>(input.Byte()) * 9;
    const auto page = static_cast<uint32_t>(input.Int());
    const TQDXMeasure& sheet = *label.Measure();
    TQDXBasePrintInfo& info = *label.PrintInfo();
    for (int step = 0; step < 64 && !input.AtEnd(); ++step) {
        const QByteArray before = SheetBytes(sheet, info);
        try {
            Step(label, input);
        } catch (const EArgumentOutOfRangeException&) {
            if (SheetBytes(sheet, info) != before) std::abort();
        }
    }
    if (sheet.BaseWidth() < 1 || sheet.BaseHeight() < 1 || sheet.BasePaperWidth() < 1 ||
        sheet.BasePaperHeight() < 1 || sheet.Rows() < 1 || sheet.Columns() < 1)
        std::abort();

    // A run of a few labels: the walk below stays short whatever the grid.
    info.SetLabs(std::clamp(info.NumLabs(), 1, 64));
    info.SetRepetition(std::clamp(info.Repetition(), 1, 4));
    try {
        label.CheckPrintData();
    } catch (const EQDXError&) {
        return 0;
    }
    const TQDXSheetWalk walk = TQDXSheetWalk::Of(label);
    const int32_t pages = std::max(info.PagesToPrint(), 1);
    const int32_t some = 1 + static_cast<int32_t>(page % static_cast<uint32_t>(pages));
    for (const int32_t page : {1, some, pages}) {
        WalkPage(label, walk, page, dpi);
        label.GoToPage(page, false, false);
    }
    return 0;
}
