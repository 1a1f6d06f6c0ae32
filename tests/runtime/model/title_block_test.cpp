/*
 * Checks the title block that FillBoxLayer draws on a label's box layer: lines, frames and texts
 * for flowcharts and drawings, nothing in the other modes. Called with true it replaces the items
 * of that layer; with false it rewrites the texts of a block already there, or builds one if there
 * is none. The tests set mode, paper, scale, title and author first, since the block takes them
 * over only when FillBoxLayer runs. They then look at the items by position or identifier, and
 * step through undo and redo. The label class at the top supplies real items for both the building
 * and the undo.
 */
#include "label_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// A label that makes real lines, rectangles and texts, and recreates them as such on undo.
class TTitleBlockLabel : public TTestLabel {
public:
    TTitleBlockLabel(TQDXEditorMode aMode, float aPaperW, float aPaperH) {
        SetEditorMode(aMode);
        Measure()->SetPaperSizeMM(aPaperW, aPaperH);
    }

    TQDXBaseItem* AddBaseText(int64_t x, int64_t y) override {
        TQDXBaseItem* text = CreateHeadlessItem(this, TQDXItemType::itText, false);
        // A text has a single point, its anchor.
        Place(*text, {{x, y}});
        return text;
    }
    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        // The stream starts with the version and the item type, and both must be taken in this
        // order before the item can be created. Read then continues from where the reader stands.
        const int32_t version = reader.ReadInt32();
        // Open while the item is created and read, so that both belong to one update.
        TQDXUpdateBatch batch(*this, true);
        const auto type = static_cast<TQDXItemType>(reader.ReadInt32());
        CreateHeadlessItem(this, type, false)->Read(version, reader, TQDXReadType::rdNormal);
    }

    // Lists the identifiers in item order, so comparing the list checks the order of creation too.
    // Items are numbered from 1.
    QStringList IDs() const {
        QStringList ids;
        for (int32_t i = 1; i <= GetItemsCount(); ++i)
            ids.append(GetItem(i)->GetID());
        return ids;
    }
    // Compares letter case exactly, unlike the label's own lookup, and returns null if no item
    // matches.
    TQDXBaseItem* ByID(const QString& aID) const {
        for (int32_t i = 1; i <= GetItemsCount(); ++i)
            if (GetItem(i)->GetID() == aID) return GetItem(i);
        return nullptr;
    }
    QString TextOf(const QString& aID) const {
        auto* text = dynamic_cast<IQDXText*>(ByID(aID));
        return text != nullptr ? text->GetText() : QStringLiteral("<none>");
    }
};

using TTitleBlockXY = std::pair<int64_t, int64_t>;

TTitleBlockXY TitleBlockPoint(const TQDXBaseItem& aItem, int32_t aIndex) {
    return {aItem.GetPoint(aIndex).bX(), aItem.GetPoint(aIndex).bY()};
}

TEST(TitleBlock, FlowchartGetsTwoLinesTwoFramesTitleAndAuthor) {
    TTitleBlockLabel label(TQDXEditorMode::emFlowChart, 297, 210);
    label.Measure()->SetTitle(QStringLiteral("Order flow"));
    label.Measure()->SetAuthor(QStringLiteral("R. Doe"));
    label.FillBoxLayer(true);

    // A flowchart has neither bxIDLine2 nor bxIDScale, which a drawing gets as well.
    EXPECT_EQ(label.IDs(), QStringList({"bxIDLine1", "bxIDLine3", "bxIDFrame", "bxIDPageFrame",
                                        "bxIDTitle", "bxIDAuthor"}));
    EXPECT_EQ(label.TextOf("bxIDTitle"), "Order flow");
    EXPECT_EQ(label.TextOf("bxIDAuthor"), "R. Doe");
    EXPECT_FALSE(label.HasState(TQDXLabelState::lsUpdating));
}

