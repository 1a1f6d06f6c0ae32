/*
 * Turns stored numbers and font settings into the values the item records work with, and back. The
 * enumeration readers bound a raw number by the last entry of its list and answer a fixed default
 * beyond it. Font heights are millimetres in memory and whole thousandths when stored; the three
 * font functions share that factor of 1000, so both formats hold the same number.
 */
#include "runtime/items/item_records.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>

namespace qdx {

// The second argument of EnumOr is the highest ordinal accepted, the third the fallback: an entry
// added after haJustify would read as haLeft until the bound here is moved.
TQDXHorzAlign HorzAlignOf(int64_t aValue) {
    return EnumOr(aValue, TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
}

TQDXVertAlign VertAlignOf(int64_t aValue) {
    return EnumOr(aValue, TQDXVertAlign::vaBottom, TQDXVertAlign::vaTop);
}

TQDXBarType BarTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXBarType::btPOSTNET, TQDXBarType::btCODE39);
}

TQDXCheckType CheckTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXCheckType::ctMSI10, TQDXCheckType::ctMod10);
}

TQDX128AutoType PlanOf(int64_t aValue) {
    return EnumOr(aValue, TQDX128AutoType::at128be, TQDX128AutoType::at128None);
}

TQRCodeEncoding QREncodingOf(int64_t aValue) {
    return EnumOr(aValue, TQRCodeEncoding::UTF8BOM, TQRCodeEncoding::Automatic);
}

void AddCornerRadiusRow(TJsonArray& jA, const TQDXBaseLabel& aLabel, float aRadius) {
    const TQDXMeasure* m = aLabel.Measure();
    const int64_t max = std::max(m->GetSize(TQDXMeasureType::mtLabelWidth, false) / 2,
                                 m->GetSize(TQDXMeasureType::mtLabelHeight, false) / 2);
    TJSONUtils::AddPropRadio(jA, 0, max, aRadius, 3, 1, TQDXInsTypeBase::iyBorder, TQDXUnits::unMM);
}

TJsonObject FontJson(const TQDXFontJson& aFont) {
    TJsonObject font = TJsonObject::object();
    font["Name"] = JsonText(aFont.fName);
    font["Bold"] = aFont.fBold;
    font["Italic"] = aFont.fItalic;
    font["Underline"] = aFont.fUnderline;
    font["Strikeout"] = aFont.fStrikeout;
    // Rounded to whole base units before it is written: 3.5274 mm is 3527.4 units and is stored as
    // 3527.
    font["FontHeight"] = LengthJson(RoundHalfEven(aFont.fHeightMM * 1000.0), 1000);
    font["FontColor"] = TJSONUtils::SetAlphaColor(aFont.fColor);
    return font;
}

TQDXFontJson ReadFontJson(const TJsonMembers& aFont) {
    return {aFont.String("Name"),    aFont.Bool("Bold"),
            aFont.Bool("Italic"),    aFont.Bool("Underline"),
            aFont.Bool("Strikeout"), StoredLength<int32_t>(aFont, "FontHeight", 1000) / 1000.0,
            aFont.Color("FontColor")};
}

// Uses the rounding of FontJson, so a height read as 3.527 gives 3527 again.
int32_t FontHeightBase(const TQDXFontJson& aFont) {
    return static_cast<int32_t>(RoundHalfEven(aFont.fHeightMM * 1000.0));
}

} // namespace qdx
