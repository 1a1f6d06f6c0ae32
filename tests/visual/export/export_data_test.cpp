/*
 * Exports a sheet of labels filled from inline JSON records and from an answer to a question, then
 * reads the text of the PDF back to see which values landed on it. The fixture builds the design
 * anew for each test and hands the label a prompt double, keeping a raw pointer to it for queueing
 * answers and reading its flags. RunExport starts an export and runs the event loop until the
 * finished event, so the file is read only after that.
 */
#include "export_fixture.h"
#include "runtime/data/data.h"
#include "runtime/items/text.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/print/pdf_tools.h"
#include "visual/print/print_doubles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// Answers the question and notes where and when it was asked.
class TWatchedPrompts : public TScriptedPrompts {
public:
    explicit TWatchedPrompts(const TQDXLabelVCL& aLabel) : fLabel(aLabel) {}
    // Samples both flags at the moment of the question, then leaves the answer to the scripted
    // base. beforeThread is true only if the label does not yet report a running export.
    std::optional<QString> AskText(const QString& aCaption, const QString& aPrompt,
                                   const QString& aDefault) override {
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        beforeThread = !fLabel.Exporting();
        return TScriptedPrompts::AskText(aCaption, aPrompt, aDefault);
    }
    // Both flags start false, so a question that is never asked fails the test as well.
    bool onUiThread = false;
    bool beforeThread = false;

private:
    const TQDXLabelVCL& fLabel;
};

// A 3 x 2 sheet whose labels carry a text bound to the records of an inline dataset and a text
// bound to a question.
class ExportData : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UseSheet(fLabel, 3, 2);
        // Builds {"r": [{"n": "Rec1x"}, ... {"n": "Rec8x"}]}, with no comma after the last record
        // because JSON forbids it. Eight records on six positions fill page 1 and leave two for
        // page 2.
        QString json = QStringLiteral(R"({"r": [)");
        for (int i = 1; i <= 8; ++i)
            json += QStringLiteral(R"({"n": "Rec%1x"})").arg(i) +
                    (i < 8 ? QStringLiteral(",") : QString());
        fLabel.Data()->SetJson(json + QStringLiteral("]}"));
        fLabel.Data()->SetDataSel(QStringLiteral("r"));
        fLabel.Data()->SetLinkData(true);
        // The question's name must match the one the ftAsk text below is bound to.
        fLabel.Data()->AddAskVal(QStringLiteral("City"));
        // A line counting the labels through the counter "Serial".
        auto* serial = new TQDXCounter(&fLabel);
        serial->SetName(QStringLiteral("Serial"));
        serial->SetNumTo(100);
        fLabel.AddBaseLine(5000, 30000, 20000, 30000);
        AddText(5000, 5000, TQDXFillType::ftJson, QStringLiteral("n"));
        AddText(5000, 25000, TQDXFillType::ftAsk, QStringLiteral("City"));
        auto prompts = std::make_unique<TWatchedPrompts>(fLabel);
        // The pointer is taken before the move; from then on the label owns the object, and
        // fPrompts must not be deleted.
        fPrompts = prompts.get();
        fLabel.SetPrompts(std::move(prompts));
    }

    // ASSERT_NE needs a void function, and its failure leaves only this helper, not SetUp.
    void AddText(int64_t aX, int64_t aY, TQDXFillType aFill, const QString& aName) {
        auto* text = dynamic_cast<TQDXBaseText*>(fLabel.AddBaseText(aX, aY));
        ASSERT_NE(text, nullptr);
        text->SetFontHeight(4);
        text->SetData(aFill, aName, QString());
        text->UpdateBounds();
    }

    QString PdfText(const QString& aPdf) {
        // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
        return RunTool(QStringLiteral("pdftotext"), {aPdf, QStringLiteral("-")});
    }

    QTemporaryDir fDir;
    TPrintTestLabel fLabel;
    TWatchedPrompts* fPrompts = nullptr;
};

TEST_F(ExportData, CheckingTheDataAsksOnTheUiThreadBeforeTheExportStarts) {
    // One answer is queued for the whole sheet; the count of 6 below is that answer on each of the
    // 3 x 2 positions.
    fPrompts->texts.push_back(QStringLiteral("Lyon"));
    const QString pdf = fDir.filePath(QStringLiteral("page.pdf"));
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPDF, .file = pdf, .checkData = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_TRUE(fPrompts->onUiThread);
    EXPECT_TRUE(fPrompts->beforeThread);
    EXPECT_EQ(PdfText(pdf).count(QStringLiteral("Lyon")), 6);
}

TEST_F(ExportData, EachPositionDrawsItsMergedCopy) {
    const QString pdf = fDir.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exPDF, .file = pdf, .checkData = true}).ok);
    const QString text = PdfText(pdf);
    // Records 1 to 6 fill the 3 x 2 positions of page 1; record 7 belongs to page 2 and must not
    // show.
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Rec%1x").arg(i))) << i;
    EXPECT_FALSE(text.contains(QStringLiteral("Rec7x")));
}

TEST_F(ExportData, TheDesignKeepsItsPageCursorAndCounters) {
    fLabel.CheckPrintData();
    fLabel.GoToPage(2, true, false);
    // A reference, so the checks after the export read the live state, while the values below are
    // copies taken before it.
    TQDXBasePrintInfo& info = *fLabel.PrintInfo();
    const int32_t page = info.CurrentPage(), label = info.CurrentLabel();
    const int32_t pos = fLabel.Data()->Pos(), lastFill = info.LastPageFill();
    const int32_t copies = fLabel.GetPreviewCount();
    // The expected 9 is one past the eight labels: six on page 1 and two on page 2.
    const QString serial = fLabel.CounterValue(QStringLiteral("Serial"));
    // Past the two labels of page 2 that the fill walked.
    ASSERT_EQ(serial, QStringLiteral("9"));
    ASSERT_EQ(page, 2);

    const QString pdf = fDir.filePath(QStringLiteral("page2.pdf"));
    // checkData stays off: the data was already checked by CheckPrintData above.
    ASSERT_TRUE(RunExport(fLabel, {.type = TQDXExport::exPDF, .file = pdf, .page = 2}).ok);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Rec7x")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rec8x")));
    EXPECT_FALSE(text.contains(QStringLiteral("Rec6x")));

    EXPECT_EQ(info.CurrentPage(), page);
    EXPECT_EQ(info.CurrentLabel(), label);
    EXPECT_EQ(info.LastPageFill(), lastFill);
    EXPECT_EQ(fLabel.Data()->Pos(), pos);
    EXPECT_EQ(fLabel.GetPreviewCount(), copies);
    EXPECT_EQ(fLabel.CounterValue(QStringLiteral("Serial")), serial);
}

} // namespace
} // namespace qdx::vcl::test
