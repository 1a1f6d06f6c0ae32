// List cells, barcode keys, and the dialogs the inspector opens for a cell or on the label's
// request.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/barcode/barcode1d.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/sel_map.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/inspector/inspector_list_delegate.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/image.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

// Counts the property changes the label reports: each is one update that was sent.
class TSentCounter : public IQDObserver {
public:
    // Attaching happens on construction, so a counter sees just the changes reported during its
    // own life. The label must outlive it, since the destructor still calls Detach through the
    // stored reference.
    explicit TSentCounter(TQDXBaseLabel& aLabel) : fLabel(aLabel) { aLabel.Attach(this); }
    // Without this the label would go on notifying an observer on the stack that is already gone.
    ~TSentCounter() { fLabel.Detach(this); }
    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duInspector; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue&) override {
        // Other kinds of change also reach the observer and are passed over, so the count stands
        // for property updates, not for notifications as a whole.
        if (aChange == TQDChange::chPropItem) ++fCount;
    }
    int fCount = 0;

private:
    TQDXBaseLabel& fLabel;
};

TEST_F(InspectorTest, ChoosingTheShownEntrySendsOnlyForSeveralItems) {
    fLabel->AddLayer();
    auto* first = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    auto* second = TQDXFactory::AddBaseRectangle(fLabel.get(), 3000, 3000, 20000, 10000);
    // The first round has one item selected, the second adds the other to the selection. After the
    // loop both are still selected, which the last two checks need.
    for (const bool both : {false, true}) {
        Select(first);
        if (both) Select(second, true);
        const int layer = RowOf(TQDXInsTypeBase::iyLayer);
        ClickCell(layer, 1);
        QComboBox* list = fInspector->ComboList();
        ASSERT_TRUE(list->isVisible());
        // The added layer makes two entries. Both rectangles lie on the layer at index 0, so
        // choosing index 0 asks for the value that is already shown.
        ASSERT_EQ(list->count(), 2);
        ASSERT_EQ(list->currentIndex(), 0);
        // Created after the selection and the click, so that updates caused by those are not
        // counted.
        TSentCounter sent(*fLabel);
        // QComboBox emits activated for a user's choice even when the index stays the same, while
        // setCurrentIndex does not emit it. The test therefore emits the signal itself.
        emit list->activated(0);
        EXPECT_EQ(sent.fCount, both ? 1 : 0) << both;
        EXPECT_FALSE(list->isVisible());
    }
    // Another entry is sent in any case.
    ClickCell(RowOf(TQDXInsTypeBase::iyLayer), 1);
    // List entries count from 0 and layers from 1, so entry 1 is GetLayer(2).
    emit fInspector->ComboList()->activated(1);
    EXPECT_EQ(first->Layer(), fLabel->GetLayer(2));
    EXPECT_EQ(second->Layer(), fLabel->GetLayer(2));
}

