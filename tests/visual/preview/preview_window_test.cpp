/*
 * Operates the preview window by clicks on its buttons and checks page navigation, view modes,
 * printing and refusals. Each test opens the window over the fixture's label with a chosen label
 * count; a full page takes six. Print jobs go on after the click returns, so tests answer the
 * print dialog with a watch and then wait with WaitForPrint before they read the PDF or the
 * handler count. The last test sends one sheet that is too wide through previews, printing and
 * exports and compares their answers.
 */
#include "modal_watch.h"
#include "pdf_tools.h"
#include "preview_fixture.h"
#include "print_doubles.h"
#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "visual/preview/preview_window.h"
#include "visual/print/printer_setup.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <semaphore>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

// A 3 x 2 sheet with a marker in every label, printing through Qt's PDF printer.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UseSheet(fLabel, TSheet{});
        AddMarker(fLabel);
        fLabel.SetPdfFileName(fDir.filePath(QStringLiteral("job.pdf")));
        // An index equal to the number of printers selects Qt's PDF printer, so the job goes to
        // job.pdf whatever printers the machine has.
        fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        // The counter is atomic, so it holds whichever thread the handler runs on.
        fLabel.OnAfterPrint = [this](TQDXBaseLabel*) { fAfter.fetch_add(1); };
    }

    // The window over the label with aLabels labels to print, shown.
    std::unique_ptr<TfPreview> Open(int32_t aLabels) {
        // Set before Ini, so the window opens with the page count of this run.
        fLabel.PrintInfo()->SetLabs(aLabels);
        auto window = std::make_unique<TfPreview>();
        window->Ini(&fLabel);
        window->show();
        return window;
    }

    // Answers the print dialog (accepting or cancelling it) and any overwrite question.
    static std::unique_ptr<TModalWatch> AnswerPrintDialog(bool aAccept) {
        // The caller must hold the returned watch during the click, or the modal dialog waits for
        // a user. aAccept is captured by value because the watch outlives this function. The
        // overwrite question comes up when a job goes to a PDF that already exists.
        return std::make_unique<TModalWatch>([aAccept](QWidget* aModal) {
            if (auto* box = qobject_cast<QMessageBox*>(aModal))
                box->done(QMessageBox::Yes);
            else if (auto* dialog = qobject_cast<QPrintDialog*>(aModal))
                aAccept ? dialog->accept() : dialog->reject();
        });
    }

    static void Click(QToolButton* aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

    struct TNavigation {
        QString display;
        bool readOnly, first, prior, next, last;
        // Compares all fields, so one expectation covers the page text, the read-only state and
        // the four buttons.
        bool operator==(const TNavigation&) const = default;
    };
    static TNavigation Navigation(const TfPreview& aWindow) {
        return {aWindow.edNumPage()->text(),     aWindow.edNumPage()->isReadOnly(),
                aWindow.butFirst()->isEnabled(), aWindow.butPrior()->isEnabled(),
                aWindow.butNext()->isEnabled(),  aWindow.butLast()->isEnabled()};
    }

    TGuiFirst fGui;
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
    std::atomic<int> fAfter{0};
};

TEST_F(PreviewWindow, NavigationButtonsFollowThePageShown) {
    {
        // Six labels fill one page: there is nowhere to go, so the buttons are off and the page
        // field is read-only. The block closes this window before the next one opens on the same
        // label.
        const auto window = Open(6);
        EXPECT_EQ(Navigation(*window), (TNavigation{"1 / 1", true, false, false, false, false}));
    }
    // 18 labels at six to a page give three pages.
    const auto window = Open(18);
    EXPECT_EQ(Navigation(*window), (TNavigation{"1 / 3", false, false, false, true, true}));
    Click(window->butLast());
    EXPECT_EQ(Navigation(*window), (TNavigation{"3 / 3", false, true, true, false, false}));
    EXPECT_EQ(fLabel.PrintInfo()->CurrentPage(), 3);
    Click(window->butPrior());
    EXPECT_EQ(Navigation(*window), (TNavigation{"2 / 3", false, true, true, true, true}));
    // Next leads to page 3 first, so that First has to jump two pages and cannot pass by acting
    // like Prior.
    Click(window->butNext());
    Click(window->butFirst());
    EXPECT_EQ(Navigation(*window), (TNavigation{"1 / 3", false, false, false, true, true}));
    EXPECT_EQ(fLabel.PrintInfo()->CurrentPage(), 1);
}

