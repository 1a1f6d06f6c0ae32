/*
 * Converts colours between the integer forms TColor and TAlphaColor, hexadecimal text and JSON
 * members. TAlphaColor holds alpha, red, green and blue from the top byte down, while TColor has
 * red in its lowest byte; conversions into TAlphaColor meet in AlphaColor, which packs the four
 * parts. The two text parsers differ in where they expect alpha and in how they treat text of the
 * wrong form, so they are not interchangeable.
 */
#include "runtime/core/colors.h"

#include "runtime/core/errors.h"

#include <array>
#include <cmath>

namespace qdx {

namespace {

struct TRGB {
    uint8_t r, g, b;
};

// Fixed stand-ins for the system colours, by system-colour index; the platform's current
// colours are not asked, so documents look the same everywhere.
constexpr std::array<TRGB, 21> SystemColors = {{
    {211, 211, 211}, // scroll bar
    {255, 255, 255}, // background
    {0, 0, 255},     // active caption
    {128, 128, 128}, // inactive caption
    {255, 255, 255}, // menu
    {255, 255, 255}, // window
    {169, 169, 169}, // window frame
    {0, 0, 0},       // menu text
    {0, 0, 0},       // window text
    {255, 255, 255}, // caption text
    {128, 128, 128}, // active border
    {211, 211, 211}, // inactive border
    {192, 192, 192}, // application workspace
    {0, 0, 255},     // highlight
    {255, 255, 255}, // highlight text
    {211, 211, 211}, // button face
    {128, 128, 128}, // button shadow
    {169, 169, 169}, // grey text
    {0, 0, 0},       // button text
    {169, 169, 169}, // inactive caption text
    {255, 255, 255}, // button highlight
}};

uint8_t Red(TAlphaColor c) {
    return static_cast<uint8_t>(c >> 16);
}
uint8_t Green(TAlphaColor c) {
    return static_cast<uint8_t>(c >> 8);
}
uint8_t Blue(TAlphaColor c) {
    return static_cast<uint8_t>(c);
}
uint8_t Alpha(TAlphaColor c) {
    return static_cast<uint8_t>(c >> 24);
}

// Returns -1 for a character that is no hexadecimal digit; HexPair turns that into an exception.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Two hexadecimal digits from 0-based position aPos.
uint8_t HexPair(const QString& aText, qsizetype aPos) {
    // Callers check the length of the text first, so both characters are there to be read.
    const QString pair = aText.mid(aPos, 2);
    const int hi = HexDigit(pair.at(0));
    const int lo = HexDigit(pair.at(1));
    if (hi < 0 || lo < 0)
        throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(pair));
    return static_cast<uint8_t>(hi * 16 + lo);
}

// An integer member as JSON carries it; other kinds of value count as 0.
int64_t IntMember(const nlohmann::ordered_json& aObject, const char* aName) {
    const auto it = aObject.find(aName);
    if (it == aObject.end()) return 0;
    // Tested before is_number_integer, which is also true for unsigned numbers.
    if (it->is_number_unsigned()) return static_cast<int64_t>(it->get<uint64_t>());
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        // Fractions are cut towards zero, so 127.9 counts as 127. The limit lies just below 2^63,
        // about 9.22e18, because converting a double beyond the range of int64_t is undefined.
        const double v = std::trunc(it->get<double>());
        return std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<int64_t>(v) : 0;
    }
    return 0;
}

} // namespace

// Red comes from the lowest byte: 0x000080FF becomes 0xFFFF8000. The top byte is ignored and the
// result is opaque; system colours are resolved in ColorToTAlphaColor instead.
TAlphaColor ColorToAlphaColor(TColor aColor) {
    const auto u = static_cast<uint32_t>(aColor);
    return AlphaColor(static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                      static_cast<uint8_t>(u >> 16), 255);
}

TColor AlphaColorToColor(TAlphaColor aColor) {
    // Alpha has no place in the result, so converting there and back yields an opaque colour.
    return static_cast<TColor>(Red(aColor) | (Green(aColor) << 8) | (Blue(aColor) << 16));
}

