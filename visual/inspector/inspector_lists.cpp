// The drop-down list of list cells: its entries, its owner-drawn look and its choices.

#include "visual/inspector/inspector.h"

#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/settings.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/inspector/inspector_list_delegate.h"
#include "visual/inspector/inspector_rows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <cmath>

namespace qdx::vcl {

namespace {

// Fills the inspector's one combo box with the entries of a list cell, paints those that need
// marks, and sends what the user picks. ShowList asks ListEntries for the entries and the way of
// matching, connects one handler and notes the cell in fListRow and fListProp. OnComboIndex or
// OnComboText gets that cell back from CloseListCell, sends the choice, stores the answer and
// redraws. The way of matching is by position, by the whole text, or by the text behind one
// leading sign.
enum class TChoice { byIndex, byText, byEntry };

// A row shows a binding by its name; the list's entry carries the source sign in front.
bool ShowsEntry(const QString& aEntry, const QString& aShown, TChoice aChoice) {
    // With byEntry an entry "[Photo" matches a row that shows "Photo", since mid(1) drops one
    // character. The plain comparison comes first, so an entry equal to the shown text matches in
    // each mode.
    return aEntry == aShown || (aChoice == TChoice::byEntry && aEntry.mid(1) == aShown);
}

// The first match wins when names repeat. The -1 for no match goes straight to setCurrentIndex,
// which then leaves the box without a current entry.
int EntryIndex(const QStringList& aEntries, const QString& aShown, TChoice aChoice) {
    for (int i = 0; i < aEntries.size(); ++i)
        if (ShowsEntry(aEntries[i], aShown, aChoice)) return i;
    return -1;
}

// The entries of a drop-down list and how a choice among them is sent; an owner-drawn list paints
// marks or source signs beside its entries.
struct TListEntries {
    QStringList entries;
    TChoice choice = TChoice::byIndex;
    bool ownerDrawn = false;
};

// aText is the value the row shows now and is handed on to the field getters. A list that leaves
// choice alone is stored and sent by position, so the order of its entries must agree with the
// numbers kept in the row.
TListEntries ListEntries(TQDXLabelVCL& aLabel, QObject* aSender, TQDListProp aList,
                         const QString& aText) {
    TListEntries result;
    switch (aList) {
    case TQDListProp::lpLayer:
        // Layers count from 1 and entries from 0: entry 0 is layer 1, which DrawListValue undoes
        // with index + 1.
        for (int32_t i = 1; i <= aLabel.GetLayersCount(); ++i)
            result.entries << aLabel.GetLayer(i)->Name();
        break;
    case TQDListProp::lpDimStyle:
        for (int32_t i = 1; i <= aLabel.GetDimStylesCount(); ++i)
            result.entries << aLabel.GetDimStyle(i)->Name();
        break;
    case TQDListProp::lpFont:
        // A font handler takes the place of the installed families, so the list then holds just
        // what the handler put in.
        if (aLabel.OnGetFontListEvent)
            aLabel.OnGetFontListEvent(aSender, result.entries);
        else
            result.entries = QFontDatabase::families();
        // Fonts go by name, because their position depends on the handler or on the fonts
        // installed.
        result.choice = TChoice::byText;
        break;
    case TQDListProp::lpTerm:
        // The choice stays by position here, and the delegate turns an entry's row number into a
        // TQDXTermType. The entries must therefore keep the order of that enum.
        FillList(aList, result.entries);
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpField:
        aLabel.GetDataFields(result.entries, aText, true, false, false, false);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpFieldImg:
        aLabel.GetImgFields(result.entries, aText, true);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpFieldInt:
        aLabel.GetIntFields(result.entries, aText, true, true);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpFieldNum:
        aLabel.GetNumFields(result.entries, aText, true, true);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpFieldTxt:
        aLabel.GetTxtFields(result.entries, aText, true);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpMasterDetail:
        aLabel.GetDataDetails(result.entries, aText, true);
        result.choice = TChoice::byEntry;
        result.ownerDrawn = true;
        break;
    case TQDListProp::lpDetail:
        aLabel.GetDetails(result.entries, false);
        // Unlike the field lists this one matches the whole text, so its entries must equal what
        // the row shows.
        result.choice = TChoice::byText;
        break;
    default:
        FillList(aList, result.entries);
        break;
    }
    return result;
}

} // namespace

// Paints the whole entry without calling the base class, so a list kind that has no case below
// would show a bare background. The painter is shared with the view, hence the save and restore
// around the changes.
void TInsListDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                             const QModelIndex& aIndex) const {
    const bool selected = aOption.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QColor back = selected ? fOwner.SelColor() : fOwner.EditColor();
    const QRect r = aOption.rect;
    const QString text = aIndex.data(Qt::DisplayRole).toString();
    aPainter->save();
    aPainter->fillRect(r, back);
    switch (fList) {
    case TQDListProp::lpTerm: {
        QColor pen = Qt::black, fill = Qt::white;
        if (const TQDXLabelVCL* label = fOwner.Kestro()) {
            // Taking rgb() and building the colour again drops the alpha, so the glyph is opaque
            // in the list.
            pen = QColor::fromRgb(QColor::fromRgba(label->Settings()->TermColor()).rgb());
            fill = QColor::fromRgb(QColor::fromRgba(label->Settings()->FillTermColor()).rgb());
        }
        // The box is one pixel taller at both ends, and DrawTerminator takes 4 off the height: an
        // entry 20 high gives a glyph of 18.
        DrawTerminator(*aPainter, QRectF(r.left(), r.top() - 1, r.width(), r.height() + 2),
                       static_cast<TQDXTermType>(aIndex.row()), pen, fill);
        break;
    }
    case TQDListProp::lpField:
    case TQDListProp::lpFieldInt:
    case TQDListProp::lpFieldNum:
    case TQDListProp::lpFieldTxt:
        // The same source signs as the dialogs' field lists.
        TQDXFieldMarkDelegate::PaintEntry(*aPainter, r, text, selected, back);
        break;
    case TQDListProp::lpFieldImg:
    case TQDListProp::lpMasterDetail: {
        // The two kinds of list use different leading signs. An entry that starts with neither of
        // its list's signs is drawn whole.
        const bool marked = fList == TQDListProp::lpFieldImg
                                ? text.startsWith(u'[') || text.startsWith(u'6')
                                : text.startsWith(QChar(0x00AC)) || text.startsWith(u':');
        aPainter->setPen(selected ? fOwner.palette().color(QPalette::HighlightedText)
                                  : fOwner.ValueColor());
        aPainter->drawText(r.adjusted(6, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                           marked ? text.mid(1) : text);
        break;
    }
    default:
        break;
    }
    aPainter->restore();
}

// The width gets 24 pixels more than the base class asks for; the height is the fixed one that
// ShowList derived from the cell.
QSize TInsListDelegate::sizeHint(const QStyleOptionViewItem& aOption,
                                 const QModelIndex& aIndex) const {
    return {QStyledItemDelegate::sizeHint(aOption, aIndex).width() + 24, fHeight};
}

// Sets the combo box up afresh for one cell, from its entries to its handler, and opens it. It
// does nothing when the row does not exist or no label is attached.
void TQDXBaseInspector::ShowList(int32_t aRow, int32_t aProp, float aTop) {
    TJsonObject* row = RowAt(aRow);
    if (row == nullptr || !fBaseLab) return;
    fEdit.fApos = aRow;
    fEdit.fAnum = aProp;
    const std::string k = std::to_string(aProp);
    // This also forgets the cell of an earlier list, so an early return below leaves no cell
    // waiting for a choice.
    HideList();
    // Handlers of the previous list must go first: otherwise each opening would add one more, and
    // a single choice would be sent several times.
    fComboList->disconnect(this);
    // A plain delegate comes first, so the look of an earlier owner-drawn list does not carry
    // over.
    fComboList->setItemDelegate(new QStyledItemDelegate(fComboList));
    fComboList->setEditable(false);
    fComboList->clear();
    const int listKind = row->value("List" + k, 0);
    if (listKind > static_cast<int>(TQDListProp::lpBoxStyle)) return;
    const auto list = static_cast<TQDListProp>(listKind);
    const auto valueIt = row->find("Value" + k);
    // A missing or non-integer value becomes -1, which selects nothing in a list chosen by
    // position.
    const int index =
        valueIt != row->end() && valueIt->is_number_integer() ? valueIt->get<int>() : -1;
    const QString text = RowText(*row, "Value" + k);
    const TListEntries listed = ListEntries(*fBaseLab, this, list, text);
    const QStringList& entries = listed.entries;
    const TChoice choice = listed.choice;
    const bool ownerDrawn = listed.ownerDrawn;
    fComboList->addItems(entries);
    fComboList->setCurrentIndex(choice == TChoice::byIndex ? index
                                                           : EntryIndex(entries, text, choice));
    const auto col = static_cast<TQDXInsCol>(row->value("C" + k, 0));
    const QRect place(static_cast<int>(std::lround(XPosCtrl(col, TQDXInsProp::ipList, fSize24))),
                      static_cast<int>(std::lround(aTop)),
                      static_cast<int>(std::lround(WidthCtrl(col, TQDXInsProp::ipList, fSize24))),
                      HeightCtrl(TQDXInsProp::ipList, fDPIY));
    // The height follows the cell but stays at 8 or more: a cell of 20 gives 16, a cell of 10
    // gives 8 and not 6.
    if (ownerDrawn)
        fComboList->setItemDelegate(
            new TInsListDelegate(*this, list, std::max(place.height() - 4, 8), fComboList));
    fComboList->setProperty("listKind", listKind);
    // OnComboText receives only an index, so the way of matching is kept on the box for it to
    // read.
    fComboList->setProperty("byEntry", choice == TChoice::byEntry);
    switch (choice) {
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the box sends nothing.
    case TChoice::byIndex:
        connect(fComboList, &QComboBox::activated, this, &TQDXBaseInspector::OnComboIndex);
        break;
    case TChoice::byText:
    case TChoice::byEntry:
        // A field entry is sent as its text, on the same terms as a text choice.
        connect(fComboList, &QComboBox::activated, this, &TQDXBaseInspector::OnComboText);
        break;
    }
    // The cell is noted after HideList has reset it; set any earlier, it would be lost and the
    // choice dropped.
    fListRow = aRow;
    fListProp = aProp;
    fComboList->setGeometry(place);
    fComboList->show();
    fComboList->setFocus();
    // The click that reached the cell opens its entries; a second one is not needed.
    fComboList->showPopup();
}

void TQDXBaseInspector::HideList() {
    fListRow = -1;
    fComboList->hidePopup();
    fComboList->hide();
}

// The cell is copied before HideList resets it to -1. An empty result means that no list was open,
// the row is gone or the label is missing; with a result, the callers may dereference RowAt(row)
// at once.
std::optional<std::pair<int32_t, int32_t>> TQDXBaseInspector::CloseListCell() {
    const int32_t row = fListRow, prop = fListProp;
    HideList();
    if (row < 0 || RowAt(row) == nullptr || !fBaseLab) return std::nullopt;
    return std::pair(row, prop);
}

void TQDXBaseInspector::OnComboIndex(int aIndex) {
    CatchAtEdge(this, [&] {
        const auto cell = CloseListCell();
        if (!cell) return;
        const auto [row, prop] = *cell;
        const TJsonObject& r = *RowAt(row);
        const auto shown = r.find("Value" + std::to_string(prop));
        // Picking the shown value again sends nothing for a single item. With two or more selected
        // it is sent all the same, since the others may hold different values.
        if (shown != r.end() && shown->is_number_integer() && shown->get<int>() == aIndex &&
            fBaseLab->SelectionCount() < 2)
            return;
        const auto answer = Send(row, prop, "int", aIndex);
        // The answer is stored before Draw, which paints from the row's stored value.
        StoreAnswer(row, prop, nullptr, answer, "int");
        UpdateLinkedProp(answer);
        Draw(row, prop);
    });
}

void TQDXBaseInspector::OnComboText(int aIndex) {
    (void)aIndex;
    CatchAtEdge(this, [&] {
        const auto cell = CloseListCell();
        if (!cell) return;
        const auto [row, prop] = *cell;
        // Hiding the box leaves its entries and current text in place, so the text can still be
        // read here.
        const QString chosen = fComboList->currentText();
        const TChoice choice =
            fComboList->property("byEntry").toBool() ? TChoice::byEntry : TChoice::byText;
        // The leading sign is ignored in this comparison, so "[Photo" over a shown "Photo" counts
        // as no change.
        if (ShowsEntry(chosen, RowText(*RowAt(row), "Value" + std::to_string(prop)), choice) &&
            fBaseLab->SelectionCount() < 2)
            return;
        // The entry goes out as listed, with its leading sign if it has one.
        const auto answer = Send(row, prop, "txt", chosen.toStdString());
        StoreAnswer(row, prop, nullptr, answer, "txt");
        UpdateLinkedProp(answer);
        Draw(row, prop);
    });
}

} // namespace qdx::vcl