TEST_F(PreviewWindow, TheLabelsPreviewShowsTheWindowModallyUntilItCloses) {
    fLabel.Measure()->SetLabelName(QStringLiteral("Shelf"));
    QString caption;
    // Set up before Preview(), which returns only when the window closes. The click on the close
    // button therefore has to come from inside that call.
    TModalWatch watch([&](QWidget* aModal) {
        if (auto* window = qobject_cast<TfPreview*>(aModal)) {
            caption = window->windowTitle();
            Click(window->butClose());
        }
    });
    fLabel.Preview();
    EXPECT_EQ(caption, QStringLiteral("Shelf"));
}

TEST_F(PreviewWindow, FitButtonsSetTheControlsMode) {
    const auto window = Open(6);
    Click(window->pageWidth());
    EXPECT_EQ(window->Preview()->ViewType(), TQDXViewType::vtFitWidth);
    Click(window->pageFull());
    EXPECT_EQ(window->Preview()->ViewType(), TQDXViewType::vtFitPage);
}

TEST_F(PreviewWindow, FitHidesWhenDataOrQuestionsDriveTheLabels) {
    // Each Open(6) makes a new window that lasts to the end of the statement, so the box's
    // visibility is decided anew from the label's present state.
    EXPECT_TRUE(Open(6)->ckFit()->isVisible()) << "a plain design";

    fLabel.Data()->SetJson(QStringLiteral(R"({"r": [{"n": "A"}, {"n": "B"}]})"));
    fLabel.Data()->SetDataSel(QStringLiteral("r"));
    fLabel.Data()->SetLinkData(true);
    auto* bound = dynamic_cast<IQDXData*>(fLabel.AddBaseText(1000, 1000));
    ASSERT_NE(bound, nullptr);
    bound->SetData(TQDXFillType::ftJson, QStringLiteral("n"), {});
    EXPECT_FALSE(Open(6)->ckFit()->isVisible()) << "a data-bound design";

    // The binding and the data link are undone first, so the question alone can hide the box in
    // the last check.
    bound->SetData(TQDXFillType::ftNone, {}, {});
    fLabel.Data()->SetLinkData(false);
    TQDAskField* ask = fLabel.Data()->CreateAskField();
    ask->SetName(QStringLiteral("Lot"));
    ask->SetQuestion(QStringLiteral("Which lot?"));
    bound->SetData(TQDXFillType::ftAsk, ask->Name(), {});
    // The answer is handed over before the window opens, so the question needs no user.
    auto prompts = std::make_unique<TScriptedPrompts>();
    prompts->texts = {QStringLiteral("L1")};
    fLabel.SetPrompts(std::move(prompts));
    EXPECT_FALSE(Open(6)->ckFit()->isVisible()) << "a design asking a question";
}

TEST_F(PreviewWindow, AfterPrintingThePageShownReturnsWithinTheRenewedRun) {
    const auto window = Open(18);
    Click(window->butLast());
    {
        const auto watch = AnswerPrintDialog(true);
        Click(window->butPrint());
    }
    // The job must be running before the count changes, or the change would fall into the job
    // itself.
    ASSERT_TRUE(fLabel.Printing());
    // The renewed check finds two pages.
    fLabel.PrintInfo()->SetLabs(12);
    const TPrintEnd end = WaitForPrint(fLabel);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    // The job began with 18 labels and keeps its three pages, although the label now asks for 12.
    EXPECT_EQ(PdfInfo(fLabel.PdfFileName()).pages, 3);
    // Page 3 was shown, but 12 labels fill only two pages, so the window goes to the last page
    // there is.
    EXPECT_EQ(fLabel.PrintInfo()->CurrentPage(), 2);
    EXPECT_EQ(window->edNumPage()->text(), QStringLiteral("2 / 2"));
    // The twelfth label is in row 2, column 3 of page 2, so a marker there shows that the full
    // page was drawn again.
    EXPECT_TRUE(MarkerShown(*window->Preview(), TSheet{}, 2, 3));
    EXPECT_EQ(fAfter.load(), 1);
}