TAlphaColor ColorToTAlphaColor(TColor aColor, uint8_t aAlpha) {
    // A value that is not negative is a plain colour with red lowest. Negative ones have the top
    // bit set and may name a system colour.
    if (aColor >= 0) {
        const auto u = static_cast<uint32_t>(aColor);
        return AlphaColor(static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                          static_cast<uint8_t>(u >> 16), aAlpha);
    }
    const auto u = static_cast<uint32_t>(aColor);
    const uint32_t index = u & 0x00FFFFFFu;
    // A top byte of FF marks a system colour and the low 24 bits are its index: 0xFF00000F is
    // entry 15, the button face, giving 211 for red, green and blue. The bound also protects the
    // array access.
    if ((u >> 24) == 0xFF && index < SystemColors.size()) {
        const TRGB& c = SystemColors[index];
        return AlphaColor(c.r, c.g, c.b, aAlpha);
    }
    // Other negative values become black, still with the alpha asked for.
    return AlphaColor(0, 0, 0, aAlpha);
}

TAlphaColor AlphaColor(uint8_t aRed, uint8_t aGreen, uint8_t aBlue, uint8_t aAlpha) {
    // Each part is widened to unsigned before its shift; a uint8_t would otherwise be promoted to
    // int, and alpha shifted by 24 could reach the sign bit.
    return (static_cast<uint32_t>(aAlpha) << 24) | (static_cast<uint32_t>(aRed) << 16) |
           (static_cast<uint32_t>(aGreen) << 8) | aBlue;
}

QString AlphaColorToHex(TAlphaColor aColor) {
    // Alpha is written last, the order ParseColor reads: 0x80FF0000 becomes #FF000080.
    return QString::asprintf("#%02X%02X%02X%02X", Red(aColor), Green(aColor), Blue(aColor),
                             Alpha(aColor));
}

TAlphaColor ParseColor(const QString& aText) {
    if (!aText.startsWith(QLatin1Char('#'))) return claWhite;
    // The lengths include the number sign: 7 for RRGGBB, 9 for RRGGBBAA. Text of another form
    // yields white, but a bad digit in text of the right length raises EConvertError from HexPair.
    if (aText.size() == 7)
        return AlphaColor(HexPair(aText, 1), HexPair(aText, 3), HexPair(aText, 5), 255);
    if (aText.size() == 9)
        return AlphaColor(HexPair(aText, 1), HexPair(aText, 3), HexPair(aText, 5),
                          HexPair(aText, 7));
    return claWhite;
}

TAlphaColor HexToTAlphaColor(const QString& aText) {
    QString hex = aText;
    // The number sign is optional here, and every occurrence is dropped before the length is
    // judged.
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6) return AlphaColor(HexPair(hex, 0), HexPair(hex, 2), HexPair(hex, 4), 255);
    // Alpha comes first in this form: #80FF0000 is red with alpha 0x80, whereas ParseColor would
    // take 80 as red and the final 00 as alpha.
    if (hex.size() == 8)
        return AlphaColor(HexPair(hex, 2), HexPair(hex, 4), HexPair(hex, 6), HexPair(hex, 0));
    throw EQDXError(QString::fromUtf8("Formato de color inválido. Use #RRGGBB o #AARRGGBB"));
}

void ColorRGBA(nlohmann::ordered_json& aObject, TAlphaColor aColor) {
    aObject["R"] = Red(aColor);
    aObject["G"] = Green(aColor);
    aObject["B"] = Blue(aColor);
    aObject["A"] = Alpha(aColor);
}

void ColorHex(nlohmann::ordered_json& aObject, TAlphaColor aColor) {
    aObject["Color"] = AlphaColorToHex(aColor).toStdString();
}

TAlphaColor ParseJsonColor(const nlohmann::ordered_json& aObject) {
    if (!aObject.is_object()) return claWhite;
    const auto color = aObject.find("Color");
    // A Color member decides alone: if it is not a string the result is white, even when R, G and
    // B are present.
    if (color != aObject.end())
        return color->is_string() ? ParseColor(QString::fromStdString(color->get<std::string>()))
                                  : claWhite;
    // All three parts are required here; a missing A is left to ParseJsColor.
    if (aObject.contains("R") && aObject.contains("G") && aObject.contains("B"))
        return ParseJsColor(aObject);
    return claWhite;
}

TAlphaColor ParseJsColor(const nlohmann::ordered_json& aObject) {
    if (!aObject.is_object()) return AlphaColor(0, 0, 0, 255);
    // A missing A means opaque, but an A that is not a number counts as 0 through IntMember, which
    // is fully transparent.
    const int64_t alpha = aObject.contains("A") ? IntMember(aObject, "A") : 255;
    // A missing R, G or B counts as 0. The casts keep the low byte, so 300 becomes 44.
    return AlphaColor(static_cast<uint8_t>(IntMember(aObject, "R")),
                      static_cast<uint8_t>(IntMember(aObject, "G")),
                      static_cast<uint8_t>(IntMember(aObject, "B")), static_cast<uint8_t>(alpha));
}

} // namespace qdx
