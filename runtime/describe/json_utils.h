#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/item_enums.h"
#include "runtime/core/types.h"
#include "runtime/describe/inspector_types.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qdx {

// The one-dimensional symbologies; declared with the barcode encoder.
enum class TQDXBarType : int32_t;

// Member order is part of every JSON format of the system, hence the ordered variant.
using TJsonObject = nlohmann::ordered_json;
using TJsonArray = nlohmann::ordered_json;

// Writes "F", "FE", "M", "X" and "I" of property aIndex of aRow for a length shown in the
// display unit aUnits; aMin and aMax are base units, aDrawScale the sheet's drawing scale.
void InspectorFloat(TJsonObject& aRow, uint16_t aIndex, TQDXUnits aUnits, int64_t aMin,
                    int64_t aMax, int32_t aDrawScale);

// Inspector row descriptions and colours in JSON. Items describe their editable properties
// only through these builders; each appends complete rows to the array (or, where said, adds
// to a row already there). Nothing here keeps state except DPI.
class TJSONUtils {
public:
    TJSONUtils() = delete;

    // Pixel density that row sizes (designed at 96 dpi) are scaled to. 0 until the visual
    // library's inspector sets it; rows built before then carry 0 for every scaled size.
    static inline std::atomic<int32_t> DPI{0};

    static void AddPropID(TJsonArray& jA, const QString& aID);
    static void AddPropLayer(TJsonArray& jA, int32_t aIdx);
    static void AddPropPoint(TJsonArray& jA, float aValX, float aValY, int32_t aPosX, int32_t aPosY,
                             int32_t aDrawS, int64_t aMinX, int64_t aMinY, int64_t aMaxX,
                             int64_t aMaxY, const QString& aTitleX, const QString& aTitleY,
                             TQDXInsTypeBase aInsType, TQDXUnits aUnits, bool add);
    static void AddPropWidthHeight(TJsonArray& jA, float aWidth, float aHeight, int32_t aDrawS,
                                   int64_t aMinX, int64_t aMinY, int64_t aMaxX, int64_t aMaxY,
                                   TQDXUnits aUnits);
    static void AddPropBorder(TJsonArray& jA, float aPwidth, TAlphaColor aColor);
    static void AddPropLine(TJsonArray& jA, TQDLineType aValue, int32_t aPos);
    static void AddPropBack(TJsonArray& jA, TAlphaColor aColor, bool aFill, int32_t aPosCol,
                            int32_t aPosAlpha, int32_t aPosFill);
    static void AddPropPadding(TJsonArray& jA, float aPadX, float aPadY);
    static void AddPropRadio(TJsonArray& jA, int64_t aMin, int64_t aMax, float aValue, int32_t aPos,
                             int32_t aDrawS, TQDXInsTypeBase aInsType, TQDXUnits aUnits);
    static void AddPropCenter(TJsonArray& jA, float aValue1, float aValue2, int64_t aMax1,
                              int64_t aMax2, int32_t aPos1, int32_t aPos2, int32_t aDrawS,
                              TQDXUnits aUnits);
    static void AddPropRadios(TJsonArray& jA, float aValue1, float aValue2, int64_t aMax1,
                              int64_t aMax2, int32_t aPos1, int32_t aPos2, int32_t aDrawS,
                              TQDXUnits aUnits);
    static void AddPropAlignHV(TJsonArray& jA, TQDXHorzAlign aHorz, TQDXVertAlign aVert,
                               int32_t aPos);
    static void AddPropAngle(TJsonArray& jA, TQDXAngle aValue, const QString& aText, bool addText);
    static void AddPropData(TJsonArray& jA, const QString& aData, const QString& aFormat,
                            TQDListProp aPropField, int32_t aPosD, int32_t aPosF);
    // aPosS: 0 for no second number, 2 for the horizontal scale, 3 for the line spacing.
    // aPosU: 0 leaves the underline property out.
    static void AddPropFont(TJsonArray& jA, const QString& aFont, float aFontH, float aScaleX,
                            TAlphaColor aFontCol, bool aBold, bool aItalic, bool aUnderline,
                            int32_t aPosF, int32_t aPosH, int32_t aPosS, int32_t aPosC,
                            int32_t aPosB, int32_t aPosI, int32_t aPosU);
    static void AddPropMemo(TJsonArray& jA, const QString& aTitle, const QString& aValue,
                            int32_t aPos);
    static void AddPropSize(TJsonArray& jA, float aSizeFrom, float aSizeTo, int32_t aPosFrom,
                            int32_t aPosTo);
    static void AddPropLink(TJsonArray& jA, TQDXTermType aFrom, TQDXTermType aTo,
                            TAlphaColor aColFrom, TAlphaColor aColTo, int32_t aPosFrom,
                            int32_t aPosTo, int32_t aPosColFrom, int32_t aPosColTo);

