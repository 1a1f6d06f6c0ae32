/*
 * Edits one 32-bit colour, fColor, with the alpha in its top byte and red, green and blue in the
 * lower 24 bits. PickColor replaces the lower part and seAlphaChange the upper, each keeping the
 * other's bits. The swatch is painted from fColor through the event filter, so each change of the
 * colour ends with an update of it.
 */
#include "visual/dialogs/sel_color.h"

#include "runtime/core/msg.h"
#include "ui_sel_color.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace qdx::vcl {

TfSelColor::TfSelColor(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fSelColor>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fUi->paintColor->installEventFilter(this);
    connect(fUi->butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fUi->seAlpha, &QSpinBox::valueChanged, this, &TfSelColor::seAlphaChange);
}

TfSelColor::~TfSelColor() = default;

QSpinBox* TfSelColor::seAlpha() const {
    return fUi->seAlpha;
}
QPushButton* TfSelColor::butOK() const {
    return fUi->butOK;
}
QWidget* TfSelColor::paintColor() const {
    return fUi->paintColor;
}

void TfSelColor::Ini(TAlphaColor aColor) {
    // Setting the alpha field below fires valueChanged; the flag makes seAlphaChange ignore it, so
    // that loading a colour does not rewrite fColor.
    fIntro = true;
    setWindowTitle(TQDXMsg::GetPropValue(QStringLiteral("Color")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
    fUi->labAlpha->setText(TQDXMsg::GetPropValue(QStringLiteral("Alpha")));
    fColor = aColor;
    // For 0x80FF0000 the shift gives 128, the value the field shows.
    fUi->seAlpha->setValue(static_cast<int>(aColor >> 24));
    fUi->paintColor->update();
    fIntro = false;
}

void TfSelColor::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    // After the window is up, so the colour dialog opens over it.
    QTimer::singleShot(0, this, &TfSelColor::PickColor);
}

bool TfSelColor::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == fUi->paintColor) {
        if (aEvent->type() == QEvent::Paint) {
            paintColorPaint();
            // Returning true keeps the widget's own paint handling from running after the swatch
            // is drawn.
            return true;
        }
        if (aEvent->type() == QEvent::MouseButtonPress) {
            PickColor();
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfSelColor::PickColor() {
    QColorDialog dialog(QColor::fromRgb(fColor & 0x00FFFFFF), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return;
    const TAlphaColor rgb = dialog.selectedColor().rgb() & 0x00FFFFFF;
    // The picked colour brings no alpha of its own: 0x336699 with 128 in the field gives
    // 0x80336699. A cancelled pick returns above and leaves fColor as it was.
    fColor = rgb | (static_cast<TAlphaColor>(fUi->seAlpha->value()) << 24);
    fUi->paintColor->update();
}

void TfSelColor::seAlphaChange(int aValue) {
    if (fIntro) return;
    fColor = (fColor & 0x00FFFFFF) | (static_cast<TAlphaColor>(aValue) << 24);
    fUi->paintColor->update();
}

void TfSelColor::paintColorPaint() {
    QPainter painter(fUi->paintColor);
    painter.fillRect(fUi->paintColor->rect(), QColor::fromRgba(fColor));
}

} // namespace qdx::vcl
