// The data settings form over real SQLite datasets placed on a form and on a data module.

#include "design/data_editor.h"
#include "design/data_settings.h"
#include "gui_first.h"
#include "runtime/data/data.h"
#include "runtime/data/sql_dataset.h"
#include "support/sqlite_file.h"
#include "support/visual/marked_catalogue.h"
#include "url_catcher.h"
#include "visual/component/label_vcl.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace qdx::design {
namespace {

// A dataset component as a host form holds one: a named object implementing the port.
class TFormSqlDataset : public QObject, public TQDXSqlDataset {
public:
    // The object is a child of aOwner, so it goes with its owner unless it is deleted earlier. The
    // same name serves the dataset port and the QObject, and the dataset is opened here, so a test
    // never meets a closed one.
    TFormSqlDataset(QObject* aOwner, const QString& aName, const QSqlDatabase& aDb,
                    const QString& aSql)
        : QObject(aOwner), TQDXSqlDataset(aDb, aSql, aName) {
        setObjectName(aName);
        Open();
    }
};

// A copy of one field entry by value. The defaulted comparison covers both strings, so a whole
// list can be checked, order included, with a single EXPECT_EQ.
struct TFieldEntry {
    QString Name;
    QString Caption;
    bool operator==(const TFieldEntry&) const = default;
};

std::vector<TFieldEntry> FieldsOf(const TQDXDatasetItem& aEntry) {
    std::vector<TFieldEntry> result;
    for (int32_t i = 0; i < aEntry.Fields().Count(); ++i)
        result.push_back(
            {aEntry.Fields().GetItem(i)->Name(), aEntry.Fields().GetItem(i)->Caption()});
    return result;
}

// TGuiFirst is a base because bases are constructed before members: the application then exists
// when fForm, fLabel and fDialog, which are widgets, are made. Each test starts with a label that
// has two entries, Stock with one field and Orders with none, and a dialog already filled from
// them.
class DataSettings : private test::TGuiFirst, public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which then
        // finds the dataset pointers null.
        ASSERT_TRUE(fDb.Create({"CREATE TABLE orders (id INTEGER, customer TEXT, total REAL)",
                                "CREATE TABLE lines (order_id INTEGER, item TEXT)",
                                "CREATE TABLE stock (sku TEXT, qty INTEGER)"}));
        fForm.setObjectName(QStringLiteral("Form"));
        fModule.setObjectName(QStringLiteral("Module"));
        fOrders = new TFormSqlDataset(&fForm, QStringLiteral("Orders"), fDb.Db(),
                                      QStringLiteral("SELECT * FROM orders"));
        fLines = new TFormSqlDataset(&fForm, QStringLiteral("Lines"), fDb.Db(),
                                     QStringLiteral("SELECT * FROM lines"));
        // Master fields make this dataset a detail: the editor still gathers it, but the dialog
        // leaves it out of its list.
        fLines->SetMasterFields(QStringLiteral("id"));
        fStock = new TFormSqlDataset(&fModule, QStringLiteral("Stock"), fDb.Db(),
                                     QStringLiteral("SELECT * FROM stock"));
        // Named like a dataset, but no dataset.
        (new QObject(&fForm))->setObjectName(QStringLiteral("Customers"));

        // Stock becomes entry 0 and Orders entry 1, and the tests index the label's entries in
        // that order.
        TQDXDatasets& sources = fLabel.Data()->Datasets();
        TQDXDatasetItem* stock = sources.Add();
        stock->SetDataType(TQDXDataType::dtyDataset);
        TQDXFieldItem* sku = stock->Fields().Add();
        stock->SetDataset(fStock);
        sku->SetName(QStringLiteral("sku"));
        sku->SetCaption(QStringLiteral("Code"));
        stock->SetCaption(QStringLiteral("Inventory"));
        TQDXDatasetItem* orders = sources.Add();
        // This entry gets no fields of its own, and the dialog then ticks all of the dataset's
        // fields: the OK test unticks only "total" and finds "id" and "customer" stored.
        orders->SetDataset(fOrders);
        orders->SetCaption(QString());

