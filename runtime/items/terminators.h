#pragma once

// The terminators of the open line kinds (polyline, Bezier curve, arc, arrow line): per end a
// type, a fill colour and a size. A kind derives from this class next to its item base, which
// makes it answer IQDXSTerm, and calls IniTerminators from its own Ini.

#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/types.h"
#include "runtime/model/stored.h"

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// The setters store properties of the item the set belongs to, through the item's one change
// path; their undo slots are esTermFrom/esTermTo, bvTermSizeFrom/bvTermSizeTo and
// csTermFrom/csTermTo, and the commands reach the values back through IQDXSTerm.
class TQDXTerminators : public IQDXSTerm {
public:
    // Sizes the setters accept, in base units (0.5 mm to 50 mm).
    static constexpr int32_t kMinSize = 500;
    static constexpr int32_t kMaxSize = 50000;

    // aItem is the kind itself, which outlives the set it derives from.
    explicit TQDXTerminators(TQDXBaseItem* aItem) : fItem(*aItem) {}
    TQDXTerminators(const TQDXTerminators&) = delete;
    TQDXTerminators& operator=(const TQDXTerminators&) = delete;

    // No terminators, the label settings' fill colour, and their size through the size setters,
    // so that a new item with undo on records the two sizes. Call once the item is complete:
    // the undo commands find the values through the item's IQDXSTerm.
    void IniTerminators();

    // Values from a record, stored as read.
    void AssignStored(TQDXTermType aFromType, TQDXTermType aToType, TAlphaColor aFromColor,
                      TAlphaColor aToColor, int32_t aSizeFrom, int32_t aSizeTo);

    // IQDXSTerm; sizes in millimetres unless Base.
    float GetSizeFrom() const override;
    float GetSizeTo() const override;
    TAlphaColor GetFromColor() const override { return fFromColor; }
    TAlphaColor GetToColor() const override { return fToColor; }
    TQDXTermType GetFromType() const override { return fFromType; }
    TQDXTermType GetToType() const override { return fToType; }
    int32_t BaseSizeFrom() const override { return fSizeFrom; }
    int32_t BaseSizeTo() const override { return fSizeTo; }
    void SetFromType(TQDXTermType aValue) override;
    void SetToType(TQDXTermType aValue) override;
    void SetFromColor(TAlphaColor aValue) override;
    void SetToColor(TAlphaColor aValue) override;
    // Clamped to the sizes above: a size that clamps to the one held (0.2 mm over a stored
    // 0.5 mm) changes nothing.
    void SetSizeFrom(float aValue) override;
    void SetSizeTo(float aValue) override;
    // Clamped likewise; the undo commands restore through them.
    void SetBaseSizeFrom(int32_t aValue) override;
    void SetBaseSizeTo(int32_t aValue) override;

protected:
    ~TQDXTerminators() = default;

    TQDXTermType fFromType = TQDXTermType::ttNone;
    TQDXTermType fToType = TQDXTermType::ttNone;
    TAlphaColor fFromColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    int32_t fSizeFrom = 0;
    int32_t fSizeTo = 0;

private:
    void SetSize(int32_t& aField, float aValue, const char* aName,
                 const TQDXStored<TQDXBaseItem>& aProp);
    void SetBaseSize(int32_t& aField, int64_t aValue, const TQDXStored<TQDXBaseItem>& aProp);

    TQDXBaseItem& fItem;
};

} // namespace qdx