// Mended: with the keyboard left in a list after its cell had closed, a key that chooses an entry
// (an arrow in the closed list, Return in its entries) reached the list while a text cell was
// open: a list of positions read the text as a number and the error ended the host, a list of
// names sent its entry into the text cell. A list applies its entry only while its cell is open.
TEST_F(InspectorTest, AStrayChoiceOfAClosedListChangesNothing) {
    // With a second layer the layer list has an entry below the shown one, so the Down key has
    // something to choose.
    fLabel->AddLayer();
    TQDXText* text = TQDXFactory::AddBaseText(fLabel.get(), 10000, 10000);
    text->SetText(QStringLiteral("Lot 7"));
    Select(text);
    // Collects the texts of message boxes during the whole test. The last check wants none, so an
    // error that ends in a message is caught even if the document stays the same.
    const auto watch = TModalWatch::CloseMessageBoxes();
    // The list cell of the group's rows.
    const auto ListCellOf = [this](TQDXInsTypeBase aGroup) {
        // Cells are numbered from 1 to N within a row, and their property is stored under "Prop1",
        // "Prop2" and so on. The mask keeps the low seven bits, so a value of 0x85 compares as
        // 0x05 and a set high bit does not hide a list cell.
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p)
                if (rows[r].value("Type", -1) == static_cast<int>(aGroup) &&
                    rows[r].value("Kind", -1) == kKindBase &&
                    (rows[r].value("Prop" + std::to_string(p), 0) & 0x7F) ==
                        static_cast<int>(TQDXInsProp::ipList))
                    return std::pair(r, p);
        // The caller asserts that the row is not negative before it clicks, so a group without a
        // list cell fails there.
        return std::pair(-1, -1);
    };
    const std::pair<const char*, TQDXInsTypeBase> lists[] = {
        {"the layers, chosen by position", TQDXInsTypeBase::iyLayer},
        {"the fonts, chosen by name", TQDXInsTypeBase::iyFont}};
    const std::pair<const char*, std::function<void(QComboBox*)>> strays[] = {
        {"Down in the closed list", [](QComboBox* aList) { QTest::keyClick(aList, Qt::Key_Down); }},
        {"Return in its entries",
         [](QComboBox* aList) {
             // The entries' view takes the key in place of the combo box, so the popup has to be
             // open first. Return then chooses the view's current entry.
             aList->showPopup();
             QTest::keyClick(aList->view(), Qt::Key_Return);
         }},
    };
    // Two lists and two stray keys give four rounds, each with its own snapshot and its own trace
    // text.
    for (const auto& [listName, group] : lists)
        for (const auto& [strayName, stray] : strays) {
            SCOPED_TRACE(std::string(listName) + ", " + strayName);
            // Taken before a cell opens, so the comparison covers the list cell, the stray key and
            // the text cell together.
            const QByteArray before = SavedDocument(*fLabel);
            const auto [row, cell] = ListCellOf(group);
            ASSERT_GE(row, 0);
            ClickCell(row, cell);
            QComboBox* list = fInspector->ComboList();
            ASSERT_TRUE(list->isVisible());
            // Closes the popup but leaves the keyboard in the list. This is the state the test is
            // about: the next click opens a text cell while the list can still be sent a key.
            list->hidePopup();
            list->setFocus();
            ClickCell(RowOf(TQDXInsTypeBase::iyID), 1);
            ASSERT_TRUE(Box().fEditing);

            // The key goes straight to the combo box, although the open cell is now the ID's text
            // cell.
            stray(list);
            EXPECT_TRUE(SavedDocument(*fLabel) == before) << "the item is unchanged";
            EXPECT_TRUE(Box().fEditing) << "the text cell stays open";
            // Return ends the text edit. Had the stray entry landed in the text cell, this is
            // where it would reach the item, so the document is compared once more afterwards.
            Key(Qt::Key_Return);
            EXPECT_FALSE(Box().fEditing);
            EXPECT_TRUE(SavedDocument(*fLabel) == before);
        }
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join('|').toStdString();
}

