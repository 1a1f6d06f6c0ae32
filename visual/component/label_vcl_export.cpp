#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_thread.h"
#include "visual/print/print_copy.h"

namespace qdx::vcl {

void TQDXLabelVCL::ExportDoc(TQDXExport aType, const QString& aFileName, int32_t aPage,
                             float aScale, uint16_t aQuality, bool aCheckData, bool aTransparent,
                             bool aFit) {
    if (fExportThread) {
        ReportExportLater(TQDXMsg::GetErrorValue(QStringLiteral("ExportRunning")));
        return;
    }
    // A page of the sheet would lose the labels beyond the paper, checked or not; the fit mode
    // draws the design alone.
    if (!(aFit && aPage == 0))
        if (const QString beyond = Measure()->GridBeyondPaper(); !beyond.isEmpty()) {
            ReportExportLater(beyond);
            return;
        }
    TQDXPrintCopy copy;
    try {
        // The questions are asked here, on the user-interface thread, before the thread starts.
        copy = aCheckData ? MakeCheckedCopy(*this) : MakePrintCopy(*this);
    } catch (...) {
        ReportExportLater(PrintErrorText(std::current_exception()));
        return;
    }
    const TQDXExportJob job{aType,    aFileName,    aPage, aScale,
                            aQuality, aTransparent, aFit,  aCheckData};
    fExportThread = std::make_unique<TExportThread>(std::move(copy), job);
    connect(fExportThread.get(), &TExportThread::Ended, this, &TQDXLabelVCL::ExportThreadFinished);
    fExportThread->start(QThread::LowPriority);
}

// After ExportDoc has returned, as for an export that ran.
void TQDXLabelVCL::ReportExportLater(const QString& aError) {
    QMetaObject::invokeMethod(
        this, [this, aError] { emit ExportFinished(false, aError); }, Qt::QueuedConnection);
}

void TQDXLabelVCL::ExportThreadFinished() {
    const std::unique_ptr<TExportThread> thread = std::move(fExportThread);
    thread->Join();
    emit ExportFinished(thread->Ok(), thread->Error());
}

} // namespace qdx::vcl
