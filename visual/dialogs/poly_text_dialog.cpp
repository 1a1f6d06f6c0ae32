/*
 * Edits the runs of the selected poly text: a list names them, and the controls show and change
 * the properties of the current one. Ini fills the combos and the list, ShowColumn copies a run
 * into the controls, and control signals go back through Change, which applies them to the run
 * that Selected() finds. fIntro is set while code fills controls, to keep those values from being
 * written back as edits. The list rows must mirror the order of the runs, so adding, deleting and
 * moving update both. A delegate draws the field entries with a sign in place of their source
 * mark.
 */
#include "visual/dialogs/poly_text_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/items/poly_text.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"
#include "ui_poly_text_dialog.h"
#include "visual/dialogs/dialog_look.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

namespace qdx::vcl {

namespace {

// The main record's data name starts with this mark; any other names a detail.
constexpr QChar kPolyMasterMark = QChar(0x00AC);
// FillFields puts this before a detail's fields; kFieldSigns has an entry for it, so they are
// drawn with square brackets.
constexpr QLatin1Char kPolyDatasetMark('~');

// The sign drawn in place of an entry's source mark, and whether it is the counter's circle.
struct TFieldSign {
    // The first character of an entry, which selects this sign and is not drawn itself.
    QChar fMark;
    const char* fText;
    bool fCircle;
};
// The marks differ from each other, so at most one sign fits an entry and the search in PaintEntry
// needs no early end.
constexpr TFieldSign kFieldSigns[] = {
    {QLatin1Char('@'), "1", true},
    {QLatin1Char('{'), "{ }", false},
    {QLatin1Char('~'), "[ ]", false},
    {QLatin1Char('='), "=", false},
};

} // namespace

// --- the field entries

void TQDXFieldMarkDelegate::PaintEntry(QPainter& aPainter, const QRect& aRect, const QString& aText,
                                       bool aHighlighted, const QColor& aBackground) {
    aPainter.save();
    aPainter.fillRect(aRect, aBackground);
    // A highlighted entry differs only in its text colour; the background stays the same.
    aPainter.setPen(aHighlighted ? QColor(0, 0, 128) : QColor(Qt::black));
    aPainter.setBrush(Qt::NoBrush);
    const int h = aRect.height();
    const auto textAt = [&](int aX, int aY, const QString& aLine) {
        // right() is the last pixel inside the rectangle, hence the + 1: with a right edge of 99
        // and aX 24 the text gets 76 pixels, 24 to 99.
        aPainter.drawText(QRect(aX, aY, aRect.right() - aX + 1, h), Qt::AlignLeft | Qt::AlignTop,
                          aLine);
    };
    const TFieldSign* sign = nullptr;
    for (const TFieldSign& s : kFieldSigns)
        if (aText.startsWith(s.fMark)) sign = &s;
    if (sign) {
        if (sign->fCircle)
            aPainter.drawEllipse(QRect(aRect.left() + 2, aRect.top() + 1, h - 2, h - 2));
        textAt(aRect.left() + 6, aRect.top() + 2, QString::fromLatin1(sign->fText));
        // The text starts clear of the sign: in a row 20 high the circle covers 18 pixels from 2
        // on, and the text begins at 24. mid(1) drops the mark.
        textAt(aRect.left() + h + 4, aRect.top() + 1, aText.mid(1));
    } else {
        textAt(aRect.left() + 6, aRect.top() + 1, aText);
    }
    aPainter.restore();
}

void TQDXFieldMarkDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                  const QModelIndex& aIndex) const {
    const bool highlighted = aOption.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // The constructor of the dialog makes the combo the delegate's parent, so entries take the
    // combo's own base colour; with another parent the option's palette serves.
    const QWidget* combo = parent() ? qobject_cast<const QWidget*>(parent()) : nullptr;
    const QColor background =
        combo ? combo->palette().color(QPalette::Base) : aOption.palette.color(QPalette::Base);
    // PaintEntry sets no font of its own and draws with the one set here.
    aPainter->setFont(aOption.font);
    PaintEntry(*aPainter, aOption.rect, aIndex.data(Qt::DisplayRole).toString(), highlighted,
               background);
}