TEST_F(InspectorTest, FieldEntriesShowTheirSourceSigns) {
    TQDXData& data = *fLabel->Data();
    // One array "r" with one record gives the fields name and qty. The data, its selection and the
    // link are all set before the cell is opened, because the list is read right after the click.
    data.SetJson(QStringLiteral(R"({"r": [{"name": "a", "qty": 1}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    (new TQDXCounter(fLabel.get()))->SetName(QStringLiteral("n1"));
    Select(TQDXFactory::AddBaseText(fLabel.get(), 1000, 1000));
    const int field = RowOf(TQDXInsTypeBase::iyData);
    ClickCell(field, 1);
    QComboBox* list = fInspector->ComboList();
    ASSERT_TRUE(list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // The sign in front tells the source: "@" for the counter n1, "{" for a field of the JSON
    // data. The check is for presence, not for position or the number of entries.
    EXPECT_TRUE(entries.contains(QStringLiteral("@n1"))) << entries.join('|').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("{name"))) << entries.join('|').toStdString();

    auto* delegate = dynamic_cast<TInsListDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->List(), TQDListProp::lpField);
    // The counter's circle stands where a plain entry has its first letter's background.
    const auto paint = [&](const QString& aText) {
        // RGB32 has no transparency, and the white fill gives both pictures the same start, so
        // pixels that differ come from the delegate's drawing.
        QImage image(160, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        QStandardItemModel model;
        model.appendRow(new QStandardItem(aText));
        delegate->paint(&painter, option, model.index(0, 0));
        return image;
    };
    // Both texts have three characters and end in "n1", so what differs is how the first character
    // is treated.
    const QImage counter = paint(QStringLiteral("@n1")), plain = paint(QStringLiteral("xn1"));
    int differing = 0;
    // Compares the six leftmost columns, 6 x 20 = 120 pixels, where the sign's circle lies. Each
    // differing pixel adds 1.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 20; ++y)
            differing += counter.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(differing, 3);
}

struct TKeyCase {
    TQDXBarType fType;
    const char16_t* fAccepted;
    const char16_t* fRefused;
};

TEST_F(InspectorTest, BarcodeCellsTakeTheCharactersOfTheirSymbology) {
    auto* code =
        TQDXFactory::AddBaseBarcode(fLabel.get(), 1000, 1000, "590123412345", TQDXBarType::btEAN13);
    Select(code);
    // The strings probe the edges of each set. For Code 128 B, space and U+007F are the first and
    // last characters taken, while U+001F and U+0080 lie just outside. The escape takes four hex
    // digits, so the "09" after it are two plain digits.
    const TKeyCase cases[] = {
        {TQDXBarType::btEAN13, u"0123456789", u"A a-.\u00e9"},
        {TQDXBarType::btCODE128B, u" AZaz~\u007f09", u"\u001f\u0080\u00e9"},
        {TQDXBarType::btCODE39, u"AZ09-. $/+%", u"\u00e9\u0080"},
        {TQDXBarType::btCODE128AUTO, u" AZaz~\u007f09", u"\u001f\u0080\u00e9"},
        {TQDXBarType::btEAN128AUTO, u" Az~", u"\u001f\u00e9"},
    };
    for (const TKeyCase& c : cases) {
        // The barcode stays selected while its type changes, so the inspector has to judge keys by
        // the item's present type.
        code->SetCodeType(c.fType);
        for (const QChar key : QString::fromUtf16(c.fAccepted))
            EXPECT_TRUE(fInspector->KeyBarcodeValid(key))
                << int(c.fType) << " " << int(key.unicode());
        for (const QChar key : QString::fromUtf16(c.fRefused))
            EXPECT_FALSE(fInspector->KeyBarcodeValid(key))
                << int(c.fType) << " " << int(key.unicode());
        // Character 8, the backspace, is not part of a code's text and is refused for each type in
        // the table.
        EXPECT_FALSE(fInspector->KeyBarcodeValid(QChar(8)));
    }

    // A refused key typed into the code changes nothing.
    code->SetCodeType(TQDXBarType::btEAN13);
    Select(code);
    const int row = RowOf(TQDXInsType::iyBarcode);
    ClickCell(row, 1);
    ASSERT_TRUE(Box().fEditing);
    const QString before = Box().sVal;
    Type("A");
    EXPECT_EQ(Box().sVal, before);
    // The item is compared as well as the open cell, so a key that bypassed the cell's text would
    // show too.
    EXPECT_EQ(QString::fromLatin1(code->GetAnsiCode()), before);
}

// Runs aOpen and closes the first modal window of class T it shows; answers whether one came.
template <class T> bool OpensModal(const std::function<void()>& aOpen) {
    // Declared before the watch, which writes to it through a reference, so it outlives the watch.
    bool shown = false;
    TModalWatch watch([&shown](QWidget* aModal) {
        // Each dialog is rejected, as the opening call does not return while a modal dialog runs.
        // A dialog of another class is closed too but leaves the answer false, so a wrong dialog
        // fails the test and does not hang it.
        if (auto* dialog = qobject_cast<T*>(aModal)) {
            shown = true;
            dialog->reject();
        } else if (auto* other = qobject_cast<QDialog*>(aModal)) {
            other->reject();
        }
    });
    aOpen();
    return shown;
}

TEST_F(InspectorTest, TableAndPolyTextCellsOpenTheirEditors) {
    auto* table = TQDXFactory::AddBaseTable(fLabel.get(), 1000, 1000, 20000, 10000);
    auto* poly = TQDXFactory::AddBasePolyText(fLabel.get(), 1000, 1000);
    // Answers through its reference parameters because FAIL() returns from the function it stands
    // in and so needs a void one. On success both hold the first match.
    const auto cellOf = [this](TQDXInsProp aKind, int& aRow, int& aProp) {
        const TJsonArray& rows = fInspector->Rows();
        for (aRow = 0; aRow < static_cast<int>(rows.size()); ++aRow)
            for (aProp = 1; aProp <= rows[aRow].value("N", 0); ++aProp)
                if (rows[aRow].value("Prop" + std::to_string(aProp), -1) == static_cast<int>(aKind))
                    return;
        FAIL() << "no cell";
    };
    int row = 0, prop = 0;
    // The cell takes its clicks on its "..." button at the right end.
    const auto clickButton = [this](int aRow, int aProp) {
        // Measured from the right edge of the picture, 12 pixels in, so the spot follows the
        // inspector's width.
        Click(QPoint(fInspector->BackImage().width() - 12, CellCentre(aRow, aProp).y()));
    };
    Select(table);
    cellOf(TQDXInsProp::ipTable, row, prop);
    EXPECT_TRUE(OpensModal<TfEdTable>([&] { clickButton(row, prop); }));
    Select(poly);
    cellOf(TQDXInsProp::ipPolyText, row, prop);
    EXPECT_TRUE(OpensModal<TfEdPoly>([&] { clickButton(row, prop); }));

    // The label's request after a double click on the item opens the same editors.
    struct TRequest {
        TQDXBaseItem* fItem;
        TQDXInsProp fKind;
        bool fTable;
    };
    for (const TRequest& r : {TRequest{table, TQDXInsProp::ipTable, true},
                              TRequest{poly, TQDXInsProp::ipPolyText, false}}) {
        Select(r.fItem);
        // The change record is filled before ChangeValue announces it, since the announcement
        // itself carries just the kind of change.
        const auto request = [&] {
            fLabel->ChangeVal() = {static_cast<int64_t>(r.fKind), 2, 0, true, {}};
            fLabel->ChangeValue(TQDChange::chEditInspect);
        };
        // The dialog class is a template argument and cannot come from the table, so a flag picks
        // the call. One branch runs, so each item gets one request.
        EXPECT_TRUE(r.fTable ? OpensModal<TfEdTable>(request) : OpensModal<TfEdPoly>(request));
    }
}

TEST_F(InspectorTest, TheMemoDialogSendsAChangedText) {
    auto* paragraph = TQDXFactory::AddBaseParagraph(fLabel.get(), 1000, 1000, 30000, 20000);
    Select(paragraph);
    {
        // The block ends this watch before the rich text's watch is made, so each dialog is
        // answered by one watch. The dialog is accepted, not rejected, since the test is about the
        // text being sent.
        TModalWatch watch([](QWidget* aModal) {
            if (auto* dialog = qobject_cast<TfMem*>(aModal)) {
                dialog->MemText()->setPlainText(QStringLiteral("two\nlines"));
                dialog->accept();
            }
        });
        fLabel->ChangeVal() = {static_cast<int64_t>(TQDXInsProp::ipMemo), 1, 0, true, {}};
        fLabel->ChangeValue(TQDChange::chEditInspect);
    }
    EXPECT_EQ(paragraph->GetText(), QStringLiteral("two\nlines"));

    // Mended: a rich text's "Text" dialog sent its text to no item.
    auto* rich = TQDXFactory::AddBaseRichText(fLabel.get(), 1000, 30000, 30000, 20000);
    Select(rich);
    TModalWatch richWatch([](QWidget* aModal) {
        if (auto* dialog = qobject_cast<TfMem*>(aModal)) {
            dialog->MemText()->setPlainText(QStringLiteral("Hello world"));
            dialog->accept();
        }
    });
    fLabel->ChangeVal() = {static_cast<int64_t>(TQDXInsProp::ipMemo), 1, 0, true, {}};
    fLabel->ChangeValue(TQDChange::chEditInspect);
    // Looks for the words within the text and does not ask for equality, unlike the paragraph's
    // check above.
    EXPECT_TRUE(rich->GetText().contains(QStringLiteral("Hello world")))
        << rich->GetText().toStdString();
}

// Mended: choosing a field bound the item to nothing useful and left the sign in the row.
TEST_F(InspectorTest, AFieldChosenInTheFieldRowBindsTheItem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("parts.csv"));
    {
        // The block closes the file at its end, which writes out the buffered bytes before
        // SetCsvData reads them.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,Number\nBolt,1\nNut,2\n");
    }
    TQDXData& data = *fLabel->Data();
    ASSERT_TRUE(data.SetCsvData(csv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone));
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    TQDXText* text = TQDXFactory::AddBaseText(fLabel.get(), 1000, 1000);
    Select(text);
    const int field = RowOf(TQDXInsTypeBase::iyData);
    ClickCell(field, 1);
    QComboBox* list = fInspector->ComboList();
    ASSERT_TRUE(list->isVisible());
    // A CSV field carries the sign "~" in the list, whereas the item is bound to the bare name:
    // "~Name" is chosen and "Name" is expected below.
    const int name = list->findText(QStringLiteral("~Name"));
    ASSERT_GE(name, 0);
    // Setting the index alone does not emit activated, so both steps are needed to act like a
    // user's choice.
    list->setCurrentIndex(name);
    emit list->activated(name);
    EXPECT_EQ(text->FillType(), TQDXFillType::ftField);
    EXPECT_EQ(text->FillName(), QStringLiteral("Name"));
    // The row is looked up again, since binding the field may have changed the rows.
    EXPECT_EQ(RowText(fInspector->Rows()[RowOf(TQDXInsTypeBase::iyData)], "Value1"),
              QStringLiteral("Name"));
    // Shown again, the list marks the bound field.
    ClickCell(RowOf(TQDXInsTypeBase::iyData), 1);
    EXPECT_EQ(fInspector->ComboList()->currentText(), QStringLiteral("~Name"));
}

} // namespace
} // namespace qdx::vcl::test

