#pragma once

// An editor bound to a label component, shown on the offscreen screen at its 96 dpi.

#include "support/visual/gui.h"
#include "support/visual/surface_grabs.h"

#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"

#include "runtime/core/units.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl::test {

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fEditor.resize(800, 600);
        fEditor.show();
        ASSERT_EQ(Surface().DPIX(), 96);
        ASSERT_EQ(Surface().DPIY(), 96);
    }
    TQDXBackEditor& Surface() { return *fEditor.BackEditor(); }
    const TQDXDimScroll& View() { return Surface().DScroll(); }
    // A bound label of aWidth × aHeight mm without rulers, so that only the margin lies
    // before the sheet.
    void Bind(float aWidth, float aHeight) {
        fLabel.Measure()->SetLabelSizeMM(aWidth, aHeight);
        fEditor.Rulers()->SetVisible({});
        fEditor.SetKestro(&fLabel);
    }
    // The 240 × 160 mm sheet with a line grid and the left and top rulers on which the kept
    // sheet's tests draw.
    void ShowGriddedSheet() {
        fLabel.Measure()->SetLabelSizeMM(240, 160);
        fEditor.SetKestro(&fLabel);
        fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
        fEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
    }
    // The widget's paint, the first and a repeated one, is what a fresh pass over the view shows.
    void ExpectPaintsFresh() {
        const QImage fresh = FreshSurface(Surface());
        for (const char* paint : {"first paint", "a repeated paint"}) {
            const QImage painted = PaintedSurface(Surface());
            EXPECT_EQ(painted, fresh)
                << paint << ": " << DifferingPixels(painted, fresh) << " pixels differ";
        }
    }
    // A green picture of aSize saved in aFolder, the label's image folder from now on; its path.
    QString GreenPicture(const QTemporaryDir& aFolder, QSize aSize) {
        EXPECT_TRUE(aFolder.isValid());
        QImage picture(aSize, QImage::Format_RGB32);
        picture.fill(QColor(40, 160, 90));
        const QString file = QDir(aFolder.path()).filePath(QStringLiteral("green.png"));
        EXPECT_TRUE(picture.save(file));
        fLabel.SetImageFolder(aFolder.path());
        return file;
    }
    // A notification's payload with its two integers.
    static TQDChangeValue Value(int64_t aFirst, int64_t aSecond = 0) {
        TQDChangeValue value;
        value.fInt1 = aFirst;
        value.fInt2 = aSecond;
        return value;
    }
    void SetDrawScale(int32_t aScale) {
        fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
        fLabel.Measure()->SetDrawScale(aScale);
    }

    // The application comes before the first widget.
    struct TGui {
        TGui() { qdx::test::UseGui(); }
    } fGui;
    TQDXLabelVCL fLabel;
    TQDXEditor fEditor;
};

} // namespace qdx::vcl::test
