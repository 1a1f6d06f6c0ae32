/*
 * Checks how a print run is counted, split into pages and filled. CheckPrintData marks what the
 * printing items use and settles the fill type and the numbers of labels and pages; GoToPage,
 * NextData and FillDataPage then move through that run, so the tests call the check first. Preview
 * copies stand for the cells of a sheet and record what they show and how often they were filled.
 * The last tests cover grids that do not fit the paper, cell numbers beyond 32 bits and two labels
 * filled at the same time.
 */
#include "fill_item_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace qdx::test {
namespace {

// {"r": [{"n": 1}, {"n": 2}, ...]}, with a repeat member "c" when aCopies is given.
QString Records(int aCount, const std::vector<int>& aCopies = {}) {
    QString json = QStringLiteral(R"({"r": [)");
    for (int i = 1; i <= aCount; ++i) {
        json += QStringLiteral(R"({"n": %1)").arg(i);
        // Repeats are used in a cycle: with {2, 0, 3, 1} record 5 takes index (5 - 1) % 4 = 0 and
        // so 2 again. The test for an empty list also keeps the modulo from dividing by zero.
        if (!aCopies.empty())
            json += QStringLiteral(R"(, "c": %1)").arg(aCopies[(i - 1) % aCopies.size()]);
        // The last record closes without a comma. For a count of 0 the loop does not run and the
        // text is an empty array, which the tests use as a source without records.
        json += i < aCount ? QStringLiteral("}, ") : QStringLiteral("}");
    }
    return json + QStringLiteral("]}");
}

// The array "r" has to be selected by name after the text is set; the CSV tests go through the
// same steps with "CsvFile".
void UseJson(TTestLabel& aLabel, const QString& aJson) {
    aLabel.Data()->SetJson(aJson);
    aLabel.Data()->SetDataSel(QStringLiteral("r"));
    aLabel.Data()->SetLinkData(true);
}

// The upper value also sets how many labels the counter asks for: a counter to 30 makes a run of
// 30 labels.
TQDXCounter* AddCounter(TTestLabel& aLabel, const QString& aName, int64_t aTo) {
    auto* counter = new TQDXCounter(&aLabel);
    counter->SetName(aName);
    counter->SetNumTo(aTo);
    return counter;
}

// The default sheet has 7 rows of 3 labels.
class LabelPaging : public ::testing::Test {
protected:
    TQDXBasePrintInfo& Info() { return *label.PrintInfo(); }
    // What the copies of a page show, cell by cell; empty for cells left unfilled.
    QStringList Shown(const std::vector<TFillItem*>& aCopies) {
        QStringList shown;
        for (TFillItem* copy : aCopies)
            shown.append(copy->fShown);
        return shown;
    }

