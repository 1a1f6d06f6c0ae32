// What the items of a document opened in the editor draw is measured while the editor waits for
// input, each item once, so that the steps after it find it measured: a selection through the
// host's call and a key move measure only the item they change. A setting of the label that every
// item's drawing may follow has them all measured again, between inputs as well.

#include "editor_fixture.h"
#include "form_fixture.h"

#include "runtime/model/layer.h"
#include "visual/component/factory.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace qdx::vcl::test {
namespace {

// A label that counts the measures of what its items draw.
class TMeasuringLabel : public TQDXLabelVCL {
public:
    TQDXRect ItemDrawnBounds(const TQDXBaseItem& aItem) const override {
        ++fMeasures;
        return TQDXLabelVCL::ItemDrawnBounds(aItem);
    }
    mutable int fMeasures = 0;
};

// 300 rectangles 6 x 4 mm in rows of 20, aPitch millimetres apart and each styled by aStyle, and
// a text below them, drawn in aFrom, saved and opened in aOpened in aEditor.
void OpenDrawing(TQDXLabelVCL& aFrom, TMeasuringLabel& aOpened, TQDXEditor& aEditor, QPointF aPitch,
                 const std::function<void(TQDXRectangle&, int)>& aStyle = {}) {
    aFrom.Measure()->SetLabelSizeMM(200, 120);
    aFrom.BeginUpdate(false);
    for (int i = 0; i < 300; ++i) {
        TQDXRectangle* rect =
            TQDXFactory::AddRectangle(&aFrom, static_cast<float>(2 + (i % 20) * aPitch.x()),
                                      static_cast<float>(2 + (i / 20) * aPitch.y()), 6, 4);
        if (aStyle) aStyle(*rect, i);
    }
    TQDXFactory::AddText(&aFrom, 20, 115)->SetText(QStringLiteral("Opened"));
    aFrom.EndUpdate();
    QByteArray saved;
    aFrom.SaveToStream(saved);
    aEditor.SetKestro(&aOpened);
    aOpened.LoadFromStream(saved);
}

class DrawnMeasuresTest : public EditorTest {
protected:
    // The event loop run until the editor has nothing left to measure.
    void WaitForInput() {
        for (int i = 0; i < 1000 && fOpened.DrawnUnmeasured(); ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(fOpened.DrawnUnmeasured());
    }
    TMeasuringLabel fOpened;
};

TEST_F(DrawnMeasuresTest, ADocumentOpenedIsMeasuredWhileTheEditorWaitsForInput) {
    OpenDrawing(fLabel, fOpened, fEditor, {9.5f, 7.5f});
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    QCoreApplication::processEvents();
    WaitForInput();
    EXPECT_EQ(fOpened.fMeasures, fOpened.ItemsCount());

    fOpened.fMeasures = 0;
    TQDXBaseItem* item = fOpened.GetItem(150);
    fOpened.SetSelection(item, TQDXItemState::isSelected);
    QCoreApplication::processEvents();
    Surface().setFocus();
    QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::processEvents();
    WaitForInput();
    // The moved item alone: where it draws as the host's selection takes it (after, and as it
    // was before it), after the move, and once more where the step asks its area.
    EXPECT_LE(fOpened.fMeasures, 6);
    ExpectPaintsFresh();

    fOpened.fMeasures = 0;
    TQDXLayer* layer = fOpened.GetLayer(1);
    layer->SetOptions(layer->Options().Exclude(TQDLayerOp::lopPrint));
    // The next paint, whatever asks for it, draws the whole sheet.
    Surface().update();
    QCoreApplication::processEvents();
    WaitForInput();
    EXPECT_EQ(fOpened.fMeasures, fOpened.ItemsCount());
}

// The editor in a form, on a document it opens.
class OpenedInFormTest : public EditorInFormTest {
protected:
    TMeasuringLabel fOpened;
};

// A step taken at once after a document shows, before the editor measured anything while it
// waited: the items bounded beyond the step's area are left unmeasured, whatever their pens
// (a wide one on a filled frame reaches over the gap to the item moved), and the screen shows
// what a whole pass draws.
TEST_F(OpenedInFormTest, AStepAtOnceAfterOpeningMeasuresOnlyAroundIt) {
    Focus(fForm);
    OpenDrawing(fLabel, fOpened, fEditor, {7.0f, 5.0f}, [](TQDXRectangle& aRect, int i) {
        aRect.SetPenWidth(i % 4 == 0 ? 3.0f : 0.3f);
        aRect.SetFilled(i % 3 == 0);
        if (i % 5 == 1) aRect.SetRadio(1.5f);
        if (i % 7 == 3) aRect.SetLineType(TQDLineType::ii0505);
    });
    fEditor.SetZoom(TQDXZoom::zm400);
    // Painted at once, and the step taken before the event loop runs the measures.
    Surface().repaint();
    fOpened.fMeasures = 0;
    fOpened.SetSelection(fOpened.GetItem(2), TQDXItemState::isSelected);
    Surface().setFocus();
    QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier);
    Surface().repaint();
    EXPECT_GT(fOpened.fMeasures, 0);
    EXPECT_LT(fOpened.fMeasures, 40);
    const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
    EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh) << " pixels differ";
}

} // namespace
} // namespace qdx::vcl::test
