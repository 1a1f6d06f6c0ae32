/*
 * Checks how the preview control places a sheet's paper, scrolls it and follows its label. Most
 * tests go through the fixture's Show, which gives the label a one-label sheet, picks the view
 * mode, binds and sizes the control, announces the change and draws. They then read the paper
 * rectangle, the scroll bars or the drawn image, always against the client as it stands after the
 * layout. The last tests bind controls themselves, to count what a label sends them and to destroy
 * label and control in either order.
 */
#include "preview_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class PreviewControl : public ::testing::Test {
protected:
    void SetUp() override { qdx::test::UseGui(); }

    // Shows aPaper (mm) in a client of aClient pixels in aMode, page 1 checked.
    void Show(QSizeF aPaper, QSize aClient, TQDXViewType aMode = TQDXViewType::vtFitPage) {
        TSheet sheet;
        sheet.paperW = static_cast<float>(aPaper.width());
        sheet.paperH = static_cast<float>(aPaper.height());
        sheet.rows = sheet.columns = 1;
        UseSheet(fLabel, sheet);
        fLabel.CheckPrintData();
        fPreview.SetViewType(aMode);
        fPreview.SetLabel(&fLabel);
        ShowWithClient(fPreview, aClient);
        // The host's word that the sheet changed.
        fLabel.ChangeValue(TQDChange::chMeasure);
        fPreview.Draw();
    }

    QSize Client() const { return fPreview.viewport()->size(); }

    // SetUp runs after the members are built, so whatever the widget's constructor needs must
    // stand above it here. Destruction goes the other way: fPreview goes while fLabel still lives.
    TGuiFirst fGui;
    TQDXLabelVCL fLabel;
    TQDXPreview fPreview;
};

// Fit page: the paper's longer side, relative to the client, fills the client less the margins;
// the other is centred; nothing scrolls.
TEST_F(PreviewControl, FitPageScalesTheBindingSideAndCentresWithoutBars) {
    // The client's ratio is 500/400 = 1.25. Paper of 400 by 100 has ratio 4, above it, so the
    // width binds; 100 by 400 has 0.25, below it, so the height does.
    struct Case {
        const char* what;
        QSizeF paper;
        bool widthBinds;
    };
    const Case cases[] = {
        {"wider than the window", {400, 100}, true},
        {"taller than the window", {100, 400}, false},
    };
    for (const Case& c : cases) {
        Show(c.paper, {500, 400});
        const QRect paper = fPreview.PaperRect();
        const int margin = fPreview.Margin();
        if (c.widthBinds)
            EXPECT_EQ(paper.width(), Client().width() - 2 * margin) << c.what;
        else
            EXPECT_EQ(paper.height(), Client().height() - 2 * margin) << c.what;
        // The sides are whole pixels, so the ratio is met only nearly. The tolerance is tight all
        // the same: at 4:1, 480 by 121 instead of 480 by 120 gives 3.97 and fails.
        EXPECT_NEAR(paper.width() / static_cast<double>(paper.height()),
                    c.paper.width() / c.paper.height(), 0.02)
            << c.what;
        EXPECT_EQ(paper.left(), (Client().width() - paper.width()) / 2) << c.what;
        EXPECT_EQ(paper.top(), (Client().height() - paper.height()) / 2) << c.what;
        EXPECT_FALSE(fPreview.horizontalScrollBar()->isVisible()) << c.what;
        EXPECT_FALSE(fPreview.verticalScrollBar()->isVisible()) << c.what;
        // Paper white inside, the grey around it.
        const QImage& image = fPreview.BackSurface();
        EXPECT_EQ(image.pixelColor(paper.center()), QColor(Qt::white)) << c.what;
        // Both papers leave a wide band free, above or to the left, so this corner pixel lies
        // outside the paper in either case.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(0x80, 0x80, 0x80)) << c.what;
    }
}

