#pragma once

#include "runtime/items/terminators.h"
#include "runtime/model/base_item.h"

#include <array>

namespace qdx {

// A circular arc with a dash pattern and a terminator at each end. It keeps two descriptions:
// three handles on it (start, a point between, end) and centre, radius and angles (radians,
// normalised, increasing clockwise on the sheet); each is derived from the other. Points 1 and 2
// hold the square box of the full circle. Draw and Print come from the renderer class.
class TQDXBaseArc : public TQDXBaseItem,
                    public TQDXTerminators,
                    public IQDXStyle,
                    public IQDXFigure,
                    public IQDXArcHandles {
public:
    TQDXBaseArc(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseArc(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);
    // Centre and radius in base units, angles in radians.
    TQDXBaseArc(TQDXBaseLabel* aOwner, int64_t aCx, int64_t aCy, int64_t aRadio, float aStart,
                float aEnd, bool aPreview);
    // Start, a point between and end, base units.
    TQDXBaseArc(TQDXBaseLabel* aOwner, int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2,
                int64_t aX3, int64_t aY3, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    // Picked along its circle, a little past its ends.
    bool PicksWithinBounds() const override { return false; }
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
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
    using TQDXBaseItem::CheckBaseBoundsMove;
    void BaseMove(int64_t aDx, int64_t aDy, int64_t aCx, int64_t aCy, TQDXMoveOpt aOpt,
                  bool aUpdate) override;
    TQDXBase CenterPoint() const override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniArc();
    // From handles 1 to 3 to centre, radius, angles, sense and box, then the handles placed on
    // the arc as UpdateBounds places them; collinear handles leave the arc as it was.
    void CalcFromPoints();
    // From centre, radius and angles to the four handles.
    void CalcPoints();
    // The bounds: the box of handles 1, 3 and 4.
    void ArcBounds();

    int64_t GetBaseCenterX() const;
    int64_t GetBaseCenterY() const;
    int64_t GetBaseRadio() const;
    int64_t BaseCenterX() const { return GetBaseCenterX(); }
    int64_t BaseCenterY() const { return GetBaseCenterY(); }
    int64_t BaseRadio() const { return GetBaseRadio(); }

    // Handles 1 to 3 in base units; (0, 0) for any other index.
    TQDXPto GetPto(int32_t aIndex) const override;
    // Handles 1 to 4 in the display unit and in millimetres at the drawing scale; 0 elsewhere.
    float GetPX(int32_t aIndex) const;
    float GetPY(int32_t aIndex) const;
    float GetPtoMMX(int32_t aIndex) const;
    float GetPtoMMY(int32_t aIndex) const;
    // Handles 1 to 3, display unit; the arc follows (CalcFromPoints), without an undo command.
    void SetPX(int32_t aIndex, float aValue);
    void SetPY(int32_t aIndex, float aValue);
    // Handle 1 to 3 dragged to (aX, aY), base units.
    void MoveBasePoint(int32_t aIndex, int64_t aX, int64_t aY) override;

    double StartAngle() const { return fStartAngle; }
    double EndAngle() const { return fEndAngle; }
    double SweepAngle() const { return fSweepAngle; }
    // Radians; the sweep follows in the arc's turning sense (SweepFromAngles). No undo command.
    void SetStartAngle(double aValue);
    void SetEndAngle(double aValue);
    // The sweep from the start to the end angle in the turning sense, then the handles and bounds
    // on the box.
    void SweepFromAngles();
    bool ClockWise() const { return fClockWise; }
    // The angle of handle 4, in the middle of the drawn arc.
    double MidAngle() const;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

    // IQDXFigure
    TQDXFigure Figure() const override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    // Whether aAngle (normalised) lies on the drawn arc, in its turning sense.
    bool OnArc(double aAngle) const;
    void SetHandle(int32_t aIndex, float aValue, bool aAxisY);

    TQDLineType fLineType = TQDLineType::iiSolid;
    double fStartAngle = 0;
    double fEndAngle = 0;
    double fSweepAngle = 0;
    bool fClockWise = false;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int64_t fBaseRadio = 0;
    std::array<TQDXPto, 4> fArcPoints;
};

} // namespace qdx
