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
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstdint>
#include <unordered_map>

namespace qdx::vcl {

// aWidth and aHeight: the symbol's box in base units; the length along the bars is the width
// unturned and the height at a quarter turn.
void DrawBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                 TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio);

// The printed text's font and the advance and glyphs of each piece, which an item keeps from one
// print to the next: measuring and drawing a text each shape it again.
struct TPrintedDigits {
    struct TPiece {
        int fWidth = -1;
        QList<QGlyphRun> fRuns;
        bool fRunsMade = false;
    };
    QString fFamily;
    int fPixels = 0;
    int fDpi = 0;
    QFont fFont;
    qreal fAscent = 0;
    std::unordered_map<QByteArray, TPiece> fPieces;
};

// aWidth: the width in base units of the symbol just encoded, times the drawing scale, at every
// turn; aHeight is not read. aCode and aPattern are that encoding's text and bar pattern.
void PrintBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                  TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio,
                  const QByteArray& aCode, const QByteArray& aPattern,
                  TPrintedDigits* aDigits = nullptr);

} // namespace qdx::vcl
