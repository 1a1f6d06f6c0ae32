#pragma once

// SVG elements rendered by librsvg (rsvg-convert), for checks of where the ink lands.

#include "support/svg_sheet.h"

#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace qdx::test {

inline constexpr int kPxPerMM = 10;

// The elements on a transparent sheet of aWidth × aHeight mm, kPxPerMM pixels to the mm, with
// the definitions they refer to; a null image when rsvg-convert refuses the document.
inline QImage RenderSvg(const QStringList& aElements, int aWidth, int aHeight,
                        const QStringList& aDefs = {}) {
    return RenderSvgSheet(aElements, aDefs, QString::number(aWidth), QString::number(aHeight),
                          kPxPerMM * 254 / 10);
}

// Ink at (x, y) mm: a mostly opaque pixel.
inline bool Inked(const QImage& aImage, double aX, double aY) {
    return aImage.pixelColor(int(aX * kPxPerMM), int(aY * kPxPerMM)).alpha() > 128;
}

// A number written as NaN ("nan", "-nan"), not the letters inside a word such as "dominant".
inline bool WritesNaN(const QString& aSvg) {
    static const QRegularExpression nan(QStringLiteral("\\bnan\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return aSvg.contains(nan);
}

inline int InkedPixels(const QImage& aImage) {
    int n = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            n += aImage.pixelColor(x, y).alpha() > 0;
    return n;
}

} // namespace qdx::test
