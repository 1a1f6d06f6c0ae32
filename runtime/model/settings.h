#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/describe/json_utils.h"

#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// Document settings: line terminator size and colours, and the gap links keep from the items
// they join. Sizes are base units; the properties show them in millimetres on paper.
class TQDXSettings {
public:
    explicit TQDXSettings(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXSettings(const TQDXSettings&) = delete;
    TQDXSettings& operator=(const TQDXSettings&) = delete;

    // Copies the stored settings directly, never the owner.
    void Assign(const TQDXSettings& aSource);

    // Millimetres on paper: the drawing scale applies both ways.
    float TermSize() const;
    void SetTermSize(float aValue);
    float LinkGap() const;
    void SetLinkGap(float aValue);
    TAlphaColor TermColor() const { return fTermColor; }
    void SetTermColor(TAlphaColor aValue);
    TAlphaColor FillTermColor() const { return fFillTermColor; }
    void SetFillTermColor(TAlphaColor aValue);

    int32_t BaseTermSize() const { return fTermSize; }
    // What follows a stored setting's change: the links and terminators laid out again, the
    // views repainted.
    void LayOutItems();
    void Repaint();
    int32_t BaseLinkGap() const { return fLinkGap; }

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonObject& aParent) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);

private:
    void ApplyTermSize(int64_t aValue);
    void ApplyLinkGap(int64_t aValue);
    void ApplyReadLimits();

    TQDXBaseLabel* fOwner;
    TAlphaColor fTermColor = 0xFF000000;
    TAlphaColor fFillTermColor = 0xFFFFFFFF;
    int32_t fTermSize = 2500;
    int32_t fLinkGap = 5000;
};

} // namespace qdx
