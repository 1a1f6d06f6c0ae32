// The label's operations on its layer list.

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/update_batch.h"

#include <algorithm>

namespace qdx {

namespace {

// The layer new items go to is the host's, as is whether the items are drawn in the layers'
// order; the order itself is the item list's, which its change names.
struct TLayersStored {
    static constexpr TQDXPartStored<TQDXBaseLabel> kActive{.reach = TQDXReach::rcNone,
                                                           .marks = false};
    static constexpr TQDXPartStored<TQDXBaseLabel> kZOrder{
        .reach = TQDXReach::rcNone, .marks = false, .then = &TQDXBaseLabel::SortItemsZLayer};
};

} // namespace

void TQDXBaseLabel::GetLayersNames(QStringList& aList) const {
    aList.clear();
    for (const auto& layer : fLayers)
        aList.append(layer->Name());
}

TQDXLayer* TQDXBaseLabel::AddLayer() {
    auto* layer = new TQDXLayer(this);
    layer->SetName(TQDXMsg::GetInfoValue(QStringLiteral("NewLayer")));
    return layer;
}

bool TQDXBaseLabel::DeleteLayer(int16_t aLayer) {
    if (aLayer == 1) return false;
    if (aLayer < 1 || aLayer > GetLayersCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aLayer - 1));
    const int32_t index = aLayer - 1;
    TQDXLayer* gone = fLayers[static_cast<size_t>(index)].get();
    TQDXLayer* first = fLayers.front().get();
    // Its items go to layer 1 in one batch, whose end sorts them once where the layers give the
    // drawing order.
    TQDXUpdateBatch batch(*this, true);
    for (const auto* list : {&fItems, &fPreview})
        for (const auto& item : *list)
            if (item->Layer() == gone) item->SetLayer(first);
    // The active layer stays the same layer; when it is the one deleted, layer 1 takes over.
    if (index == fActiveLayer)
        fActiveLayer = 0;
    else if (index < fActiveLayer)
        --fActiveLayer;
    fLayers.erase(fLayers.begin() + index);
    SortItemsZLayer();
    CheckBackLayer();
    AddState(TQDXLabelState::lsModified);
    return true;
}

bool TQDXBaseLabel::ExchangeLayers(int32_t aLayer1, int32_t aLayer2) {
    const int32_t count = GetLayersCount();
    if (aLayer1 <= 1 || aLayer2 <= 1 || aLayer1 > count || aLayer2 > count) return false;
    std::swap(fLayers[static_cast<size_t>(aLayer1 - 1)], fLayers[static_cast<size_t>(aLayer2 - 1)]);
    SortItemsZLayer();
    CheckBackLayer();
    // The layer order is saved with the document.
    AddState(TQDXLabelState::lsModified);
    return true;
}

bool TQDXBaseLabel::SetActiveLayer(int16_t aIdx) {
    if (aIdx <= 0 || aIdx > GetLayersCount()) return false;
    return StorePart(*this, TLayersStored::kActive, fActiveLayer, aIdx - 1);
}

void TQDXBaseLabel::SetLayerZOrder(bool aValue) {
    StorePart(*this, TLayersStored::kZOrder, fLayerZOrder, aValue);
}

void TQDXBaseLabel::CheckBackLayer() {
    // A layer's options or picture changed (one under the same name included): the views draw
    // the background afresh.
    JournalWhole(true);
    fIdxBack = -1;
    for (int32_t i = GetLayersCount(); i >= 1; --i) {
        const TQDLayerOpts options = fLayers[static_cast<size_t>(i - 1)]->Options();
        if (options.Contains(TQDLayerOp::lopVisible) &&
            options.ContainsAny({TQDLayerOp::lopImage, TQDLayerOp::lopMap})) {
            fIdxBack = i;
            fNeedReadImg = true;
            return;
        }
    }
}

bool TQDXBaseLabel::HasBackMargins() const {
    if (fIdxBack < 1 || fIdxBack > GetLayersCount()) return false;
    const TQDXLayer* layer = fLayers[static_cast<size_t>(fIdxBack - 1)].get();
    return layer->BaseImgMarLeft() > 0 || layer->BaseImgMarTop() > 0 ||
           layer->BaseImgMarRight() > 0 || layer->BaseImgMarBottom() > 0;
}

TQDXLayer* TQDXBaseLabel::GetLayer(int32_t aIndex) const {
    if (fLayers.empty()) return nullptr;
    if (aIndex < 1 || aIndex > GetLayersCount()) aIndex = 1;
    return fLayers[static_cast<size_t>(aIndex - 1)].get();
}

int16_t TQDXBaseLabel::LayerIdx(const TQDXLayer* aLayer) const {
    for (size_t i = 0; i < fLayers.size(); ++i)
        if (fLayers[i].get() == aLayer) return static_cast<int16_t>(i);
    return -1;
}

void TQDXBaseLabel::AdoptLayer(TQDXLayer* aLayer) {
    fLayers.emplace_back(aLayer);
}

} // namespace qdx
