// The holder's designer entries, triggered as the designer's context menu does, with their
// dialogs answered through their controls. Outside a designed form the values go straight to the
// widget.

#include "design/data_editor.h"
#include "design/holder_task_menu.h"
#include "design/property_editors.h"
#include "gui_first.h"
#include "modal_watch.h"
#include "runtime/core/papers.h"
#include "support/visual/marked_catalogue.h"
#include "visual/component/label_holder.h"
#include "visual/dialogs/json_data_dialog.h"

#include <QDesignerTaskMenuExtension>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::design {
namespace {

// The holder is declared before the menu that works on it, so the menu is destroyed first.
// TGuiFirst makes the application before the holder, which is a widget.
class HolderTaskMenu : private test::TGuiFirst, public ::testing::Test {
protected:
    void SetUp() override { fMenu = std::make_unique<TQDXHolderTaskMenu>(&fHolder, nullptr); }
    // Actions are found by their visible text. An entry that opens a dialog returns only once that
    // dialog is closed, so a test sets up its TModalWatch before calling this. The ASSERT leaves
    // only this helper, not the calling test.
    void Trigger(const char* aText) {
        QAction* action = fMenu->ActionByText(QString::fromLatin1(aText));
        ASSERT_NE(action, nullptr) << aText;
        action->trigger();
    }

    vcl::TQDXLabelHolder fHolder;
    std::unique_ptr<TQDXHolderTaskMenu> fMenu;
};

TEST_F(HolderTaskMenu, OffersAFolderPickerPerFolderTheJsonAndThePaperButNoDataSettings) {
    QStringList texts;
    for (QAction* action : fMenu->taskActions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Image folder...", "Open image folder...", "Library folder...",
                                  "JSON...", "Paper..."}));
    EXPECT_EQ(fMenu->preferredEditAction(), nullptr);
    TQDXEditorData editor;
    // The verb has a text, but a count of 0 means that it is not offered.
    EXPECT_EQ(editor.GetVerbCount(), 0);
    EXPECT_EQ(editor.GetVerb(0), QStringLiteral("DATA SETTINGS"));
}

TEST_F(HolderTaskMenu, TheFactoryServesHoldersOnly) {
    TQDXHolderTaskMenuFactory factory;
    QWidget other;
    // The calls go through the base interface, as the designer's extension manager makes them.
    QExtensionFactory& base = factory;
    const QString iid = Q_TYPEID(QDesignerTaskMenuExtension);
    // The factory owns what it makes.
    EXPECT_NE(qobject_cast<TQDXHolderTaskMenu*>(base.extension(&fHolder, iid)), nullptr);
    EXPECT_EQ(base.extension(&other, iid), nullptr);
}

TEST_F(HolderTaskMenu, JsonShowsTheTextIndentedAndStoresItCompact) {
    fHolder.SetDataJson(QStringLiteral(R"({"a":1,"b":[1,2]})"));
    QString shown;
    test::TModalWatch watch([&shown](QWidget* aModal) {
        auto* dialog = qobject_cast<vcl::TfJsonData*>(aModal);
        // The watch may be handed other modal windows, so whatever is not the expected dialog is
        // left alone.
        if (!dialog) return;
        shown = dialog->MemJson()->toPlainText();
        dialog->MemJson()->setPlainText(QStringLiteral("{\n  \"a\": 2,\n  \"c\": \"x\"\n}"));
        dialog->findChild<QPushButton*>(QStringLiteral("butOK"))->click();
    });
    Trigger("JSON...");
    // The stored text had no line break, so one in the shown text proves the indenting. The reply
    // is typed with breaks and must come back without them.
    EXPECT_TRUE(shown.contains(u'\n')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"b\""))) << shown.toStdString();
    EXPECT_EQ(fHolder.DataJson(), QStringLiteral(R"({"a":2,"c":"x"})"));
}

