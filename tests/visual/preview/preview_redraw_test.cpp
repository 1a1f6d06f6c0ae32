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
#include <array>
#include <functional>
#include <utility>
#include <vector>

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
    // A text over kShapes narrow boxes side by side, drawn before it.
    static constexpr int kShapes = 30;
    TQDXText* TextOverShapes() {
        for (int i = 0; i < kShapes; ++i)
            TQDXFactory::AddRectangle(&fLabel, 38.0f + 0.4f * i, 3.0f, 0.3f, 4.0f);
        TQDXText* top = TQDXFactory::AddBaseText(&fLabel, 40000, 3500);
        top->SetText(QStringLiteral("Lot"));
        top->SetFontHeight(3);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        return top;
    }

    struct TStep {
        const char* what;
        std::function<void()> take;
        // Whether the step reaches part of the page, all of it (the sheet turned), or nothing a
        // preview shows (a click that selects).
        enum { part, whole, none } reach = part;
    };

    TQDXBasePreview* View(int aView) { return aView == 0 ? fPreview : fWindow->Preview(); }
    // Each preview's picture now; what they painted so far is taken.
    std::array<QImage, 2> Pictures() {
        std::array<QImage, 2> pictures;
        for (int v = 0; v < 2; ++v) {
            pictures[v] = View(v)->viewport()->grab().toImage();
            (v == 0 ? fControlPaints : fWindowPaints)->Take();
        }
        return pictures;
    }
    // Preview aView against one opened now, and what changed on it since aBefore against what it
    // repainted meanwhile, into aPainted; the pixels it repainted.
    int ExpectFresh(int aView, const QImage& aBefore, QRegion& aPainted, QImage& aShown) {
        aPainted = (aView == 0 ? fControlPaints : fWindowPaints)->Take();
        aShown = View(aView)->viewport()->grab().toImage();
        EXPECT_EQ(aShown, WindowPage(1, View(aView)->size()))
            << "a preview opened now shows the page otherwise";
        EXPECT_EQ(ChangedOutside(aBefore, aShown, aPainted), 0)
            << "pixels changed outside what the preview repainted";
        int pixels = 0;
        for (const QRect& part : aPainted)
            pixels += part.width() * part.height();
        return pixels;
    }

    // Each step, then each preview against one opened now and what changed on it against what it
    // repainted.
    void Take(std::initializer_list<TStep> aSteps) {
        for (const TStep& step : aSteps) {
            SCOPED_TRACE(step.what);
            const std::array<QImage, 2> before = Pictures();
            step.take();
            Rest();
            for (int v = 0; v < 2; ++v) {
                SCOPED_TRACE(v == 0 ? "the control" : "the window");
                QRegion painted;
                QImage shown;
                const int paintedPixels = ExpectFresh(v, before[v], painted, shown);
                const QRect whole = View(v)->viewport()->rect();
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
    // Each step taken as Take takes it, neither preview drawing again the shapes under the text
    // (TextOverShapes).
    void TakeOverShapes(const std::vector<std::pair<const char*, std::function<void()>>>& aSteps) {
        for (const auto& [what, step] : aSteps) {
            Take({{what, step}});
            for (const TQDXBasePreview* view : {fPreview, fWindow->Preview()})
                EXPECT_LT(view->ItemsRedrawn(), size_t{kShapes})
                    << what << ": the shapes under the text drawn again";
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
    const std::array<QImage, 2> before = Pictures();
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
        EXPECT_TRUE(View(v)->CatchUpPending());
        EXPECT_TRUE((v == 0 ? fControlPaints : fWindowPaints)->Take().isEmpty())
            << "a preview drew while the input kept coming";
    }
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "the control" : "the window");
        View(v)->CatchUp();
        EXPECT_FALSE(View(v)->CatchUpPending());
        QRegion painted;
        QImage shown;
        const int paintedPixels = ExpectFresh(v, before[v], painted, shown);
        const QRect whole = View(v)->viewport()->rect();
        EXPECT_GT(paintedPixels, 0);
        EXPECT_LT(paintedPixels, whole.width() * whole.height() / 2)
            << "the steps' changes were drawn as the page whole";
        EXPECT_GT(View(v)->ItemsRedrawn(), 0U);
    }
}

// The rest before a preview draws counts from the end of the step, not from its change: a step
// that takes longer than the rest (a quarter turn of a large drawing, the editor's paint of the
// turned page) would otherwise find it past and have the preview draw before the editor answers.
// Within a step (a host's turn, a key that moves an item) no rest has begun, and a paint that
// comes meanwhile (one the platform put off) shows the page as it was; once the event loop has
// run what the step left to it, each preview rests, its drawing still to come.
TEST_F(PreviewRedraw, ARestBeginsOnceTheStepHasEnded) {
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a turn by the host", [&] { fLabel.RotateLeft(); }},
        {"the turn back", [&] { fLabel.RotateRight(); }},
        {"a move by the keyboard",
         [&] { QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier); }},
    };
    Pick(fEllipse);
    for (int v = 0; v < 2; ++v)
        View(v)->CatchUp();
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        for (int v = 0; v < 2; ++v) {
            EXPECT_TRUE(View(v)->CatchUpPending()) << v;
            EXPECT_FALSE(View(v)->Resting()) << "the rest began inside the step, view " << v;
            View(v)->viewport()->repaint();
            EXPECT_TRUE(View(v)->CatchUpPending()) << "a paint inside the step drew, view " << v;
        }
        QApplication::processEvents();
        for (int v = 0; v < 2; ++v) {
            EXPECT_TRUE(View(v)->Resting()) << v;
            EXPECT_TRUE(View(v)->CatchUpPending()) << "a preview drew inside the step, view " << v;
            View(v)->CatchUp();
            EXPECT_FALSE(View(v)->Resting()) << v;
        }
    }
}

