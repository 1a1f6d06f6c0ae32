#pragma once

// One print job on a worker thread at low priority. It prints its private copy of the design and
// never touches the design itself: the design is only the sender of the print events.

#include "visual/print/print_copy.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QPrinter;

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

// The text a print job reports for an exception.
QString PrintErrorText(const std::exception_ptr& aError);

class TPrintThread : public QThread {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TQDXBaseLabel* aSender)>;

    // The events are copies taken on the user-interface thread; they fire on this thread.
    TPrintThread(TQDXBaseLabel* aLabel, TQDXPrintCopy aCopy, std::unique_ptr<QPrinter> aPrinter,
                 TNotifyEvent aBeforePrint, TNotifyEvent aAfterPrint);
    ~TPrintThread() override;

    // Waits for the end of the job; what it left is then safe to read here.
    void Join();
    // Read once joined.
    bool Ok() const { return fError.isEmpty(); }
    QString Error() const { return fError; }

signals:
    // The job's last act on its own thread; joining from a queued slot reads what it left.
    void Ended();

protected:
    void run() override;

private:
    void PrintDocument();
    void Fail(const QString& aText);

    TQDXBaseLabel* fLabel;
    TQDXPrintCopy fCopy;
    std::unique_ptr<QPrinter> fPrinter;
    TNotifyEvent fBeforePrint;
    TNotifyEvent fAfterPrint;
    QString fError;
    // Set last by the job, after Ended: the edge that hands everything it did to the joining
    // thread in a form that thread checkers see as well.
    std::atomic<bool> fDone{false};
};

} // namespace qdx::vcl