TEST_F(PreviewControl, FitWidthScrollsATallPaperFromTheMarginAndCentresAShortOne) {
    Show({210, 297}, {500, 300}, TQDXViewType::vtFitWidth);
    EXPECT_TRUE(fPreview.verticalScrollBar()->isVisible());
    EXPECT_FALSE(fPreview.horizontalScrollBar()->isVisible());
    EXPECT_EQ(fPreview.PaperRect().top(), fPreview.Margin());
    EXPECT_EQ(fPreview.PaperRect().width(), Client().width() - 2 * fPreview.Margin());
    EXPECT_EQ(fPreview.ContentHeight(), fPreview.PaperRect().height() + 2 * fPreview.Margin());
    // At the last scroll position the content's end meets the client's lower edge: content of 700
    // pixels in a client of 300 would scroll by 400.
    EXPECT_EQ(fPreview.verticalScrollBar()->maximum(),
              fPreview.ContentHeight() - Client().height());

    // The same control is used again, so the bar left by the tall paper must also go. At about a
    // third of its width, this paper is lower than the 300 pixel client.
    Show({297, 100}, {500, 300}, TQDXViewType::vtFitWidth);
    EXPECT_FALSE(fPreview.verticalScrollBar()->isVisible());
    EXPECT_EQ(fPreview.PaperRect().top(), (Client().height() - fPreview.PaperRect().height()) / 2);
}

TEST_F(PreviewControl, TwoPagesAndZoomKeepThePreviousLayout) {
    // Fit width is set first because it differs clearly from fit page in this low client, where
    // the height would bind and narrow the paper. A mode that fell back to fit page would show.
    Show({210, 297}, {500, 300}, TQDXViewType::vtFitWidth);
    const QRect fitWidth = fPreview.PaperRect();
    for (const TQDXViewType mode : {TQDXViewType::vtTwoPages, TQDXViewType::vtZoomPage}) {
        fPreview.SetViewType(mode);
        EXPECT_EQ(fPreview.PaperRect(), fitWidth);
    }
}

TEST_F(PreviewControl, WithoutALabelOnlyTheControlColourShows) {
    ShowWithClient(fPreview, {300, 200});
    fPreview.Draw();
    const QImage& image = fPreview.BackSurface();
    // Stops here on a wrong size, since the last point below is the final pixel of a 300 by 200
    // image.
    ASSERT_EQ(image.size(), QSize(300, 200));
    const QColor colour = fPreview.palette().color(QPalette::Window);
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)})
        EXPECT_EQ(image.pixelColor(at), colour);
}

TEST_F(PreviewControl, AnEmptyClientLeavesTheLayoutAlone) {
    Show({210, 297}, {400, 300});
    const QRect before = fPreview.PaperRect();
    // A client of no size leaves nothing to fit the paper to, so the check is that Draw keeps the
    // rectangle of the 400 by 300 client.
    ShowWithClient(fPreview, {0, 0});
    fPreview.Draw();
    EXPECT_EQ(fPreview.PaperRect(), before);
}

TEST_F(PreviewControl, UnitFactorFollowsTheLabelsUnits) {
    Show({210, 297}, {400, 300});
    // Pixels per inch at the current zoom, from which the other units follow: 100 dpi at zoom 0.5
    // gives 50 per inch, 19.685 per cm and 1.9685 per mm.
    const double dpiZoom = fPreview.DpiX() * static_cast<double>(fPreview.Zoom());
    struct Case {
        TQDXUnits units;
        double fx;
    };
    const Case cases[] = {{TQDXUnits::unINCH, dpiZoom},
                          {TQDXUnits::unCM, dpiZoom / 2.54},
                          {TQDXUnits::unMM, dpiZoom / 25.4},
                          {TQDXUnits::unDM, dpiZoom / 25.4}};
    for (const Case& c : cases) {
        // No Draw follows, so the factors must answer to the new unit at once.
        fLabel.SetUnits(c.units);
        EXPECT_NEAR(fPreview.FX(), c.fx, c.fx * 1e-6) << static_cast<int>(c.units);
        // c.fx / dpiZoom leaves the bare unit conversion, 1/2.54 for cm, which is then applied to
        // the vertical resolution. The two resolutions may differ.
        EXPECT_NEAR(fPreview.FY(), fPreview.DpiY() * fPreview.Zoom() * c.fx / dpiZoom, c.fx * 1e-6);
    }
}

