// A number cell is left in one way whatever leaves it: Enter, Tab, a click on the paper, the
// focus going elsewhere, the window closing or the selection changing. A value within the row's
// range is taken whole; one beyond it is refused with the message Enter shows, and the document
// is as the cell found it, with nothing of the values the cell applied as they were typed.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/msg.h"
#include "runtime/model/update_batch.h"
#include "visual/renderers/rectangle.h"

#include <QApplication>
#include <functional>
#include <string>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

struct TLeaving {
    const char* fName;
    std::function<void(TDesignHost&, TQDXBaseItem& aOther)> fLeave;
};

void ShowActive(QWidget& aWindow) {
    aWindow.show();
    aWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
}

const TLeaving kLeavings[] = {
    {"Enter", [](TDesignHost& h, TQDXBaseItem&) { QTest::keyClick(h.fInspector, Qt::Key_Return); }},
    {"Tab", [](TDesignHost& h, TQDXBaseItem&) { QTest::keyClick(h.fInspector, Qt::Key_Tab); }},
    {"a click on the paper", [](TDesignHost& h, TQDXBaseItem&) { h.Click(h.At(100000, 70000)); }},
    {"the focus going to the editor",
     [](TDesignHost& h, TQDXBaseItem&) { h.Surface().setFocus(Qt::OtherFocusReason); }},
    {"the window closing",
     [](TDesignHost& h, TQDXBaseItem&) {
         h.fHost.close();
         QApplication::processEvents();
         ShowActive(h.fHost);
     }},
    {"another item selected",
     [](TDesignHost& h, TQDXBaseItem& aOther) {
         h.fLabel.ClearSelection(false);
         h.fLabel.AddToSelection(&aOther, true);
     }},
};

class LeavingCells : public ::testing::Test, public TDesignHost {
protected:
    void SetUp() override {
        fLabel.Measure()->SetLabelSizeMM(120, 80);
        ShowHost();
        ShowActive(fHost);
    }

    // Two rectangles, the first selected; answers the second.
    TQDXBaseItem* Fresh() {
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                   TQDXClearOpt::cleUndoRedo},
                     true);
        TQDXBaseItem* first = nullptr;
        TQDXBaseItem* second = nullptr;
        {
            TQDXUpdateBatch batch(fLabel, true);
            first = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 20000, 10000);
            second = TQDXFactory::AddBaseRectangle(&fLabel, 50000, 40000, 20000, 10000);
        }
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(first, true);
        fLabel.RemoveState(TQDXLabelState::lsModified);
        return second;
    }

    // Types aText into the X1 cell, selected as it opens.
    void TypeX1(const QString& aText) {
        const int row =
            RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyTwoPoint));
        ASSERT_GE(row, 0);
        // A message box closed leaves no window active on this platform, as a desktop would.
        fHost.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fHost));
        fInspector->setFocus();
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          *PressPointIn(*fInspector, row, 1));
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, aText);
    }

    QByteArray Settled() {
        QApplication::processEvents();
        return SavedDocument(fLabel);
    }
};

TEST_F(LeavingCells, EveryWayOfLeavingACellTakesOrRefusesTheValueAsEnterDoes) {
    const auto watch = TModalWatch::CloseMessageBoxes();
    const QString refusal =
        TQDXMsg::GetErrorValue(QStringLiteral("ValueRange"))
            .arg(QStringLiteral("X1"), QStringLiteral("0.00"), QStringLiteral("120.00"));
    for (const char* typed : {"32", "3000000", "2147483648"}) {
        const bool inRange = std::string(typed) == "32";
        QByteArray byEnter;
        for (const TLeaving& leaving : kLeavings) {
            SCOPED_TRACE(std::string(typed) + " left by " + leaving.fName);
            TQDXBaseItem* other = Fresh();
            const QByteArray before = Settled();
            watch->Texts.clear();
            TypeX1(QString::fromLatin1(typed));
            if (HasFatalFailure()) return;
            leaving.fLeave(*this, *other);
            const QByteArray after = Settled();
            EXPECT_FALSE(fInspector->EditState().fEditing);
            if (inRange) {
                EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(u'|').toStdString();
                EXPECT_NE(after, before);
                EXPECT_TRUE(fLabel.Modified());
                EXPECT_FLOAT_EQ(fLabel.GetItem(1)->GetPointX(1), 32.0f);
            } else {
                EXPECT_EQ(watch->Texts, QStringList{refusal});
                EXPECT_TRUE(after == before) << "the document is as the cell found it";
                EXPECT_FALSE(fLabel.Modified());
            }
            if (byEnter.isEmpty())
                byEnter = after;
            else
                EXPECT_TRUE(after == byEnter) << "the document is as Enter leaves it";
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
