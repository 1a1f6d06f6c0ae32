// A quarter turn of a drawing moves every item's points and bounds in one pass: the shapes (boxes,
// rings, ellipses, polygons), which turn back exactly, keep no record for the undo and are not
// drawn again to be measured, their kind's bound standing for what they draw; the others (a text,
// a box whose corners the turned height bounds, a link) turn as before. Each item stands where
// the turn puts it, draws within what the label keeps of it, is found there by the bounds index,
// and Undo and Redo give each item's record back to the bit.

#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/preview/preview_fixture.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QByteArray>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

bool KeptHolds(const TQDXRect& aInner, const TQDXRect& aOuter) {
    return aInner.Left >= aOuter.Left && aInner.Top >= aOuter.Top && aInner.Right <= aOuter.Right &&
           aInner.Bottom <= aOuter.Bottom;
}

std::vector<std::pair<int64_t, int64_t>> StoredPoints(const TQDXBaseItem& aItem) {
    std::vector<std::pair<int64_t, int64_t>> points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i)
        points.emplace_back(aItem.GetPoint(i).bX(), aItem.GetPoint(i).bY());
    return points;
}

// aPoints turned with a sheet of aWidth x aHeight base units (before the turn), a box's two
// corners put back in order.
std::vector<std::pair<int64_t, int64_t>>
TurnedPoints(std::vector<std::pair<int64_t, int64_t>> aPoints, bool aLeft, int64_t aWidth,
             int64_t aHeight) {
    for (auto& [x, y] : aPoints)
        std::tie(x, y) = aLeft ? std::pair{y, aWidth - x} : std::pair{aHeight - y, x};
    if (aPoints.size() == 2) {
        auto& a = aPoints[0];
        auto& b = aPoints[1];
        if (b.first < a.first) std::swap(a.first, b.first);
        if (b.second < a.second) std::swap(a.second, b.second);
    }
    return aPoints;
}

TQDXRect BoxAbout(const std::vector<std::pair<int64_t, int64_t>>& aPoints) {
    TQDXRect box =
        TQDXRect::Create(aPoints[0].first, aPoints[0].second, aPoints[0].first, aPoints[0].second);
    for (const auto& [x, y] : aPoints)
        box = TQDXRect::Create(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
                               std::max(box.Bottom, y));
    return box;
}

class TurnedShapes : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        fLabel.New();
        test::UseSheet(fLabel, {120, 80, 120, 80, 1, 1, 0, 0});
        fShapes = {TQDXFactory::AddRectangle(&fLabel, 10, 10, 30, 12),
                   TQDXFactory::AddCircle(&fLabel, 60, 30, 8),
                   TQDXFactory::AddEllipse(&fLabel, 90, 20, 12, 5),
                   TQDXFactory::AddPolygon(&fLabel, {20, 50, 45, 55, 30, 70, 15, 66})};
        fShapes[0]->SetPenWidth(1.5f);
        // 8 mm corners on a box 12 mm wide and 30 mm high: the turned height bounds them.
        auto* rounded = TQDXFactory::AddRectangle(&fLabel, 70, 40, 12, 30);
        rounded->SetRadio(8);
        auto* text = TQDXFactory::AddBaseText(&fLabel, 50000, 5000);
        text->SetText(QStringLiteral("Turned"));
        fOthers = {rounded, text};
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        fLabel.CalcPending();
        // Every item measured as a view that drew them would have it.
        for (TQDXBaseItem* item : All())
            fLabel.KeptDrawnBounds(*item);
    }

    std::vector<TQDXBaseItem*> All() const {
        std::vector<TQDXBaseItem*> all = fShapes;
        all.insert(all.end(), fOthers.begin(), fOthers.end());
        return all;
    }

    // Each item draws within what the label keeps of it, and the index finds it there.
    void ExpectKeptDrawing(const char* aWhen) {
        for (TQDXBaseItem* item : All()) {
            const TQDXRect kept = fLabel.KeptDrawnBounds(*item);
            EXPECT_TRUE(KeptHolds(item->DrawnBounds(), kept))
                << aWhen << " " << NameItem(item->ItemType()).toStdString();
            const std::vector<TQDXBaseItem*> found = fLabel.ItemsReaching({item->BoundsRect()});
            EXPECT_NE(std::find(found.begin(), found.end(), item), found.end())
                << aWhen << " " << NameItem(item->ItemType()).toStdString();
        }
    }

    // The label turned left, then right, each turn undone and redone, aExpect checking after
    // each step.
    void TurnEachWay(const std::function<void(const char* aWhen)>& aExpect) {
        for (const bool left : {true, false}) {
            SCOPED_TRACE(left ? "left" : "right");
            left ? fLabel.RotateLeft() : fLabel.RotateRight();
            aExpect("turned");
            fLabel.Undo();
            aExpect("undone");
            fLabel.Redo();
            aExpect("redone");
        }
    }

    TQDXLabelVCL fLabel;
    std::vector<TQDXBaseItem*> fShapes;
    std::vector<TQDXBaseItem*> fOthers;
};