// A wheel step with aModifiers on the client.
void Wheel(TQDXBasePreview& aPreview, Qt::KeyboardModifiers aModifiers, int aDelta,
           Qt::MouseButtons aButtons = Qt::NoButton) {
    const QPointF at(10, 10);
    QWheelEvent event(at, aPreview.viewport()->mapToGlobal(at), QPoint(), QPoint(0, aDelta),
                      aButtons, aModifiers, Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the callers can read the bars straight after. A delta
    // of 120 is one notch, and a negative one scrolls towards the end.
    QApplication::sendEvent(aPreview.viewport(), &event);
}

TEST_F(PreviewControl, WheelScrollsVerticallyShiftSidewaysOnlyWithItsBarCtrlNever) {
    Show({210, 297}, {500, 300}, TQDXViewType::vtFitWidth);
    QScrollBar& vertical = *fPreview.verticalScrollBar();
    QScrollBar& horizontal = *fPreview.horizontalScrollBar();
    // Ten pixels for each line of the system's wheel setting: 30 when it is three lines.
    const int step = 10 * QApplication::wheelScrollLines();

    Wheel(fPreview, Qt::NoModifier, -120);
    EXPECT_EQ(vertical.value(), step);
    Wheel(fPreview, Qt::ShiftModifier, -120, Qt::LeftButton);
    EXPECT_EQ(vertical.value(), 2 * step) << "Shift with a button scrolls vertically";
    Wheel(fPreview, Qt::ControlModifier, -120);
    EXPECT_EQ(vertical.value(), 2 * step);
    // No horizontal bar: Shift moves nothing.
    Wheel(fPreview, Qt::ShiftModifier, -120);
    EXPECT_EQ(vertical.value(), 2 * step);
    EXPECT_EQ(horizontal.value(), 0);
    Wheel(fPreview, Qt::NoModifier, 120);
    EXPECT_EQ(vertical.value(), step);

    // Fit modes recompute the content when the bar narrows the client; zoom keeps it.
    fPreview.SetViewType(TQDXViewType::vtZoomPage);
    // Makes the content 200 pixels wider than the client, which brings up the horizontal bar that
    // Shift needs.
    fPreview.SetContentWidth(Client().width() + 200);
    ASSERT_TRUE(horizontal.isVisible());
    Wheel(fPreview, Qt::ShiftModifier, -120);
    EXPECT_EQ(horizontal.value(), step);
    EXPECT_EQ(vertical.value(), step);
    Wheel(fPreview, Qt::ShiftModifier, 120);
    // The first step back returns to 0; this second one would go below it.
    Wheel(fPreview, Qt::ShiftModifier, 120);
    EXPECT_EQ(horizontal.value(), 0) << "clamped at the start";
}

TEST_F(PreviewControl, LineStepsAtTheEndsDoNotMoveAndAPageStepStopsAtTheEnd) {
    Show({210, 297}, {500, 300}, TQDXViewType::vtFitWidth);
    QScrollBar& bar = *fPreview.verticalScrollBar();
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar.value(), 0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(fPreview.PaperRect().top(), fPreview.Margin() - 1) << "the paper follows";
    // Five pixels short of the end, so that a page step would overshoot.
    bar.setValue(bar.maximum() - 5);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.value(), bar.maximum());
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.value(), bar.maximum());
}

// Counts what the label sends.
class TCountingPreview : public TQDXPreview {
public:
    using TQDXPreview::TQDXPreview;
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override {
        // Counted before the base class acts on it, so the control still behaves as usual.
        ++updates;
        TQDXPreview::UpdateCtrl(aChange, aValue);
    }
    int updates = 0;
};

TEST_F(PreviewControl, RebindingLeavesTheControlAttachedOnlyToTheNewLabel) {
    TQDXLabelVCL other;
    TCountingPreview preview;
    preview.SetLabel(&fLabel);
    preview.SetLabel(&other);
    fLabel.ChangeValue(TQDChange::chDraw);
    // Also shows that binding alone sends no update here, as SetLabel has run twice by now.
    EXPECT_EQ(preview.updates, 0);
    other.ChangeValue(TQDChange::chDraw);
    EXPECT_EQ(preview.updates, 1);
    preview.SetLabel(nullptr);
    other.ChangeValue(TQDChange::chDraw);
    EXPECT_EQ(preview.updates, 1);
}

TEST_F(PreviewControl, EitherMayGoFirst) {
    {
        // On the heap so that the label can go while the control lives. The control must then drop
        // its pointer, or the Draw below would reach a destroyed label.
        auto label = std::make_unique<TQDXLabelVCL>();
        TQDXPreview preview;
        preview.SetLabel(label.get());
        label.reset();
        EXPECT_EQ(preview.Kestro(), nullptr);
        preview.Draw();
    }
    auto preview = std::make_unique<TQDXPreview>();
    preview->SetLabel(&fLabel);
    preview.reset();
    // Sent to no one: the control detached when it went.
    fLabel.ChangeValue(TQDChange::chDraw);
    fLabel.ChangeValue(TQDChange::chMeasure);
}

} // namespace
} // namespace qdx::vcl::test
