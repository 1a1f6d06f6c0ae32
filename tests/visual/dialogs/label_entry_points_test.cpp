// The component's one-call dialog entry points, driven through the dialogs they open.

#include "modal_watch.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/visual/gui.h"
#include "support/visual/pdf_raster.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/dim_styles_dialog.h"
#include "visual/dialogs/drawing_dialog.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/layers_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/preview/preview_window.h"
#include "visual/print/printer_setup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Runs aStep once on the first modal window and notes the class name of every modal window
// seen; aStep must close the window it gets.
struct TEntryWatch {
    // The callback holds this, so the object must stay where it was built. opened is declared
    // ahead of watch because members are destroyed in reverse order: the list then outlives the
    // watch that writes to it.
    explicit TEntryWatch(std::function<void(QWidget*)> aStep)
        : watch([this, aStep](QWidget* aModal) {
              opened << QString::fromLatin1(aModal->metaObject()->className());
              aStep(aModal);
          }) {}
    QStringList opened;
    qdx::test::TModalWatch watch;
};

// click() works through the button's own signal path and does nothing on a disabled button, so a
// greyed-out button leaves the modal window open.
void ClickButton(QWidget* aDialog, const char* aName) {
    qdx::test::FormControl<QPushButton>(*aDialog, aName)->click();
}

void SetSpin(QWidget* aDialog, const char* aName, double aValue) {
    qdx::test::FormControl<TQDXSpinEditFloat>(*aDialog, aName)->SetValue(aValue);
}

// Each test gets its own label document. The entry points run modal dialogs, so a test has to set
// up its watch before the call; the call returns after the watch's step has closed the window.
class EntryPoints : public ::testing::Test {
protected:
    void SetUp() override { qdx::test::UseGui(); }

    struct TModeCase {
        TQDXEditorMode mode;
        const char* opened;
    };
    // Calls aEntry in each mode, closing what it opens with aClose, and compares the class of
    // the windows opened.
    void ExpectOpened(void (TQDXLabelVCL::*aEntry)(), const std::function<void(QWidget*)>& aClose,
                      std::initializer_list<TModeCase> aCases) {
        for (const TModeCase& c : aCases) {
            fLabel.SetEditorMode(c.mode);
            // A new watch for each mode starts with an empty list. Where nothing opens, the joined
            // names are an empty string, which matches the "" in the case table.
            TEntryWatch seen(aClose);
            (fLabel.*aEntry)();
            // The names are joined with commas, so a second window in one call would fail the
            // comparison too.
            EXPECT_EQ(seen.opened.join(u','), QString::fromLatin1(c.opened))
                << static_cast<int>(c.mode);
        }
    }

    TQDXLabelVCL fLabel;
};

// The windows are closed through QDialog::reject, which needs no knowledge of the buttons on the
// form.
TEST_F(EntryPoints, DimensionStylesOpenOnlyInDrawings) {
    ExpectOpened(&TQDXLabelVCL::EditDimStyles,
                 [](QWidget* aModal) { static_cast<QDialog*>(aModal)->reject(); },
                 {{TQDXEditorMode::emLabelling, ""},
                  {TQDXEditorMode::emFlowChart, ""},
                  {TQDXEditorMode::emInteractive, ""},
                  {TQDXEditorMode::emDrawing, "qdx::vcl::TfDimStls"}});
}

// Two dialogs share four modes: labelling has its own, flowchart and drawing use the same one, and
// interactive mode opens none. Both dialogs name their cancel button butCancel, so one closing
// step serves them.
TEST_F(EntryPoints, PropertiesOpenTheDialogOfTheEditorMode) {
    ExpectOpened(&TQDXLabelVCL::EditProperties,
                 [](QWidget* aModal) { ClickButton(aModal, "butCancel"); },
                 {{TQDXEditorMode::emLabelling, "qdx::vcl::TfLabelling"},
                  {TQDXEditorMode::emFlowChart, "qdx::vcl::TfDrawing"},
                  {TQDXEditorMode::emDrawing, "qdx::vcl::TfDrawing"},
                  {TQDXEditorMode::emInteractive, ""}});
}

// The table covers two modes, labelling and drawing.
TEST_F(EntryPoints, LayersOpenInEveryMode) {
    ExpectOpened(&TQDXLabelVCL::EditLayers,
                 [](QWidget* aModal) { static_cast<QDialog*>(aModal)->reject(); },
                 {{TQDXEditorMode::emLabelling, "qdx::vcl::TfLayers"},
                  {TQDXEditorMode::emDrawing, "qdx::vcl::TfLayers"}});
}