TEST_F(TurnedShapes, EveryItemStandsTurnedAndUndoGivesItBack) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const int64_t width = fLabel.Measure()->BaseWidth(),
                      height = fLabel.Measure()->BaseHeight();
        std::vector<QByteArray> before;
        std::vector<std::vector<std::pair<int64_t, int64_t>>> points;
        for (const TQDXBaseItem* item : All()) {
            before.push_back(ItemRecord(*item));
            points.push_back(StoredPoints(*item));
        }
        left ? fLabel.RotateLeft() : fLabel.RotateRight();
        // The shapes are not drawn again to be measured.
        const uint64_t measures = fLabel.DrawnMeasures();
        for (const TQDXBaseItem* shape : fShapes)
            fLabel.KeptDrawnBounds(*shape);
        EXPECT_EQ(fLabel.DrawnMeasures(), measures);
        ExpectKeptDrawing("turned");
        for (size_t i = 0; i < fShapes.size(); ++i) {
            const auto turned = TurnedPoints(points[i], left, width, height);
            EXPECT_EQ(StoredPoints(*fShapes[i]), turned)
                << NameItem(fShapes[i]->ItemType()).toStdString();
            EXPECT_EQ(fShapes[i]->BoundsRect(), BoxAbout(turned))
                << NameItem(fShapes[i]->ItemType()).toStdString();
        }
        // The rounded box's corners are bounded by its turned height.
        EXPECT_EQ(static_cast<TQDXRectangle*>(fOthers[0])->GetBaseRadio(),
                  fLabel.SetVal(static_cast<TQDXRectangle*>(fOthers[0])->GetHeight() / 2, false));
        std::vector<QByteArray> turned;
        for (const TQDXBaseItem* item : All())
            turned.push_back(ItemRecord(*item));

        fLabel.Undo();
        const std::vector<TQDXBaseItem*> all = All();
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(ItemRecord(*all[i]), before[i])
                << "undone " << NameItem(all[i]->ItemType()).toStdString();
        ExpectKeptDrawing("undone");
        fLabel.Redo();
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(ItemRecord(*all[i]), turned[i])
                << "redone " << NameItem(all[i]->ItemType()).toStdString();
        ExpectKeptDrawing("redone");
        fLabel.Undo();
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(ItemRecord(*all[i]), before[i])
                << "undone again " << NameItem(all[i]->ItemType()).toStdString();
    }
}

// The index turns the entries of the shapes with them, without asking them: what it keeps of each
// after the turn, its Undo and Redo is what the shape's kind bounds it by as it stands.
TEST_F(TurnedShapes, TheIndexKeepsTheBoundOfEveryShapeAsItStands) {
    const auto expectBounds = [&](const char* aWhen) {
        for (const TQDXBaseItem* shape : fShapes) {
            const std::optional<TQDXRect> bound = shape->InkBound();
            ASSERT_TRUE(bound.has_value());
            EXPECT_EQ(fLabel.KeptDrawnBounds(*shape), *bound)
                << aWhen << " " << NameItem(shape->ItemType()).toStdString();
        }
    };
    TurnEachWay(expectBounds);
}

// Hundreds of shapes fill the index's entries block after block: after a turn, its Undo and Redo,
// a search about any of them finds what its kept drawing meets, as a pass over every entry would.
TEST_F(TurnedShapes, TheIndexFindsHundredsOfTurnedShapesWhereTheyNowDraw) {
    fLabel.BeginUpdate(false);
    for (int i = 0; i < 600; ++i)
        TQDXFactory::AddRectangle(&fLabel, 2 + (i % 30) * 3.8f, 2 + (i / 30) * 3.8f, 2, 2);
    fLabel.EndUpdate();
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    const auto expectFound = [&](const char* aWhen) {
        std::vector<TQDXBaseItem*> items;
        for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
            items.push_back(fLabel.GetItem(i));
        for (size_t probe = 0; probe < items.size(); probe += 37) {
            const TQDXRect b = items[probe]->BoundsRect();
            const TQDXRect area =
                TQDXRect::Create(b.Left - 3000, b.Top - 3000, b.Right + 3000, b.Bottom + 3000);
            std::vector<TQDXBaseItem*> meeting;
            for (TQDXBaseItem* item : items) {
                const TQDXRect k = fLabel.KeptDrawnBounds(*item);
                if (k.Left <= area.Right && k.Right >= area.Left && k.Top <= area.Bottom &&
                    k.Bottom >= area.Top)
                    meeting.push_back(item);
            }
            EXPECT_EQ(fLabel.ItemsReaching({area}), meeting) << aWhen << " about item " << probe;
        }
    };
    expectFound("made");
    TurnEachWay(expectFound);
}

} // namespace
} // namespace qdx::vcl
