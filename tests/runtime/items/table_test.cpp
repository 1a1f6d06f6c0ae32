/*
 * Checks the table item from its settings to its printed lines. Helpers place a table on a label
 * and add columns; the tests then cover how widths are shared, how cell and title setters limit
 * values and request work, and how bands become line positions. Screen and print keep separate
 * position arrays, and the draw state selects which one is read and written. A fixture links a
 * table to SQLite orders and their lines, to fill text slots and footers. The last tests read JSON
 * and binary records and fill the inspector. Positions count from the table's top in thousandths
 * of a millimetre.
 */
#include "kind_suite.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/data/dataset.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/items/table.h"
#include "support/hex.h"
#include "support/qt_print.h"
#include "support/sqlite_file.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TTable = THeadless<TQDXBaseTable>;

// A table box from (5 mm, 4 mm), aHeight high and 40 mm wide.
TTable* MakeTable(TKindsLabel& aLabel, int64_t aHeight = 50000) {
    auto* table = new TTable(&aLabel, false);
    Place(*table, {{5000, 4000}, {45000, 4000 + aHeight}});
    return table;
}

// Two columns under a visible title, settings away from their defaults.
TTable* MakeRecordTable(TKindsLabel& aLabel) {
    // Other tests depend on these settings: the detail name matches the fixture's lines dataset,
    // and the sum with format 0.0 gives the footer text 12.0. A change here also affects the test
    // that looks up bytes in the stored record.
    TTable* table = MakeTable(aLabel, 20000);
    TQDXBaseTitle* title = table->Title();
    title->SetVisible(true);
    title->SetText(QStringLiteral("Lines"));
    title->SetInterline(1.5f);
    table->SetGridType(TQDXGrid::gtHorz);
    table->SetPaddingX(0.5f);
    table->SetDetail(QStringLiteral("Lines"));
    TQDXColumn* sku = table->AddColumn(QStringLiteral("SKU"), QStringLiteral("sku"));
    sku->ColumnHead()->SetBold(true);
    TQDXColumn* qty = table->AddColumn(QStringLiteral("Qty"), QStringLiteral("qty"));
    qty->ColumnFoot()->SetFooter(TQDXFooter::foSum);
    qty->ColumnFoot()->SetFormat(QStringLiteral("0.0"));
    return table;
}

struct TTableKind {
    using TClass = TTable;
    static constexpr const char* kGolden = "table";
    static constexpr bool kNoSvg = true;
    static TTable* Sample(TKindsLabel& aLabel) { return MakeRecordTable(aLabel); }
    // No setter of the table or its parts records an undo step.
    static std::vector<TChange<TTable>> Changes() { return {}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Table, KindSuite, TTableKind);

// A table of columns with the given shares and fixed flags.
TTable* MakeColumns(TKindsLabel& aLabel, std::vector<std::pair<float, bool>> aColumns) {
    // The columns are all added before any share is stored, since AddColumn spreads the widths
    // anew. Storing inside the first loop would lose the values given.
    TTable* table = MakeTable(aLabel);
    for (size_t i = 0; i < aColumns.size(); ++i)
        table->AddColumn(QString(), QString());
    for (size_t i = 0; i < aColumns.size(); ++i) {
        TQDXColumn* column = table->GetColumn(static_cast<int32_t>(i + 1));
        // StorePercent writes the share as it is. SetPercent would redistribute the other columns
        // while the table is still being set up.
        column->StorePercent(aColumns[i].first);
        column->SetFixedWidth(aColumns[i].second);
    }
    return table;
}

// The slot's members as text, so that slots compare and print.
std::string SlotText(const TQDXRowCol& aSlot) {
    std::string text = std::to_string(aSlot.aHeight) + " " + aSlot.aTxt.toStdString() + " " +
                       std::to_string(aSlot.aPrint) + " " + std::to_string(Ord(aSlot.aType));
    for (const TQDXTxtInf& line : aSlot.aLines)
        text += " [" + std::to_string(line.txF) + "," + std::to_string(line.txT) + "," +
                std::to_string(line.bX) + "," + std::to_string(line.bY) + "]";
    return text;
}

std::vector<float> Percents(const TTable& aTable) {
    std::vector<float> result;
    // Columns count from 1, so the result's index is one less than the column's number.
    for (int32_t i = 1; i <= aTable.GetColumnCount(); ++i)
        result.push_back(aTable.GetColumn(i)->GetPercent());
    return result;
}

// A new share is taken from the flexible columns, and fixed ones keep theirs. With 30 fixed and 50
// asked for, the third column gets 100 - 30 - 50 = 20. Where shares add up to just 40, setting one
// to 30 gives the other 70, so the total is made up to 100.
TEST(Table, SetPercentRedistributesTheFlexibleColumns) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, bool>> columns;
        int32_t column;
        float percent;
        std::vector<float> want;
    };
    const float third = 33.33f;
    const Case cases[] = {
        {"50 of three thirds",
         {{third, false}, {third, false}, {third, false}},
         1,
         50,
         {50, 25, 25}},
        {"100 is refused",
         {{third, false}, {third, false}, {third, false}},
         1,
         100,
         {third, third, third}},
        {"a fixed column keeps its share",
         {{30, true}, {35, false}, {35, false}},
         2,
         50,
         {30, 50, 20}},
        {"the missing share counts as room", {{20, false}, {20, false}}, 1, 30, {30, 70}},
        {"a single column is the whole width", {{40, false}}, 1, 30, {100}},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TTable* table = MakeColumns(label, c.columns);
        // 2 is a marker that the setter should leave alone unless widths change. A request to lay
        // out everything replaces it with -1.
        table->SetUpdate(2);
        table->GetColumn(c.column)->SetPercent(c.percent);
        const std::vector<float> got = Percents(*table);
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        bool changed = false;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.want[i], 1e-3) << c.name << ", column " << i + 1;
            // Compared exactly with the stored share, unlike the tolerant check above, so that a
            // refused value counts as no change at all.
            changed = changed || got[i] != c.columns[i].first;
        }
        // A width that changes nothing asks for no layout.
        EXPECT_EQ(table->GetUpdate(), changed ? -1 : 2) << c.name;
    }
}

