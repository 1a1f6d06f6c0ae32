/*
 * Builds and updates the small widgets that several dialogs have in common, keeping no state
 * between calls. A swatch passes through SetUpSwatch once and ShowSwatch for each new colour, and
 * SwatchColor turns a picked colour back into a document colour. The list helpers touch only the
 * list widget, so a caller must change its own data to match.
 */
#include "visual/dialogs/dialog_look.h"

#include "runtime/core/msg.h"
#include "runtime/model/label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <initializer_list>
#include <utility>

namespace qdx::vcl {

QFont TahomaFont(int aPixelSize, bool aBold) {
    QFont font(QStringLiteral("Tahoma"));
    // The hint steers Qt to another sans-serif font where Tahoma is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(aPixelSize);
    font.setBold(aBold);
    return font;
}

QDialogButtonBox* AddCloseButton(QDialog& aDialog, const QRect& aGeometry) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, &aDialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->setGeometry(aGeometry);
    box->button(QDialogButtonBox::Close)
        ->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Close")));
    // Push buttons in a dialog are auto-default unless told otherwise. The loop reaches only
    // buttons that exist by now, so call this after creating the others.
    for (QPushButton* button : aDialog.findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // Close has the reject role, so the box emits rejected; joining it to accept makes the dialog
    // end as accepted.
    QObject::connect(box, &QDialogButtonBox::rejected, &aDialog, &QDialog::accept);
    return box;
}

namespace {

void ShowMarks(std::initializer_list<std::pair<QAbstractButton*, const char*>> aMarks) {
    for (const auto& [button, key] : aMarks)
        if (button != nullptr) button->setText(TQDXMsg::GetDialogsValue(QLatin1String(key)));
}

} // namespace

void ShowStyleMarks(QAbstractButton* aBold, QAbstractButton* aItalic, QAbstractButton* aUnderline) {
    ShowMarks({{aBold, "BoldMark"}, {aItalic, "ItalicMark"}, {aUnderline, "UnderlineMark"}});
}

void ShowHorzMarks(QAbstractButton* aLeft, QAbstractButton* aCenter, QAbstractButton* aRight) {
    ShowMarks({{aLeft, "LeftMark"}, {aCenter, "CenterMark"}, {aRight, "RightMark"}});
}

void ShowVertMarks(QAbstractButton* aTop, QAbstractButton* aMiddle, QAbstractButton* aBottom) {
    ShowMarks({{aTop, "TopMark"}, {aMiddle, "MiddleMark"}, {aBottom, "BottomMark"}});
}

void SetUpSwatch(QFrame* aSwatch, QObject* aFilter) {
    aSwatch->setFrameShape(QFrame::Box);
    // Without this the Window colour that ShowSwatch sets would not be painted.
    aSwatch->setAutoFillBackground(true);
    aSwatch->setCursor(Qt::PointingHandCursor);
    aSwatch->installEventFilter(aFilter);
}

void ShowSwatch(QWidget* aSwatch, TAlphaColor aColor) {
    QPalette palette = aSwatch->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(aColor & 0xFFFFFFu));
    aSwatch->setPalette(palette);
}

TAlphaColor SwatchColor(const QColor& aColor) {
    // Red picked at half opacity, 0x80FF0000, becomes 0xFFFF0000.
    return 0xFF000000u | (aColor.rgb() & 0xFFFFFFu);
}

QStringList FontList(const TQDXBaseLabel* aLabel, QObject* aSender) {
    QStringList fonts;
    // A handler that adds no fonts leaves the list empty; the installed ones are not used then.
    if (aLabel && aLabel->OnGetFontListEvent)
        aLabel->OnGetFontListEvent(aSender, fonts);
    else
        fonts = QFontDatabase::families();
    return fonts;
}

void ShowFontName(QComboBox& aBox, const QString& aName) {
    int index = aBox.findText(aName);
    // The search is exact and case-sensitive. An empty name that is not listed keeps index -1,
    // which selects nothing.
    if (index < 0 && !aName.isEmpty()) {
        aBox.insertItem(0, aName);
        index = 0;
    }
    aBox.setCurrentIndex(index);
}

void AdjustUpDown(const QListWidget& aList, QAbstractButton& aUp, QAbstractButton& aDown) {
    const int count = aList.count();
    const int row = aList.currentRow();
    // With three entries, row 0 allows only down and row 2 only up; a single selected entry allows
    // neither.
    aUp.setEnabled(count > 0 && row != 0);
    aDown.setEnabled(count > 0 && row != count - 1);
}

void DropEntry(QListWidget& aList, int aRow) {
    // takeItem gives up ownership of the item, so it is deleted here.
    delete aList.takeItem(aRow);
    if (aList.count() > 0) aList.setCurrentRow(0);
}

void MoveEntry(QListWidget& aList, int aFrom, int aTo) {
    QListWidgetItem* item = aList.takeItem(aFrom);
    // aTo counts after the removal: moving 0 to 2 in A, B, C gives B, C, A.
    aList.insertItem(aTo, item);
    aList.setCurrentRow(aTo);
}

} // namespace qdx::vcl
