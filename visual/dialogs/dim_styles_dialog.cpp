/*
 * Edits the dimension styles of a label, writing each change straight into the style the label
 * holds as active and redrawing the sample. Ini has to be called before use: it sets the label,
 * fills the lists and loads the active style through ShowStyle. From then on a control's handler
 * calls a setter of the style and then Draw, which paints into fBmp; the event filter copies that
 * image to paintLab. Two flags keep this in order: fIntro silences handlers while code fills the
 * controls, and fDrawing guards the image.
 */
#include "visual/dialogs/dim_styles_dialog.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/model/dim_style.h"
#include "ui_dim_styles_dialog.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/confirm_delete.h"
#include "visual/dialogs/dialog_look.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <cmath>

namespace qdx::vcl {

namespace {

constexpr int kHeadTypeCount = 12;
// Above, below, middle and middle-remove: the list leaves out the last two positions.
constexpr int kOfferedTextPositions = 4;

// Swatches and head glyphs show a colour without its alpha: 0x80FF0000 appears as solid red here,
// while the sample draws it half transparent.
QColor DimSwatchColor(TAlphaColor aColor) {
    return QColor::fromRgb(aColor & 0x00FFFFFF);
}

} // namespace

TfDimStls::TfDimStls(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fDimStls>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fBmp = QImage(fUi->paintLab->size(), QImage::Format_ARGB32_Premultiplied);
    fBmp.fill(Qt::white);
    // This pen outlines the first sample; each drawing then leaves its own dimension pen here for
    // the next.
    aP = QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap);
    fUi->paintLab->installEventFilter(this);
    fUi->cbHeadType->setIconSize(QSize(100, 16));

    SetUpControls();
    WireStyleEdits();

    // Only typing renames: picking an entry also replaces the box's text. The entries keep the
    // names they were filled with.
    fUi->cbDimStyles->setInsertPolicy(QComboBox::NoInsert);
    connect(fUi->cbDimStyles->lineEdit(), &QLineEdit::textEdited, this,
            &TfDimStls::cbDimStylesChange);
    // activated comes only from the user's pick, not from setCurrentIndex, so Ini, adding and
    // deleting can move the box without switching the style.
    connect(fUi->cbDimStyles, &QComboBox::activated, this, &TfDimStls::cbDimStylesSelect);
    connect(fUi->seAddStyle, &QToolButton::clicked, this, &TfDimStls::seAddStyleClick);
    connect(fUi->seDelStyle, &QToolButton::clicked, this, &TfDimStls::seDelStyleClick);
}

void TfDimStls::SetUpControls() {
    // Lengths are millimetres, the arrow opening degrees.
    const QString mm = SymUnit(TQDXUnits::unMM, true);
    const QString degrees = QString(QChar(0x00B0));
    const struct {
        TQDXSpinEditFloat* fSpin;
        int fDigits;
        long double fStep;
        QString fUnit;
    } spins[] = {
        {fUi->seFontHeight, 2, 0.1L, mm},  {fUi->seHeadSize, 2, 0.1L, mm},
        {fUi->seArrowOpen, 0, 1, degrees}, {fUi->seExtSize, 2, 0.5L, mm},
        {fUi->seExtGap, 2, 0.5L, mm},      {fUi->seDimBreak, 2, 0.5L, mm},
        {fUi->seDimPenWidth, 2, 0.1L, mm}, {fUi->seExtPenWidth, 2, 0.1L, mm},
    };
    for (const auto& spin : spins) {
        spin.fSpin->SetDigits(spin.fDigits);
        spin.fSpin->SetIncrement(spin.fStep);
        spin.fSpin->SetUnit(spin.fUnit);
        TQDXSpinEditFloat* edit = spin.fSpin;
        connect(edit, &TQDXSpinEditFloat::ValueTyped, this,
                [this, edit](long double aValue) { SpinChange(edit, aValue); });
    }
    for (QFrame* swatch : {fUi->ShColFontColor, fUi->shDimColor, fUi->shExtColor, fUi->shFillColor,
                           fUi->shHeadColor}) {
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        swatch->installEventFilter(this);
    }
}

