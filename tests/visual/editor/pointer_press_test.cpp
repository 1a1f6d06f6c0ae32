/*
 * Drives the editor surface with presses, drags and hovers and checks what the pointer takes hold
 * of: a ruler guide, a grip of the selection, the text being edited, an item or nothing. The cases
 * give places in base units, turn them into client pixels through At or the surface's own
 * conversions, send the events and then read the outcome from the engine, the label and the
 * rulers. The engine's state sits in static members of TAct and lasts from one press to the next,
 * so each loop releases what it pressed before the next round. Where a drag decides a coordinate,
 * the expected value is converted back from the pixel, which need not fall on a round unit.
 */
#include "pointer_fixture.h"

#include "runtime/model/measure.h"
#include "visual/component/factory.h"
#include "visual/editor/editor_cursors.h"
#include "visual/editor/rulers.h"
#include "visual/render/draw.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/line.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/text.h"

#include <QDir>
#include <QImage>
#include <functional>

namespace qdx::vcl::test {
namespace {

// A label whose grips are given by the test, whatever the engine rebuilds.
class PointerGripLabel : public TQDXLabelVCL {
public:
    // Fills fSelPoint at once, so the grips count before the engine next rebuilds them. It copies
    // from fScripted, because aGrips has already been moved from by then.
    void SetGrips(std::vector<TQDSelectionValue> aGrips) {
        fScripted = std::move(aGrips);
        fSelPoint = fScripted;
    }
    // Puts the scripted grips back whenever the engine asks for new ones; otherwise a rebuild
    // between SetGrips and the press would replace them with grips worked out from the selection.
    void FillSelPoints() override { fSelPoint = fScripted; }

private:
    std::vector<TQDSelectionValue> fScripted;
};

// Saves what the surface shows when QDX_POINTER_SHOTS names a folder.
void PointerShot(QWidget& aSurface, const QString& aName) {
    // An unset variable reads as an empty string, so a plain run writes nothing. The folder has to
    // exist already, and a picture that can't be saved does not fail the test.
    const QString folder = qEnvironmentVariable("QDX_POINTER_SHOTS");
    if (folder.isEmpty()) return;
    aSurface.grab().toImage().save(QDir(folder).filePath(aName));
}

// Shows both rulers and the guides before each case. The cases press at half of tRuler or lRuler,
// so SetUp asserts that both are above zero; without a ruler there would be no place to grab a
// guide.
class PointerGuideTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        fEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
        fEditor.Rulers()->SetShowAlign(true);
        ASSERT_GT(View().tRuler, 0);
        ASSERT_GT(View().lRuler, 0);
    }
    TQDXRulers& Rulers() { return *fEditor.Rulers(); }
};

// Tries both guides at 5 and 6 pixels to either side, which pins the reach from both directions.
// DraggingAlign tells which one is held: 1 for the AlignLeft guide, pressed in the top ruler, 2
// for the AlignTop guide, pressed in the left ruler, 0 for none.
TEST_F(PointerGuideTest, AGuideIsGrabbedWithinFivePixelsInsideItsRuler) {
    struct TCase {
        int offset;
        bool grabbed;
    };
    // The guides are stored in thousandths of what CoordDX and CoordDY take: 25000 goes in as
    // 25.0. The float divisor keeps the fraction that a whole-number division would drop.
    const int vertical = Surface().CoordDX(true, Rulers().AlignLeft / 1000.0f);
    const int horizontal = Surface().CoordDY(true, Rulers().AlignTop / 1000.0f);
    for (const TCase c : {TCase{5, true}, TCase{-5, true}, TCase{6, false}, TCase{-6, false}}) {
        const QPoint top(vertical + c.offset, View().tRuler / 2);
        Press(top);
        EXPECT_EQ(Rulers().DraggingAlign, c.grabbed ? 1 : 0) << c.offset;
        Release(top);
        EXPECT_EQ(Rulers().DraggingAlign, 0);
        const QPoint left(View().lRuler / 2, horizontal + c.offset);
        Press(left);
        EXPECT_EQ(Rulers().DraggingAlign, c.grabbed ? 2 : 0) << c.offset;
        Release(left);
    }
    // Beside the guide but below the ruler it is not grabbed.
    Press(QPoint(vertical + 2, View().tRuler + 3));
    // Two pixels beside the guide is within its reach, so it is the height, three pixels past the
    // ruler's edge, that makes this press miss.
    EXPECT_EQ(Rulers().DraggingAlign, 0);
    Release(QPoint(vertical + 2, View().tRuler + 3));
}

