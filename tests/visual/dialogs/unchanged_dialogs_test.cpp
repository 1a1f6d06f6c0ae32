// The component's dialogs confirmed as they opened change nothing: on a freshly loaded document
// of each editor mode, the sheet's or the drawing's properties closed with OK, the layers and the
// dimension styles closed, leave the document as it was, unmodified, with its undo and redo
// stacks as they were.

#include "modal_watch.h"
#include "runtime/model/measure.h"
#include "support/undo_stacks.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

// Confirms the dialog as it stands: OK where it has one, else its Close button.
void Confirm(QWidget* aModal) {
    if (auto* ok = aModal->findChild<QPushButton*>(QStringLiteral("butOK"))) {
        ok->click();
    } else if (auto* box = aModal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        box->button(QDialogButtonBox::Close)->click();
    } else {
        static_cast<QDialog*>(aModal)->accept();
    }
}

class UnchangedDialogs : public ::testing::Test {
protected:
    void SetUp() override { qdx::test::UseGui(); }
    QByteArray Saved() {
        QByteArray stream;
        fLabel.SaveToStream(stream);
        return stream;
    }

    TQDXLabelVCL fLabel;
};

TEST_F(UnchangedDialogs, DialogsConfirmedAsTheyOpenedChangeNothing) {
    struct TCase {
        const char* name;
        TQDXEditorMode mode;
        void (TQDXLabelVCL::*open)();
    };
    const TCase cases[] = {
        {"labelling properties", TQDXEditorMode::emLabelling, &TQDXLabelVCL::EditProperties},
        {"flowchart properties", TQDXEditorMode::emFlowChart, &TQDXLabelVCL::EditProperties},
        {"drawing properties", TQDXEditorMode::emDrawing, &TQDXLabelVCL::EditProperties},
        {"labelling layers", TQDXEditorMode::emLabelling, &TQDXLabelVCL::EditLayers},
        {"drawing layers", TQDXEditorMode::emDrawing, &TQDXLabelVCL::EditLayers},
        {"dimension styles", TQDXEditorMode::emDrawing, &TQDXLabelVCL::EditDimStyles},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fLabel.New();
        fLabel.SetEditorMode(c.mode);
        TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 30000, 20000);
        TQDXFactory::AddBaseText(&fLabel, 10000, 40000)->SetText(QStringLiteral("Lot 7"));
        if (c.mode == TQDXEditorMode::emDrawing)
            TQDXFactory::AddBaseDim(&fLabel, 10000, 60000, 50000, 60000, 30000, 70000);
        fLabel.LoadFromStream(Saved());
        ASSERT_FALSE(fLabel.Modified());
        const QByteArray loaded = Saved();
        const TUndoStacks stacks = UndoStacks(fLabel);
        int opened = 0;
        {
            const qdx::test::TModalWatch watch([&opened](QWidget* aModal) {
                ++opened;
                Confirm(aModal);
            });
            (fLabel.*c.open)();
        }
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(Saved() == loaded);
        EXPECT_FALSE(fLabel.Modified());
        EXPECT_EQ(UndoStacks(fLabel), stacks);
    }
}

} // namespace
} // namespace qdx::vcl