// textChanged, currentIndexChanged and toggled also fire when code sets a value, so each handler
// returns while fIntro is set. Without that, clearing and refilling the lists would write passing
// values into the style.
void TfDimStls::WireStyleEdits() {
    // Each change goes to the active style at once, then the sample is drawn again.
    const auto text = [this](QLineEdit* aEdit, void (TQDXDimStyle::*aSetter)(const QString&)) {
        connect(aEdit, &QLineEdit::textChanged, this, [this, aSetter](const QString& aText) {
            if (fIntro) return;
            (Style()->*aSetter)(aText);
            Draw();
        });
    };
    text(fUi->edPrefix, &TQDXDimStyle::SetPrefix);
    text(fUi->edFormat, &TQDXDimStyle::SetFormat);
    text(fUi->edSuffix, &TQDXDimStyle::SetSuffix);
    connect(fUi->cbFontName, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (fIntro) return;
        Style()->SetFontName(aText);
        Draw();
    });
    // Clearing a list reports -1, which stands for no choice. Otherwise the position in the list
    // is cast to the enum, so the entries have to stand in the enum's order.
    connect(fUi->cbHeadType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (fIntro || aIndex < 0) return;
        Style()->SetHeadType(static_cast<TQDXTermType>(aIndex));
        Draw();
    });
    connect(fUi->cbLineType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (fIntro || aIndex < 0) return;
        Style()->SetDimLineType(static_cast<TQDLineType>(aIndex));
        Draw();
    });
    connect(fUi->cbPosText, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (fIntro || aIndex < 0) return;
        Style()->SetTextPos(static_cast<TQDXTextPos>(aIndex));
        Draw();
    });
    const auto toggle = [this](QToolButton* aButton, void (TQDXDimStyle::*aSetter)(bool)) {
        connect(aButton, &QToolButton::toggled, this, [this, aSetter](bool aDown) {
            if (fIntro) return;
            (Style()->*aSetter)(aDown);
            Draw();
        });
    };
    toggle(fUi->SBColBold, &TQDXDimStyle::SetBold);
    toggle(fUi->SBColItalic, &TQDXDimStyle::SetItalic);
    toggle(fUi->SBColUnderline, &TQDXDimStyle::SetUnderline);
}

// From here on Draw returns at once and the filter copies nothing: the image and fUi go before the
// child widgets, which the base class deletes.
TfDimStls::~TfDimStls() {
    fDrawing = true;
}

// Asked anew on each use, since selecting, adding or deleting can change which style is active.
// The label has to be set first.
TQDXDimStyle* TfDimStls::Style() const {
    return fLabel->GetActiveDimStyle();
}

void TfDimStls::Ini(TQDXLabelVCL* aLabel) {
    fLabel = aLabel;
    fLabel->ResetDimStyles();
    // Filling an empty combo box selects its first entry; fIntro keeps that passing selection out
    // of the style until ShowStyle loads the real values.
    fIntro = true;
    FillLanguage();
    FillFonts();
    FillHeadTypes();
    // Styles are counted from 1, but list entries and ActiveDimStyle from 0: the third style is
    // read as GetDimStyle(3) and becomes entry 2. The whole list is rebuilt, so Ini can run again.
    fUi->cbDimStyles->clear();
    for (int i = 1; i <= fLabel->GetDimStylesCount(); ++i)
        fUi->cbDimStyles->addItem(fLabel->GetDimStyle(i)->Name());
    fUi->cbDimStyles->setCurrentIndex(fLabel->ActiveDimStyle());
    fIntro = false;
    ShowStyle();
}

void TfDimStls::FillLanguage() {
    const auto prop = [](const char* aKey) {
        return TQDXMsg::GetPropValue(QString::fromLatin1(aKey));
    };
    setWindowTitle(prop("DimStyles"));
    fUi->labActiveDim->setText(prop("ActiveDimStyle"));
    fUi->labFontName->setText(prop("FontName"));
    fUi->labFontHeight->setText(prop("FontHeight"));
    fUi->labPrefix->setText(prop("Prefix"));
    fUi->labFormat->setText(prop("Format"));
    fUi->labSuffix->setText(prop("Suffix"));
    fUi->labLineType->setText(prop("LineType"));
    fUi->labPosText->setText(prop("TextPos"));
    fUi->labHeadType->setText(prop("HeadType"));
    fUi->labHeadSize->setText(prop("HeadSize"));
    fUi->labDimColor->setText(prop("DimColor"));
    fUi->labArrowOpen->setText(prop("ArrowOpen"));
    fUi->labExtColor->setText(prop("ExtColor"));
    fUi->labExtSize->setText(prop("ExtSize"));
    fUi->labFillColor->setText(prop("BackColor"));
    fUi->labExtGap->setText(prop("ExtGap"));
    fUi->labHeadColor->setText(prop("HeadColor"));
    fUi->labDimBreak->setText(prop("DimBreak"));
    fUi->labDimPenWidth->setText(prop("DimPenWidth"));
    fUi->labExtPenWidth->setText(prop("ExtPenWidth"));
    ShowStyleMarks(fUi->SBColBold, fUi->SBColItalic, fUi->SBColUnderline);
    QStringList lines;
    FillList(TQDListProp::lpLine, lines);
    fUi->cbLineType->clear();
    fUi->cbLineType->addItems(lines);
    QStringList positions;
    FillList(TQDListProp::lpTextPos, positions);
    fUi->cbPosText->clear();
    fUi->cbPosText->addItems(positions.mid(0, kOfferedTextPositions));
}

