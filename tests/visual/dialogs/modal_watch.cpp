#include "modal_watch.h"

#include <QApplication>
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

} // namespace qdx::test
