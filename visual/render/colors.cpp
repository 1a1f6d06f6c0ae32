/*
 * Channel reordering is left to the runtime's converters; the functions between two ARGB forms
 * return their argument unchanged.
 */
#include "visual/render/colors.h"

namespace qdx::vcl {

TAlphaColor ColorToARGB(TColor c) {
    return ColorToAlphaColor(c);
}

TAlphaColor ColorToARGB(TColor c, uint8_t aAlpha) {
    // The converter's own alpha is masked out first: 0xFF112233 with aAlpha 0x80 gives 0x80112233.
    return (ColorToAlphaColor(c) & 0x00FFFFFFu) | (static_cast<TAlphaColor>(aAlpha) << 24);
}

TAlphaColor AlphaColorToARGB(TAlphaColor c) {
    return c;
}

TColor AlphaColorToRGB(TAlphaColor c) {
    return AlphaColorToColor(c);
}

uint32_t AlphaColorToGPColor(TAlphaColor c) {
    return c;
}

TAlphaColor GPColorToAlphaColor(uint32_t c) {
    return c;
}

} // namespace qdx::vcl
