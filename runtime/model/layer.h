#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/types.h"

#include <QString>

namespace qdx {

class TQDXBaseLabel;

// A named layer of a label. Items hold a reference to their layer; the label owns the layers.
class TQDXLayer {
public:
    // Appends the new layer to aOwner's layer list, which owns it from then on.
    TQDXLayer(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
              TAlphaColor aBackColor);

    TQDXLayer(const TQDXLayer&) = delete;
    TQDXLayer& operator=(const TQDXLayer&) = delete;

    TQDXBaseLabel* Owner() const { return fOwner; }
    QString Name() const { return fName; }
    TAlphaColor Color() const { return fColor; }
    TAlphaColor BackColor() const { return fBackColor; }
    TQDLayerOpts Options() const { return fOptions; }
    void SetOptions(TQDLayerOpts aValue) { fOptions = aValue; }

private:
    TQDXBaseLabel* fOwner;
    QString fName;
    TAlphaColor fColor = 0xFF000000;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    TQDLayerOpts fOptions{TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable,
                          TQDLayerOp::lopExport};
};

} // namespace qdx
