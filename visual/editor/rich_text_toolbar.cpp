// The floating toolbar over a selected rich text: drawn by every paint pass, offered every left
// press first, with its size menu, font list and colour dialog.

#include "runtime/core/interfaces.h"
#include "runtime/core/msg.h"
#include "runtime/items/rich_text.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rich_text_restyle.h"
#include "visual/render/draw.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace qdx::vcl {
namespace {

// Fits the ten buttons: a margin of 4, nine steps of 30, a last button of 26 and a margin of 4
// make 304.
constexpr int kToolbarWidth = 304;
// A button of 22 with 4 above and below it.
constexpr int kToolbarHeight = 30;

// The buttons' captions by their names in the message catalogue; the first shows no word.
const char* const kToolbarCaptions[] = {nullptr,      "BoldMark", "ItalicMark", "UnderlineMark",
                                        "FontMark",   "SizeMark", "ColorMark",  "LeftMark",
                                        "CenterMark", "RightMark"};

// Escape on the font list's combo hides the list's form.
class TFontComboKeys : public QObject {
public:
    // The form is also the parent, so the filter is deleted together with it.
    explicit TFontComboKeys(QWidget* aForm) : QObject(aForm), fForm(aForm) {}

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Escape) {
            fForm->hide();
            // Ends the key press here, so the combo box doesn't get it as well.
            return true;
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    QWidget* fForm;
};

} // namespace

void TQDXBackEditor::DrawRichTextToolbar(QPainter& aCanvas) {
    // Cleared first and set again at the very end, so each early return leaves the toolbar hidden
    // for HandleToolbarClick, even though the rectangles of an earlier paint are still stored.
    fToolbarVisible = false;
    const TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXBaseRichText* rich = EditedRichText();
    if (label == nullptr || !fEditor->Options().Contains(TQDXEditorOption::eoRichToolbar) ||
        rich == nullptr)
        return;

    // The selection may have been made backwards, with its end before its start.
    int32_t start = std::min(fDrw->aSelStart, fDrw->aSelEnd);
    int32_t end = std::max(fDrw->aSelStart, fDrw->aSelEnd);
    NormalizeRichTextSelectionPositions(rich, start, end);
    if (start == end) start = end = fDrw->aPos;
    // A caret shows the format of the character after it, or of the last one at the end.
    if (start == end) {
        // With five characters and the caret at 5 this looks at character 4. For an empty text it
        // gives -1 and 0, which ShowsStyle cuts to an empty range, so no button is lit.
        start = std::min(start, static_cast<int32_t>(rich->GetPlainText().size()) - 1);
        end = start + 1;
    }
    // Built once for the three style questions, since it reads the whole markup.
    const std::vector<TStyledChar> chars = StyledChars(rich->GetRichText(), rich->BaseFormat());
    const bool lit[] = {ShowsStyle(chars, start, end, QStringLiteral("B")),
                        ShowsStyle(chars, start, end, QStringLiteral("I")),
                        ShowsStyle(chars, start, end, QStringLiteral("U"))};

    const TQDXPto& p1 = rich->GetPoint(1);
    const TQDXPto& p2 = rich->GetPoint(2);
    // The two points may lie either way round, so the smaller and larger coordinates are picked
    // instead of trusting their order.
    int x = ScreenMMX(std::min(p1.bX(), p2.bX()));
    const int top = ScreenMMY(std::min(p1.bY(), p2.bY()));
    const int bottom = ScreenMMY(std::max(p1.bY(), p2.bY()));
    // Leaves a gap of 4 pixels above the item. With the item's top at 20, y would be -14 and the
    // toolbar moves below.
    int y = top - kToolbarHeight - 4;
    if (x < 0) x = 0;
    if (x + kToolbarWidth > width()) x = width() - kToolbarWidth;
    // No room above the item: the toolbar goes below it.
    if (y < 0) y = bottom + 4;
    // Comes after the move below the item: one that reaches the bottom of the surface then has the
    // toolbar drawn over it.
    if (y + kToolbarHeight > height()) y = height() - kToolbarHeight;

    // Rebuilt at each paint. The order matters: HandleToolbarClick takes the index of a rectangle
    // as the number of its button.
    fToolbarRects.clear();
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    aCanvas.setFont(font);
    const QFontMetricsF metrics(font);
    aCanvas.setPen(QPen(QColor::fromRgba(0xFFC0C0C0), 1));
    aCanvas.setBrush(QColor::fromRgba(0xF0F0F0FF));
    aCanvas.drawRoundedRect(QRectF(x, y, kToolbarWidth, kToolbarHeight), 4, 4);
    for (int i = 0; i < 10; ++i) {
        const QRectF button(x + 4 + 30 * i, y + 4, 26, 22);
        fToolbarRects.push_back(button);
        // Buttons 1 to 3 are the toggles and follow the order of lit; the rest are drawn unlit.
        const bool on = i >= 1 && i <= 3 && lit[i - 1];
        aCanvas.setPen(QPen(QColor::fromRgba(0xFF808080), 1));
        aCanvas.setBrush(QColor::fromRgba(on ? 0xFFD8E8FF : 0xFFFFFFFF));
        aCanvas.drawRoundedRect(button, 3, 3);
        const QString caption = kToolbarCaptions[i] != nullptr
                                    ? TQDXMsg::GetDialogsValue(QLatin1String(kToolbarCaptions[i]))
                                    : QStringLiteral("...");
        aCanvas.setPen(Qt::black);
        // Centred by hand: 13 is half the button's width, and 16 puts the baseline in the lower
        // part of its 22 pixels.
        aCanvas.drawText(
            QPointF(button.left() + 13 - metrics.horizontalAdvance(caption) / 2, button.top() + 16),
            caption);
    }
    aCanvas.restore();
    fToolbarVisible = true;
}