TEST_F(PointerGuideTest, ADraggedGuideTakesWholeUnitsAndStopsAtZero) {
    // Starts 5 pixels off the guide, the last distance that still grabs it, and relies on the
    // guide standing at 10 in a fresh editor.
    const QPoint grab(Surface().CoordDX(true, 10) + 5, View().tRuler / 2);
    Press(grab);
    DragTo(QPoint(0, grab.y()));
    // Pixel 0 lies inside the left ruler, before the sheet begins, where the plain conversion
    // would fall below zero; the guide stops at 0.
    EXPECT_EQ(Rulers().AlignLeft, 0);
    DragTo(QPoint(Surface().CoordDX(true, 25.3f), grab.y()));
    // Rounding goes to the nearest whole unit, not down: 25.3 gives 25000 here, and 40.8 gives
    // 41000 for the other guide below.
    EXPECT_EQ(Rulers().AlignLeft, 25000);
    PointerShot(Surface(), QStringLiteral("guide_drag.png"));
    Release(QPoint(Surface().CoordDX(true, 25.3f), grab.y()));
    EXPECT_EQ(Rulers().DraggingAlign, 0);
    EXPECT_EQ(Rulers().AlignLeft, 25000);

    const QPoint side(View().lRuler / 2, Surface().CoordDY(true, 10) - 4);
    Press(side);
    DragTo(QPoint(side.x(), Surface().CoordDY(true, 40.8f)));
    Release(QPoint(side.x(), Surface().CoordDY(true, 40.8f)));
    EXPECT_EQ(Rulers().AlignTop, 41000);
    EXPECT_EQ(Rulers().AlignLeft, 25000);
}

// Presses around the first end of a line. The reach is tested on each axis by itself: (-3, 3) hits
// although it is about 4.2 pixels away, while (4, 0) and (3, 4) miss because one axis is over
// three. A miss still meets the selected line and starts a move of the whole item.
TEST_F(PointerTest, AGripIsHitWithinThreePixelsOnBothAxes) {
    TQDXLine* line = TQDXFactory::AddBaseLine(&fLabel, 20000, 20000, 60000, 20000);
    Click(At(40000, 20000));
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    // Grips count from 1. A line selected alone offers its ends for sizing; with a second item
    // selected the same grip is a stFixedPoint, as a later test shows.
    ASSERT_EQ(fLabel.GetSelPoint(1).SelType, TQDXSelType::stSizePoint);
    struct TCase {
        int dx, dy;
        TQDXMoveType move;
    };
    const QPoint end = At(20000, 20000);
    for (const TCase c : {TCase{3, 0, TQDXMoveType::mtPoint}, TCase{0, -3, TQDXMoveType::mtPoint},
                          TCase{-3, 3, TQDXMoveType::mtPoint}, TCase{4, 0, TQDXMoveType::mtObjects},
                          TCase{3, 4, TQDXMoveType::mtObjects}}) {
        const QPoint at = end + QPoint(c.dx, c.dy);
        Press(at);
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaMove) << c.dx << "," << c.dy;
        EXPECT_EQ(TAct::fMoveType, c.move) << c.dx << "," << c.dy;
        if (c.move == TQDXMoveType::mtPoint) {
            EXPECT_EQ(TAct::fPos1, 1);
        }
        // Letting go on the pressed pixel ends the move with the line where it was, so the next
        // round finds the grip at the same place.
        Release(at);
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
    }
    // Dragged, the end follows the pointer; the other end stays.
    const QPoint to = end + QPoint(3 + 40, 20);
    // The grab is 3 pixels right of the end, and the release 43 right and 20 below it. The end is
    // expected under the pointer itself, so the 3 pixels of the grab are not carried along as an
    // offset.
    Drag(end + QPoint(3, 0), to);
    EXPECT_EQ(line->GetPoint(1).bX(), Surface().BaseMMX(to.x()));
    EXPECT_EQ(line->GetPoint(1).bY(), Surface().BaseMMY(to.y()));
    EXPECT_EQ(line->GetPoint(2).bX(), 60000);
    EXPECT_EQ(line->GetPoint(2).bY(), 20000);
}

