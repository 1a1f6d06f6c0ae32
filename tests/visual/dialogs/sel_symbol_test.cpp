#include "modal_watch.h"
#include "support/visual/gui.h"
#include "support/visual/visual_label.h"

#include "runtime/core/binary_writer.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"
#include "visual/dialogs/sel_symbol.h"
#include "visual/library/view_library.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// A library file whose stored category lines are aLines; its symbols are of the library
// category aCategory, one per name, each of the sub-category aSub.
void WriteLibrary(const QString& aFile, const QString& aLines, const QString& aCategory,
                  const QString& aSub, const QStringList& aNames) {
    TQDXLibrary library;
    library.SetCategory(aCategory);
    for (const QString& name : aNames)
        library.AddSymbol(name, aSub, QStringLiteral("note of ") + name, TQDXUnits::unINCH, 0, 0)
            ->Rectangle(-5, -5, 5, 5, 0);
    QByteArray stored;
    library.SaveToStream(stored);
    // Swap the lines the library writes for the ones asked.
    QByteArray own, lines;
    const QString full = aSub.isEmpty() ? aCategory : aCategory + u'/' + aSub;
    TBinaryWriter(own).WriteString(aSub.isEmpty() ? aCategory + QStringLiteral("\r\n")
                                                  : aCategory + QStringLiteral("\r\n") + full +
                                                        QStringLiteral("\r\n"));
    TBinaryWriter(lines).WriteString(aLines);
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines + stored.mid(own.size()));
}

class SelSymbolTest : public ::testing::Test {
protected:
    SelSymbolTest() {
        test::UseGui();
        fDialog = std::make_unique<TfSelSymbol>();
        // a: Valves and Pumps/Centrifugal (its symbols are the centrifugal pumps); b: Valves.
        WriteLibrary(fDir.filePath(QStringLiteral("a.lyp")),
                     QStringLiteral("Valves\r\nPumps/Centrifugal\r\n"), QStringLiteral("Pumps"),
                     QStringLiteral("Centrifugal"), {QStringLiteral("P1"), QStringLiteral("P2")});
        WriteLibrary(fDir.filePath(QStringLiteral("b.lyp")), QStringLiteral("Valves\r\n"),
                     QStringLiteral("Valves"), {}, {QStringLiteral("V1")});
        auto own = TQDXLibSymbol::AddSymbol(QStringLiteral("Mine"), {}, {}, TQDXUnits::unMM, 0, 0);
        own->Circle(0, 0, 5);
        fLabel.AddSymbol(own.release(), true);
    }
    QStringList Tree() const {
        QStringList texts;
        for (QTreeWidgetItemIterator it(fDialog->tvCategory()); *it != nullptr; ++it)
            texts << ((*it)->parent() != nullptr ? QStringLiteral("  ") : QString()) +
                         (*it)->text(0);
        return texts;
    }
    QTreeWidgetItem* NodeAt(int i) const {
        QTreeWidgetItemIterator it(fDialog->tvCategory());
        while (i-- > 0)
            ++it;
        return *it;
    }

    QTemporaryDir fDir;
    test::TVisualLabel fLabel;
    std::unique_ptr<TfSelSymbol> fDialog;
};

TEST_F(SelSymbolTest, TreeListsEachFilesCategoriesAfterTheDrawing) {
    fDialog->Ini(&fLabel, fDir.path(), {});
    EXPECT_EQ(Tree(),
              QStringList({"Current Drawing", "Valves", "Pumps", "  Centrifugal", "Valves"}));
    // No last category: the first node, the document's own symbols.
    EXPECT_EQ(fDialog->tvCategory()->currentItem(), NodeAt(0));
    EXPECT_EQ(fDialog->View()->NumSym(), 1);
    EXPECT_EQ(fDialog->windowTitle(), u"Symbol library");
}

TEST_F(SelSymbolTest, LastCategoryPreselectsTheLastMatchingNode) {
    fDialog->Ini(&fLabel, fDir.path(), QStringLiteral("valves"));
    EXPECT_EQ(fDialog->tvCategory()->currentItem(), NodeAt(4));
    EXPECT_EQ(fDialog->LastCat(), u"Valves");
    EXPECT_EQ(fDialog->View()->NumSym(), 1);
}