TEST(Table, InsideABatchWidthsAreStoredAlone) {
    TKindsLabel label;
    TTable* table = MakeColumns(label, {{40, false}, {30, false}, {30, false}});
    table->SetUpdate(2);
    {
        TQDXUpdateBatch batch(label, false);
        // Outside a batch this would hand the freed 10 to the other two columns. Here the sum
        // stays at 90 and no layout is requested.
        table->GetColumn(1)->SetPercent(30);
        EXPECT_EQ(table->GetUpdate(), 2);
        EXPECT_EQ(Percents(*table), (std::vector<float>{30, 30, 30}));
        // A column added in a batch still gets its share.
        table->AddColumn(QStringLiteral("new"), QString());
    }
    // The new column makes the table share its width again: four flexible columns get 100 / 4
    // each, whatever was stored before.
    EXPECT_EQ(Percents(*table), (std::vector<float>{25, 25, 25, 25}));
}

TEST(Table, AdjustColWidthSharesWhatTheFixedColumnsLeave) {
    struct Case {
        std::vector<std::pair<float, bool>> columns;
        std::vector<float> want;
    };
    // The fixed 30 leaves 70, which the flexible columns split evenly, ignoring their old 10 and
    // 80. When every column is fixed there is nobody to take up the difference from 100, so all
    // are set to the same share, fixed or not.
    const Case cases[] = {
        {{{30, true}, {10, false}, {80, false}}, {30, 35, 35}},
        {{{30, true}, {10, true}, {80, true}, {5, true}}, {25, 25, 25, 25}},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TTable* table = MakeColumns(label, c.columns);
        table->AdjustColWidth();
        EXPECT_EQ(Percents(*table), c.want);
    }
}

