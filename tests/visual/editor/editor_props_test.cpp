/*
 * Checks how an editor stores, clamps, publishes and copies its settings, and how its options
 * place the buttons and scroll bars. The tests work on the fixture's editor and label, write
 * through a setter and read the result back through getters, widget positions or Qt's property
 * system. The editor starts without a label, so the tests that need a scale or a scroll range call
 * Bind first. The last test follows the keyboard focus instead of a setting.
 */
#include "editor_fixture.h"

#include "visual/editor/info_ed.h"

#include <QApplication>
#include <QMetaProperty>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace qdx::vcl::test {
namespace {

// One out-of-range write and the value the getter must give afterwards. The getters are passed as
// member pointers, which std::function calls with the editor as the object.
struct TClampCase {
    const char* name;
    std::function<void(TQDXBaseEditor&, int)> set;
    std::function<int(const TQDXBaseEditor&)> get;
    int written;
    int stored;
};

TEST_F(EditorTest, SettingsAreClampedIntoTheirRanges) {
    const auto gap = [](TQDXBaseEditor& e, int v) { e.SetGap(v); };
    const auto margin = [](TQDXBaseEditor& e, int v) { e.SetMargin(v); };
    const auto sizeRef = [](TQDXBaseEditor& e, int v) { e.SetSizeRef(v); };
    const auto sizePoint = [](TQDXBaseEditor& e, int v) { e.SetSizePoint(v); };
    // Each setting is pushed past both ends of its range. The cases share one editor, and each
    // stored value differs from the one before it, so a setter that merely ignored a bad value
    // would fail: Gap goes from 8 to 30, then to 0.
    const std::vector<TClampCase> cases{
        {"Gap", gap, &TQDXBaseEditor::Gap, 40, 30},
        {"Gap", gap, &TQDXBaseEditor::Gap, -5, 0},
        {"Margin", margin, &TQDXBaseEditor::Margin, 150, 100},
        {"Margin", margin, &TQDXBaseEditor::Margin, -1, 0},
        {"SizeRef", sizeRef, &TQDXBaseEditor::SizeRef, 1, 2},
        {"SizeRef", sizeRef, &TQDXBaseEditor::SizeRef, 30, 24},
        {"SizePoint", sizePoint, &TQDXBaseEditor::SizePoint, 0, 1},
        {"SizePoint", sizePoint, &TQDXBaseEditor::SizePoint, 30, 24},
    };
    for (const TClampCase& c : cases) {
        c.set(fEditor, c.written);
        EXPECT_EQ(c.get(fEditor), c.stored) << c.name << " " << c.written;
    }
}

TEST_F(EditorTest, DefaultsMatchANewEditor) {
    // The low eight option bits are on, and the visibility checks below rely on them.
    EXPECT_EQ(fEditor.Options().ToBits(), 0x00FF);
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm100);
    EXPECT_EQ(fEditor.Margin(), 15);
    EXPECT_EQ(fEditor.Gap(), 8);
    EXPECT_EQ(fEditor.SizeRef(), 6);
    EXPECT_EQ(fEditor.SizePoint(), 3);
    EXPECT_EQ(fEditor.MarginColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(fEditor.Snap().IsEmpty());
    // Unbound: no scale, millimetres, no move steps.
    EXPECT_EQ(fEditor.DrawScale(), 1);
    EXPECT_EQ(fEditor.Units(), TQDXUnits::unMM);
    EXPECT_EQ(fEditor.MoveX(), 0.0f);
    EXPECT_TRUE(fEditor.ZoomButton()->isVisible());
    EXPECT_TRUE(fEditor.UnitsButton()->isVisible());
    EXPECT_TRUE(fEditor.SettingsButton()->isVisible());
    EXPECT_TRUE(fEditor.RotateButton()->isVisible());
    EXPECT_TRUE(fEditor.InfoOrto()->isVisible());
    EXPECT_TRUE(fEditor.InfoSnap()->isVisible());
}

TEST_F(EditorTest, HorizontalBarLeavesRoomForTheButtonsAndTheOrthoIndicator) {
    using O = TQDXEditorOption;
    // Each button shown adds a gap of 2 and its own width, the indicator adds 18 with no gap, and
    // 4 closes the row. With all three on, that is 2 + 60 + 2 + 40 + 18 + 4 = 126.
    struct TCase {
        TQDXEditorOptions options;
        int left;
    };
    // At 96 dpi S(v) is v; the indicator is as wide as the 18-pixel bar is high.
    const std::vector<TCase> cases{
        {{}, 4},
        {{O::eoShowOrto}, 4 + 18},
        {{O::eoZoom}, 2 + 60 + 4},
        {{O::eoUnits}, 2 + 40 + 4},
        {{O::eoZoom, O::eoUnits, O::eoShowOrto}, 2 + 60 + 2 + 40 + 18 + 4},
    };
    for (const TCase& c : cases) {
        // The set replaces the previous one, so no case depends on the order of the table.
        fEditor.SetOptions(c.options);
        EXPECT_EQ(fEditor.HorzScrollLeft(), c.left) << c.options.ToBits();
        EXPECT_EQ(fEditor.HorzScroll()->x(), c.left) << c.options.ToBits();
        EXPECT_EQ(fEditor.ZoomButton()->isVisible(), c.options.Contains(O::eoZoom));
        EXPECT_EQ(fEditor.UnitsButton()->isVisible(), c.options.Contains(O::eoUnits));
        // Clearing the option hides the indicator again.
        EXPECT_EQ(fEditor.InfoOrto()->isVisible(), c.options.Contains(O::eoShowOrto));
    }
}

TEST_F(EditorTest, VerticalBarStartsBelowTheSettingsAndRotateButtons) {
    using O = TQDXEditorOption;
    fEditor.SetOptions({O::eoSettings, O::eoRotate});
    // Two 24-pixel buttons, each followed by a gap of 2, put the bar at 54. With one button it
    // starts at 28, and the rotate button moves up from 28 to 2.
    EXPECT_EQ(fEditor.VertScrollTop(), 2 + 2 * (24 + 2));
    EXPECT_EQ(fEditor.RotateButton()->y(), 2 + 24 + 2);
    fEditor.SetOptions({O::eoRotate});
    EXPECT_EQ(fEditor.VertScrollTop(), 2 + 24 + 2);
    EXPECT_EQ(fEditor.RotateButton()->y(), 2);
    EXPECT_FALSE(fEditor.SettingsButton()->isVisible());
}

TEST_F(EditorTest, PublishesItsPropertiesInOrderWithoutSizePoint) {
    // Counting from propertyOffset leaves out the inherited properties, so the list holds the
    // editor's own in the order they are declared.
    const QMetaObject* meta = fEditor.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names.join(u','),
              QStringLiteral("Kestro,Gap,SizeRef,SelectionColors,Color,Rulers,Grid,MoveX,MoveY,"
                             "Snap,OrtoLines,Margin,MarginColor,Zoom,LabelPosition,Options,"
                             "BorderStyle,EnabledMouseFilter,ShowRefLines"));
    // The windowing properties are the widget's own.
    EXPECT_GE(meta->indexOfProperty("enabled"), 0);
    EXPECT_EQ(meta->indexOfProperty("SizePoint"), -1);
    // The write goes through the clamping setter: it succeeds, yet 30 is stored.
    EXPECT_TRUE(fEditor.setProperty("Gap", 40));
    EXPECT_EQ(fEditor.property("Gap").toInt(), 30);
}

