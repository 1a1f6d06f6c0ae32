/*
 * Drives the typed-coordinate box with keystrokes and checks what each entry does to the running
 * tool. Typed characters collect in feText at the caret fPosInput, and Return turns the text into
 * a point or a length, which lands in the static state of TAct or completes an item. An accepted
 * entry empties the box, while a refused one stays in it. A drawing tool has to be set first,
 * because without one the characters are not taken. Except in the metres test, one typed unit is
 * 1000 base units.
 */
#include "key_fixture.h"

#include "runtime/items/circle.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace qdx::vcl::test {
namespace {

using enum TQDXEdAction;

TEST_F(KeyEditorTest, ALineFromAnAbsoluteThenARelativeEntry) {
    fLabel.SetAction(eaLine);
    ASSERT_TRUE(Surface().fInserting);
    Type("12.5,30");
    EXPECT_EQ(fEditor.feText, QStringLiteral("12.5,30"));
    EXPECT_TRUE(fEditor.fBitText);
    Key(Qt::Key_Return);
    EXPECT_TRUE(fEditor.feText.isEmpty());
    EXPECT_FALSE(fEditor.fBitText);
    ASSERT_EQ(TAct::NumPoints(), 1);
    EXPECT_EQ(TAct::GetPointX(0), 12500);
    EXPECT_EQ(TAct::GetPointY(0), 30000);
    // Offsets count from the last point, so x is 12500 + 10000 = 22500 and y stays 30000. This
    // second point completes the line.
    Enter("@10,0");
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    const TQDXBaseItem* line = fLabel.GetItem(1);
    EXPECT_EQ(line->ItemType(), TQDXItemType::itLine);
    EXPECT_EQ(line->GetPoint(1).bX(), 12500);
    EXPECT_EQ(line->GetPoint(1).bY(), 30000);
    EXPECT_EQ(line->GetPoint(2).bX(), 22500);
    EXPECT_EQ(line->GetPoint(2).bY(), 30000);
    // "@" alone picks the last point again: the next line starts where this one ended.
    fLabel.SetAction(eaLine);
    Enter("@");
    ASSERT_EQ(TAct::NumPoints(), 1);
    EXPECT_EQ(TAct::GetPointX(0), 22500);
    EXPECT_EQ(TAct::GetPointY(0), 30000);
}

// Each entry is refused as a line's first point: "@" has no earlier point to repeat here, "@10"
// has a length but no direction, and "1.2.3" is not a number.
TEST_F(KeyEditorTest, EntriesThatDoNotApplyKeepTheBoxAndPickNothing) {
    fLabel.SetAction(eaLine);
    for (const char* entry : {"@", "10<45", "@10", "1.2.3,4"}) {
        // A refused entry stays in the box, so without this reset the next one would be appended
        // to it.
        fEditor.ResetInputText(false);
        Enter(entry);
        EXPECT_EQ(fEditor.feText, QString::fromLatin1(entry)) << entry;
        EXPECT_EQ(TAct::NumPoints(), 0) << entry;
    }
    EXPECT_EQ(fLabel.ItemsCount(), 0);
}

TEST_F(KeyEditorTest, ALengthGivesTheRadiusOfTheWaitingCircle) {
    fLabel.SetAction(eaCirclePR);
    Enter("40,30");
    ASSERT_EQ(TAct::fCurState, TQDXEdState::edPickRadio);
    // A lone number is accepted here because the tool is waiting for a radius, not a point: 25
    // becomes 25000.
    Enter("25");
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    const auto* circle = dynamic_cast<const TQDXBaseCircle*>(fLabel.GetItem(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->BaseRadio(), 25000);
    EXPECT_EQ(circle->CenterPoint().X, 40000);
    EXPECT_TRUE(fEditor.feText.isEmpty());
}

TEST_F(KeyEditorTest, ALengthGivesTheOffsetDistance) {
    TQDXFactory::AddBaseLine(&fLabel, 10000, 10000, 60000, 10000);
    fLabel.SetAction(eaEquidist);
    // The reference line, picked as a press would.
    fLabel.PickEditor(30000, 10000, 500, {}, false);
    ASSERT_EQ(TAct::fCurState, TQDXEdState::edPick1Distance);
    ASSERT_TRUE(Surface().fInserting);
    Enter("5");
    EXPECT_EQ(TAct::fCurState, TQDXEdState::edPickSide);
    ASSERT_EQ(TAct::NumPoints(), 2);
    // The distance is held as the gap between two picked points, which is why 5 shows up as 5000
    // between points 0 and 1.
    EXPECT_EQ(TAct::Distance(0, 1), 5000);
}

TEST_F(KeyEditorTest, TheBoxTakesOnlyTheCharactersOfAnEntry) {
    struct TCase {
        const char* typed;
        const char* kept;
    };
    // A minus is kept only where a number begins, after "@" or the comma, so "12-" loses it and
    // "@-1,-2" does not. A second "@", "," or "<" is dropped, as are letters and spaces.
    const TCase cases[] = {
        {"12-", "12"},        {"@-", "@-"},    {"1,2,", "1,2"},
        {"@1@", "@1"},        {"1<2<", "1<2"}, {"a1b.5 x", "1.5"},
        {"@-1,-2", "@-1,-2"}, {"@-1-", "@-1"}, {"@1,-2-", "@1,-2"},
    };
    fLabel.SetAction(eaLine);
    for (const TCase& c : cases) {
        fEditor.ResetInputText(false);
        Type(c.typed);
        EXPECT_EQ(fEditor.feText, QString::fromLatin1(c.kept)) << c.typed;
        // A dropped character must not move the caret either.
        EXPECT_EQ(fEditor.fPosInput, fEditor.feText.size()) << c.typed;
    }
}

TEST_F(KeyEditorTest, TheBoxIsEditedAtItsCaret) {
    fLabel.SetAction(eaLine);
    Type("123");
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    // Two Lefts take the caret from 3 to 1, so Backspace removes the "1" before it and leaves the
    // caret at 0.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(fEditor.feText, QStringLiteral("23"));
    EXPECT_EQ(fEditor.fPosInput, 0);
    // Backspace at the start and Left there change nothing.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Left);
    EXPECT_EQ(fEditor.feText, QStringLiteral("23"));
    EXPECT_EQ(fEditor.fPosInput, 0);
    // Delete takes the "2" after the caret, leaving "3", and the typed "9," goes in front of it
    // with the caret at 2.
    Key(Qt::Key_Delete);
    Type("9,");
    EXPECT_EQ(fEditor.feText, QStringLiteral("9,3"));
    Key(Qt::Key_Right);
    // The caret is already at the end, 3, so this second Right must not push it further.
    Key(Qt::Key_Right);
    EXPECT_EQ(fEditor.fPosInput, 3);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fEditor.feText, QStringLiteral("9,3"));
}

TEST_F(KeyEditorTest, F4DoesNothingAndEscResetsTheAction) {
    fLabel.SetAction(eaLine);
    Type("12");
    Key(Qt::Key_F4);
    EXPECT_EQ(fEditor.feText, QStringLiteral("12"));
    EXPECT_EQ(fEditor.fPosInput, 2);
    EXPECT_EQ(TAct::fCurAction, eaLine);
    EXPECT_TRUE(Surface().fInserting);
    // One Escape both discards the half-typed entry and returns to the selection tool.
    Key(Qt::Key_Escape);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_FALSE(Surface().fInserting);
    EXPECT_FALSE(fEditor.fBitText);
    // A digit now goes nowhere.
    Type("5");
    EXPECT_TRUE(fEditor.feText.isEmpty());
}

TEST_F(KeyEditorTest, MetresAtOneToFiveThousandReachBeyond32Bits) {
    SetDrawScale(5000);
    fLabel.SetUnits(TQDXUnits::unM);
    fLabel.SetAction(eaLine);
    Enter("3000,0");
    ASSERT_EQ(TAct::NumPoints(), 1);
    // A metre is 1,000,000 base units and the drawing scale does not divide it, so 3000 m exceeds
    // the 32-bit maximum of 2,147,483,647.
    EXPECT_EQ(TAct::GetPointX(0), int64_t{3'000'000'000});
    EXPECT_EQ(TAct::GetPointY(0), 0);
    EXPECT_EQ(fEditor.fInput.OBX, int64_t{3'000'000'000});
    // Relative to it, still in 64 bits.
    Enter("@-1000,5");
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    // The completed line leaves its last point in fInput: 3000 - 1000 = 2000 m.
    EXPECT_EQ(fEditor.fInput.OBX, int64_t{2'000'000'000});
    EXPECT_EQ(fEditor.fInput.OBY, int64_t{5'000'000});
}

TEST_F(KeyEditorTest, TheBoxShowsTheEntryWithItsCaret) {
    fLabel.SetAction(eaLine);
    Type("12.5,30");
    Key(Qt::Key_Left);
    const std::vector<TShape> shapes = Pass();
    const auto text = std::find_if(shapes.begin(), shapes.end(), [](const TShape& aShape) {
        return aShape.fText == QStringLiteral("12.5,30");
    });
    ASSERT_NE(text, shapes.end());
    const QRectF box = Surface().InputRect();
    EXPECT_TRUE(box.contains(text->fAt));
    // The caret, a red stroke inside the entry, before its last character.
    const QFontMetricsF metrics(text->fFont);
    // After one Left the caret stands behind six of the seven characters, so its x is the text's
    // start plus their width, plus 1.
    const double caretX = text->fAt.x() + metrics.horizontalAdvance(QStringLiteral("12.5,3")) + 1;
    const auto caret = std::find_if(shapes.begin(), shapes.end(), [&](const TShape& aShape) {
        return aShape.fPen.color() == QColor(255, 0, 0) && aShape.fBox.width() < 1 &&
               std::abs(aShape.fBox.left() - caretX) < 0.5;
    });
    EXPECT_NE(caret, shapes.end());
}

TEST_F(KeyEditorTest, WithoutEoInputTheBoxStaysEmpty) {
    TQDXEditorOptions options = fEditor.Options();
    fEditor.SetOptions(options.Exclude(TQDXEditorOption::eoInput));
    fLabel.SetAction(eaLine);
    Enter("12,30");
    EXPECT_TRUE(fEditor.feText.isEmpty());
    EXPECT_EQ(TAct::NumPoints(), 0);
}

TEST_F(EditorTest, KeysWithoutALabelDoNothing) {
    // Grid snap is switched off first, so finding it on at the end can only mean that a key
    // changed it.
    fEditor.SetSnap({});
    // Each key is sent three times, an odd number, so a toggle that ignored the modifiers would
    // end up flipped rather than cancel itself out.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_F8, Qt::Key_F9, Qt::Key_Escape, Qt::Key_Delete,
                              Qt::Key_Left, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_A})
        for (const Qt::KeyboardModifiers shift :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier)})
            QTest::keyClick(fEditor.BackEditor(), key, shift);
    QTest::keyClicks(fEditor.BackEditor(), QStringLiteral("12,30"));
    EXPECT_FALSE(fEditor.OrtoLines());
    EXPECT_FALSE(fEditor.Snap().Contains(TQDXSnap::snGrid));
    EXPECT_TRUE(fEditor.feText.isEmpty());
}

} // namespace
} // namespace qdx::vcl::test
