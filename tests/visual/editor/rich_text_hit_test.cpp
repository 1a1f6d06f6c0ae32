/*
 * Checks how clicks in client pixels resolve to text positions and how moves between lines choose
 * one. Test points are built from the layout's measured widths and line tops and then converted to
 * client pixels, so no fixed coordinates for the text are needed. The left half of a character
 * gives the position before it and the right half the one behind it, while points outside the text
 * go to the nearest line or line end. A break counts as one position, so in the two-line text
 * HELLO begins at 0 and WORLD at 6.
 */
#include "rich_text_fixture.h"

namespace qdx::vcl::test {
namespace {

class RichTextHitTest : public RichTextEditTest {
protected:
    // Takes pixels at zoom 1 from the text area's corner. The result is rounded to whole client
    // pixels, so a test point needs some distance from the boundary it tests.
    int32_t Click(double x, double y) {
        return Surface().CalcRichTextCursorPosFromClick(
            static_cast<int32_t>(std::lround(ClientX(x))),
            static_cast<int32_t>(std::lround(ClientY(y))));
    }
};

TEST_F(RichTextHitTest, TwoLinesSplitByABreak) {
    Markup(QStringLiteral("HELLO<BR>WORLD"));
    ASSERT_EQ(fRich->DrawSegments().size(), 2u);
    // Three pixels below a line's top lies inside that line.
    const double line1 = LineTop(0) + 3, line2 = LineTop(1) + 3;
    const double w = Measured(QStringLiteral("W")), h = Measured(QStringLiteral("H"));
    const double helloWidth = Measured(QStringLiteral("HELLO"));
    struct TCase {
        const char* name;
        double x, y;
        int32_t expected;
    };
    // W is character 6, so its left half gives 6 and its right half 7. Right of HELLO the answer
    // is 5, before the break, and not 6, which would already be on the next line.
    const TCase cases[] = {
        {"right half of the W", 0.8 * w, line2, 7},
        {"left half of the W", 0.2 * w, line2, 6},
        {"left of the origin", -20, line2, 6},
        {"above the first line", 0.8 * h, -40, 1},
        {"below the last line", 0.8 * w, LineTop(1) + 200, 7},
        {"right of a line ending in a break", helloWidth + 30, line1, 5},
        {"right of the last line", Measured(QStringLiteral("WORLD")) + 30, line2, 11},
        {"right half of the third character", Measured(QStringLiteral("HEL")) - 1, line1, 3},
        {"left half of the third character", Measured(QStringLiteral("HE")) + 1, line1, 2},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Click(c.x, c.y), c.expected) << c.name;

    int32_t pos = -1, segment = -1, offset = -1;
    // One pixel past "WOR" is the left half of the L: offset 3 in the second segment, which starts
    // at 6, hence position 9.
    ASSERT_TRUE(Surface().CalcRichTextHitTestFromClick(
        static_cast<int32_t>(std::lround(ClientX(Measured(QStringLiteral("WOR")) + 1))),
        static_cast<int32_t>(std::lround(ClientY(line2))), pos, segment, offset));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(offset, 3);
}

TEST_F(RichTextHitTest, LineMovesKeepTheColumnAndStopAtTheEnds) {
    Markup(QStringLiteral("HELLO<BR>WORLD"));
    struct TCase {
        int32_t from;
        bool up;
        int32_t expected;
    };
    // 0 goes down to 6 and 11 up to 5, both keeping their column. From 2 up and from 8 down there
    // is no further line, so the position passed in comes back.
    const TCase cases[] = {{0, false, 6}, {6, true, 0},  {2, true, 2},
                           {8, false, 8}, {11, true, 5}, {0, true, 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(Surface().CalcRichTextLineMove(c.from, c.up), c.expected)
            << c.from << (c.up ? " up" : " down");
}

TEST_F(RichTextHitTest, ACentredNarrowLineClickedLeftOfItsTextGivesItsStart) {
    Markup(QStringLiteral("xx<BR><C>ab</C>"));
    ASSERT_EQ(fRich->DrawSegments().size(), 2u);
    // Makes sure there is room left of the centred text; otherwise the click at 2 would hit the
    // text itself.
    ASSERT_GT(Pixels(fRich->DrawSegments()[1].bX), 20);
    EXPECT_EQ(Click(2, LineTop(1) + 3), 3);
    // Its right half of "a" lies where the line starts, not at the box's left edge.
    EXPECT_EQ(Click(Pixels(fRich->DrawSegments()[1].bX) + 0.8 * Measured(QStringLiteral("a")),
                    LineTop(1) + 3),
              4);
}

TEST_F(RichTextHitTest, ATurnedTextIsHitInItsOwnFrame) {
    Markup(QStringLiteral("HELLO<BR>WORLD"));
    fRich->SetAngle(TQDXAngle::ag180);
    // The layout has to be computed again after the angle changes.
    fRich->CalcValues(1);
    // Turned half a turn the text starts at the box's bottom right and runs leftwards.
    const double right = Pixels(fRich->GetPoint(2).bX() - fRich->GetBasePadX());
    const double bottom = Pixels(fRich->GetPoint(2).bY() - fRich->GetBasePadY());
    // This is the right half of the W once more, mirrored: distances are taken from the bottom
    // right corner. x and y already include the item's place on the label, so ClientX() and
    // ClientY(), which would add it again, are not used.
    const double x = right - 0.8 * Measured(QStringLiteral("W"));
    const double y = bottom - LineTop(1) - 3;
    const auto X = static_cast<int32_t>(std::lround(Surface().TranslateX() + Zoom() * x));
    const auto Y = static_cast<int32_t>(std::lround(Surface().TranslateY() + Zoom() * y));
    EXPECT_EQ(Surface().CalcRichTextCursorPosFromClick(X, Y), 7);
}

TEST_F(RichTextHitTest, WithoutARichTextNothingIsResolved) {
    fLabel.ClearSelection(false);
    // Starting from 5 shows that the outputs are written even when the call fails.
    int32_t pos = 5, segment = 5, offset = 5;
    EXPECT_FALSE(Surface().CalcRichTextHitTestFromClick(200, 200, pos, segment, offset));
    EXPECT_EQ(pos + segment + offset, 0);
    EXPECT_EQ(Surface().CalcRichTextLineMove(4, false), 4);
}

} // namespace
} // namespace qdx::vcl::test