TEST(TitleBlock, DrawingAtScaleFiftyPlacesEveryItemByTheScale) {
    TTitleBlockLabel label(TQDXEditorMode::emDrawing, 297, 210);
    label.Measure()->SetDrawScale(50);
    label.FillBoxLayer(true);

    // Base units are thousandths of a millimetre, multiplied by the scale. An offset of 500000 is
    // therefore a margin of 10 mm on paper (500000 / 50 / 1000), and the frame, from 4500000 to
    // 500000 off the right edge, is 80 mm wide. Pen widths and font heights are expected as plain
    // values, without the factor 50.
    const int64_t w = 297000 * 50, h = 210000 * 50;
    struct TExpected {
        const char* fID;
        TQDXItemType fType;
        TTitleBlockXY fP1, fP2;
        float fPen;
    };
    const TExpected expected[] = {
        {"bxIDLine1",
         TQDXItemType::itLine,
         {w - 4500000, h - 2000000},
         {w - 500000, h - 2000000},
         0.5f},
        {"bxIDLine2",
         TQDXItemType::itLine,
         {w - 2000000, h - 2000000},
         {w - 2000000, h - 500000},
         0.5f},
        {"bxIDLine3",
         TQDXItemType::itLine,
         {w - 4500000, h - 1500000},
         {w - 2000000, h - 1500000},
         0.5f},
        {"bxIDFrame",
         TQDXItemType::itRectangle,
         {w - 4500000, h - 2500000},
         {w - 500000, h - 500000},
         1},
        {"bxIDPageFrame", TQDXItemType::itRectangle, {500000, 500000}, {w - 500000, h - 500000}, 1},
    };
    // Five lines and frames come first, then three texts.
    ASSERT_EQ(label.GetItemsCount(), 8);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].fID);
        const TQDXBaseItem* item = label.GetItem(static_cast<int32_t>(i) + 1);
        EXPECT_EQ(item->GetID(), expected[i].fID);
        EXPECT_EQ(item->ItemType(), expected[i].fType);
        EXPECT_EQ(TitleBlockPoint(*item, 1), expected[i].fP1);
        EXPECT_EQ(TitleBlockPoint(*item, 2), expected[i].fP2);
        EXPECT_EQ(item->GetColor(), 0xFF000000u);
        EXPECT_FLOAT_EQ(item->GetPenWidth(), expected[i].fPen);
    }
    auto* frame = dynamic_cast<IQDXBack*>(label.ByID("bxIDFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->GetFilled());
    // The same item seen through another interface; radius 0 means square corners.
    EXPECT_EQ(dynamic_cast<IQDXRadio*>(label.ByID("bxIDFrame"))->GetBaseRadio(), 0);

    struct TExpectedText {
        const char* fID;
        TTitleBlockXY fAnchor;
        float fHeight;
        bool fBold;
    };
    // Each anchor is the middle of its box between the lines above, which is why the texts are
    // centred both ways. The scale stands between w - 2000000 and w - 500000, so at w - 1250000,
    // and between h - 2000000 and h - 500000, so at h - 1250000.
    const TExpectedText texts[] = {
        {"bxIDScale", {w - 1250000, h - 1250000}, 8, true},
        {"bxIDTitle", {w - 2500000, h - 2250000}, 5, false},
        {"bxIDAuthor", {w - 3250000, h - 1750000}, 4, false},
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].fID);
        // The texts follow the five shapes, so the first of them is item 6.
        TQDXBaseItem* item = label.GetItem(static_cast<int32_t>(i) + 6);
        EXPECT_EQ(item->GetID(), texts[i].fID);
        EXPECT_EQ(TitleBlockPoint(*item, 1), texts[i].fAnchor);
        auto* font = dynamic_cast<IQDXFont*>(item);
        auto* align = dynamic_cast<IQDXAlign*>(item);
        ASSERT_TRUE(font != nullptr && align != nullptr);
        EXPECT_EQ(font->GetFontName(), "Verdana");
        EXPECT_FLOAT_EQ(font->GetFontHeight(), texts[i].fHeight);
        EXPECT_EQ(font->GetBold(), texts[i].fBold);
        EXPECT_EQ(align->GetHorzAlign(), TQDXHorzAlign::haCenter);
        EXPECT_EQ(align->GetVertAlign(), TQDXVertAlign::vaCenter);
    }
    EXPECT_EQ(label.TextOf("bxIDScale"), "1:50");
}

