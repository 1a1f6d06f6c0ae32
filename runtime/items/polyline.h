#pragma once

#include "runtime/items/terminators.h"
#include "runtime/model/base_item.h"

namespace qdx {

// An open chain of straight segments with an optional terminator at each end. Draw and Print
// come from the renderer class that derives from it.
class TQDXBasePolyLine : public TQDXBaseItem, public IQDXStyle, public TQDXTerminators {
public:
    TQDXBasePolyLine(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePolyLine(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview);
    TQDXBasePolyLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    // The position becomes the point after the first point of the segment it lies on. No undo,
    // no bounds update: the editing engine does both.
    bool InsertPoint(int64_t aX, int64_t aY, int32_t aGap) override;
    TQDXBase CenterPoint() const override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniPolyLine();
    // Appends a point in the label's units; false once the list is full.
    bool AddPoint(float X, float Y);
    // The bounds after points were set from outside.
    void Update() { UpdateBounds(); }

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    TQDLineType fLineType = TQDLineType::iiSolid;
};

} // namespace qdx
