/*
 * Makes a copy of a label for a print run and gives it database connections of its own.
 * MakePrintCopy sends the design through a byte stream into a new label and carries over paging
 * and answers; MakeCheckedCopy then checks the copy's data and returns the answers to the design.
 * The SQL sources collected with the copy hold what TQDXPrintDatasets needs to rerun the queries,
 * so it need not read the design's datasets.
 */
#include "visual/print/print_copy.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"

#include <QScopeGuard>
#include <QSqlError>
#include <algorithm>
#include <atomic>

namespace qdx::vcl {

namespace {

// The setters follow Assign, so counters and fill type end up as in aFrom whatever Assign does
// with them.
void CarryPaging(const TQDXBasePrintInfo& aFrom, TQDXBasePrintInfo& aTo) {
    aTo.Assign(aFrom);
    aTo.SetPagesToPrint(aFrom.PagesToPrint());
    aTo.SetLabelsToPrint(aFrom.LabelsToPrint());
    aTo.SetLastPageFill(aFrom.LastPageFill());
    aTo.SetFindDetail(aFrom.FindDetail());
    aTo.SetCurrentPage(aFrom.CurrentPage());
    aTo.SetCurrentLabel(aFrom.CurrentLabel());
    aTo.SetFillType(aFrom.FillType());
}

// The user's answers: a run's copy starts from them, and the design keeps those given to it.
void CarryAnswers(const TQDXData& aFrom, TQDXData& aTo) {
    // Lists and questions are counted from 1 and matched by name; a name the target lacks is
    // skipped.
    for (int32_t i = 1; i <= aFrom.NumListVal(); ++i) {
        const TQDValList* from = aFrom.GetListVal(i);
        if (TQDValList* to = aTo.GetListVal(from->Name())) to->SetAnsText(from->AnsText());
    }
    for (int32_t i = 1; i <= aFrom.NumQuestions(); ++i) {
        const TQDAskField* from = aFrom.GetAskField(i);
        if (TQDAskField* to = aTo.GetAskField(from->Name())) {
            to->SetAnsText(from->AnsText());
            to->SetAnsInt(from->AnsInt());
            to->SetAnsNumber(from->AnsNumber());
            to->SetAnsDateTime(from->AnsDateTime());
        }
    }
}

QString NewConnectionName() {
    // Qt replaces a connection when its name is used again, so names must not repeat. The atomic
    // counter gives qdx-print-0, qdx-print-1 and so on, even to jobs on different threads.
    static std::atomic<int> next{0};
    return QStringLiteral("qdx-print-%1").arg(next.fetch_add(1));
}

std::vector<TQDXSqlSource> SqlSources(const TQDXData& aData) {
    std::vector<TQDXSqlSource> sources;
    // The cast yields null for a null dataset or one of another kind, and neither is listed.
    const auto add = [&sources](const IQDXDataset* aDataset) {
        if (const auto* sql = dynamic_cast<const TQDXSqlDataset*>(aDataset))
            sources.push_back(
                {sql, sql->ConnectionName(), sql->Sql(), sql->Name(), sql->BoundValues()});
    };
    const TQDXDatasets& entries = aData.Datasets();
    for (int32_t i = 0; i < entries.Count(); ++i) {
        add(entries.GetItem(i)->Dataset());
        const TQDXDetails& details = entries.GetItem(i)->DataDetails();
        for (int32_t d = 0; d < details.Count(); ++d)
            add(details.GetItem(d)->Dataset());
    }
    return sources;
}

} // namespace

TQDXPrintCopy MakePrintCopy(TQDXLabelVCL& aDesign) {
    // A change made outside an update batch may still wait for its calculation: the copy takes
    // the items as they are drawn.
    aDesign.CalcPending();
    std::unique_ptr<TQDXLabelVCL> copy = aDesign.NewPrintLabel();
    QByteArray document;
    aDesign.SaveCopyToStream(document);
    copy->LoadCopyFromStream(document);
    copy->Assign(&aDesign);
    CarryPaging(*aDesign.PrintInfo(), *copy->PrintInfo());
    // Answers are matched by name in the copy, so its lists and questions must be loaded first.
    CarryAnswers(*aDesign.Data(), *copy->Data());
    return {std::move(copy), SqlSources(*aDesign.Data())};
}

TQDXPrintCopy MakeCheckedCopy(TQDXLabelVCL& aDesign) {
    TQDXPrintCopy copy = MakePrintCopy(aDesign);
    TQDXLabelVCL& label = *copy.label;
    label.AskThrough(&aDesign);
    // Ends the link to the design on return and also when the check throws.
    const auto asked = qScopeGuard([&label] { label.AskThrough(nullptr); });
    label.CheckPrintData();
    // Reached only when the check passes, so answers to a refused check are not carried back.
    CarryAnswers(*label.Data(), *aDesign.Data());
    return copy;
}

// aSources is kept by reference and must outlive this object. Close does not restore aData's
// former pointers, so the run must be over before this object goes.
TQDXPrintDatasets::TQDXPrintDatasets(TQDXData& aData, const std::vector<TQDXSqlSource>& aSources)
    : fSources(aSources) {
    try {
        TQDXDatasets& entries = aData.Datasets();
        for (int32_t i = 0; i < entries.Count(); ++i) {
            TQDXDatasetItem* entry = entries.GetItem(i);
            entry->SetDataset(Clone(entry->Dataset()));
            TQDXDetails& details = entry->DataDetails();
            for (int32_t d = 0; d < details.Count(); ++d)
                details.GetItem(d)->SetDataset(Clone(details.GetItem(d)->Dataset()));
        }
    } catch (...) {
        // No destructor runs when a constructor throws, so the clones opened so far are closed
        // here.
        Close();
        throw;
    }
}

TQDXPrintDatasets::~TQDXPrintDatasets() {
    Close();
}

// Qt wants no query or handle left on a connection when it is removed: the dataset goes first,
// then the handle. The name is saved because an emptied handle no longer has it.
void TQDXPrintDatasets::Close() {
    for (TClone& clone : fClones) {
        const QString name = clone.database.connectionName();
        clone.dataset.reset();
        clone.database.close();
        clone.database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    fClones.clear();
}

// The design's dataset pointers serve only as keys here: the design's objects are never read on
// the print thread.
IQDXDataset* TQDXPrintDatasets::Clone(IQDXDataset* aDataset) {
    // A dataset used in several places gets a single clone, so those places go on sharing one.
    for (const TClone& clone : fClones)
        if (clone.source == aDataset) return clone.dataset.get();
    const auto design =
        std::find_if(fSources.begin(), fSources.end(),
                     [aDataset](const TQDXSqlSource& s) { return s.source == aDataset; });
    if (aDataset == nullptr || design == fSources.end()) return aDataset;
    // The entry is listed before anything can fail, so Close also clears up a half-made clone. The
    // returned pointer stays valid when the vector grows, as the dataset lives on the heap.
    TClone& clone = fClones.emplace_back();
    clone.source = aDataset;
    clone.database = QSqlDatabase::cloneDatabase(design->connection, NewConnectionName());
    if (!clone.database.open()) throw EQDXError(clone.database.lastError().text());
    clone.dataset = std::make_unique<TQDXSqlDataset>(clone.database, design->sql, design->name);
    clone.dataset->Open(design->boundValues);
    return clone.dataset.get();
}

} // namespace qdx::vcl
