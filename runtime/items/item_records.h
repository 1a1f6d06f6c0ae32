#pragma once

// What the records of every item kind share beyond the item base.

#include "runtime/barcode/barcode1d.h"
#include "runtime/barcode/qr_symbol.h"
#include "runtime/core/colors.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_utils.h"

#include <QString>

#include <cstdint>

namespace qdx {

class TQDXBaseItem;
class TQDXBaseLabel;

// Stored alignments of the barcode kinds; what lies outside reads as the
// default, in both formats.
TQDXHorzAlign HorzAlignOf(int64_t aValue);
TQDXVertAlign VertAlignOf(int64_t aValue);
// Stored symbology settings of the one-dimensional codes, read the same way.
TQDXBarType BarTypeOf(int64_t aValue);
TQDXCheckType CheckTypeOf(int64_t aValue);
TQDX128AutoType PlanOf(int64_t aValue);
// The stored text encoding of the QR Code kinds.
TQRCodeEncoding QREncodingOf(int64_t aValue);

// Stored angles, in radians or degrees, within which every turn a drawing makes fits and their
// conversions to whole numbers stay defined.
constexpr double kStoredAngleLimit = 1e6;
// Ratios such as a barcode's wide-to-narrow factor: the products they scale stay within int32.
constexpr double kStoredFactorLimit = 1000;
// The gap between a barcode's characters, stored and never drawn: at most 10 mm.
constexpr int64_t kMaxBarDistance = 10'000;
// The bar width of the one-dimensional barcode and of the poly text: at most 100 mm, the most
// their inspector rows offer, so that whatever is typed there saves and reads back. The widths
// of whole symbols are summed in 64 bits and clamped to int32 base units.
constexpr int32_t kMaxBarWidth = 100'000;

class TQDXBaseLabel;

// The "Font" object of a kind that carries a full font: the height in millimetres.
struct TQDXFontJson {
    QString fName;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    double fHeightMM = 0;
    TAlphaColor fColor = 0;
};
TJsonObject FontJson(const TQDXFontJson& aFont);
class TJsonMembers;
// The smallest font height the text kinds keep, in base units, read alike from both formats.
constexpr int32_t kMinFontHeight = 1000;
// Reads what FontJson writes, the height exactly as its 32-bit base units.
TQDXFontJson ReadFontJson(const TJsonMembers& aFont);
// The height in base units, as the binary record stores it.
int32_t FontHeightBase(const TQDXFontJson& aFont);

// The corner radius of a framed text, added to the border row; its limit is half the larger
// side of the label at paper size.
void AddCornerRadiusRow(TJsonArray& jA, const TQDXBaseLabel& aLabel, float aRadius);

} // namespace qdx