TEST(TitleBlock, RefreshRewritesOnlyTheTextsAndKeepsTheGeometry) {
    TTitleBlockLabel label(TQDXEditorMode::emDrawing, 297, 210);
    label.Measure()->SetTitle(QStringLiteral("Old title"));
    label.Measure()->SetAuthor(QStringLiteral("Author"));
    label.FillBoxLayer(true);
    // The lookup ignores letter case.
    label.ByID("bxIDTitle")->SetID(QStringLiteral("BXIDTITLE"));
    // The items themselves are remembered, as a rebuilt block would have equal identifiers but
    // other objects.
    std::vector<TQDXBaseItem*> before;
    for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
        before.push_back(label.GetItem(i));
    const auto frameEnd = TitleBlockPoint(*label.ByID("bxIDPageFrame"), 2);

    label.Measure()->SetTitle(QStringLiteral("New title"));
    // A rebuilt page frame would now end at (410000, 287000); the refresh must leave it where it
    // was.
    label.Measure()->SetPaperSizeMM(420, 297);
    label.FillBoxLayer(false);

    ASSERT_EQ(label.GetItemsCount(), static_cast<int32_t>(before.size()));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(label.GetItem(static_cast<int32_t>(i) + 1), before[i]);
    EXPECT_EQ(label.TextOf("BXIDTITLE"), "New title");
    EXPECT_EQ(label.TextOf("bxIDAuthor"), "Author");
    EXPECT_EQ(label.TextOf("bxIDScale"), "1:1");
    EXPECT_EQ(TitleBlockPoint(*label.ByID("bxIDPageFrame"), 2), frameEnd);

    // The refresh is one undo step of its own.
    label.Undo();
    // Finding the text under the changed identifier also shows that the undo took back the refresh
    // alone and not the renaming before it.
    EXPECT_EQ(label.TextOf("BXIDTITLE"), "Old title");
}

TEST(TitleBlock, MissingBoxLayerIsAppendedAndTheBlockBuiltWithoutReset) {
    TTitleBlockLabel label(TQDXEditorMode::emFlowChart, 297, 210);
    const int32_t layers = label.GetLayersCount();
    // There is no box layer yet, so even without a reset the layer is added at the end and the
    // whole block drawn.
    label.FillBoxLayer(false);

    ASSERT_EQ(label.GetLayersCount(), layers + 1);
    const TQDXLayer* box = label.GetLayer(layers + 1);
    EXPECT_EQ(box->Name(), "Box Layer");
    EXPECT_EQ(box->Options(), TQDLayerOpts({TQDLayerOp::lopVisible, TQDLayerOp::lopPrint,
                                            TQDLayerOp::lopExport, TQDLayerOp::lopBox}));
    ASSERT_EQ(label.GetItemsCount(), 6);
    for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
        EXPECT_EQ(label.GetItem(i)->Layer(), box);

    // Found again the next time: no second layer.
    label.FillBoxLayer(true);
    EXPECT_EQ(label.GetLayersCount(), layers + 1);
    EXPECT_EQ(label.GetItemsCount(), 6);
}

TEST(TitleBlock, LayerMarkedByHandServesAndItsItemsAreReplaced) {
    TTitleBlockLabel label(TQDXEditorMode::emFlowChart, 297, 210);
    TQDXLayer* first = label.GetLayer(1);
    // This is a copy, so the option takes effect only through SetOptions.
    auto options = first->Options();
    options.Include(TQDLayerOp::lopBox);
    first->SetOptions(options);
    TQDXBaseItem* own = label.AddBaseLine(0, 0, 1000, 1000);
    // Puts the line on the layer about to be reset. It is not used after FillBoxLayer, which
    // removes the items found there.
    own->SetLayer(first);
    const int32_t layers = label.GetLayersCount();

    label.FillBoxLayer(true);

    // The layer is found by its lopBox option, not by its name, so no further one is added.
    EXPECT_EQ(label.GetLayersCount(), layers);
    EXPECT_EQ(label.IDs(), QStringList({"bxIDLine1", "bxIDLine3", "bxIDFrame", "bxIDPageFrame",
                                        "bxIDTitle", "bxIDAuthor"}));
    EXPECT_EQ(label.GetItem(1)->Layer(), first);
}