// The labels of a sheet lie close: a step on a text at the top of a label redraws the bottom of
// the label above it. The shapes along that bottom, 6 mm from the text's glyphs, are drawn as
// they were measured: none of them is drawn again, though a glyph's drawing might reach as far.
TEST_F(PreviewRedraw, AStepAtTheTopOfALabelDrawsNoShapeOfTheLabelAbove) {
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

// A text over thirty shapes, typed into and then deleted: once the steps on the text have drawn
// what lies under it, neither the Delete nor its undo draws those shapes again, and each preview
// shows what one opened then shows.
TEST_F(PreviewRedraw, ADeleteAfterStepsOnAnItemDrawsNothingUnderIt) {
    TQDXText* top = TextOverShapes();
    Pick(top);
    Take({{"X1 of the text typed in the inspector", [&] { TypeX1(QStringLiteral("41")); }},
          {"and back", [&] { TypeX1(QStringLiteral("40")); }}});
    TakeOverShapes({
        {"the text deleted", [&] { QTest::keyClick(&Surface(), Qt::Key_Delete); }},
        {"the deletion undone", [&] { fLabel.Undo(); }},
    });
}

// What lies under a text the steps changed is kept across a drawing of the whole page, taken
// from that drawing: after the sheet turned and back, or the previews drawn whole, the next
// value typed and a Delete of the text draw none of the thirty shapes under it, and each preview
// shows what one opened then shows.
TEST_F(PreviewRedraw, WhatLiesUnderAnItemOutlastsAWholeDrawingOfThePage) {
    TQDXText* top = TextOverShapes();
    // The undo of a deletion makes the text anew, under its number.
    const int32_t id = top->InID();
    const auto typeX1 = [&](int aValue) {
        Pick(fLabel.SearchItem(id, false));
        TypeX1(QString::number(aValue));
    };
    // As the views measure what the items draw while they wait for input.
    const auto measured = [&] {
        for (int i = 0; i < 1000 && fLabel.DrawnUnmeasured(); ++i)
            QApplication::processEvents();
    };
    Pick(top);
    measured();
    Take({{"X1 of the text typed in the inspector", [&] { typeX1(41); }}});
    for (const TQDXBasePreview* view : {fPreview, fWindow->Preview()})
        ASSERT_GE(view->ItemsRedrawn(), size_t{kShapes}) << "the shapes under the text not drawn";
    const std::vector<std::pair<const char*, std::function<void()>>> wholes = {
        {"the sheet turned and back",
         [&] {
             Take({{"turned", [&] { fLabel.RotateLeft(); }, TStep::whole},
                   {"turned back", [&] { fLabel.Undo(); }, TStep::whole}});
         }},
        {"the previews drawn whole",
         [&] {
             fPreview->Draw();
             fWindow->Preview()->Draw();
             QApplication::processEvents();
         }},
    };
    // Typed back and forth, within what the first step drew under the text.
    int typed = 40;
    const auto next = [&] { return std::exchange(typed, typed == 40 ? 41 : 40); };
    for (const auto& [whole, drawWhole] : wholes) {
        SCOPED_TRACE(whole);
        drawWhole();
        measured();
        TakeOverShapes({
            {"X1 typed again", [&] { typeX1(next()); }},
            {"the text deleted", [&] { QTest::keyClick(&Surface(), Qt::Key_Delete); }},
            {"the deletion undone", [&] { fLabel.Undo(); }},
        });
        drawWhole();
        measured();
        Take({{"X1 typed once more", [&] { typeX1(next()); }}});
        for (const TQDXBasePreview* view : {fPreview, fWindow->Preview()}) {
            EXPECT_GT(view->ItemsRedrawn(), 0U);
            EXPECT_LT(view->ItemsRedrawn(), size_t{kShapes}) << "the shapes under the text drawn";
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
