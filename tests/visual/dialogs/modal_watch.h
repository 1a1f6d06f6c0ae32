#pragma once

// Answers the modal windows a dialog opens while a test drives it: the handler runs from the
// modal window's own event loop, once the window is the active modal widget.

#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qdx::test {

class TModalWatch {
public:
    // aHandler gets the active modal widget at every turn of the event loop and closes the kinds
    // it knows.
    explicit TModalWatch(std::function<void(QWidget*)> aHandler);
    ~TModalWatch();

    // The texts of the message boxes closed by a watch made with CloseMessageBoxes().
    QStringList Texts;

    // The answers still to give to input boxes (nothing: Cancel), and the boxes asked so far as
    // "caption|prompt", of a watch made with AnswerInputs().
    std::deque<std::optional<QString>> Answers;
    QStringList Asked;

    // A watch that closes every QMessageBox and keeps its text.
    static std::unique_ptr<TModalWatch> CloseMessageBoxes();
    // A watch that also answers every QInputDialog from aAnswers, Cancel once they run out.
    static std::unique_ptr<TModalWatch> AnswerInputs(std::deque<std::optional<QString>> aAnswers);
    // A watch that answers name boxes from aNames in turn (nothing, or no answer left: Cancel),
    // noting "caption|prompt" in aAsked, presses Yes on questions and closes every other
    // message box, noting the texts of all of them in aMessages.
    static std::unique_ptr<TModalWatch> AnswerNames(std::deque<std::optional<QString>>& aNames,
                                                    QStringList& aMessages, QStringList& aAsked);

private:
    std::function<void(QWidget*)> fHandler;
    QTimer fTimer;
};

// A control of a form by its name.
template <class T = QWidget> T* FormControl(const QWidget& aForm, const char* aName) {
    T* control = aForm.findChild<T*>(QString::fromLatin1(aName));
    EXPECT_NE(control, nullptr) << aName;
    return control;
}

// Answers a colour dialog with the next of a walk of hues (aHue, moved on first) or a file dialog
// with aFile, as a user picks one; false, answering nothing, for any other window.
bool AnswerColourOrFile(QWidget* aModal, int& aHue, const QString& aFile);

// Makes aLocale the default for the life of the guard.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    ~TLocaleGuard() { QLocale::setDefault(fSaved); }

private:
    QLocale fSaved;
};

} // namespace qdx::test
