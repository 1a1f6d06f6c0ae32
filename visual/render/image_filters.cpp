/*
 * Recolours pictures through a matrix chosen by filter and target. FilteredImage brings either
 * table into one layout and runs each pixel through it; TFilterCache keeps the results so that an
 * unchanged picture is not filtered again.
 */
#include "visual/render/image_filters.h"

#include <algorithm>
#include <cmath>

namespace qdx::vcl {

// clang-format off
const std::array<TScreenColorMatrix, 3> FiltersSkia = {{
    {1, 0, 0, 0, 0,
     0, 1, 0, 0, 0,
     0, 0, 1, 0, 0,
     0, 0, 0, 1, 0},
    {0.299f, 0.587f, 0.114f, 0, 0,
     0.299f, 0.587f, 0.114f, 0, 0,
     0.299f, 0.587f, 0.114f, 0, 0,
     0, 0, 0, 1, 0},
    {1.5f, 1.5f, 1.5f, 0, 0,
     1.5f, 1.5f, 1.5f, 0, 0,
     1.5f, 1.5f, 1.5f, 0, 0,
     0, 0, 0, 1, 0},
}};

// Transposed against the table above: a column here holds the weights of one output channel.
const std::array<TPaperColorMatrix, 3> FiltersGDIP = {{
    {1, 0, 0, 0, 0,
     0, 1, 0, 0, 0,
     0, 0, 1, 0, 0,
     0, 0, 0, 1, 0,
     0, 0, 0, 0, 1},
    {0.3f, 0.3f, 0.3f, 0, 0,
     0.59f, 0.59f, 0.59f, 0, 0,
     0.11f, 0.11f, 0.11f, 0, 0,
     0, 0, 0, 1, 0,
     0, 0, 0, 0, 1},
    {1.5f, 1.5f, 1.5f, 0, 0,
     1.5f, 1.5f, 1.5f, 0, 0,
     1.5f, 1.5f, 1.5f, 0, 0,
     0, 0, 0, 1, 0,
     0, 0, 0, 0, 1},
}};
// clang-format on

namespace {

// Both tables as one shape: out[o] = sum of in[i] * m[o][i] plus the constant m[o][4].
using TChannelMatrix = std::array<std::array<float, 5>, 4>;

// Reads the paper table with row and column swapped; its fifth output column is dropped, as a
// pixel has four channels.
TChannelMatrix ChannelMatrix(TQDXImgFilter aFilter, TFilterTarget aTarget) {
    const auto index = static_cast<size_t>(aFilter);
    TChannelMatrix m{};
    for (size_t o = 0; o < 4; ++o)
        for (size_t i = 0; i < 5; ++i)
            m[o][i] = aTarget == TFilterTarget::ftScreen ? FiltersSkia[index][o * 5 + i]
                                                         : FiltersGDIP[index][i * 5 + o];
    return m;
}

// Screen grey of (200, 100, 50) is 59.8 + 58.7 + 5.7, rounded to 124. With weights of 1.5,
// channels summing to 170 or more clamp to 255.
int Channel(const std::array<float, 5>& aRow, const std::array<float, 4>& aIn) {
    float v = aRow[4] * 255.0f;
    for (size_t i = 0; i < 4; ++i)
        v += aRow[i] * aIn[i];
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

} // namespace

QImage FilteredImage(const QImage& aImage, TQDXImgFilter aFilter, TFilterTarget aTarget) {
    if (aFilter == TQDXImgFilter::ifNone || aImage.isNull()) return aImage;
    const TChannelMatrix m = ChannelMatrix(aFilter, aTarget);
    // This format matches QRgb in memory. Writing through scanLine detaches any shared pixels, so
    // aImage stays as it was.
    QImage out = aImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const std::array<float, 4> in = {
                static_cast<float>(qRed(c)), static_cast<float>(qGreen(c)),
                static_cast<float>(qBlue(c)), static_cast<float>(qAlpha(c))};
            line[x] =
                qRgba(Channel(m[0], in), Channel(m[1], in), Channel(m[2], in), Channel(m[3], in));
        }
    }
    return out;
}

const QImage& TFilterCache::Get(const QImage& aImage, TQDXImgFilter aFilter,
                                TFilterTarget aTarget) {
    // Three slots per target: paper with filter 2 uses slot 1 * 3 + 2 = 5. The returned reference
    // is to the slot, so a later call with another picture changes what it shows.
    TEntry& entry = fEntries[static_cast<size_t>(aTarget) * 3 + static_cast<size_t>(aFilter)];
    if (entry.fImage.isNull() || entry.fSourceKey != aImage.cacheKey()) {
        entry.fImage = FilteredImage(aImage, aFilter, aTarget);
        entry.fSourceKey = aImage.cacheKey();
    }
    return entry.fImage;
}

} // namespace qdx::vcl
