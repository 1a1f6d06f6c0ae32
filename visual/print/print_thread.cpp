#include "visual/print/print_thread.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/print/pdf_page_box.h"
#include "visual/print/print_pages.h"
#include "visual/print/printer_setup.h"
#include "visual/render/draw.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <exception>

namespace qdx::vcl {

QString PrintErrorText(const std::exception_ptr& aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const EQDXError& e) {
        return e.Text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return TQDXMsg::GetErrorValue(QStringLiteral("Unknown"));
    }
}

TPrintThread::TPrintThread(TQDXBaseLabel* aLabel, TQDXPrintCopy aCopy,
                           std::unique_ptr<QPrinter> aPrinter, TNotifyEvent aBeforePrint,
                           TNotifyEvent aAfterPrint)
    : fLabel(aLabel), fCopy(std::move(aCopy)), fPrinter(std::move(aPrinter)),
      fBeforePrint(std::move(aBeforePrint)), fAfterPrint(std::move(aAfterPrint)) {}

TPrintThread::~TPrintThread() {
    Join();
}

void TPrintThread::Join() {
    wait();
    (void)fDone.load(std::memory_order_acquire);
}

void TPrintThread::Fail(const QString& aText) {
    if (fError.isEmpty())
        fError = aText.isEmpty() ? TQDXMsg::GetErrorValue(QStringLiteral("PrintFailed")) : aText;
}

void TPrintThread::run() {
    TQDXLabelVCL& label = *fCopy.label;
    try {
        if (fBeforePrint) fBeforePrint(fLabel);
    } catch (...) {
        Fail(PrintErrorText(std::current_exception()));
    }
    label.AddState(TQDXLabelState::lsPrint);
    if (Ok()) {
        try {
            PrintDocument();
        } catch (...) {
            Fail(PrintErrorText(std::current_exception()));
        }
    }
    label.RemoveState(TQDXLabelState::lsPrint);
    try {
        if (fAfterPrint) fAfterPrint(fLabel);
    } catch (...) {
        Fail(PrintErrorText(std::current_exception()));
    }
    // Announced here, before the release, rather than through QThread::finished: Qt sends that
    // after run() has returned and reads this object to queue it, which nothing that thread
    // checkers see would order before the joining thread deletes the object.
    emit Ended();
    fDone.store(true, std::memory_order_release);
}

void TPrintThread::PrintDocument() {
    TQDXLabelVCL& label = *fCopy.label;
    TQDXPrintDatasets datasets(*label.Data(), fCopy.sqlSources);
    // The data stands where the check left it, now over this thread's datasets.
    label.Data()->ReadForRun();
    SetupPrinter(*fPrinter, *label.Measure(), label.PrintInfo()->Copies());
    fPrinter->setDocName(label.Measure()->LabelName());
    const QSizeF written = fPrinter->pageLayout().fullRectPoints().size();
    // Qt keeps a page's size in points whole; in millimetres it is exact.
    const QSizeF exact =
        fPrinter->pageLayout().fullRect(QPageLayout::Millimeter).size() * 72.0 / 25.4;
    const bool pdfFile =
        fPrinter->outputFormat() == QPrinter::PdfFormat && !fPrinter->outputFileName().isEmpty();
    QPainter painter;
    if (!painter.begin(fPrinter.get()))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PrinterBegin")));
    // Qt's PDF printer places the drawing from the top of its page rounded to whole points; the
    // page box is set to the paper's exact size once the file is written.
    if (pdfFile)
        painter.translate(0, (written.height() - exact.height()) * fPrinter->logicalDpiY() / 72.0);
    TQDXDraw draw;
    SetupPrintDraw(
        draw, painter,
        {fPrinter->logicalDpiX(), fPrinter->logicalDpiY(), fPrinter->width(), fPrinter->height()},
        label);
    try {
        PrintPages(label, draw, [this] {
            if (!fPrinter->newPage())
                throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PrinterPage")));
        });
    } catch (...) {
        fPrinter->abort();
        painter.end();
        throw;
    }
    if (!painter.end()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PrinterEnd")));
    if (pdfFile && written != exact) SetExactPageBoxes(fPrinter->outputFileName(), written, exact);
}

} // namespace qdx::vcl