    TTestLabel label;
};

TEST_F(LabelPaging, LabelsAndPagesOfARun) {
    struct Case {
        int records, firstRow, firstCol, repetition;
        int32_t labels, pages;
    };
    // Starting at row 3, column 2 skips 2 x 3 + 1 = 7 of the 21 cells, which leaves 14. In the
    // fourth case 50 records twice make 100 labels: 14 on the first page and 86 on five more.
    const Case cases[] = {
        {50, 1, 1, 1, 50, 3}, // 21 + 21 + 8
        {14, 3, 2, 1, 14, 1}, // the first page holds 14
        {15, 3, 2, 1, 15, 2}, {50, 3, 2, 2, 100, 6},
        {0, 1, 1, 1, 1, 1}, // a source without records prints the print settings' labels
    };
    for (const Case& c : cases) {
        // A fresh label for each case keeps the counts and positions of the previous run out of
        // this one.
        TTestLabel run;
        UseJson(run, Records(c.records));
        new TFillItem(&run, TQDXFillType::ftJson, QStringLiteral("n"));
        run.PrintInfo()->SetFirstRow(c.firstRow);
        run.PrintInfo()->SetFirstCol(c.firstCol);
        run.PrintInfo()->SetRepetition(c.repetition);
        run.CheckPrintData();
        const TQDXBasePrintInfo& info = *run.PrintInfo();
        EXPECT_EQ(info.LabelsToPrint(), c.labels) << c.records << " records";
        EXPECT_EQ(info.PagesToPrint(), c.pages) << c.records << " records";
        EXPECT_EQ(info.FillType(), c.records ? TQDXFillType::ftJson : TQDXFillType::ftNone);
        EXPECT_EQ(info.CurrentLabel(), 1);
        EXPECT_EQ(info.CurrentPage(), 1);
        // The check counts the run but fills nothing, so no page is recorded as filled yet.
        EXPECT_EQ(info.LastPageFill(), -1);
    }
}

TEST_F(LabelPaging, JumpWithoutRepeatFieldLandsOnTheRecordCopyAndCounterOfThePage) {
    UseJson(label, Records(50));
    new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
    new TFillItem(&label, TQDXFillType::ftCounter, QStringLiteral("No"));
    TQDXCounter* counter = AddCounter(label, QStringLiteral("No"), 1000);
    Info().SetFirstRow(3);
    Info().SetFirstCol(2);
    Info().SetRepetition(2);
    label.CheckPrintData();
    // A record binding and a counter binding together give the combined fill type, which moves
    // both on with each label.
    ASSERT_EQ(Info().FillType(), TQDXFillType::ftJsonCount);
    ASSERT_EQ(Info().FirstPageLabels(), 14);

    // Page 1 takes 14 labels and page 2 takes 21, so page 3 starts at label 36. At two copies a
    // record that is copy 2 of record 18. The false leaves the copies unfilled and only moves the
    // position.
    label.GoToPage(3, false, true);
    EXPECT_EQ(Info().CurrentLabel(), 36);
    EXPECT_EQ(Info().CurrentPage(), 3);
    EXPECT_EQ(label.Data()->Pos(), 18);
    EXPECT_EQ(label.Data()->PosRepeat(), 2);
    EXPECT_EQ(counter->Value(), "36");
    // Copy 2 was the record's last: the next label takes record 19 and counter value 37.
    label.NextData();
    EXPECT_EQ(label.DataValue("n", "", TQDXFillType::ftJson), "19");
    EXPECT_EQ(counter->Value(), "37");
}

// A jump to page 4 shows what the labels of pages 1 to 3, filled one after the other as a
// print walks them, leave for page 4: records, copies and counter values.
TEST_F(LabelPaging, JumpShowsWhatWalkingThePagesShows) {
    for (const bool repeatField : {false, true}) {
        std::vector<QStringList> pages;
        for (const bool jump : {false, true}) {
            TTestLabel run;
            // The four repeats add up to 6, which makes 90 over 60 records, and 40 records three
            // times make 120. Page 4 shows labels 61 to 81, so it is full in both rounds.
            UseJson(run, repeatField ? Records(60, {2, 0, 3, 1}) : Records(40));
            if (repeatField) run.Data()->SetFieldRepeat(QStringLiteral("c"));
            run.PrintInfo()->SetRepetition(repeatField ? 1 : 3);
            run.PrintInfo()->SetFirstRow(2);
            new TFillItem(&run, TQDXFillType::ftJson, QStringLiteral("n"));
            new TFillItem(&run, TQDXFillType::ftCounter, QStringLiteral("No"));
            AddCounter(run, QStringLiteral("No"), 500)->SetRepeat(2);
            // The copies of both bindings go into one list, so a comparison of pages covers the
            // record values and the counter values together.
            auto copies = PreviewCopies(run, TQDXFillType::ftJson, QStringLiteral("n"));
            const auto numbers = PreviewCopies(run, TQDXFillType::ftCounter, QStringLiteral("No"));
            copies.insert(copies.end(), numbers.begin(), numbers.end());
            run.CheckPrintData();
            TQDXBasePrintInfo& info = *run.PrintInfo();
            if (jump) {
                run.GoToPage(4, true, true);
            } else {
                // Only page 1 is reached through GoToPage here. The following pages rely on the
                // position the previous fill left behind, which is what the jump has to reproduce.
                run.GoToPage(1, true, true);
                for (int32_t page = 2; page <= 4; ++page) {
                    // The print thread counts the labels of the page it has printed.
                    info.SetCurrentLabel(info.CurrentLabel() + (page == 2 ? info.FirstPageLabels()
                                                                          : info.LabelsPerPage()));
                    info.SetCurrentPage(page);
                    run.FillDataPage(page);
                }
            }
            EXPECT_EQ(info.CurrentLabel(), 18 + 21 + 21 + 1);
            pages.push_back(Shown(copies));
        }
        EXPECT_EQ(pages[0], pages[1]) << (repeatField ? "with" : "without") << " repeat field";
        // Two pages without any content would compare equal as well, so the first cell must show
        // something.
        EXPECT_FALSE(pages[1].first().isEmpty());
    }
}

// Copies made again, as a preview makes them after a change, fill from the page shown; the
// copies they replace are gone.
TEST_F(LabelPaging, CopiesMadeAgainFillTheirPage) {
    UseJson(label, Records(50));
    new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
    PreviewCopies(label, TQDXFillType::ftJson, QStringLiteral("n"));
    label.CheckPrintData();
    label.GoToPage(2, true, true);
    // The copies are destroyed here, which is why the result of the first PreviewCopies call was
    // not kept.
    label.Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, false);
    const auto copies = PreviewCopies(label, TQDXFillType::ftJson, QStringLiteral("n"));
    label.CheckPrintData();
    // The last argument is false so that the new copies are filled even if the label already
    // counts page 2 as current.
    label.GoToPage(2, true, false);
    // 21 instead of 42 shows that the first set of copies was removed rather than added to.
    EXPECT_EQ(label.GetPreviewCount(), 21);
    QStringList page2;
    for (int n = 22; n <= 42; ++n)
        page2.append(QString::number(n));
    EXPECT_EQ(Shown(copies), page2);
}

