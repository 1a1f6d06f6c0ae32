/*
 * Draws the rich-text toolbar and presses its buttons, then checks its place, its lit buttons and
 * what a press writes into the markup. Button rectangles and visibility come from the last drawing
 * pass, so a pass has to run before a press. A press works on the selection and caret kept in the
 * draw object, and the font, size and colour buttons go on through a list, a menu and a dialog.
 * With nothing selected, the font button notifies the inspector instead.
 */
#include "rich_text_fixture.h"
#include "support/visual/marked_catalogue.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace qdx::vcl::test {
namespace {

// The fill that tells a lit button from an unlit one. fromRgba() takes alpha first, so this is
// D8E8FF, fully opaque.
const QColor kLit = QColor::fromRgba(0xFFD8E8FF);

class RichTextToolbarTest : public RichTextEditTest {
protected:
    void SetUp() override {
        RichTextEditTest::SetUp();
        TQDXEditorOptions options = fEditor.Options();
        fEditor.SetOptions(options.Include(TQDXEditorOption::eoRichToolbar));
        // Popups open at a fixed point, which a test can replace to try another place.
        Surface().fPopupPos = [] { return QPoint(40, 40); };
        fLabel.Attach(&fInspector);
    }
    void TearDown() override {
        // Detached before the base class tears down, because fInspector is destroyed ahead of the
        // base fixture's members and the label must not keep a pointer to it.
        fLabel.Detach(&fInspector);
        RichTextEditTest::TearDown();
    }
    // Draws the pass and presses button aIndex where it was drawn.
    bool Press(int aIndex) {
        // The pass comes first so that the rectangles match the current text, selection and item
        // position.
        Pass();
        const QPointF at = Surface().ToolbarRects().at(static_cast<size_t>(aIndex)).center();
        return Surface().HandleToolbarClick(static_cast<int32_t>(at.x()),
                                            static_cast<int32_t>(at.y()));
    }
    // Moves the item to two opposite corners in base units, 1000 to a millimetre, and computes the
    // layout again.
    void Place(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        fRich->SetPoint(1, TQDXPto::DefineBase(x1, y1));
        fRich->SetPoint(2, TQDXPto::DefineBase(x2, y2));
        fRich->CalcValues(1);
    }
    TInspectorCalls fInspector;
};

TEST_F(RichTextToolbarTest, StandsAboveTheItemWithTenButtons) {
    Markup(QStringLiteral("abcdef"));
    Pass();
    ASSERT_TRUE(Surface().ToolbarVisible());
    // The bar is 30 pixels high and stands 4 above the item, hence 34. Its buttons are 26 wide and
    // 30 apart behind a margin of 4, so ten of them give 4 + 10 * 30 = 304 pixels.
    const double x = Surface().ScreenMMX(10000), y = Surface().ScreenMMY(10000) - 34;
    const std::vector<QRectF>& rects = Surface().ToolbarRects();
    ASSERT_EQ(rects.size(), 10u);
    for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i], QRectF(x + 4 + 30.0 * i, y + 4, 26, 22)) << i;
    const std::vector<TShape> shapes = Pass();
    ASSERT_EQ(Filled(shapes, QColor::fromRgba(0xF0F0F0FF)).size(), 1u);
    EXPECT_EQ(Filled(shapes, QColor::fromRgba(0xF0F0F0FF))[0].fBox.adjusted(-0.5, -0.5, 0.5, 0.5),
              QRectF(x, y, 304, 30).adjusted(-0.5, -0.5, 0.5, 0.5));
    EXPECT_EQ(Filled(shapes, Qt::white).size() >= 10, true);
    EXPECT_TRUE(Filled(shapes, kLit).empty());

    // Without the option or a selected rich text there is none.
    fLabel.ClearSelection(false);
    // Clearing the selection alone does not take the bar away; the next pass does.
    Pass();
    EXPECT_FALSE(Surface().ToolbarVisible());
    EXPECT_FALSE(
        Surface().HandleToolbarClick(static_cast<int32_t>(x + 10), static_cast<int32_t>(y + 10)));
}

TEST_F(RichTextToolbarTest, CaptionsComeFromTheLanguageFile) {
    Markup(QStringLiteral("abc"));
    // Has to exist before the pass, since the captions are looked up while drawing.
    const qdx::test::TMarkedCatalogue marked;
    const std::vector<TShape> texts = Texts(Pass());
    // The captions stand on the buttons' baseline, wider ones reaching past their button.
    const double baseline = Surface().ToolbarRects().front().top() + 16;
    QStringList captions;
    // The pass also draws the item's own text, so the captions are picked out by their height.
    for (const TShape& text : texts)
        if (std::abs(text.fAt.y() - baseline) < 0.5) captions << text.fText;
    ASSERT_EQ(captions.size(), 10);
    // The first caption is the same in every language and carries no mark, so it is taken off
    // before the others are checked.
    EXPECT_EQ(captions.takeFirst(), QStringLiteral("..."));
    for (const QString& caption : captions)
        EXPECT_TRUE(qdx::test::TMarkedCatalogue::Marked(caption)) << caption.toStdString();
}

