/*
 * Shows a text in a plain editor with two buttons, once Ini has filled it. The size wanted for
 * plain text waits in fOuterSize until setVisible, which can subtract the window frame from it.
 * Each showing puts the focus in the editor, so typing can start at once.
 */
#include "visual/dialogs/mem_dialog.h"

#include "runtime/core/msg.h"
#include "ui_mem_dialog.h"

#include <QKeyEvent>
#include <QWindow>

namespace qdx::vcl {

namespace {

QFont MemFont(int aPixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // Set in pixels rather than points, so the size does not follow the screen's reported
    // resolution.
    font.setPixelSize(aPixelSize);
    return font;
}

} // namespace

TfMem::TfMem(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fMem>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setFont(MemFont(11));
    fUi->MemText->setFont(MemFont(13));
}

TfMem::~TfMem() = default;

QPlainTextEdit* TfMem::MemText() const {
    return fUi->MemText;
}
QPushButton* TfMem::butOK() const {
    return fUi->butOK;
}
QPushButton* TfMem::butCancel() const {
    return fUi->butCancel;
}

void TfMem::Ini(const QString& aText, bool IsRichText) {
    // For rich text nothing is set: a default QSize is invalid, and setVisible then keeps the
    // form's own size.
    if (!IsRichText) fOuterSize = QSize(440, 340);
    FillLanguage();
    fUi->MemText->setPlainText(aText);
}

void TfMem::FillLanguage() {
    setWindowTitle(TQDXMsg::GetPropValue(QStringLiteral("Text")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
}

void TfMem::setVisible(bool aVisible) {
    if (aVisible && fOuterSize.isValid()) {
        // The frame is known once the window exists; the dialog is centred after this.
        winId();
        const QMargins frame = windowHandle()->frameMargins();
        // resize() takes the size without the frame: with side frames of 8 pixels each, an outer
        // width of 440 becomes 424.
        resize(fOuterSize.width() - frame.left() - frame.right(),
               fOuterSize.height() - frame.top() - frame.bottom());
        // Used once, so showing the dialog again keeps a size the user has chosen since.
        fOuterSize = QSize();
    }
    QDialog::setVisible(aVisible);
}

void TfMem::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    fUi->MemText->setFocus(Qt::OtherFocusReason);
}

void TfMem::keyPressEvent(QKeyEvent* aEvent) {
    // Neither button is the cancel button: only they and the close box end the dialog.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        aEvent->accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

} // namespace qdx::vcl