// The step types the texts and leaves the paper alone, so the continuous paper seen afterwards is
// the flowchart's own and has survived the write-back. The last check makes sure that the call
// does not leave the document in its updating state.
TEST_F(EntryPoints, FlowchartKeepsContinuousPaperAndTakesTheTitleBlock) {
    fLabel.SetEditorMode(TQDXEditorMode::emFlowChart);
    TEntryWatch seen([](QWidget* aModal) {
        qdx::test::FormControl<QLineEdit>(*aModal, "edName")->setText(QStringLiteral("Plant"));
        qdx::test::FormControl<QLineEdit>(*aModal, "edTitle")->setText(QStringLiteral("Pumps"));
        qdx::test::FormControl<QPlainTextEdit>(*aModal, "memNote")
            ->setPlainText(QStringLiteral("A\nB"));
        ClickButton(aModal, "butOK");
    });
    fLabel.EditProperties();
    const TQDXMeasure& sheet = *fLabel.Measure();
    EXPECT_TRUE(sheet.ContinousPaper());
    EXPECT_EQ(sheet.LabelName(), "Plant");
    EXPECT_EQ(sheet.Title(), "Pumps");
    EXPECT_EQ(sheet.Note(), "A\nB");
    EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsUpdating));
}

TEST_F(EntryPoints, CancelledSheetDialogChangesNothing) {
    fLabel.SetEditorMode(TQDXEditorMode::emLabelling);
    // sheet refers to the live measure, so reading it after the call gives the current values,
    // while the numbers and the name copied below keep the state before it.
    const TQDXMeasure& sheet = *fLabel.Measure();
    const float width = sheet.GetWidth();
    const float gap = sheet.GetDiHor();
    const QString name = sheet.LabelName();
    const int32_t labs = fLabel.PrintInfo()->NumLabs();
    const bool link = fLabel.Data()->LinkData();
    TEntryWatch seen([](QWidget* aModal) {
        SetSpin(aModal, "seWidth", 77);
        SetSpin(aModal, "seGapX", 9);
        SetSpin(aModal, "edNumLabs", 12);
        qdx::test::FormControl<QLineEdit>(*aModal, "edName")->setText(QStringLiteral("Changed"));
        // toggle, unlike setChecked, is sure to differ from the starting state, whatever the
        // document's default is.
        qdx::test::FormControl<QCheckBox>(*aModal, "ckLinkData")->toggle();
        ClickButton(aModal, "butCancel");
    });
    fLabel.EditProperties();
    // Without this check the comparisons below would also pass if no dialog had opened and nothing
    // had been typed.
    ASSERT_EQ(seen.opened.size(), 1);
    EXPECT_FLOAT_EQ(sheet.GetWidth(), width);
    EXPECT_FLOAT_EQ(sheet.GetDiHor(), gap);
    EXPECT_EQ(sheet.LabelName(), name);
    EXPECT_EQ(fLabel.PrintInfo()->NumLabs(), labs);
    EXPECT_EQ(fLabel.Data()->LinkData(), link);
}

// Two rows and two columns of 50 x 30 mm labels, 5 mm apart across and 1 mm down.
void TypeTwoByTwoSheet(QWidget* aModal) {
    // The grid takes 2 x 50 + 5 = 105 mm across and 2 x 30 + 1 = 61 mm down. With 10 mm margins
    // that is 115 by 71 mm, well within an A4 sheet. The two gaps differ on purpose, so that a
    // mix-up of the directions shows.
    SetSpin(aModal, "seWidth", 50);
    SetSpin(aModal, "seHeight", 30);
    SetSpin(aModal, "seGapX", 5);
    SetSpin(aModal, "seGapY", 1);
    SetSpin(aModal, "seRows", 2);
    SetSpin(aModal, "seColumns", 2);
}

