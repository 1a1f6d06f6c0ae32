#include "modal_watch.h"
#include "support/visual/gui.h"

#include "runtime/editing/act.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/sel_symbol.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/editor_cursors.h"
#include "visual/library/view_library.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// An editor whose label's library folder holds one file of the category "Pumps" with the
// symbols P1 and P2.
class EditorSymbols : public ::testing::Test {
protected:
    EditorSymbols() {
        TQDXLibrary library;
        library.SetCategory(QStringLiteral("Pumps"));
        for (const char* name : {"P1", "P2"})
            library
                .AddSymbol(QLatin1String(name), {}, QStringLiteral("pump"), TQDXUnits::unMM, 0, 0)
                ->Rectangle(-5, -5, 5, 5, 0);
        library.SaveToFile(fFolder.filePath(QStringLiteral("pumps.lyp")));
        fLabel.SetLibraryFolder(fFolder.path());
        fEditor.SetKestro(&fLabel);
    }

    // What the user does in the picker the editor opens.
    enum class TPick { Cancel, OkWithoutSymbol, OkWithFirstSymbol };

    // Runs the editor's picker through the engine's request for a symbol and answers whether
    // one was chosen; aShown gets the category node the picker showed first.
    bool Pick(TPick aPick, QString* aShown = nullptr) {
        bool driven = false;
        test::TModalWatch watch([&](QWidget* aModal) {
            auto* picker = qobject_cast<TfSelSymbol*>(aModal);
            if (picker == nullptr || driven) return;
            driven = true;
            QTreeWidget* tree = picker->tvCategory();
            if (aShown != nullptr && tree->currentItem() != nullptr)
                *aShown = tree->currentItem()->text(0);
            if (aPick == TPick::Cancel) return picker->reject();
            const auto found = tree->findItems(QStringLiteral("Pumps"), Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            tree->setCurrentItem(found.front());
            if (aPick == TPick::OkWithFirstSymbol) {
                TQDXViewLibrary* view = picker->View();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  QPoint(view->MarginLeft() + 20, 20));
                EXPECT_EQ(view->IdSelection(), 1);
            }
            auto* ok = test::FormControl<QPushButton>(*picker, "butOK");
            // Ok waits for a symbol: without one the user can only cancel.
            EXPECT_EQ(ok->isEnabled(), aPick == TPick::OkWithFirstSymbol);
            if (!ok->isEnabled()) return picker->reject();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        fEditor.BackEditor()->SetCursorId(0);
        // Asking for a symbol runs the editor's picker.
        fLabel.SetAction(TQDXEdAction::eaSymbol);
        EXPECT_TRUE(driven);
        // A chosen symbol switches the surface to placing it.
        return fEditor.BackEditor()->CursorId() == crSymb;
    }

    bool fGui = (test::UseGui(), true);
    QTemporaryDir fFolder;
    TQDXLabelVCL fLabel;
    TQDXEditor fEditor;
};

TEST_F(EditorSymbols, OkAddsThePickedSymbolAndOffersItsCategoryNextTime) {
    ASSERT_TRUE(Pick(TPick::OkWithFirstSymbol));
    ASSERT_EQ(fLabel.SymbolCount(), 1);
    EXPECT_EQ(fLabel.GetSymbol(1)->Name(), u"P1");
    EXPECT_EQ(fLabel.CurrentLibSym(), fLabel.GetSymbol(1));
    EXPECT_EQ(fEditor.fLastCat, u"Pumps");
    // The action stays for the engine to place the symbol.
    EXPECT_EQ(fLabel.GetAction(), TQDXEdAction::eaSymbol);
    QString shown;
    EXPECT_FALSE(Pick(TPick::Cancel, &shown));
    EXPECT_EQ(shown, u"Pumps");
}

TEST_F(EditorSymbols, ASymbolTheDocumentHoldsIsNotAddedTwice) {
    ASSERT_TRUE(Pick(TPick::OkWithFirstSymbol));
    ASSERT_TRUE(Pick(TPick::OkWithFirstSymbol));
    EXPECT_EQ(fLabel.SymbolCount(), 1);
    EXPECT_EQ(fLabel.CurrentLibSym(), fLabel.GetSymbol(1));
}

TEST_F(EditorSymbols, CancelOrOkWithoutASymbolResetsTheAction) {
    for (TPick pick : {TPick::Cancel, TPick::OkWithoutSymbol}) {
        EXPECT_FALSE(Pick(pick));
        EXPECT_EQ(fLabel.GetAction(), TQDXEdAction::eaSelection);
        EXPECT_EQ(fLabel.SymbolCount(), 0);
        EXPECT_TRUE(fEditor.fLastCat.isEmpty());
    }
}

} // namespace
} // namespace qdx::vcl
