#pragma once

// The rich text the renderer tests start from.

#include "visual/component/factory.h"
#include "visual/renderers/rich_text.h"

namespace qdx::vcl {

// 40 mm wide at (10, 10) mm, aHeight base units high, in Liberation Sans of aFontMM, without
// outline or fill.
inline TQDXRichText* AddSampleRichText(TQDXBaseLabel& aLabel, int64_t aHeight, float aFontMM) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 10000, 10000, 40000, aHeight);
    rich->SetFontName(QStringLiteral("Liberation Sans"));
    rich->SetFontHeight(aFontMM);
    rich->SetPenWidth(0);
    rich->SetFilled(false);
    return rich;
}

} // namespace qdx::vcl