// Hovers over the grips of a box from (20000, 20000) to (60000, 40000). A sizing grip shows a
// plain Qt shape and leaves CursorId at 0, whereas the box's body and the ends of a line show the
// editor's own crMove, so both values are checked.
TEST_F(PointerTest, HoveringAGripShowsItsCursor) {
    TQDXFactory::AddBaseRectangle(&fLabel, 20000, 20000, 40000, 20000);
    Click(At(40000, 20000));
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    struct TCase {
        const char* name;
        QPoint at;
        Qt::CursorShape shape;
    };
    const TCase cases[] = {
        {"north-west", At(20000, 20000) + QPoint(3, 3), Qt::SizeFDiagCursor},
        {"north-east", At(60000, 20000), Qt::SizeBDiagCursor},
        {"north", At(40000, 20000) + QPoint(-3, 0), Qt::SizeVerCursor},
        {"east", At(60000, 30000), Qt::SizeHorCursor},
        {"below the box", At(40000, 50000), Qt::ArrowCursor},
    };
    for (const TCase& c : cases) {
        Hover(c.at);
        EXPECT_EQ(Surface().cursor().shape(), c.shape) << c.name;
        EXPECT_EQ(Surface().CursorId(), 0) << c.name;
    }
    // Mended: the body of a selected item showed no move cursor.
    Hover(At(40000, 30000));
    EXPECT_EQ(Surface().CursorId(), crMove);
    fLabel.ClearSelection(true);
    TQDXFactory::AddBaseLine(&fLabel, 20000, 60000, 60000, 60000);
    Click(At(40000, 60000));
    Hover(At(60000, 60000) + QPoint(-2, 2));
    EXPECT_EQ(Surface().CursorId(), crMove);
}

// Both grips accept the pressed pixel, so the order of the search decides and not the distance:
// fPos1 becomes 1 although the press lies exactly on grip 2.
TEST_F(PointerTest, OfTwoGripsInReachTheLowerIndexWins) {
    // The ends lie two pixels apart: a press right on the second end takes the first.
    TQDXFactory::AddBaseLine(&fLabel, 20000, 50000, 20500, 50000);
    Click(At(20250, 50000));
    ASSERT_EQ(fLabel.GetSelPointCount(), 2);
    Press(At(20500, 50000));
    EXPECT_EQ(TAct::fMoveType, TQDXMoveType::mtPoint);
    EXPECT_EQ(TAct::fPos1, 1);
    Release(At(20500, 50000));
}

