/*
 * Connects the label's creation and saving calls to the code that carries them out. Each Add
 * method passes this label and its arguments, unchanged and in the same order, to the TQDXFactory
 * method of the same name and returns the item it gets back. CreateItemOfType goes to the renderer
 * table instead, for callers that have only a type value. Nothing is checked or caught here, so an
 * error raised below reaches the caller as it is. A new kind of item needs its slot here and its
 * counterpart in the factory.
 */
#include "visual/component/shared_vcl.h"

#include "runtime/core/errors.h"
#include "visual/component/factory.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/renderer_table.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

namespace qdx::vcl {

// Throws instead of returning nullptr, which AddBaseImage already uses for a cancelled dialog.
// Since it never returns, a slot that must give back an item can consist of this call alone.
void TQDXSharedVCL::Abstract() {
    throw EQDXError(QStringLiteral("Abstract Error"));
}

// The type is known only at run time here, as when an item is rebuilt from stored data, so the
// table picks the class. aPreview is passed on with it, so the item is told at its creation
// whether it is a preview copy.
TQDXBaseItem* TQDXSharedVCL::CreateItemOfType(TQDXItemType aType, bool aPreview) {
    return CreateRenderer(this, aType, aPreview);
}

// aFormat alone is passed as the format: the extension of aFileName is not looked at here, so the
// caller has to keep the two in step.
void TQDXSharedVCL::SaveToFile(const QString& aFileName, TQDXExt aFormat) {
    SaveDocumentFile(aFileName, aFormat);
}

// The slots of kinds without a renderer yet raise until their renderer lands.

TQDXBaseItem* TQDXSharedVCL::AddBaseText(int64_t x, int64_t y) {
    return TQDXFactory::AddBaseText(this, x, y);
}

// The box is given as a corner and a size, unlike the line methods, which take two end points.
TQDXBaseItem* TQDXSharedVCL::AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseParagraph(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseRichText(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseRichText(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBasePoint(int64_t x, int64_t y) {
    return TQDXFactory::AddBasePoint(this, x, y);
}

// The second pair is a point and not a size: a level line from (10, 10) that is 50 long is 10, 10,
// 60, 10.
TQDXBaseItem* TQDXSharedVCL::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TQDXFactory::AddBaseLine(this, x1, y1, x2, y2);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TQDXFactory::AddBaseArrowLine(this, x1, y1, x2, y2);
}

// The points come as one flat list of numbers. Its length is not checked here, nor in the Bezier
// and polygon methods.
TQDXBaseItem* TQDXSharedVCL::AddBasePolyLine(const TPoints& aPoints) {
    return TQDXFactory::AddBasePolyLine(this, aPoints);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseBezier(const TPoints& aPoints) {
    return TQDXFactory::AddBaseBezier(this, aPoints);
}

// The two AddBaseArc overloads differ in their number of arguments: five for a centre, a radius
// and two angles, six for three points.
TQDXBaseItem* TQDXSharedVCL::AddBaseArc(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                        float aEnd) {
    return TQDXFactory::AddBaseArc(this, cx, cy, aRadius, aStart, aEnd);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                        int64_t y3) {
    return TQDXFactory::AddBaseArc(this, x1, y1, x2, y2, x3, y3);
}

// The four numbers share one type with those of AddBaseLine and AddBaseEllipse, so the compiler
// does not notice when a size is given for a point or a radius.
TQDXBaseItem* TQDXSharedVCL::AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseRectangle(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBasePackage(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBasePolygon(const TPoints& aPoints) {
    return TQDXFactory::AddBasePolygon(this, aPoints);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseCircle(int64_t cx, int64_t cy, int64_t aRadius) {
    return TQDXFactory::AddBaseCircle(this, cx, cy, aRadius);
}

// Circles and sectors given by points have names of their own, 2P and 3P, where the arc uses an
// overload.
TQDXBaseItem* TQDXSharedVCL::AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TQDXFactory::AddBaseCircle2P(this, x1, y1, x2, y2);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                             int64_t x3, int64_t y3) {
    return TQDXFactory::AddBaseCircle3P(this, x1, y1, x2, y2, x3, y3);
}

// The second angle is a sweep here but an end in AddBaseArc: from 30 to 90 is passed as 30, 60
// here and as 30, 90 there.
TQDXBaseItem* TQDXSharedVCL::AddBaseSector(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                           float aSweep) {
    return TQDXFactory::AddBaseSector(this, cx, cy, aRadius, aStart, aSweep);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                             float aStart, float aSweep) {
    return TQDXFactory::AddBaseSector2P(this, x1, y1, x2, y2, aStart, aSweep);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                             int64_t x3, int64_t y3, float aStart, float aSweep) {
    return TQDXFactory::AddBaseSector3P(this, x1, y1, x2, y2, x3, y3, aStart, aSweep);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseLevel(int64_t cx, int64_t cy, int64_t aRadius) {
    return TQDXFactory::AddBaseLevel(this, cx, cy, aRadius);
}

// Takes a centre and two radii: the ellipse that fills a box at (0, 0) of 100 by 60 is 50, 30, 50,
// 30.
TQDXBaseItem* TQDXSharedVCL::AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    return TQDXFactory::AddBaseEllipse(this, cx, cy, rx, ry);
}

// The code is bytes, as for PDF417 and DataMatrix, so a caller that starts from text chooses the
// encoding before the call.
TQDXBaseItem* TQDXSharedVCL::AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                            TQDXBarType aType) {
    return TQDXFactory::AddBaseBarcode(this, x, y, aCode, aType);
}

TQDXBaseItem* TQDXSharedVCL::AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) {
    return TQDXFactory::AddBasePDF417(this, x, y, aCode);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) {
    return TQDXFactory::AddBaseDataMatrix(this, x, y, aCode);
}

// The code is a QString here, unlike the other code methods, so turning the text into bytes is
// left to the code below.
TQDXBaseItem* TQDXSharedVCL::AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) {
    return TQDXFactory::AddBaseQRCode(this, x, y, aCode);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                                         TQDXFlowType aShape) {
    return TQDXFactory::AddBaseFlow(this, x, y, w, h, aShape);
}

// The two ends are passed as numbers and not as item pointers, and they are not checked here.
TQDXBaseItem* TQDXSharedVCL::AddBaseLink(int32_t aFrom, int32_t aTo, int16_t aFromPos,
                                         int16_t aToPos, TQDLinkType aType) {
    return TQDXFactory::AddBaseLink(this, aFrom, aTo, aFromPos, aToPos, aType);
}

// Same ends and type as AddBaseLink, with the flat list of points added at the end.
TQDXBaseItem* TQDXSharedVCL::AddBasePolyLink(int32_t aFrom, int32_t aTo, int16_t aFromPos,
                                             int16_t aToPos, TQDLinkType aType,
                                             const TPoints& aPoints) {
    return TQDXFactory::AddBasePolyLink(this, aFrom, aTo, aFromPos, aToPos, aType, aPoints);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseTable(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBasePolyText(int64_t x, int64_t y) {
    return TQDXFactory::AddBasePolyText(this, x, y);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseRank(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) {
    return TQDXFactory::AddBaseNutriScore(this, x, y, w, h);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseSymbol(int64_t x, int64_t y) {
    return TQDXFactory::AddBaseSymbol(this, x, y);
}

// The last pair, px and py, is separate from the two measured points and has to stay last.
TQDXBaseItem* TQDXSharedVCL::AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                                        int64_t py) {
    return TQDXFactory::AddBaseDim(this, x1, y1, x2, y2, px, py);
}

// Ten numbers of one type: four points and then px, py. A swapped pair still compiles, so the
// order is worth checking at each call.
TQDXBaseItem* TQDXSharedVCL::AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                             int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                             int64_t px, int64_t py) {
    return TQDXFactory::AddBaseDimAngle(this, x1, y1, x2, y2, x3, y3, x4, y4, px, py);
}

// Takes the same arguments as AddBaseDimRadial2, so the name alone decides which of the two
// dimensions is made.
TQDXBaseItem* TQDXSharedVCL::AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t aRadius,
                                               float aAngle) {
    return TQDXFactory::AddBaseDimRadial1(this, cx, cy, aRadius, aAngle);
}

TQDXBaseItem* TQDXSharedVCL::AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t aRadius,
                                               float aAngle) {
    return TQDXFactory::AddBaseDimRadial2(this, cx, cy, aRadius, aAngle);
}

// The size is a radius here too, although a diameter is dimensioned: a circle 40 across is passed
// as 20.
TQDXBaseItem* TQDXSharedVCL::AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t aRadius,
                                                 float aAngle) {
    return TQDXFactory::AddBaseDimDiameter1(this, cx, cy, aRadius, aAngle);
}

// Also takes the radius, so a call can change between the two diameter forms without touching its
// arguments.
TQDXBaseItem* TQDXSharedVCL::AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t aRadius,
                                                 float aAngle) {
    return TQDXFactory::AddBaseDimDiameter2(this, cx, cy, aRadius, aAngle);
}

} // namespace qdx::vcl