TEST_F(RichTextToolbarTest, GoesBelowAnItemAtTheTopAndLeftAtTheRightEdge) {
    Bind(300, 80);
    Markup(QStringLiteral("abc"));
    // At the label's top there is no room above the item, so the bar goes 4 pixels below its lower
    // edge, and the button another 4 inside the bar. Near the right edge the bar is pushed left
    // until its 304 pixels end at the surface's width.
    Place(280000, 0, 290000, 10000);
    Pass();
    ASSERT_TRUE(Surface().ToolbarVisible());
    const QRectF first = Surface().ToolbarRects().front();
    EXPECT_EQ(first.top(), Surface().ScreenMMY(10000) + 4 + 4);
    EXPECT_EQ(first.left(), Surface().width() - 304 + 4);
}

TEST_F(RichTextToolbarTest, BoldItalicAndUnderlineLightInsideTheirRanges) {
    // With start and end both 0, the caret position decides instead of a selection.
    struct TCase {
        const char* markup;
        int32_t start, end, pos;
        std::vector<int> lit;
    };
    // A selection lights a button only if all its characters have the style: 3 to 5 in
    // "a<B>bcd</B>e" is a bold d and a plain e, so nothing lights. Two italic ranges side by side
    // count as one, and a caret at the end of a range that was never closed is still inside it.
    const TCase cases[] = {
        {"a<B>bcd</B>e", 1, 4, 4, {1}},
        {"a<B>bcd</B>e", 2, 3, 3, {1}},
        {"a<B>bcd</B>e", 0, 0, 2, {1}},
        {"a<B>bcd</B>e", 3, 5, 5, {}},
        {"<I><U>abc</U></I>", 0, 3, 3, {2, 3}},
        {"abc", 0, 2, 2, {}},
        // Only where every selected character has it.
        {"<B>ab</B>c<B>d</B>", 1, 4, 4, {}},
        {"<I>a</I><I>b</I>", 0, 2, 2, {2}},
        {"a<U>b", 0, 0, 2, {3}},
    };
    for (const TCase& c : cases) {
        Markup(QString::fromLatin1(c.markup));
        Select(c.start, c.end, c.pos);
        const std::vector<TShape> lit = Filled(Pass(), kLit);
        ASSERT_EQ(lit.size(), c.lit.size()) << c.markup << " " << c.start << ".." << c.end;
        // Lit fills are expected in button order. The box is widened by a pixel because the fill
        // may be slightly smaller than the button's rectangle.
        for (size_t i = 0; i < lit.size(); ++i)
            EXPECT_TRUE(lit[i]
                            .fBox.adjusted(-1, -1, 1, 1)
                            .contains(Surface().ToolbarRects()[static_cast<size_t>(c.lit[i])]))
                << c.markup;
    }
}

TEST_F(RichTextToolbarTest, ButtonsFormatTheSelection) {
    Markup(QStringLiteral("abcdef"));
    Select(1, 3, 3);
    EXPECT_TRUE(Press(1));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<B>bc</B>def"));
    EXPECT_EQ(Drw().aTxt, QStringLiteral("abcdef"));
    // Without a selection, alignment still works: it takes the caret's paragraph, here the whole
    // text, and wraps the bold range along with it.
    Select(0, 0, 4);
    EXPECT_TRUE(Press(9));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("<R>a<B>bc</B>def</R>"));
}

TEST_F(RichTextToolbarTest, SizeMenuWritesWholeMillimetres) {
    for (int i = 0; i < 12; ++i) {
        // Each size starts from fresh markup, or the size written before would still be there.
        Markup(QStringLiteral("abcdef"));
        Select(0, 2, 2);
        ASSERT_TRUE(Press(5));
        QMenu* menu = Surface().SizePopup();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 12);
        QAction* item = menu->actions()[i];
        // The entries run from 4 to 15 mm. The tag holds base units, so 4 mm is written as 4000.
        EXPECT_EQ(item->text(), QStringLiteral("%1 mm").arg(4 + i));
        item->trigger();
        menu->hide();
        // 5 mm is the item's own size: nothing to write.
        EXPECT_EQ(fRich->GetRichText(),
                  4 + i == 5 ? QStringLiteral("abcdef")
                             : QStringLiteral("<FS:%1>ab</FS>cdef").arg((4 + i) * 1000));
    }
}

