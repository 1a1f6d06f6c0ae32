// A packaging outline's notation typed into its text window, opened from the inspector's cell or
// by a double click on the outline: one that does not parse is refused with its message and
// leaves the saved document, its history and its modified flag as they were; one that parses is
// taken and marks the document.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "support/qt_print.h"
#include "support/temp_files.h"
#include "support/undo_stacks.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/renderers/package.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;
using qdx::test::TTempFiles;
using qdx::test::UndoStacks;

const QString kSavedNotation = QStringLiteral("w: 50\nl: 40\nh: 30");

class RefusedNotation : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        fPackage = TQDXFactory::AddBasePackage(fLabel.get(), 5000, 5000, 30000, 20000);
        fPackage->SetDat(kSavedNotation);
        Select(fPackage);
        ASSERT_GE(NotationRow(), 0);
    }

    // Saves the document to a file, which leaves it unmodified, and answers the file's bytes.
    QByteArray SaveToFile() {
        const QString path = fFiles.Path(QStringLiteral("outline.eti"));
        fLabel->SaveDocumentFile(path, TQDXExt::lfBin);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(fLabel->Modified());
        return file.readAll();
    }

    // The data row, whose cell at position 14 holds the notation; its number in the row in aProp.
    int NotationRow(int* aProp = nullptr) const {
        const int row = RowOf(TQDXInsTypeBase::iyData);
        if (row < 0) return -1;
        const TJsonObject& cells = fInspector->Rows()[row];
        for (int p = 1; p <= cells.value("N", 0); ++p)
            if (cells.value("P" + std::to_string(p), -1) == 14) {
                if (aProp != nullptr) *aProp = p;
                return row;
            }
        return -1;
    }
    QString ShownNotation() const {
        int prop = 0;
        const int row = NotationRow(&prop);
        return QString::fromStdString(
            fInspector->Rows()[row].value("Value" + std::to_string(prop), std::string()));
    }

    // Types aLines into the text window that aOpen brings up and confirms it with its button, as
    // a user does; answers the texts of the message boxes shown meanwhile.
    QStringList TypeNotation(const std::function<void()>& aOpen, const QStringList& aLines) {
        QStringList messages;
        bool typed = false;
        TModalWatch watch([&](QWidget* aModal) {
            if (auto* memo = qobject_cast<TfMem*>(aModal)) {
                QPlainTextEdit* text = memo->MemText();
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_Delete);
                for (qsizetype i = 0; i < aLines.size(); ++i) {
                    if (i > 0) QTest::keyClick(text, Qt::Key_Return);
                    QTest::keyClicks(text, aLines[i]);
                }
                typed = true;
                QTest::mouseClick(memo->butOK(), Qt::LeftButton);
            } else if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                messages << box->text();
                box->close();
            }
        });
        aOpen();
        EXPECT_TRUE(typed) << "no text window opened";
        return messages;
    }

public:
    // The routes to the outline's text window.
    void PressNotationCell() {
        int prop = 0;
        const int row = NotationRow(&prop);
        const std::optional<QPoint> at = PressPointIn(*fInspector, row, prop);
        ASSERT_TRUE(at);
        Click(*at);
    }
    void DoubleClickOutline() { ASSERT_TRUE(fLabel->DoDblClick()); }

protected:
    TTempFiles fFiles;
    TQDXPackage* fPackage = nullptr;
};

struct TRoute {
    const char* name;
    void (RefusedNotation::*open)();
};

class RefusedNotationRoutes : public RefusedNotation,
                              public ::testing::WithParamInterface<TRoute> {};

TEST_P(RefusedNotationRoutes, ARefusedNotationLeavesTheSavedDocumentAndATakenOneMarksIt) {
    const QByteArray saved = SaveToFile();
    // The outline's making is a step of its own, as any gesture after it closes it.
    fLabel->SealUndo();
    const auto stacks = UndoStacks(*fLabel);
    const auto open = [this] { (this->*GetParam().open)(); };

    const QStringList refusal = TypeNotation(open, {QStringLiteral("w 60")});
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal.front().startsWith(QStringLiteral("Error on line 1: missing separator")))
        << refusal.front().toStdString();
    EXPECT_TRUE(SavedDocument(*fLabel) == saved) << "the refused notation changed the document";
    EXPECT_EQ(UndoStacks(*fLabel), stacks);
    EXPECT_FALSE(fLabel->Modified());
    EXPECT_EQ(fPackage->Data(), kSavedNotation);
    EXPECT_FLOAT_EQ(fPackage->SizeWidth(), 50);
    EXPECT_EQ(ShownNotation(), kSavedNotation);

    const QStringList none = TypeNotation(open, {QStringLiteral("w: 60"), QStringLiteral("l: 40")});
    EXPECT_TRUE(none.isEmpty()) << none.join(u'|').toStdString();
    EXPECT_EQ(fPackage->Data(), QStringLiteral("w: 60\nl: 40"));
    EXPECT_FLOAT_EQ(fPackage->SizeWidth(), 60);
    EXPECT_EQ(ShownNotation(), QStringLiteral("w: 60\nl: 40"));
    EXPECT_TRUE(SavedDocument(*fLabel) != saved);
    EXPECT_TRUE(fLabel->Modified());
    EXPECT_EQ(UndoStacks(*fLabel).undoCount, stacks.undoCount + 1);
    fLabel->Undo();
    EXPECT_TRUE(SavedDocument(*fLabel) == saved);
}

INSTANTIATE_TEST_SUITE_P(
    Inspector, RefusedNotationRoutes,
    ::testing::Values(TRoute{"TheNotationCell", &RefusedNotation::PressNotationCell},
                      TRoute{"ADoubleClickOnTheOutline", &RefusedNotation::DoubleClickOutline}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace qdx::vcl::test
