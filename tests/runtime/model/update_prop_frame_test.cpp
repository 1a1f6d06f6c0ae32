// The frame of an inspector edit: the batch, the answer, the notifications and failures.

#include "update_prop_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/items/package_notation.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

TEST(UpdatePropFrame, WithoutSelectionAnswersAnEmptyObjectAfterOneBatch) {
    TUpdateLabel label;
    TRecorder view(TQDDestUpdate::duInspector);
    label.Attach(&view);

    const auto answer =
        label.Base(TQDXInsTypeBase::iyBorder, TQDXInsProp::ipFloat, 1, ExtValue(0.5));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, TJsonObject::object());
    EXPECT_EQ(label.fGrips, 1) << "the batch's end recomputes the grips once";
    EXPECT_FALSE(label.HasState(TQDXLabelState::lsUpdating));
    EXPECT_EQ(view.Count(TQDChange::chPropItem), 1);
    EXPECT_EQ(label.fIntersections, 1);
}

TEST(UpdatePropFrame, ALabelThatCannotBeEditedAnswersNoneAndTellsNobody) {
    const std::function<void(TUpdateLabel&)> locks[] = {
        [](TUpdateLabel& l) { l.SetEditable(false); },
        [](TUpdateLabel& l) { l.SetEditorModeField(TQDXEditorMode::emInteractive); },
    };
    for (const auto& lock : locks) {
        TUpdateLabel label;
        TQDXBaseItem* line = label.AddSelected(TQDXItemType::itLine);
        lock(label);
        TRecorder view(TQDDestUpdate::duInspector);
        label.Attach(&view);
        view.fGot.clear();

        EXPECT_FALSE(
            label.Base(TQDXInsTypeBase::iyBorder, TQDXInsProp::ipColor, 1, ColorValue(0xFF00FF00))
                .has_value());
        EXPECT_EQ(line->GetColor(), 0xFF000000u);
        EXPECT_TRUE(view.fGot.empty());
        EXPECT_EQ(label.fGrips + label.fIntersections, 0);
    }
}

TEST(UpdatePropFrame, ARepeatedIdentifierRaisesWithTheBatchClosed) {
    TUpdateLabel label;
    TQDXBaseItem* first = label.AddSelected(TQDXItemType::itRectangle);
    TQDXBaseItem* second = label.AddSelected(TQDXItemType::itRectangle);
    first->SetID(QStringLiteral("First"));
    second->SetID(QStringLiteral("Second"));
    ASSERT_TRUE(label.Base(TQDXInsTypeBase::iy1D, TQDXInsProp::ipColor, 1, ColorValue(0xFF00FF00))
                    .has_value());
    TRecorder view(TQDDestUpdate::duInspector);
    label.Attach(&view);
    label.fIntersections = 0;
    label.fGrips = 0;

    // The first takes the identifier, so that the second repeats it.
    EXPECT_THROW(label.Base(TQDXInsTypeBase::iyID, TQDXInsProp::ipText, 1, TxtValue("Same")),
                 EQDXError);

    EXPECT_EQ(first->GetID(), QStringLiteral("Same"));
    EXPECT_EQ(second->GetID(), QStringLiteral("Second"));
    EXPECT_FALSE(label.HasState(TQDXLabelState::lsUpdating));
    EXPECT_EQ(label.fGrips, 1) << "the batch ended";
    // What the first item kept is told as a taken edit is: the inspector reads it, and the
    // crossings are checked again.
    EXPECT_EQ(view.Count(TQDChange::chPropItem), 1);
    EXPECT_EQ(label.fIntersections, 1);

    // The next edit is an undo group of its own: one undo takes back its colour and leaves the
    // colour of the edit before the failure.
    ASSERT_TRUE(label.Base(TQDXInsTypeBase::iy1D, TQDXInsProp::ipColor, 1, ColorValue(0xFF0000FF))
                    .has_value());
    label.Undo();
    EXPECT_EQ(first->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(second->GetColor(), 0xFF00FF00u);
}

TEST(UpdatePropFrame, ANotationErrorLeavesNoBatchOpen) {
    TUpdateLabel label;
    label.AddSelected(TQDXItemType::itPackage);

    EXPECT_THROW(label.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipMemo, 14, TxtValue("width: 2")),
                 EWoodNotationError);

    EXPECT_FALSE(label.HasState(TQDXLabelState::lsUpdating));
    EXPECT_EQ(label.fGrips, 1) << "the batch ended";
}

TEST(UpdatePropFrame, UpdateEditingRefreshesTheRowsAndOnRequestTheGrips) {
    for (const bool fillSel : {false, true}) {
        TUpdateLabel label;
        TRecorder view(TQDDestUpdate::duInspector);
        label.Attach(&view);
        view.fGot.clear();

        label.UpdateEditing(fillSel);

        EXPECT_EQ(view.Codes(), std::vector<TQDChange>{TQDChange::chPropItem});
        EXPECT_EQ(label.fGrips, fillSel ? 1 : 0);
    }
}

} // namespace
} // namespace qdx::test