TEST_F(RichTextToolbarTest, FontListComesFromTheHostAndWritesTheChosenName) {
    Markup(QStringLiteral("abcdef"));
    // When the host supplies a list, it replaces the system's fonts. The item's own font is not in
    // this one, so the combo starts at its first entry.
    fLabel.OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Sans");
    };
    Select(2, 4, 4);
    ASSERT_TRUE(Press(4));
    QComboBox* combo = Surface().FontCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Surface().FontComboForm()->isVisible());
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 0);
    // With the drop-down closed, the Down key moves the combo itself to the next entry, which is
    // applied at once and hides the form.
    combo->hidePopup();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("ab<FN:DejaVu Sans>cd</FN>ef"));
    EXPECT_FALSE(Surface().FontComboForm()->isVisible());
    EXPECT_EQ(fInspector.Count(TQDChange::chEditInspect), 0);

    // Opened at the screen's far corner it stays on the screen, and Escape hides it unchanged.
    fLabel.OnGetFontListEvent = nullptr;
    Surface().fPopupPos = [] { return QPoint(100000, 100000); };
    // The form and its combo are kept between openings, so the pointer taken earlier shows the
    // newly filled list.
    ASSERT_TRUE(Press(4));
    QWidget* form = Surface().FontComboForm();
    EXPECT_EQ(combo->count(), QFontDatabase::families().size());
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    // Closed first, so that Escape reaches the form and not just the drop-down.
    combo->hidePopup();
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("ab<FN:DejaVu Sans>cd</FN>ef"));
}

TEST_F(RichTextToolbarTest, ColourDialogStartsFromTheSelectionsColour) {
    Markup(QStringLiteral("a<FC:00FF00>bcd</FC>ef"));
    Select(2, 3, 3);
    QColor shown;
    const auto answer = [&](bool aAccept) {
        // Set before the press, because the dialog is modal and the press returns only once it has
        // closed. The timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&shown, aAccept] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before the colour is changed below, so it is the colour the dialog opened with.
            shown = dialog->currentColor();
            // Half transparent on purpose: the markup must still get plain 123456.
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56, 0x80));
            if (aAccept)
                dialog->accept();
            else
                dialog->reject();
        });
    };
    // Cancelled: nothing changes.
    answer(false);
    ASSERT_TRUE(Press(6));
    EXPECT_EQ(shown, QColor(0, 255, 0));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:00FF00>bcd</FC>ef"));
    // Confirmed, the selection takes the chosen colour, opaque.
    Select(5, 6, 6);
    answer(true);
    ASSERT_TRUE(Press(6));
    // The f lies outside the green range, so the dialog starts from the item's own black.
    EXPECT_EQ(shown, QColor(0, 0, 0));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:00FF00>bcd</FC>e<FC:123456>f</FC>"));
}

TEST_F(RichTextToolbarTest, MainEditorButtonsAskTheInspector) {
    Markup(QStringLiteral("abcdef"));
    Select(0, 0, 2);
    EXPECT_TRUE(Press(4));
    EXPECT_EQ(fInspector.Count(TQDChange::chEditInspect), 1);
    EXPECT_EQ(Surface().FontComboForm(), nullptr);
    EXPECT_TRUE(Press(0));
    EXPECT_EQ(fInspector.Count(TQDChange::chEditInspect), 2);
    // Size and colour need a selection.
    EXPECT_TRUE(Press(5));
    // No menu was even created, though the press itself counts as handled.
    EXPECT_EQ(Surface().SizePopup(), nullptr);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("abcdef"));
}

TEST_F(RichTextToolbarTest, APressWithoutARichTextIsSwallowed) {
    Markup(QStringLiteral("abcdef"));
    // Loading the markup was recorded, as undo is on here, so the list is emptied before the press
    // is checked.
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    Select(1, 3, 3);
    Pass();
    const QPointF bold = Surface().ToolbarRects()[1].center();
    // No pass follows, so the rectangles of the last drawing still take the press although nothing
    // is selected.
    fLabel.ClearSelection(false);
    EXPECT_TRUE(Surface().HandleToolbarClick(static_cast<int32_t>(bold.x()),
                                             static_cast<int32_t>(bold.y())));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("abcdef"));
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    // Beside the buttons the press goes on to the surface.
    EXPECT_FALSE(Surface().HandleToolbarClick(static_cast<int32_t>(bold.x()),
                                              static_cast<int32_t>(bold.y()) + 40));
}

} // namespace
} // namespace qdx::vcl::test