TEST(Table, ColumnsAreAddedInTheFirstStyleRemovedAndExchanged) {
    TKindsLabel label;
    TTable* table = MakeTable(label);
    TQDXColumn* first = table->AddColumn(QStringLiteral("A"), QStringLiteral("a"));
    first->ColumnHead()->SetBold(true);
    first->ColumnHead()->SetHorzAlign(TQDXHorzAlign::haCenter);
    first->ColumnRow()->SetItalic(true);
    first->ColumnFoot()->SetFooter(TQDXFooter::foSum);
    // The new column copies the first one's styles for heading and row, but not its footer
    // operation. The heading text is given to both the heading cell and the row cell.
    TQDXColumn* second = table->AddColumn(QStringLiteral("B"), QStringLiteral("b"));
    EXPECT_TRUE(second->ColumnHead()->GetBold());
    EXPECT_EQ(second->ColumnHead()->GetHorzAlign(), TQDXHorzAlign::haCenter);
    EXPECT_TRUE(second->ColumnRow()->GetItalic());
    EXPECT_EQ(second->ColumnFoot()->GetFooter(), TQDXFooter::foNone);
    EXPECT_EQ(second->ColumnHead()->GetText(), "B");
    EXPECT_EQ(second->ColumnRow()->GetText(), "B");
    EXPECT_EQ(second->GetField(), "b");
    EXPECT_EQ(Percents(*table), (std::vector<float>{50, 50}));

    TQDXColumn* third = table->AddColumn(QStringLiteral("C"), QString());
    // Exchange counts from 0, whereas GetColumn and Remove count from 1. The order becomes second,
    // first, third, so Remove(2) below takes out the first column, and its pointer must not be
    // used after that.
    table->Exchange(0, 1);
    EXPECT_EQ(table->GetColumn(1), second);
    // The design caption comes from the column's position, not from the order of adding, so it
    // changes with the exchange.
    EXPECT_EQ(second->GetLineTxt(1).aTxt, "Col-01");
    EXPECT_EQ(first->GetLineTxt(1).aTxt, "Col-02");
    EXPECT_EQ(first->IdxList(), 2);
    table->Remove(2);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetColumn(1), second);
    EXPECT_EQ(table->GetColumn(2), third);

    // Zero and one past the end answer null, while a negative number throws. Remove and Exchange
    // throw for any of the bad positions tried here.
    EXPECT_EQ(table->GetColumn(0), nullptr);
    EXPECT_EQ(table->GetColumn(3), nullptr);
    EXPECT_THROW(table->GetColumn(-1), ERangeError);
    EXPECT_THROW(table->Remove(3), ERangeError);
    EXPECT_THROW(table->Exchange(0, 2), ERangeError);
}

TEST(Table, CellSettersClampAndNotifyAsTheirSettingNeeds) {
    TKindsLabel label;
    TTable* table = MakeTable(label);
    for (int i = 0; i < 3; ++i)
        table->AddColumn(QString(), QString());
    TQDXTableCell* cell = table->GetColumn(3)->ColumnRow();

    // Line spacing is held to 0.2 to 3. A font colour is made opaque, but a background keeps its
    // alpha of 0. The value 0.2 set here is also what the last case below sets again.
    cell->SetInterline(5);
    EXPECT_EQ(cell->GetInterline(), 3.0f);
    cell->SetInterline(0.1f);
    EXPECT_EQ(cell->GetInterline(), 0.2f);
    cell->SetFontColor(0x00112233);
    EXPECT_EQ(cell->GetFontColor(), 0xFF112233u);
    cell->SetBackColor(0x00112233);
    EXPECT_EQ(cell->GetBackColor(), 0x00112233u);

    // update is the table's mark after the change, where -1 asks for a full layout and 7 means
    // untouched. calc and repaint are read from the label's lsCalc and lsModified states.
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t update;
        bool calc, repaint;
    };
    const Case cases[] = {
        {"bold lays out every column", [&] { cell->SetBold(true); }, -1, true, true},
        {"underline repaints", [&] { cell->SetUnderline(true); }, 7, false, true},
        {"gradient is only stored, in the document",
         [&] { cell->SetGradient(TQDXGradient::grHorz); }, 7, false, true},
        {"a footer lays out every column",
         [&] { table->GetColumn(2)->ColumnFoot()->SetFooter(TQDXFooter::foMean); }, -1, true, true},
        {"the same interline does nothing", [&] { cell->SetInterline(0.2f); }, 7, false, false},
    };
    for (const Case& c : cases) {
        // Closing a batch carries out what the setup left pending.
        { TQDXUpdateBatch flush(label, false); }
        // The marker and the states are reset after the flush, because leftover work from the
        // setup or the previous case could otherwise pass for an effect of this change.
        table->SetUpdate(7);
        label.RemoveState(TQDXLabelState::lsCalc);
        label.RemoveState(TQDXLabelState::lsUpdate);
        label.RemoveState(TQDXLabelState::lsModified);
        {
            // Inside a batch the label collects what it must do instead of doing it.
            TQDXUpdateBatch batch(label, false);
            // The checks stand inside the batch, since closing it would carry out the requests and
            // the states could no longer be compared.
            c.change();
            EXPECT_EQ(table->GetUpdate(), c.update) << c.name;
            EXPECT_EQ(label.HasState(TQDXLabelState::lsCalc), c.calc) << c.name;
            EXPECT_EQ(label.HasState(TQDXLabelState::lsModified), c.repaint) << c.name;
        }
    }
}