TEST_F(LabelPaging, FillingAPageTwiceFillsItOnce) {
    UseJson(label, Records(50));
    new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
    const auto copies = PreviewCopies(label, TQDXFillType::ftJson, QStringLiteral("n"));
    label.CheckPrintData();
    label.GoToPage(1, true, true);
    EXPECT_EQ(copies.front()->fShown, "1");
    label.GoToPage(2, true, true);
    EXPECT_EQ(copies.front()->fShown, "22");
    EXPECT_EQ(copies.back()->fShown, "42");
    EXPECT_EQ(copies.front()->fFills, 2);
    // Page 2 is the page filled last, so this call leaves the copies alone and their fill count
    // stays at 2.
    label.FillDataPage(2);
    EXPECT_EQ(copies.front()->fFills, 2);
    EXPECT_EQ(Info().LastPageFill(), 2);
    // The last page fills its 8 cells; the others keep what they showed.
    label.GoToPage(3, true, true);
    // Page 3 starts with record 43, so index 7 shows 50. Index 8 gets no record and still shows
    // page 2's ninth label, 22 + 8 = 30.
    EXPECT_EQ(copies[7]->fShown, "50");
    EXPECT_EQ(copies[8]->fShown, "30");
    EXPECT_EQ(copies[8]->fFills, 2);
    label.GoToPage(1, true, true);
    label.GoToPage(2, true, true);
    // The first cell was filled for pages 1, 2, 3, 1 and 2. Going back to a page fills it again,
    // because only the last filled page is remembered.
    EXPECT_EQ(copies.front()->fFills, 5);
    EXPECT_EQ(copies.front()->fShown, "22");
    // The current label is the first one of the page, not the last one filled.
    EXPECT_EQ(Info().CurrentLabel(), 22);
}

