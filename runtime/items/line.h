/*
 * Declares the line item, which adds a single field, the dash pattern, to what the base item
 * stores. The end points stay in the base class, and the geometry methods fetch them afresh on
 * each call. Edits go through SetLineType, while the two readers fill the field directly after the
 * base class has read its own part.
 */
#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

// A straight segment from point 1 to point 2 with a dash pattern. Draw and Print come from the
// renderer class that derives from it.
class TQDXBaseLine : public TQDXBaseItem, public IQDXStyle {
public:
    TQDXBaseLine(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    // Both constructors end here, so a default added to the class belongs in this method.
    void IniLine();

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    // Goes through the item's Store step with an undo slot.
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    TQDLineType fLineType = TQDLineType::iiSolid;
};

} // namespace qdx
