/*
 * Runs the JSON editor around a single memo, which holds the only copy of the text. Parsing and
 * layout are left to the functions of json_object_text, whose empty result means that the text is
 * no object. Loading replaces the memo without a check; Format and Ok do the checking. Since Ok
 * accepts only text that parses, GetJson has an object to return after acceptance.
 */
#include "visual/dialogs/json_data_dialog.h"

#include "runtime/core/msg.h"
#include "ui_json_data_dialog.h"
#include "visual/dialogs/file_filter.h"
#include "visual/dialogs/json_object_text.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringDecoder>

namespace qdx::vcl {

TfJsonData::TfJsonData(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fJsonData>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    QFont font(QStringLiteral("Courier New"));
    // Where the named font is not installed, the hint makes Qt look for another fixed-pitch one.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    fUi->MemJson->setFont(font);
    connect(fUi->butOK, &QPushButton::clicked, this, &TfJsonData::butOKClick);
    connect(fUi->butFormat, &QPushButton::clicked, this, &TfJsonData::butFormatClick);
    connect(fUi->butLoad, &QPushButton::clicked, this, &TfJsonData::butLoadClick);
}

TfJsonData::~TfJsonData() = default;

QPlainTextEdit* TfJsonData::MemJson() const {
    return fUi->MemJson;
}

void TfJsonData::IniDialog(const QString& aJson) {
    FillLanguage();
    fUi->MemJson->setPlainText(IndentedJsonObject(aJson));
}

QString TfJsonData::GetJson() const {
    // Parses the memo afresh on each call, so the result follows the latest edit.
    return CompactJsonObject(fUi->MemJson->toPlainText());
}

QString TfJsonData::NotValidText() {
    return TQDXMsg::GetErrorValue(QStringLiteral("JsonNotValid"));
}

void TfJsonData::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("JsonData")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
    fUi->butLoad->setText(QStringLiteral("  ") +
                          TQDXMsg::GetDialogsValue(QStringLiteral("LoadJson")));
    fUi->butFormat->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Format")));
}

void TfJsonData::ShowNotValid() {
    // The place is empty for text that parses but is no object, such as "[1]"; the message then
    // stands alone.
    QMessageBox::warning(this, windowTitle(),
                         NotValidText() + JsonFaultPlace(fUi->MemJson->toPlainText()));
}

void TfJsonData::butOKClick() {
    const QString text = fUi->MemJson->toPlainText();
    // An empty memo ends like Cancel, so the opener gets no accepted empty text. Blanks alone are
    // not empty and go on to the check.
    if (text.isEmpty()) {
        reject();
        return;
    }
    if (!ParseJsonObject(text)) {
        ShowNotValid();
        return;
    }
    accept();
}

void TfJsonData::butFormatClick() {
    const QString indented = IndentedJsonObject(fUi->MemJson->toPlainText());
    // Emptiness is a clear sign of refusal, because even an empty object comes back as "{}". The
    // memo is left as it was, for the user to correct.
    if (indented.isEmpty()) {
        ShowNotValid();
        return;
    }
    // Replacing the text this way also clears the memo's undo history.
    fUi->MemJson->setPlainText(indented);
}

void TfJsonData::butLoadClick() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(FileDialogFilter(TQDXMsg::GetDialogsValue(QStringLiteral("FilterJson"))));
    dialog.setDefaultSuffix(QStringLiteral("json"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, windowTitle(), file.errorString());
        return;
    }
    // The file is taken as it stands, whether it is JSON or not; a byte-order mark is dropped.
    QStringDecoder utf8(QStringConverter::Utf8);
    // Bytes that are not valid UTF-8 become replacement characters instead of stopping the load.
    fUi->MemJson->setPlainText(utf8(file.readAll()));
}

} // namespace qdx::vcl
