/*
 * Runs whole print jobs on a small label design and checks what comes out: the lines logged while
 * printing, the PDF, the before and after events, and the state the design is left in. Print
 * starts the work, the before-print handler runs on another thread, and the result arrives as
 * PrintFinished once the test spins the event loop in WaitForPrint. The job prints from a copy of
 * the design, and that copy writes to the same log as the design, which is how the tests see its
 * output. Tests that need a job held still block it with a semaphore in OnBeforePrint.
 */
#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <semaphore>

namespace qdx::vcl::test {
namespace {

// A counted design on a 3 x 2 sheet printing through Qt's PDF printer.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UseSheet(fLabel, 3, 2);
        fSerial = new TQDXCounter(&fLabel);
        fSerial->SetName(QStringLiteral("Serial"));
        fLabel.AddBaseLine(1000, 1000, 5000, 1000);
        fLabel.SetPdfFileName(fDir.filePath(QStringLiteral("job.pdf")));
        // The index equal to PrinterCount() selects the PDF printer that writes to PdfFileName;
        // indexes below it belong to the installed printers.
        fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        // This runs on the print thread, so it records what it sees in atomics and leaves the
        // expectations to the test body.
        fLabel.OnBeforePrint = [this](TQDXBaseLabel* aSender) {
            fBefore.fetch_add(1);
            fSenderOk = aSender == &fLabel;
            fOnPrintThread = QThread::currentThread() != fLabel.thread();
        };
        fLabel.OnAfterPrint = [this](TQDXBaseLabel*) { fAfter.fetch_add(1); };
    }

    // Declared ahead of fLabel so that it is destroyed after it: the folder of the PDF outlives
    // the label that prints into it.
    QTemporaryDir fDir;
    TPrintTestLabel fLabel;
    TQDXCounter* fSerial = nullptr;
    std::atomic<int> fBefore{0};
    std::atomic<int> fAfter{0};
    std::atomic<bool> fSenderOk{false};
    std::atomic<bool> fOnPrintThread{false};
};

// The sheet holds 3 x 2 = 6 labels, so 12 numbers fill two pages. Three copies would give 36 lines
// if the job multiplied its labels by them; the log must hold 12.
TEST_F(PrintJobTest, PrintsEachLabelOnceWhateverTheCopiesAndLeavesTheDesignWhereItStood) {
    fSerial->SetNumTo(12);
    fLabel.PrintInfo()->SetCopies(3);
    // The design shows its second page, as a preview leaves it.
    fLabel.CheckPrintData();
    fLabel.GoToPage(2, true, false);
    const TQDXBasePrintInfo& info = *fLabel.PrintInfo();
    const int32_t page = info.CurrentPage(), label = info.CurrentLabel();
    const int32_t lastFill = info.LastPageFill(), copies = fLabel.GetPreviewCount();
    const QString serial = fSerial->Value();
    ASSERT_EQ(page, 2);
    fLabel.Print();
    // Checked before the event loop runs, so the job counts as printing from the moment Print
    // returns.
    EXPECT_TRUE(fLabel.Printing());
    EXPECT_TRUE(fLabel.HasState(TQDXLabelState::lsPrint));
    const TPrintEnd end = WaitForPrint(fLabel);
    ASSERT_TRUE(end.finished);
    EXPECT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_FALSE(fLabel.Printing());
    EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsPrint));
    EXPECT_EQ(fBefore.load(), 1);
    EXPECT_EQ(fAfter.load(), 1);
    EXPECT_TRUE(fSenderOk.load());
    EXPECT_TRUE(fOnPrintThread.load());

    // NewPrintLabel hands the copy the same TPrintLog, so lines printed by the copy appear in the
    // design's log.
    const std::vector<TPrintedLine> lines = fLabel.Log().Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].value, QString::number(i + 1));
    const TPdfInfo pdf = PdfInfo(fLabel.PdfFileName());
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_NEAR(pdf.width, Points(210), 0.5);
    EXPECT_NEAR(pdf.height, Points(297), 0.5);

    // The job counted on its copy: the design's page, copies and counter are as they stood.
    EXPECT_EQ(info.CurrentPage(), page);
    EXPECT_EQ(info.CurrentLabel(), label);
    EXPECT_EQ(info.LastPageFill(), lastFill);
    EXPECT_EQ(fLabel.GetPreviewCount(), copies);
    EXPECT_EQ(fSerial->Value(), serial);
}

