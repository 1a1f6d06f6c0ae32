// Inspector rows of the barcode items and of the poly text.

#include "runtime/describe/json_rows.h"
#include "runtime/describe/json_utils.h"

namespace qdx {

using namespace rows;

namespace {

constexpr int kBarcode = static_cast<int>(TQDXInsType::iyBarcode);

// The shown-digits and check-digit flags of a one-dimensional code.
void FlagsRow(TJsonArray& jA, int aType, bool aShowNumber, bool aCheckSum) {
    // The row type comes from the caller, because barcode items and the poly text share this row
    // but file it under their own types.
    TJsonObject& row = NewRow(jA, kKindItem, aType, 2, 36);
    BoolProp(row, 1, 1, TQDXInsCol::ic12, "ShowNumber", aShowNumber);
    BoolProp(row, 2, 2, TQDXInsCol::ic22, "Checksum", aCheckSum);
}

// The data and the bar sizes of a two-dimensional symbol; aMemo is its text's number and
// aFirst the first of its three number boxes.
void Symbol2D(TJsonArray& jA, const QString& aValue, int32_t aMemo, int32_t aFirst, float aBarWidth,
              float aBarHeight, float aFactor) {
    // Appends two rows, the text above and the three sizes below. Both carry the barcode type,
    // whichever symbol they describe.
    TJsonObject& data = NewRow(jA, kKindItem, kBarcode, 1, 26);
    TextProp(data, 1, TQDXInsProp::ipMemo, aMemo, TQDXInsCol::ic11, "Code", aValue);
    // TextProp leaves the placement open, so it has to follow here. The caption "Code" is still
    // stored under "Name1", but "T1" of -1 marks it as not drawn, and the control sits 4 pixels
    // from the top.
    Place(data, 1, kNoCaption, kNoAlign, 4);

    TJsonObject& sizes = NewRow(jA, kKindItem, kBarcode, 3, 36);
    // The three boxes are numbered in sequence from aFirst: with 16 they become 16, 17 and 18. A
    // caller must therefore leave two free numbers after the one it passes.
    FloatProp(sizes, 1, aFirst, TQDXInsCol::ic13, "BarWidth", aBarWidth, "0.00 mm", 0.1, 10, 0.01);
    FloatProp(sizes, 2, aFirst + 1, TQDXInsCol::ic23, "BarHeight", aBarHeight, "0.00 mm", 0.5, 10,
              0.01);
    FloatProp(sizes, 3, aFirst + 2, TQDXInsCol::ic33, "Factor", aFactor, "0.00", 0, 6, 0.01);
}

} // namespace

// Appends eight rows in display order. A property's number has to be unique only among properties
// with the same editor: 1 occurs here for the code, a list, a check box, a number box and the
// alignment, while the lists use 1, 2, 3 and 8 and the number boxes 1, 5, 6 and 9.
void TJSONUtils::AddPropBarcode(TJsonArray& jA, const QString& aCode, const QString& aField,
                                const QString& aFont, TQDXBarType aType, float aBarWidth,
                                float aBarHeight, float aFontHeight, float aFactor,
                                bool aShowNumber, bool aCheckSum, TQDXAngle aAngle,
                                TQDXHorzAlign aHorz) {
    TJsonObject& code = NewRow(jA, kKindItem, kBarcode, 1, 38);
    TextProp(code, 1, TQDXInsProp::ipCode, 1, TQDXInsCol::ic11, "Code", aCode);
    Place(code, 1, 0, kNoAlign);

    // From here on the reference "code" must not be used, since this append may move the rows
    // already in the array. Each row is therefore finished before the next one is begun.
    TJsonObject& kind = NewRow(jA, kKindItem, kBarcode, 2, 38);
    ListProp(kind, 1, TQDListProp::lpBarcode, 1, TQDXInsCol::ic12, "Barcode",
             static_cast<int>(aType));
    TextProp(kind, 2, TQDXInsProp::ipList, 2, TQDXInsCol::ic22, "Field", aField,
             TQDListProp::lpField);
    Place(kind, 2);

    TJsonObject& bars = NewRow(jA, kKindItem, kBarcode, 2, 36);
    FloatProp(bars, 1, 5, TQDXInsCol::ic12, "BarWidth", aBarWidth, "0.00 mm", 0.1, 100, 0.01);
    FloatProp(bars, 2, 6, TQDXInsCol::ic22, "BarHeight", aBarHeight, "0.00 mm", 2, 100, 0.2);

    FlagsRow(jA, kBarcode, aShowNumber, aCheckSum);

    TJsonObject& font = NewRow(jA, kKindItem, kBarcode, 1, 38);
    TextProp(font, 1, TQDXInsProp::ipList, 3, TQDXInsCol::ic11, "FontName", aFont,
             TQDListProp::lpFont);
    // Same offsets as usual, but "AT1" is 0 instead of the default 1.
    Place(font, 1, 0, 0);

    TJsonObject& height = NewRow(jA, kKindItem, kBarcode, 2, 38);
    FloatProp(height, 1, 1, TQDXInsCol::ic12, "FontHeight", aFontHeight, "0.00 mm", 1, 300, 0.1);
    ListProp(height, 2, TQDListProp::lpAngle, 8, TQDXInsCol::ic22, "Angle",
             static_cast<int>(aAngle));

    // The only property of its row, yet placed in column ic13 like the first of three.
    TJsonObject& factor = NewRow(jA, kKindItem, kBarcode, 1, 36);
    FloatProp(factor, 1, 9, TQDXInsCol::ic13, "Factor", aFactor, "0.00", 0.01, 6, 0.01);

    TJsonObject& align = NewRow(jA, kKindItem, kBarcode, 1, 26);
    // No whole-property helper covers this editor, so head and placement are written separately.
    Head(align, 1, TQDXInsProp::ipAlignHorz, 1, TQDXInsCol::ic11, Caption("Align"),
         static_cast<int>(aHorz));
    Place(align, 1, kNoCaption, 1, 0);
}

// Belongs to the base kind, not the item kind, and so is found under a type of TQDXInsTypeBase.
// The two colours are numbered 1 and 2 as colour editors; the check box has 3.
void TJSONUtils::AddPropBackBarcode(TJsonArray& jA, TAlphaColor aColor, TAlphaColor aBackColor,
                                    bool aFill) {
    TJsonObject& row =
        NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBackBarcode), 3, 36);
    Head(row, 1, TQDXInsProp::ipColor, 1, TQDXInsCol::ic13, Caption("Color"), aColor);
    Place(row, 1);
    Head(row, 2, TQDXInsProp::ipColor, 2, TQDXInsCol::ic23, Caption("BackColor"), aBackColor);
    Place(row, 2);
    BoolProp(row, 3, 3, TQDXInsCol::ic33, "Fill", aFill);
}

