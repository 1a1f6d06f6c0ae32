#pragma once

#include "runtime/items/round_item.h"

namespace qdx {

// A full circle in the square box between points 1 and 2, with an optional fill and a dash
// pattern. Draw and Print come from the renderer class.
class TQDXBaseCircle : public TQDXRoundItem, public IQDXRadio {
public:
    TQDXBaseCircle(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseCircle(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;

    // IQDXRadio. The setters record their command; the radius is not limited by the label.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override;
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;
    int32_t BaseRadio() const { return fBaseRadioX; }

    // IQDXFigure
    TQDXFigure Figure() const override;
};

} // namespace qdx
