/*
 * Adds text boxes to a label and sets item fonts through capability interfaces found by
 * dynamic_cast; a setting whose interface the item lacks is skipped.
 */
#include "visual/import/import_items.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx::vcl {

// The item is returned so that the caller can style it further, as LoadGantt does with a bar's
// back colour.
TQDXBaseItem* AddTextBox(TQDXBaseLabel& aOwner, int64_t x, int64_t y, int64_t aWidth,
                         int64_t aHeight, const QString& aText, TQDXHorzAlign aHorz,
                         TQDXVertAlign aVert) {
    TQDXBaseItem* item = aOwner.AddBaseParagraph(x, y, aWidth, aHeight);
    if (auto* text = dynamic_cast<IQDXText*>(item)) text->SetText(aText);
    if (auto* align = dynamic_cast<IQDXAlign*>(item)) {
        align->SetHorzAlign(aHorz);
        align->SetVertAlign(aVert);
    }
    return item;
}

void SetItemFont(TQDXBaseItem& aItem, float aHeight, bool aBold) {
    if (auto* font = dynamic_cast<IQDXFont*>(&aItem)) {
        font->SetFontHeight(aHeight);
        font->SetBold(aBold);
    }
}

} // namespace qdx::vcl
