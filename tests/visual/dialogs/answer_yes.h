/*
 * Clicks Yes in message boxes while a test runs. The returned object owns the watch and the texts
 * it gathers, so keep it until the boxes have appeared.
 */
#pragma once

#include "modal_watch.h"

#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace qdx::test {

// Answers every message box with Yes and keeps its text.
struct TYesAnswers {
    QStringList Texts;
    std::unique_ptr<TModalWatch> fWatch;
};

inline std::unique_ptr<TYesAnswers> AnswerYes() {
    auto answers = std::make_unique<TYesAnswers>();
    // The heap object stays put when its unique_ptr is moved.
    TYesAnswers* self = answers.get();
    answers->fWatch = std::make_unique<TModalWatch>([self](QWidget* aModal) {
        if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
            self->Texts.append(box->text());
            box->button(QMessageBox::Yes)->click();
        }
    });
    return answers;
}

} // namespace qdx::test
