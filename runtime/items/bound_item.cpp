/*
 * Lets an item show either its own value or one from the label's data, depending on its binding.
 * SetData replaces the binding inside Change; Shown and ShownInt then ask FromRecord whether to
 * fetch from the owner or return the caller's value.
 */
#include "runtime/items/bound_item.h"

#include "runtime/model/label.h"

#include <utility>

namespace qdx {

namespace {

// What a bound kind shows follows its binding: each kind works out the rest in BindingSet.
struct TBoundStored {
    static constexpr TQDXStored<TQDXBaseItem> kBinding{};
};

} // namespace

template <class TBase> bool TQDXBound<TBase>::GetIsData() const {
    return fBinding.Shows(*this->fOwner, this->aIsData, fBinding.fFillType);
}

template <class TBase> TQDXFillType TQDXBound<TBase>::FillType() const {
    return fBinding.Linked(*this->fOwner);
}

template <class TBase>
void TQDXBound<TBase>::SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) {
    TQDXBinding binding = fBinding;
    binding.Assign(aType, aName, BindingFormatted() ? aFormat : QString(), BindingMarkers());
    // An equal binding is not enough to stop here: aIsData must agree with it too, or the change
    // still runs.
    if (binding == fBinding && this->aIsData == binding.HasData()) return;
    this->Change(TBoundStored::kBinding, [&] {
        // The new binding and aIsData are in place before BindingSet runs, which gets the old
        // format as its argument.
        const QString oldFormat = std::exchange(fBinding, std::move(binding)).fFormat;
        this->aIsData = fBinding.HasData();
        BindingSet(oldFormat);
    });
}

template <class TBase> bool TQDXBound<TBase>::FromRecord() const {
    return fBinding.Shows(*this->fOwner, this->aIsData, FillType());
}

template <class TBase> QString TQDXBound<TBase>::Shown(const QString& aOwn) const {
    return FromRecord() ? fBinding.Value(*this->fOwner, FillType()) : aOwn;
}

template <class TBase> int32_t TQDXBound<TBase>::ShownInt(int32_t aOwn) const {
    return FromRecord() ? this->fOwner->DataIntValue(fBinding.fField, FillType()) : aOwn;
}

template class TQDXBound<TQDXBaseItem>;
template class TQDXBound<TQDX2DItem>;

} // namespace qdx
