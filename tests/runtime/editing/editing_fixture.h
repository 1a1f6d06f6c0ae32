/*
 * Builds test items through a label and records the change notifications an observer receives. The
 * label's factory methods construct items with the label as owner, and the item base supplies
 * empty drawing and export overrides so that any item type can be instantiated. The recorder keeps
 * change kinds in arrival order for a test to count afterwards.
 */
#pragma once

// A small concrete label with plain items of any kind, and a view that records what it is sent.

#include "runtime/core/draw_target.h"
#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/headless_items.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/observer.h"
#include "support/kind_doubles.h"
#include "support/label_stubs.h"

#include <vector>

namespace qdx::test {

// What a renderer class adds to a kind; none of it is used here.
template <class TBase> class TConcrete : public TBase {
public:
    using TBase::TBase;

    void WriteSVG(QStringList&, QStringList&, TQDXExportSVG, float, bool) override {}
    void Draw(TQDXBaseDraw&) override {}
    void Print(TQDXBaseDraw&) override {}
    // Gives a value-initialised result whatever the points are, so a test cannot read an item's
    // position from it.
    TQDXBase CenterPoint() const override { return {}; }
    void CheckProp(TQDXInpectorBaseTypes&, TQDXInpectorTypes&) override {}
};

using TCircleItem = THeadless<TQDXBaseCircle>;
using TArcItem = THeadless<TQDXBaseArc>;

class TPlainItem : public TConcrete<TQDXBaseItem> {
public:
    TPlainItem(TQDXBaseLabel* aOwner, TQDXItemType aType)
        : TConcrete<TQDXBaseItem>(aOwner, aType, false) {}
    TPlainItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer)
        : TConcrete<TQDXBaseItem>(aOwner, aType, aLayer, false) {}

    // Writes the points straight into the item and does not call UpdateBounds, so a test that
    // depends on bounds must refresh them itself. The old point count is replaced, and an empty
    // list leaves no points.
    void SetPoints(const std::vector<std::pair<int64_t, int64_t>>& aPoints) {
        fPoints.resize(aPoints.size());
        for (size_t i = 0; i < aPoints.size(); ++i)
            fPoints[i].SetBase(aPoints[i].first, aPoints[i].second);
    }
};

class TEditLabel : public TVisualStubs<TQDXBaseLabel> {
public:
    TPlainItem* AddLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                        TQDXLayer* aLayer = nullptr) {
        // A null layer selects the constructor that takes no layer, instead of passing the null
        // on.
        auto* item = aLayer ? new TPlainItem(this, TQDXItemType::itLine, aLayer)
                            : new TPlainItem(this, TQDXItemType::itLine);
        item->SetPoints({{x1, y1}, {x2, y2}});
        return item;
    }
    // Sets no points; the caller adds them with SetPoints when the type needs them.
    TPlainItem* AddItem(TQDXItemType aType) { return new TPlainItem(this, aType); }

    void CreateElementFromStream(const QByteArray&) override {}
    void GetListValues() override {}
    void GetAskValues() override {}
};

class TRecorder : public IQDObserver {
public:
    explicit TRecorder(TQDDestUpdate aKind) : fKind(aKind) {}

    TQDDestUpdate TypeDest() const override { return fKind; }
    // Only the kind of change is kept; its value is dropped.
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue&) override { fGot.push_back(aChange); }

    int Count(TQDChange aChange) const {
        int n = 0;
        for (TQDChange change : fGot)
            n += change == aChange ? 1 : 0;
        return n;
    }

    TQDDestUpdate fKind;
    std::vector<TQDChange> fGot;
};

} // namespace qdx::test