// A step is kept as a distance on the sheet and read back multiplied by the scale, so 1 mm reads
// as 50 at 1:50. A step of 2 would be 0.04 mm of sheet; the minimum of 0.1 mm gives 5.
TEST_F(EditorTest, MoveStepsFollowTheDrawingScale) {
    Bind(100, 50);
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 1.0f);
    SetDrawScale(50);
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 50.0f);
    fEditor.SetMoveY(2.0f);
    // 2 mm real-world is below 0.1 mm of sheet: the step stops at its minimum.
    EXPECT_FLOAT_EQ(fEditor.MoveY(), 5.0f);
}

TEST_F(EditorTest, AssignCopiesSettingsButNotScrollPositions) {
    TQDXEditor other;
    other.resize(300, 200);
    other.show();
    Bind(400, 300);
    fEditor.HorzScroll()->setValue(100);
    // The source must really be scrolled, or the zero expected of the copy would prove nothing.
    ASSERT_EQ(View().sPosX, 100);
    fEditor.SetSnap({TQDXSnap::snGrid});
    fEditor.SetGap(12);
    fEditor.SetZoom(TQDXZoom::zm200);
    fEditor.Grid()->SetIncX(5.0f);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
    other.Assign(&fEditor);
    EXPECT_EQ(other.Kestro(), &fLabel);
    EXPECT_EQ(other.Snap(), fEditor.Snap());
    EXPECT_EQ(other.Gap(), 12);
    EXPECT_EQ(other.Zoom(), TQDXZoom::zm200);
    // The base value counts thousandths, so 5.0 is kept as 5000.
    EXPECT_EQ(other.Grid()->IncXBase(), 5000);
    EXPECT_EQ(other.Grid()->Style(), TQDXGridDraw::gdLines);
    EXPECT_EQ(other.BackEditor()->DScroll().sPosX, 0);
    EXPECT_EQ(other.InfoSnap()->State(), TQDXStateInfo::siOn);
}

} // namespace
} // namespace qdx::vcl::test

namespace qdx::vcl::test {
namespace {

TEST_F(EditorTest, TabStaysInTheSurface) {
    // Qt reports a focus widget only while one of the application's windows is active.
    QApplication::setActiveWindow(&fEditor);
    Surface().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &Surface());
    QTest::keyClick(&Surface(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Surface());
    // Typed input takes the focus back to the surface.
    fEditor.HorzScroll()->setFocus();
    // The focus is on the scroll bar at this point, so finding it on the surface afterwards shows
    // that this call moved it.
    fEditor.IniEdition(true);
    EXPECT_EQ(QApplication::focusWidget(), &Surface());
    EXPECT_TRUE(Surface().fInserting);
}

} // namespace
} // namespace qdx::vcl::test
