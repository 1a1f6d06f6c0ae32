// The counters page of the label setup: counters are added, saved and deleted at once.

#include "runtime/core/msg.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"
#include "ui_labelling_dialog.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/labelling_dialog.h"

namespace qdx::vcl {

namespace {

// The limit is checked just once, before butAddCounterClick asks for a name; a label that already
// holds more is still listed in full.
constexpr int32_t kMaxCounters = 5;

} // namespace

// Rebuilds the list from the label, whose counters are numbered from 1 while list rows count from
// 0. The former fIntro is put back rather than cleared, because Ini calls this while it still
// holds the guard itself.
void TfLabelling::FillCounterList() {
    const bool intro = fIntro;
    // clear() and setCurrentRow() both report a row change; the guard makes ListBoxCountersClick
    // ignore it while the list is half built.
    fIntro = true;
    fUi->ListBoxCounters->clear();
    for (int32_t i = 1; i <= fLabel->CounterCount(); ++i)
        fUi->ListBoxCounters->addItem(fLabel->Counter(i)->Name());
    const bool any = fLabel->CounterCount() > 0;
    fUi->ListBoxCounters->setCurrentRow(any ? 0 : -1);
    fUi->butDeleteCounter->setEnabled(any);
    fIntro = intro;
    ShowCounter();
}

// fShownCounter is a list row, -1 for none, so row 2 stands for Counter(3). This holds only while
// list and label keep the same order, which is why adding and deleting change both together.
TQDXCounter* TfLabelling::ShownCounter() const {
    return fShownCounter < 0 ? nullptr : fLabel->Counter(fShownCounter + 1);
}

// Moves fShownCounter to the selected row and loads that counter into the fields. It drops the
// unsaved mark without asking, so a caller that wants to keep edits runs CheckSaveCounter first.
void TfLabelling::ShowCounter() {
    Ui::fLabelling& ui = *fUi;
    const bool intro = fIntro;
    fIntro = true;
    fShownCounter = ui.ListBoxCounters->currentRow();
    const TQDXCounter* counter = ShownCounter();
    ui.EdCounterName->setText(counter ? counter->Name() : QString());
    ui.seCounterStep->SetValInt64(counter ? counter->Step() : 1);
    ui.seNumFrom->SetValInt64(counter ? counter->NumFrom() : 0);
    ui.seNumTo->SetValInt64(counter ? counter->NumTo() : 0);
    ui.edTextBefore->setText(counter ? counter->TextBefore() : QString());
    ui.edTextAfter->setText(counter ? counter->TextAfter() : QString());
    ui.edFormat->setText(counter ? counter->Format() : QString());
    fIntro = intro;
    ui.butSaveCounter->setEnabled(false);
    fNeedSaveCounter = false;
}

void TfLabelling::EdCounterNameChange() {
    // With no counter shown there is nothing a save could write to.
    if (fIntro || ShownCounter() == nullptr) return;
    fUi->butSaveCounter->setEnabled(true);
    fNeedSaveCounter = true;
}

// A No leaves the mark set, so edits declined on a page change are asked about again when the
// dialog closes.
void TfLabelling::CheckSaveCounter() {
    if (fNeedSaveCounter &&
        AskYes(this, TQDXMsg::GetDialogsValue(QStringLiteral("SaveCounter")), QMessageBox::No))
        butSaveCounterClick();
}

// The list has already moved to the new row here, while fShownCounter still holds the old one
// until ShowCounter runs.
void TfLabelling::ListBoxCountersClick() {
    if (fIntro) return;
    // The edits belong to the counter shown until now, not to the one just chosen.
    CheckSaveCounter();
    ShowCounter();
}

void TfLabelling::butAddCounterClick() {
    if (fLabel->CounterCount() >= kMaxCounters) {
        ShowWarning(this, TQDXMsg::GetErrorValue(QStringLiteral("LimitCounters")));
        return;
    }
    // Must run before fIntro is set: butSaveCounterClick would otherwise create a counter instead
    // of saving the shown one.
    CheckSaveCounter();
    const std::optional<QString> name =
        AskName(this, TQDXMsg::GetDialogsValue(QStringLiteral("AddCounter")),
                TQDXMsg::GetPropValue(QStringLiteral("Name")));
    if (!name || name->isEmpty()) return;
    Ui::fLabelling& ui = *fUi;
    fIntro = true;
    ui.EdCounterName->setText(*name);
    ui.seCounterStep->SetValInt64(1);
    ui.seNumFrom->SetValInt64(0);
    ui.seNumTo->SetValInt64(0);
    ui.edTextBefore->clear();
    ui.edTextAfter->clear();
    ui.edFormat->clear();
    ui.seCounterStep->setFocus();
    // butSaveCounterClick returns nothing, so an unchanged count is how a refused name is noticed.
    const int32_t before = fLabel->CounterCount();
    butSaveCounterClick();
    fIntro = false;
    // A refused name leaves the fields to the counter still selected.
    if (fLabel->CounterCount() == before) ShowCounter();
}

// Works in two ways: with fIntro set, as butAddCounterClick calls it, it creates a counter;
// otherwise it writes to the shown one. Both check the name before anything is changed.
void TfLabelling::butSaveCounterClick() {
    Ui::fLabelling& ui = *fUi;
    const QString name = ui.EdCounterName->text();
    TQDXCounter* counter = nullptr;
    if (fIntro) {
        if (fLabel->CounterName(name, nullptr)) {
            ShowError(this, TQDXMsg::GetErrorValue(QStringLiteral("RepeatName")));
            return;
        }
        counter = new TQDXCounter(fLabel); // joins the document's counters
        ui.ListBoxCounters->addItem(name);
        ui.ListBoxCounters->setCurrentRow(ui.ListBoxCounters->count() - 1);
        // Set by hand, because the row change above is ignored under fIntro.
        fShownCounter = ui.ListBoxCounters->currentRow();
        ui.butDeleteCounter->setEnabled(true);
    } else {
        counter = ShownCounter();
        if (counter == nullptr) return;
        if (fLabel->CounterName(name, counter)) {
            ShowError(this, TQDXMsg::GetErrorValue(QStringLiteral("RepeatName")));
            return;
        }
        ui.ListBoxCounters->item(fShownCounter)->setText(name);
    }
    counter->SetName(name);
    counter->SetNumFrom(ui.seNumFrom->GetValInt64());
    counter->SetNumTo(ui.seNumTo->GetValInt64());
    // The cast loses nothing, as SetUpFieldRanges limits the step to 32 bits.
    counter->SetStep(static_cast<int32_t>(ui.seCounterStep->GetValInt64()));
    counter->SetFormat(ui.edFormat->text());
    counter->SetTextBefore(ui.edTextBefore->text());
    counter->SetTextAfter(ui.edTextAfter->text());
    // The setters may have adjusted the range.
    const bool intro = fIntro;
    fIntro = true;
    ui.seNumFrom->SetValInt64(counter->NumFrom());
    ui.seNumTo->SetValInt64(counter->NumTo());
    fIntro = intro;
    ui.butSaveCounter->setEnabled(false);
    fNeedSaveCounter = false;
}

void TfLabelling::butDeleteCounterClick() {
    TQDXCounter* counter = ShownCounter();
    if (counter == nullptr ||
        !AskYes(this, TQDXMsg::GetDialogsValue(QStringLiteral("DelCounter")), QMessageBox::No))
        return;
    // The row goes only after the label has let the counter go, so that rows and counters stay
    // paired.
    if (!fLabel->RemoveCounter(counter)) return;
    const bool intro = fIntro;
    fIntro = true;
    // takeItem hands the item over to the caller, who has to delete it.
    delete fUi->ListBoxCounters->takeItem(fShownCounter);
    const bool any = fUi->ListBoxCounters->count() > 0;
    fUi->ListBoxCounters->setCurrentRow(any ? 0 : -1);
    fUi->butDeleteCounter->setEnabled(any);
    fIntro = intro;
    ShowCounter();
}

} // namespace qdx::vcl