QSize TQDXFieldMarkDelegate::sizeHint(const QStyleOptionViewItem& aOption,
                                      const QModelIndex& aIndex) const {
    const QSize text = QStyledItemDelegate::sizeHint(aOption, aIndex);
    // The extra width makes room for the sign: a font height of 16 gives a row of 20, where
    // PaintEntry starts the text at 24.
    return {text.width() + 24, QFontMetrics(aOption.font).height() + 4};
}

// --- the dialog

TfEdPoly::TfEdPoly(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fEdPoly>()), fPopMenu(new QMenu(this)) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(590, 225);
    AddCloseButton(*this, QRect(494, 189, 88, 29));
    setFont(TahomaFont(11));
    fUi->listColumns->setFont(TahomaFont(13));
    for (QLabel* label : findChildren<QLabel*>())
        label->setFont(TahomaFont(11, true));
    for (QCheckBox* box : {fUi->ckAddParenthesis, fUi->ckFill})
        box->setFont(TahomaFont(11, true));
    fUi->seColFontHeight->SetDigits(2);
    fUi->seColFontHeight->SetPrecision(9);
    fUi->seColFontHeight->SetIncrement(1);
    fUi->seColFontHeight->setFont(TahomaFont(13));
    for (QFrame* swatch : {fUi->ShColFontColor, fUi->ShColColor})
        SetUpSwatch(swatch, this);

    // The combo as parent both owns the delegate and gives paint() its background colour.
    fUi->CBoxFields->setItemDelegate(new TQDXFieldMarkDelegate(fUi->CBoxFields));
    fUi->CBoxFields->setContextMenuPolicy(Qt::CustomContextMenu);
    // Created without text, which FillLanguage sets by taking the menu's first action; an action
    // added before this one would get the caption instead.
    QAction* menuClear = fPopMenu->addAction(QString());
    menuClear->setObjectName(QStringLiteral("menuClear"));
    connect(menuClear, &QAction::triggered, this, [this] { menuClearClick(); });
    // The signal gives a position inside the combo, while popup() needs screen coordinates.
    connect(fUi->CBoxFields, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { fPopMenu->popup(fUi->CBoxFields->mapToGlobal(aAt)); });
    // Connected last, so that the setup above does not reach the handlers.
    Wire();
}

TfEdPoly::~TfEdPoly() = default;

void TfEdPoly::Ini(TQDXBaseLabel* aLab) {
    fLabel = aLab;
    fIntro = true;
    FillLanguage();
    FillFonts();
    FillFields();
    // This has to be the last filling step: ShowColumn, called at its end, looks up the run's font
    // and field in the combos filled before, and clears fIntro once it has shown a run.
    FillColumns();
    fIntro = false;
    const TQDXBasePoly* poly = Poly();
    // A poly text without runs has nothing to edit, so the first one is asked for straight away.
    if (poly && poly->GetItemCount() == 0) butAddClick();
}

void TfEdPoly::FillLanguage() {
    const auto pro = [](const char* aKey) {
        return TQDXMsg::GetPropValue(QString::fromLatin1(aKey));
    };
    const auto dia = [](const char* aKey) {
        return TQDXMsg::GetDialogsValue(QString::fromLatin1(aKey));
    };
    setWindowTitle(pro("PolyText"));
    fUi->butAdd->setText(dia("Add"));
    fUi->butDelete->setText(dia("Delete"));
    fUi->ckAddParenthesis->setText(pro("AddParen"));
    fUi->labText->setText(pro("Text"));
    fUi->labFormat->setText(pro("Format"));
    fUi->labIA->setText(pro("IA"));
    fUi->labFont->setText(pro("FontName"));
    fUi->labFontColor->setText(pro("Color"));
    // Millimetres; the field is too narrow to show it.
    fUi->labFontHeight->setText(pro("FontHeight") + QStringLiteral(" (") +
                                SymUnit(TQDXUnits::unMM, true) + u')');
    fUi->labField->setText(pro("Field"));
    fUi->ckFill->setText(pro("Fill"));
    fPopMenu->actions().constFirst()->setText(dia("Clear"));
    ShowStyleMarks(fUi->SBColBold, fUi->SBColItalic, fUi->SBColUnderline);
}

