#pragma once

// Items made by code: each operation creates one renderer on the given label, gives it its
// geometry, styles it from the label's active layer and returns it. Base forms take base
// units; the label-unit forms take the label's display unit.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include <QString>

namespace qdx {
class TQDXBaseItem;
class TQDXBaseLabel;
enum class TQDXBarType : int32_t;
enum class TQDXFlowType : uint8_t;
enum class TQDLinkType : int16_t;
} // namespace qdx

namespace qdx::vcl {

class TQDXArc;
class TQDXArrowLine;
class TQDXDim;
class TQDXBarcode;
class TQDXDataMatrix;
class TQDXPDF417;
class TQDXQRCode;
class TQDXRank;
class TQDXTable;
class TQDXBezier;
class TQDXCircle;
class TQDXEllipse;
class TQDXFlow;
class TQDXImage;
class TQDXLevel;
class TQDXLine;
class TQDXLink;
class TQDXNutriScore;
class TQDXPackage;
class TQDXParagraph;
class TQDXPoint;
class TQDXPolygon;
class TQDXPolyText;
class TQDXPolyLine;
class TQDXRectangle;
class TQDXRichText;
class TQDXSector;
class TQDXSymbol;
class TQDXText;

class TQDXFactory {
public:
    TQDXFactory() = delete;

    // The resolution of the screen the editor runs on; kept for the hosts that set it, read by
    // nothing that draws.
    static void SetDPI(int32_t aDPIX, int32_t aDPIY);

    // The tests every point list passes before anything is created: at least aMinValues
    // coordinates (polygons in base units ask for three points), and whole x, y pairs.
    static void CheckPointValues(std::size_t aCount, std::size_t aMinValues);
    // An item made from points in range may still grow beyond it (a symbol's code, a link's
    // route, a dimension's lines): unless both readers take it back, it goes again as if never
    // made and the call raises.
    static void CheckReadable(TQDXBaseLabel* aOwner, TQDXBaseItem* aItem);
    // Every number of the label-unit forms and every angle is finite; nothing is made otherwise.
    static void CheckFinite(std::span<const float> aValues);
    static void CheckFinite(std::initializer_list<float> aValues) {
        CheckFinite(std::span<const float>(aValues.begin(), aValues.size()));
    }

