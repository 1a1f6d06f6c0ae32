#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/form_prompts.h"
#include "visual/print/print_copy.h"
#include "visual/print/print_thread.h"
#include "visual/print/printer_setup.h"
#include "visual/print/prompts.h"

#include <QPrinter>
#include <algorithm>
#include <vector>

namespace qdx::vcl {

namespace {

constexpr int32_t kPreviewVersion = 3100;
// Each copy is an item kept for the whole run, and the preview and the data fill look copies up
// by cell one page at a time: a page needing more than this is refused before any is made.
constexpr int64_t kMaxPreviewCopies = 1 << 16;

// What prints is what the preview shows: a bound item on a layer hidden in the editor takes its
// data all the same.
bool PrintsData(const TQDXBaseItem& aItem) {
    return aItem.IsPrinted() && aItem.IsData();
}

} // namespace

TQDXLabelVCL::~TQDXLabelVCL() {
    fPrintThread.reset();
    fExportThread.reset();
    fComposition.reset();
}

void TQDXLabelVCL::SetPrompts(std::unique_ptr<IQDXPrompts> aPrompts) {
    fPrompts = std::move(aPrompts);
}

IQDXPrompts& TQDXLabelVCL::Prompts() {
    if (!fPrompts) fPrompts = std::make_unique<TQDXFormPrompts>();
    return *fPrompts;
}

void TQDXLabelVCL::CheckPrintData() {
    // A change made outside an update batch may still wait for its calculation, and the copies
    // below take the items as they stand.
    CalcPending();
    TQDXBaseLabel::CheckPrintData();
    if (Data()->HasList()) GetListValues();
    if (Data()->HasQuest()) GetAskValues();
    MakePreviewCopies();
}

void TQDXLabelVCL::RenewPreviewCopies() {
    const int32_t page = PrintInfo()->CurrentPage();
    CalcPending();
    RecheckPrintData();
    MakePreviewCopies();
    GoToPage(std::clamp(page, 1, std::max(PrintInfo()->PagesToPrint(), 1)), true, false);
}

void TQDXLabelVCL::MakePreviewCopies() {
    Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, true);
    if (PrintInfo()->FillType() == TQDXFillType::ftNone && !Data()->HasList() &&
        !Data()->HasQuest())
        return;
    std::vector<const TQDXBaseItem*> bound;
    for (int32_t i = 1; i <= GetItemsCount(); ++i)
        if (PrintsData(*GetItem(i))) bound.push_back(GetItem(i));
    if (bound.empty()) return;
    // The cells of a page as the runs walk it: one on continuous paper and in drawings, whatever
    // grid they were stored with.
    const TQDXSheetWalk walk = TQDXSheetWalk::Of(*this);
    const int64_t cells = int64_t{walk.Rows()} * walk.Columns();
    const auto items = static_cast<int64_t>(bound.size());
    if (cells > kMaxPreviewCopies / items)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("DataCopies"))
                            .arg(cells)
                            .arg(items)
                            .arg(kMaxPreviewCopies));
    for (const TQDXBaseItem* item : bound) {
        QByteArray record;
        TBinaryWriter writer(record);
        item->Write(writer);
        for (int32_t row = 1; row <= walk.Rows(); ++row)
            for (int32_t column = 1; column <= walk.Columns(); ++column) {
                TBinaryReader reader(record);
                CreateFromStream(reader, kPreviewVersion, TQDXReadType::rdPreview)
                    ->PreviewPos(column, row);
            }
    }
}

void TQDXLabelVCL::GetListValues() {
    TQDXLabelVCL& asker = Asker();
    TQDXData& data = *Data();
    for (int32_t i = 1; i <= data.NumListVal(); ++i) {
        TQDValList& list = *data.GetListVal(i);
        if (!list.Active()) continue;
        // A cancelled choice keeps the previous answer.
        if (const auto chosen =
                asker.Prompts().PickFromList(list.Name(), asker.ListChoices(list), list.AnsText()))
            list.SetAnsText(*chosen);
    }
}

QStringList TQDXLabelVCL::ListChoices(const TQDValList& aList) {
    QStringList choices;
    bool filled = false;
    if (OnGetListValues) OnGetListValues(this, aList.Name(), choices, filled);
    return filled ? choices : aList.Values();
}

void TQDXLabelVCL::GetAskValues() {
    IQDXPrompts& prompts = Asker().Prompts();
    TQDXData& data = *Data();
    for (int32_t i = 1; i <= data.NumQuestions(); ++i) {
        TQDAskField& ask = *data.GetAskField(i);
        if (!ask.Active()) continue;
        switch (ask.AskType()) {
        case TQDXAskType::atText: {
            // A cancelled input box answers its default, the previous answer.
            const QString prompt = TQDXMsg::GetPropValue(QStringLiteral("Answer")) + u':';
            ask.SetAnsText(
                prompts.AskText(ask.Question(), prompt, ask.AnsText()).value_or(ask.AnsText()));
            break;
        }
        case TQDXAskType::atInteger:
            if (const auto value = prompts.AskInteger(ask)) ask.SetAnsInt(*value);
            break;
        case TQDXAskType::atNumber:
            if (const auto value = prompts.AskNumber(ask)) ask.SetAnsNumber(*value);
            break;
        case TQDXAskType::atDateTime:
            if (const auto value = prompts.AskDateTime(ask)) ask.SetAnsDateTime(*value);
            break;
        }
    }
}

void TQDXLabelVCL::Print() {
    if (fPrintThread) {
        ReportPrintLater(TQDXMsg::GetErrorValue(QStringLiteral("PrintRunning")));
        return;
    }
    TQDXPrintCopy copy;
    try {
        copy = MakeCheckedCopy(*this);
    } catch (...) {
        // A data source that fails its check (a CSV file gone since it was bound), or a
        // document the copy cannot read, ends the job as the export reports it: through the
        // finished signal, not out of Print.
        ReportPrintLater(PrintErrorText(std::current_exception()));
        return;
    }
    const int32_t index = PrintInfo()->PrinterIndex();
    std::unique_ptr<QPrinter> printer = MakePrinter(index, fPdfFileName);
    if (!printer) {
        ReportPrintLater(TQDXMsg::GetErrorValue(QStringLiteral("NoPrinter")).arg(index));
        return;
    }
    AddState(TQDXLabelState::lsPrint);
    fPrintThread = std::make_unique<TPrintThread>(this, std::move(copy), std::move(printer),
                                                  OnBeforePrint, OnAfterPrint);
    connect(fPrintThread.get(), &TPrintThread::Ended, this, &TQDXLabelVCL::PrintThreadFinished);
    fPrintThread->start(QThread::LowPriority);
}

// After Print has returned, as for a job that ran.
void TQDXLabelVCL::ReportPrintLater(const QString& aError) {
    QMetaObject::invokeMethod(
        this, [this, aError] { emit PrintFinished(false, aError); }, Qt::QueuedConnection);
}

void TQDXLabelVCL::PrintThreadFinished() {
    const std::unique_ptr<TPrintThread> thread = std::move(fPrintThread);
    thread->Join();
    RemoveState(TQDXLabelState::lsPrint);
    emit PrintFinished(thread->Ok(), thread->Error());
}

} // namespace qdx::vcl
