#pragma once

#include "runtime/model/item_2d.h"

namespace qdx {

// A closed outline through its points, filled or not. Draw and Print come from the renderer
// class that derives from it.
class TQDXBasePolygon : public TQDX2DItem, public IQDXStyle {
public:
    TQDXBasePolygon(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePolygon(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview);
    TQDXBasePolygon(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints, bool aPreview);

    // With aFlag a filled polygon is hit anywhere inside; otherwise only near its edges.
    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    // A filled polygon is picked by its area, tried apart from its bounds.
    bool PicksWithinBounds() const override { return false; }
    bool TurnsBack() const override { return true; }
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    // A position on the closing edge is appended after the last point. No undo, no bounds
    // update: the editing engine does both.
    bool InsertPoint(int64_t aX, int64_t aY, int32_t aGap) override;
    TQDXBase CenterPoint() const override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniPolygon();
    // Appends a point in the label's units; false once the list is full.
    bool AddPoint(float X, float Y);
    void Update() { UpdateBounds(); }
    // Even-odd rule against the outline.
    bool Inside(int64_t aX, int64_t aY) const;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    TQDLineType fLineType = TQDLineType::iiSolid;
};

} // namespace qdx
