#pragma once

// A label of real item kinds for the grip, snap and selection searches, with makers for the
// items they are tried on, and a modify tool that records what it is offered.

#include "label_fixture.h"
#include "text_fixture.h"

#include "runtime/editing/act.h"
#include "runtime/items/bezier.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"

#include <functional>
#include <utility>
#include <vector>

namespace qdx::test {

class TSelectLabel : public TTestLabel {
public:
    // The runtime's kinds as a program without a screen makes them; the text measures itself.
    TQDXBaseItem* CreateItem(TQDXItemType aType) {
        if (aType == TQDXItemType::itText) return new TText(this, false);
        return CreateHeadlessItem(this, aType, false);
    }
    // The modify tool: records every item offered and accepts those aAccept names.
    bool UpdateCurAction(TQDXBaseItem* aItem, int64_t ax, int64_t ay) override {
        fOffered.push_back(aItem);
        (void)ax;
        (void)ay;
        return fAccept && fAccept(aItem);
    }
    // An undone deletion makes the item of its kind again.
    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        const int32_t version = reader.ReadInt32();
        TQDXUpdateBatch batch(*this, true);
        CreateItem(static_cast<TQDXItemType>(reader.ReadInt32()))
            ->Read(version, reader, TQDXReadType::rdNormal);
    }
    void SetDragOutline(const TQDXRect& aRect) {
        fMultiDragPreview = true;
        fMultiDragRect = aRect;
    }

    const std::vector<TQDXBaseItem*>& AttachedLinks() const { return fLinks; }

    std::vector<TQDXBaseItem*> fOffered;
    std::function<bool(TQDXBaseItem*)> fAccept;
};

// Base units: 1000 to the millimetre, the display unit.
inline TQDXBaseItem* MakeItem(TSelectLabel& aLabel, TQDXItemType aType,
                              std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    TQDXBaseItem* item = aLabel.CreateItem(aType);
    Place(*item, aPoints);
    return item;
}
inline TQDXBaseItem* MakeRect(TSelectLabel& aLabel, int64_t x, int64_t y, int64_t w, int64_t h) {
    return MakeItem(aLabel, TQDXItemType::itRectangle, {{x, y}, {x + w, y + h}});
}
inline TQDXBaseItem* MakeLine(TSelectLabel& aLabel, int64_t x1, int64_t y1, int64_t x2,
                              int64_t y2) {
    return MakeItem(aLabel, TQDXItemType::itLine, {{x1, y1}, {x2, y2}});
}
inline TQDXBaseItem* MakeCircle(TSelectLabel& aLabel, int64_t cx, int64_t cy, int64_t r) {
    return MakeItem(aLabel, TQDXItemType::itCircle, {{cx - r, cy - r}, {cx + r, cy + r}});
}
inline TText* MakeLabelText(TSelectLabel& aLabel, const QString& aText, int64_t x, int64_t y) {
    auto* text = new TText(&aLabel, false);
    text->SetBase(1, x, y);
    text->SetText(aText);
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
    return text;
}

// A text bound to a counter, filled as a run fills it.
inline TText* MakeBoundText(TSelectLabel& aLabel, int64_t x, int64_t y) {
    aLabel.Data()->SetLinkData(true);
    if (aLabel.FindCounter(QStringLiteral("Serial")) == nullptr) {
        auto* counter = new TQDXCounter(&aLabel);
        counter->SetName(QStringLiteral("Serial"));
        counter->SetNumTo(30);
    }
    TText* text = MakeLabelText(aLabel, QString(), x, y);
    text->SetData(TQDXFillType::ftNone, "@Serial", "");
    aLabel.CheckPrintData();
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
    return text;
}

// A new last layer with the options given.
inline TQDXLayer* MakeLayer(TSelectLabel& aLabel, TQDLayerOpts aOptions) {
    TQDXLayer* layer = aLabel.AddLayer();
    layer->SetOptions(aOptions);
    return layer;
}
inline const TQDLayerOpts kHidden{TQDLayerOp::lopSelectable};
inline const TQDLayerOpts kLocked{TQDLayerOp::lopVisible};

// The editor's action is shared by the process: each test starts from none and leaves none.
class TActionGuard {
public:
    explicit TActionGuard(TQDXEdAction aAction = TQDXEdAction::eaSelection) {
        TAct::Reset();
        TAct::fCurAction = aAction;
    }
    ~TActionGuard() { TAct::Reset(); }
};

} // namespace qdx::test
