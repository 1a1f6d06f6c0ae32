#include "modal_watch.h"

#include <QApplication>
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
    TModalWatch* self = watch.get();
    self->Answers = std::move(aAnswers);
    watch->fHandler = [self](QWidget* aModal) {
        if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
            self->Texts.append(box->text());
            box->done(QMessageBox::Ok);
            return;
        }
        auto* input = qobject_cast<QInputDialog*>(aModal);
        if (input == nullptr) return;
        self->Asked.append(input->windowTitle() + u'|' + input->labelText());
        std::optional<QString> answer;
        if (!self->Answers.empty()) {
            answer = self->Answers.front();
            self->Answers.pop_front();
        }
        if (answer) {
            input->setTextValue(*answer);
            input->accept();
        } else {
            input->reject();
        }
    };
    return watch;
}

} // namespace qdx::test
