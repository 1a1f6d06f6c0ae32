// Rows from the selection, recount, cell geometry, scrolling and the inspector's life beside
// its label.

#include "inspector_fixture.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <set>

namespace qdx::vcl::test {
namespace {

// Checks which rows a selection gives, where their cells open, how the view scrolls, and how
// inspector and label part. A test puts items on the label and selects them; the inspector
// rebuilds its JSON rows, which the test reads directly or clicks by row and cell number, and
// Box() then tells which cell is being edited. The inspector's height decides whether the scroll
// bar shows, and with it the cell width and the scroll range, so tests resize it first. Rows are
// reduced here to their kind and type pairs; a group of several rows counts once.
std::set<std::pair<int, int>> Groups(const TJsonArray& aRows) {
    std::set<std::pair<int, int>> groups;
    for (const TJsonObject& row : aRows)
        groups.emplace(row.value("Kind", -1), row.value("Type", -1));
    return groups;
}

// Rows of a selection of one item, read before the test selects anything else.
std::set<std::pair<int, int>> GroupsOf(TQDXInspector& aInspector, TQDXLabelVCL& aLabel,
                                       TQDXBaseItem* aItem) {
    // Clearing first makes aItem the whole selection. The groups are returned as a copy, so they
    // outlast the next change of selection.
    aLabel.ClearSelection(false);
    aLabel.AddToSelection(aItem, true);
    return Groups(aInspector.Rows());
}

// The groups of each item alone are collected first and serve as the measure for the rows of both
// together.
TEST_F(InspectorTest, TwoKindsShowOnlyTheirSharedGroupsWithTheFirstItemsValues) {
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    auto* text = TQDXFactory::AddBaseText(fLabel.get(), 5000, 7000);
    const auto boxGroups = GroupsOf(*fInspector, *fLabel, box);
    const auto textGroups = GroupsOf(*fInspector, *fLabel, text);
    EXPECT_TRUE(boxGroups.count({kKindBase, static_cast<int>(TQDXInsTypeBase::iyID)}));

    // The order matters: the rectangle is selected first, so its values are the ones expected in
    // the shared rows.
    Select(box);
    Select(text, true);

    const auto both = Groups(fInspector->Rows());
    EXPECT_FALSE(both.empty());
    // The identifier row is dropped for two items, though the rectangle alone has it.
    EXPECT_FALSE(both.count({kKindBase, static_cast<int>(TQDXInsTypeBase::iyID)}));
    for (const auto& group : both)
        EXPECT_TRUE(boxGroups.count(group)) << group.first << "/" << group.second;
    // A group of only one of the two kinds is left out, whichever was selected first.
    for (const TQDXInsTypeBase only : {TQDXInsTypeBase::iyWidthHeight, TQDXInsTypeBase::iyFont}) {
        const std::pair<int, int> group{kKindBase, static_cast<int>(only)};
        // A set counts a pair as 0 or 1, so unequal counts mean that exactly one of the two items
        // has the group.
        EXPECT_NE(boxGroups.count(group), textGroups.count(group));
        EXPECT_FALSE(both.count(group));
    }
    // The border row carries the rectangle's pen, not the text's.
    const int border = RowOf(TQDXInsTypeBase::iyBorder);
    ASSERT_GE(border, 0);
    EXPECT_NEAR(Value(border, 1).get<double>(), box->GetPenWidth(), 1e-6);
    // If both pens were equal, the check above could not tell whose width the row carries.
    EXPECT_NE(box->GetPenWidth(), text->GetPenWidth());
}

TEST_F(InspectorTest, OneItemShowsItsIdentifierRow) {
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(box);
    const int id = RowOf(TQDXInsTypeBase::iyID);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(QString::fromStdString(Value(id, 1).get<std::string>()), box->GetID());
}

TEST_F(InspectorTest, ASelectionChangeResetsTheViewAndAPropertyChangeKeepsIt) {
    // Too low for the rectangle's rows, so the bar appears and the view can be scrolled.
    fInspector->resize(240, 200);
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    auto* other = TQDXFactory::AddBaseRectangle(fLabel.get(), 3000, 3000, 20000, 10000);
    Select(box);
    ASSERT_TRUE(fInspector->ScrollBarShown());
    fInspector->VScroll(TInsScroll::scLineDown);
    fInspector->VScroll(TInsScroll::scLineDown);
    ASSERT_EQ(fInspector->TopIndex(), 2);
    // The group's first row holds X1 and Y1, the one after it X2 and Y2. It lies below the two
    // rows scrolled away.
    const int x2 = RowOf(TQDXInsTypeBase::iyTwoPoint) + 1;
    ClickCell(x2, 1);
    ASSERT_TRUE(Box().fEditing);

    // A key typed into the cell is applied at once, so this is a property change made while the
    // cell is open; neither the scroll position nor the open cell may be lost to it.
    Type("3");
    EXPECT_EQ(fInspector->TopIndex(), 2);
    EXPECT_TRUE(Box().fEditing);
    EXPECT_EQ(Box().fApos, x2);

    // The other item is a rectangle as well, so the view goes back to the top because the
    // selection changed, not because another kind of item brought other rows.
    Select(other);
    EXPECT_EQ(fInspector->TopIndex(), 0);
    EXPECT_FALSE(Box().fEditing);
}

TEST_F(InspectorTest, TheCellUnitFollowsTheScrollBar) {
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(box);
    ASSERT_FALSE(fInspector->ScrollBarShown());
    // The width is divided into 24 units: 240 / 24 = 10.
    EXPECT_DOUBLE_EQ(fInspector->Size24(), 10);
    EXPECT_EQ(fInspector->LeftGap(), 11);
    EXPECT_EQ(fInspector->width(), 240);
    EXPECT_EQ(TJSONUtils::DPI, fInspector->logicalDpiX());

    fInspector->resize(240, 150);
    ASSERT_TRUE(fInspector->ScrollBarShown());
    // The bar takes its width from the cells, not from the widget: a bar of 12 pixels would leave
    // 228 / 24 = 9.5. The unit may be a fraction, hence 240.0.
    EXPECT_DOUBLE_EQ(fInspector->Size24(), (240.0 - fInspector->ScrollBarSize()) / 24);
    EXPECT_EQ(fInspector->RightGap(), fInspector->ScrollBarSize());
    EXPECT_EQ(fInspector->width(), 240);
}

TEST_F(InspectorTest, CellsOpenWhereTheGridFunctionsPutThem) {
    auto* text = TQDXFactory::AddBaseText(fLabel.get(), 1000, 1000);
    Select(text);
    struct TCase {
        int fRow, fProp;
        TQDXInsCol fCol;
        TQDXInsProp fKind;
    };
    // Each case names a row, the number of a property in it, and the column and kind that property
    // should have.
    const TCase cases[] = {
        {RowOf(TQDXInsTypeBase::iyID), 1, TQDXInsCol::ic11, TQDXInsProp::ipText},
        {RowOf(TQDXInsTypeBase::iy1D), 1, TQDXInsCol::ic12, TQDXInsProp::ipFloat},
        {RowOf(TQDXInsTypeBase::iyData), 2, TQDXInsCol::ic22, TQDXInsProp::ipText},
    };
    for (const TCase& c : cases) {
        ASSERT_GE(c.fRow, 0);
        const std::string k = std::to_string(c.fProp);
        // Confirms that the row really puts the property in this column before the position is
        // worked out from it.
        ASSERT_EQ(fInspector->Rows()[c.fRow].value("C" + k, -1), static_cast<int>(c.fCol));
        ClickCell(c.fRow, c.fProp);
        ASSERT_TRUE(Box().fEditing) << c.fRow;
        EXPECT_EQ(Box().fApos, c.fRow);
        // The 10 is the cell unit of a 240 pixel wide inspector without a scroll bar; with the bar
        // shown the expected places would differ.
        EXPECT_EQ(Box().fX, std::lround(XPosCtrl(c.fCol, c.fKind, 10)));
        EXPECT_EQ(Box().fW, std::lround(WidthCtrl(c.fCol, c.fKind, 10)));
        // Closes the cell so that the next click starts from an inspector with none open.
        Key(Qt::Key_Return);
    }
}

TEST_F(InspectorTest, RowsWrittenAt144DpiAreHitByTheirStoredHeights) {
    // DPI is shared by the whole program. It is raised only while Select writes the rows and is
    // put back before the first check, so a failure cannot leave it at 144 for other tests.
    const int32_t saved = TJSONUtils::DPI;
    TJSONUtils::DPI = 144;
    // High enough to show the rows without scrolling, since the sum in top counts from the first
    // row.
    fInspector->resize(240, 900);
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(box);
    TJSONUtils::DPI = saved;
    const TJsonArray& rows = fInspector->Rows();
    // Shows that the rows kept the heights written at 144 after DPI went back.
    ASSERT_EQ(rows[0].value("H", 0), 57);
    int top = 0, tried = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const int h = rows[r].value("H", 0);
        // Only rows whose first property is a number are clicked, but top has to grow by the
        // height of each row, clicked or not.
        if (rows[r].value("Prop1", -1) == static_cast<int>(TQDXInsProp::ipFloat)) {
            // The last pixel of the row's cell, as far down as its row reaches.
            const int y = std::min(
                top + rows[r].value("TV1", 0) + HeightCtrl(TQDXInsProp::ipFloat, 96), top + h - 1);
            // A click this low in the cell lands in another row if hit testing uses heights for
            // the current DPI instead of the stored ones.
            Click(QPoint(CellCentre(r, 1).x(), y));
            EXPECT_TRUE(Box().fEditing) << r;
            EXPECT_EQ(Box().fApos, r);
            Key(Qt::Key_Return);
            ++tried;
        }
        top += h;
    }
    // Guards against a loop that passes because it found hardly any number rows.
    EXPECT_GE(tried, 3);
}

TEST_F(InspectorTest, ScrollingStopsAtTheLastPage) {
    fInspector->resize(240, 150);
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000));
    // The highest top index that still fills the view: 12 rows with 5 visible would give 7.
    const int last = fInspector->NumRows() - fInspector->VisibleRows();
    ASSERT_GT(last, 1);
    // More steps than there are rows to scroll, so the index has to stop at the end by itself.
    for (int i = 0; i < 20; ++i)
        fInspector->VScroll(TInsScroll::scLineDown);
    EXPECT_EQ(fInspector->TopIndex(), last);
    fInspector->VScroll(TInsScroll::scTop);
    fInspector->VScroll(TInsScroll::scPageUp);
    // A page is as many rows as are visible. The max covers a short list: with last at 3 and 5
    // visible rows the result is 0, not -2.
    EXPECT_EQ(fInspector->TopIndex(), std::max(last - fInspector->VisibleRows(), 0));
    for (int i = 0; i < 5; ++i)
        fInspector->VScroll(TInsScroll::scPageDown);
    EXPECT_EQ(fInspector->TopIndex(), last);
    // The bar's own arrow reaches the same rows.
    fInspector->VScroll(TInsScroll::scPageUp);
    // Moves away from the last page first, so that the arrow has a distance to cover.
    fInspector->VScroll(TInsScroll::scPageUp);
    for (int i = 0; i < 20; ++i)
        fInspector->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(fInspector->TopIndex(), last);

    // Back to the first row, so the wheel has to travel the whole way.
    fInspector->VScroll(TInsScroll::scThumb, 0);
    for (int i = 0; i < 10; ++i) {
        // An angle of -120 is one notch of the wheel towards the user.
        QWheelEvent wheel(QPointF(50, 50), fInspector->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fInspector->viewport(), &wheel);
    }
    EXPECT_EQ(fInspector->TopIndex(), last);
}