// True means the press was on a button and is used up, even when the button then had nothing to
// do. A press on the border or between two buttons gives false.
bool TQDXBackEditor::HandleToolbarClick(int32_t X, int32_t Y) {
    if (!fToolbarVisible || fToolbarRects.empty()) return false;
    const auto hit = std::find_if(fToolbarRects.begin(), fToolbarRects.end(),
                                  [&](const QRectF& r) { return r.contains(QPointF(X, Y)); });
    if (hit == fToolbarRects.end()) return false;
    const auto button = static_cast<int>(hit - fToolbarRects.begin());
    TQDXBaseRichText* rich = EditedRichText();
    // The toolbar was drawn at an earlier paint, and there may be no edited rich text by now.
    if (rich == nullptr) return true;
    TQDXLabelVCL* label = fEditor->Kestro();
    TQDXDraw& drw = *fDrw;
    const int32_t start = std::min(drw.aSelStart, drw.aSelEnd);
    const int32_t end = std::max(drw.aSelStart, drw.aSelEnd);
    static const QString kTags[] = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U")};
    switch (button) {
    case 0:
        label->DoDblClick();
        break;
    case 1:
    case 2:
    case 3: {
        const QString& tag = kTags[button - 1];
        if (ApplyRichTextFormat(rich, start, end, QLatin1Char('<') + tag + QLatin1Char('>'),
                                QStringLiteral("</") + tag + QLatin1Char('>'))) {
            // Refreshes the edited copy of the text from the item before the label is told to
            // update.
            drw.aTxt = rich->GetPlainText();
            label->UpdateEditing(true);
        }
        break;
    }
    case 4:
        // Without a selection there is nothing to give a font to, so this does what button 0 does.
        if (start == end)
            label->DoDblClick();
        else
            ShowFontCombo();
        break;
    case 5:
        if (start != end) {
            CreateToolbarPopups();
            // popup() returns at once; the choice arrives later through the menu's triggered
            // signal and OnSizeMenuClick.
            fSizePopup->popup(fPopupPos ? fPopupPos() : QCursor::pos());
        }
        break;
    case 6:
        if (start != end) {
            // The dialog's first colour, from the weakest source to the strongest: black, the
            // item's own font colour, then the colour of the format at the start of the selection.
            // Both indices are checked before use, so a position without a segment or format keeps
            // the weaker one.
            TAlphaColor color = 0xFF000000;
            if (const auto* font = dynamic_cast<const IQDXFont*>(rich))
                color = font->GetFontColor();
            int32_t segment = -1, offset = 0;
            if (rich->GetSegmentAtPlainPos(start, segment, offset) && segment >= 0 &&
                segment < static_cast<int32_t>(rich->DrawSegments().size())) {
                const int32_t format = rich->DrawSegments()[static_cast<size_t>(segment)].FormatIdx;
                if (format >= 0 && format < static_cast<int32_t>(rich->Formats().size()))
                    color = rich->Formats()[static_cast<size_t>(format)].FontColor;
            }
            QColorDialog dialog(QColor::fromRgba(color));
            // exec() blocks until the dialog closes. The chosen colour is made fully opaque before
            // it is applied.
            if (dialog.exec() == QDialog::Accepted &&
                ApplyRichTextColorFormat(rich, start, end, QStringLiteral("FC"),
                                         dialog.selectedColor().rgba() | 0xFF000000u))
                label->UpdateEditing(true);
        }
        break;
    // Buttons 7 to 9, which index kAligns from 0. Alignment belongs to a paragraph, so it goes by
    // the caret position and needs no selection.
    default: {
        static const TQDXHorzAlign kAligns[] = {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter,
                                                TQDXHorzAlign::haRight};
        if (ApplyRichTextAlignment(rich, drw.aPos, kAligns[button - 7])) label->UpdateEditing(true);
        break;
    }
    }
    // Schedules a paint, which works out the lit buttons again.
    update();
    return true;
}

