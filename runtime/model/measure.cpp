#include "runtime/model/measure.h"

#include "runtime/core/msg.h"
#include "runtime/model/label.h"

namespace qdx {

TQDXMeasure::TQDXMeasure(TQDXBaseLabel* aOwner) : fOwner(aOwner) {
    Reset();
}

void TQDXMeasure::Assign(const TQDXMeasure& aSource) {
    fHeight = aSource.fHeight;
    fWidth = aSource.fWidth;
    fLabelName = aSource.fLabelName;
    fDrawScale = aSource.fDrawScale;
}

void TQDXMeasure::Reset() {
    fLabelName = fOwner->EditorMode() == TQDXEditorMode::emLabelling
                     ? TQDXMsg::GetInfoValue(QStringLiteral("LabelName"))
                     : TQDXMsg::GetInfoValue(QStringLiteral("DrawingName"));
    fDrawScale = 1;
}

} // namespace qdx
