#pragma once

// The enumerations shared by every part of the library. The underlying type of each is the
// width it is stored with in the binary formats (a few that are never stored take one byte).
// Ordinals are part of the file formats: never reorder.

#include "runtime/core/flags.h"

#include <cstdint>

namespace qdx {

// Display unit of a label.
enum class TQDXUnits : int16_t { unMM, unINCH, unCM, unDM, unM, unFt, unYd };

// Quarter turn of the label and of every item; ag90 turns counter-clockwise as seen on the page.
enum class TQDXAngle : int32_t { ag0, ag90, ag180, ag270 };

enum class TQDXHorzAlign : int16_t { haLeft, haCenter, haRight, haJustify };
enum class TQDXVertAlign : int16_t { vaTop, vaCenter, vaBottom };

// Dash patterns; the digits name dash and gap in millimetres (ii411: 4 dash, 1 gap, 1 dash, 1 gap).
enum class TQDLineType : int32_t {
    iiSolid,
    ii0505,
    ii11,
    ii21,
    ii12,
    ii22,
    ii31,
    ii33,
    ii41,
    ii42,
    ii44,
    ii411
};

// Line terminators.
enum class TQDXTermType : int16_t {
    ttNone,
    ttCircle,
    ttFillCircle,
    ttArrow,
    ttFillArrow,
    ttSquare,
    ttFillSquare,
    ttRhombus,
    ttFillRhombus,
    ttLeftDia,
    ttRightDia,
    ttCross
};

// Source kind of a data binding.
enum class TQDXFillType : int16_t {
    ftNone,
    ftField,
    ftCounter,
    ftJson,
    ftCsv,
    ftAsk,
    ftList,
    ftFieldCount,
    ftJsonCount,
    ftCsvCount,
    ftImg64
};

// Item kinds, numbered as stored in files.
enum class TQDXItemType : int32_t {
    itUndefined,
    itPoint,
    itLine,
    itArrowLine,
    itPolyLine,
    itArc,
    itRectangle,
    itPolygon,
    itCircle,
    itEllipse,
    itText,
    itPara,
    itBarcode,
    itPDF417,
    itDataMatrix,
    itQRCode,
    itImage,
    itFlow,
    itLink,
    itTable,
    itPolyText,
    itRank,
    itNutriScore,
    itLevel,
    itSymbol,
    itBezier,
    itDim,
    itSector,
    itPackage,
    itRichText
};

// What a drawing pass draws.
enum class TQDXDrawState : uint8_t { dsLabel, dsEdit, dsPreview, dsExport, dsPrint, dsSymbol };

enum class TQDXEditorMode : int16_t { emLabelling, emFlowChart, emDrawing, emInteractive };

// Shape of a label on the sheet.
enum class TQDXLabelType : uint8_t { ltRect, ltCircle };

// Routing of a link between two items.
enum class TQDLinkType : int16_t {
    ltDirLine,
    ltLeftRightTopBottom,
    ltTopBottomLeftRight,
    ltStepLineTwoPto,
    ltArc,
    ltCurve,
    ltPolyline,
    ltRoundCorner
};

// Shape of the editor's snap marker.
enum class TQDRefType : uint8_t { rtyRect, rtyCircle, rtyCross };

// Options of a layer; items use the first four.
enum class TQDLayerOp : uint8_t {
    lopVisible,
    lopPrint,
    lopSelectable,
    lopExport,
    lopBox,
    lopImage,
    lopMap,
    lopPrintBack,
    lopExportBack
};
using TQDLayerOpts = TFlags<TQDLayerOp, uint16_t>;

enum class TQDXLabelOption : uint8_t { loUniqueID, loUndoRedo, loBackImageLayer, loBackImageMap };
using TQDXLabelOptions = TFlags<TQDXLabelOption, uint32_t>;

// Document state flags; only ordinals up to 15 can be held.
enum class TQDXLabelState : uint8_t {
    lsModified,
    lsUpdate,
    lsUpdateMeasure,
    lsCalc,
    lsCalcNoUpdate,
    lsReading,
    lsUpdating,
    lsNoPaint,
    lsPaste,
    lsPrint
};
using TQDXLabelStateOptions = TFlags<TQDXLabelState, uint16_t>;

// How an item is being read: from a document, pasted, or as a per-label preview copy.
enum class TQDXReadType : uint8_t { rdNormal, rdPaste, rdPreview };

enum class TQDXItemState : uint8_t { isNormal, isSelected, isRef };

// Change codes sent to the views.
enum class TQDChange : uint8_t {
    chLabelDef,
    chBackSurf,
    chAligns,
    chMeasure,
    chPropItem,
    chUnits,
    chPaint,
    chDraw,
    chSelect,
    chScrollSelect,
    chClearSelect,
    chCursor,
    chSelCur,
    chInspect,
    chEditInspect,
    chEndInspect,
    chInspectPoint,
    chText,
    chChText,
    chPickSel,
    chSelSymbol
};

// Kind of view that observes a label.
enum class TQDDestUpdate : uint8_t { duEditor, duInspector, duPreview, duSymbol };

// Where a text stands relative to the line it labels.
enum class TQDXTextPos : int16_t { tpAbove, tpBelow, tpMiddle, tpMiddleRemove, tpHorz, tpVert };

// Kinds of dimension: linear (horizontal, vertical, aligned), radius and diameter drawn to the
// circle (1) or from outside it (2), and angle.
enum class TQDDimType : int16_t {
    dmtHorz,
    dmtVert,
    dmtAligned,
    dmtRadial1,
    dmtRadial2,
    dmtDiameter1,
    dmtDiameter2,
    dmtAngle
};

// Layouts of the Nutri-Score panel.
enum class TQDXNutriType : int16_t { ntStyle1, ntStyle2 };

// Data merge.
enum class TQDXDataType : uint8_t { dtyNone, dtyCustom, dtyDataset, dtyJson, dtyCsv };
enum class TQDXAskType : uint8_t { atText, atInteger, atNumber, atDateTime };
enum class TQDXFieldType : uint8_t {
    ftString,
    ftBool,
    ftInt,
    ftInt64,
    ftFloat,
    ftDateTimeFloat,
    ftBase64,
    ftBlobImg
};
enum class TQDXFooter : int16_t {
    foNone,
    foCount,
    foMin,
    foMax,
    foSum,
    foMean,
    foMedian,
    foVariance,
    foStdDev
};

// Which part of an item a move changes: all of it, one side or one corner.
enum class TQDXMoveOpt : uint8_t {
    moAll,
    moLeft,
    moRight,
    moTop,
    moBottom,
    moTopLeft,
    moTopRight,
    moBotLeft,
    moBotRight
};

// Snap kinds of the editor, with their stored ordinals.
enum class TQDXSnap : uint8_t {
    snPoint,
    snGrid,
    snMiddle,
    snCenter,
    snEnd,
    snRefSymbol,
    snCross,
    snTangent,
    snPerpendicular
};
using TQDXSnapOptions = TFlags<TQDXSnap, uint16_t>;

// Directions in which items are aligned and spaced.
enum class TQDXAlignType : uint8_t { anHorz, anVert };
using TQDXAlignTypes = TFlags<TQDXAlignType, uint8_t>;

// The edge on which the selected items are lined up.
enum class TQDXObjectAlign : uint8_t { oaLeft, oaTop, oaRight, oaBottom };

// Flowchart shapes, stored by number in one byte.
enum class TQDXFlowType : uint8_t {
    ftTerminator,
    ftProcess,
    ftDocument,
    ftMultiDocument,
    ftDecision,
    ftData,
    ftDatabase,
    ftPredefined,
    ftManualInput,
    ftManualOperation,
    ftPreparation,
    ftEllipse,
    ftStart,
    ftStep,
    ftEnd
};

// Ordinal of an enumeration value, for storage and tables.
template <typename E> constexpr auto Ord(E aValue) {
    return static_cast<std::underlying_type_t<E>>(aValue);
}

} // namespace qdx
