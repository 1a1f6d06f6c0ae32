#pragma once

// The host window of a design session: the editor and the inspector side by side and the preview
// control below them, on one label.

#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview.h"

#include <QGridLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace qdx::vcl::test {

// The first member of a holder of widgets: they need the application.
struct TGuiBeforeWidgets {
    TGuiBeforeWidgets() { qdx::test::UseGui(); }
};

class TDesignHost {
public:
    TDesignHost() {
        auto* grid = new QGridLayout(&fHost);
        grid->addWidget(fEditor, 0, 0);
        grid->addWidget(fInspector, 0, 1);
        grid->addWidget(fPreview, 1, 0, 1, 2);
        fHost.resize(1100, 900);
    }

    // Binds the views to the label, the preview control only with aControl, and shows the
    // window.
    void ShowHost(bool aControl = true) {
        fEditor->SetKestro(&fLabel);
        fInspector->SetLabel(&fLabel);
        if (aControl) fPreview->SetLabel(&fLabel);
        fHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    }

    TGuiBeforeWidgets fGui;
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
    QWidget fHost;
    TQDXEditor* fEditor = new TQDXEditor(&fHost);
    TQDXInspector* fInspector = new TQDXInspector(&fHost);
    TQDXPreview* fPreview = new TQDXPreview(&fHost);
};

} // namespace qdx::vcl::test
