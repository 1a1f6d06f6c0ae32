// A text edited in place, and a rich text under its toolbar, keep the editor's sheet: each step of
// the editing (a click into the text, a key typed, a caret moved or a selection made, a drag of the
// text, the focus gone and back, a formatting command, the ending) redraws the sheet only where
// the edited text and the selection were and are. The screen shows what a fresh pass shows, but
// for an item changed behind the views' back away from the text, which nothing redraws.

#include "form_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/text.h"

#include <functional>
#include <string>

namespace qdx::vcl::test {
namespace {

class InPlaceStepsTest : public EditorInFormTest {
protected:
    void SetUp() override {
        EditorInFormTest::SetUp();
        fText = TQDXFactory::AddBaseText(&fLabel, 12000, 12000);
        fText->SetText(QStringLiteral("Typed here"));
        fText->SetFontHeight(5);
        fRich = TQDXFactory::AddBaseRichText(&fLabel, 12000, 34000, 62000, 56000);
        fRich->SetRichTextValue(QStringLiteral("Lot <B>7</B> of nine"));
        // Neighbours whose drawing reaches the texts' areas.
        TQDXFactory::AddBaseLine(&fLabel, 8000, 20000, 70000, 14000);
        TQDXFactory::AddBaseCircle(&fLabel, 50000, 40000, 9000);
        fFar = TQDXFactory::AddBaseCircle(&fLabel, 88000, 70000, 4000);
        fLabel.ClearSelection(true);
        fEditor.SetZoom(TQDXZoom::zm100);
        QApplication::processEvents();
    }
    // A spot in aItem's upper left part, aRight base units from its left.
    QPoint Inside(const TQDXBaseItem& aItem, int64_t aRight = 3000) {
        const TQDXRect b = aItem.BoundsRect();
        return At(std::min(b.Left, b.Right) + aRight, std::min(b.Top, b.Bottom) + 2000);
    }
    void Key(int aKey, Qt::KeyboardModifiers aShift = {}) {
        QTest::keyClick(&Surface(), static_cast<Qt::Key>(aKey), aShift);
    }
    // The far circle widened (its setter reports nothing, the label's journal notes it), shown,
    // and the sheet's redrawn area taken from then on: the steps after it redraw none of it.
    QRect FarArea() {
        QApplication::processEvents();
        fFar->SetPenWidth(2.5f);
        QApplication::processEvents();
        PaintedSurface(Surface());
        QApplication::processEvents();
        Surface().TakeSheetRedrawn();
        return Surface().ItemArea(*fFar);
    }
    void ExpectScreenFreshRedrawingNot(const QRect& aFar) {
        QApplication::processEvents();
        const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
        EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh) << " pixels differ";
        EXPECT_FALSE(Surface().TakeSheetRedrawn().intersects(aFar)) << "the sheet was drawn afresh";
    }
    TQDXText* fText = nullptr;
    TQDXRichText* fRich = nullptr;
    TQDXBaseItem* fFar = nullptr;
};

struct TStep {
    std::string fName;
    std::function<void()> fDo;
};

TEST_F(InPlaceStepsTest, EachStepRedrawsOnlyWhereTheEditedTextWasAndIs) {
    Focus(fForm);
    // The document marked modified first, so that the stale circle's step marks nothing new.
    fLabel.SetSelection(fText, TQDXItemState::isSelected);
    fText->SetFontHeight(6);
    fLabel.ClearSelection(true);
    const QRect far = FarArea();
    const TStep steps[] = {
        {"a click into the text", [this] { Click(Inside(*fText)); }},
        {"a character typed", [this] { Key(Qt::Key_W); }},
        {"another", [this] { Key(Qt::Key_Exclam, Qt::ShiftModifier); }},
        {"Backspace", [this] { Key(Qt::Key_Backspace); }},
        {"the caret moved", [this] { Key(Qt::Key_Left, Qt::ControlModifier); }},
        {"a selection", [this] { Key(Qt::Key_Left, Qt::ShiftModifier); }},
        {"the selection deleted", [this] { Key(Qt::Key_Delete); }},
        {"a click that puts the caret", [this] { Click(Inside(*fText, 9000)); }},
        {"the focus in another window", [this] { Focus(fElsewhere); }},
        {"the focus back", [this] { Focus(fForm); }},
        {"the text dragged",
         [this] {
             const QPoint from = Inside(*fText, 6000);
             Drag(from, from + QPoint(7, 4));
         }},
        {"a click into it again", [this] { Click(Inside(*fText, 6000)); }},
        {"Enter", [this] { Key(Qt::Key_Return); }},
        {"a click on the rich text", [this] { Click(Inside(*fRich)); }},
        {"a word double-clicked", [this] { DoubleClick(Inside(*fRich)); }},
        {"the word made italic",
         [this] {
             ASSERT_GT(Surface().ToolbarRects().size(), 1U);
             Click(Surface().ToolbarRects()[1].center().toPoint());
         }},
        {"a word typed over it", [this] { QTest::keyClicks(&Surface(), QStringLiteral("Box")); }},
        {"a line break", [this] { Key(Qt::Key_Return); }},
        {"the caret up a line", [this] { Key(Qt::Key_Up); }},
        {"Escape", [this] { Key(Qt::Key_Escape); }},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.fName);
        step.fDo();
        ExpectScreenFreshRedrawingNot(far);
    }
    EXPECT_NE(fText->GetText(), QStringLiteral("Typed here"));
    EXPECT_TRUE(fRich->GetPlainText().contains(QStringLiteral("Box")));
}

// A new text typed where the text tool placed it (the placing adds an item, and draws the sheet
// afresh).
TEST_F(InPlaceStepsTest, EachKeyOfANewTextRedrawsOnlyWhereItWasAndIs) {
    Focus(fForm);
    Act(TQDXEdAction::eaText);
    Click(At(30000, 66000));
    // The text made is edited in place at once.
    ASSERT_EQ(fLabel.GetAction(), TQDXEdAction::eaEdText);
    const QRect far = FarArea();
    const TStep steps[] = {
        {"a word typed", [this] { QTest::keyClicks(&Surface(), QStringLiteral("New")); }},
        {"the caret moved", [this] { Key(Qt::Key_Left); }},
        {"a character deleted", [this] { Key(Qt::Key_Delete); }},
        {"Enter", [this] { Key(Qt::Key_Return); }},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.fName);
        step.fDo();
        ExpectScreenFreshRedrawingNot(far);
    }
}

} // namespace
} // namespace qdx::vcl::test
