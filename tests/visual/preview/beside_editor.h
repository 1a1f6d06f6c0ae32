#pragma once

// An editor and a preview control side by side on one label, as a host places them: one
// 90 x 60 mm label on a 100 x 70 mm paper until a test sets another sheet.

#include "preview_fixture.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/preview/preview_window.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl::test {

class PreviewBesideEditor : public ::testing::Test {
protected:
    void SetUp() override {
        UseSheet(fLabel, {100, 70, 90, 60, 1, 1, 5, 5});
        fLayout->addWidget(fEditor);
        fLayout->addWidget(fPreview);
        fEditor->SetKestro(&fLabel);
        fPreview->SetLabel(&fLabel);
        fHost.resize(1000, 500);
        fHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    }

    TQDXBackEditor& Surface() { return *fEditor->BackEditor(); }

    // What the window opened now shows on aPage, its control of aSize (by default the size of the
    // host's).
    QImage WindowPage(int aPage = 1, QSize aSize = {}) {
        TfPreview window;
        window.Ini(&fLabel);
        window.Preview()->setFixedSize(aSize.isEmpty() ? fPreview->size() : aSize);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int page = 1; page < aPage; ++page)
            QTest::mouseClick(window.butNext(), Qt::LeftButton);
        return window.Preview()->viewport()->grab().toImage();
    }

    TGuiFirst fGui;
    TQDXLabelVCL fLabel;
    QWidget fHost;
    QHBoxLayout* fLayout = new QHBoxLayout(&fHost);
    TQDXEditor* fEditor = new TQDXEditor(&fHost);
    TQDXPreview* fPreview = new TQDXPreview(&fHost);
};

} // namespace qdx::vcl::test
