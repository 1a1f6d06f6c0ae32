#pragma once

// The weight and slant a text's bold and italic flags ask of a font.

#include <QFont>

namespace qdx::vcl {

struct TFontStyle {
    QFont::Weight fWeight = QFont::Normal;
    QFont::Style fSlant = QFont::StyleNormal;

    bool operator==(const TFontStyle&) const = default;
    void ApplyTo(QFont& aFont) const {
        aFont.setWeight(fWeight);
        aFont.setStyle(fSlant);
    }
};

inline TFontStyle GetFontStyle(bool aBold, bool aItalic) {
    return {aBold ? QFont::Bold : QFont::Normal, aItalic ? QFont::StyleItalic : QFont::StyleNormal};
}

} // namespace qdx::vcl
