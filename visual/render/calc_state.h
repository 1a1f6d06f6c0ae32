#pragma once

// The per-thread state behind TQDXCalc, shared by its source files.

#include "visual/render/fonts.h"

#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <memory>

namespace qdx::vcl::detail {

struct TCalcState {
    QString fName;
    int32_t fHe = 0;
    int32_t fLh = 0;
    bool fBld = false;
    bool fItl = false;
    int32_t fAsc = 0;
    int32_t fDes = 0;
    int32_t fUnd = 0;
    double fRat = 1.0;
    // The current font's em in the caller's unit.
    double fEm = 0;
    std::unique_ptr<TScaledMetrics> fMetrics;
    int32_t fMade = 0;
    // The bitmap variants' font, hinted at whole pixels.
    std::unique_ptr<QFontMetricsF> fBitmap;
    int32_t fBitmapHeight = 0;

    int32_t Width(const QString& aText) const;
    int32_t BitmapWidth(const QString& aText) const;
};

TCalcState& CalcState();

} // namespace qdx::vcl::detail