TEST_F(PrintJobTest, InvalidPrinterIndexReportsWithoutEvents) {
    // The two values just outside the accepted range, which runs from 0 to PrinterCount()
    // inclusive.
    for (const int32_t index : {-1, PrinterCount() + 1}) {
        fLabel.PrintInfo()->SetPrinterIndex(index);
        fLabel.Print();
        EXPECT_FALSE(fLabel.Printing());
        // WaitForPrint connects after Print has returned, so the failure has to be delivered
        // through the event loop; a signal emitted inside Print would be missed and the wait would
        // time out.
        const TPrintEnd end = WaitForPrint(fLabel);
        ASSERT_TRUE(end.finished) << index;
        EXPECT_FALSE(end.ok) << index;
        EXPECT_TRUE(end.error.contains(QString::number(index))) << end.error.toStdString();
        EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsPrint));
    }
    EXPECT_EQ(fBefore.load(), 0);
    EXPECT_EQ(fAfter.load(), 0);
}

// The bound line throws on the print thread before it logs anything, so the log stays empty, yet
// both events fire once and the exception's own text reaches PrintFinished.
TEST_F(PrintJobTest, AnExceptionWhilePrintingAbortsAndReports) {
    fLabel.Log().FailPrinting();
    fLabel.Print();
    const TPrintEnd end = WaitForPrint(fLabel);
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.error, QStringLiteral("The line cannot print"));
    EXPECT_EQ(fBefore.load(), 1);
    EXPECT_EQ(fAfter.load(), 1);
    EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsPrint));
    EXPECT_TRUE(fLabel.Log().Lines().empty());
}

