#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

class TQDXBaseLabel;
class TQDXLayer;

// The abstract drawing item. An item enters its label in its constructor (the label then owns
// it) and leaves only through the label, which frees it.
class TQDXBaseItem : public IQDXStroke {
public:
    TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);
    TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview);
    virtual ~TQDXBaseItem();

    TQDXBaseItem(const TQDXBaseItem&) = delete;
    TQDXBaseItem& operator=(const TQDXBaseItem&) = delete;

    TQDXBaseLabel* QDXLab() const { return fOwner; }
    int32_t InID() const { return fInID; }
    TQDXItemType ItemType() const { return fItemType; }
    TQDLayerOpts Options() const { return fOptions; }
    void SetOptions(TQDLayerOpts aValue) { fOptions = aValue; }
    TQDXLayer* Layer() const { return fLayer; }
    TQDXItemState State() const { return fState; }
    void SetState(TQDXItemState aValue) { fState = aValue; }
    bool FromPreview() const { return fFromPreview; }

    QString GetID() const { return fID; }
    void SetID(const QString& aValue);
    // The default identifier: the kind's name and the internal number in at least three digits.
    void SetName();

    // Shown: both the item's and its layer's options include lopVisible.
    bool IsShown() const;

    // IQDXStroke
    float GetPenWidth() const override;
    TAlphaColor GetColor() const override { return fColor; }
    void SetColor(TAlphaColor aValue) override;
    void SetPenWidth(float aValue) override;

    // Points, addressed from 1.
    int16_t NumPoints() const { return static_cast<int16_t>(fPoints.size()); }
    TQDXPto GetPoint(int32_t aIndex) const;
    void SetBase(int32_t aIndex, int64_t aX, int64_t aY);

    // Change reports to the label.
    void StateModified();
    void StateUpdate();
    void StateCalc();
    void NotifyUpdate(TQDChange aChange);

    virtual void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const;
    virtual void UpdateBounds() {}
    // Recomputes derived values; 2 asks for a full recalculation.
    virtual void CalcValues(int16_t aMode) { (void)aMode; }
    // The part of the record every kind shares. A kind writes its type number first, then this,
    // then its own fields; its reader reads the same after the type number.
    virtual void WriteData(TBinaryWriter& aWriter) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType);

protected:
    // Deleting a layer moves its items and applying a layer style sets pen widths, both without
    // undo entries or change reports.
    friend class TQDXBaseLabel;
    friend class TQDXLayer;

    TQDXBaseLabel* fOwner;
    QString fID;
    TQDXItemType fItemType;
    TAlphaColor fColor = 0xFF000000;
    TQDLayerOpts fOptions;
    TQDXLayer* fLayer = nullptr;
    int32_t fInID = 0;
    int32_t fPenWidth = 100;
    std::vector<TQDXPto> fPoints;
    TQDXAngle fAngle = TQDXAngle::ag0;
    TQDXItemState fState = TQDXItemState::isNormal;
    bool fFromPreview = false;
};

} // namespace qdx
