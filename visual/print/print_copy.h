#pragma once

// A print job works on its own copy of the design: the user may edit, delete and print again
// while it runs. The copy is made on the user-interface thread; what the job leaves changed is
// carried back there when it ends.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace qdx {
class IQDXDataset;
class TQDXData;
class TQDXSqlDataset;
} // namespace qdx

namespace qdx::vcl {

class TQDXLabelVCL;

// An SQL dataset of the design's sources as a copy reruns it; source only identifies it.
struct TQDXSqlSource {
    const IQDXDataset* source = nullptr;
    QString connection;
    QString sql;
    QString name;
    QVariantList boundValues;
};

struct TQDXPrintCopy {
    std::unique_ptr<TQDXLabelVCL> label;
    std::vector<TQDXSqlSource> sqlSources;
};

// The design written and read back through the binary document (its private form, which also
// holds the dimension styles, value lists and questions a stored file leaves to the editor
// mode), with what that record does not hold carried over: the data sources, the print settings
// with the page the design stands on, and the answers to its prompts. Its SQL datasets are still
// the design's: a TQDXPrintDatasets on the job's thread replaces them. Nothing of the copy's run
// goes back to the design: a print or an export leaves the design's pages, data and counters
// where they stood for the outputs that follow.
TQDXPrintCopy MakePrintCopy(TQDXLabelVCL& aDesign);

// The copy with its data checked for a run from its first page, aDesign asking its user the
// questions; the design keeps the answers, as its own check would have left them.
TQDXPrintCopy MakeCheckedCopy(TQDXLabelVCL& aDesign);

// The SQL datasets of aData's sources reopened, on the thread that makes this, over connections
// of their own (a Qt connection belongs to the thread that opened it); closed again when it goes.
// A clone opens the database anew, so an in-memory database is empty in it. Datasets of other
// kinds stay shared with the host.
class TQDXPrintDatasets {
public:
    TQDXPrintDatasets(TQDXData& aData, const std::vector<TQDXSqlSource>& aSources);
    ~TQDXPrintDatasets();
    TQDXPrintDatasets(const TQDXPrintDatasets&) = delete;
    TQDXPrintDatasets& operator=(const TQDXPrintDatasets&) = delete;

private:
    IQDXDataset* Clone(IQDXDataset* aDataset);
    void Close();

    const std::vector<TQDXSqlSource>& fSources;
    struct TClone {
        const IQDXDataset* source;
        QSqlDatabase database;
        std::unique_ptr<TQDXSqlDataset> dataset;
    };
    std::vector<TClone> fClones;
};

} // namespace qdx::vcl
