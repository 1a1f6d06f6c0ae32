// The previews keep the page they drew and redraw only where a step's items drew and draw: the
// editor, the inspector, the preview control and the preview window on a 2 x 2 sheet whose text
// takes each label's record, with items that reach past their label, a dashed hairline and a
// filled shape under the others. After each step a user takes, each preview shows what a
// preview opened then shows, and what changed on it lies within what it repainted.

#include "beside_editor.h"
#include "inspector_fixture.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "support/visual/surface_grabs.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/line.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl::test {
namespace {

class PreviewRedraw : public PreviewBesideEditor {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        PreviewBesideEditor::SetUp();
        UseSheet(fLabel, {150, 100, 70, 45, 2, 2, 5, 5, 2, 2});
        fLayout->insertWidget(1, fInspector);
        fInspector->SetLabel(&fLabel);
        fHost.resize(1300, 600);
        fEditor->SetSnap({});
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
        WriteNames();
        TQDXData& data = *fLabel.Data();
        ASSERT_TRUE(data.SetCsvData(Csv(), true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone));
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
        // A filled ellipse under a dashed hairline across it, a rectangle reaching past the
        // label's right edge into the next, a text the user types and one each label's record
        // fills.
        fEllipse = TQDXFactory::AddBaseEllipse(&fLabel, 38000, 16000, 10000, 7000);
        fEllipse->SetFilled(true);
        fEllipse->SetBackColor(0xFF40A0E0u);
        fLine = TQDXFactory::AddBaseLine(&fLabel, 5000, 12000, 65000, 14000);
        fLine->SetPenWidth(0);
        fLine->SetLineType(TQDLineType::ii22);
        fBox = TQDXFactory::AddBaseRectangle(&fLabel, 55000, 25000, 20000, 8000);
        fText = TQDXFactory::AddBaseText(&fLabel, 5000, 30000);
        fText->SetText(QStringLiteral("Typed"));
        fText->SetFontHeight(4);
        fName = TQDXFactory::AddBaseText(&fLabel, 5000, 3000);
        fName->SetFontHeight(4);
        fName->SetData(TQDXFillType::ftField, QStringLiteral("Name"), {});
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        fWindow = std::make_unique<TfPreview>();
        fWindow->resize(640, 460);
        fWindow->Ini(&fLabel);
        fWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
        fControlPaints = std::make_unique<TPaintedArea>(fPreview->viewport());
        fWindowPaints = std::make_unique<TPaintedArea>(fWindow->Preview()->viewport());
        QApplication::processEvents();
    }
    void TearDown() override {
        fWindow.reset();
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    QString Csv() const { return fDir.filePath(QStringLiteral("names.csv")); }
    // Names "Name 1" on, written a while ago, as a data file is.
    void WriteNames() {
        QFile file(Csv());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Name\n");
        for (int i = 1; i <= 8; ++i)
            file.write(QStringLiteral("Name %1\n").arg(i).toUtf8());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }

    QPoint At(int64_t x, int64_t y) { return {Surface().ScreenMMX(x), Surface().ScreenMMY(y)}; }
    QPoint CentreOf(const TQDXBaseItem& aItem) {
        const TQDXRect b = aItem.BoundsRect();
        return At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    }
    // The pointer at aAt on the editor's surface, the left button held from a press to its release.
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
    // aText typed into X1 of the selected item in the inspector, and Enter.
    void TypeX1(const QString& aText) {
        int row = RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyTwoPoint));
        if (row < 0) row = RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iy1D));
        ASSERT_GE(row, 0);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          CellCentreIn(*fInspector, row, 1));
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, aText);
        QTest::keyClick(fInspector, Qt::Key_Return);
    }

    // What a preview window opened now shows, its control of aSize.
    QImage Opened(QSize aSize) {
        TfPreview window;
        window.Ini(&fLabel);
        window.Preview()->setFixedSize(aSize);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window.Preview()->viewport()->grab().toImage();
    }

    struct TStep {
        const char* what;
        std::function<void()> take;
        // Whether the step reaches the whole page (the sheet turned), or none of it (a click
        // that only selects).
        enum { part, whole, none } reach = part;
    };

    // Each step, then each preview against one opened now and what changed on it against what
    // it repainted.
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
            QApplication::processEvents();

            for (int v = 0; v < 2; ++v) {
                SCOPED_TRACE(v == 0 ? "the control" : "the window");
                const QRegion painted = paints[v]->Take();
                const QImage shown = views[v]->viewport()->grab().toImage();
                const QImage opened = Opened(views[v]->size());
                EXPECT_EQ(shown, opened) << "a preview opened now shows the page otherwise";
                EXPECT_EQ(ChangedOutside(before[v], shown, painted), 0)
                    << "pixels changed outside what the preview repainted";
                const QRect whole = views[v]->viewport()->rect();
                switch (step.reach) {
                case TStep::part:
                    EXPECT_NE(shown, before[v]);
                    EXPECT_LT(painted.boundingRect().width() * painted.boundingRect().height(),
                              whole.width() * whole.height() / 2)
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
    QTemporaryDir fDir;
    TQDXInspector* fInspector = new TQDXInspector(&fHost);
    std::unique_ptr<TfPreview> fWindow;
    std::unique_ptr<TPaintedArea> fControlPaints, fWindowPaints;
    TQDXEllipse* fEllipse = nullptr;
    TQDXLine* fLine = nullptr;
    TQDXRectangle* fBox = nullptr;
    TQDXText* fText = nullptr;
    TQDXText* fName = nullptr;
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
             Pick(fName);
             TypeX1(QStringLiteral("9"));
         }},
        {"the ellipse to the front",
         [&] {
             Pick(fEllipse);
             fLabel.BringToFront();
         }},
        {"the text opened in place",
         [&] {
             fLabel.ClearSelection(true);
             Pointer(QEvent::MouseMove, CentreOf(*fText));
             Pointer(QEvent::MouseButtonPress, CentreOf(*fText));
             Pointer(QEvent::MouseButtonRelease, CentreOf(*fText));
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
}

} // namespace
} // namespace qdx::vcl::test
