// The previews keep the page they drew and redraw only where a step's items drew and draw: the
// editor, the inspector, the preview control and the preview window on a 2 x 2 sheet whose texts
// take each label's record, with items that reach past their label, a dashed hairline and a
// filled shape under the others. After each step a user takes, each preview shows what a preview
// opened then shows, what changed on it lies within what it repainted, and a step that changes
// nothing it shows repaints nothing.

#include "previews_on_data.h"
#include "support/visual/surface_grabs.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/line.h"

#include <QDir>
#include <QMouseEvent>
#include <functional>

namespace qdx::vcl::test {
namespace {

class PreviewRedraw : public PreviewsOnData {
protected:
    void SetUp() override {
        PreviewsOnData::SetUp();
        UseSheet(fLabel, {150, 100, 70, 45, 2, 2, 5, 5, 2, 2});
        BindCsv();
        // A filled ellipse under a dashed hairline across it, a rectangle reaching past the
        // label's right edge into the next, and a text the user types into.
        fEllipse = TQDXFactory::AddBaseEllipse(&fLabel, 38000, 16000, 10000, 7000);
        fEllipse->SetFilled(true);
        fEllipse->SetBackColor(0xFF40A0E0u);
        fLine = TQDXFactory::AddBaseLine(&fLabel, 5000, 12000, 65000, 14000);
        fLine->SetPenWidth(0);
        fLine->SetLineType(TQDLineType::ii22);
        fBox = TQDXFactory::AddBaseRectangle(&fLabel, 55000, 25000, 20000, 8000);
        fTyped = TQDXFactory::AddBaseText(&fLabel, 5000, 35000);
        fTyped->SetText(QStringLiteral("Typed"));
        fTyped->SetFontHeight(4);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        Open();
        fControlPaints = std::make_unique<TPaintedArea>(fPreview->viewport());
        fWindowPaints = std::make_unique<TPaintedArea>(fWindow->Preview()->viewport());
    }

