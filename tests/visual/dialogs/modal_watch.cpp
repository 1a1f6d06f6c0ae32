/*
 * Polls for the active modal window from a zero-interval timer and hands it to a handler, which
 * lets a test answer a dialog whose exec() is blocking it. A watch has to exist before the call
 * that opens the window, and destroying it ends the polling. The factories differ only in their
 * handlers, which keep references to the watch's own lists or to the caller's, so those lists must
 * outlive the watch.
 */
#include "modal_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace qdx::test {

TModalWatch::TModalWatch(std::function<void(QWidget*)> aHandler) : fHandler(std::move(aHandler)) {
    fTimer.setInterval(0);
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            fHandler(modal);
    });
    fTimer.start();
}

TModalWatch::~TModalWatch() {
    fTimer.stop();
}

std::unique_ptr<TModalWatch> TModalWatch::CloseMessageBoxes() {
    auto watch = std::make_unique<TModalWatch>(nullptr);
    TModalWatch* self = watch.get();
    // The handler keeps the raw pointer because the object stays at its heap address when the
    // unique_ptr moves to the caller.
    watch->fHandler = [self](QWidget* aModal) {
        auto* box = qobject_cast<QMessageBox*>(aModal);
        if (box == nullptr) return;
        self->Texts.append(box->text());
        box->done(QMessageBox::Ok);
    };
    return watch;
}

std::unique_ptr<TModalWatch>
TModalWatch::AnswerInputs(std::deque<std::optional<QString>> aAnswers) {
    auto watch = std::make_unique<TModalWatch>(nullptr);
    watch->Answers = std::move(aAnswers);
    // The temporary watch dies with this statement, before its timer can fire; the copied handler
    // refers to the lists of the watch returned here.
    watch->fHandler = AnswerNames(watch->Answers, watch->Texts, watch->Asked)->fHandler;
    return watch;
}

std::unique_ptr<TModalWatch> TModalWatch::AnswerNames(std::deque<std::optional<QString>>& aNames,
                                                      QStringList& aMessages, QStringList& aAsked) {
    return std::make_unique<TModalWatch>([&aNames, &aMessages, &aAsked](QWidget* aModal) {
        if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
            aMessages << box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->done(QMessageBox::Ok);
        } else if (auto* input = qobject_cast<QInputDialog*>(aModal)) {
            aAsked << input->windowTitle() + u'|' + input->labelText();
            const std::optional<QString> name = aNames.empty() ? std::nullopt : aNames.front();
            if (!aNames.empty()) aNames.pop_front();
            if (name) {
                input->setTextValue(*name);
                input->accept();
            } else {
                input->reject();
            }
        }
    });
}

bool AnswerColourOrFile(QWidget* aModal, int& aHue, const QString& aFile) {
    if (auto* colors = qobject_cast<QColorDialog*>(aModal)) {
        // The hue wraps within 0 to 359: 340 becomes 387 and then 27.
        aHue = (aHue + 47) % 360;
        colors->setCurrentColor(QColor::fromHsv(aHue, 200, 160));
        colors->accept();
        return true;
    }
    if (auto* files = qobject_cast<QFileDialog*>(aModal)) {
        files->selectFile(aFile);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version.
        static_cast<QDialog*>(files)->accept();
        return true;
    }
    return false;
}

} // namespace qdx::test
