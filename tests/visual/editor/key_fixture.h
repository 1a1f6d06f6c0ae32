#pragma once

// An editor over a bound 100 × 80 mm label, driven by key clicks on its surface the way Qt
// delivers them.

#include "editor_paint_fixture.h"

#include "visual/component/factory.h"

#include <QTest>

namespace qdx::vcl::test {

class KeyEditorTest : public EditorPaintTest {
protected:
    void SetUp() override {
        EditorPaintTest::SetUp();
        Bind(100, 80);
    }
    void TearDown() override {
        EditorPaintTest::TearDown();
        TAct::fCurEditor = TQDXStEditor::seDraw;
        TAct::fMoveType = TQDXMoveType::mtNone;
    }
    void Type(const char* aText) { QTest::keyClicks(&Surface(), QString::fromUtf8(aText)); }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = Qt::NoModifier) {
        QTest::keyClick(&Surface(), aKey, aShift);
    }
    // Types an entry into the value box and applies it.
    void Enter(const char* aText) {
        Type(aText);
        Key(Qt::Key_Return);
    }
    TQDXDraw& Drw() { return Surface().Drw(); }
};

} // namespace qdx::vcl::test