TEST_F(InspectorTest, TheWheelNeedsTheBarAndItsOption) {
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000));
    // Sent straight to the viewport and handled before sendEvent returns, so the index can be
    // checked at once.
    const auto wheelDown = [this] {
        QWheelEvent wheel(QPointF(50, 50), fInspector->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fInspector->viewport(), &wheel);
    };
    ASSERT_FALSE(fInspector->ScrollBarShown());
    wheelDown();
    EXPECT_EQ(fInspector->TopIndex(), 0);

    fInspector->resize(240, 150);
    // The bar is there now and the option alone is missing, so only the option can hold the view
    // still.
    fInspector->SetOptions(fInspector->Options().Exclude(TQDInspectorOption::ioMouseWheel));
    wheelDown();
    EXPECT_EQ(fInspector->TopIndex(), 0);
    fInspector->SetOptions(fInspector->Options().Include(TQDInspectorOption::ioMouseWheel));
    // The same event now scrolls, which shows that it was the missing bar and then the missing
    // option that stopped it before.
    wheelDown();
    EXPECT_GT(fInspector->TopIndex(), 0);
}

TEST_F(InspectorTest, RebindingAndDestroyingInEitherOrderLeaveNoDanglingView) {
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(box);
    ASSERT_FALSE(fInspector->Rows().empty());

    // Rebound: the first label no longer reaches the inspector.
    auto second = std::make_unique<TQDXLabelVCL>();
    // The new label has no items yet, so the rows of the first one must go at once.
    fInspector->SetLabel(second.get());
    EXPECT_TRUE(fInspector->Rows().empty());
    // Selecting on the first label would bring rows back if it still notified the inspector.
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 2000, 2000, 20000, 10000));
    EXPECT_TRUE(fInspector->Rows().empty());

    // The label goes first: the view forgets it and its rows.
    second->AddToSelection(TQDXFactory::AddBaseRectangle(second.get(), 0, 0, 9000, 9000), true);
    ASSERT_FALSE(fInspector->Rows().empty());
    second.reset();
    EXPECT_EQ(fInspector->Kestro(), nullptr);
    EXPECT_TRUE(fInspector->Rows().empty());
    // Painting has to work with no label bound.
    fInspector->repaint();

    // The view goes first: the label notifies no one.
    fInspector->SetLabel(fLabel.get());
    // Nothing is compared after this: the selection and the update pass if the label does not
    // reach for the destroyed view.
    fInspector.reset();
    Select(box);
    fLabel->UpdateEditing(true);
}

TEST_F(InspectorTest, AnOpenRequestNeedsItsFlagAndTheOption) {
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000));
    // The request is first stored in the label's ChangeVal and then announced; the inspector finds
    // its flag there, so the order cannot be swapped.
    const auto request = [this](bool aFlag) {
        fLabel->ChangeVal() = {static_cast<int64_t>(TQDXInsProp::ipText), 1, 0, aFlag, {}};
        fLabel->ChangeValue(TQDChange::chEditInspect);
    };
    // The three requests go from no flag, to the flag without the option, to both, and only the
    // last may open a cell.
    request(false);
    EXPECT_FALSE(Box().fEditing);
    fInspector->SetOptions(fInspector->Options().Exclude(TQDInspectorOption::ioEditTextOnCreate));
    request(true);
    EXPECT_FALSE(Box().fEditing);
    fInspector->SetOptions(fInspector->Options().Include(TQDInspectorOption::ioEditTextOnCreate));
    request(true);
    EXPECT_TRUE(Box().fEditing);
    // The request asks for a text property, and the cell that opens is the identifier's.
    EXPECT_EQ(Box().fApos, RowOf(TQDXInsTypeBase::iyID));
}

} // namespace
} // namespace qdx::vcl::test
