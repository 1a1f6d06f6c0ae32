/*
 * Makes a test label's items with the real renderers, by type number through the component's
 * factory or by constructing a point or a line directly. ReadJsonItem goes through
 * CreateItemOfType too, so a JSON object fills an item from that factory.
 */
#include "support/visual/visual_label.h"

#include "runtime/model/measure.h"
#include "visual/renderers/line.h"
#include "visual/renderers/point.h"
#include "visual/renderers/renderer_table.h"

namespace qdx::test {

TQDXBaseItem* TVisualLabel::CreateItemOfType(TQDXItemType aType, bool aPreview) {
    return vcl::CreateRenderer(this, aType, aPreview);
}

TQDXBaseItem* TVisualLabel::ReadJsonItem(TQDXItemType aType, const TJsonObject& aJson) {
    TQDXBaseItem* item = CreateItemOfType(aType, false);
    item->ReadFromJson(kDocVersion, aJson);
    return item;
}

TQDXBaseItem* TVisualLabel::AddBasePoint(int64_t x, int64_t y) {
    auto* point = new vcl::TQDXPoint(this, false);
    point->SetBase(1, x, y);
    point->UpdateBounds();
    return point;
}

TQDXBaseItem* TVisualLabel::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    auto* line = new vcl::TQDXLine(this, false);
    line->SetBase(1, x1, y1);
    line->SetBase(2, x2, y2);
    line->UpdateBounds();
    return line;
}

void TVisualLabel::SetDrawScale(int32_t aScale) {
    // The mode goes first, so that the label is already a drawing when its scale is set.
    fEditorMode = TQDXEditorMode::emDrawing;
    Measure()->SetDrawScale(aScale);
}

} // namespace qdx::test