// The pressed grip lies on the first line, yet neither a sizing nor a move of the items begins.
// The press is used up there, so the drag to (30000, 30000) leaves the line in place and both
// items stay selected.
TEST_F(PointerTest, AFixedGripOfSeveralSelectedItemsTakesThePressAndStartsNothing) {
    TQDXLine* first = TQDXFactory::AddBaseLine(&fLabel, 20000, 20000, 60000, 20000);
    TQDXFactory::AddBaseLine(&fLabel, 20000, 40000, 60000, 40000);
    Click(At(40000, 20000));
    Click(At(40000, 40000), Qt::ShiftModifier);
    ASSERT_EQ(fLabel.GetSelectionCount(), 2);
    ASSERT_EQ(fLabel.GetSelPoint(1).SelType, TQDXSelType::stFixedPoint);
    Press(At(20000, 20000));
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
    EXPECT_EQ(TAct::fMoveType, TQDXMoveType::mtNone);
    DragTo(At(30000, 30000));
    Release(At(30000, 30000));
    EXPECT_EQ(fLabel.GetSelectionCount(), 2);
    EXPECT_EQ(first->GetPoint(1).bX(), 20000);
    EXPECT_EQ(first->GetPoint(1).bY(), 20000);
}

// Lists a point grip one pixel left of the press before a width handle some pixels right of it. At
// 7 pixels the handle takes the press, though it is farther away and later in the list; at 8 it is
// out of reach and the point gets it. The handle drag leaves fPos1 at 0, the point drag sets it to
// 1.
TEST_F(PointerTest, TheDisplayWidthHandleReachesEightPixelsAndComesFirst) {
    PointerGripLabel grips;
    grips.Measure()->SetLabelSizeMM(100, 80);
    fEditor.SetKestro(&grips);
    const QPoint at = At(30000, 30000);
    const auto grip = [&](TQDXSelType aType, int aPixels) {
        TQDSelectionValue value;
        value.SelType = aType;
        value.X1 = Surface().WorldX(at.x() + aPixels);
        value.Y1 = Surface().WorldY(at.y());
        value.Pos = 1;
        // Makes sure the world value turns back into the intended pixel. A rounding slip of one
        // pixel would blur the line between 7 and 8 that the cases depend on.
        EXPECT_EQ(Surface().CoordDX(true, value.X1), at.x() + aPixels);
        return value;
    };
    struct TCase {
        int handle;
        TQDXMoveType move;
        int16_t pos;
    };
    for (const TCase c :
         {TCase{7, TQDXMoveType::mtDispWidth, 0}, TCase{8, TQDXMoveType::mtPoint, 1}}) {
        grips.SetGrips({grip(TQDXSelType::stPoint, -1), grip(TQDXSelType::stDispWidth, c.handle)});
        // Both points are cleared first, so a value left by an earlier press cannot satisfy the
        // check after this one.
        Surface().PO = Surface().LP = QPoint();
        Press(at);
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaMove) << c.handle;
        EXPECT_EQ(TAct::fMoveType, c.move) << c.handle;
        EXPECT_EQ(TAct::fPos1, c.pos) << c.handle;
        // The handle drag follows from the press, the point drag is anchored there.
        EXPECT_EQ(c.move == TQDXMoveType::mtDispWidth ? Surface().LP : Surface().PO, at);
        Release(at);
    }
    // The editor outlives the local label, so it is bound back to fLabel before grips is
    // destroyed. An ASSERT added further up would return early and skip this.
    fEditor.SetKestro(&fLabel);
}

