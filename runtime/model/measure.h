#pragma once

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// The sheet: paper, label size and the layout of labels on the paper. Lengths in base units.
class TQDXMeasure {
public:
    explicit TQDXMeasure(TQDXBaseLabel* aOwner);

    TQDXMeasure(const TQDXMeasure&) = delete;
    TQDXMeasure& operator=(const TQDXMeasure&) = delete;

    // Copies the stored settings, never the owner.
    void Assign(const TQDXMeasure& aSource);
    // Back to the default name and title block; paper, label size, grid, margins and gaps stay.
    void Reset();

    int32_t BaseWidth() const { return fWidth; }
    int32_t BaseHeight() const { return fHeight; }
    QString LabelName() const { return fLabelName; }
    int32_t DrawScale() const { return fDrawScale; }

private:
    TQDXBaseLabel* fOwner;
    int32_t fHeight = 35000;
    int32_t fWidth = 60000;
    QString fLabelName;
    int32_t fDrawScale = 1;
};

} // namespace qdx
