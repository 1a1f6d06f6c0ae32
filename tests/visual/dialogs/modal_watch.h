#pragma once

// Answers the modal windows a dialog opens while a test drives it: the handler runs from the
// modal window's own event loop, once the window is the active modal widget.

#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace qdx::test {

class TModalWatch {
public:
    // aHandler gets the active modal widget at every turn of the event loop and closes the kinds
    // it knows.
    explicit TModalWatch(std::function<void(QWidget*)> aHandler);
    ~TModalWatch();

    // The texts of the message boxes closed by a watch made with CloseMessageBoxes().
    QStringList Texts;

    // A watch that closes every QMessageBox and keeps its text.
    static std::unique_ptr<TModalWatch> CloseMessageBoxes();

private:
    std::function<void(QWidget*)> fHandler;
    QTimer fTimer;
};

// Makes aLocale the default for the life of the guard.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    ~TLocaleGuard() { QLocale::setDefault(fSaved); }

private:
    QLocale fSaved;
};

} // namespace qdx::test
