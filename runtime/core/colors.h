#pragma once

// ARGB colours of the model, the BGR colours of the windowing side, hex texts and JSON forms.

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qdx {

// Alpha in bits 31-24, then red, green, blue.
using TAlphaColor = uint32_t;
// Blue in bits 23-16, green, red in bits 7-0; a negative value is a system colour
// ($FF000000 plus the system-colour index).
using TColor = int32_t;

constexpr TAlphaColor claBlack = 0xFF000000u;
constexpr TAlphaColor claWhite = 0xFFFFFFFFu;

TAlphaColor ColorToAlphaColor(TColor aColor);
TColor AlphaColorToColor(TAlphaColor aColor);
TAlphaColor ColorToTAlphaColor(TColor aColor, uint8_t aAlpha);
TAlphaColor AlphaColor(uint8_t aRed, uint8_t aGreen, uint8_t aBlue, uint8_t aAlpha);

// "#RRGGBBAA", upper case.
QString AlphaColorToHex(TAlphaColor aColor);
// "#RRGGBB" or "#RRGGBBAA" (alpha last); any other form gives opaque white.
TAlphaColor ParseColor(const QString& aText);
// "RRGGBB" or "AARRGGBB" after every '#' is removed (alpha first); any other length raises.
TAlphaColor HexToTAlphaColor(const QString& aText);

void ColorRGBA(nlohmann::ordered_json& aObject, TAlphaColor aColor);
void ColorHex(nlohmann::ordered_json& aObject, TAlphaColor aColor);
TAlphaColor ParseJsonColor(const nlohmann::ordered_json& aObject);
TAlphaColor ParseJsColor(const nlohmann::ordered_json& aObject);

} // namespace qdx
