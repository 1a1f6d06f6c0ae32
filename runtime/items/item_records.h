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
// Reads what FontJson writes; the caller passes the height through its own setter.
TQDXFontJson ReadFontJson(const TJsonMembers& aFont);

// The corner radius of a framed text, added to the border row; its limit is half the larger
// side of the label at paper size.
void AddCornerRadiusRow(TJsonArray& jA, const TQDXBaseLabel& aLabel, float aRadius);

} // namespace qdx
