#pragma once

// One export on a worker thread at low priority: a page of a private copy of the design drawn
// into a file, written whole or not at all.

#include "runtime/model/document_types.h"
#include "visual/print/print_copy.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>

namespace qdx::vcl {

struct TQDXExportJob {
    TQDXExport type = TQDXExport::exPDF;
    QString fileName;
    // 0 with fit set selects fit mode; above 0 the copy returns to its current page afterwards.
    int32_t page = 0;
    // Clamped to 0.2 .. 5.0 by the thread.
    float scale = 1;
    uint16_t quality = 90;
    bool transparent = false;
    bool fit = false;
    // The copy's data was checked for this export: it stands on its first page with its copies.
    bool checked = false;
};

class TExportThread : public QThread {
    Q_OBJECT

public:
    TExportThread(TQDXPrintCopy aCopy, TQDXExportJob aJob);
    ~TExportThread() override;

    const TQDXExportJob& Job() const { return fJob; }
    // Waits for the end of the export; what it left is then safe to read here.
    void Join();
    bool Ok() const { return fError.isEmpty(); }
    QString Error() const { return fError; }

signals:
    // The export's last act on its own thread, as the print thread's.
    void Ended();

protected:
    void run() override;

private:
    void Export();

    TQDXPrintCopy fCopy;
    TQDXExportJob fJob;
    QString fError;
    // Set last by the export, after Ended, as the print thread does: the edge the joining thread
    // reads over.
    std::atomic<bool> fDone{false};
};

} // namespace qdx::vcl