// The first click opens the text for editing. After that a press switches to eaMoveText until the
// button is let go, and the distance decides what it was: a release 2 pixels off still places the
// caret, while a drag of 3 pixels moves the item.
TEST_F(PointerTest, AClickOnTheEditedTextPlacesTheCaretAndADragMovesIt) {
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 20000);
    text->SetFontName(QStringLiteral("Liberation Sans"));
    text->SetFontHeight(6);
    text->SetText(QStringLiteral("Hello World"));
    text->CalcValues(1);
    const TQDXRect box = text->BoundsRect();
    const QPoint middle = At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    Click(middle);
    ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);

    Press(middle);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaMoveText);
    Release(middle + QPoint(2, -2));
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    const int32_t caret = Surface().Drw().aPos;
    EXPECT_EQ(caret, Surface().CalcCursorPosFromClick(middle.x()));
    EXPECT_GT(caret, 0);
    // "Hello World" has 11 characters, so a caret strictly between 0 and 11 shows that the click
    // in the middle was worked out and did not just fall to one end.
    EXPECT_LT(caret, 11);
    EXPECT_EQ(text->BoundsRect().Left, box.Left);

    Press(middle);
    DragTo(middle + QPoint(3, 0));
    Release(middle + QPoint(3, 0));
    // BaseMMX converts a position and not a length, so the shift is the difference of two
    // converted positions.
    EXPECT_EQ(text->BoundsRect().Left,
              box.Left + Surface().BaseMMX(middle.x() + 3) - Surface().BaseMMX(middle.x()));
    EXPECT_EQ(text->BoundsRect().Top, box.Top);
}

TEST_F(PointerTest, APressBesideTheEditedTextKeepsWhatWasTypedAndEndsTheEditing) {
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 20000);
    text->SetText(QStringLiteral("Hello"));
    text->CalcValues(1);
    const TQDXRect box = text->BoundsRect();
    Click(At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2));
    ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    // Stands in for typing: the edited string is changed on the surface while the item still holds
    // "Hello". The press beside it has to carry the new text over to the item and to TAct::fText.
    Surface().Drw().aTxt = QStringLiteral("Hello!");
    Click(At(70000, 60000));
    EXPECT_EQ(text->GetText(), QStringLiteral("Hello!"));
    EXPECT_EQ(TAct::fText, QStringLiteral("Hello!"));
    EXPECT_EQ(fLabel.GetSelectionCount(), 0);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
}

// Mended: a press on another item while a text was edited in place selected that item but left
// the editor editing text, so the next press only ended the editing and selected nothing.
TEST_F(PointerTest, APressOnAnotherItemEndsTheEditedTextAndTheNextPressSelects) {
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TQDXLabelVCL&)> make;
        // True where a press that selects the item also opens it for editing, so the action after
        // it is eaEdText and not eaSelection.
        bool editedInPlace;
    };
    const TCase cases[] = {
        {"paragraph",
         [](TQDXLabelVCL& aLabel) {
             TQDXParagraph* paragraph =
                 TQDXFactory::AddBaseParagraph(&aLabel, 50000, 40000, 40000, 20000);
             paragraph->SetText(QStringLiteral("Probe 42"));
             return paragraph;
         },
         false},
        {"rich text",
         [](TQDXLabelVCL& aLabel) {
             TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 50000, 40000, 40000, 20000);
             rich->SetText(QStringLiteral("<B>Probe</B> 42"));
             return rich;
         },
         false},
        {"filled rectangle",
         [](TQDXLabelVCL& aLabel) {
             TQDXRectangle* box =
                 TQDXFactory::AddBaseRectangle(&aLabel, 50000, 40000, 40000, 20000);
             box->SetFilled(true);
             return box;
         },
         false},
        {"barcode",
         [](TQDXLabelVCL& aLabel) {
             return TQDXFactory::AddBaseBarcode(&aLabel, 55000, 42000, "5901234123457",
                                                TQDXBarType::btEAN13);
         },
         false},
        {"another text",
         [](TQDXLabelVCL& aLabel) {
             TQDXText* other = TQDXFactory::AddBaseText(&aLabel, 55000, 45000);
             other->SetText(QStringLiteral("Other"));
             other->CalcValues(1);
             return other;
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The label and the static engine state are shared by the rounds, so both are reset before
        // new items are made.
        fLabel.New();
        ResetEngine();
        TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 20000);
        text->SetText(QStringLiteral("Hello"));
        text->CalcValues(1);
        // The target of the second press, which goes to its middle at (25000, 50000). It ends at x
        // 40000, clear of the other item, placed at 50000 or 55000.
        TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 40000, 30000, 20000);
        box->SetFilled(true);
        TQDXBaseItem* other = c.make(fLabel);
        const TQDXRect t = text->BoundsRect();
        Click(At((t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2));
        ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
        Surface().Drw().aTxt = QStringLiteral("Hello!");

        const TQDXRect o = other->BoundsRect();
        Click(At((o.Left + o.Right) / 2, (o.Top + o.Bottom) / 2));
        EXPECT_EQ(text->GetText(), QStringLiteral("Hello!"));
        QByteArray document, after;
        // Saved after the first press has put "Hello!" into the item, so the comparison at the end
        // covers the second press alone: it may change the selection but not the document.
        fLabel.SaveToStream(document);
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        EXPECT_EQ(fLabel.GetSelection(1), other);
        EXPECT_EQ(TAct::fCurAction,
                  c.editedInPlace ? TQDXEdAction::eaEdText : TQDXEdAction::eaSelection);

        // In the last case the other text is itself being edited by now, so this press has to end
        // that editing and select the box in one go.
        Click(At(25000, 50000));
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        EXPECT_EQ(fLabel.GetSelection(1), box);
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
        fLabel.SaveToStream(after);
        // A plain truth check keeps a mismatch from printing two whole documents.
        EXPECT_TRUE(after == document);
    }
}