TEST(Table, ColumnSlotsMetricsAndBandHeights) {
    TKindsLabel label;
    TTable* table = MakeTable(label);
    TQDXColumn* column = table->AddColumn(QString(), QString());
    EXPECT_EQ(column->LineSlots(), 12);
    // The steps build on one another: 12 slots grow to 20, a request for 8 leaves them at 20, and
    // 15 shrinks them to 15. The checks below need that final size, where 14 is the last valid
    // index.
    for (const auto& [count, want] : {std::pair{20, 20}, {8, 20}, {15, 15}}) {
        column->AdjustLines(count);
        EXPECT_EQ(column->LineSlots(), want) << count;
    }

    TQDXRowCol slot{500, {{1, 3, 10, 20}}, QStringLiteral("abc"), true, TQDXRowType::rwRow};
    column->SetData(5, slot);
    EXPECT_EQ(SlotText(column->GetLineTxt(5)), SlotText(slot));
    // Outside the slots nothing is written and an empty slot is read.
    column->SetData(15, slot);
    column->SetData(-1, slot);
    column->AssignTxtLine(QStringLiteral("x"), 99);
    EXPECT_EQ(SlotText(column->GetLineTxt(15)), SlotText(TQDXRowCol{}));
    EXPECT_EQ(SlotText(column->GetLineTxt(-1)), SlotText(TQDXRowCol{}));
    EXPECT_EQ(column->LineSlots(), 15);

    column->ColumnHead()->SetHeight(5);
    column->ColumnHead()->SetFontHeight(6);
    // With true the font height of 6 mm counts, as it exceeds the cell's 5 mm; with false the cell
    // height is returned alone. An unknown band such as 7 answers like the heading, band 1.
    EXPECT_EQ(column->BaseHeight(1, true), 6000);
    EXPECT_EQ(column->BaseHeight(1, false), 5000);
    EXPECT_EQ(column->BaseHeight(7, true), 6000);
    EXPECT_EQ(column->BaseHeight(2, false), 8000);

    column->FontSettings(1, 800, 200, 90, 1.25);
    // Settings for an unknown band are dropped. Reading one is not uniform: AscFont(0) and
    // RatFont(5) answer with band 1's values, but DescFont(0) gives 0.
    column->FontSettings(9, 1, 1, 1, 9);
    EXPECT_EQ(column->AscFont(0), 800);
    EXPECT_EQ(column->DescFont(0), 0);
    EXPECT_EQ(column->DescFont(1), 200);
    EXPECT_EQ(column->RatFont(5), 1.25);
    EXPECT_EQ(column->UndFont(2), 0);
}

TEST(Table, TitleSettingsInTheLabelUnit) {
    TKindsLabel label;
    label.SetUnits(TQDXUnits::unINCH);
    TTable* table = MakeTable(label);
    TQDXBaseTitle* title = table->Title();
    // Heights follow the label's unit: 0.5 inch is 12.7 mm, stored as 12700 and written to JSON as
    // 0.5 again. Font height stays in millimetres, so 4.5 becomes 4500 even on an inch label.
    title->SetHeight(0.5f);
    EXPECT_EQ(title->BaseHeight(), 12700);
    EXPECT_EQ(title->GetHeight(), 0.5f);
    EXPECT_EQ(table->WriteJson()["Title"]["Height"], 0.5);
    title->SetFontHeight(4.5f);
    EXPECT_EQ(title->BaseFontHeight(), 4500);
    title->SetInterline(7);
    EXPECT_EQ(title->GetInterline(), 3.0f);
    title->SetFontColor(0);
    EXPECT_EQ(title->GetFontColor(), 0xFF000000u);
    title->SetBaseSize(999, 800, 200, 1.2);
    EXPECT_EQ(title->BaseAscent(), 800);
    EXPECT_EQ(title->BaseDescent(), 200);
    EXPECT_EQ(title->Ratio(), 1.2);

    // The alignment capability is the title's.
    auto* align = dynamic_cast<IQDXAlign*>(static_cast<TQDXBaseItem*>(table));
    ASSERT_NE(align, nullptr);
    align->SetVertAlign(TQDXVertAlign::vaBottom);
    EXPECT_EQ(title->GetVertAlign(), TQDXVertAlign::vaBottom);
}