    // The pointer at aAt on the editor's surface, the left button held from a press to its
    // release.
    void Pointer(QEvent::Type aType, QPoint aAt) {
        const Qt::MouseButtons held = aType == QEvent::MouseButtonRelease    ? Qt::NoButton
                                      : aType == QEvent::MouseMove && !fHeld ? Qt::NoButton
                                                                             : Qt::LeftButton;
        fHeld = aType == QEvent::MouseButtonPress || (fHeld && aType == QEvent::MouseMove);
        QMouseEvent event(aType, aAt, Surface().mapToGlobal(aAt),
                          aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(&Surface(), &event);
    }
    void Pick(TQDXBaseItem* aItem) {
        fLabel.ClearSelection(true);
        fLabel.SetSelection(aItem, TQDXItemState::isSelected);
        QApplication::processEvents();
    }

    struct TStep {
        const char* what;
        std::function<void()> take;
        // Whether the step reaches part of the page, all of it (the sheet turned), or nothing a
        // preview shows (a click that selects).
        enum { part, whole, none } reach = part;
    };

    // Each step, then each preview against one opened now and what changed on it against what it
    // repainted.
    void Take(std::initializer_list<TStep> aSteps) {
        for (const TStep& step : aSteps) {
            SCOPED_TRACE(step.what);
            TQDXBasePreview* const views[] = {fPreview, fWindow->Preview()};
            TPaintedArea* const paints[] = {fControlPaints.get(), fWindowPaints.get()};
            QImage before[2];
            for (int v = 0; v < 2; ++v) {
                before[v] = views[v]->viewport()->grab().toImage();
                paints[v]->Take();
            }
            step.take();
            Rest();
            for (int v = 0; v < 2; ++v) {
                SCOPED_TRACE(v == 0 ? "the control" : "the window");
                const QRegion painted = paints[v]->Take();
                const QImage shown = views[v]->viewport()->grab().toImage();
                EXPECT_EQ(shown, WindowPage(1, views[v]->size()))
                    << "a preview opened now shows the page otherwise";
                EXPECT_EQ(ChangedOutside(before[v], shown, painted), 0)
                    << "pixels changed outside what the preview repainted";
                const QRect whole = views[v]->viewport()->rect();
                int paintedPixels = 0;
                for (const QRect& part : painted)
                    paintedPixels += part.width() * part.height();
                switch (step.reach) {
                case TStep::part:
                    EXPECT_NE(shown, before[v]);
                    EXPECT_LT(paintedPixels, whole.width() * whole.height() / 2)
                        << "the step repainted the page whole";
                    break;
                case TStep::whole:
                    EXPECT_EQ(painted.boundingRect(), whole);
                    break;
                case TStep::none:
                    EXPECT_TRUE(painted.isEmpty()) << "a preview repainted without a change";
                    break;
                }
            }
        }
    }

    bool fHeld = false;
    std::unique_ptr<TPaintedArea> fControlPaints, fWindowPaints;
    TQDXEllipse* fEllipse = nullptr;
    TQDXLine* fLine = nullptr;
    TQDXRectangle* fBox = nullptr;
    TQDXText* fTyped = nullptr;
};

TEST_F(PreviewRedraw, EachStepRedrawsWhatItChangedAsAFreshPreviewShowsIt) {
    QPoint held;
    Take({
        {"a click that selects the rectangle",
         [&] { QTest::mouseClick(&Surface(), Qt::LeftButton, {}, CentreOf(*fBox)); }, TStep::none},
        {"X1 of the rectangle typed in the inspector", [&] { TypeX1(QStringLiteral("50")); }},
        {"a drag of the ellipse begun",
         [&] {
             // Over the body of the selected ellipse, off its centre's grip, a press takes it.
             Pick(fEllipse);
             held = At(38000, 19000);
             Pointer(QEvent::MouseMove, held);
             Pointer(QEvent::MouseButtonPress, held);
             Pointer(QEvent::MouseMove, held + QPoint(6, 3));
         }},
        {"a drag step", [&] { Pointer(QEvent::MouseMove, held + QPoint(12, 6)); }},
        {"the drag let go", [&] { Pointer(QEvent::MouseButtonRelease, held + QPoint(12, 6)); },
         TStep::none},
        {"undo", [&] { fLabel.Undo(); }},
        {"redo", [&] { fLabel.Redo(); }},
        {"the rectangle past the label's edge moved by X1",
         [&] {
             Pick(fBox);
             TypeX1(QStringLiteral("58"));
         }},
        {"the dashed hairline moved by the keyboard",
         [&] {
             Pick(fLine);
             QTest::keyClick(&Surface(), Qt::Key_Down, Qt::ControlModifier);
         }},
        {"the bound text moved by X1",
         [&] {
             Pick(fText);
             TypeX1(QStringLiteral("9"));
         }},
        {"the bound EAN-13 dragged",
         [&] {
             Pick(fCode);
             const TQDXRect b = fCode->BoundsRect();
             const QPoint at = At(b.Left + (b.Right - b.Left) / 3, (b.Top + b.Bottom) / 2);
             Pointer(QEvent::MouseMove, at);
             Pointer(QEvent::MouseButtonPress, at);
             Pointer(QEvent::MouseMove, at + QPoint(4, 2));
             Pointer(QEvent::MouseMove, at + QPoint(8, 4));
             Pointer(QEvent::MouseButtonRelease, at + QPoint(8, 4));
         }},
        {"the ellipse to the front",
         [&] {
             Pick(fEllipse);
             fLabel.BringToFront();
         }},
        {"the text opened in place",
         [&] {
             fLabel.ClearSelection(true);
             Pointer(QEvent::MouseMove, CentreOf(*fTyped));
             Pointer(QEvent::MouseButtonPress, CentreOf(*fTyped));
             Pointer(QEvent::MouseButtonRelease, CentreOf(*fTyped));
             ASSERT_EQ(fLabel.GetAction(), TQDXEdAction::eaEdText);
         },
         TStep::none},
        {"a key typed into it", [&] { QTest::keyClick(&Surface(), Qt::Key_X); }},
        {"Escape", [&] { QTest::keyClick(&Surface(), Qt::Key_Escape); }, TStep::none},
        {"the rectangle deleted",
         [&] {
             Pick(fBox);
             QTest::keyClick(&Surface(), Qt::Key_Delete);
         }},
        {"the deletion undone", [&] { fLabel.Undo(); }},
        {"the label turned", [&] { fLabel.RotateLeft(); }, TStep::whole},
        {"the ellipse moved on the turned label",
         [&] {
             Pick(fEllipse);
             QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier);
         }},
    });
    fPreview->viewport()->grab().save(QDir::temp().filePath(QStringLiteral("preview_redraw.png")));
}

// Input that keeps coming puts the previews' drawing off: a burst of steps (values typed, a drag,
// a move by the keyboard, an undo, a host's change of the selection) paints nothing there and
// leaves each preview's drawing waiting. Once the input rests (driven here as the timer would),
// each draws at once, only where the steps reached, all they changed, and shows what a preview
// opened then shows.
TEST_F(PreviewRedraw, ABurstOfStepsIsDrawnAtOnceWhenTheInputRests) {
    TQDXBasePreview* const views[] = {fPreview, fWindow->Preview()};
    TPaintedArea* const paints[] = {fControlPaints.get(), fWindowPaints.get()};
    QImage before[2];
    for (int v = 0; v < 2; ++v) {
        before[v] = views[v]->viewport()->grab().toImage();
        paints[v]->Take();
    }
    Pick(fBox);
    TypeX1(QStringLiteral("50"));
    Pick(fEllipse);
    const QPoint held = At(38000, 19000);
    Pointer(QEvent::MouseMove, held);
    Pointer(QEvent::MouseButtonPress, held);
    for (int step = 1; step <= 4; ++step) {
        Pointer(QEvent::MouseMove, held + QPoint(3 * step, 2 * step));
        QApplication::processEvents();
    }
    Pointer(QEvent::MouseButtonRelease, held + QPoint(12, 8));
    Pick(fLine);
    QTest::keyClick(&Surface(), Qt::Key_Down, Qt::ControlModifier);
    QApplication::processEvents();
    fLabel.Undo();
    Pick(fTyped);
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "the control" : "the window");
        EXPECT_TRUE(views[v]->CatchUpPending());
        EXPECT_TRUE(paints[v]->Take().isEmpty()) << "a preview drew while the input kept coming";
    }
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "the control" : "the window");
        views[v]->CatchUp();
        EXPECT_FALSE(views[v]->CatchUpPending());
        const QRegion painted = paints[v]->Take();
        const QImage shown = views[v]->viewport()->grab().toImage();
        EXPECT_EQ(shown, WindowPage(1, views[v]->size()))
            << "a preview opened now shows the page otherwise";
        EXPECT_EQ(ChangedOutside(before[v], shown, painted), 0)
            << "pixels changed outside what the preview repainted";
        int paintedPixels = 0;
        for (const QRect& part : painted)
            paintedPixels += part.width() * part.height();
        const QRect whole = views[v]->viewport()->rect();
        EXPECT_GT(paintedPixels, 0);
        EXPECT_LT(paintedPixels, whole.width() * whole.height() / 2)
            << "the steps' changes were drawn as the page whole";
        EXPECT_GT(views[v]->ItemsRedrawn(), 0U);
    }
}

// The labels of a sheet lie close: a step on a text at the top of a label redraws the bottom of
// the label above it. The shapes along that bottom, 6 mm from the text's glyphs, are drawn as
// they were measured: none of them is drawn again, though a glyph's drawing might reach as far.
TEST_F(PreviewRedraw, AStepAtTheTopOfALabelDrawsNoShapeOfTheLabelAbove) {
    constexpr int kShapes = 30;
    for (int i = 0; i < kShapes; ++i)
        TQDXFactory::AddRectangle(&fLabel, 30.0f + i, 44, 0.6f, 0.5f);
    TQDXText* top = TQDXFactory::AddBaseText(&fLabel, 40000, 3500);
    top->SetText(QStringLiteral("Lot"));
    top->SetFontHeight(3);
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    Pick(top);
    Take({{"X1 of the text typed in the inspector", [&] { TypeX1(QStringLiteral("41")); }}});
    for (const TQDXBasePreview* view : {fPreview, fWindow->Preview()}) {
        EXPECT_GT(view->ItemsRedrawn(), 0U);
        EXPECT_LT(view->ItemsRedrawn(), size_t{kShapes}) << "shapes of the label above drawn again";
    }
}

} // namespace
} // namespace qdx::vcl::test