// Works with the line tool, where an accepted press adds a point. Presses 2 and 40 pixels right of
// the edge must add none and leave OnMouseDown silent; one 2 pixels inside does both.
TEST_F(PointerTest, AtDrawingScale50APressJustRightOfTheSheetPicksNothing) {
    SetDrawScale(50);
    ASSERT_EQ(View().bSWLab, View().bWLab * 50);
    int raised = 0;
    fEditor.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
        ++raised;
    };
    Act(TQDXEdAction::eaLine);
    const int right = Surface().ScreenMMX(View().bSWLab);
    // The height is multiplied by the scale like the sheet's width, so the presses miss the sheet
    // on the right and not above or below it.
    const int y = Surface().ScreenMMY(40000 * 50);
    for (const int beyond : {2, 40}) {
        Click(QPoint(right + beyond, y));
        EXPECT_EQ(TAct::NumPoints(), 0) << beyond;
    }
    EXPECT_EQ(raised, 0);
    Click(QPoint(right - 2, y));
    ASSERT_EQ(TAct::NumPoints(), 1);
    EXPECT_EQ(TAct::GetPointX(0), Surface().BaseMMX(right - 2));
    EXPECT_LE(TAct::GetPointX(0), View().bSWLab);
    EXPECT_EQ(raised, 1);
}

// Chooses the line tool and shows the guides, so that a press has something to start if the check
// for a label were skipped. Three buttons and a double click then have to leave points, guides and
// handlers untouched.
TEST_F(EditorTest, PointerEventsWithoutALabelChangeAndRaiseNothing) {
    fEditor.Rulers()->SetShowAlign(true);
    TAct::SetCurAction(TQDXEdAction::eaLine);
    bool raised = false;
    fEditor.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
        raised = true;
    };
    fEditor.OnMouseUp = fEditor.OnMouseDown;
    fEditor.OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, float, float) { raised = true; };
    TQDXEditorOptions options = fEditor.Options();
    // Without this option a double click does nothing anyway, and the one below would prove
    // little.
    fEditor.SetOptions(options.Include(TQDXEditorOption::eoEditOnDblClick));
    const QPoint at(200, 200);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&Surface(), button, {}, at);
        QTest::mouseMove(&Surface(), at + QPoint(30, 30));
        QTest::mouseRelease(&Surface(), button, {}, at + QPoint(30, 30));
    }
    QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(raised);
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(fEditor.Rulers()->DraggingAlign, 0);
    // The line tool was set in static state that outlives the fixture, so it is taken back for the
    // tests that follow.
    TAct::Reset();
}

} // namespace
} // namespace qdx::vcl::test