TEST_F(LabelPaging, SamePageIsKeptOnlyWhenChecked) {
    UseJson(label, Records(50));
    new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
    label.CheckPrintData();
    label.GoToPage(2, false, true);
    // Moves the data to record 23 while the page stays 2. The checked jump keeps that position;
    // the unchecked one goes back to the page's first record, 22.
    label.NextData();
    label.GoToPage(2, false, true);
    EXPECT_EQ(label.DataValue("n", "", TQDXFillType::ftJson), "23");
    label.GoToPage(2, false, false);
    EXPECT_EQ(label.DataValue("n", "", TQDXFillType::ftJson), "22");
}

TEST_F(LabelPaging, RecordsAndCountersAdvanceTogether) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("r.csv");
    {
        // The inner block closes the file, so its content is written out before a label reads it.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("n\na\nb\nc\n");
    }
    struct Case {
        const char* source;
        TQDXFillType counted;
    };
    for (const Case& c :
         {Case{"json", TQDXFillType::ftJsonCount}, Case{"csv", TQDXFillType::ftCsvCount}}) {
        TTestLabel run;
        if (QString::fromLatin1(c.source) == "json") {
            UseJson(run, QStringLiteral(R"({"r": [{"n": "a"}, {"n": "b"}, {"n": "c"}]})"));
        } else {
            run.Data()->SetCsvData(csv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone);
            run.Data()->SetDataSel(QStringLiteral("CsvFile"));
            run.Data()->SetLinkData(true);
        }
        // The binding is ftJson in the CSV round too; the source shows only in the run's fill
        // type.
        new TFillItem(&run, TQDXFillType::ftJson, QStringLiteral("n"));
        // Two items share a counter: it is activated and reset once.
        new TFillItem(&run, TQDXFillType::ftCounter, QStringLiteral("No"));
        // Spelled in lower case to show that a binding finds its counter regardless of case.
        new TFillItem(&run, TQDXFillType::ftCounter, QStringLiteral("no"));
        TQDXCounter* counter = AddCounter(run, QStringLiteral("No"), 3);
        // A value left from earlier use must not reach the run: the check sets the counter back,
        // so the first label shows 1.
        counter->SetCounter(99);
        run.CheckPrintData();
        EXPECT_EQ(run.PrintInfo()->FillType(), c.counted) << c.source;
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            // The check already stands on the first label, so each value is read before NextData
            // moves on.
            seen.append(run.DataValue("n", "", TQDXFillType::ftJson) + "/" + counter->Value());
            run.NextData();
        }
        EXPECT_EQ(seen, (QStringList{"a/1", "b/2", "c/3"})) << c.source;
    }
}

