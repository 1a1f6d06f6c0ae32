/*
 * Lets tests observe which item a press creates. A completed creation reaches one of the AddBase
 * overrides, which hand their arguments to Make; Make appends a record to fCalls, then builds and
 * places an item for the label to go on with. Kinds made of a point list continue to MakeChain,
 * while a cancelled image is recorded and answered with null. Two recorders, attached from the
 * label's constructor to its destructor, collect what it sends to the editor and the inspector.
 * Nothing here clears the records, so a reused label keeps the earlier ones.
 */
#pragma once

// A label whose item factory records each call (slot, arguments, whether its batch paints) and
// makes the runtime's headless item of that kind, and whose crossing cache only counts requests.

#include "selection_fixture.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/items/bezier.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/model/undo.h"

#include <QString>
#include <utility>
#include <vector>

namespace qdx::test {

// Filled by position in brace lists, so a new or reordered member has to be matched at each
// push_back.
struct TSlotCall {
    QString slot;
    // Kept in the slot's parameter order and widened to one type: enums by their ordinal, flags as
    // 1 or 0, angles through Deg. A code or file name goes to text instead.
    std::vector<int64_t> args;
    QString text;
    // Taken at the moment of the call, since the label's painting state can differ by the time a
    // test looks.
    bool paint = false;
};

class TPressLabel : public TSelectLabel {
public:
    using P = std::vector<int64_t>;

    TPressLabel() {
        Attach(&fEditor);
        Attach(&fInspector);
    }
    // Detaching is needed here because the recorders are destroyed after this body but before the
    // base label's destructor runs, which would otherwise still have them attached.
    ~TPressLabel() override {
        Detach(&fEditor);
        Detach(&fInspector);
    }

    // The spelling is that of the base's virtual method; with another, override would not compile.
    void CheckIntersetions() override { ++fCrossingRequests; }

