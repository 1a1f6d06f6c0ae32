#include "runtime/items/item_records.h"

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

void PlacePasted(TQDXBaseItem& aItem) {
    TQDXBaseLabel* label = aItem.QDXLab();
    const int64_t inc = label->BaseMoveInc();
    aItem.BaseMove(inc, inc, 0, 0, TQDXMoveOpt::moAll, true);
    label->AddToSelection(&aItem, false);
}

} // namespace qdx
