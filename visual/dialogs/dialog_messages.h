#pragma once

// The message boxes and the name box the setup dialogs share.

#include "runtime/core/errors.h"

#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

class QWidget;

namespace qdx::vcl {

// True when the user answers Yes; aNo is the other button (No or Cancel).
bool AskYes(QWidget* aParent, const QString& aText, QMessageBox::StandardButton aNo);
void ShowError(QWidget* aParent, const QString& aText);
void ShowWarning(QWidget* aParent, const QString& aText);
// When a failure met at the edge of a slot or an event handler is shown: at once, or once
// control is back in the event loop, for a handler that is painting.
enum class TReportWhen : uint8_t { rwNow, rwLater };

// Shows aText over aParent. While one such message is open or waiting, further ones are dropped,
// so a failure repeated by every pointer move or paint shows once.
void ReportFailure(QWidget* aParent, const QString& aText, TReportWhen aWhen = TReportWhen::rwNow);

// Runs aAction where a slot or an event handler hands control back to Qt, which ends the program
// on an exception passing through its event loop: the failure is reported instead. True when
// aAction completed.
template <class F>
bool CatchAtEdge(QWidget* aParent, F&& aAction, TReportWhen aWhen = TReportWhen::rwNow) {
    try {
        std::forward<F>(aAction)();
        return true;
    } catch (const EQDXError& e) {
        ReportFailure(aParent, e.Text(), aWhen);
    } catch (const std::exception& e) {
        ReportFailure(aParent, QString::fromUtf8(e.what()), aWhen);
    }
    return false;
}

// The typed text; nothing when cancelled.
std::optional<QString> AskName(QWidget* aParent, const QString& aCaption, const QString& aPrompt);

} // namespace qdx::vcl