// Counts the handler's calls over two jobs from the window and one from the label after the window
// is gone. A handler lost, replaced or called twice would put the count off at one of these steps.
TEST_F(PreviewWindow, TheHostsAfterPrintHandlerRunsForEveryJobAndStaysTheLabels) {
    {
        const auto window = Open(6);
        for (int job = 1; job <= 2; ++job) {
            {
                const auto watch = AnswerPrintDialog(true);
                Click(window->butPrint());
            }
            ASSERT_TRUE(WaitForPrint(fLabel).ok);
            EXPECT_EQ(fAfter.load(), job);
        }
    }
    fLabel.Print();
    ASSERT_TRUE(WaitForPrint(fLabel).ok);
    EXPECT_EQ(fAfter.load(), 3);
}

TEST_F(PreviewWindow, ACancelledPrintDialogChangesNothing) {
    const auto window = Open(18);
    Click(window->butNext());
    // With no printer chosen beforehand, a choice kept from the cancelled dialog would show as a
    // changed index.
    fLabel.PrintInfo()->SetPrinterIndex(-1);
    const QString pdf = fLabel.PdfFileName();
    {
        const auto watch = AnswerPrintDialog(false);
        Click(window->butPrint());
    }
    EXPECT_FALSE(fLabel.Printing());
    EXPECT_EQ(fLabel.PrintInfo()->PrinterIndex(), -1);
    EXPECT_EQ(fLabel.PdfFileName(), pdf);
    EXPECT_EQ(fLabel.PrintInfo()->CurrentPage(), 2);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PreviewWindow, ClosingTheWindowWhileTwentyPagesPrintIsClean) {
    // Starts at zero, so the handler blocks the job at its beginning until release() is called.
    // The window is thus sure to be closed and destroyed while the job is unfinished, however fast
    // printing is.
    std::binary_semaphore release(0);
    fLabel.OnBeforePrint = [&](TQDXBaseLabel*) { release.acquire(); };
    // 120 labels at six to a page make the 20 pages.
    auto window = Open(120);
    {
        const auto watch = AnswerPrintDialog(true);
        Click(window->butPrint());
    }
    ASSERT_TRUE(fLabel.Printing());
    Click(window->butClose());
    EXPECT_FALSE(window->isVisible());
    window.reset();
    // Must come after the window is destroyed and before WaitForPrint, which would otherwise wait
    // for a job that is itself waiting.
    release.release();
    const TPrintEnd end = WaitForPrint(fLabel);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(PdfInfo(fLabel.PdfFileName()).pages, 20);
    // The host's handler still runs once, though the window that started the job no longer exists.
    EXPECT_EQ(fAfter.load(), 1);
}

TEST_F(PreviewWindow, PrintWithNowhereToPrintSaysWhy) {
    if (PrinterCount() > 0) GTEST_SKIP() << "a printer is installed here";
    // Without printers and without a PDF name the job has no target left.
    fLabel.SetPdfFileName(QString());
    const auto window = Open(6);
    const auto watch = TModalWatch::CloseMessageBoxes();
    Click(window->butPrint());
    // Checked first, because at(0) needs an entry.
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_TRUE(watch->Texts.at(0).contains("no printer")) << watch->Texts.at(0).toStdString();
}

