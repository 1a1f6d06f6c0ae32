// A design session with the preview control beside the editor, driven by keys and clicks on the
// editor's surface: after each step the control shows what a preview opened then shows.

#include "beside_editor.h"
#include "runtime/editing/act.h"
#include "runtime/model/back_surf.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <span>

namespace qdx::vcl::test {
namespace {

class PreviewKeysSession : public PreviewBesideEditor {
protected:
    void SetUp() override {
        PreviewBesideEditor::SetUp();
        fEditor->SetSnap({});
        TAct::fCurAction = TQDXEdAction::eaSelection;
    }
    void TearDown() override {
        TAct::fCurEditor = TQDXStEditor::seDraw;
        TAct::fMoveType = TQDXMoveType::mtNone;
    }

    // A black rectangle, in millimetres.
    TQDXBaseItem* AddBox(int64_t aLeft, int64_t aTop, int64_t aWidth, int64_t aHeight) {
        TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, aLeft * 1000, aTop * 1000,
                                                           aWidth * 1000, aHeight * 1000);
        box->SetFilled(true);
        box->SetBackColor(claBlack);
        return box;
    }

    // The control's client as it shows after the events the step left have run.
    QImage Shown() {
        QApplication::processEvents();
        return fPreview->viewport()->grab().toImage();
    }

    using TSteps = std::span<const std::pair<const char*, std::function<void()>>>;

    // Each step changes what the control shows, to what a preview opened then shows.
    void ShowEachAsAFreshPreview(TSteps aSteps) {
        QImage last = Shown();
        for (const auto& [what, step] : aSteps) {
            SCOPED_TRACE(what);
            step();
            const QImage shown = Shown();
            EXPECT_NE(shown, last);
            EXPECT_EQ(shown, WindowPage());
            last = shown;
        }
    }

    // A press and release of the left button at aMM on the editor's sheet.
    void Click(QPointF aMM) {
        const int x = Surface().ScreenMMX(static_cast<int64_t>(aMM.x() * 1000));
        const int y = Surface().ScreenMMY(static_cast<int64_t>(aMM.y() * 1000));
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, QPoint(x, y));
    }
};

// Mended: a move or resize by the keyboard reported nothing the preview takes, so the control
// went on showing the items where they were until a later edit with the mouse.
TEST_F(PreviewKeysSession, KeyboardMovesAndResizesShowAsInAFreshPreview) {
    // A filled rectangle from (20, 10) to (50, 30) mm, picked with the pointer.
    TQDXBaseItem* box = AddBox(20, 10, 30, 20);
    QApplication::processEvents();
    Click({35, 20});
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    ASSERT_EQ(fLabel.GetSelection(1), box);

    struct TStep {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        int times;
        // The rectangle's corners in millimetres after the step.
        QRect corners;
    };
    const TStep steps[] = {
        {"eight moves right", Qt::Key_Right, Qt::ControlModifier, 8, QRect(28, 10, 30, 20)},
        {"two moves down", Qt::Key_Down, Qt::ControlModifier, 2, QRect(28, 12, 30, 20)},
        {"a move up", Qt::Key_Up, Qt::ControlModifier, 1, QRect(28, 11, 30, 20)},
        {"three moves left", Qt::Key_Left, Qt::ControlModifier, 3, QRect(25, 11, 30, 20)},
        {"four wider to the right", Qt::Key_Right, Qt::ShiftModifier, 4, QRect(25, 11, 34, 20)},
        {"two taller downwards", Qt::Key_Down, Qt::ShiftModifier, 2, QRect(25, 11, 34, 22)},
        {"one narrower", Qt::Key_Left, Qt::ShiftModifier, 1, QRect(25, 11, 33, 22)},
        {"one lower", Qt::Key_Up, Qt::ShiftModifier, 1, QRect(25, 11, 33, 21)},
    };
    QImage last = Shown();
    for (const TStep& step : steps) {
        for (int i = 1; i <= step.times; ++i) {
            SCOPED_TRACE(QStringLiteral("%1, key %2")
                             .arg(QString::fromUtf8(step.what))
                             .arg(i)
                             .toStdString());
            QTest::keyClick(&Surface(), step.key, step.shift);
            const QImage shown = Shown();
            EXPECT_NE(shown, last);
            EXPECT_EQ(shown, WindowPage());
            last = shown;
        }
        const TQDXPto a = box->GetPoint(1), b = box->GetPoint(2);
        EXPECT_EQ(
            QRect(QPoint(static_cast<int>(a.bX() / 1000), static_cast<int>(a.bY() / 1000)),
                  QPoint(static_cast<int>(b.bX() / 1000) - 1, static_cast<int>(b.bY() / 1000) - 1)),
            step.corners)
            << step.what;
    }
    last.save(QDir::temp().filePath(QStringLiteral("preview_keys_session.png")));
    // The rectangle shows where the editor has it: 25..58 mm across, 11..32 mm down.
    const TSheet sheet{100, 70, 90, 60, 1, 1, 5, 5};
    EXPECT_TRUE(Dark(last, ClientPoint(*fPreview, sheet, 1, 1, {26, 12})));
    EXPECT_TRUE(Dark(last, ClientPoint(*fPreview, sheet, 1, 1, {57, 31})));
    EXPECT_FALSE(Dark(last, ClientPoint(*fPreview, sheet, 1, 1, {21, 12})));
}