// The copy is a TNoLinesLabel, which returns null for a line, so reading the design back fails
// before a job exists. The end is still reported through PrintFinished, and no file is created.
TEST_F(PrintJobTest, ADocumentTheJobCannotCopyIsReportedLikeAFailedJob) {
    TUnreadableCopyLabel label;
    label.AddBaseLine(0, 0, 1000, 0);
    label.SetPdfFileName(fDir.filePath(QStringLiteral("never.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    EXPECT_FALSE(label.Printing());
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_TRUE(end.error.contains(QStringLiteral("Unknown item type"))) << end.error.toStdString();
    EXPECT_FALSE(label.HasState(TQDXLabelState::lsPrint));
    EXPECT_FALSE(QFile::exists(label.PdfFileName()));
}

TEST_F(PrintJobTest, AFailingBeforePrintHandlerStillFiresAfterPrint) {
    // Replaces the handler of the fixture, so fBefore is not counted here; fAfter still is.
    fLabel.OnBeforePrint = [](TQDXBaseLabel*) { throw EQDXError(QStringLiteral("host says no")); };
    fLabel.Print();
    const TPrintEnd end = WaitForPrint(fLabel);
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.error, QStringLiteral("host says no"));
    EXPECT_EQ(fAfter.load(), 1);
    EXPECT_TRUE(fLabel.Log().Lines().empty());
}

TEST_F(PrintJobTest, ASecondPrintWhileAJobRunsIsRefused) {
    fSerial->SetNumTo(6);
    // Starts at zero, so the handler blocks the print thread until release() and the first job is
    // certain to be running when Print is called again.
    std::binary_semaphore release(0);
    fLabel.OnBeforePrint = [&](TQDXBaseLabel*) { release.acquire(); };
    fLabel.Print();
    // Refused through the finished event, ahead of the running job's end; nothing is raised.
    EXPECT_NO_THROW(fLabel.Print());
    // Must come before the waits, or the first job could never end. The first wait then receives
    // the refusal and the second the end of the running job.
    release.release();
    const TPrintEnd refused = WaitForPrint(fLabel);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, TQDXMsg::GetErrorValue(QStringLiteral("PrintRunning")));
    const TPrintEnd end = WaitForPrint(fLabel);
    EXPECT_TRUE(end.ok) << end.error.toStdString();
    // The refused call left the running job alone: one run of the labels.
    EXPECT_EQ(fLabel.Log().Lines().size(), 6u);
}

// Edits of the design while a job prints reach neither the job nor its counters.
TEST_F(PrintJobTest, EditsWhileTwentyPagesPrintChangeNothingPrinted) {
    // 120 labels at 6 to a sheet make 20 pages, and with the fixture's line and the doomed one
    // each label logs two lines, 240 in all.
    fSerial->SetNumTo(120);
    TQDXBaseItem* doomed = fLabel.AddBaseLine(2000, 3000, 4000, 3000);
    fLabel.Print();
    const TPrintEnd quiet = WaitForPrint(fLabel);
    ASSERT_TRUE(quiet.ok) << quiet.error.toStdString();
    const std::vector<TPrintedLine> undisturbed = fLabel.Log().Lines();
    ASSERT_EQ(undisturbed.size(), 240u);
    // The design's counter as a job without edits leaves it; the disturbed run must end with the
    // same pair, although NumFrom is changed in between.
    const auto counterAfterQuiet = std::pair{fSerial->Counter(), fSerial->Value()};
    fLabel.Log().Clear();

    std::binary_semaphore release(0);
    // Holds the job ahead of its first label while the line is deleted and the counter's start
    // moved, so an edit that reached the job would show in its output.
    fLabel.OnBeforePrint = [&](TQDXBaseLabel*) { release.acquire(); };
    fLabel.Print();
    fLabel.DeleteItem(doomed, true);
    fSerial->SetNumFrom(500);
    release.release();
    TPrintEnd end;
    // Connected by hand because WaitForPrint would sit in its own loop, and the design has to be
    // edited between events. The processEvents call below delivers the signal that sets
    // end.finished; the step limit stops the loop if it does not come.
    const auto connection = QObject::connect(&fLabel, &TQDXLabelVCL::PrintFinished,
                                             [&](bool aOk, const QString& aError) {
                                                 end = {true, aOk, aError};
                                             });
    TQDXBaseItem* first = fLabel.GetItem(1);
    for (int step = 0; !end.finished && step < 1000000; ++step) {
        // Moves x between 1000 and 1049. The log records the x of this point, so a shift seen by
        // the job would break the comparison with the undisturbed lines.
        first->SetBase(1, 1000 + step % 50, 1000);
        TQDXBaseItem* extra = fLabel.AddBaseLine(0, 0, step % 90, 0);
        fLabel.DeleteItem(extra, true);
        QCoreApplication::processEvents();
    }
    QObject::disconnect(connection);
    ASSERT_TRUE(end.finished);
    EXPECT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(fLabel.Log().Lines(), undisturbed);
    EXPECT_EQ(PdfInfo(fLabel.PdfFileName()).pages, 20);
    EXPECT_EQ(std::pair(fSerial->Counter(), fSerial->Value()), counterAfterQuiet);
}

// The job's copy is checked with the design's user: the design's prompts and list choices ask,
// the design the sender, and the design keeps the answers, which the job prints, and nothing else
// of the check.
TEST_F(PrintJobTest, TheDesignsUserAnswersTheJobsQuestionsAndTheDesignKeepsTheAnswers) {
    TQDXData& data = *fLabel.Data();
    data.SetLinkData(true);
    TQDValList* sizes = data.CreateListVal();
    // The stored answers, S here and Lyon below, differ from the scripted XL and Paris, so finding
    // the latter proves that the questions were asked.
    sizes->SetName(QStringLiteral("Sizes"));
    sizes->AssignValues({QStringLiteral("S"), QStringLiteral("M")});
    sizes->SetAnsText(QStringLiteral("S"));
    TQDAskField* city = data.CreateAskField();
    city->SetName(QStringLiteral("City"));
    city->SetQuestion(QStringLiteral("Which city?"));
    city->SetAnsText(QStringLiteral("Lyon"));
    const auto text = [this](int64_t aY, TQDXFillType aFill, const QString& aName) {
        TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 3000, aY);
        text->SetFontHeight(4);
        text->SetData(aFill, aName, QString());
    };
    text(5000, TQDXFillType::ftList, sizes->Name());
    text(15000, TQDXFillType::ftAsk, city->Name());
    bool designAsked = false;
    // XL is not among the stored values, so it can be offered only if this handler's list replaced
    // them.
    fLabel.OnGetListValues = [&](QObject* aSender, const QString&, QStringList& aList,
                                 bool& aFilled) {
        designAsked = aSender == &fLabel;
        aList = {QStringLiteral("XL")};
        aFilled = true;
    };
    auto prompts = std::make_unique<TScriptedPrompts>();
    // The label takes ownership of the prompts, so a reference is kept to read back what was
    // asked. Each queue holds one answer; a second question of the same kind would get an empty
    // one, which is a cancel.
    TScriptedPrompts& script = *prompts;
    script.picks.push_back(QStringLiteral("XL"));
    script.texts.push_back(QStringLiteral("Paris"));
    fLabel.SetPrompts(std::move(prompts));

    fLabel.Print();
    const TPrintEnd end = WaitForPrint(fLabel);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_TRUE(designAsked);
    EXPECT_EQ(script.offered, QStringList{QStringLiteral("XL")});
    EXPECT_EQ(script.caption, QStringLiteral("Which city?"));
    EXPECT_EQ(sizes->AnsText(), QStringLiteral("XL"));
    EXPECT_EQ(city->AnsText(), QStringLiteral("Paris"));
    // The dash makes pdftotext write to standard output, so the text of the printed page comes
    // back as the result.
    const QString printed = RunTool(QStringLiteral("pdftotext"), {fLabel.PdfFileName(), "-"});
    EXPECT_TRUE(printed.contains(QStringLiteral("XL"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Paris"))) << printed.toStdString();
    // The check was the copy's: the design stands on no page and holds no data copies.
    EXPECT_FALSE(fLabel.PrintInfo()->RunLaidOut());
    EXPECT_EQ(fLabel.GetPreviewCount(), 0);
}

} // namespace
} // namespace qdx::vcl::test