TEST(TitleBlock, OtherModesGetNothing) {
    for (TQDXEditorMode mode : {TQDXEditorMode::emLabelling, TQDXEditorMode::emInteractive}) {
        SCOPED_TRACE(Ord(mode));
        TTitleBlockLabel label(mode, 100, 50);
        const int32_t layers = label.GetLayersCount();
        label.FillBoxLayer(true);
        EXPECT_EQ(label.GetLayersCount(), layers);
        EXPECT_EQ(label.GetItemsCount(), 0);
        // Not even an empty undo step may be left behind.
        EXPECT_TRUE(label.IsUndoEmpty());
    }
}

// Every old block item is freed while commands, the selection and the pending recalculations
// may still name it; undo and redo must find recreated items, never freed ones.
TEST(TitleBlock, ResetTwiceThenUndoAndRedoSwapWholeBlocks) {
    TTitleBlockLabel label(TQDXEditorMode::emDrawing, 297, 210);
    label.Measure()->SetTitle(QStringLiteral("First"));
    label.FillBoxLayer(true);
    // The reset has to drop this item from the selection when it removes the old block.
    label.SetSelection(label.ByID("bxIDFrame"), TQDXItemState::isSelected);
    label.Measure()->SetTitle(QStringLiteral("Second"));
    label.Measure()->SetPaperSizeMM(420, 297);
    label.FillBoxLayer(true);

    // Both blocks have the same identifiers in the same order, so the title and the corner of the
    // page frame are what tell them apart: 420000 - 10000 and 297000 - 10000 for the second,
    // 297000 - 10000 and 210000 - 10000 for the first.
    const QStringList block = label.IDs();
    ASSERT_EQ(block.size(), 8);
    EXPECT_EQ(label.SelectionCount(), 0);
    EXPECT_EQ(label.TextOf("bxIDTitle"), "Second");
    EXPECT_EQ(TitleBlockPoint(*label.ByID("bxIDPageFrame"), 2), TTitleBlockXY(410000, 287000));

    // Removing the old block and drawing the new one form a single step, so one undo brings the
    // first block back whole.
    label.Undo();
    EXPECT_EQ(label.IDs(), block);
    EXPECT_EQ(label.TextOf("bxIDTitle"), "First");
    EXPECT_EQ(TitleBlockPoint(*label.ByID("bxIDPageFrame"), 2), TTitleBlockXY(287000, 200000));

    label.Redo();
    EXPECT_EQ(label.IDs(), block);
    EXPECT_EQ(label.TextOf("bxIDTitle"), "Second");
    EXPECT_EQ(TitleBlockPoint(*label.ByID("bxIDPageFrame"), 2), TTitleBlockXY(410000, 287000));

    // Back to the first block, then to an empty sheet: every recreated item answers.
    label.Undo();
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 0);
    label.Redo();
    EXPECT_EQ(label.TextOf("bxIDTitle"), "First");
}

TEST(TitleBlock, TakenIdentifierRaisesWithTheBatchClosed) {
    TTitleBlockLabel label(TQDXEditorMode::emFlowChart, 297, 210);
    // The line is not on a box layer, so the reset leaves it alone, and its identifier clashes
    // with bxIDFrame because letter case is ignored.
    label.AddBaseLine(0, 0, 1000, 0)->SetID(QStringLiteral("BXIDFRAME"));

    EXPECT_THROW(label.FillBoxLayer(true), EQDXError);
    EXPECT_FALSE(label.HasState(TQDXLabelState::lsUpdating));

    // The next edit is an undo step of its own.
    TQDXBaseItem* line = label.ByID("bxIDLine1");
    ASSERT_NE(line, nullptr);
    line->SetColor(0xFF0000FF);
    const int32_t count = label.GetItemsCount();
    label.Undo();
    EXPECT_EQ(line->GetColor(), 0xFF000000u);
    // Had the batch stayed open, this undo could have taken the partly drawn block along with the
    // colour.
    EXPECT_EQ(label.GetItemsCount(), count);
}

} // namespace
} // namespace qdx::test
