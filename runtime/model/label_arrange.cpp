// Arrangement of the selected items: same size, spacing, centring, edge alignment, and the
// measures of the selection.

#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/change_step.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace qdx {

namespace {

bool Horz(TQDXAlignType aDir) {
    return aDir == TQDXAlignType::anHorz;
}

// The near and far edge of a rectangle along one axis.
int64_t Low(const TQDXRect& aRect, TQDXAlignType aDir) {
    return Horz(aDir) ? aRect.Left : aRect.Top;
}

int64_t High(const TQDXRect& aRect, TQDXAlignType aDir) {
    return Horz(aDir) ? aRect.Right : aRect.Bottom;
}

int64_t Extent(const TQDXRect& aRect, TQDXAlignType aDir) {
    return High(aRect, aDir) - Low(aRect, aDir);
}

bool Alignable(const TQDXBaseItem* aItem, TQDXAlignType aDir) {
    return aItem->AlignTypes().Contains(aDir);
}

std::pair<int64_t, int64_t> Span(const TQDXBaseItem* aItem, TQDXAlignType aDir) {
    int64_t low = 0, high = 0;
    aItem->AlignPoints(aDir, low, high);
    return {low, high};
}

// Every arranging move goes through BaseMove, which records its undo entry.
void MoveAlong(TQDXBaseItem* aItem, TQDXAlignType aDir, int64_t aDelta) {
    aItem->BaseMove(Horz(aDir) ? aDelta : 0, Horz(aDir) ? 0 : aDelta, 0, 0, TQDXMoveOpt::moAll,
                    true);
}

bool EqualSided(const TQDXBaseItem* aItem) {
    return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktEqualSided);
}

// The label's real size along one axis: the sheet's label size times the drawing scale.
int64_t LabelSize(const TQDXMeasure& aMeasure, TQDXAlignType aDir) {
    return aMeasure.GetSize(
        Horz(aDir) ? TQDXMeasureType::mtLabelWidth : TQDXMeasureType::mtLabelHeight, true);
}

IQDXSize* Sized(TQDXBaseItem* aItem) {
    if (HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktControlPoints)) return nullptr;
    return dynamic_cast<IQDXSize*>(aItem);
}

} // namespace

// In one batch: the document is marked changed, the links follow their ends and the grips are
// refilled. Moves that left every item where it was leave no step; the others restart the
// crossings cache.
void TQDXBaseLabel::ArrangeMoves(const std::function<void()>& aMoves) {
    TChangeStep step(*this);
    {
        TQDXUpdateBatch batch(*this, true);
        aMoves();
        AddState(TQDXLabelState::lsModified);
        AddState(TQDXLabelState::lsUpdate);
        RecalcMoved(false);
        FillSelPoints();
    }
    if (step.Close()) CheckEditCrossings();
}

void TQDXBaseLabel::SameWidth() {
    SameSize(true);
}

void TQDXBaseLabel::SameHeight() {
    SameSize(false);
}

void TQDXBaseLabel::SameSize(bool aWidth) {
    const auto reference = std::find_if(fSelection.begin(), fSelection.end(),
                                        [](TQDXBaseItem* item) { return Sized(item) != nullptr; });
    if (reference == fSelection.end()) return;
    const int32_t size = aWidth ? Sized(*reference)->BaseWidth() : Sized(*reference)->BaseHeight();
    if (size <= 0) return;
    // Items of that size already have nothing to take.
    std::vector<TQDXBaseItem*> others;
    for (TQDXBaseItem* item : fSelection) {
        IQDXSize* sized = Sized(item);
        if (item == *reference || sized == nullptr) continue;
        const bool width = sized->BaseWidth() == size, height = sized->BaseHeight() == size;
        // An equal-sided kind takes the size on both sides.
        const bool done = EqualSided(item) ? width && height : (aWidth ? width : height);
        if (!done) others.push_back(item);
    }
    if (others.empty()) return;
    TChangeStep step(*this);
    {
        TQDXUpdateBatch batch(*this, true);
        for (TQDXBaseItem* item : others) {
            IQDXSize* sized = Sized(item);
            if (aWidth) {
                sized->SetBaseWidth(size);
                if (EqualSided(item)) sized->SetBaseHeight(size);
            } else {
                sized->SetBaseHeight(size);
                if (EqualSided(item)) sized->SetBaseWidth(size);
            }
            // Laid out within the step, as a reload lays it out: a kind whose size follows its
            // content settles to that size, which is then what is saved, read back and redone.
            item->StateCalc();
        }
        RecalcMoved(true);
    }
    if (!step.Close()) return;
    FillSelPoints();
    ChangeValue(TQDChange::chSelect);
}

void TQDXBaseLabel::SpaceHorizontal(float aGap) {
    SpaceAlong(TQDXAlignType::anHorz, aGap);
}

void TQDXBaseLabel::SpaceVertical(float aGap) {
    SpaceAlong(TQDXAlignType::anVert, aGap);
}

