#pragma once

#include "runtime/model/base_item.h"

#include <array>

namespace qdx {

class TQDXBaseLibSymbol;

// One placement of a library symbol of the document, found by GUID: at point 1, turned by a
// free angle and scaled, both about the definition's insert point. Points 2 and 3 are carried
// but not used. Until it is bound to a definition the item is an empty box at point 1: nothing
// to pick, snap or link to, and no SVG.
class TQDXBaseSymbol : public TQDXBaseItem,
                       public IQDXLink,
                       public IQDXSymbolShown,
                       public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 100.0f;
    // Connection points are numbered from here on.
    static constexpr uint16_t kFirstLink = 51;

    TQDXBaseSymbol(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseSymbol(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    // Picked inside its turned outline.
    bool PicksWithinBounds() const override { return false; }
    bool DrawsWithLayerStyle() const override { return true; }
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void BoundsMove(float& aDx, float& aDy) override;
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    // The drawing takes its colours and pens from the layer and the definition, and the records
    // keep none of the item's own (the JSON object holds none, the binary reader keeps the
    // item's): it keeps those it was made with.
    void SetColor(TAlphaColor aValue) override { (void)aValue; }
    void SetPenWidth(float aValue) override { (void)aValue; }

    void IniSymbol();

    // IQDXSymbolShown
    QString Guid() const override { return fGuid; }
    TQDXBaseLibSymbol* Symbol() const override { return fSymbol; }
    void SetSymbol(TQDXBaseLibSymbol* aValue) override;

    // Degrees in; outside 0 to 360 gives 0.
    void SetAngleRad(float aValue);
    float GetAngleDeg() const;
    float Angle() const { return GetAngleDeg(); }
    float AngleRad() const { return fAngleRad; }
    float Scale() const { return fScale; }
    void SetScale(float aValue);

    int16_t NumLinks() const;
    // Corner 1 to 4 of the placed bounding box, label coordinates.
    TQDXBase Corner(int32_t aIndex) const;

    // IQDXLink
    TQDXBase LinkPoint(uint16_t aPos) const override;
    int32_t InternalID() const override { return InID(); }
    bool CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    // The factor the definition's offsets are scaled by.
    double Factor() const;
    // The same factor for the definition's drawing in millimetres at drawn size.
    float SvgScale() const;
    // Where the definition's point (aX, aY) lands on the label.
    TQDXBase Place(int64_t aX, int64_t aY) const;
    // The first connection point within aGap of (aX, aY) on both axes; 0 for none.
    uint16_t NearLink(int64_t aX, int64_t aY, int64_t aGap) const;
    void TurnBy(double aDelta);
    // Scale and angle as read from a file, the scale held to its range.
    void StoreRead(float aAngleRad, float aScale);

    float fAngleRad = 0;
    float fScale = 1.0f;
    QString fGuid;
    TQDXBaseLibSymbol* fSymbol = nullptr;
    std::array<TQDXBase, 4> fBounds{};

private:
    void WriteSymbolDefs(QStringList& aDefs, const QString& aKey, float aFactor,
                         TQDXExportSVG aType) const;
};

// The XML id of the group that holds a definition's drawing in an SVG export.
QString SymbolDefId(const QString& aGuid);

} // namespace qdx
