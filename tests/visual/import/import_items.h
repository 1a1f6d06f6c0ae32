#pragma once

// The items an import left on a label, by renderer class, in the label's order.

#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/qt_print.h"
#include "visual/component/label_vcl.h"

#include <utility>
#include <vector>

namespace qdx::vcl::test {

template <class TItem> std::vector<TItem*> ItemsOf(const TQDXLabelVCL& aLabel) {
    std::vector<TItem*> items;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        if (auto* item = dynamic_cast<TItem*>(aLabel.GetItem(i))) items.push_back(item);
    return items;
}

inline std::pair<int64_t, int64_t> PointOf(const TQDXBaseItem& aItem, int32_t aIndex) {
    return {aItem.GetPoint(aIndex).bX(), aItem.GetPoint(aIndex).bY()};
}

// Paper width and height in base units.
inline std::pair<int64_t, int64_t> PaperOf(const TQDXLabelVCL& aLabel) {
    return {aLabel.Measure()->GetSize(TQDXMeasureType::mtPaperWidth, false),
            aLabel.Measure()->GetSize(TQDXMeasureType::mtPaperHeight, false)};
}

} // namespace qdx::vcl::test