// Grid steps by the keyboard, the copy buffer's keys, Delete and the editor's rotate button.
TEST_F(PreviewKeysSession, OtherEditorCommandsShowAsInAFreshPreview) {
    TQDXBaseItem* box = AddBox(20, 10, 30, 10);
    fLabel.SetSelection(box, TQDXItemState::isSelected);
    const auto key = [this](Qt::Key aKey, Qt::KeyboardModifiers aShift = {}) {
        QTest::keyClick(&Surface(), aKey, aShift);
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a grid step right",
         [&] {
             fEditor->SetSnap({TQDXSnap::snGrid});
             key(Qt::Key_Right, Qt::ControlModifier);
             fEditor->SetSnap({});
         }},
        {"a copy pasted",
         [&] {
             key(Qt::Key_C, Qt::ControlModifier);
             key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"the pasted copy moved", [&] { key(Qt::Key_Down, Qt::ControlModifier); }},
        {"the pasted copy deleted", [&] { key(Qt::Key_Delete); }},
        {"the rotate button", [&] { QTest::mouseClick(fEditor->RotateButton(), Qt::LeftButton); }},
    };
    ShowEachAsAFreshPreview(steps);
}

// What a host's tool bar and menus call, Undo and Redo among them, and a change of the
// background's colour, which prints but does not mark the document modified.
TEST_F(PreviewKeysSession, ToolBarAndMenuCommandsShowAsInAFreshPreview) {
    TQDXBaseItem* black = AddBox(20, 10, 30, 20);
    auto* grey = static_cast<TQDXRectangle*>(AddBox(35, 20, 40, 20));
    grey->SetBackColor(0xFF808080u);
    fLabel.SetSelection(black, TQDXItemState::isSelected);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"to the front", [&] { fLabel.BringToFront(); }},
        {"to the back", [&] { fLabel.SendToBack(); }},
        {"both aligned left",
         [&] {
             fLabel.AddToSelection(grey, true);
             fLabel.AlignObjects(TQDXObjectAlign::oaLeft);
         }},
        {"the same width", [&] { fLabel.SameWidth(); }},
        {"undo", [&] { fLabel.Undo(); }},
        {"redo", [&] { fLabel.Redo(); }},
        {"the background's colour", [&] { fLabel.BackSurf()->SetColor(0xFFFFFF80u); }},
    };
    ShowEachAsAFreshPreview(steps);
}

} // namespace
} // namespace qdx::vcl::test
