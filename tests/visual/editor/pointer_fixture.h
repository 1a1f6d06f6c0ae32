#pragma once

// An editor over a bound 100 × 80 mm label running the editing engine, driven by pointer
// events: presses, drags and releases through QTest, moves without a button (which QTest
// turns into cursor moves) and wheel turns as events sent to the surface.

#include "editor_paint_fixture.h"

#include "runtime/editing/act.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace qdx::vcl::test {

class PointerTest : public EditorPaintTest {
protected:
    void SetUp() override {
        EditorPaintTest::SetUp();
        ResetEngine();
        Bind(100, 80);
        fEditor.SetSnap({});
        fEditor.SetOrtoLines(false);
    }
    void TearDown() override {
        ResetEngine();
        EditorPaintTest::TearDown();
    }
    static void ResetEngine() {
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
    }
    // The client pixel of a sheet position in base units.
    QPoint At(int64_t x, int64_t y) { return {Surface().ScreenMMX(x), Surface().ScreenMMY(y)}; }
    void Press(QPoint aAt, Qt::KeyboardModifiers aKeys = {},
               Qt::MouseButton aButton = Qt::LeftButton) {
        QTest::mousePress(&Surface(), aButton, aKeys, aAt);
    }
    void DragTo(QPoint aAt) { QTest::mouseMove(&Surface(), aAt); }
    void Release(QPoint aAt, Qt::MouseButton aButton = Qt::LeftButton) {
        QTest::mouseRelease(&Surface(), aButton, {}, aAt);
    }
    void Click(QPoint aAt, Qt::KeyboardModifiers aKeys = {}) {
        Press(aAt, aKeys);
        Release(aAt);
    }
    void Drag(QPoint aFrom, QPoint aTo) {
        Press(aFrom);
        DragTo(aTo);
        Release(aTo);
    }
    void DoubleClick(QPoint aAt) {
        Click(aAt);
        QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, aAt);
        Release(aAt);
    }
    // A move with no button held, as the surface receives it.
    void Hover(QPoint aAt) {
        QMouseEvent move(QEvent::MouseMove, QPointF(aAt), Surface().mapToGlobal(QPointF(aAt)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Surface(), &move);
    }
    void Wheel(int aDelta, Qt::KeyboardModifiers aKeys) {
        const QPointF at(Surface().width() / 2.0, Surface().height() / 2.0);
        QWheelEvent turn(at, Surface().mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton,
                         aKeys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Surface(), &turn);
    }
    void Act(TQDXEdAction aAction) { fLabel.SetAction(aAction); }
};

} // namespace qdx::vcl::test
