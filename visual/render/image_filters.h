#pragma once

// The colour filters of pictures, one table per target in TQDXImgFilter order. Screen and
// exports use a matrix per output channel (rows R, G, B, A over R, G, B, A, 1); paper uses a
// matrix per input channel (rows R, G, B, A, 1 over the outputs R, G, B, A, 1). The grey
// weights of the two differ slightly, as the two targets always have.

#include "runtime/core/item_enums.h"

#include <QImage>
#include <array>
#include <cstdint>

namespace qdx::vcl {

using TScreenColorMatrix = std::array<float, 20>;
using TPaperColorMatrix = std::array<float, 25>;

extern const std::array<TScreenColorMatrix, 3> FiltersSkia;
extern const std::array<TPaperColorMatrix, 3> FiltersGDIP;

enum class TFilterTarget : uint8_t { ftScreen, ftPaper };

// A filtered copy of aImage, worked on unpremultiplied colours; aImage itself when the filter
// is ifNone.
QImage FilteredImage(const QImage& aImage, TQDXImgFilter aFilter, TFilterTarget aTarget);

// The last filtered copy of each filter, kept while the source picture stays the same.
class TFilterCache {
public:
    const QImage& Get(const QImage& aImage, TQDXImgFilter aFilter, TFilterTarget aTarget);

private:
    struct TEntry {
        qint64 fSourceKey = 0;
        QImage fImage;
    };
    std::array<TEntry, 6> fEntries;
};

} // namespace qdx::vcl
