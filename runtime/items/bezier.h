#pragma once

#include "runtime/items/terminators.h"
#include "runtime/model/item_2d.h"

namespace qdx {

// A chain of cubic segments: point 1, then per segment two control points and an end point that
// starts the next. Filled, the outline closes from the last point back to point 1; open, either
// end may carry a terminator. Draw and Print come from the renderer class.
class TQDXBaseBezier : public TQDX2DItem, public IQDXStyle, public TQDXTerminators {
public:
    TQDXBaseBezier(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseBezier(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview);
    TQDXBaseBezier(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    // Splits the segment whose control leg passes within aGap where the curve comes nearest the
    // position, adding three points so that the curve keeps its shape. No undo, no bounds
    // update: the editing engine does both.
    bool InsertPoint(int64_t aX, int64_t aY, int32_t aGap) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniBezier();
    // Appends a point in the label's units; false once the list is full.
    bool AddPoint(float X, float Y);
    void Update() { UpdateBounds(); }
    // The points that complete segments use: 1 + 3k of them, or none. A record may hold a count
    // between, whose tail is kept but neither drawn, picked nor written as curve.
    int32_t CompletePoints() const;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    TQDLineType fLineType = TQDLineType::iiSolid;
};

} // namespace qdx