        // FillList gathers the datasets under both owners, IniDialog gives the dialog its label,
        // and FillDataInfo hands it what was gathered.
        fEditor.FillList({&fForm, &fModule});
        fDialog.IniDialog(&fLabel);
        fDialog.FillDataInfo(fEditor.St());
    }
    // The datasets go while the label, the dialog and the database still exist. Deleting a child
    // also takes it off its parent's list, so fForm and fModule do not delete it a second time.
    void TearDown() override {
        delete fOrders;
        delete fLines;
        delete fStock;
    }

    // Gives -1 for a name that is absent and also for one listed twice, so check the result before
    // using it as an index.
    int RowOf(const QString& aFullName) const {
        const auto found =
            fDialog.CDDatasets()->findItems(aFullName, Qt::MatchExactly, TFKSEdData::colName);
        return found.size() == 1 ? found.front()->row() : -1;
    }
    static QStringList Column(const QStandardItemModel* aTable, int aColumn) {
        QStringList result;
        for (int row = 0; row < aTable->rowCount(); ++row)
            result << aTable->item(row, aColumn)->text();
        return result;
    }
    static QList<bool> Includes(const QStandardItemModel* aTable) {
        QList<bool> result;
        for (int row = 0; row < aTable->rowCount(); ++row)
            result << (aTable->item(row, TFKSEdData::colInclude)->checkState() == Qt::Checked);
        return result;
    }
    // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
    // the grid around it.
    static void ClickCell(QTableView* aGrid, int aRow, int aColumn) {
        aGrid->show();
        const QRect cell = aGrid->visualRect(aGrid->model()->index(aRow, aColumn));
        QTest::mouseClick(aGrid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Members are destroyed in reverse order, so the database outlives the form, the label and the
    // dialog declared after it.
    test::TSqliteFile fDb;
    QWidget fForm;
    QObject fModule;
    TFormSqlDataset* fOrders = nullptr;
    TFormSqlDataset* fLines = nullptr;
    TFormSqlDataset* fStock = nullptr;
    vcl::TQDXLabelVCL fLabel;
    TQDXEditorData fEditor;
    TFKSEdData fDialog;
};

TEST_F(DataSettings, FillListGathersTheDatasetsByFullNameOnly) {
    QStringList names;
    for (const TQDXDataInfo& info : fEditor.St())
        names << info.FullName + u'=' + info.MasterFields;
    // Sorted, so the test does not depend on the order in which the datasets are gathered.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Form.Lines=id", "Form.Orders=", "Module.Stock="}));
}

TEST_F(DataSettings, ListsMastersWithTheirIncludesAndAliases) {
    EXPECT_EQ(fDialog.windowTitle(), QStringLiteral("KESTRO 3.0 DATA SETTINGS"));
    const QStandardItemModel* datasets = fDialog.CDDatasets();
    EXPECT_EQ(datasets->rowCount(), 2); // the detail "Lines" and the impostor are not listed
    const int stock = RowOf(QStringLiteral("Module.Stock"));
    const int orders = RowOf(QStringLiteral("Form.Orders"));
    // Includes(datasets)[stock] below would index with -1 if the row were missing, so the test
    // stops here instead.
    ASSERT_GE(stock, 0);
    ASSERT_GE(orders, 0);
    EXPECT_EQ(datasets->item(stock, TFKSEdData::colAlias)->text(), QStringLiteral("Inventory"));
    // An empty caption shows the dataset's name.
    EXPECT_EQ(datasets->item(orders, TFKSEdData::colAlias)->text(), QStringLiteral("Orders"));
    EXPECT_EQ(Includes(datasets)[stock], true);

    const QStandardItemModel* stockFields = fDialog.CDFields(stock);
    // Both columns of the table are listed, not just the label's field. "sku" is in the label's
    // entry and comes ticked with its caption "Code"; "qty" is not, so it is unticked and shows
    // its own name as alias.
    EXPECT_EQ(Column(stockFields, TFKSEdData::colName), (QStringList{"sku", "qty"}));
    EXPECT_EQ(Column(stockFields, TFKSEdData::colAlias), (QStringList{"Code", "qty"}));
    EXPECT_EQ(Includes(stockFields), (QList<bool>{true, false}));
    // The lookup ignores case but needs the full name: "module.stock" finds row 0, while "Stock"
    // without its owner gives -1.
    EXPECT_EQ(fDialog.DatasetPos(QStringLiteral("module.stock")), 0);
    EXPECT_EQ(fDialog.DatasetPos(QStringLiteral("Stock")), -1);
    EXPECT_EQ(datasets->horizontalHeaderItem(TFKSEdData::colInclude)->text(),
              QStringLiteral("ADD"));
}

TEST_F(DataSettings, ClickingAnIncludeCellTogglesItAndCancelWritesNothing) {
    const int stock = RowOf(QStringLiteral("Module.Stock"));
    ClickCell(fDialog.DBDatasets(), stock, TFKSEdData::colInclude);
    EXPECT_FALSE(Includes(fDialog.CDDatasets())[stock]);
    // A click in the alias column must leave the tick as it is.
    ClickCell(fDialog.DBDatasets(), stock, TFKSEdData::colAlias);
    EXPECT_FALSE(Includes(fDialog.CDDatasets())[stock]);
    ClickCell(fDialog.DBDatasets(), stock, TFKSEdData::colInclude);
    EXPECT_TRUE(Includes(fDialog.CDDatasets())[stock]);
    // Unticks the row once more, so that Cancel has a pending change to discard.
    ClickCell(fDialog.DBDatasets(), stock, TFKSEdData::colInclude);

    fDialog.BtnCancel()->click();
    EXPECT_EQ(fDialog.result(), QDialog::Rejected);
    const TQDXDatasets& sources = fLabel.Data()->Datasets();
    ASSERT_EQ(sources.Count(), 2);
    EXPECT_EQ(sources.GetItem(0)->Caption(), QStringLiteral("Inventory"));
    EXPECT_EQ(FieldsOf(*sources.GetItem(0)), (std::vector<TFieldEntry>{{"sku", "Code"}}));
}

TEST_F(DataSettings, OkStoresExactlyTheUntickedFieldAndTheRenamedAlias) {
    const int orders = RowOf(QStringLiteral("Form.Orders"));
    // Making the Orders row current switches the fields grid to that dataset's model. Without this
    // the click below could land in another dataset's fields.
    fDialog.DBDatasets()->setCurrentIndex(fDialog.CDDatasets()->index(orders, 1));
    ASSERT_EQ(fDialog.DBFields()->model(), fDialog.CDFields(orders));
    ClickCell(fDialog.DBFields(), 2, TFKSEdData::colInclude); // "total"
    // Rows follow the table's columns, id 0, customer 1, total 2, so this renames "customer".
    fDialog.CDFields(orders)->item(1, TFKSEdData::colAlias)->setText(QStringLiteral("Client"));

    fDialog.BtnOk()->click();
    EXPECT_EQ(fDialog.result(), QDialog::Accepted);
    const TQDXDatasets& sources = fLabel.Data()->Datasets();
    ASSERT_EQ(sources.Count(), 2);
    EXPECT_EQ(sources.GetItem(0)->Dataset(), fStock);
    EXPECT_EQ(sources.GetItem(0)->Caption(), QStringLiteral("Inventory"));
    EXPECT_EQ(FieldsOf(*sources.GetItem(0)), (std::vector<TFieldEntry>{{"sku", "Code"}}));
    EXPECT_EQ(sources.GetItem(1)->Dataset(), fOrders);
    // The caption was empty before. OK writes back the alias that was shown, here the dataset's
    // name, and likewise "id" gets the caption "id".
    EXPECT_EQ(sources.GetItem(1)->Caption(), QStringLiteral("Orders"));
    EXPECT_EQ(FieldsOf(*sources.GetItem(1)),
              (std::vector<TFieldEntry>{{"id", "id"}, {"customer", "Client"}}));
}

TEST_F(DataSettings, OkWithADatasetUntickedDropsItsEntry) {
    // Only the Stock entry is dropped, so Orders moves from position 1 to 0.
    ClickCell(fDialog.DBDatasets(), RowOf(QStringLiteral("Module.Stock")), TFKSEdData::colInclude);
    fDialog.BtnOk()->click();
    const TQDXDatasets& sources = fLabel.Data()->Datasets();
    ASSERT_EQ(sources.Count(), 1);
    EXPECT_EQ(sources.GetItem(0)->Dataset(), fOrders);
}

TEST_F(DataSettings, TheHeaderOpensTheBuiltInAddressOnly) {
    test::TUrlCatcher catcher;
    // All three schemes go to the catcher, so a wrong address is recorded too and nothing is
    // opened on the desktop.
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    fDialog.show();
    // The label's text is replaced before the click. The address opened must still be the built-in
    // one, which shows that the text is not used as the target.
    fDialog.LblURL()->setText(QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(fDialog.LblURL(), Qt::LeftButton);
    QTest::mouseClick(fDialog.ImgKestro(), Qt::LeftButton);
    // The handlers are removed while the catcher they point to is still alive.
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    const QUrl home(QStringLiteral(QDX_DESIGN_HOME_URL_SEEN));
    // With no address built in, both clicks must open nothing; otherwise the label and the picture
    // each open it once, hence two equal entries.
    if (home.isEmpty()) {
        EXPECT_TRUE(catcher.Opened.isEmpty());
    } else {
        EXPECT_EQ(home.scheme(), QStringLiteral("https"));
        EXPECT_EQ(catcher.Opened, (QList<QUrl>{home, home}));
    }
}

TEST_F(DataSettings, ItsTextsComeFromTheLanguageFile) {
    const test::TMarkedCatalogue marked;
    // A second dialog is needed because the fixture's own was built and filled before the marked
    // catalogue was in place.
    TFKSEdData form;
    form.IniDialog(&fLabel);
    form.FillDataInfo(fEditor.St());
    // The address is the plug-in's own, no caption.
    EXPECT_EQ(test::UnmarkedTexts(form, {QStringLiteral("lblURL")}), QStringList());
    // The blanks that set the alias titles off stay in front of the text.
    EXPECT_EQ(form.CDDatasets()->horizontalHeaderItem(TFKSEdData::colAlias)->text(),
              QStringLiteral("   \u00A7DATASET   ALIAS"));
}

} // namespace
} // namespace qdx::design