std::vector<int32_t> Positions(const TTable& aTable) {
    std::vector<int32_t> result;
    for (int32_t i = 0; i < aTable.GetLineCount(); ++i)
        result.push_back(aTable.GetLinePos(i));
    return result;
}

TEST(Table, ScreenLayoutOfTitleHeaderRowsAndFooter) {
    struct Case {
        const char* name;
        bool title, header;
        TQDXFooter footer;
        std::vector<int32_t> want;
    };
    // Bands are 8 mm high by default, the title 5 mm, in a box of 50 mm. Rows are added while they
    // fit whole: after 48000 the next would end at 56000, so the box's bottom 50000 follows. With
    // a footer the rows must end by 50000 - 8000 = 42000, so the last one ends at 40000.
    const Case cases[] = {
        {"header and rows",
         false,
         true,
         TQDXFooter::foNone,
         {8000, 16000, 24000, 32000, 40000, 48000, 50000}},
        {"visible title",
         true,
         true,
         TQDXFooter::foNone,
         {5000, 13000, 21000, 29000, 37000, 45000, 50000}},
        {"footer band",
         false,
         true,
         TQDXFooter::foCount,
         {8000, 16000, 24000, 32000, 40000, 42000, 50000}},
        {"no header line",
         false,
         false,
         TQDXFooter::foNone,
         {8000, 16000, 24000, 32000, 40000, 48000, 50000}},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TTable* table = MakeTable(label);
        TQDXColumn* column = table->AddColumn(QString(), QString());
        column->ColumnHead()->SetVisible(c.header);
        column->ColumnFoot()->SetFooter(c.footer);
        table->Title()->SetVisible(c.title);
        table->FillTable(true, false);
        EXPECT_EQ(Positions(*table), c.want) << c.name;
        // Indexes outside the layout read as 0 and do not throw, below zero as well as past the
        // end.
        EXPECT_EQ(table->GetLinePos(-1), 0) << c.name;
        EXPECT_EQ(table->GetLinePos(60), 0) << c.name;
    }

    TKindsLabel label;
    TTable* empty = MakeTable(label);
    empty->FillTable(true, false);
    EXPECT_EQ(empty->MaxRows(), 0);
    // Without columns there are no bands, and the bottom edge is the one line left.
    EXPECT_EQ(Positions(*empty), (std::vector<int32_t>{50000}));
}

TEST(Table, BandsTallerThanTheBoxLayOutNoRows) {
    TKindsLabel label;
    TTable* table = MakeTable(label, 10000);
    TQDXColumn* column = table->AddColumn(QString(), QString());
    column->ColumnHead()->SetHeight(12);
    column->ColumnFoot()->SetFooter(TQDXFooter::foSum);
    table->FillTable(true, false);
    EXPECT_EQ(table->MaxRows(), 0);
    // The heading ends at 12000, beyond the box, and the footer starts at 10000 - 8000 = 2000.
    // Positions are neither sorted nor cut to the box, so code that reads them must not assume
    // rising values.
    EXPECT_EQ(Positions(*table), (std::vector<int32_t>{12000, 2000, 10000}));
}

TEST(Table, PrintLinesKeepTheLargestPositionAndAMarkEndsTheRows) {
    for (const bool header : {true, false}) {
        TKindsLabel label;
        TTable* table = MakeTable(label);
        table->AddColumn(QString(), QString())->ColumnHead()->SetVisible(header);
        table->MeasureHeights();
        // The state must be set before positions are written, since it decides which array
        // receives them.
        table->SetDrawState(TQDXDrawState::dsPrint);
        table->SetLinePos(3, 20000);
        // The smaller 18000 is ignored, so a line cut at different heights by several cells ends
        // at the lowest of them. A value of -1 is the exception: it clears the position and marks
        // where the rows end.
        table->SetLinePos(3, 18000);
        EXPECT_EQ(table->GetLinePos(3), 20000);
        table->SetLinePos(3, -1);
        EXPECT_EQ(table->GetLinePos(3), 0);
        // Rows before the mark: lines 1 and 2 after the header line, or 0 to 2 without one.
        EXPECT_EQ(table->PrintCount(), header ? 2 : 3);
        // The screen layout is another array.
        table->SetDrawState(TQDXDrawState::dsLabel);
        EXPECT_EQ(table->GetLinePos(3), 0);
    }
}

