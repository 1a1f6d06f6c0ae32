#include "visual/export/export_thread.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_page.h"
#include "visual/export/export_writers.h"
#include "visual/export/raster_export.h"
#include "visual/print/print_thread.h"
#include "visual/render/draw.h"

#include <QSaveFile>

namespace qdx::vcl {

TExportThread::TExportThread(TQDXPrintCopy aCopy, TQDXExportJob aJob)
    : fCopy(std::move(aCopy)), fJob(std::move(aJob)) {}

TExportThread::~TExportThread() {
    Join();
}

void TExportThread::Join() {
    wait();
    (void)fDone.load(std::memory_order_acquire);
}

void TExportThread::run() {
    try {
        Export();
    } catch (...) {
        fError = PrintErrorText(std::current_exception());
        if (fError.isEmpty()) fError = TQDXMsg::GetErrorValue(QStringLiteral("ExportFailed"));
    }
    // Before the release, as the print thread announces its end.
    emit Ended();
    fDone.store(true, std::memory_order_release);
}

void TExportThread::Export() {
    fJob.scale = CheckedExportScale(fJob.scale);
    TQDXLabelVCL& label = *fCopy.label;
    TQDXPrintDatasets datasets(*label.Data(), fCopy.sqlSources);
    // The copy's data now reads this thread's datasets.
    label.Data()->ReadForRun();
    const bool fit = fJob.fit && fJob.page == 0;
    // Unchecked, page mode draws the page the design stands on (the first of a run not checked
    // yet), laid out as a check without questions lays the run out now, with data copies of its
    // own.
    if (!fit && !fJob.checked) label.RenewPreviewCopies();
    const TQDXExportPage page = ExportPage(label, ExportDpi(fJob.type), fJob.scale, fit);
    const bool picture = fJob.type != TQDXExport::exPDF && fJob.type != TQDXExport::exXPS;
    // Before the file is opened: a picture too large to draw leaves any previous file alone.
    if (picture) CheckRasterSize(page);
    const TQDXPagePainter paint = [&](QPainter& aPainter, float aUnitFactor) {
        TQDXDraw draw;
        SetupExportDraw(draw, aPainter, page, label, aUnitFactor);
        DrawExportPage(label, draw, page, fJob.page > 0);
    };

    QSaveFile file(fJob.fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("CannotCreate"))
                            .arg(fJob.fileName, file.errorString()));
    if (fJob.type == TQDXExport::exPDF)
        WritePdf(page, paint, file);
    else if (!picture)
        WriteXps(page, paint, file);
    else
        SaveRaster(DrawRaster(page, paint), fJob.type, fJob.quality, fJob.transparent, file);
    if (!file.commit())
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("CannotWrite"))
                            .arg(fJob.fileName, file.errorString()));
}

} // namespace qdx::vcl