    // The barcode items and the poly text. All rows of the four barcode builders share one
    // group; their number properties are 1, 5, 6, 9 (one-dimensional), 10-12 (PDF417), 13-15
    // (Data Matrix) and 16-18 (QR Code), their texts 10, 11 and 12.
    static void AddPropBarcode(TJsonArray& jA, const QString& aCode, const QString& aField,
                               const QString& aFont, TQDXBarType aType, float aBarWidth,
                               float aBarHeight, float aFontHeight, float aFactor, bool aShowNumber,
                               bool aCheckSum, TQDXAngle aAngle, TQDXHorzAlign aHorz);
    static void AddPropBackBarcode(TJsonArray& jA, TAlphaColor aColor, TAlphaColor aBackColor,
                                   bool aFill);
    // The row and column counts and the truncation flag are not shown.
    static void AddPropPDF417(TJsonArray& jA, const QString& aValue, int16_t aRows, int16_t aCols,
                              bool aTruncated, float aBarWidth, float aBarHeight, float aFactor);
    static void AddPropDataMatrix(TJsonArray& jA, const QString& aValue, float aBarWidth,
                                  float aBarHeight, float aFactor);
    static void AddPropQRCode(TJsonArray& jA, const QString& aValue, float aBarWidth,
                              float aBarHeight, float aFactor);
    // One row chosen by the flags; nothing when both are false.
    static void AddPropAngleData(TJsonArray& jA, TQDXAngle aValue, const QString& aData,
                                 bool addAngle, bool addData);
    static void AddPropPolyText(TJsonArray& jA, const QString& aData, TQDXPolyType aPoly,
                                TQDXBarType aType, float aBarWidth, float aBarHeight, float aFactor,
                                bool aShowNumber, bool aCheckSum, TQDXAngle aAngle);

    // Rows of single item kinds. Lengths in millimetres, angles in degrees.
    static void AddPropLevel(TJsonArray& jA, TAlphaColor aColor, float aAngleGap, float aMax,
                             float aValue, TQDXLevelType aType);
    // With aBorder, the gap becomes the third property of the border row already in jA.
    static void AddPropRank(TJsonArray& jA, TAlphaColor aColor, bool aDrawEmpty, int32_t aMax,
                            int32_t aPos, TQDXRankType aRank, TQDXRankPos aRankPos,
                            const QString& aField, bool aBorder, float aGap);
    static void AddPropNutri(TJsonArray& jA, const QString& aTitle, float aMargin, float aGap,
                             float aGapValue, float aInnerRadio, TAlphaColor aValueCol,
                             TAlphaColor aTitleColor, TAlphaColor aCharColor, TAlphaColor aAColor,
                             TAlphaColor aBColor, TAlphaColor aCColor, TAlphaColor aDColor,
                             TAlphaColor aEColor, bool aShowTitle, bool aBlackWhite);
    // The Nutri-Score's angle row: the angle and, in the second place, the panel's style.
    static void AddPropNutriAngle(TJsonArray& jA, TQDXAngle aAngle, TQDXNutriType aStyle);
    static void AddPropDataNutri(TJsonArray& jA, const QString& aData, int32_t aPosD, int32_t aPosV,
                                 int32_t aVal);
    static void AddPropImage(TJsonArray& jA, const QString& aFile, const QString& aField,
                             bool aAspect, bool aEmbed, TQDXImgFilter aFilter, TQDXFrame aFrame,
                             float aRadio, float aPadd);
    static void AddPropTable(TJsonArray& jA, const QString& aDetail, TQDXGrid aGridType,
                             bool aFixed, float aGridWidth, TAlphaColor aColor);
    static void AddPropTableTitle(TJsonArray& jA, const QString& aText, const QString& aFont,
                                  bool aShow, bool aFill, bool aBold, bool aItalic, bool aUnderline,
                                  TAlphaColor aFontColor, TAlphaColor aBackColor, float aHeight,
                                  float aFontHeight);
    static void AddPropDataPackage(TJsonArray& jA, const QString& aField, const QString& aData,
                                   TQDListProp aPropField, int32_t aPosD, int32_t aPosF);
    static void AddPropSizePackage(TJsonArray& jA, float aWidth, float aLength, float aHeight,
                                   const QString& aNameWidth, const QString& aNameLength,
                                   const QString& aNameHeight);
    static void AddPropColsPackage(TJsonArray& jA, TAlphaColor aFont, TAlphaColor aBox,
                                   TQDXPackageStyle aStyle, const QString& aFormat);
    static void AddPropFontsPackage(TJsonArray& jA, float aFontSize, float aFontBox);
    static void AddPropSymbol(TJsonArray& jA, float aAngle, float aScale);
    static void AddPropSector(TJsonArray& jA, float aStart, float aSweep);
    // The quarter turn and the radius of a sector, with the radius box's limits and step.
    static void AddPropRadioAngle(TJsonArray& jA, float aValue, float aMin, float aMax, float aInc,
                                  TQDXAngle aAngle);
    static void AddPropDim(TJsonArray& jA, const QString& aText, bool aTextMeasure);
    // aIdx: 0-based index of the dimension style.
    static void AddPropDimStyle(TJsonArray& jA, int32_t aIdx);
    static void AddPropArrowLine(TJsonArray& jA, TQDXTextPos aType, const QString& aText,
                                 bool aTextMeasure);

    // True when no row of jA has both this "Kind" and this "Type".
    static bool NotPropExists(const TJsonArray& jA, int32_t aKind, int32_t aType);
    // 0-based index of the first row with this "Kind" and "Type", or -1.
    static int32_t PosProp(const TJsonArray& jA, int32_t aKind, int32_t aType);

    // Colour objects {"R","G","B","A"}, members in that order.
    static TJsonObject SetAlphaColor(TAlphaColor aColor);
    // Each member is read as an integer and cut to its low 8 bits; a missing member (or a null
    // or missing colour object) counts as 0. A member that is no number raises EConvertError.
    static TAlphaColor GetAlphaColor(const TJsonObject& aJson);
    static TJsonObject SetColor(TColor aColor);
    static TColor GetColor(const TJsonObject& aJson);
};

} // namespace qdx