void TJSONUtils::AddPropPDF417(TJsonArray& jA, const QString& aValue, int16_t aRows, int16_t aCols,
                               bool aTruncated, float aBarWidth, float aBarHeight, float aFactor) {
    (void)aRows;
    (void)aCols;
    (void)aTruncated;
    // The three symbols keep their numbers apart: PDF417 has text 10 and boxes 10 to 12, Data
    // Matrix text 11 and boxes 13 to 15, QR Code text 12 and boxes 16 to 18. A further size box in
    // Symbol2D would make these ranges overlap.
    Symbol2D(jA, aValue, 10, 10, aBarWidth, aBarHeight, aFactor);
}

void TJSONUtils::AddPropDataMatrix(TJsonArray& jA, const QString& aValue, float aBarWidth,
                                   float aBarHeight, float aFactor) {
    Symbol2D(jA, aValue, 11, 13, aBarWidth, aBarHeight, aFactor);
}

void TJSONUtils::AddPropQRCode(TJsonArray& jA, const QString& aValue, float aBarWidth,
                               float aBarHeight, float aFactor) {
    Symbol2D(jA, aValue, 12, 16, aBarWidth, aBarHeight, aFactor);
}

// The two flags choose among four results: field and angle share one data row, the field alone
// gets a data row with "N" of 1, the angle alone gets a row of type iyAngle, and with neither flag
// nothing is appended.
void TJSONUtils::AddPropAngleData(TJsonArray& jA, TQDXAngle aValue, const QString& aData,
                                  bool addAngle, bool addData) {
    const int angle = static_cast<int>(aValue);
    if (addData) {
        TJsonObject& row =
            NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyData), addAngle ? 2 : 1, 38);
        TextProp(row, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic12, "Field", aData,
                 TQDListProp::lpField);
        Place(row, 1);
        // Beside the field the angle list is number 10; alone in its own row it is number 1.
        // Whoever handles the edit has to tell both apart from the field list, which is also
        // number 1.
        if (addAngle) ListProp(row, 2, TQDListProp::lpAngle, 10, TQDXInsCol::ic22, "Angle", angle);
    } else if (addAngle) {
        TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyAngle), 1, 38);
        ListProp(row, 1, TQDListProp::lpAngle, 1, TQDXInsCol::ic13, "Angle", angle);
    }
}