void TQDXBaseLabel::SpaceAlong(TQDXAlignType aDir, float aGap) {
    if (fSelection.empty()) return;

    // One item is centred on the label, whose real size is the sheet's times the drawing scale.
    if (fSelection.size() == 1) {
        TQDXBaseItem* item = fSelection.front();
        if (!Alignable(item, aDir)) return;
        const TQDXRect r = item->BoundsRect();
        const int64_t move = (LabelSize(*fMeasure, aDir) - Extent(r, aDir)) / 2 - Low(r, aDir);
        if (move != 0) ArrangeMoves([&] { MoveAlong(item, aDir, move); });
        return;
    }

    // Alignable items first, in ascending order of their minimum; the others keep their order
    // behind them.
    std::stable_sort(fSelection.begin(), fSelection.end(),
                     [aDir](const TQDXBaseItem* a, const TQDXBaseItem* b) {
                         const bool la = Alignable(a, aDir), lb = Alignable(b, aDir);
                         if (la != lb) return la;
                         return la && Span(a, aDir).first < Span(b, aDir).first;
                     });
    std::vector<TQDXBaseItem*> work;
    for (TQDXBaseItem* item : fSelection)
        if (Alignable(item, aDir)) work.push_back(item);
    if (work.size() < 3) return;

    if (aGap != -1.0f) {
        const int64_t gap = SetValue(aGap, fUnits);
        ArrangeMoves([&] {
            if (Horz(aDir)) {
                for (size_t i = 1; i < work.size(); ++i) {
                    const int64_t target = Span(work[i - 1], aDir).second + gap;
                    const int64_t move = target - Low(work[i]->BoundsRect(), aDir);
                    if (move != 0) MoveAlong(work[i], aDir, move);
                }
            } else {
                int64_t end = Span(work.front(), aDir).second;
                for (size_t i = 1; i < work.size(); ++i) {
                    const auto [low, high] = Span(work[i], aDir);
                    const int64_t move = end + gap - low;
                    MoveAlong(work[i], aDir, move);
                    end = high + move;
                }
            }
        });
        return;
    }

    int64_t free = Low(work.back()->BoundsRect(), aDir) - High(work.front()->BoundsRect(), aDir);
    for (size_t i = 1; i + 1 < work.size(); ++i)
        free -= Extent(work[i]->BoundsRect(), aDir);
    if (free <= 0) return;
    const int64_t gap = free / static_cast<int64_t>(work.size() - 1);
    ArrangeMoves([&] {
        for (size_t i = 1; i + 1 < work.size(); ++i) {
            const int64_t target = High(work[i - 1]->BoundsRect(), aDir) + gap;
            const int64_t move = target - Low(work[i]->BoundsRect(), aDir);
            if (move != 0) MoveAlong(work[i], aDir, move);
        }
    });
}

void TQDXBaseLabel::CenterHorizontal() {
    CenterAlong(TQDXAlignType::anHorz);
}

void TQDXBaseLabel::CenterVertical() {
    CenterAlong(TQDXAlignType::anVert);
}

// Several items are centred on the first of them; a single one on the label, at its real size.
void TQDXBaseLabel::CenterAlong(TQDXAlignType aDir) {
    if (fSelection.empty()) return;
    const bool single = fSelection.size() == 1;
    const TQDXRect first = fSelection.front()->BoundsRect();
    const int64_t centre =
        single ? LabelSize(*fMeasure, aDir) / 2 : Low(first, aDir) + Extent(first, aDir) / 2;
    ArrangeMoves([&] {
        for (size_t i = single ? 0 : 1; i < fSelection.size(); ++i) {
            const TQDXRect r = fSelection[i]->BoundsRect();
            MoveAlong(fSelection[i], aDir, centre - Low(r, aDir) - Extent(r, aDir) / 2);
        }
    });
}

void TQDXBaseLabel::AlignObjects(TQDXObjectAlign aType) {
    if (fSelection.size() < 2) return;
    using enum TQDXObjectAlign;
    const TQDXAlignType dir =
        aType == oaLeft || aType == oaRight ? TQDXAlignType::anHorz : TQDXAlignType::anVert;
    const bool nearEdge = aType == oaLeft || aType == oaTop;
    const auto edge = [&](const TQDXRect& r) { return nearEdge ? Low(r, dir) : High(r, dir); };
    const int64_t target = edge(fSelection.front()->BoundsRect());
    TChangeStep step(*this);
    {
        TQDXUpdateBatch batch(*this, true);
        for (size_t i = 1; i < fSelection.size(); ++i)
            MoveAlong(fSelection[i], dir, target - edge(fSelection[i]->BoundsRect()));
        RecalcMoved(false);
    }
    if (!step.Close()) return;
    AddState(TQDXLabelState::lsModified);
    FillSelPoints();
    ChangeValue(TQDChange::chSelect);
    CheckEditCrossings();
}

int64_t TQDXBaseLabel::SelectionBounds(int16_t aType) const {
    if (fSelection.empty() || aType < 1 || aType > 4) return -1;
    const auto value = [aType](const TQDXRect& r) {
        switch (aType) {
        case 1:
            return r.Left;
        case 2:
            return r.Right;
        case 3:
            return r.Top;
        default:
            return r.Bottom;
        }
    };
    int64_t result = value(fSelection.front()->BoundsRect());
    for (const TQDXBaseItem* item : fSelection) {
        const int64_t v = value(item->BoundsRect());
        result = aType == 1 || aType == 3 ? std::min(result, v) : std::max(result, v);
    }
    return result;
}

float TQDXBaseLabel::SizeSelection(int16_t aType) const {
    if (fSelection.size() != 1) return -1.0f;
    const TQDXRect r = fSelection.front()->BoundsRect();
    switch (aType) {
    case 1:
        return GetValue(r.Left, fUnits);
    case 2:
        return GetValue(r.Right, fUnits);
    case 3:
        return GetValue(r.Top, fUnits);
    case 4:
        return GetValue(r.Bottom, fUnits);
    default:
        return -1.0f;
    }
}

} // namespace qdx