// A 100 x 50 mm label left at the default 7 rows of 3 on A4: the third column would lie beside
// the paper. Every route that shows or puts out the sheet says so and writes nothing; the fit
// export, which draws the design alone, goes ahead.
TEST_F(PreviewWindow, GridBeyondThePaperIsReportedByEveryRoute) {
    // Two columns of 100 mm would fit the 210 mm of paper, but three need 300 mm even without
    // gaps.
    UseSheet(fLabel, TSheet{.labelW = 100, .labelH = 50, .rows = 7, .columns = 3});
    fLabel.PrintInfo()->SetLabs(21);
    const QString refusal = QStringLiteral("The labels do not fit the paper: 3 columns need "
                                           "310.00 mm, the paper is 210.00 mm wide");
    // Runs the route; its error, empty when it went ahead.
    using TRoute = std::function<QString(const QString& aFile)>;
    // Starts a job and waits for the signal that reports its end. The signal is a parameter of
    // type auto because printing and exporting have signals of their own. The loop is the
    // connection's context, so the connection ends with it and a later route cannot write to this
    // error.
    const auto finished = [this](auto aSignal, const std::function<void()>& aStart) {
        // If the time runs out this text remains, so a job that never reports counts neither as
        // refused nor as successful.
        QString error = QStringLiteral("not finished");
        QEventLoop loop;
        QObject::connect(&fLabel, aSignal, &loop, [&](bool aOk, const QString& aError) {
            error = aOk ? QString() : aError;
            loop.quit();
        });
        aStart();
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        return error;
    };
    const auto exported = [&](TQDXExport aType, bool aCheck, bool aFit) {
        // The three settings are copied because the route runs later, when the parameters of
        // exported no longer exist.
        return TRoute([&, aType, aCheck, aFit](const QString& aFile) {
            return finished(&TQDXLabelVCL::ExportFinished, [&] {
                fLabel.ExportDoc(aType, aFile, aFit ? 0 : 1, 1, 90, aCheck, false, aFit);
            });
        });
    };
    struct Case {
        const char* name;
        TRoute route;
        const char* file;
        bool refused;
    };
    const Case cases[] = {
        // Shown to the user, and told to the host by the answer; nothing is raised.
        {"preview window",
         [&](const QString&) {
             const auto watch = TModalWatch::CloseMessageBoxes();
             TfPreview window;
             // Starts as true, so the check below passes only if Ini really answered false.
             bool opened = true;
             EXPECT_NO_THROW(opened = window.Ini(&fLabel));
             EXPECT_FALSE(opened);
             // A refused window returns from exec() as rejected, with nobody there to close it.
             EXPECT_EQ(window.exec(), QDialog::Rejected);
             // value(0) gives an empty text when no box appeared, which then fails the comparison
             // with the refusal.
             return watch->Texts.value(0);
         },
         "", true},
        {"component preview",
         [&](const QString&) {
             const auto watch = TModalWatch::CloseMessageBoxes();
             bool shown = true;
             EXPECT_NO_THROW(shown = fLabel.Preview());
             EXPECT_FALSE(shown);
             return watch->Texts.value(0);
         },
         "", true},
        {"print to Qt's PDF printer",
         [&](const QString&) {
             // The label prints to the PDF name set in SetUp, so the route ignores its argument
             // and the case names job.pdf.
             return finished(&TQDXLabelVCL::PrintFinished, [&] { fLabel.Print(); });
         },
         "job.pdf", true},
        {"PDF export, data checked", exported(TQDXExport::exPDF, true, false), "a.pdf", true},
        {"PDF export, unchecked", exported(TQDXExport::exPDF, false, false), "b.pdf", true},
        {"PNG export, data checked", exported(TQDXExport::exPNG, true, false), "a.png", true},
        {"PNG export, unchecked", exported(TQDXExport::exPNG, false, false), "b.png", true},
        {"fit PNG export", exported(TQDXExport::exPNG, false, true), "fit.png", false},
    };
    for (const Case& c : cases) {
        const QString file = fDir.filePath(QString::fromUtf8(c.file));
        const QString error = c.route(file);
        if (c.refused) {
            EXPECT_EQ(error, refusal) << c.name;
            // The two previews write no file and have no name to look for.
            if (*c.file) {
                EXPECT_FALSE(QFile::exists(file)) << c.name;
            }
        } else {
            // The fit export must report success and leave its file, which shows that the refusal
            // concerns the sheet and not the design.
            EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
            EXPECT_TRUE(QFile::exists(file)) << c.name;
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