namespace qdx::vcl::test {
namespace {

TEST_F(InspectorTest, AnImageCellOpensThePictureOrTheMapDialog) {
    Select(TQDXFactory::AddBaseImage(fLabel.get(), 1000, 1000, 20000, 20000, QString()));
    int row = 0, prop = 0;
    const TJsonArray& rows = fInspector->Rows();
    // The row index is used after the loop. It equals the number of rows when no image cell is
    // found, which the assertion below catches before a click is made.
    for (row = 0; row < static_cast<int>(rows.size()); ++row)
        if (rows[row].value("Prop1", -1) == static_cast<int>(TQDXInsProp::ipImage)) break;
    ASSERT_LT(row, static_cast<int>(rows.size()));
    prop = 1;
    const int y = CellCentre(row, prop).y();
    const int w = fInspector->BackImage().width();

    QStringList filters;
    EXPECT_TRUE(OpensModal<QFileDialog>([&] {
        // Read inside the opening call, just before the click, and kept for the checks after the
        // dialog has closed.
        filters = fInspector->OpenPicture()->nameFilters();
        Click(QPoint(w - 10, y));
    }));
    EXPECT_EQ(filters.size(), 5);
    EXPECT_TRUE(filters.constFirst().startsWith(QStringLiteral("All (")));
    // Without the map option the map button's place takes no click.
    EXPECT_FALSE(OpensModal<QDialog>([&] { Click(QPoint(w - 36, y)); }));

    // Adds the map option to the inspector's present options. The spot 36 pixels from the right
    // edge, dead before, now opens the map, and the one at 10 pixels still opens the file dialog.
    fInspector->SetOptions(fInspector->Options().Include(TQDInspectorOption::ioSelMapImage));
    EXPECT_TRUE(OpensModal<TfSelMap>([&] { Click(QPoint(w - 36, y)); }));
    EXPECT_TRUE(OpensModal<QFileDialog>([&] { Click(QPoint(w - 10, y)); }));
}

} // namespace
} // namespace qdx::vcl::test
