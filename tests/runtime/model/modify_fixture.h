#pragma once

// The trim fixture's label with the rest of the factory the modify tools use (polygons,
// rectangles, circles, sectors, ellipses), a count of grip rebuilds and of undo commands, and the
// action's distance points for offset copies.

#include "trim_fixture.h"

#include "runtime/editing/act.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/sector.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qdx::test {

using TModifySegs = std::vector<TTrimPoints>;

class TModifyLabel : public TTrimLabel {
public:
    TQDXBaseItem* AddBasePolygon(const std::vector<int64_t>& aPoints) override {
        TTrimPoints points;
        for (size_t i = 0; i + 1 < aPoints.size(); i += 2)
            points.emplace_back(aPoints[i], aPoints[i + 1]);
        return Polygon(points);
    }
    TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Rect(x, y, x + w, y + h);
    }
    TQDXBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t aRadius) override {
        return Circle(cx, cy, aRadius);
    }
    TQDXBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                float aSweep) override {
        auto* sector = new THeadless<TQDXBaseSector>(this, false);
        PutPoints(*sector, {{cx - aRadius, cy - aRadius}, {cx + aRadius, cy + aRadius}});
        sector->SetAngleStart(aStart);
        sector->SetAngleGap(aSweep);
        return sector;
    }
    TQDXBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override {
        auto* ellipse = new THeadless<TQDXBaseEllipse>(this, false);
        PutPoints(*ellipse, {{cx - rx, cy - ry}, {cx + rx, cy + ry}});
        return ellipse;
    }
    void FillSelPoints() override {
        ++fGripRebuilds;
        TTrimLabel::FillSelPoints();
    }

    // Any kind through the headless factory, its points set in order.
    TQDXBaseItem* Make(TQDXItemType aType, const TTrimPoints& aPoints) {
        TQDXBaseItem* item = Kind(aType);
        PutPoints(*item, aPoints);
        return item;
    }
    TQDXBaseItem* Arc3(const TTrimPoints& aHandles) {
        return AddBaseArc(aHandles[0].first, aHandles[0].second, aHandles[1].first,
                          aHandles[1].second, aHandles[2].first, aHandles[2].second);
    }
    static void PutPoints(TQDXBaseItem& aItem, const TTrimPoints& aPoints) {
        int32_t i = 0;
        for (const auto& [x, y] : aPoints)
            aItem.SetBase(++i, x, y);
        aItem.UpdateBounds();
    }
    // Whether the label is inside an update batch.
    bool Updating() const { return HasState(TQDXLabelState::lsUpdating); }
    // The commands on the undo stack.
    size_t UndoCount() const { return fUndo.size(); }

    int fGripRebuilds = 0;
};

// The editor's action is shared by the process: each test sets its own and leaves none.
class TModifyAction {
public:
    explicit TModifyAction(TQDXEdAction aAction, TQDXEdState aState = TQDXEdState::edPickPoint) {
        TAct::Reset();
        TAct::fCurAction = aAction;
        TAct::fCurState = aState;
    }
    ~TModifyAction() { TAct::Reset(); }

    // Points 0 and 1 of the action, whose distance is the offset distance; point 0 alone is
    // the first pick of a join.
    static void Points(const TTrimPoints& aPoints) {
        TAct::fPoints.clear();
        for (const auto& [x, y] : aPoints)
            TAct::fPoints.emplace_back(x, y, true);
    }
};

// Runs the offset pick at (aX, aY) with aBase selected and the distance aD; answers the copy,
// nullptr when none was made. The pick always ends the action.
inline TQDXBaseItem* OffsetPick(TModifyLabel& aLabel, TQDXBaseItem* aBase, int64_t aD, int64_t aX,
                                int64_t aY) {
    TModifyAction action(TQDXEdAction::eaEquidist, TQDXEdState::edPickSide);
    TModifyAction::Points({{0, 0}, {0, aD}});
    aLabel.Edges({aBase});
    const int32_t before = aLabel.GetItemsCount();
    EXPECT_FALSE(aLabel.UpdateCurAction(aBase, aX, aY));
    EXPECT_EQ(aLabel.GetSelectionCount(), 0);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
    if (aLabel.GetItemsCount() == before) return nullptr;
    EXPECT_EQ(aLabel.GetItemsCount(), before + 1);
    return aLabel.GetItem(aLabel.GetItemsCount());
}

} // namespace qdx::test