void TfDimStls::FillFonts() {
    QStringList fonts;
    if (fLabel->OnGetFontListEvent)
        fLabel->OnGetFontListEvent(this, fonts);
    else
        fonts = QFontDatabase::families();
    fUi->cbFontName->clear();
    fUi->cbFontName->addItems(fonts);
}

// The list shows each head as a glyph in the style's head and fill colours.
void TfDimStls::FillHeadTypes() {
    const TQDXDimStyle* style = Style();
    const QSize size = fUi->cbHeadType->iconSize();
    // Only the first call adds entries. Later ones swap the icons in place, which keeps the
    // entries and the current choice.
    const bool fill = fUi->cbHeadType->count() == 0;
    for (int i = 0; i < kHeadTypeCount; ++i) {
        QPixmap glyph(size);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawHeadGlyph(painter, QRect(QPoint(0, 0), size), i, DimSwatchColor(style->HeadColor()),
                      DimSwatchColor(style->FillColor()));
        painter.end();
        if (fill)
            fUi->cbHeadType->addItem(QIcon(glyph), QString());
        else
            fUi->cbHeadType->setItemIcon(i, QIcon(glyph));
    }
}

void TfDimStls::SetSwatch(QFrame* aSwatch, TAlphaColor aColor) {
    QPalette palette = aSwatch->palette();
    palette.setColor(QPalette::Window, DimSwatchColor(aColor));
    aSwatch->setPalette(palette);
}

void TfDimStls::ShowSpin(TQDXSpinEditFloat* aSpin, float aValue) {
    // A spin box without decimals takes the nearest whole number, halves away from zero: 22.5
    // shows as 23.
    if (aSpin->Digits() == 0)
        aSpin->SetValInt64(std::lround(aValue));
    else
        aSpin->SetValue(aValue);
}

// Loads the active style into the controls and redraws once at the end instead of once per
// control. It does not move cbDimStyles, so that box has to be on the right entry already.
void TfDimStls::ShowStyle() {
    const TQDXDimStyle* style = Style();
    fIntro = true;
    ShowSpin(fUi->seFontHeight, style->GetFontHeight());
    ShowFontName(*fUi->cbFontName, style->FontName());
    SetSwatch(fUi->ShColFontColor, style->FontColor());
    fUi->SBColBold->setChecked(style->Bold());
    fUi->SBColItalic->setChecked(style->Italic());
    fUi->SBColUnderline->setChecked(style->Underline());
    fUi->edPrefix->setText(style->Prefix());
    fUi->edFormat->setText(style->Format());
    fUi->edSuffix->setText(style->Suffix());
    ShowSpin(fUi->seHeadSize, style->GetHeadSize());
    SetSwatch(fUi->shExtColor, style->ExtColor());
    SetSwatch(fUi->shDimColor, style->DimColor());
    SetSwatch(fUi->shFillColor, style->FillColor());
    SetSwatch(fUi->shHeadColor, style->HeadColor());
    FillHeadTypes();
    fUi->cbHeadType->setCurrentIndex(static_cast<int>(style->HeadType()));
    ShowSpin(fUi->seExtSize, style->GetExtSize());
    ShowSpin(fUi->seExtGap, style->GetExtGap());
    ShowSpin(fUi->seArrowOpen, style->ArrowOpen());
    ShowSpin(fUi->seDimBreak, style->GetDimBreak());
    fUi->cbLineType->setCurrentIndex(static_cast<int>(style->DimLineType()));
    const int pos = static_cast<int>(style->TextPos());
    // The last two positions are not in the list. They show as no choice, and with fIntro set the
    // style keeps its own position.
    fUi->cbPosText->setCurrentIndex(pos < kOfferedTextPositions ? pos : -1);
    ShowSpin(fUi->seDimPenWidth, style->GetDimPenWidth());
    ShowSpin(fUi->seExtPenWidth, style->GetExtPenWidth());
    fIntro = false;
    fDrawing = false;
    Draw();
}

