#pragma once

// The bars and the human-readable text of a one-dimensional barcode, on screen and on paper.
// Neither routine validates or encodes: the caller hands over a pattern and decides beforehand
// whether anything is drawn.

#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "visual/render/draw.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <cstdint>
#include <unordered_map>

namespace qdx::vcl {

// aWidth and aHeight: the symbol's box in base units; the length along the bars is the width
// unturned and the height at a quarter turn.
void DrawBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                 TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio);

// The printed text's font and the advances of its pieces, which an item keeps from one print to
// the next: measuring shapes the text, as much work as drawing it.
struct TPrintedDigits {
    QString fFamily;
    int fPixels = 0;
    int fDpi = 0;
    QFont fFont;
    std::unordered_map<QByteArray, int> fWidths;
};

// aWidth: the width in base units of the symbol just encoded, times the drawing scale, at every
// turn; aHeight is not read. aCode and aPattern are that encoding's text and bar pattern.
void PrintBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                  TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio,
                  const QByteArray& aCode, const QByteArray& aPattern,
                  TPrintedDigits* aDigits = nullptr);

} // namespace qdx::vcl