// Appends five rows, all of the poly text type. The bar sizes and the flags repeat the numbers and
// limits that AddPropBarcode uses, so both items share them.
void TJSONUtils::AddPropPolyText(TJsonArray& jA, const QString& aData, TQDXPolyType aPoly,
                                 TQDXBarType aType, float aBarWidth, float aBarHeight,
                                 float aFactor, bool aShowNumber, bool aCheckSum,
                                 TQDXAngle aAngle) {
    const int poly = static_cast<int>(TQDXInsType::iyPolyText);

    TJsonObject& data = NewRow(jA, kKindItem, poly, 2, 38);
    TextProp(data, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic12, "Data", aData,
             TQDListProp::lpMasterDetail);
    // The first property needs its own placement, as TextProp writes none; the button's placement
    // below differs.
    Place(data, 1);
    // The button that opens the runs' dialog has no caption and no value of its own.
    Head(data, 2, TQDXInsProp::ipPolyText, 2, TQDXInsCol::ic22, QString(), "");
    Place(data, 2, kNoCaption, kNoAlign, 4);

    TJsonObject& kind = NewRow(jA, kKindItem, poly, 2, 38);
    ListProp(kind, 1, TQDListProp::lpPolyText, 10, TQDXInsCol::ic12, "PolyType",
             static_cast<int>(aPoly));
    // The lists of this method are numbered 1, 10, 2 and 8, so no two of them collide although
    // they stand in three rows.
    ListProp(kind, 2, TQDListProp::lpBarcode, 2, TQDXInsCol::ic22, "Barcode",
             static_cast<int>(aType));

    // A QR Code's modules are set by its bar height, which therefore steps finely.
    TJsonObject& bars = NewRow(jA, kKindItem, poly, 2, 36);
    FloatProp(bars, 1, 5, TQDXInsCol::ic12, "BarWidth", aBarWidth, "0.00 mm", 0.1, 100, 0.01);
    // The step is chosen when the row is built: 0.01 for poQR and 0.2 for the other types. After a
    // change of type the row must be built again to get the matching step.
    FloatProp(bars, 2, 6, TQDXInsCol::ic22, "BarHeight", aBarHeight, "0.00 mm", 2, 100,
              aPoly == TQDXPolyType::poQR ? 0.01 : 0.2);

    FlagsRow(jA, poly, aShowNumber, aCheckSum);

    TJsonObject& factor = NewRow(jA, kKindItem, poly, 2, 38);
    // The lower limit is 0.01, as in AddPropBarcode, whereas the boxes of Symbol2D accept 0.
    FloatProp(factor, 1, 9, TQDXInsCol::ic12, "Factor", aFactor, "0.00", 0.01, 6, 0.01);
    ListProp(factor, 2, TQDListProp::lpAngle, 8, TQDXInsCol::ic22, "Angle",
             static_cast<int>(aAngle));
}

} // namespace qdx