// Sends the typed value to the matching setter and reads it back, since a setter may limit it. The
// control is rewritten only when the stored value differs, so text that was accepted is not
// reformatted while the user types.
void TfDimStls::SpinChange(TQDXSpinEditFloat* aSpin, long double aValue) {
    if (fIntro || fLabel == nullptr) return;
    TQDXDimStyle* style = Style();
    const auto value = static_cast<float>(aValue);
    float stored = 0;
    if (aSpin == fUi->seArrowOpen) {
        // Rounds to whole degrees and holds the result within int16_t, so 40000 becomes 32767
        // instead of wrapping in the cast.
        style->SetArrowOpen(static_cast<int16_t>(
            std::clamp<long>(std::lround(static_cast<double>(aValue)), -32768, 32767)));
        stored = style->ArrowOpen();
    } else if (aSpin == fUi->seFontHeight) {
        style->SetFontHeight(value);
        stored = style->GetFontHeight();
    } else if (aSpin == fUi->seHeadSize) {
        style->SetHeadSize(value);
        stored = style->GetHeadSize();
    } else if (aSpin == fUi->seDimBreak) {
        style->SetDimBreak(value);
        stored = style->GetDimBreak();
    } else if (aSpin == fUi->seDimPenWidth) {
        style->SetDimPenWidth(value);
        stored = style->GetDimPenWidth();
    } else if (aSpin == fUi->seExtPenWidth) {
        style->SetExtPenWidth(value);
        stored = style->GetExtPenWidth();
    } else if (aSpin == fUi->seExtGap) {
        style->SetExtGap(value);
        stored = style->GetExtGap();
    } else if (aSpin == fUi->seExtSize) {
        style->SetExtSize(value);
        stored = style->GetExtSize();
    }
    fIntro = true;
    // The clamped value is shown back; a value being typed that the setter kept stays as typed.
    const float shown = aSpin->Digits() == 0 ? std::round(value) : value;
    if (std::fabs(shown - stored) > 0.0005f) ShowSpin(aSpin, stored);
    // The extension size lowers the gap with it.
    if (aSpin == fUi->seExtSize &&
        std::fabs(static_cast<float>(fUi->seExtGap->GetValue()) - style->GetExtGap()) > 0.0005f)
        ShowSpin(fUi->seExtGap, style->GetExtGap());
    fIntro = false;
    Draw();
}