TEST_F(SelSymbolTest, ChoosingCentrifugalLoadsItsPathFromFileA) {
    fDialog->Ini(&fLabel, fDir.path(), {});
    fDialog->tvCategory()->setCurrentItem(NodeAt(3));
    EXPECT_EQ(fDialog->LastCat(), u"Centrifugal");
    EXPECT_EQ(fDialog->View()->NumSym(), 2);
    // Pointing at a symbol shows its name, units and note.
    fDialog->resize(798, 511);
    fDialog->show();
    TQDXViewLibrary* view = fDialog->View();
    // The pointer stays where an earlier test left it, and a move to where it already is sends
    // no event: it comes from the left margin, where it shows nothing.
    QTest::mouseMove(view->viewport(), QPoint(1, 1));
    QTest::mouseMove(view->viewport(), QPoint(view->MarginLeft() + 20, 20));
    EXPECT_EQ(fDialog->NameText(), u"P1");
    EXPECT_EQ(fDialog->UnitsText(), u"inch");
    EXPECT_EQ(fDialog->NoteText(), u"note of P1");
    // Ok waits for a symbol to be chosen.
    auto* ok = fDialog->findChild<QPushButton*>(QStringLiteral("butOK"));
    EXPECT_FALSE(ok->isEnabled());
    // Choosing it again does not reload: the selection stays.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->MarginLeft() + 20, 20));
    ASSERT_EQ(view->IdSelection(), 1);
    EXPECT_TRUE(ok->isEnabled());
    fDialog->tvCategory()->setCurrentItem(nullptr);
    fDialog->tvCategory()->setCurrentItem(NodeAt(3));
    EXPECT_EQ(view->IdSelection(), 1);
    QTest::mouseClick(fDialog->findChild<QPushButton*>(QStringLiteral("butOK")), Qt::LeftButton);
    EXPECT_EQ(fDialog->result(), QDialog::Accepted);
    const auto chosen = fDialog->Selection();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), u"P1");
}

TEST_F(SelSymbolTest, OkWithoutASymbolIsCancel) {
    fDialog->Ini(&fLabel, fDir.path(), {});
    fDialog->show();
    QTest::mouseClick(fDialog->findChild<QPushButton*>(QStringLiteral("butOK")), Qt::LeftButton);
    EXPECT_EQ(fDialog->result(), QDialog::Rejected);
    EXPECT_EQ(fDialog->Selection(), nullptr);
}

TEST_F(SelSymbolTest, AHostVetoRemovesAFile) {
    fLabel.OnReadSymEvent = [](TQDXBaseLabel*, const QString& aFile, bool& aRead) {
        aRead = !aFile.endsWith(QStringLiteral("b.lyp"));
    };
    fDialog->Ini(&fLabel, fDir.path(), {});
    EXPECT_EQ(Tree(), QStringList({"Current Drawing", "Valves", "Pumps", "  Centrifugal"}));
}

TEST_F(SelSymbolTest, UnusableFolderAndDamagedFilesAreReported) {
    auto watch = test::TModalWatch::CloseMessageBoxes();
    fDialog->Ini(&fLabel, fDir.filePath(QStringLiteral("missing")), {});
    EXPECT_TRUE(Tree().isEmpty());
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_EQ(watch->Texts[0], u"Incorrect path or search mask");

    // c.lyp ends inside its category lines.
    QFile damaged(fDir.filePath(QStringLiteral("c.lyp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x40Val", 4));
    damaged.close();
    TfSelSymbol other;
    other.Ini(&fLabel, fDir.path(), {});
    ASSERT_EQ(watch->Texts.size(), 2);
    EXPECT_TRUE(watch->Texts[1].contains(QStringLiteral("c.lyp")));
    EXPECT_EQ(other.tvCategory()->topLevelItemCount(), 4);
}

} // namespace
} // namespace qdx::vcl