TEST_F(EntryPoints, SheetValuesAreWrittenBackOnOk) {
    fLabel.SetEditorMode(TQDXEditorMode::emLabelling);
    // The unit is set before the dialog opens, because the numbers typed there are meant as
    // millimetres.
    fLabel.SetUnits(TQDXUnits::unMM);
    TEntryWatch seen([](QWidget* aModal) {
        TypeTwoByTwoSheet(aModal);
        qdx::test::FormControl<QLineEdit>(*aModal, "edName")->setText(QStringLiteral("Jars"));
        qdx::test::FormControl<QCheckBox>(*aModal, "ckSaveJson")->setChecked(true);
        ClickButton(aModal, "butOK");
    });
    fLabel.EditProperties();
    const TQDXMeasure& sheet = *fLabel.Measure();
    // The horizontal gap, typed in seGapX, lies between the columns.
    EXPECT_FLOAT_EQ(sheet.GetDiHor(), 5);
    EXPECT_FLOAT_EQ(sheet.GetDiVer(), 1);
    // GetSize counts in thousandths of a millimetre here: the 5 mm gap comes back as 5000.
    EXPECT_EQ(sheet.GetSize(TQDXMeasureType::mtGapHorz, false), 5000);
    EXPECT_FLOAT_EQ(sheet.GetWidth(), 50);
    EXPECT_FLOAT_EQ(sheet.GetHeight(), 30);
    EXPECT_EQ(sheet.Rows(), 2);
    EXPECT_EQ(sheet.Columns(), 2);
    EXPECT_EQ(sheet.LabelName(), "Jars");
    EXPECT_TRUE(fLabel.Data()->SaveJson());
    EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsUpdating));
}

// Prints aLabel through Qt's PDF printer into aPdf and waits for the job's end (a minute at
// most); the job's error, or empty.
QString PrintToPdf(TQDXLabelVCL& aLabel, const QString& aPdf) {
    aLabel.SetPdfFileName(aPdf);
    // The index one past the installed printers stands for the PDF printer.
    aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
    // This text is returned if the minute runs out, as neither branch of the handler has replaced
    // it by then.
    QString error = QStringLiteral("no end reported");
    QEventLoop loop;
    // The loop is the receiver, so the connection ends with it. A job that finishes after the
    // timeout can therefore not write to error or loop once this function has returned.
    QObject::connect(&aLabel, &TQDXLabelVCL::PrintFinished, &loop,
                     [&](bool aOk, const QString& aError) {
                         error = aOk ? QString() : aError;
                         loop.quit();
                     });
    // Ends the wait if no finish signal comes, so that a stuck job fails one test and does not
    // hang the run.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    aLabel.Print();
    loop.exec();
    return error;
}

// Page 1 of aPdf rasterised in grey by pdftoppm at aDpi.
QImage FirstPdfPage(const QString& aPdf, int aDpi) {
    return qdx::test::PdfPageInGrey(aPdf, 1, aDpi);
}

// The left edges of the inked runs along row aY of aPage.
QList<int> RunStarts(const QImage& aPage, int aY) {
    // One byte per pixel lets the scan line be indexed by x. A pixel darker than 128 counts as
    // ink, and a start is noted where ink follows paper: ink at 43 to 45 and at 232 gives 43 and
    // 232. Ink in the first column starts a run at 0. aY must lie within the page.
    const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
    QList<int> starts;
    bool inRun = false;
    for (int x = 0; x < grey.width(); ++x) {
        const bool ink = grey.constScanLine(aY)[x] < 128;
        if (ink && !inRun) starts << x;
        inRun = ink;
    }
    return starts;
}

TEST_F(EntryPoints, PrintedSheetStepsItsColumnsByTheTypedGap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fLabel.SetEditorMode(TQDXEditorMode::emLabelling);
    fLabel.SetUnits(TQDXUnits::unMM);
    TEntryWatch seen([](QWidget* aModal) {
        TypeTwoByTwoSheet(aModal);
        // The 10 mm margin puts the frame of the first label at 10 + 1 = 11 mm from the paper's
        // edge.
        SetSpin(aModal, "seMargLeft", 10);
        SetSpin(aModal, "seMargTop", 10);
        SetSpin(aModal, "edNumLabs", 4);
        ClickButton(aModal, "butOK");
    });
    fLabel.EditProperties();
    // A frame 1 mm inside every label.
    fLabel.AddBaseRectangle(1000, 1000, 48000, 28000)->SetPenWidth(0.5f);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString error = PrintToPdf(fLabel, pdf);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    constexpr int dpi = 100;
    const QImage page = FirstPdfPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // 25.4 mm make an inch, so at 100 dpi 11 mm are 43.3 pixels and 55 mm are 216.5.
    const auto pixels = [](double aMM) { return aMM * dpi / 25.4; };
    // The first row's labels reach from 10 to 40 mm and their frames from 11 to 39 mm. A scan at
    // 25 mm therefore crosses the upright sides and misses the horizontal ones, which would merge
    // into one long run.
    const QList<int> starts = RunStarts(page, static_cast<int>(pixels(25)));
    // Left and right side of the frame in each of the two columns.
    ASSERT_EQ(starts.size(), 4);
    // The sides lie at about 11, 59, 66 and 114 mm. Entries 0 and 2 are both left sides, so their
    // distance is one column step of 50 + 5 = 55 mm. With the 1 mm gap used by mistake the step
    // would be 51 mm, about 201 pixels instead of 217, far outside the tolerance of 2.
    EXPECT_NEAR(starts[0], pixels(11), 2);
    EXPECT_NEAR(starts[2] - starts[0], pixels(55), 2);
}

