#pragma once

// The host window of a design session: the editor and the inspector side by side and the preview
// control below them, on one label.

#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview.h"

#include <QGridLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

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

    // The places of the selected items in the drawing order, counted from 1.
    std::vector<int32_t> SelectedIndices() const {
        std::vector<int32_t> indices;
        for (int32_t s = 1; s <= fLabel.GetSelectionCount(); ++s)
            for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
                if (fLabel.GetItem(i) == fLabel.GetSelection(s)) indices.push_back(i);
        return indices;
    }

    // The editor's sheet, driven as a user drives it.
    TQDXBackEditor& Surface() { return *fEditor->BackEditor(); }
    QPoint At(int64_t x, int64_t y) { return {Surface().ScreenMMX(x), Surface().ScreenMMY(y)}; }
    void Hover(QPoint aAt) { QTest::mouseMove(&Surface(), aAt); }
    void Click(QPoint aAt, Qt::KeyboardModifiers aMods = {}) {
        QTest::mouseClick(&Surface(), Qt::LeftButton, aMods, aAt);
    }
    void Drag(QPoint aFrom, QPoint aTo) {
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, aFrom);
        QTest::mouseMove(&Surface(), (aFrom + aTo) / 2);
        QTest::mouseMove(&Surface(), aTo);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, aTo);
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aMods = {}) {
        QTest::keyClick(&Surface(), aKey, aMods);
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
