// Record paging of print, preview and export runs: what a run is filled with, how many labels
// and pages it has, and where the data stands for a page.
//
// Everything here works on this label's own print settings, engine, counters and preview
// copies, so the print and export threads may run it on their own copy of the label.

#include "runtime/core/data_markers.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"

#include <algorithm>
#include <limits>

namespace qdx {

namespace {

bool AdvancesRecords(TQDXFillType aFill) {
    switch (aFill) {
    case TQDXFillType::ftField:
    case TQDXFillType::ftJson:
    case TQDXFillType::ftCsv:
    case TQDXFillType::ftFieldCount:
    case TQDXFillType::ftJsonCount:
    case TQDXFillType::ftCsvCount:
        return true;
    default:
        return false;
    }
}

} // namespace

void TQDXBaseLabel::CheckPrintData() {
    CheckRun(true);
}

void TQDXBaseLabel::RecheckPrintData() {
    CheckRun(false);
}

void TQDXBaseLabel::CheckRun(bool aRead) {
    // A grid beyond the paper would print its labels off the sheet or lose them: the run is
    // refused before it starts, as a data source that fails its check refuses it.
    if (const QString beyond = fMeasure->GridBeyondPaper(); !beyond.isEmpty()) {
        fData->RunRefused();
        throw EQDXError(beyond);
    }
    TQDXBasePrintInfo& info = *fPrintInfo;
    const TQDXFillType fillBefore = info.FillType();
    const bool recordsBefore = fData->HasData();
    info.SetCurrentLabel(1);
    info.SetCurrentPage(1);
    info.SetPagesToPrint(1);
    info.SetLabelsToPrint(ClampToInt32(int64_t{info.NumLabs()} * info.Repetition()));
    info.SetLastPageFill(-1);
    info.SetFillType(TQDXFillType::ftNone);

    fData->ResetListAsk();
    for (const auto& counter : fCounters)
        counter->SetActive(false);

    for (const auto& item : fItems) {
        // What prints marks what it uses, whether shown in the editor or not. The item's own
        // data flag, not IsData(): that also asks whether the binding can be filled now, which
        // for a counter is only true once this check has marked it.
        if (!item->IsPrinted() || !item->aIsData) continue;
        const auto* data = dynamic_cast<const IQDXData*>(item.get());
        if (!data) continue;
        if (!fCounters.empty() && data->FillType() == TQDXFillType::ftCounter) {
            TQDXCounter* counter = FindCounter(data->FillName());
            if (counter && !counter->Active()) {
                info.SetFillType(TQDXFillType::ftCounter);
                counter->SetActive(true);
                counter->Reset();
                info.SetLabelsToPrint(std::max(info.LabelsToPrint(), counter->NumLabs()));
            }
        } else if (data->FillType() == TQDXFillType::ftList) {
            if (TQDValList* list = fData->GetListVal(data->FillName())) {
                list->SetActive(true);
                fData->SetHasList(true);
            }
        } else if (data->FillType() == TQDXFillType::ftAsk) {
            if (TQDAskField* ask = fData->GetAskField(data->FillName())) {
                ask->SetActive(true);
                fData->SetHasQuest(true);
            }
        }
    }

    if (aRead)
        fData->ReadForRun();
    else
        fData->Rewind();

    const bool counters = info.FillType() == TQDXFillType::ftCounter;
    if (fData->Numlabels() != 0) {
        switch (fData->DataType()) {
        case TQDXDataType::dtyDataset:
            info.SetFillType(counters ? TQDXFillType::ftFieldCount : TQDXFillType::ftField);
            break;
        case TQDXDataType::dtyJson:
            info.SetFillType(counters ? TQDXFillType::ftJsonCount : TQDXFillType::ftJson);
            break;
        case TQDXDataType::dtyCsv:
            info.SetFillType(counters ? TQDXFillType::ftCsvCount : TQDXFillType::ftCsv);
            break;
        default:
            break;
        }
    } else if (!counters) {
        // A source without records fills nothing, but counters that items use still number
        // the labels: otherwise every label would print the counter's first value.
        info.SetFillType(TQDXFillType::ftNone);
    }

    info.SetLabelsToPrint(std::max(info.LabelsToPrint(), fData->Numlabels()));

    const int32_t first = info.FirstPageLabels();
    const int32_t perPage = info.LabelsPerPage();
    const int32_t labels = info.LabelsToPrint();
    if (first < labels && perPage > 0) {
        const int32_t rest = labels - first;
        info.SetPagesToPrint(rest / perPage + 1 + (rest % perPage != 0 ? 1 : 0));
    } else {
        info.SetPagesToPrint(1);
    }
    // Whether the run fills a binding (a counter that printed items use, records found) decides
    // whether the editor marks the bound item: each draws anew once either changed.
    if (info.FillType() != fillBefore || fData->HasData() != recordsBefore)
        for (const auto& item : fItems)
            if (item->aIsData) JournalItem(*item);
}

void TQDXBaseLabel::NextData() {
    const TQDXFillType fill = fPrintInfo->FillType();
    if (AdvancesRecords(fill)) fData->Next();
    if (IsCountingFill(fill))
        for (auto it = fCounters.rbegin(); it != fCounters.rend(); ++it)
            if ((*it)->Active()) (*it)->Next();
}

void TQDXBaseLabel::GoToPage(int32_t aPage, bool aFillData, bool aCheck) {
    TQDXBasePrintInfo& info = *fPrintInfo;
    if (aPage == 1) {
        fData->First();
        info.SetCurrentLabel(1);
        info.SetCurrentPage(1);
    } else if (aPage != info.CurrentPage() || !aCheck) {
        int32_t label = 1;
        const TQDXSheetWalk walk = TQDXSheetWalk::Of(*this);
        if (!fData->FieldRepeat().isEmpty()) {
            // Records fill different numbers of labels: walk the labels before the page.
            fData->First();
            for (int32_t page = 1; page < aPage && label <= walk.Labels(); ++page)
                for (TQDXSheetCursor cell = walk.Page(page, label); cell.Next(); ++label)
                    NextData();
        } else {
            label = walk.FirstLabel(aPage);
            const int32_t repetition = std::max(info.Repetition(), 1);
            fData->SetPos(label / repetition + (label % repetition != 0 ? 1 : 0));
            fData->SetPosRepeat(static_cast<int32_t>((int64_t{label} - 1) % repetition + 1));
            // The counters stand where the labels before the page would have left them.
            for (const auto& counter : fCounters)
                if (counter->Active()) counter->MoveTo(label);
        }
        info.SetCurrentLabel(label);
        info.SetCurrentPage(aPage);
    }
    if (aFillData) FillDataPage(aPage);
}

void TQDXBaseLabel::FillDataPage(int32_t aPage) {
    TQDXBasePrintInfo& info = *fPrintInfo;
    if (aPage == info.LastPageFill()) return;
    fData->BeginDigest();
    for (TQDXSheetCursor cell = TQDXSheetWalk::Of(*this).Page(aPage, info.CurrentLabel());
         cell.Next();) {
        const TQDXSheetPosition& at = cell.Position();
        for (TQDXBaseItem* copy : PreviewCell(at.row, at.column))
            copy->FillData(true);
        NextData();
    }
    info.SetLastPageFill(aPage);
    fFillDigest = fData->Digest();
}

} // namespace qdx