TEST_F(LabelPaging, WhatMarksCountersListsAndQuestions) {
    TQDXCounter* counter = AddCounter(label, QStringLiteral("No"), 30);
    TQDXCounter* unused = AddCounter(label, QStringLiteral("Other"), 10);
    // Set by hand although no item uses this counter; the check has to clear the mark, or its
    // labels would count too.
    unused->SetActive(true);
    label.Data()->AddListVal(QStringLiteral("Size"));
    label.Data()->AddListVal(QStringLiteral("Colour"));
    label.Data()->AddAskVal(QStringLiteral("Batch"));
    label.Data()->AddAskVal(QStringLiteral("Lot"));
    new TFillItem(&label, TQDXFillType::ftCounter, QStringLiteral("NO"));
    new TFillItem(&label, TQDXFillType::ftList, QStringLiteral("size"));
    new TFillItem(&label, TQDXFillType::ftAsk, QStringLiteral("Batch"));
    // Bindings of items that do not print mark nothing; what prints marks its binding though
    // the editor does not show it.
    auto* hidden = new TFillItem(&label, TQDXFillType::ftList, QStringLiteral("Colour"));
    // SetOptions replaces the whole set, so this item is visible but does not print, and "Colour"
    // is not asked for.
    hidden->SetOptions({TQDLayerOp::lopVisible});
    auto* invisible = new TFillItem(&label, TQDXFillType::ftAsk, QStringLiteral("Lot"));
    // The opposite case: printed but not visible, so "Lot" is asked for.
    invisible->SetOptions({TQDLayerOp::lopPrint});
    label.Data()->AddAskVal(QStringLiteral("Grade"));
    TQDXLayer* notPrinted = label.AddLayer();
    // The layer decides as well: its item keeps its own default options, yet "Grade" is not asked
    // for.
    notPrinted->SetOptions({TQDLayerOp::lopVisible});
    auto* onNotPrinted = new TFillItem(&label, TQDXFillType::ftAsk, QStringLiteral("Grade"));
    onNotPrinted->SetLayer(notPrinted);
    Info().SetLabs(5);
    Info().SetRepetition(4);
    // These answers take the place of the user. The label's check asks for each active list and
    // question after the base check has marked them.
    label.AnswerList = [](TQDValList& aList) { aList.SetAnsText(QStringLiteral("XL")); };
    label.AnswerAsk = [](TQDAskField& aAsk) { aAsk.SetAnsText(QStringLiteral("B-17")); };

    label.CheckPrintData();
    EXPECT_TRUE(counter->Active());
    EXPECT_FALSE(unused->Active());
    EXPECT_EQ(Info().FillType(), TQDXFillType::ftCounter);
    // The larger of the counter's 30 labels and 5 labels times 4.
    EXPECT_EQ(Info().LabelsToPrint(), 30);
    EXPECT_EQ(Info().PagesToPrint(), 2);
    // The prompt carries the name as it was added, not the "size" of the binding.
    EXPECT_EQ(label.fListPrompts, QStringList{"Size"});
    EXPECT_EQ(label.fAskPrompts, (QStringList{"Batch", "Lot"}));
    EXPECT_EQ(label.DataValue("Size", "", TQDXFillType::ftList), "XL");
    EXPECT_EQ(label.DataValue("Batch", "", TQDXFillType::ftAsk), "B-17");

    // Now the settings win: 5 labels times 7 make 35, more than the counter's 10.
    counter->SetNumTo(10);
    Info().SetRepetition(7);
    label.fListPrompts.clear();
    label.CheckPrintData();
    EXPECT_EQ(Info().LabelsToPrint(), 35);
    // A second check asks again, even though the list was answered in the first one.
    EXPECT_EQ(label.fListPrompts, QStringList{"Size"});
}

TEST_F(LabelPaging, CountersStillNumberTheLabelsOfASourceWithoutRecords) {
    UseJson(label, QStringLiteral(R"({"r": []})"));
    new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
    new TFillItem(&label, TQDXFillType::ftCounter, QStringLiteral("No"));
    TQDXCounter* counter = AddCounter(label, QStringLiteral("No"), 4);
    label.CheckPrintData();
    // Without records the source drops out of the fill type, which would otherwise be ftJsonCount,
    // and the counter alone sets the number of labels.
    EXPECT_EQ(Info().FillType(), TQDXFillType::ftCounter);
    EXPECT_EQ(Info().LabelsToPrint(), 4);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        seen.append(counter->Value());
        label.NextData();
    }
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "4"}));
}

TEST_F(LabelPaging, MissingCsvFileStopsTheCheck) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("r.csv");
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("n\na\n");
    }
    label.Data()->SetCsvData(csv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone);
    label.Data()->SetDataSel(QStringLiteral("CsvFile"));
    label.Data()->SetLinkData(true);
    // No item uses a column of the file, only a counter is bound, and the check still throws once
    // the selected source cannot be read.
    new TFillItem(&label, TQDXFillType::ftCounter, QStringLiteral("No"));
    AddCounter(label, QStringLiteral("No"), 9);
    // Removed only after the source was set up, so that the failure comes from the check and not
    // from SetCsvData.
    ASSERT_TRUE(QFile::remove(csv));
    EXPECT_THROW(label.CheckPrintData(), EQDXError);
    // The run stays as the marking left it.
    EXPECT_EQ(Info().FillType(), TQDXFillType::ftCounter);
    EXPECT_EQ(Info().LabelsToPrint(), 9);
    EXPECT_EQ(Info().PagesToPrint(), 1);
}

