#pragma once

// Item kinds for tests: the runtime classes with the operations a renderer would supply. Draw
// counts its calls; Print, WriteSVG and CheckProp do nothing; the centre is point 1.

#include "runtime/core/draw_target.h"
#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/point.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "support/kind_doubles.h"

namespace qdx::test {

// Adds what the renderer class of a kind adds: Draw and Print.
template <class TBase> class TDrawn : public TBase {
public:
    using TBase::TBase;

    void Draw(TQDXBaseDraw&) override { ++fDraws; }
    void Print(TQDXBaseDraw&) override {}

    int fDraws = 0;
};

// Adds, besides Draw and Print, what every concrete kind supplies.
template <class TBase> class TKind : public TDrawn<TBase> {
public:
    using TDrawn<TBase>::TDrawn;

    void WriteSVG(QStringList&, QStringList&, TQDXExportSVG, float, bool) override {}
    TQDXBase CenterPoint() const override {
        return TQDXBase::Create(this->GetPoint(1).bX(), this->GetPoint(1).bY());
    }
    void CheckProp(TQDXInpectorBaseTypes&, TQDXInpectorTypes&) override {}
};

// Any kind on the bare item base; its record starts with its type number as the kinds' do, and
// data binding can be switched on as a data-bound kind would answer it.
class TKindItem : public TKind<TQDXBaseItem> {
public:
    TKindItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview = false)
        : TKind<TQDXBaseItem>(aOwner, aType, aPreview) {}

    bool GetIsData() const override { return aIsData; }
    void WriteData(TBinaryWriter& aWriter) const override {
        aWriter.WriteInt32(Ord(fItemType));
        TQDXBaseItem::WriteData(aWriter);
    }
    void SetIsData(bool aValue) { aIsData = aValue; }
    // Points of a growing kind, as the editor adds them.
    void SetPoints(const TQDXPtoA& aPoints) { fPoints = aPoints; }
};

class TArea : public TKind<TQDX2DItem> {
public:
    TArea(TQDXBaseLabel* aOwner, TQDXItemType aType = TQDXItemType::itRectangle)
        : TKind<TQDX2DItem>(aOwner, aType, false) {}

    void WriteData(TBinaryWriter& aWriter) const override {
        aWriter.WriteInt32(Ord(fItemType));
        TQDX2DItem::WriteData(aWriter);
    }
};

using TPoint = THeadless<TQDXBasePoint>;
using TCircle = THeadless<TQDXBaseCircle>;
using TArc = THeadless<TQDXBaseArc>;
using TEllipse = THeadless<TQDXBaseEllipse>;

// Sets points from base-unit pairs and updates the bounds.
inline void Place(TQDXBaseItem& aItem, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    int32_t i = 0;
    for (const auto& [x, y] : aPoints)
        aItem.SetBase(++i, x, y);
    aItem.UpdateBounds();
}

} // namespace qdx::test