// The sample's title and detail, over a SQLite file of orders and their lines.
class TableFill : public ::testing::Test {
protected:
    // Order 1 has three lines, order 2 none and order 3 sixty, which covers the normal, the empty
    // and the growing case. The lines dataset is not opened here because its query needs an order
    // id; tests that want detail rows call Order first.
    void SetUp() override {
        ASSERT_TRUE(fSql.Create(
            {"CREATE TABLE orders (id INTEGER, customer TEXT)",
             "INSERT INTO orders VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy')",
             "CREATE TABLE lines (order_id INTEGER, sku TEXT, qty INTEGER)",
             "INSERT INTO lines VALUES (1, 'a', 2), (1, 'b', 4), (1, 'c', 6)",
             // Order 3 has more lines than the position arrays start with.
             "INSERT INTO lines WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 60) SELECT 3, printf('s%02d', i), i FROM n"}));
        fOrders = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT * FROM orders ORDER BY id"),
            QStringLiteral("Orders"));
        fLines = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT sku, qty FROM lines WHERE order_id = ? ORDER BY sku"),
            QStringLiteral("Lines"));
        fOrders->Open();
        TQDXData* data = label.Data();
        TQDXDatasetItem* master = data->Datasets().Add();
        master->SetDataset(fOrders.get());
        master->DataDetails().Add()->SetDataset(fLines.get());
        // The master is chosen by name here, and a table picks its detail by name through
        // SetDetail. Both must match the names given to the datasets above.
        data->SetDataSel(QStringLiteral("Orders"));
        data->SetLinkData(true);
    }
    void TearDown() override {
        // The datasets go first, while the database file they read from still exists.
        fOrders.reset();
        fLines.reset();
    }
    // Moves the master to an order; its lines follow, as the host re-opens them.
    void Order(int32_t aRecNo) {
        // The master must move before its id is read, or the previous order's lines would be
        // opened. Records count from 1 and are sorted by id, so the record number equals the
        // order's id here.
        fOrders->SetRecNo(aRecNo);
        fLines->Open({fOrders->FieldByName(QStringLiteral("id")).AsInteger()});
    }
    // Both ends are included, so 2 to 5 gives four texts.
    static QStringList Slots(const TQDXColumn& aColumn, int32_t aFrom, int32_t aTo) {
        QStringList texts;
        for (int32_t i = aFrom; i <= aTo; ++i)
            texts << aColumn.GetLineTxt(i).aTxt;
        return texts;
    }

    TKindsLabel label;

private:
    // Declared before the datasets, so it is also destroyed after them if TearDown has not
    // released them.
    TSqliteFile fSql{QStringLiteral("orders.db")};
    std::unique_ptr<TQDXSqlDataset> fOrders, fLines;
};

TEST_F(TableFill, DetailRecordsFillTheRowSlotsAndTheFooters) {
    TTable* table = MakeRecordTable(label);
    TQDXColumn* sku = table->GetColumn(1);
    TQDXColumn* qty = table->GetColumn(2);
    sku->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    Order(1);
    EXPECT_TRUE(table->GetIsData());
    table->FillData(false);
    EXPECT_EQ(table->PrintCount(), 3);
    EXPECT_EQ(table->GetDrawState(), TQDXDrawState::dsPrint);
    EXPECT_EQ(table->GetUpdate(), -1);
    // Slot 2 holds the footer and the records start at slot 3, so record n is in slot n + 2. The
    // count is 3, and the sum 2 + 4 + 6 appears as 12.0 through the cell's format.
    EXPECT_EQ(Slots(*sku, 2, 5), (QStringList{"3", "a", "b", "c"}));
    EXPECT_EQ(Slots(*qty, 2, 5), (QStringList{"12.0", "2", "4", "6"}));
    // Title, header, three rows, footer and bottom.
    EXPECT_EQ(table->PosCount(), 7);
    EXPECT_EQ(table->GetLineCount(), 7);

    // An order without lines shows the statistics of no records, not the previous order's.
    Order(2);
    EXPECT_FALSE(table->GetIsData());
    table->FillData(false);
    EXPECT_EQ(table->PrintCount(), 0);
    EXPECT_EQ(sku->GetLineTxt(2).aTxt, "0");
    qty->ColumnFoot()->SetFooter(TQDXFooter::foMean);
    table->FillData(false);
    // A mean of no records has no value and shows as empty text, whereas a count of none is shown
    // as 0.
    EXPECT_EQ(qty->GetLineTxt(2).aTxt, "");
}