// Labels that would fall off the paper refuse the run; continuous paper and drawings have no
// sheet to fall off.
TEST_F(LabelPaging, GridBeyondThePaperRefusesTheRun) {
    struct Case {
        const char* name;
        float width, height;
        int32_t rows, columns;
        bool continuous;
        TQDXEditorMode mode;
        const char* refusal; // empty when the run goes ahead
    };
    // The space needed is margin + count x size + (count - 1) x gap. For 2147483647 columns that
    // is 5 + 10737418235 + 8589934584 = 19327352824 mm, too large for 32 bits and too fine for a
    // float. Columns are tested before rows: the 100 x 50 case is also too high, at 10 + 350 + 24
    // = 384 mm, but the message names its columns.
    const Case cases[] = {
        {"default sheet", 60, 35, 7, 3, false, TQDXEditorMode::emLabelling, ""},
        // 5 + 3 x 66 + 2 x 4 = 211 mm on 210.
        {"a column too wide", 66, 35, 7, 3, false, TQDXEditorMode::emLabelling,
         "The labels do not fit the paper: 3 columns need 211.00 mm, the paper is 210.00 mm wide"},
        // 5 + 2 x 100.5 + 4 = 210 mm exactly.
        {"columns to the edge", 100.5f, 35, 7, 2, false, TQDXEditorMode::emLabelling, ""},
        {"100 x 50 left at 3 x 7", 100, 50, 7, 3, false, TQDXEditorMode::emLabelling,
         "The labels do not fit the paper: 3 columns need 313.00 mm, the paper is 210.00 mm wide"},
        // 10 + 8 x 35 + 7 x 4 = 318 mm on 297.
        {"a row too many", 60, 35, 8, 3, false, TQDXEditorMode::emLabelling,
         "The labels do not fit the paper: 8 rows need 318.00 mm, the paper is 297.00 mm high"},
        {"continuous paper", 100, 50, 7, 3, true, TQDXEditorMode::emLabelling, ""},
        {"drawing", 100, 50, 7, 3, false, TQDXEditorMode::emDrawing, ""},
        {"2147483647 columns", 5, 35, 7, 2147483647, false, TQDXEditorMode::emLabelling,
         "The labels do not fit the paper: 2147483647 columns need 19327352824.00 mm, the paper "
         "is 210.00 mm wide"},
    };
    for (const Case& c : cases) {
        TTestLabel run;
        run.SetEditorMode(c.mode);
        TQDXMeasure& sheet = *run.Measure();
        sheet.SetPaperSizeMM(210, 297);
        sheet.SetLabelSizeMM(c.width, c.height);
        // SetNuHor takes the number of rows and SetNuVer the number of columns; swapping them
        // would change every sum in the table.
        sheet.SetNuHor(c.rows);
        sheet.SetNuVer(c.columns);
        sheet.SetContinousPaper(c.continuous);
        run.PrintInfo()->SetLabs(30);
        const QString refusal = QString::fromUtf8(c.refusal);
        // Both wrong outcomes are caught: a run that goes ahead despite an expected refusal, and a
        // refusal where the expected text is empty.
        try {
            run.CheckPrintData();
            EXPECT_TRUE(refusal.isEmpty()) << c.name << ": the run went ahead";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), refusal) << c.name;
        }
    }
}

