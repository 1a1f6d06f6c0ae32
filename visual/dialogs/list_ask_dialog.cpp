/*
 * Lets the user add, delete and edit the questions of a label's data, with one combo to choose the
 * question, a memo for its text and another combo for its answer type. Ini has to run first, since
 * the handlers work on the label it stores. Shown() turns the current index into a document
 * question, CargaValues copies that question into the controls, and the edit handlers write each
 * change straight back. fIntro is raised while code fills the controls, so that the signals this
 * causes are not taken for user edits.
 */
#include "visual/dialogs/list_ask_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"
#include "ui_list_ask_dialog.h"
#include "visual/dialogs/dialog_messages.h"

#include <QShortcut>

namespace qdx::vcl {

TfListAsk::TfListAsk(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fListAsk>()) {
    fUi->setupUi(this);
    connect(fUi->cbListAsk, &QComboBox::currentIndexChanged, this, &TfListAsk::cbListAskChange);
    connect(fUi->memQuest, &QPlainTextEdit::textChanged, this, &TfListAsk::memQuestChange);
    connect(fUi->cbType, &QComboBox::currentIndexChanged, this, &TfListAsk::cbTypeChange);
    connect(fUi->butAdd, &QPushButton::clicked, this, &TfListAsk::butAddClick);
    connect(fUi->butDelete, &QPushButton::clicked, this, &TfListAsk::butDeleteClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this,
            &TfListAsk::butAddClick);
}

TfListAsk::~TfListAsk() = default;

void TfListAsk::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("AskList")));
    fUi->butAdd->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Add")) +
                         QStringLiteral(" (Ins)"));
    fUi->butDelete->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Delete")));
    fUi->labQuestion->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Quest")));
    fUi->labType->setText(TQDXMsg::GetDialogsValue(QStringLiteral("AnsType")));
    fUi->cbType->clear();
    // The row number in this combo is cast to and from TQDXAskType, so the order here must match
    // the enum's.
    for (const char* type : {"Text", "Integer", "Number", "DateTime"})
        fUi->cbType->addItem(TQDXMsg::GetListValue(QString::fromLatin1(type)));
}

void TfListAsk::Ini(TQDXBaseLabel* aLabel) {
    fLabel = aLabel;
    fIntro = true;
    // With -1 Shown() returns null, so signals fired while the combos are refilled cannot look up
    // an old index in the new label.
    fIdx = -1;
    FillLanguage();
    const TQDXData& data = *fLabel->Data();
    fUi->cbListAsk->clear();
    for (int32_t i = 1; i <= data.NumQuestions(); ++i)
        fUi->cbListAsk->addItem(data.GetAskField(i)->Name());
    fUi->cbListAsk->setCurrentIndex(data.NumQuestions() > 0 ? 0 : -1);
    fIdx = fUi->cbListAsk->currentIndex();
    CargaValues();
    fIntro = false;
}

TQDAskField* TfListAsk::Shown() const {
    // The combo counts from 0 and the document from 1: index 0 is GetAskField(1).
    return fIdx < 0 ? nullptr : fLabel->Data()->GetAskField(fIdx + 1);
}

void TfListAsk::CargaValues() {
    const TQDAskField* ask = Shown();
    fUi->memQuest->setPlainText(ask ? ask->Question() : QString());
    fUi->cbType->setCurrentIndex(ask ? static_cast<int>(ask->AskType()) : -1);
}

void TfListAsk::cbListAskChange() {
    const int selected = fUi->cbListAsk->currentIndex();
    if (fIntro || selected == fIdx) return;
    fIntro = true;
    fIdx = selected;
    CargaValues();
    fIntro = false;
}

void TfListAsk::memQuestChange() {
    if (TQDAskField* ask = Shown(); ask && !fIntro) ask->SetQuestion(fUi->memQuest->toPlainText());
}

void TfListAsk::cbTypeChange() {
    const int type = fUi->cbType->currentIndex();
    if (TQDAskField* ask = Shown(); ask && !fIntro && type >= 0)
        ask->SetAskType(static_cast<TQDXAskType>(type));
}

void TfListAsk::butAddClick() {
    const std::optional<QString> name =
        AskName(this, TQDXMsg::GetDialogsValue(QStringLiteral("NameQuest")),
                TQDXMsg::GetPropValue(QStringLiteral("Name")) + u':');
    if (!name || name->isEmpty()) return;
    TQDXData& data = *fLabel->Data();
    if (data.NameAskExists(*name)) {
        ShowError(this, TQDXMsg::GetErrorValue(QStringLiteral("SameName")));
        return;
    }
    if (!data.AddAskVal(*name)) return;
    fIntro = true;
    fUi->cbListAsk->addItem(*name);
    // The combo row doubles as the document position, so this relies on AddAskVal appending the
    // question.
    fUi->cbListAsk->setCurrentIndex(fUi->cbListAsk->count() - 1);
    fIdx = fUi->cbListAsk->currentIndex();
    // The new question shows its own (default) answer type, not an empty box.
    CargaValues();
    fIntro = false;
    fUi->memQuest->setFocus();
}

void TfListAsk::butDeleteClick() {
    if (fIdx < 0) return;
    if (!AskYes(this, TQDXMsg::GetActionsValue(QStringLiteral("DeleteQuest")), QMessageBox::Cancel))
        return;
    // The combo row is removed only once the document has deleted the question, so the two stay in
    // step.
    if (!fLabel->Data()->DeleteAsk(fIdx + 1)) return;
    fIntro = true;
    fUi->cbListAsk->removeItem(fIdx);
    const int count = fUi->cbListAsk->count();
    // The question before the deleted one is chosen: deleting index 2 selects 1, deleting index 0
    // selects the new 0.
    fUi->cbListAsk->setCurrentIndex(count == 0 ? -1 : std::max(0, fIdx - 1));
    // After index 0 is deleted the new choice is 0 again, which cbListAskChange would take as
    // already shown. No combo index equals -2, so the reload happens, even for an emptied combo at
    // -1.
    fIdx = -2;
    fIntro = false;
    cbListAskChange();
}

} // namespace qdx::vcl