TEST_F(EntryPoints, PreviewShowsTheFirstPage) {
    QString page;
    TEntryWatch seen([&page](QWidget* aModal) {
        auto* window = qobject_cast<TfPreview*>(aModal);
        // The assertion leaves this callback alone, not the test; the check of page after the call
        // still runs.
        ASSERT_NE(window, nullptr);
        // The page text has to be read while the window is open, before the close call that
        // follows.
        page = window->edNumPage()->text();
        window->butCloseClick();
    });
    fLabel.Preview();
    EXPECT_EQ(page, "1 / 1");
}

TEST_F(EntryPoints, LinkWithAnUnknownIdentifierIsNotMade) {
    fLabel.SetEditorMode(TQDXEditorMode::emFlowChart);
    // The count is taken first because the test is about the change: a refused link returns null
    // and must not leave an item behind either.
    const int32_t count = fLabel.ItemsCount();
    EXPECT_EQ(fLabel.AddLink(QStringLiteral("nope"), QStringLiteral("none"), 0, 0, TQDLinkType{}),
              nullptr);
    EXPECT_EQ(fLabel.ItemsCount(), count);
}

TEST_F(EntryPoints, SymbolDefinitionWithoutCurrentSymbolOpensNothing) {
    // The step is a safeguard: if a dialog did open, it would be closed and reported as a failure,
    // not left waiting for input.
    TEntryWatch seen([](QWidget* aModal) { static_cast<QDialog*>(aModal)->reject(); });
    fLabel.EditSymbolDef();
    EXPECT_TRUE(seen.opened.isEmpty());
}

TEST_F(EntryPoints, EachNewSymbolDefinitionOffersANewGuid) {
    QStringList guids;
    for (int round = 0; round < 2; ++round) {
        // The checks run inside the callback, as the memo can be read while the dialog is up.
        // Cancelling both rounds also shows that an offered definition adds no symbol by itself.
        TEntryWatch seen([&guids](QWidget* aModal) {
            const QString text =
                qdx::test::FormControl<QPlainTextEdit>(*aModal, "MemJson")->toPlainText();
            const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
            EXPECT_EQ(json.value(u"Version").toInt(), 1);
            EXPECT_EQ(json.value(u"Units").toString(), "mm");
            EXPECT_TRUE(json.value(u"Def").isArray());
            guids << json.value(u"ID").toString();
            ClickButton(aModal, "butCancel");
        });
        fLabel.AddSymbolDef();
    }
    // The size is asserted, not just expected, because guids[0] and guids[1] are read below.
    ASSERT_EQ(guids.size(), 2);
    for (const QString& guid : guids) {
        // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
        EXPECT_EQ(guid.size(), 38) << guid.toStdString();
        EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}')) << guid.toStdString();
    }
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_EQ(fLabel.SymbolCount(), 0);
}

TEST_F(EntryPoints, AcceptedDefinitionBecomesTheCurrentSymbolShownByEditSymbolDef) {
    QString offered;
    {
        // The block ends this watch before the next one starts, so the two dialogs are each
        // handled by a single step: the first accepts the offered text unchanged, the second looks
        // and cancels.
        TEntryWatch seen([&offered](QWidget* aModal) {
            auto* memo = qdx::test::FormControl<QPlainTextEdit>(*aModal, "MemJson");
            offered = QJsonDocument::fromJson(memo->toPlainText().toUtf8())
                          .object()
                          .value(u"ID")
                          .toString();
            ClickButton(aModal, "butOK");
        });
        fLabel.AddSymbolDef();
    }
    ASSERT_EQ(fLabel.SymbolCount(), 1);
    // Asserted because the next line reads the symbol through this pointer.
    ASSERT_NE(fLabel.CurrentLibSym(), nullptr);
    EXPECT_EQ(fLabel.CurrentLibSym()->Guid(), offered);
    QString shown;
    TEntryWatch seen([&shown](QWidget* aModal) {
        shown = qdx::test::FormControl<QPlainTextEdit>(*aModal, "MemJson")->toPlainText();
        ClickButton(aModal, "butCancel");
    });
    fLabel.EditSymbolDef();
    EXPECT_EQ(seen.opened, QStringList{QStringLiteral("qdx::vcl::TfJsonData")});
    EXPECT_TRUE(shown.contains(offered)) << shown.toStdString();
}