    static TQDXPoint* AddBasePoint(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1);
    static TQDXPoint* AddPoint(TQDXBaseLabel* aOwner, float x1, float y1);
    static TQDXLine* AddBaseLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                 int64_t y2);
    static TQDXLine* AddLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2);
    static TQDXArrowLine* AddBaseArrowLine(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                           int64_t x2, int64_t y2);
    static TQDXArrowLine* AddArrowLine(TQDXBaseLabel* aOwner, float x1, float y1, float x2,
                                       float y2);

    // Point lists: x1, y1, x2, y2 ... A list of odd length raises before anything is made; so
    // does a base polygon of fewer than three points.
    static TQDXPolyLine* AddBasePolyLine(TQDXBaseLabel* aOwner,
                                         const std::vector<int64_t>& aPoints);
    static TQDXPolyLine* AddPolyLine(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints);
    static TQDXBezier* AddBaseBezier(TQDXBaseLabel* aOwner, const std::vector<int64_t>& aPoints);
    static TQDXBezier* AddBezier(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints);
    static TQDXPolygon* AddBasePolygon(TQDXBaseLabel* aOwner, const std::vector<int64_t>& aPoints);
    static TQDXPolygon* AddPolygon(TQDXBaseLabel* aOwner, const std::vector<float>& aPoints);

    // Angles in radians, handed to the arc unchanged.
    static TQDXArc* AddBaseArc(TQDXBaseLabel* aOwner, int64_t cx, int64_t cy, int64_t Radio,
                               float aStart, float aEnd);
    static TQDXArc* AddArc(TQDXBaseLabel* aOwner, float cx, float cy, float Radio, float aStart,
                           float aEnd);
    static TQDXArc* AddBaseArc(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                               int64_t y2, int64_t x3, int64_t y3);
    static TQDXArc* AddArc(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2, float x3,
                           float y3);

    static TQDXRectangle* AddBaseRectangle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                           int64_t Width, int64_t Height);
    static TQDXRectangle* AddRectangle(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                       float Height);

    // Circles by centre and radius, by the two ends of a diameter and through three points.
    static TQDXCircle* AddBaseCircle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Radio);
    static TQDXCircle* AddCircle(TQDXBaseLabel* aOwner, float x1, float y1, float Radio);
    static TQDXCircle* AddBaseCircle2P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                       int64_t y2);
    static TQDXCircle* AddCircle2P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2);
    static TQDXCircle* AddBaseCircle3P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                       int64_t y2, int64_t x3, int64_t y3);
    static TQDXCircle* AddCircle3P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                   float x3, float y3);

    // Sectors on the same three circles; start and sweep in degrees.
    static TQDXSector* AddBaseSector(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Radio,
                                     float aStart, float aSweep);
    static TQDXSector* AddSector(TQDXBaseLabel* aOwner, float x1, float y1, float Radio,
                                 float aStart, float aSweep);
    static TQDXSector* AddBaseSector2P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                       int64_t y2, float aStart, float aSweep);
    static TQDXSector* AddSector2P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                   float aStart, float aSweep);
    static TQDXSector* AddBaseSector3P(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                       int64_t y2, int64_t x3, int64_t y3, float aStart,
                                       float aSweep);
    static TQDXSector* AddSector3P(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                   float x3, float y3, float aStart, float aSweep);

    static TQDXEllipse* AddBaseEllipse(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                       int64_t RadioX, int64_t RadioY);
    static TQDXEllipse* AddEllipse(TQDXBaseLabel* aOwner, float x1, float y1, float RadioX,
                                   float RadioY);

    // A picture in the box of corner (x1, y1) and the given size, showing the file aFileName,
    // which is copied into the label's image folder unless a file of its name is there.
    static TQDXImage* AddBaseImage(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                   int64_t Height, const QString& aFileName);
    static TQDXImage* AddImage(TQDXBaseLabel* aOwner, float x1, float y1, float Width, float Height,
                               const QString& aFileName);
    // Symbols anchored at (x1, y1), in the layer's colour; the label-unit barcode also takes the
    // layer's font for its text.
    static TQDXBarcode* AddBaseBarcode(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                       const QByteArray& aCode, TQDXBarType aType);
    static TQDXBarcode* AddBarcode(TQDXBaseLabel* aOwner, float x1, float y1,
                                   const QByteArray& aCode, TQDXBarType aType);
    static TQDXPDF417* AddBasePDF417(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                     const QByteArray& aCode);
    static TQDXPDF417* AddPDF417(TQDXBaseLabel* aOwner, float x1, float y1,
                                 const QByteArray& aCode);
    static TQDXDataMatrix* AddBaseDataMatrix(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                             const QByteArray& aCode);
    static TQDXDataMatrix* AddDataMatrix(TQDXBaseLabel* aOwner, float x1, float y1,
                                         const QByteArray& aCode);
    // An empty poly text: the base form keeps point 2 on point 1 until the runs are measured.
    static TQDXPolyText* AddBasePolyText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1);
    static TQDXPolyText* AddPolyText(TQDXBaseLabel* aOwner, float x1, float y1);
    static TQDXQRCode* AddBaseQRCode(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                     const QString& aCode);
    static TQDXQRCode* AddQRCode(TQDXBaseLabel* aOwner, float x1, float y1, const QString& aCode);
    static TQDXLevel* AddBaseLevel(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Radio);
    static TQDXLevel* AddLevel(TQDXBaseLabel* aOwner, float x1, float y1, float Radio);
    static TQDXRank* AddBaseRank(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                 int64_t Height);
    static TQDXRank* AddRank(TQDXBaseLabel* aOwner, float x1, float y1, float Width, float Height);
    static TQDXTable* AddBaseTable(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                   int64_t Height);
    static TQDXTable* AddTable(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                               float Height);
    static TQDXNutriScore* AddBaseNutriScore(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                             int64_t Width, int64_t Height);
    static TQDXNutriScore* AddNutriScore(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                         float Height);

    // A flowchart shape of kind aType in the box of corner (x1, y1) and the given size, with
    // the layer's outline, fill and font.
    static TQDXFlow* AddBaseFlow(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                 int64_t Height, TQDXFlowType aType);
    static TQDXFlow* AddFlow(TQDXBaseLabel* aOwner, float x1, float y1, float Width, float Height,
                             TQDXFlowType aType);

    // Links from connection position Idx1 of one item to Idx2 of another. The base forms take
    // the items' internal numbers as they are; AddLink looks its ends up by identifier (letter
    // case ignored) and returns nullptr, creating nothing, unless both are items that take
    // links. A symbol's positions are stored from 51 up, so AddLink adds 50 to a symbol end's.
    static TQDXLink* AddBaseLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2, int16_t Idx1,
                                 int16_t Idx2, TQDLinkType aType);
    static TQDXLink* AddLink(TQDXBaseLabel* aOwner, const QString& Id1, const QString& Id2,
                             int16_t Idx1, int16_t Idx2, TQDLinkType aType);
    // With route points x1, y1, x2, y2 ...; an odd count raises before anything is made.
    static TQDXLink* AddBasePolyLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2, int16_t Idx1,
                                     int16_t Idx2, TQDLinkType aType,
                                     const std::vector<int64_t>& aPoints);
    static TQDXLink* AddPolyLink(TQDXBaseLabel* aOwner, int32_t Id1, int32_t Id2, int16_t Idx1,
                                 int16_t Idx2, TQDLinkType aType,
                                 const std::vector<float>& aPoints);

    // A text's two points start together at its anchor; its measures place point 2.
    static TQDXText* AddBaseText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1);
    static TQDXText* AddText(TQDXBaseLabel* aOwner, float x1, float y1);
    static TQDXParagraph* AddBaseParagraph(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                           int64_t Width, int64_t Height);
    static TQDXParagraph* AddParagraph(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                       float Height);
    static TQDXRichText* AddBaseRichText(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1,
                                         int64_t Width, int64_t Height);
    static TQDXRichText* AddRichText(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                     float Height);

    // A packaging outline in the box of corner (x1, y1) and the given size, in the layer's
    // colours, pen width and font colour.
    static TQDXPackage* AddBasePackage(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t Width,
                                       int64_t Height);
    static TQDXPackage* AddPackage(TQDXBaseLabel* aOwner, float x1, float y1, float Width,
                                   float Height);
    // Dimensions (factory_dim.cpp). Linear: between two points, its dimension line through the
    // placement point. Angle: between two unbounded lines, its arc through the placement point;
    // nullptr and nothing made for parallel lines. Radius and diameter of a circle, shown in
    // the direction aAngle (radians).
    static TQDXDim* AddBaseDim(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                               int64_t y2, int64_t pX, int64_t pY);
    static TQDXDim* AddDim(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2, float pX,
                           float pY);
    static TQDXDim* AddBaseDimAngle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                    int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                    int64_t pX, int64_t pY);
    static TQDXDim* AddDimAngle(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                float x3, float y3, float x4, float y4, float pX, float pY);
    static TQDXDim* AddBaseDimRadial1(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                      int64_t aRadius, float aAngle);
    static TQDXDim* AddDimRadial1(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                  float aRadius, float aAngle);
    static TQDXDim* AddBaseDimRadial2(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                      int64_t aRadius, float aAngle);
    static TQDXDim* AddDimRadial2(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                  float aRadius, float aAngle);
    static TQDXDim* AddBaseDimDiameter1(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                        int64_t aRadius, float aAngle);
    static TQDXDim* AddDimDiameter1(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                    float aRadius, float aAngle);
    static TQDXDim* AddBaseDimDiameter2(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                        int64_t aRadius, float aAngle);
    static TQDXDim* AddDimDiameter2(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                    float aRadius, float aAngle);

    // A placement of the label's current library symbol at (x1, y1); it takes nothing from the
    // layer. The file form first loads the symbol named aName (letter case ignored) from the
    // library file aFileName and makes it current; nullptr, and nothing made, when it cannot.
    static TQDXSymbol* AddBaseSymbol(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1);
    static TQDXSymbol* AddSymbol(TQDXBaseLabel* aOwner, float x1, float y1);
    static TQDXSymbol* AddSymbol(TQDXBaseLabel* aOwner, float x1, float y1,
                                 const QString& aFileName, const QString& aName);

private:
    static inline int32_t fDPIX = 96;
    static inline int32_t fDPIY = 96;
};

} // namespace qdx::vcl