TEST_F(TableFill, DesignRowsAndFooterCaptions) {
    TTable* table = MakeTable(label);
    // The loop turns 0 to 8 into footer operations, so the expected captions follow the
    // enumeration's order. Inserting an operation in the middle shifts them.
    for (int32_t i = 0; i <= 8; ++i)
        table->AddColumn(QString(), QString())->ColumnFoot()->SetFooter(static_cast<TQDXFooter>(i));
    table->FillTable(true, false);
    QStringList rows, footers;
    for (int32_t i = 1; i <= table->GetColumnCount(); ++i) {
        rows << table->GetColumn(i)->GetLineTxt(1).aTxt;
        footers << table->GetColumn(i)->GetLineTxt(2).aTxt;
    }
    EXPECT_EQ(rows, (QStringList{"Col-01", "Col-02", "Col-03", "Col-04", "Col-05", "Col-06",
                                 "Col-07", "Col-08", "Col-09"}));
    EXPECT_EQ(footers, (QStringList{"", "Count", "Minimum", "Maximum", "Sum", "Mean", "Median",
                                    "Variance", "Standard deviation"}));
}

TEST_F(TableFill, PositionArraysGrowWithTheLayout) {
    // 0.5 mm bands in a 50 mm box: a header line, 99 rows and the bottom.
    TTable* table = MakeTable(label);
    TQDXColumn* column = table->AddColumn(QString(), QStringLiteral("sku"));
    for (TQDXTableCell* cell :
         std::initializer_list<TQDXTableCell*>{column->ColumnHead(), column->ColumnRow()}) {
        // The font height is lowered along with the cell height, as a taller font would keep the
        // band above 0.5 mm.
        cell->SetHeight(0.5f);
        cell->SetFontHeight(0.5f);
    }
    table->FillTable(true, false);
    ASSERT_EQ(table->GetLineCount(), 101);
    EXPECT_EQ(table->GetLinePos(0), 500);
    // Line i ends at 500 * (i + 1), so index 98 gives 49500. The last row ends exactly on the
    // box's bottom, which is why indexes 99 and 100 share the value 50000.
    EXPECT_EQ(table->GetLinePos(98), 49500);
    EXPECT_EQ(table->GetLinePos(99), 50000);
    EXPECT_EQ(table->GetLinePos(100), 50000);

    // In print the renderer writes every line, up to LineCount - 1: here 60 rows, the title,
    // header, footer and bottom.
    table->Title()->SetVisible(true);
    table->SetDetail(QStringLiteral("Lines"));
    column->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    Order(3);
    table->FillData(false);
    // Sixty rows and four other lines. The arrays must have grown to this size by the time
    // FillData returns, because the loop below writes to every index.
    ASSERT_EQ(table->GetLineCount(), 64);
    EXPECT_EQ(column->GetLineTxt(62).aTxt, "s60");
    EXPECT_EQ(column->GetLineTxt(2).aTxt, "60");
    for (int32_t i = 0; i < table->GetLineCount(); ++i)
        table->SetLinePos(i, 1000 * (i + 1));
    EXPECT_EQ(table->GetLinePos(63), 64000);
    // Index 64 equals the line count and is the first one outside. The write is dropped and does
    // not enlarge the array.
    table->SetLinePos(64, 5);
    EXPECT_EQ(table->GetLinePos(64), 0);
}

TEST(Table, PrintLineCount) {
    struct Case {
        bool fixed;
        int32_t want;
    };
    for (const Case& c : {Case{true, 11}, Case{false, 10}}) {
        TKindsLabel label;
        TTable* table = MakeTable(label);
        table->AddColumn(QString(), QString());
        table->Title()->SetVisible(true);
        table->SetFixedSize(c.fixed);
        table->MeasureHeights();
        table->SetDrawState(TQDXDrawState::dsPrint);
        // Title and header lines come first: the mark at index 9 is row 8's, so 7 rows print.
        table->SetLinePos(9, -1);
        EXPECT_EQ(table->PrintCount(), 7);
        table->SetLinePos(10, -1);
        EXPECT_EQ(table->PrintCount(), 8);
        EXPECT_EQ(table->GetLineCount(), c.want);
    }
}

// --- records

QByteArray TableRecord() {
    return ReadGoldenHex(QStringLiteral("golden/table/record.hex"));
}