    // No box is given, so Make puts the item's first point at x, y.
    TQDXBaseItem* AddBaseText(int64_t x, int64_t y) override {
        return Make("Text", TQDXItemType::itText, {x, y});
    }
    TQDXBaseItem* AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("Paragraph", TQDXItemType::itPara, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBaseRichText(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("RichText", TQDXItemType::itRichText, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBasePoint(int64_t x, int64_t y) override {
        return Make("Point", TQDXItemType::itPoint, {x, y});
    }
    // Make places only the first end on the item; the second is found in the recorded arguments
    // alone. The same goes for other slots that pass several points but neither a box nor a point
    // list.
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Make("Line", TQDXItemType::itLine, {x1, y1, x2, y2});
    }
    TQDXBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Make("ArrowLine", TQDXItemType::itArrowLine, {x1, y1, x2, y2});
    }
    TQDXBaseItem* AddBasePolyLine(const P& a) override {
        return Make("PolyLine", TQDXItemType::itPolyLine, a);
    }
    TQDXBaseItem* AddBaseBezier(const P& a) override {
        return Make("Bezier", TQDXItemType::itBezier, a);
    }
    // The recorded slot name differs from the method's, so a test has to look for Arc3P.
    TQDXBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override {
        return Make("Arc3P", TQDXItemType::itArc, {x1, y1, x2, y2, x3, y3});
    }
    TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("Rectangle", TQDXItemType::itRectangle, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("Package", TQDXItemType::itPackage, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBasePolygon(const P& a) override {
        return Make("Polygon", TQDXItemType::itPolygon, a);
    }
    // The box is the circle's bounding square: centre 10000, 10000 and radius 30000 give the
    // corners -20000, -20000 and 40000, 40000.
    TQDXBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r) override {
        return Make("Circle", TQDXItemType::itCircle, {cx, cy, r},
                    Box(cx - r, cy - r, 2 * r, 2 * r));
    }
    // Shares its item type with the other circle slots, so the slot name is what tells them apart.
    TQDXBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Make("Circle2P", TQDXItemType::itCircle, {x1, y1, x2, y2});
    }
    TQDXBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3) override {
        return Make("Circle3P", TQDXItemType::itCircle, {x1, y1, x2, y2, x3, y3});
    }
    // The angles follow the radius, each times 1,000: 360 is recorded as 360000.
    TQDXBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float s, float w) override {
        return Make("Sector", TQDXItemType::itSector, {cx, cy, r, Deg(s), Deg(w)});
    }
    TQDXBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float s,
                                  float w) override {
        return Make("Sector2P", TQDXItemType::itSector, {x1, y1, x2, y2, Deg(s), Deg(w)});
    }
    TQDXBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, float s, float w) override {
        return Make("Sector3P", TQDXItemType::itSector, {x1, y1, x2, y2, x3, y3, Deg(s), Deg(w)});
    }
    // Unlike the circle, it passes no box: the first point is set to the centre, and the radius is
    // only recorded.
    TQDXBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r) override {
        return Make("Level", TQDXItemType::itLevel, {cx, cy, r});
    }
    // Centre 10000, 10000 with half-axes 24000 and 5000 gives the corners -14000, 5000 and 34000,
    // 15000.
    TQDXBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override {
        return Make("Ellipse", TQDXItemType::itEllipse, {cx, cy, rx, ry},
                    Box(cx - rx, cy - ry, 2 * rx, 2 * ry));
    }
    // The code is recorded as text, one character per byte, and the type as the third argument.
    // The empty braces mean no box, so the item is placed at x, y.
    TQDXBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                 TQDXBarType aType) override {
        return Make("Barcode", TQDXItemType::itBarcode, {x, y, Ord(aType)}, {},
                    QString::fromLatin1(aCode));
    }
    TQDXBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) override {
        return Make("PDF417", TQDXItemType::itPDF417, {x, y}, {}, QString::fromLatin1(aCode));
    }
    TQDXBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) override {
        return Make("DataMatrix", TQDXItemType::itDataMatrix, {x, y}, {},
                    QString::fromLatin1(aCode));
    }
    TQDXBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) override {
        return Make("QRCode", TQDXItemType::itQRCode, {x, y}, {}, aCode);
    }
    // Answers nothing while fImageCancelled is set, as when the user cancels the dialog.
    TQDXBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                               const QString& aFile) override {
        // Recorded directly, since Make would also build an item. The flag is not reset here, so
        // later images are refused too.
        if (fImageCancelled) {
            fCalls.push_back({"Image", {x, y, w, h, aMap ? 1 : 0}, aFile, Paints()});
            return nullptr;
        }
        return Make("Image", TQDXItemType::itImage, {x, y, w, h, aMap ? 1 : 0}, Box(x, y, w, h),
                    aFile);
    }
    TQDXBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                              TQDXFlowType aShape) override {
        return Make("Flow", TQDXItemType::itFlow, {x, y, w, h, Ord(aShape)}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBaseLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                              TQDLinkType aType) override {
        return Make("Link", TQDXItemType::itLink, {aFrom, aTo, aFromPos, aToPos, Ord(aType)});
    }
    TQDXBaseItem* AddBasePolyLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                                  TQDLinkType aType, const P& a) override {
        // The values of a follow from index 5 on. The item type stays itLink, so Make does not
        // turn them into a chain.
        P args{aFrom, aTo, aFromPos, aToPos, Ord(aType)};
        args.insert(args.end(), a.begin(), a.end());
        return Make("PolyLink", TQDXItemType::itLink, args);
    }
    TQDXBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("Table", TQDXItemType::itTable, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBasePolyText(int64_t x, int64_t y) override {
        return Make("PolyText", TQDXItemType::itPolyText, {x, y});
    }
    TQDXBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("Rank", TQDXItemType::itRank, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Make("NutriScore", TQDXItemType::itNutriScore, {x, y, w, h}, Box(x, y, w, h));
    }
    TQDXBaseItem* AddBaseSymbol(int64_t x, int64_t y) override {
        return Make("Symbol", TQDXItemType::itSymbol, {x, y});
    }
    TQDXBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                             int64_t py) override {
        return Make("Dim", TQDXItemType::itDim, {x1, y1, x2, y2, px, py});
    }
    TQDXBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, int64_t x4, int64_t y4, int64_t px,
                                  int64_t py) override {
        return Make("DimAngle", TQDXItemType::itDim, {x1, y1, x2, y2, x3, y3, x4, y4, px, py});
    }
    // The four radial and diameter slots share one item type and record the same four values, so
    // only the slot name separates them. An angle of 0.5 is recorded as 500.
    TQDXBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float a) override {
        return Make("DimRadial1", TQDXItemType::itDim, {cx, cy, r, Deg(a)});
    }
    TQDXBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t r, float a) override {
        return Make("DimRadial2", TQDXItemType::itDim, {cx, cy, r, Deg(a)});
    }
    TQDXBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t r, float a) override {
        return Make("DimDiameter1", TQDXItemType::itDim, {cx, cy, r, Deg(a)});
    }
    TQDXBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t r, float a) override {
        return Make("DimDiameter2", TQDXItemType::itDim, {cx, cy, r, Deg(a)});
    }

    // The points of a headless item placed from base-unit pairs.
    TQDXBaseItem* MakeChain(TQDXItemType aType, const P& aPairs) {
        // An odd last value is dropped, here and by the loop's condition alike: five values give
        // two points. The count given to the constructor thus equals the number of points
        // assigned.
        const auto n = static_cast<int32_t>(aPairs.size() / 2);
        TQDXBaseItem* item = nullptr;
        // A kind other than polygon or Bezier becomes a polyline; Make passes on just these three.
        if (aType == TQDXItemType::itPolygon)
            item = new THeadless<TQDXBasePolygon>(this, n, false);
        else if (aType == TQDXItemType::itBezier)
            item = new THeadless<TQDXBaseBezier>(this, n, false);
        else
            item = new THeadless<TQDXBasePolyLine>(this, n, false);
        TQDXPtoA points;
        for (size_t i = 0; i + 1 < aPairs.size(); i += 2) {
            TQDXPto p;
            p.SetBase(aPairs[i], aPairs[i + 1]);
            points.push_back(p);
        }
        // The points have to be in place before the bounds are updated, or the bounds would not
        // reflect them.
        item->AssignPoints(points);
        item->UpdateBounds();
        return item;
    }

    std::vector<TSlotCall> fCalls;
    int fCrossingRequests = 0;
    bool fImageCancelled = false;
    TRecorder fEditor{TQDDestUpdate::duEditor};
    TRecorder fInspector{TQDDestUpdate::duInspector};

