#pragma once

// Vocabulary of the drawing-action state: the actions, their steps, the rubber-band shapes and
// the drag kinds. The editor control and the change payloads use the ordinals, so the
// declaration order is fixed.

#include <QString>
#include <cstdint>

namespace qdx {

enum class TQDXEdAction : uint8_t {
    eaNone,
    eaSelection,
    eaMove,
    eaPoint,
    eaLine,
    eaArrowLine,
    eaRectangle,
    eaPolyline,
    eaArc,
    eaPolygon,
    eaBezier,
    eaCirclePR,
    eaCircle2P,
    eaCircle3P,
    eaEllipse,
    eaText,
    eaEdText,
    eaMoveText,
    eaParagraph,
    eaRichText,
    eaTrim,
    eaJoin,
    eaExtend,
    eaEquidist,
    eaBarcode,
    eaPDF417,
    eaDataMatrix,
    eaQRCode,
    eaImage,
    eaFlow,
    eaLink,
    eaPolyLink,
    eaTable,
    eaPolyText,
    eaRank,
    eaNutriScore,
    eaLevel,
    eaSymbol,
    eaDim,
    eaDimRad1,
    eaDimRad2,
    eaDimDia1,
    eaDimDia2,
    eaSectorPR,
    eaSector2P,
    eaSector3P,
    eaPackage,
    eaDimAng
};

enum class TQDXEdState : uint8_t {
    edPickPoint,
    edSelectDrag,
    edPickFirst,
    edPickSecond,
    edPickThird,
    edPickNext,
    edPickRadio,
    edPickCenter,
    edPickRadioX,
    edPickRadioY,
    edEnd,
    edEditing,
    edPickRef,
    edPickNextRef,
    edFirstRef,
    edSecondRef,
    edPick1Distance,
    edPick2Distance,
    edTrim,
    edExtend,
    edEquidist,
    edPackage,
    edPickSide,
    edPickCircle
};

// The rubber band the editor draws between the picked points and the pointer.
enum class TQDXDrawType : uint8_t {
    dtNone,
    dtSelRect,
    dtPoint,
    dtLine,
    dtPolyline,
    dtRect,
    dtCircle,
    dtCircle2P,
    dtCircle3P,
    dtArc3P,
    dtText,
    dtEllipse,
    dtDiamond,
    dtDocument,
    dtTerminator,
    dtData,
    dtLink,
    dtPolyLink,
    dtHexagon,
    dtFlowEllipse,
    dtStart,
    dtStep,
    dtEnd,
    dtDim,
    dtDimRad1,
    dtDimRad2,
    dtDimDia1,
    dtDimDia2,
    dtSector
};

// The kind of drag under way during eaMove.
enum class TQDXMoveType : uint8_t {
    mtNone,
    mtObjects,
    mtRadio,
    mtLinkCurve,
    mtBezier,
    mtBezierCtrl,
    mtPoint,
    mtPolyPoint,
    mtRadioX,
    mtRadioY,
    mtArc,
    mtNW,
    mtN,
    mtNE,
    mtW,
    mtE,
    mtSW,
    mtS,
    mtSE,
    mtText,
    mtDispWidth
};

enum class TQDXStEditor : uint8_t { seDraw, seDrag, seSelect, seEditProp };

// An auxiliary picked point held three ways: base units, integers and floats.
struct TQDXActPto {
    int64_t bX = 0;
    int64_t bY = 0;
    int32_t iX = 0;
    int32_t iY = 0;
    float sX = 0.0f;
    float sY = 0.0f;

    void Reset() {
        bX = bY = -1;
        iX = iY = -1;
        sX = sY = -1.0f;
    }
    void DefineBase(int64_t aX, int64_t aY) {
        bX = aX;
        bY = aY;
    }
    void DefineInt(int32_t aX, int32_t aY) {
        iX = aX;
        iY = aY;
    }
    void DefineSingle(float aX, float aY) {
        sX = aX;
        sY = aY;
    }
};

// The display texts of the current action and of its step.
struct TQDXSInfo {
    QString aAction;
    QString sState;
};

} // namespace qdx
