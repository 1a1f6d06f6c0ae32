// A cell applies what is typed into it key by key; when the value it comes to is refused (an
// identifier another item holds, a number beyond its row's range), the refusal is shown once and
// takes back all the cell applied: each item holds what it held as the cell opened, and the saved
// document, its history and its modified flag are as they were, with an undo history or without.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/msg.h"
#include "runtime/model/update_batch.h"
#include "support/temp_files.h"
#include "support/undo_stacks.h"
#include "visual/renderers/point.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;
using qdx::test::UndoStacks;

struct TRefusedCell {
    const char* name;
    // Makes the items, selects them and answers the cell's row group.
    std::function<TQDXInsTypeBase(TQDXLabelVCL&)> make;
    const char* typed;
    // Pressed after the typing; none where the last key is refused.
    std::optional<Qt::Key> end;
    // The message, when it is the item's own.
    const char* message;
};

TQDXRectangle* Rect(TQDXLabelVCL& aLabel, int64_t aX) {
    return TQDXFactory::AddBaseRectangle(&aLabel, aX, 1000, 20000, 10000);
}

void SelectOnly(TQDXLabelVCL& aLabel, std::initializer_list<TQDXBaseItem*> aItems) {
    aLabel.ClearSelection(false);
    for (TQDXBaseItem* item : aItems)
        aLabel.AddToSelection(item, true);
}

const TRefusedCell kCells[] = {
    {"the identifier of a rectangle",
     [](TQDXLabelVCL& l) {
         Rect(l, 1000)->SetID(QStringLiteral("Taken"));
         SelectOnly(l, {Rect(l, 30000)});
         return TQDXInsTypeBase::iyID;
     },
     "Taken", std::nullopt, "RepeatID"},
    {"the identifier of a point",
     [](TQDXLabelVCL& l) {
         TQDXFactory::AddBasePoint(&l, 1000, 1000);
         SelectOnly(l, {TQDXFactory::AddBasePoint(&l, 5000, 5000)});
         return TQDXInsTypeBase::iyID;
     },
     "Point", std::nullopt, "RepeatID"},
    {"the identifier of a text",
     [](TQDXLabelVCL& l) {
         Rect(l, 1000)->SetID(QStringLiteral("Lot 7"));
         TQDXText* text = TQDXFactory::AddBaseText(&l, 5000, 30000);
         text->SetText(QStringLiteral("Lot"));
         SelectOnly(l, {text});
         return TQDXInsTypeBase::iyID;
     },
     "Lot 7", std::nullopt, "RepeatID"},
    // "9" is taken by both as it is typed, "99" is beyond the range: each keeps its own width.
    {"the pen width of two rectangles",
     [](TQDXLabelVCL& l) {
         TQDXRectangle* thin = Rect(l, 1000);
         TQDXRectangle* wide = Rect(l, 30000);
         thin->SetPenWidth(0.5f);
         wide->SetPenWidth(1.5f);
         SelectOnly(l, {thin, wide});
         return TQDXInsTypeBase::iyBorder;
     },
     "99", Qt::Key_Return, nullptr},
};

void PrintTo(const TRefusedCell& aCell, std::ostream* aOut) {
    *aOut << aCell.name;
}

// The cell, and whether the label keeps an undo history.
class RefusedCells : public InspectorTest,
                     public ::testing::WithParamInterface<std::tuple<TRefusedCell, bool>> {};

TEST_P(RefusedCells, TypedKeyByKeyAfterASaveLeaveTheDocumentAsItWas) {
    const auto& [cell, history] = GetParam();
    if (!history) fLabel->SetOptions(fLabel->Options().Exclude(TQDXLabelOption::loUndoRedo));
    TQDXInsTypeBase group{};
    {
        // Laid out as a load lays them out.
        TQDXUpdateBatch batch(*fLabel, true);
        group = cell.make(*fLabel);
    }
    const int row = RowOf(group);
    ASSERT_GE(row, 0);
    qdx::test::TTempFiles files;
    fLabel->SaveDocumentFile(files.Path(QStringLiteral("saved.eti")), TQDXExt::lfBin);
    fLabel->SealUndo();
    const QByteArray saved = SavedDocument(*fLabel);
    const auto stacks = UndoStacks(*fLabel);
    const std::string rows = fInspector->Rows().dump(1);
    ASSERT_FALSE(fLabel->Modified());

    const auto watch = TModalWatch::CloseMessageBoxes();
    // Opened with its text selected, as a double click leaves it: what is typed replaces it.
    ClickCell(row, 1);
    QTest::mouseDClick(fInspector->viewport(), Qt::LeftButton, {}, CellCentre(row, 1));
    ASSERT_TRUE(Box().fEditing);
    Type(cell.typed);
    if (cell.end) Key(*cell.end);

    ASSERT_EQ(watch->Texts.size(), 1) << watch->Texts.join(u'|').toStdString();
    if (cell.message != nullptr) {
        EXPECT_EQ(watch->Texts.front(), TQDXMsg::GetErrorValue(QString::fromLatin1(cell.message)));
    }
    EXPECT_FALSE(Box().fEditing);
    EXPECT_TRUE(SavedDocument(*fLabel) == saved) << "every item holds what it held";
    EXPECT_FALSE(fLabel->Modified());
    EXPECT_EQ(UndoStacks(*fLabel), stacks);
    EXPECT_EQ(fInspector->Rows().dump(1), rows) << "the rows show what the items hold";
}

// A cell's first value cuts off the steps to redo, as every new step does; a cell that leaves no
// step of its own, refused or given back its value by Escape, gives them back.
TEST_F(InspectorTest, ACellThatLeavesNoStepKeepsTheStepsToRedo) {
    TQDXRectangle* rect = Rect(*fLabel, 1000);
    const auto watch = TModalWatch::CloseMessageBoxes();
    for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        rect->SetPenWidth(0.5f);
        fLabel->SealUndo();
        rect->SetPenWidth(0.7f);
        fLabel->SealUndo();
        fLabel->Undo();
        Select(rect);
        const auto stacks = UndoStacks(*fLabel);
        ASSERT_EQ(stacks.redoCount, 1u);
        const int row = RowOf(TQDXInsTypeBase::iyBorder);
        ASSERT_GE(row, 0);
        ClickCell(row, 1);
        ASSERT_TRUE(Box().fEditing);
        Type("3");
        ASSERT_EQ(UndoStacks(*fLabel).redoCount, 0u) << "the value typed starts a new branch";
        // 399 is beyond the row's range.
        if (close == Qt::Key_Return) Type("99");
        Key(close);
        EXPECT_FALSE(Box().fEditing);
        EXPECT_FLOAT_EQ(rect->GetPenWidth(), 0.5f);
        EXPECT_EQ(UndoStacks(*fLabel), stacks);
        fLabel->Redo();
        EXPECT_FLOAT_EQ(rect->GetPenWidth(), 0.7f) << "the step to redo is the one it found";
    }
}

INSTANTIATE_TEST_SUITE_P(Inspector, RefusedCells,
                         ::testing::Combine(::testing::ValuesIn(kCells), ::testing::Bool()),
                         [](const auto& aInfo) {
                             std::string name;
                             bool upper = true;
                             for (const char c : std::string(std::get<0>(aInfo.param).name)) {
                                 if (c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(c)) : c;
                                 upper = false;
                             }
                             return name + (std::get<1>(aInfo.param) ? "" : "WithoutHistory");
                         });

} // namespace
} // namespace qdx::vcl::test
