// What the screen shows of the editor (its part of the window's backing store) while a text is
// edited in place or the rich-text toolbar shows: after every paint and every change of the focus
// it is what a fresh pass over the view shows. The editor sits in a form beside other widgets, as
// a host lays it out.

#include "form_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/text.h"

#include <algorithm>
#include <functional>
#include <string>

namespace qdx::vcl::test {
namespace {

// A rich text and a text over thin strokes that leave the view at its foot.
class ScreenSheetTest : public EditorInFormTest {
public:
    void ClickInto(const TQDXBaseItem& aItem) {
        Hover(Inside(aItem));
        Click(Inside(aItem));
        QApplication::processEvents();
    }
    void DoubleClickInto(const TQDXBaseItem& aItem) {
        DoubleClick(Inside(aItem));
        QApplication::processEvents();
    }
    TQDXRichText& Rich() { return *fRich; }
    TQDXText& Text() { return *fText; }

protected:
    void SetUp() override {
        EditorInFormTest::SetUp();
        fLabel.Measure()->SetLabelSizeMM(100, 150);
        fRich = TQDXFactory::AddBaseRichText(&fLabel, 44400, 94500, 55600, 137800);
        fRich->SetRichTextValue(QStringLiteral("Lot 7"));
        fText = TQDXFactory::AddBaseText(&fLabel, 12000, 90000);
        fText->SetText(QStringLiteral("Typed"));
        TQDXFactory::AddBasePolyLine(&fLabel, {94973, 102129, 84125, 111654, 94973, 121444});
        TQDXFactory::AddBaseLine(&fLabel, 20000, 100000, 40000, 140000);
        TQDXFactory::AddBaseCircle(&fLabel, 70000, 118000, 9000);
        fLabel.ClearSelection(true);
        fEditor.SetZoom(TQDXZoom::zm100);
        QApplication::processEvents();
    }
    // A spot in aItem's upper left part, within the view.
    QPoint Inside(const TQDXBaseItem& aItem) {
        const TQDXRect b = aItem.BoundsRect();
        return At(std::min(b.Left, b.Right) + 3000, std::min(b.Top, b.Bottom) + 3000);
    }
    void ExpectScreenFresh(const char* aWhen) {
        QApplication::processEvents();
        const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
        EXPECT_EQ(screen, fresh) << aWhen << ": " << DifferingPixels(screen, fresh)
                                 << " pixels of the screen differ from a fresh pass";
    }

    TQDXRichText* fRich = nullptr;
    TQDXText* fText = nullptr;
};

// A gesture that leaves a text edited in place or the rich-text toolbar shown.
struct TDrawnAtEveryPaint {
    std::string fName;
    std::function<void(ScreenSheetTest&)> fGesture;
    TQDXEdAction fAction;
    bool fToolbar;
};

const TDrawnAtEveryPaint kDrawnAtEveryPaint[] = {
    {"a rich text selected under its toolbar", [](ScreenSheetTest& t) { t.ClickInto(t.Rich()); },
     TQDXEdAction::eaSelection, true},
    {"a rich text's word double-clicked",
     [](ScreenSheetTest& t) {
         t.ClickInto(t.Rich());
         t.DoubleClickInto(t.Rich());
     },
     TQDXEdAction::eaEdText, true},
    {"a text clicked into", [](ScreenSheetTest& t) { t.ClickInto(t.Text()); },
     TQDXEdAction::eaEdText, false},
};

TEST_F(ScreenSheetTest, EveryPaintShowsAFreshPass) {
    for (const TDrawnAtEveryPaint& c : kDrawnAtEveryPaint) {
        SCOPED_TRACE(c.fName);
        fLabel.ClearSelection(true);
        fLabel.SetAction(TQDXEdAction::eaSelection);
        QApplication::processEvents();
        c.fGesture(*this);
        ASSERT_EQ(fLabel.GetAction(), c.fAction);
        ASSERT_EQ(Surface().ToolbarVisible(), c.fToolbar);
        for (const char* paint : {"its first paint", "a second paint", "a third paint"}) {
            Surface().update();
            ExpectScreenFresh(paint);
        }
    }
}

TEST_F(ScreenSheetTest, TheCaretComesAndGoesWithTheFocus) {
    for (const TDrawnAtEveryPaint& c : kDrawnAtEveryPaint) {
        if (c.fAction != TQDXEdAction::eaEdText) continue;
        SCOPED_TRACE(c.fName);
        fLabel.ClearSelection(true);
        fLabel.SetAction(TQDXEdAction::eaSelection);
        fForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fForm));
        c.fGesture(*this);
        ASSERT_TRUE(Surface().hasFocus());
        ExpectScreenFresh("the caret shown");
        const QImage shown = ScreenSurface(Surface());
        fElsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fElsewhere));
        ASSERT_FALSE(Surface().hasFocus());
        ExpectScreenFresh("the focus in another window");
        EXPECT_NE(ScreenSurface(Surface()), shown) << "the caret is gone";
        fForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fForm));
        ASSERT_TRUE(Surface().hasFocus());
        ExpectScreenFresh("the focus back");
        EXPECT_EQ(ScreenSurface(Surface()), shown) << "the caret is back";
    }
}

} // namespace
} // namespace qdx::vcl::test