TEST_F(HolderTaskMenu, AnEmptiedTextOrANonObjectChangesNothing) {
    // An empty text is dropped without a message, while an array is valid JSON but no object and
    // brings up one message box.
    for (const QString& typed : {QString(), QStringLiteral("[1,2]")}) {
        SCOPED_TRACE(typed.toStdString());
        fHolder.SetDataJson(QStringLiteral(R"({"keep":true})"));
        QStringList messages;
        test::TModalWatch watch([&](QWidget* aModal) {
            if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                messages << box->text();
                box->done(QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<vcl::TfJsonData*>(aModal)) {
                // After the message the JSON dialog may be seen again. Rejecting it ends its modal
                // loop; typing the same array again would only repeat the message. For "[1,2]" the
                // path is: type, OK, message closed, reject.
                if (!messages.isEmpty()) return dialog->reject();
                dialog->MemJson()->setPlainText(typed);
                // Queued: the watch's timer does not fire again inside its own handler, and the
                // message this OK may show needs it.
                QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("butOK")),
                                          &QPushButton::click, Qt::QueuedConnection);
            }
        });
        Trigger("JSON...");
        EXPECT_EQ(fHolder.DataJson(), QStringLiteral(R"({"keep":true})"));
        EXPECT_EQ(messages.size(), typed.isEmpty() ? 0 : 1);
    }
}

TEST_F(HolderTaskMenu, AFolderPickerStartsAtTheValueAndACancelLeavesIt) {
    // A real folder, since the picker could not start in one that does not exist.
    QTemporaryDir start;
    fHolder.SetLibraryFolder(start.path());
    QString startedAt;
    test::TModalWatch watch([&startedAt](QWidget* aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(aModal);
        if (!dialog) return;
        startedAt = dialog->directory().absolutePath();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->reject();
    });
    Trigger("Library folder...");
    EXPECT_EQ(startedAt, QDir(start.path()).absolutePath());
    EXPECT_EQ(fHolder.LibraryFolder(), start.path());
}

TEST_F(HolderTaskMenu, AConfirmedFolderIsStored) {
    QTemporaryDir chosen;
    test::TModalWatch watch([&chosen](QWidget* aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(aModal);
        if (!dialog) return;
        dialog->setDirectory(chosen.path());
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The function
        // is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept(); // the file dialog checks the folder first
    });
    Trigger("Image folder...");
    // Both sides pass through QDir, so a different spelling of the same path does not fail the
    // test.
    EXPECT_EQ(QDir(fHolder.ImageFolder()).absolutePath(), QDir(chosen.path()).absolutePath());
}

TEST_F(HolderTaskMenu, PaperOffersTheNamedPapersSorted) {
    const QStringList names = SortedPaperNames();
    // The equal count together with the loop below shows that no paper is left out of the sorted
    // list.
    ASSERT_EQ(names.size(), QDxPaperCount);
    for (const TQDXPaperType& paper : QDxPapers)
        EXPECT_TRUE(names.contains(paper.name)) << paper.name.toStdString();
    // Neighbours are compared without regard to case, and equal names are allowed.
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_LE(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0);

    QStringList offered;
    test::TModalWatch watch([&offered](QWidget* aModal) {
        auto* input = qobject_cast<QInputDialog*>(aModal);
        if (!input) return;
        offered = input->comboBoxItems();
        // Choosing the last name offered ties the stored paper to the choice made in the box.
        input->setTextValue(offered.constLast());
        input->accept();
    });
    Trigger("Paper...");
    EXPECT_EQ(offered, names);
    EXPECT_EQ(fHolder.PaperName(), names.constLast());
}

TEST_F(HolderTaskMenu, EntriesAndThePaperBoxComeFromTheLanguageFile) {
    const test::TMarkedCatalogue marked;
    // The fixture's menu was made before the marked catalogue was loaded, so a new one is built to
    // take its texts from it.
    TQDXHolderTaskMenu menu(&fHolder, nullptr);
    QStringList unmarked;
    for (QAction* action : menu.taskActions())
        if (!test::TMarkedCatalogue::Marked(action->text())) unmarked << action->text();
    QStringList asked;
    test::TModalWatch watch([&asked](QWidget* aModal) {
        if (auto* input = qobject_cast<QInputDialog*>(aModal)) {
            asked << input->windowTitle() << input->labelText();
            input->reject();
        }
    });
    // The action now carries the catalogue's mark in front of its text and has to be looked up
    // with it.
    menu.ActionByText(QStringLiteral("\u00A7Paper..."))->trigger();
    for (const QString& text : asked)
        if (!test::TMarkedCatalogue::Marked(text)) unmarked << text;
    // One window title and one label text: this proves that the box did appear. Otherwise an empty
    // list would pass the check for unmarked texts.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(unmarked, QStringList());
}

} // namespace
} // namespace qdx::design