private:
    using TPairs = std::vector<std::pair<int64_t, int64_t>>;

    // Turns a size into the opposite corner: 10000, 10000, 24000, 18000 gives 10000, 10000 and
    // 34000, 28000.
    static TPairs Box(int64_t x, int64_t y, int64_t w, int64_t h) {
        return {{x, y}, {x + w, y + h}};
    }
    // Angles are recorded in whole degrees of their radian or degree value times 1,000.
    static int64_t Deg(float aValue) { return static_cast<int64_t>(std::lround(aValue * 1000)); }
    bool Paints() const { return !HasState(TQDXLabelState::lsNoPaint); }

    // The box is taken by value because a missing one is filled in below.
    TQDXBaseItem* Make(const char* aSlot, TQDXItemType aType, const P& aArgs, TPairs aBox = {},
                       const QString& aText = {}) {
        // Recorded before anything is built, and so for the chain kinds too, which return early
        // and ignore the box.
        fCalls.push_back({QString::fromLatin1(aSlot), aArgs, aText, Paints()});
        if (aType == TQDXItemType::itPolyLine || aType == TQDXItemType::itPolygon ||
            aType == TQDXItemType::itBezier)
            return MakeChain(aType, aArgs);
        // The package counts its queued recalculations.
        TQDXBaseItem* item =
            aType == TQDXItemType::itPackage ? new TTestItem(this, aType) : CreateItem(aType);
        // Without a box the first two arguments serve as a single point, so a slot relying on this
        // has to record its position first.
        if (aBox.empty() && aArgs.size() >= 2) aBox = {{aArgs[0], aArgs[1]}};
        // Item points are numbered from 1, hence i + 1: a box sets points 1 and 2, a lone position
        // only point 1.
        for (size_t i = 0; i < aBox.size(); ++i)
            item->SetBase(static_cast<int32_t>(i + 1), aBox[i].first, aBox[i].second);
        item->UpdateBounds();
        return item;
    }
};

} // namespace qdx::test
