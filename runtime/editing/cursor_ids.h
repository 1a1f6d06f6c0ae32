#pragma once

// The editor's mouse cursors under their fixed ids 5 .. 19 and 22 .. 50 (20 and 21 are unused).
// The drawing tools name theirs in the action table; the editor holds the art.

namespace qdx {

enum TQDXCursorId : int {
    crMoveLeft = 5,
    crMoveTop = 6,
    crMoveLine = 7,
    crText = 8,
    crRect = 9,
    crSymb = 10,
    crLine = 11,
    crPara = 12,
    crBarc = 13,
    crAddT = 14,
    crImag = 15,
    crTabl = 16,
    crAskT = 17,
    crPolT = 18,
    crRefLine = 19,
    crLayout = 22,
    crPDF = 23,
    crDatMa = 24,
    crQRCode = 25,
    crCircle = 26,
    crDateTime = 27,
    crHEdit = 28,
    crVEdit = 29,
    crTriangle = 30,
    crPolyline = 31,
    crCirclePR = 32,
    crTrim = 33,
    crCircle2P = 34,
    crCircle3P = 35,
    crEllipse = 36,
    crMove = 37,
    crMoveRadio = 38,
    crFlow = 39,
    crLink = 40,
    crRank = 41,
    crArc3P = 42,
    crPoint = 43,
    crNutri = 44,
    crPack = 45,
    crDim = 46,
    crDist = 47,
    crEqui = 48,
    crSide = 49,
    crDimRad = 50
};

} // namespace qdx
