#pragma once

#include "runtime/items/round_item.h"

namespace qdx {

// An axis-parallel ellipse in the box between points 1 and 2, with an optional fill and a dash
// pattern. Draw and Print come from the renderer class.
class TQDXBaseEllipse : public TQDXRoundItem, public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseEllipse(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseEllipse(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;

    // Radii in label units. The setters rebuild the box around the cached centre, whatever the
    // radius held, and record no undo command.
    float GetRadioX() const { return (GetPointX(2) - GetPointX(1)) / 2; }
    float GetRadioY() const { return (GetPointY(2) - GetPointY(1)) / 2; }
    void SetRadioX(float aValue);
    void SetRadioY(float aValue);

    // IQDXFigure
    TQDXFigure Figure() const override;
};

} // namespace qdx
