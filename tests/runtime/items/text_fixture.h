#pragma once

// The text kind with the renderer's measurement played by fixed metrics: each character is a
// fifth of the font height wide (times the horizontal scale), the line 1.2 font heights high.

#include "item_fixture.h"

#include "runtime/core/units.h"
#include "runtime/items/text.h"

namespace qdx::test {

class TText : public TDrawn<TQDXBaseText> {
public:
    using TDrawn<TQDXBaseText>::TDrawn;

    float GetScale() const override { return fScaleX; }
    void CalcValues(int16_t aMode) override {
        TQDXBaseText::CalcValues(aMode);
        ++fCalcs;
        fAscent = fFontHeight * 4 / 5;
        fDescent = fFontHeight / 5;
        fPosUnderline = fFontHeight / 10;
        fHeight = fFontHeight * 6 / 5;
        fRatio = 1.25;
        const int64_t width = static_cast<int64_t>(dText.size()) * fFontHeight / 5;
        fWidth = fScaleX == 1 ? static_cast<int32_t>(width)
                              : static_cast<int32_t>(RoundHalfEven(width * double(fScaleX)));
        UpdateBounds();
    }

    int32_t MeasuredWidth() const { return fWidth; }
    int32_t MeasuredHeight() const { return fHeight; }
    bool DataFlag() const { return aIsData; }
    TQDXFillType StoredFillType() const { return fBinding.fFillType; }

    int fCalcs = 0;
};

} // namespace qdx::test