void TfEdPoly::FillFonts() {
    fUi->cBoxColFont->clear();
    fUi->cBoxColFont->addItems(FontList(fLabel, this));
}

void TfEdPoly::FillFields() {
    fUi->CBoxFields->clear();
    const TQDXBasePoly* poly = Poly();
    if (!poly) return;
    const QString data = poly->GetSymData();
    QStringList fields;
    fLabel->GetMasterDetailFields(fields, data, true, true);
    // A detail's fields come without a mark, which would bind nothing: offered as dataset
    // fields, they bind the run to the detail's record.
    if (!data.startsWith(kPolyMasterMark))
        for (QString& field : fields)
            field.prepend(kPolyDatasetMark);
    fUi->CBoxFields->addItems(fields);
    // No entry stays chosen until ShowColumn selects the one the run is bound to.
    fUi->CBoxFields->setCurrentIndex(-1);
}

void TfEdPoly::FillColumns() {
    fUi->listColumns->clear();
    const TQDXBasePoly* poly = Poly();
    if (!poly) return;
    // Runs count from 1 and list rows from 0, so row 0 shows GetItem(1).
    for (int32_t i = 1; i <= poly->GetItemCount(); ++i)
        fUi->listColumns->addItem(poly->GetItem(i)->GetText().trimmed());
    // During Ini the row change is ignored by listColumnsClick because of fIntro, so the buttons
    // and the controls are updated explicitly below.
    if (fUi->listColumns->count() > 0) fUi->listColumns->setCurrentRow(0);
    AdjustUpDown();
    ShowColumn();
}

void TfEdPoly::ShowColumn() {
    const TQDXDataPoly* run = Selected();
    // Without a selected run the controls keep what they showed last; Change then finds no run and
    // writes nothing.
    if (!run) return;
    // The text fields, combos and others signal changes made by code too; without the flag,
    // showing a run would write to it.
    fIntro = true;
    Ui::fEdPoly& u = *fUi;
    u.ckFill->setChecked(run->GetFillBack());
    ShowSwatch(u.ShColColor, run->GetBackColor());
    u.ckAddParenthesis->setChecked(run->GetAddPar());
    // A run without a binding shows an empty box. Otherwise the entry must equal GetSymField()
    // including its mark, and findText gives -1 when the list lacks it.
    u.CBoxFields->setCurrentIndex(run->GetFillType() == TQDXFillType::ftNone
                                      ? -1
                                      : u.CBoxFields->findText(run->GetSymField()));
    u.edText->setText(run->GetText());
    u.edFormat->setText(run->GetFormat());
    u.edIA->setText(run->GetIA());
    ShowFontName(*u.cBoxColFont, run->GetFontName());
    u.seColFontHeight->SetValue(run->GetFontHeight());
    ShowSwatch(u.ShColFontColor, run->GetFontColor());
    u.SBColBold->setChecked(run->GetBold());
    u.SBColItalic->setChecked(run->GetItalic());
    u.SBColUnderline->setChecked(run->GetUnderline());
    // The flag is cleared, not restored, so a caller that still needs it after this call must set
    // it again.
    fIntro = false;
}

void TfEdPoly::AdjustUpDown() {
    vcl::AdjustUpDown(*fUi->listColumns, *fUi->SBUp, *fUi->SBDown);
}

// --- runs

TQDXBasePoly* TfEdPoly::Poly() const {
    // Looked up on every call, so a changed selection is followed; null when the selected item is
    // no poly text or no label is set.
    return fLabel ? dynamic_cast<TQDXBasePoly*>(fLabel->Select()) : nullptr;
}

TQDXDataPoly* TfEdPoly::Selected() const {
    const TQDXBasePoly* poly = Poly();
    const int row = fUi->listColumns->currentRow();
    if (!poly || fUi->listColumns->count() == 0 || row < 0) return nullptr;
    return poly->GetItem(row + 1);
}

