#include "visual/render/fonts.h"

#include <algorithm>

namespace qdx::vcl {

QFont MeasureFont(const QString& aFamily, bool aBold, bool aItalic, int aPixelSize, bool aHinted) {
    QFont font(aFamily);
    font.setPixelSize(std::max(aPixelSize, 1));
    font.setBold(aBold);
    font.setItalic(aItalic);
    font.setHintingPreference(aHinted ? QFont::PreferDefaultHinting : QFont::PreferNoHinting);
    return font;
}

TScaledMetrics::TScaledMetrics(const QString& aFamily, bool aBold, bool aItalic)
    : fMetrics(MeasureFont(aFamily, aBold, aItalic, RefEm)) {}

double TScaledMetrics::Width(const QString& aText, double aEm) const {
    if (aText.isEmpty()) return 0;
    return fMetrics.horizontalAdvance(aText) * aEm / RefEm;
}

} // namespace qdx::vcl
