#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

// An arrow line: a line with terminators and a text that may show its own measured length,
// rebuilt by CalcValues(1) in the label's display unit.
class TQDXBaseArrowLine : public TQDXBaseItem {
public:
    TQDXBaseArrowLine(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itArrowLine, aPreview) {}

    bool TextMeasure() const { return fTextMeasure; }
    void SetTextMeasure(bool aValue) { fTextMeasure = aValue; }

protected:
    bool fTextMeasure = false;
};

} // namespace qdx