TEST(Table, StoredValuesReadAsTheyMustShow) {
    TKindsLabel label;
    TTable* sample = MakeRecordTable(label);
    // Wrapping is switched off before writing, yet the row cell must read back as wrapping. The
    // stored flag does not decide it.
    sample->GetColumn(1)->ColumnRow()->SetWrapText(false);
    TJsonObject json = sample->WriteJson();
    EXPECT_TRUE(json["Columns"].is_array());
    EXPECT_EQ(json["Columns"][1]["ColumnFoot"]["Operation"], Ord(TQDXFooter::foSum));
    // Each of these values breaks a rule that reading has to restore: padding may not be negative,
    // line spacing is at least 0.2 and the grid colour is opaque. JSON columns count from 0, so
    // entry 0 is GetColumn(1).
    json["PaddingX"] = -1.0;
    json["Columns"][0]["ColumnRow"]["Interline"] = 0.0;
    json["GridColor"]["A"] = 0;

    TKindsLabel other;
    auto* fromJson = new TTable(&other, false);
    fromJson->ReadFromJson(3100, json);
    EXPECT_EQ(fromJson->GetBasePadX(), 0);
    EXPECT_EQ(fromJson->GetColumn(1)->ColumnRow()->GetInterline(), 0.2f);
    EXPECT_EQ(fromJson->GetGridColor(), 0xFF000000u);
    EXPECT_TRUE(fromJson->GetColumn(1)->ColumnRow()->GetWrapText());

    // The binary record reads a stored interline of 0 as the setter's 0.2, as JSON does, and
    // makes a clear grid colour opaque.
    QByteArray record = TableRecord();
    // The first header cell's interline 1.0, then its Visible flag and pen width.
    const QByteArray interline = FromHex("00 00 80 3F 01 64 00 00 00");
    const qsizetype at = record.indexOf(interline);
    // The search must succeed before the bytes are replaced, as indexOf answers -1 for no match.
    // The longer pattern makes the place specific, and just the first four bytes, the line spacing
    // itself, are overwritten.
    ASSERT_GE(at, 0);
    record.replace(at, 4, FromHex("00 00 00 00"));
    // Grid type, width and colour.
    const QByteArray grid = FromHex("02 00 64 00 00 00 00 00 00 FF");
    const qsizetype gridAt = record.indexOf(grid);
    ASSERT_GE(gridAt, 0);
    record.replace(gridAt, grid.size(), FromHex("02 00 64 00 00 00 00 00 FF 00"));
    auto* read = dynamic_cast<TTable*>(other.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    // The replaced colour bytes carry full red and an alpha of 0. The red survives and the alpha
    // is raised to FF.
    EXPECT_EQ(read->GetGridColor(), 0xFFFF0000u);
    EXPECT_EQ(read->GetColumn(1)->ColumnHead()->GetInterline(), 0.2f);
    EXPECT_TRUE(read->GetColumn(1)->ColumnRow()->GetWrapText());
}

TEST(Table, AColumnCountBeyondTheBytesLeftIsRefused) {
    TKindsLabel label;
    TTable* sample = MakeTable(label);
    QByteArray record = Record(*sample);
    // The count is the last field of a table without columns.
    record.replace(record.size() - 4, 4, FromHex("E8 03 00 00"));
    // The count now says 1000 columns with 200 bytes behind it. Some data does follow, so the
    // reader has to compare the count with what is left instead of just noticing the end of the
    // record.
    record.append(QByteArray(200, '\0'));
    TKindsLabel other;
    EXPECT_THROW(other.ReadRecord(record, TQDXReadType::rdNormal), EReadError);
}

TEST(Table, InspectorRows) {
    TKindsLabel label;
    TTable* table = MakeRecordTable(label);
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    // Every bit is set beforehand and CheckProp takes away what a table does not offer. What
    // remains is the set the inspector may show.
    table->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{
                        TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer, TQDXInsTypeBase::iy2D,
                        TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyTwoPoint,
                        TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyPadding,
                        TQDXInsTypeBase::iyAlignHorzVert, TQDXInsTypeBase::iyWidthHeight}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyTable});
    TJsonArray rows = TJsonArray::array();
    table->FillInspector(base, types, rows);
    int tableRows = 0;
    for (const auto& row : rows)
        if (row["Kind"] == kKindItem && row["Type"] == Ord(TQDXInsType::iyTable)) ++tableRows;
    // Three rows of table settings, five of the title.
    EXPECT_EQ(tableRows, 8);
    // Filling a list that already holds the rows must leave it as it is. Appending them a second
    // time would show every setting twice.
    TJsonArray again = rows;
    table->FillInspector(base, types, again);
    EXPECT_EQ(again, rows);
}

} // namespace
} // namespace qdx::test