// The largest paper holds more cells than 32 bits count: a run that starts in its last cell
// numbers it and goes on to the next page.
TEST_F(LabelPaging, CellsOfTheLargestSheetAreCountedWhole) {
    TQDXMeasure& sheet = *label.Measure();
    sheet.SetPaperSizeMM(2147483, 2147483);
    sheet.SetLabelSizeMM(5, 5);
    // The negative margins and zero gaps make room for the most cells: one more per side would
    // need -5 + 429498 x 5 = 2147485 mm, beyond the 2147483 mm of paper.
    sheet.SetMarLeft(-5);
    sheet.SetMarTop(-5);
    sheet.SetDiHor(0);
    sheet.SetDiVer(0);
    // -5 + 429497 x 5 = 2147480 mm.
    constexpr int32_t kCount = 429497;
    sheet.SetNuHor(kCount);
    sheet.SetNuVer(kCount);
    // Starting in the last row and column leaves one cell on page 1, so two labels need two pages.
    Info().SetFirstRow(kCount);
    Info().SetFirstCol(kCount);
    Info().SetLabs(2);
    label.CheckPrintData();
    EXPECT_EQ(Info().PagesToPrint(), 2);
    const TQDXSheetWalk walk = TQDXSheetWalk::Of(label);
    TQDXSheetCursor last = walk.Page(1, 1);
    ASSERT_TRUE(last.Next());
    // The cell number is 429497 x 429497 = 184467673009. The operand is widened before the
    // multiplication, because the product of two 32-bit values would overflow.
    EXPECT_EQ(last.Position(),
              (TQDXSheetPosition{kCount, kCount, int64_t{kCount} * kCount, 1, 1, 1}));
    EXPECT_FALSE(last.Next());
    // Page 1 took a single label, so page 2 begins with label 2 in its first cell.
    TQDXSheetCursor next = walk.Page(2, walk.FirstLabel(2));
    ASSERT_TRUE(next.Next());
    EXPECT_EQ(next.Position(), (TQDXSheetPosition{1, 1, 1, 2, 2, 1}));
}

// The print and export threads fill pages of their own copy of the label while the user
// interface works on the document: nothing outside a label may be written by the fill.
TEST_F(LabelPaging, PagesFillOnSeparateThreads) {
    // Each label gets its own data, counter and copies, so the two runs have no object of the test
    // in common.
    auto build = [](TTestLabel& aLabel) {
        UseJson(aLabel, Records(60));
        new TFillItem(&aLabel, TQDXFillType::ftJson, QStringLiteral("n"));
        new TFillItem(&aLabel, TQDXFillType::ftCounter, QStringLiteral("No"));
        // The format pads the counter to three digits, which puts number formatting on both
        // threads and tells counter values from record values: label 60 shows "060" beside "60".
        AddCounter(aLabel, QStringLiteral("No"), 100)->SetFormat(QStringLiteral("000"));
        auto copies = PreviewCopies(aLabel, TQDXFillType::ftJson, QStringLiteral("n"));
        const auto numbers = PreviewCopies(aLabel, TQDXFillType::ftCounter, QStringLiteral("No"));
        copies.insert(copies.end(), numbers.begin(), numbers.end());
        return copies;
    };
    auto run = [](TTestLabel& aLabel, const std::vector<TFillItem*>& aCopies) {
        QStringList shown;
        aLabel.CheckPrintData();
        // 60 labels make three pages. The texts are collected after each fill, because the next
        // page overwrites the same copies.
        for (int32_t page = 1; page <= aLabel.PrintInfo()->PagesToPrint(); ++page) {
            aLabel.GoToPage(page, true, true);
            for (TFillItem* copy : aCopies)
                shown.append(copy->fShown);
        }
        return shown;
    };
    TTestLabel printed;
    TTestLabel shown;
    // Both labels are built before the thread starts, so only the check and the filling run side
    // by side.
    const auto printedCopies = build(printed);
    const auto shownCopies = build(shown);
    QStringList fromThread;
    // The thread writes to fromThread and uses the label by reference, so it has to be joined
    // before the result is read and before these locals go out of scope.
    std::thread printer([&] { fromThread = run(printed, printedCopies); });
    const QStringList fromMain = run(shown, shownCopies);
    printer.join();
    EXPECT_EQ(fromThread, fromMain);
    // Equal lists could both be empty or stop early; the last counter value shows that the run
    // reached label 60.
    EXPECT_TRUE(fromMain.contains("060"));
}

} // namespace
} // namespace qdx::test
