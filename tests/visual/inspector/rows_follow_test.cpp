// The inspector's rows follow every operation that changes the selected items, not only the
// edits made in it: after each one they are what an inspector opened then reads of the
// selection.

#include "design_host.h"
#include "inspector_fixture.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "visual/editor/back_editor.h"
#include "visual/preview/preview_fixture.h"
#include "visual/renderers/line.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

// Holds the inspector to the label's selection through turns, moves, resizes, alignment, pasting,
// line edits, deletion and undo made outside it. SetUp builds a small document of rectangles and
// lines; a test changes it through the label, the keyboard or the mouse, lets pending events run,
// and compares the rows shown with SelectionRows, which reads the same selection anew. Coordinates
// go in as thousandths of a millimetre and come back from the rows in millimetres, so 10000 shows
// as 10. The tool state in TAct is static and outlives a test, so it is put back before and after
// each one.
class RowsFollow : public ::testing::Test, protected TDesignHost {
protected:
    void SetUp() override {
        UseSheet(fLabel, {210, 297, 100, 80, 1, 1, 5, 5});
        fEditor->Rulers()->SetVisible({});
        // With snapping and straight lines off, a drag in a test is not pulled to a grid or an
        // axis.
        fEditor->SetSnap({});
        fEditor->SetOrtoLines(false);
        ShowHost();
        // Reset comes first so that it cannot undo the two assignments after it; the mouse and key
        // events of the tests need the select tool with no shape waiting to be drawn.
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
        // A rectangle is given as left, top, width and height: fBox spans 10 to 50 mm across and 5
        // to 15 mm down.
        fBox = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 5000, 40000, 10000);
        fSecond = TQDXFactory::AddBaseRectangle(&fLabel, 20000, 30000, 20000, 15000);
        fThird = TQDXFactory::AddBaseRectangle(&fLabel, 60000, 50000, 10000, 10000);
        fLine = TQDXFactory::AddBaseLine(&fLabel, 10000, 70000, 30000, 70000);
        fEdge = TQDXFactory::AddBaseLine(&fLabel, 50000, 60000, 50000, 78000);
        Pick({fBox});
    }
    void TearDown() override {
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    // Replaces the selection. The order of aItems is the order of selecting, which counts where
    // one item serves as the model for the others.
    void Pick(std::initializer_list<TQDXBaseItem*> aItems) {
        fLabel.ClearSelection(false);
        for (TQDXBaseItem* item : aItems)
            fLabel.AddToSelection(item, true);
        // An update still queued has to reach the inspector before a caller reads its rows.
        QApplication::processEvents();
    }

    // The rows shown are those an inspector opened now reads.
    void ExpectRowsOfTheSelection() {
        QApplication::processEvents();
        const TJsonArray fresh = SelectionRows(fLabel, *fInspector);
        // Two empty lists would compare equal, so a selection that gives no rows has to fail here.
        EXPECT_FALSE(fresh.empty());
        EXPECT_EQ(fInspector->Rows(), fresh);
    }
    // The corners the rows show, in millimetres: X1, Y1, X2, Y2.
    std::vector<double> Corners() const {
        // The group fills two rows of two values each, taken in row order. Rounding to hundredths
        // lets callers compare doubles exactly: 49.9999 becomes 50. A missing value comes out as
        // -1.
        std::vector<double> shown;
        for (const TJsonObject& row : fInspector->Rows())
            if (row.value("Kind", -1) == kKindBase &&
                row.value("Type", -1) == static_cast<int>(TQDXInsTypeBase::iyTwoPoint))
                for (const char* key : {"Value1", "Value2"})
                    shown.push_back(std::round(row.value(key, -1.0) * 100) / 100);
        return shown;
    }

    TQDXRectangle* fBox = nullptr;
    TQDXRectangle* fSecond = nullptr;
    TQDXRectangle* fThird = nullptr;
    TQDXLine* fLine = nullptr;
    TQDXLine* fEdge = nullptr;
};

// The case: a rectangle at 10,5 of 40 x 10 mm on a label 100 mm wide, turned a quarter
// to the left, lies at 5,50 - 15,90.
TEST_F(RowsFollow, AQuarterTurnShowsTheTurnedCorners) {
    ASSERT_EQ(Corners(), (std::vector<double>{10, 5, 50, 15}));
    // The turn takes a point x,y to y,100-x: 10,5 goes to 5,90 and 50,15 to 15,50. The smaller
    // coordinates are shown first, hence 5,50 and 15,90.
    fLabel.RotateLeft();
    QApplication::processEvents();
    EXPECT_EQ(Corners(), (std::vector<double>{5, 50, 15, 90}));
    ExpectRowsOfTheSelection();
    fLabel.Undo();
    QApplication::processEvents();
    EXPECT_EQ(Corners(), (std::vector<double>{10, 5, 50, 15}));
}