TEST_F(EntryPoints, RejectedSymbolDefinitionAddsNothing) {
    QStringList messages;
    QString dialogTitle;
    // One callback serves two windows in turn. The JSON dialog comes first, leaves its title in
    // dialogTitle and is accepted; the message box that follows is then compared with that title
    // and closed.
    qdx::test::TModalWatch watch([&messages, &dialogTitle](QWidget* aModal) {
        if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
            // Mended: the box was titled with the program's name.
            EXPECT_EQ(box->windowTitle(), dialogTitle);
            messages << box->text();
            box->done(QMessageBox::Ok);
            return;
        }
        dialogTitle = aModal->windowTitle();
        // An object the symbol reader turns down: no name, no elements.
        qdx::test::FormControl<QPlainTextEdit>(*aModal, "MemJson")
            ->setPlainText(QStringLiteral(R"({"Version":1})"));
        ClickButton(aModal, "butOK");
    });
    fLabel.AddSymbolDef();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Name property not defined")});
    EXPECT_EQ(fLabel.SymbolCount(), 0);
}

// Mended: the text, or a member of the wrong kind, raised out of the call, into the host's slot;
// it is reported instead.
TEST_F(EntryPoints, TextThatIsNoObjectIsReportedAndAddsNothing) {
    // Three kinds of bad input: valid JSON that is an array, an object cut off after its colon,
    // and a whole object whose Version is text where a number belongs. Each must give exactly one
    // message and no symbol.
    for (const char* text : {"[1]", "{\"Version\":", "{\"Version\":\"one\"}"}) {
        QStringList messages;
        qdx::test::TModalWatch watch([&messages, text](QWidget* aModal) {
            if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                messages << box->text();
                box->done(QMessageBox::Ok);
                return;
            }
            qdx::test::FormControl<QPlainTextEdit>(*aModal, "MemJson")
                ->setPlainText(QString::fromLatin1(text));
            // Accepted past the dialog's own check, as a host's subclass could.
            static_cast<QDialog*>(aModal)->accept();
        });
        EXPECT_NO_THROW(fLabel.AddSymbolDef());
        EXPECT_EQ(messages.size(), 1) << text;
        EXPECT_EQ(fLabel.SymbolCount(), 0);
    }
}

// Mended: the Close buttons and the sheet's refusal stayed English under a language file.
TEST_F(EntryPoints, CloseButtonsAndTheSheetRefusalComeFromTheLanguageFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deutsch.lng"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after \x9F because a hex escape takes in as many hex digits as follow,
    // and the "e" of "en" is one. The two bytes are the UTF-8 form of the sharp s.
    file.write("[Dialogs]\ndiaClose=Schlie\xC3\x9F"
               "en\n"
               "[Error]\nerrGridColumns=%1 Spalten brauchen %2, das Papier ist %3 breit\n");
    // Closing writes the buffered text out before LoadResources reads the file.
    file.close();
    TQDXMsg::LoadResources(path);
    // The texts are shared by the whole program. A destructor puts the defaults back even if an
    // assertion leaves the test early, so later tests do not see German captions.
    struct TReset {
        ~TReset() { TQDXMsg::LoadResources(QString()); }
    } reset;
    // The dialogs are built after the language file is loaded, so that they pick up its texts.
    TfLayers layers;
    TfEdTable table;
    TfEdPoly poly;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&layers, &table, &poly}) {
        auto* box = qdx::test::FormControl<QDialogButtonBox>(*dialog, "buttonBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QDialogButtonBox::Close)->text(), QString::fromUtf8("Schlie\xC3\x9F"
                                                                                  "en"))
            << dialog->metaObject()->className();
    }
    // 100 mm labels three abreast on A4.
    fLabel.Measure()->SetLabelSizeMM(100, 50);
    // SetNuVer sets the number of columns. Three labels take 300 mm; the remaining 13 mm of the
    // message are the default left margin and the two gaps between the columns.
    fLabel.Measure()->SetNuVer(3);
    EXPECT_EQ(fLabel.Measure()->GridBeyondPaper(),
              QStringLiteral("3 Spalten brauchen 313.00 mm, das Papier ist 210.00 mm breit"));
}

} // namespace
} // namespace qdx::vcl
