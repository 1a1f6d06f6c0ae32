// A kind that bounds its drawing without drawing it (TQDXBaseItem::InkBound) draws within that
// bound at every pen, fill, line type, corner radius, state and size: a view skips measuring it
// where the bound does not reach, so ink beyond it would go undrawn there.

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "support/visual/gui.h"
#include "support/visual/kinds_made.h"
#include "visual/component/label_vcl.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

bool Within(const TQDXRect& aInner, const TQDXRect& aOuter) {
    return aInner.Left >= aOuter.Left && aInner.Top >= aOuter.Top && aInner.Right <= aOuter.Right &&
           aInner.Bottom <= aOuter.Bottom;
}

TEST(InkBound, KindsThatBoundTheirDrawingDrawWithinTheBound) {
    test::UseGui();
    int bounded = 0;
    for (const test::TKindMade& kind : test::KindsMade()) {
        TQDXLabelVCL label;
        TQDXBaseItem* item = kind.fMake(label);
        item->CalcValues(0);
        if (!item->DrawsWithinPenReach()) {
            EXPECT_FALSE(item->InkBound()) << kind.fName;
            continue;
        }
        ++bounded;
        auto* stroke = dynamic_cast<IQDXStroke*>(item);
        auto* back = dynamic_cast<IQDXBack*>(item);
        auto* style = dynamic_cast<IQDXStyle*>(item);
        auto* round = dynamic_cast<IQDXRadio*>(item);
        const int64_t x = item->GetPoint(1).bX(), y = item->GetPoint(1).bY();
        // A box of 1 x 1 mm, one thinner than most pens and one of 100 x 60 mm.
        for (const auto& [w, h] : {std::pair{1000, 1000}, {300, 5000}, {100000, 60000}})
            for (const float pen : {0.0f, 0.1f, 0.5f, 2.0f, 8.0f, 15.0f, 40.0f})
                for (const bool filled : {false, true})
                    for (const TQDLineType line :
                         {TQDLineType::iiSolid, TQDLineType::ii0505, TQDLineType::ii411})
                        for (const float radius : {0.0f, 3.0f})
                            for (const TQDXItemState state :
                                 {TQDXItemState::isNormal, TQDXItemState::isSelected}) {
                                if (item->NumPoints() >= 2) item->SetBase(2, x + w, y + h);
                                if (stroke != nullptr) stroke->SetPenWidth(pen);
                                if (back != nullptr) back->SetFilled(filled);
                                if (style != nullptr) style->SetLineType(line);
                                if (round != nullptr) round->SetRadio(radius);
                                label.SetSelection(item, state);
                                // Stored without layout: the bounds follow the points here.
                                item->UpdateBounds();
                                const std::optional<TQDXRect> bound = item->InkBound();
                                // A circle of no radius is a point, which may draw anywhere.
                                const TQDXRect b = item->BoundsRect();
                                if (b.Left == b.Right && b.Top == b.Bottom) {
                                    EXPECT_FALSE(bound) << kind.fName;
                                    continue;
                                }
                                ASSERT_TRUE(bound) << kind.fName;
                                EXPECT_TRUE(Within(item->DrawnBounds(), *bound))
                                    << kind.fName << " " << w << " x " << h << " pen " << pen
                                    << " filled " << filled << " line " << static_cast<int>(line)
                                    << " radius " << radius << " state " << static_cast<int>(state);
                            }
    }
    EXPECT_GT(bounded, 0);
}

} // namespace
} // namespace qdx::vcl
