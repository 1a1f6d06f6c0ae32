#pragma once

#include "runtime/model/base_item.h"
#include "runtime/model/undo_props.h"

namespace qdx {

// A connector between two items that offer IQDXLink. Each end is held by the item's internal
// number and a connection position; the end item is looked up in the label at each use, so a
// deleted end leaves the link unbound instead of pointing at a freed item. Between the ends the
// link keeps its route points (base units, 1-based), derived from the ends for every link type
// but the polyline. Draw and Print come from the renderer class that derives from it.
class TQDXBaseLink : public TQDXBaseItem,
                     public IQDXStyle,
                     public IQDXConnector,
                     public IQDXLinkUndo,
                     public IQDXKindProps,
                     public IQDXRoute {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseLink(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseLink(TQDXBaseLabel* aOwner, int32_t aNumPoints, bool aPreview);
    TQDXBaseLink(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    // The route of the link type, then the arc's circle for an arc, then the bounds.
    void CalcValues(int16_t aMode) override;
    // Route points are set, not inserted.
    bool InsertPoint(int64_t aX, int64_t aY, int32_t aGap) override;
    // The midpoint of the two ends.
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniLink(int32_t aNumPoints);

    TQDLinkType LinkType() const { return fLinkType; }
    void SetLinkType(TQDLinkType aValue);
    TQDXTermType FromType() const { return fFromType; }
    TQDXTermType ToType() const { return fToType; }
    void SetFromType(TQDXTermType aValue);
    void SetToType(TQDXTermType aValue);
    TAlphaColor FromColor() const { return fFromColor; }
    TAlphaColor ToColor() const { return fToColor; }
    void SetFromColor(TAlphaColor aValue);
    void SetToColor(TAlphaColor aValue);
    int16_t FromIndex() const { return fFromIndex; }
    int16_t ToIndex() const { return fToIndex; }
    void SetFromIndex(int16_t aValue);
    void SetToIndex(int16_t aValue);

    // IQDXConnector
    int32_t FromID() const override { return fFromID; }
    int32_t ToID() const override { return fToID; }
    void SetFromID(int32_t aID) override;
    void SetToID(int32_t aID) override;

    // The bound end items; nullptr while unbound or once the item has left the label.
    IQDXLink* FromItem() const;
    IQDXLink* ToItem() const;
    // Both ends bound and present, with their points in p1 and p2.
    bool FetchEnds();

    // Route points, 1-based.
    int32_t GetNumLinkPoints() const { return static_cast<int32_t>(fLinkPoints.size()); }
    float GetLinkPointMMX(int32_t aIndex) const;
    float GetLinkPointMMY(int32_t aIndex) const;
    // Label units; false outside the route or when the point is there already.
    bool SetLinkPoint(int32_t aIndex, float aX, float aY);
    bool MoveBasePoint(int32_t aIndex, int64_t aDx, int64_t aDy);
    void CalcLinkPoints(bool aUpdate);
    // The route from the ends as they are now, then the bounds: what a change of an end or of a
    // route point leaves.
    void Reroute();
    // The arc through the ends and route point 1 (an arc link's middle point).
    void CalcArc();
    // The two wing points of an arrow head at (aTipX, aTipY) coming from (aPrevX, aPrevY); aPos
    // is the connection position at this end, aSize the head length.
    void Arrow(int64_t aTipX, int64_t aTipY, int64_t aPrevX, int64_t aPrevY, int16_t aPos,
               int32_t aSize, int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) const;

    // The arc, as the calculation left it.
    int64_t Radio() const { return fRadio; }
    int64_t Cx() const { return fCx; }
    int64_t Cy() const { return fCy; }
    double ArcStart() const { return fStart; }
    double ArcEnd() const { return fEnd; }
    double ArcSweep() const { return fSweep; }
    bool ClockWise() const { return fClockWise; }
    // The direction of the terminator's axis at an arc link's start (p1) or end (p2), radians;
    // the renderer and SVG point their terminators along it.
    double ArcTermAngle(bool aStart) const;

    // IQDXRoute
    TQDLinkType RouteType() const override { return fLinkType; }
    int32_t RoutePointCount() const override { return GetNumLinkPoints(); }
    TQDXBase RoutePoint(int32_t aIndex) const override {
        if (aIndex < 1 || aIndex > GetNumLinkPoints()) return {};
        return GetLinkPoint(static_cast<uint16_t>(aIndex));
    }

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;

    // IQDXLinkUndo; an index outside the route reads as the origin and sets nothing.
    TAlphaColor GetLinkFromColor() const override { return fFromColor; }
    TAlphaColor GetLinkToColor() const override { return fToColor; }
    void SetLinkFromColor(TAlphaColor aValue) override { SetFromColor(aValue); }
    void SetLinkToColor(TAlphaColor aValue) override { SetToColor(aValue); }
    TQDXTermType GetLinkFromType() const override { return fFromType; }
    TQDXTermType GetLinkToType() const override { return fToType; }
    void SetLinkFromType(TQDXTermType aValue) override { SetFromType(aValue); }
    void SetLinkToType(TQDXTermType aValue) override { SetToType(aValue); }
    TQDXBase GetLinkPoint(uint16_t aIndex) const override;
    bool SetBasePoint(uint16_t aIndex, int64_t aX, int64_t aY, bool aCalc) override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    TQDLinkType fLinkType = TQDLinkType::ltDirLine;
    int32_t fFromID = 0;
    int16_t fFromIndex = 0;
    TQDXTermType fFromType = TQDXTermType::ttNone;
    int32_t fToID = 0;
    int16_t fToIndex = 0;
    TQDXTermType fToType = TQDXTermType::ttNone;
    TQDLineType fLineType = TQDLineType::iiSolid;
    TAlphaColor fFromColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    bool fFromBound = false;
    bool fToBound = false;
    std::vector<TQDXBase> fLinkPoints;
    int64_t fRadio = 0;
    int64_t fCx = 0;
    int64_t fCy = 0;
    double fStart = 0;
    double fEnd = 0;
    double fSweep = 0;
    bool fClockWise = false;
    TQDXBase p1, p2, pa, pb;

private:
    IQDXLink* EndItem(int32_t aID) const;
    void SetEnd(int32_t& aEnd, bool& aBound, int32_t aID);
    void BindOutsideRead();
    void Route();
    void StepRoute(int64_t aGap);
    void RoundCornerRoute();
    void SetRouteLength(size_t aLength);
    void SetRoute(const std::vector<TQDXBase>& aRoute);
    // p1, the route points, p2.
    std::vector<TQDXBase> Chain() const;
    void WriteMainElement(QStringList& aElements, TQDXExportSVG aType, float aFactor, bool aID);
    void WriteTerminators(QStringList& aElements, TQDXExportSVG aType, float aFactor);
};

} // namespace qdx