bool TfDimStls::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == fUi->paintLab && aEvent->type() == QEvent::Paint) {
        // While fDrawing is set the image may be half painted, so it is not copied.
        if (!fDrawing && !fBmp.isNull()) {
            QPainter painter(fUi->paintLab);
            painter.drawImage(0, 0, fBmp);
        }
        // True stops the widget from painting itself over the sample.
        return true;
    }
    if (aEvent->type() == QEvent::MouseButtonPress) {
        if (auto* swatch = qobject_cast<QFrame*>(aWatched); swatch != nullptr && !fIntro) {
            SwatchMouseDown(swatch);
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfDimStls::SwatchMouseDown(QFrame* aSwatch) {
    if (fLabel == nullptr) return;
    QColorDialog dialog(aSwatch->palette().color(QPalette::Window), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // The alpha is forced to opaque: a picked 0x336699 is stored as 0xFF336699. A translucent
    // colour thus turns solid once a choice is accepted.
    const TAlphaColor color = 0xFF000000u | (dialog.selectedColor().rgb() & 0x00FFFFFF);
    SetSwatch(aSwatch, color);
    TQDXDimStyle* style = Style();
    if (aSwatch == fUi->ShColFontColor)
        style->SetFontColor(color);
    else if (aSwatch == fUi->shDimColor)
        style->SetDimColor(color);
    else if (aSwatch == fUi->shExtColor)
        style->SetExtColor(color);
    else if (aSwatch == fUi->shFillColor)
        style->SetFillColor(color);
    else
        style->SetHeadColor(color);
    // Only these two colours appear in the head glyphs, so only they call for new icons.
    if (aSwatch == fUi->shFillColor || aSwatch == fUi->shHeadColor) {
        fIntro = true;
        FillHeadTypes();
        fIntro = false;
    }
    Draw();
}

void TfDimStls::cbDimStylesChange(const QString& aText) {
    if (fIntro || fLabel == nullptr) return;
    Style()->SetName(aText);
    Draw();
}

// The entry's position is the label's index, counted from 0. The controls are reloaded only when
// the label reports the switch as done.
void TfDimStls::cbDimStylesSelect(int aIndex) {
    if (fLabel->SetActiveDimStyle(static_cast<int16_t>(aIndex))) ShowStyle();
}

void TfDimStls::seAddStyleClick() {
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, TQDXMsg::GetDialogsValue(QStringLiteral("AddDimStyle")),
        TQDXMsg::GetPropValue(QStringLiteral("Name")), QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty()) return;
    fIntro = true;
    // The label goes to the constructor and the pointer is not kept here. The entry is appended at
    // the end, where its position has to match the style's index in the label, since selecting and
    // deleting go by position.
    new TQDXDimStyle(fLabel, name, 0xFF808080, 0xFF808080, true, true);
    fUi->cbDimStyles->addItem(name);
    fUi->cbDimStyles->setCurrentIndex(fUi->cbDimStyles->count() - 1);
    fIntro = false;
    ShowStyle();
}

void TfDimStls::seDelStyleClick() {
    if (!ConfirmDelete(this, Style()->ID() == 1,
                       TQDXMsg::GetErrorValue(QStringLiteral("DelDefStyle")),
                       TQDXMsg::GetDialogsValue(QStringLiteral("DelStyle"))))
        return;
    // Read before the deletion, while it still names the entry to remove: with the third style
    // active it is 2.
    const int index = fLabel->ActiveDimStyle();
    try {
        // A refusal and an error both return before the entry is removed, so the list keeps
        // showing the style.
        if (!fLabel->DeleteActiveDimStyle()) return;
    } catch (const EQDXError& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    fIntro = true;
    fUi->cbDimStyles->removeItem(index);
    fUi->cbDimStyles->setCurrentIndex(0);
    fIntro = false;
    ShowStyle();
}

// Does nothing without a label. Setting fDrawing also turns away a second Draw that comes in while
// the first one runs.
void TfDimStls::Draw() {
    if (fDrawing || fLabel == nullptr) return;
    fDrawing = true;
    fSample = DrawDimSample(fBmp, *Style(), aP);
    fDrawing = false;
    // update only queues a repaint; the copy to the screen happens later in eventFilter, after
    // fDrawing is cleared.
    fUi->paintLab->update();
}

// The accessors hand out widgets that belong to the dialog, so callers must not delete them or use
// them past its life. Moving this box by code does not switch the style, as only a user's pick
// sends activated.
QComboBox* TfDimStls::cbDimStyles() const {
    return fUi->cbDimStyles;
}
QComboBox* TfDimStls::cbFontName() const {
    return fUi->cbFontName;
}
QComboBox* TfDimStls::cbLineType() const {
    return fUi->cbLineType;
}
QComboBox* TfDimStls::cbPosText() const {
    return fUi->cbPosText;
}
QComboBox* TfDimStls::cbHeadType() const {
    return fUi->cbHeadType;
}
QToolButton* TfDimStls::seAddStyle() const {
    return fUi->seAddStyle;
}
QToolButton* TfDimStls::seDelStyle() const {
    return fUi->seDelStyle;
}
QToolButton* TfDimStls::SBColBold() const {
    return fUi->SBColBold;
}
QToolButton* TfDimStls::SBColItalic() const {
    return fUi->SBColItalic;
}
// setText on this field counts as an edit: textChanged fires, the style takes the prefix and the
// sample is redrawn.
QLineEdit* TfDimStls::edPrefix() const {
    return fUi->edPrefix;
}
QLineEdit* TfDimStls::edFormat() const {
    return fUi->edFormat;
}
QLineEdit* TfDimStls::edSuffix() const {
    return fUi->edSuffix;
}
TQDXSpinEditFloat* TfDimStls::seFontHeight() const {
    return fUi->seFontHeight;
}
TQDXSpinEditFloat* TfDimStls::seHeadSize() const {
    return fUi->seHeadSize;
}
TQDXSpinEditFloat* TfDimStls::seArrowOpen() const {
    return fUi->seArrowOpen;
}
TQDXSpinEditFloat* TfDimStls::seExtSize() const {
    return fUi->seExtSize;
}
TQDXSpinEditFloat* TfDimStls::seExtGap() const {
    return fUi->seExtGap;
}
TQDXSpinEditFloat* TfDimStls::seDimBreak() const {
    return fUi->seDimBreak;
}
TQDXSpinEditFloat* TfDimStls::seDimPenWidth() const {
    return fUi->seDimPenWidth;
}
TQDXSpinEditFloat* TfDimStls::seExtPenWidth() const {
    return fUi->seExtPenWidth;
}
QFrame* TfDimStls::shDimColor() const {
    return fUi->shDimColor;
}
// What it shows is fBmp, copied in by eventFilter, and not anything the widget paints itself.
QWidget* TfDimStls::paintLab() const {
    return fUi->paintLab;
}

} // namespace qdx::vcl
