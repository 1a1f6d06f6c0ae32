#pragma once

#include "runtime/core/flags.h"

#include <cstdint>

namespace qdx {

// The vocabulary of the inspector row descriptions. The ordinals are what the rows carry in
// JSON, so the order of every enumeration is fixed.

// The editor of one property of a row ("Prop").
enum class TQDXInsProp : uint8_t {
    ipText,
    ipFloat,
    ipColor,
    ipBool,
    ipInt,
    ipImage,
    ipAlpha,
    ipCode,
    ipList,
    ipMemo,
    ipTable,
    ipPolyText,
    ipAlignHorz,
    ipAlignHorzVert,
    ipRank
};

// Which part of the row's width a property takes ("C"): icKN is column K of N equal columns,
// ic223 spans columns 2 and 3 of three.
enum class TQDXInsCol : uint8_t {
    ic11,
    ic12,
    ic22,
    ic13,
    ic23,
    ic33,
    ic14,
    ic24,
    ic34,
    ic44,
    ic15,
    ic25,
    ic35,
    ic45,
    ic55,
    ic223
};

// The choice list of a list editor ("List").
enum class TQDListProp : uint8_t {
    lpLayer,
    lpFrame,
    lpLine,
    lpBarcode,
    lpFont,
    lpTerm,
    lpRank,
    lpRankPos,
    lpAngle,
    lpField,
    lpFieldImg,
    lpFilterImg,
    lpFieldInt,
    lpFieldNum,
    lpFieldTxt,
    lpMasterDetail,
    lpDetail,
    lpGridType,
    lpPolyText,
    lpLevel,
    lpTextPos,
    lpNutriVal,
    lpNutriType,
    lpDimStyle,
    lpBoxStyle
};

// Row groups shared by many item kinds: rows with "Kind" 1.
enum class TQDXInsTypeBase : uint8_t {
    iyID,
    iyLayer,
    iyFont,
    iy1D,
    iy2D,
    iyBack,
    iyTwoPoint,
    iyPoint,
    iyBorder,
    iyAngle,
    iyData,
    iyRadio,
    iyCenter,
    iyAspect,
    iyFrame,
    iyMemo,
    iyPadding,
    iyAlignHorz,
    iyAlignHorzVert,
    iySize,
    iyWidthHeight,
    iyBackBarcode
};

// Row groups of one item family: rows with "Kind" 2.
enum class TQDXInsType : uint8_t {
    iyLine,
    iyDataImage,
    iyBarcode,
    iyText,
    iyImage,
    iyEmdeded,
    iyLink,
    iyTable,
    iyPolyText,
    iyRank,
    iyLevel,
    iyNutriScore,
    iyArrowLine,
    iySymbol,
    iySector,
    iyDim,
    iyDimStyle,
    iyPackage
};

// The row groups an inspector shows; each selected item narrows them to the groups it offers.
using TQDXInpectorBaseTypes = TFlags<TQDXInsTypeBase, uint32_t>;
using TQDXInpectorTypes = TFlags<TQDXInsType, uint32_t>;

// The "Kind" member that tells which of the two group enumerations "Type" counts in.
inline constexpr int kKindBase = 1;
inline constexpr int kKindItem = 2;

} // namespace qdx
