#pragma once

// Conversions between the widget side's BGR colours, the model's ARGB colours and the
// printer's ARGB colours.

#include "runtime/core/colors.h"

#include <cstdint>

namespace qdx::vcl {

// Opaque; the high byte (a system-colour marker) is ignored, not resolved.
TAlphaColor ColorToARGB(TColor c);
TAlphaColor ColorToARGB(TColor c, uint8_t aAlpha);
TAlphaColor AlphaColorToARGB(TAlphaColor c);
// Alpha is dropped.
TColor AlphaColorToRGB(TAlphaColor c);
// The printer's colours share the ARGB layout.
uint32_t AlphaColorToGPColor(TAlphaColor c);
TAlphaColor GPColorToAlphaColor(uint32_t c);

} // namespace qdx::vcl
