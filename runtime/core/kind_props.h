#pragma once

// Properties of single item kinds that the inspector edits and that no shared capability
// interface reaches. The property dispatcher names them by slot; each kind maps its slots to its
// own setters and getters (IQDXKindProps), so the model never names a kind class.

#include "runtime/core/colors.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace qdx {

// A value as the inspector sends it: a switch, a whole number or ordinal, a length, angle or
// scale, a colour, a text. std::monostate stands for a property the kind does not have.
using TQDXPropValue = std::variant<std::monostate, bool, int32_t, float, TAlphaColor, QString>;

// Slots, grouped by kind. Never stored: the order is free.
enum class TQDXKindProp : uint8_t {
    // One-dimensional barcodes.
    kpBarFontHeight,
    kpBarShowNumber,
    kpBarCheckSum,
    kpBarCode, // text, stored in the 8-bit code page
    kpBarCodeType,
    kpBarFontName,
    kpBarHorzAlign,
    // The code texts of the two-dimensional symbols, and the PDF417's own settings.
    kpCode2D,
    kpPdfTruncated,
    kpPdfRows,
    kpPdfCols,
    // Pictures.
    kpImgRadio,
    kpImgPadding,
    kpImgAspectRatio,
    kpImgEmbeded, // stored without undo: the property has no setter
    kpImgFileName,
    kpImgFilter,
    kpImgFrame,
    // Links.
    kpLinkFromColor,
    kpLinkToColor,
    kpLinkFromType,
    kpLinkToType,
    // Tables and their title.
    kpTableGridWidth,
    kpTableGridColor,
    kpTableGridType,
    kpTableFixedSize, // stored without undo: the property has no setter
    kpTableDetail,
    kpTitleText,
    kpTitleHeight,
    kpTitleFontHeight,
    kpTitleFontName,
    kpTitleBackColor,
    kpTitleFontColor,
    kpTitleVisible,
    kpTitleBold,
    kpTitleItalic,
    kpTitleUnderline,
    kpTitleFillBack,
    // Poly texts.
    kpPolyShowNumber,
    kpPolyCheckSum,
    kpPolyData,
    kpPolyCodeType,
    kpPolyType,
    // Rating marks.
    kpRankGap,
    kpRankEmptyColor,
    kpRankDrawEmpty,
    kpRankMaximum,
    kpRankPosition,
    kpRankType,
    kpRankPos,
    // Level gauges.
    kpLevelAngleGap,
    kpLevelMaximum,
    kpLevelValue,
    kpLevelType,
    // Nutri-Score panels.
    kpNutriTitle,
    kpNutriMargin,
    kpNutriGap,
    kpNutriGapValue,
    kpNutriInnerRadio,
    kpNutriValueColor,
    kpNutriTitleColor,
    kpNutriCharColor,
    kpNutriAColor,
    kpNutriBColor,
    kpNutriCColor,
    kpNutriDColor,
    kpNutriEColor,
    kpNutriShowTitle,
    kpNutriBlackWhite,
    kpNutriValChar,
    kpNutriType,
    // Arrow lines and dimensions.
    kpTextMeasure,
    kpArrowTextPos,
    kpDimText,
    // Placed symbols (the angle in degrees) and sectors.
    kpSymbolAngle,
    kpSymbolScale,
    kpSectorStart,
    kpSectorGap,
    // Paragraphs (stored without undo: the two properties have no setter), flowchart shapes and
    // ellipses.
    kpParaIncHeight,
    kpParaDecHeight,
    kpFlowText,
    kpEllipseRadioX,
    kpEllipseRadioY,
    // Packaging outlines.
    kpPackDat,
    kpPackStyle,
    kpPackFormat,
    kpPackNameWidth,
    kpPackNameLength,
    kpPackNameHeight,
    kpPackSizeWidth,
    kpPackSizeLength,
    kpPackSizeHeight,
    kpPackFontHeightSize,
    kpPackFontHeightBox,
    kpPackFontColor,
    kpPackBoxColor,
};

class IQDXKindProps {
public:
    // With aNew, first stores it through the kind's own setter. Answers the value the item then
    // holds, or std::monostate when the kind has no such slot (nothing is stored then).
    virtual TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) = 0;

protected:
    ~IQDXKindProps() = default;
};

} // namespace qdx
