#pragma once

// The editor in a form beside another widget, as a host lays it out, with another window to take
// the focus away; the rich-text toolbar and the double click's editing on. What the screen shows
// of the editor is then its part of the form's backing store.

#include "pointer_fixture.h"

#include <QLineEdit>

namespace qdx::vcl::test {

class EditorInFormTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        fEditor.setParent(&fForm);
        fEditor.setGeometry(13, 13, 832, 480);
        fBeside.setParent(&fForm);
        fBeside.setGeometry(13, 500, 832, 30);
        fForm.resize(1100, 900);
        fForm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fForm));
        fElsewhere.show();
        fEditor.SetOptions(fEditor.Options()
                               .Include(TQDXEditorOption::eoRichToolbar)
                               .Include(TQDXEditorOption::eoEditOnDblClick));
    }
    void TearDown() override {
        // The editor is the fixture's own, not the form's.
        fEditor.setParent(nullptr);
        PointerTest::TearDown();
    }
    // aWindow active, and with it the focus its widgets last had.
    void Focus(QWidget& aWindow) {
        aWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
    }

    QWidget fForm;
    QLineEdit fBeside, fElsewhere;
};

} // namespace qdx::vcl::test