void TQDXBackEditor::CreateToolbarPopups() {
    // Built at the first use and kept; the surface is the menu's parent and deletes it.
    if (fSizePopup != nullptr) return;
    fSizePopup = new QMenu(this);
    for (int size = 4; size <= 15; ++size) {
        QAction* item = fSizePopup->addAction(QStringLiteral("%1 mm").arg(size));
        // OnSizeMenuClick reads the number from here, so the caption can change without touching
        // it.
        item->setData(size);
    }
    // The menu and the list deliver their choices outside the surface's own events.
    connect(fSizePopup, &QMenu::triggered, this,
            [this](QAction* aItem) { CatchAtEdge(this, [&] { OnSizeMenuClick(aItem); }); });
}

void TQDXBackEditor::OnSizeMenuClick(QAction* aItem) {
    if (aItem != nullptr) EditingStep([&] { ApplySizeToSelection(aItem->data().toInt()); });
}

void TQDXBackEditor::ShowFontCombo() {
    if (!fFontComboForm) {
        // Has no parent widget, so the unique_ptr is its owner; the combo box and the key filter
        // are deleted with it.
        fFontComboForm = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        fFontComboForm->setAutoFillBackground(true);
        QPalette palette = fFontComboForm->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        fFontComboForm->setPalette(palette);
        auto* layout = new QHBoxLayout(fFontComboForm.get());
        layout->setContentsMargins(4, 4, 4, 4);
        // Keeps the form at the size its layout asks for.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        fFontCombo = new QComboBox(fFontComboForm.get());
        fFontCombo->setFixedWidth(200);
        layout->addWidget(fFontCombo);
        // activated comes from a choice by the user, also when the same entry is picked again.
        // Filling the list and setting the index below don't send it, so opening the list applies
        // no font.
        connect(fFontCombo, &QComboBox::activated, this,
                [this] { CatchAtEdge(this, [this] { FontComboChanged(); }); });
        fFontCombo->installEventFilter(new TFontComboKeys(fFontComboForm.get()));
    }
    QStringList names;
    const TQDXLabelVCL* label = fEditor->Kestro();
    // The list is read again at each opening: from the label's handler where one is set, otherwise
    // the installed families.
    if (label != nullptr && label->OnGetFontListEvent)
        label->OnGetFontListEvent(this, names);
    else
        names = QFontDatabase::families();
    fFontCombo->clear();
    fFontCombo->addItems(names);
    if (!names.isEmpty()) fFontCombo->setCurrentIndex(0);

    // Kept on the screen near its edges.
    QPoint at = fPopupPos ? fPopupPos() : QCursor::pos();
    // Settles the form's size, which the clamping below depends on.
    fFontComboForm->adjustSize();
    if (const QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at)
                                                              : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a form 208
        // wide goes no further right than 1712. The inner max keeps the upper bound from falling
        // below the lower one when the form is wider than the screen, which std::clamp doesn't
        // allow.
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - fFontComboForm->width())));
        at.setY(std::clamp(at.y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - fFontComboForm->height())));
    }
    fFontComboForm->move(at);
    fFontComboForm->show();
    fFontCombo->setFocus();
    // The list can only drop down from a combo box that is already shown, so this comes last.
    fFontCombo->showPopup();
}

void TQDXBackEditor::FontComboChanged() {
    const QString name = fFontCombo->currentText();
    if (!name.isEmpty()) EditingStep([&] { ApplyFontNameToSelection(name); });
    // Hidden for an empty name too; the form itself is kept for the next use.
    fFontComboForm->hide();
}

} // namespace qdx::vcl