TEST_F(RowsFollow, EveryOperationOnTheSelectionShowsInTheRows) {
    struct TOperation {
        const char* fName;
        std::function<void()> fDo;
    };
    // The entries run in this order, each on the document and selection the one before left. The
    // undo and redo therefore belong to the rotate button, and an entry without a Pick acts on
    // what was picked earlier, so moving one changes what the later ones meet.
    const TOperation operations[] = {
        {"a quarter turn to the left", [&] { fLabel.RotateLeft(); }},
        {"a quarter turn to the right", [&] { fLabel.RotateRight(); }},
        {"the editor's rotate button",
         [&] { QTest::mouseClick(fEditor->RotateButton(), Qt::LeftButton); }},
        {"its undo", [&] { fLabel.Undo(); }},
        {"its redo", [&] { fLabel.Redo(); }},
        {"a move by the keyboard", [&] { Key(Qt::Key_Right, Qt::ControlModifier); }},
        {"a resize by the keyboard", [&] { Key(Qt::Key_Down, Qt::ShiftModifier); }},
        {"the corner grip dragged",
         [&] {
             // Read when the entry runs, as the turns, the move and the resize before it have
             // shifted the corner.
             const TQDXRect b = fBox->BoundsRect();
             const QPoint grip = At(b.Right, b.Bottom);
             QTest::mousePress(&Surface(), Qt::LeftButton, {}, grip);
             QTest::mouseMove(&Surface(), grip + QPoint(6, 4));
             QTest::mouseMove(&Surface(), grip + QPoint(12, 8));
             QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, grip + QPoint(12, 8));
         }},
        {"the same width as the second",
         [&] {
             // fSecond goes first as the item whose width is taken. The pair stays selected for
             // the height and the right alignment that follow.
             Pick({fSecond, fBox});
             fLabel.SameWidth();
         }},
        {"the same height", [&] { fLabel.SameHeight(); }},
        {"aligned right", [&] { fLabel.AlignObjects(TQDXObjectAlign::oaRight); }},
        {"spaced 3 mm apart across",
         [&] {
             // These three stay selected for the vertical spacing too.
             Pick({fSecond, fBox, fThird});
             fLabel.SpaceHorizontal(3);
         }},
        {"spaced by 2 mm down", [&] { fLabel.SpaceVertical(2); }},
        {"centred across",
         [&] {
             Pick({fBox});
             fLabel.CenterHorizontal();
         }},
        {"centred down", [&] { fLabel.CenterVertical(); }},
        {"pasted",
         [&] {
             fLabel.CopySelection();
             fLabel.PasteSelection();
         }},
        {"a line extended to an edge",
         [&] {
             Pick({fLine});
             fLabel.ExtendLines(fEdge, fLine, 29000, 70000);
         }},
        {"a line cut at the selected edge",
         [&] {
             // Unlike ExtendLines, this call is not handed the edge: it has to find it in the
             // selection, so both lines are picked.
             Pick({fEdge, fLine});
             fLabel.TrimLineAtSelection(fLine, 52000, 70000);
         }},
        {"deleted", [&] { Key(Qt::Key_Delete, {}); }},
        {"the deletion undone", [&] { fLabel.Undo(); }},
    };
    for (const TOperation& operation : operations) {
        SCOPED_TRACE(operation.fName);
        const QByteArray before = SavedDocument(fLabel);
        operation.fDo();
        // An operation that did nothing would leave the rows matching trivially, so it stops the
        // test here.
        ASSERT_NE(SavedDocument(fLabel), before) << "the operation changed the document";
        // After the deletion there is no item to read, and ExpectRowsOfTheSelection would fail on
        // the empty list.
        if (fLabel.GetSelectionCount() == 0) {
            QApplication::processEvents();
            EXPECT_TRUE(fInspector->Rows().empty()) << "nothing selected shows no rows";
            continue;
        }
        ExpectRowsOfTheSelection();
    }
}

// Escape leaves the tool and the selection: the rows go with it, also after a text was typed in
// place.
TEST_F(RowsFollow, EscapeEmptiesTheRows) {
    fEditor->SetOptions(fEditor->Options().Include(TQDXEditorOption::eoEditOnDblClick));
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 60000, 20000);
    text->SetText(QStringLiteral("Lot"));
    text->SetFontHeight(6);
    const struct {
        const char* fName;
        std::function<void()> fDo;
    } cases[] = {
        {"a rectangle selected", [&] { Pick({fBox}); }},
        {"a text typed in place",
         [&] {
             // Starts with nothing selected, so the rows checked later come from the clicks on the
             // text and not from the rectangle of the case before.
             fLabel.ClearSelection(true);
             const TQDXRect b = text->BoundsRect();
             const QPoint letters = At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
             QTest::mouseClick(&Surface(), Qt::LeftButton, {}, letters);
             QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, letters);
             QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, letters);
             // A failed ASSERT leaves only this lambda; the loop below still goes on with the
             // case.
             ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
             QTest::keyClicks(&Surface(), QStringLiteral(" 7"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        c.fDo();
        QApplication::processEvents();
        // Rows must be there before the key, or their absence after it would prove nothing.
        ASSERT_FALSE(fInspector->Rows().empty());
        // A single press has to end the typing in place and drop the selection as well.
        Key(Qt::Key_Escape, {});
        QApplication::processEvents();
        EXPECT_EQ(fLabel.GetSelectionCount(), 0);
        EXPECT_TRUE(fInspector->Rows().empty()) << "nothing selected shows no rows";
    }
}

} // namespace
} // namespace qdx::vcl::test