// The single way from the edit controls to a run: nothing happens while code fills the controls or
// when no run is selected. The handlers for the format, the field and the parentheses pass false
// for aBatch and change the run directly.
void TfEdPoly::Change(const std::function<void(TQDXDataPoly&)>& aChange, bool aBatch) {
    if (fIntro) return;
    TQDXDataPoly* run = Selected();
    if (!run) return;
    if (!aBatch) {
        aChange(*run);
        return;
    }
    // The batch object lives until the function returns, so the change falls inside it.
    TQDXUpdateBatch batch(*fLabel, true);
    aChange(*run);
}

// Connected to the row change, so moving with the arrow keys shows a run just as a click does.
void TfEdPoly::listColumnsClick() {
    if (fIntro) return;
    AdjustUpDown();
    ShowColumn();
}

void TfEdPoly::butAddClick() {
    TQDXBasePoly* poly = Poly();
    if (!poly) return;
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, TQDXMsg::GetDialogsValue(QStringLiteral("AddText")),
        TQDXMsg::GetPropValue(QStringLiteral("Name")), QLineEdit::Normal, QString(), &ok);
    // Cancelling and an empty text both leave the runs as they are.
    if (!ok || text.isEmpty()) return;
    fIntro = true;
    {
        // The inner block ends the batch before the list and the controls are updated.
        TQDXUpdateBatch batch(*fLabel, true);
        poly->AddElement(text, QString());
    }
    fUi->listColumns->addItem(text.trimmed());
    // fIntro holds back listColumnsClick here; ShowColumn below loads the new run once it is
    // current.
    fUi->listColumns->setCurrentRow(fUi->listColumns->count() - 1);
    fUi->edText->setText(text);
    fIntro = false;
    ShowColumn();
    AdjustUpDown();
}

void TfEdPoly::butDeleteClick() {
    // A selected run also guarantees that Poly() is not null and that the row is valid for the
    // calls below.
    if (fIntro || !Selected()) return;
    const int row = fUi->listColumns->currentRow();
    {
        TQDXUpdateBatch batch(*fLabel, true);
        // The run goes first, under its 1-based number, and the list row follows; fIntro keeps row
        // changes from showing a run while the list is being adjusted.
        Poly()->Remove(row + 1);
    }
    fIntro = true;
    DropEntry(*fUi->listColumns, row);
    fIntro = false;
    AdjustUpDown();
    ShowColumn();
}

void TfEdPoly::MoveSelected(int aStep) {
    const int row = fUi->listColumns->currentRow();
    const int to = row + aStep;
    // Row 0 with a step of -1 gives -1 and the last row with 1 gives count(), so at both ends
    // nothing moves.
    if (!fIntro && Selected() && to >= 0 && to < fUi->listColumns->count()) {
        {
            TQDXUpdateBatch batch(*fLabel, true);
            // Exchange gets the 0-based rows, unlike GetItem and Remove, which get the row plus 1.
            Poly()->Exchange(row, to);
        }
        fIntro = true;
        MoveEntry(*fUi->listColumns, row, to);
        fIntro = false;
        ShowColumn();
    }
    // Also reached when nothing moved, so the buttons match the current row in either case.
    AdjustUpDown();
}

void TfEdPoly::edTextChange(const QString& aText) {
    if (fIntro || !Selected()) return;
    Change([&](TQDXDataPoly& aRun) { aRun.SetText(aText); });
    // The run keeps the text as typed, while its list entry is trimmed: " kg " is listed as "kg".
    // The check for a selected run above means currentItem() is not null.
    const QSignalBlocker hold(fUi->listColumns);
    fUi->listColumns->currentItem()->setText(aText.trimmed());
}

void TfEdPoly::CBoxFieldsChange(int aIndex) {
    // An empty choice also arises when the combo is refilled or an unbound run is shown, so it
    // does not unbind the field; menuClearClick does that.
    if (aIndex < 0) return;
    // The item text still has its source mark, since the delegate hides it only when drawing.
    const QString entry = fUi->CBoxFields->itemText(aIndex);
    Change([&](TQDXDataPoly& aRun) { aRun.SetField(entry); }, false);
}

void TfEdPoly::menuClearClick() {
    if (fIntro || !Selected()) return;
    {
        const QSignalBlocker hold(fUi->CBoxFields);
        fUi->CBoxFields->setCurrentIndex(-1);
    }
    // The empty name is set explicitly, because a combo index of -1 reaches no run by itself.
    Change([](TQDXDataPoly& aRun) { aRun.SetField(QString()); }, false);
}

void TfEdPoly::PickColor(QWidget* aSwatch) {
    if (fIntro || !Selected()) return;
    // The dialog opens on the colour the swatch shows, so the swatch also serves as the store of
    // the current value.
    QColorDialog dialog(aSwatch->palette().color(QPalette::Window), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const TAlphaColor color = SwatchColor(dialog.selectedColor());
    ShowSwatch(aSwatch, color);
    // Any swatch other than the font colour's is treated as the background's; a third one would
    // need its own case here.
    const bool font = aSwatch == fUi->ShColFontColor;
    Change([&](TQDXDataPoly& aRun) {
        if (font)
            aRun.SetFontColor(color);
        else
            aRun.SetBackColor(color);
    });
}

// --- wiring

void TfEdPoly::Wire() {
    Ui::fEdPoly& u = *fUi;
    connect(u.listColumns, &QListWidget::currentRowChanged, this, [this] { listColumnsClick(); });
    connect(u.butAdd, &QPushButton::clicked, this, [this] { butAddClick(); });
    connect(u.butDelete, &QPushButton::clicked, this, [this] { butDeleteClick(); });
    connect(u.SBUp, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
    connect(u.SBDown, &QToolButton::clicked, this, [this] { MoveSelected(1); });
    // textChanged fires for setText() as well, so this handler depends on fIntro when ShowColumn
    // fills the field.
    connect(u.edText, &QLineEdit::textChanged, this,
            [this](const QString& aText) { edTextChange(aText); });
    connect(u.edFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        Change([&](TQDXDataPoly& r) { r.SetFormat(aText); }, false);
    });
    connect(u.edIA, &QLineEdit::textChanged, this,
            [this](const QString& aText) { Change([&](TQDXDataPoly& r) { r.SetIA(aText); }); });
    connect(u.cBoxColFont, &QComboBox::currentTextChanged, this, [this](const QString& aName) {
        Change([&](TQDXDataPoly& r) { r.SetFontName(aName); });
    });
    connect(u.CBoxFields, &QComboBox::currentIndexChanged, this,
            [this](int aIndex) { CBoxFieldsChange(aIndex); });
    // clicked comes from the user's action and not from setChecked(), so showing a run does not
    // trigger the check boxes or the style buttons.
    connect(u.ckAddParenthesis, &QCheckBox::clicked, this,
            [this](bool aOn) { Change([aOn](TQDXDataPoly& r) { r.SetAddPar(aOn); }, false); });
    connect(u.ckFill, &QCheckBox::clicked, this,
            [this](bool aOn) { Change([aOn](TQDXDataPoly& r) { r.SetFillBack(aOn); }); });
    // The three style setters share one signature, so a single loop connects each button to its
    // member function.
    const std::pair<QToolButton*, void (TQDXBaseData::*)(bool)> styles[] = {
        {u.SBColBold, &TQDXBaseData::SetBold},
        {u.SBColItalic, &TQDXBaseData::SetItalic},
        {u.SBColUnderline, &TQDXBaseData::SetUnderline}};
    // The setter is copied into each lambda, which outlives both the loop and this array.
    for (const auto& [button, set] : styles)
        connect(button, &QToolButton::clicked, this,
                [this, set = set](bool aOn) { Change([&](TQDXDataPoly& r) { (r.*set)(aOn); }); });
    connect(u.seColFontHeight, &TQDXSpinEditFloat::ValueTyped, this, [this](long double aValue) {
        const auto value = static_cast<float>(aValue);
        Change([value](TQDXDataPoly& r) { r.SetFontHeight(value); });
    });
}

void TfEdPoly::keyPressEvent(QKeyEvent* aEvent) {
    // Insert acts like the add button when the focused control has left the key unhandled.
    if (aEvent->key() == Qt::Key_Insert) {
        aEvent->accept();
        butAddClick();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

bool TfEdPoly::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::MouseButtonPress) {
        if (auto* swatch = qobject_cast<QWidget*>(aWatched)) PickColor(swatch);
        // The press is consumed here, whether or not a colour was chosen; other events go on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace qdx::vcl
