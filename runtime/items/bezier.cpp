// The Bezier curve kind: picking on the curve, splitting a segment, extents, records, inspector
// rows and its SVG elements.

#include "runtime/items/bezier.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/straight_cubic.h"
#include "runtime/items/item_records.h"
#include "runtime/items/point_chain.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <limits>

namespace qdx {

namespace pc = point_chain;

namespace {

// A point in double precision, so that a chain of interpolations is rounded once at its end
// instead of at each step.
struct TXY {
    double x, y;
};

// The point at fraction t of the way from a to b: t = 0 gives a, t = 1 gives b, and 100 to 300 at
// 0.25 gives 150.
TXY Lerp(TXY a, TXY b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

TXY At(const TQDXPto& p) {
    return {static_cast<double>(p.bX()), static_cast<double>(p.bY())};
}

// Computed points return to whole base units only here, so a split may shift a point by a fraction
// of a unit.
TQDXPto Rounded(TXY p) {
    return TQDXPto::DefineBase(RoundHalfEven(p.x), RoundHalfEven(p.y));
}

// Ties the line type to its undo slot. SetLineType hands this to Store, while IniBezier and the
// readers assign the field directly and so bypass it.
struct TBezierStored {
    static constexpr TQDXStored<TQDXBaseBezier> kLineType{.undo =
                                                              UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

TQDXBaseBezier::TQDXBaseBezier(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseBezier(aOwner, 0, aPreview) {}

TQDXBaseBezier::TQDXBaseBezier(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itBezier, aPreview), TQDXTerminators(this) {
    IniBezier();
    // The requested count goes through CappedCount before the list is allocated; the points start
    // as default values for the caller to fill.
    fPoints.assign(static_cast<size_t>(pc::CappedCount(nPoints)), TQDXPto{});
}

TQDXBaseBezier::TQDXBaseBezier(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints,
                               bool aPreview)
    : TQDXBaseBezier(aOwner, nPoints, aPreview) {
    // The delegated constructor has already run with the owner alone, so this replaces whatever
    // layer it left, and a null aLayer is stored as it is.
    fLayer = aLayer;
}

void TQDXBaseBezier::IniBezier() {
    fLineType = TQDLineType::iiSolid;
    IniTerminators();
}

void TQDXBaseBezier::SetLineType(TQDLineType aValue) {
    Store(TBezierStored::kLineType, fLineType, aValue);
}

bool TQDXBaseBezier::AddPoint(float X, float Y) {
    // Inserting at the list's size appends; the coordinates are converted from the label's units
    // first.
    return pc::Insert(fPoints, fPoints.size(), {TQDXPto::Define(X, Y, Units())});
}

int32_t TQDXBaseBezier::CompletePoints() const {
    const int32_t n = NumPoints();
    // Integer division drops an unfinished segment: 6 points give 1 + 5 / 3 * 3 = 4, and 7 give 7.
    // The test for an empty list is needed because the formula alone would give 1 for it.
    return n < 1 ? 0 : 1 + (n - 1) / 3 * 3;
}

// --- geometry

bool TQDXBaseBezier::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The base item's test comes first, so a position it rejects never reaches the curve tests.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    const int32_t m = CompletePoints();
    if (m < 4) return false;
    // GetPoint counts from 1, and the step of 3 makes each segment's end the next one's start:
    // with 7 points, i is 1 and then 4.
    for (int32_t i = 1; i + 3 <= m; i += 3) {
        const TQDXPto a = GetPoint(i), b = GetPoint(i + 1), c = GetPoint(i + 2),
                      d = GetPoint(i + 3);
        if (TDraw2D::PointInBezier(a.bX(), a.bY(), b.bX(), b.bY(), c.bX(), c.bY(), d.bX(), d.bY(),
                                   aX, aY, aGap))
            return true;
    }
    // A filled curve also has the straight closing edge from the last complete point to the first.
    // Only that edge is added to the test, so a position inside the shape but away from its
    // outline is no hit.
    if (!fFill) return false;
    const TQDXPto first = GetPoint(1), last = GetPoint(m);
    return TDraw2D::PointInLine(first.bX(), first.bY(), last.bX(), last.bY(), aX, aY, aGap);
}

bool TQDXBaseBezier::InsertPoint(int64_t aX, int64_t aY, int32_t aGap) {
    // k is the 1-based number of the leg that was hit, or -1 for none. Legs from CompletePoints()
    // on belong to the unfinished tail; refusing them keeps first + 3 below inside the list.
    const int32_t k = PickLines(aX, aY, aGap, false);
    if (k == -1 || k >= CompletePoints()) return false;
    // Legs 1 to 3 give 0 and legs 4 to 6 give 3, as fPoints counts from 0.
    const int32_t first = (k - 1) / 3 * 3; // 0-based start of the segment
    const TXY p0 = At(fPoints[first]), p1 = At(fPoints[first + 1]), p2 = At(fPoints[first + 2]),
              p3 = At(fPoints[first + 3]);

    // The nearest of the samples the pick uses, kept off the ends so no segment collapses.
    double best = std::numeric_limits<double>::max(), t = 0.5;
    // Parameters 0.01 to 0.99 are tried and squared distances compared, which spares the root. Of
    // equally near samples the first wins, because the test is strict.
    for (int i = 1; i < 100; ++i) {
        const double s = i / 100.0;
        const TXY q = Lerp(Lerp(Lerp(p0, p1, s), Lerp(p1, p2, s), s),
                           Lerp(Lerp(p1, p2, s), Lerp(p2, p3, s), s), s);
        const double dx = q.x - static_cast<double>(aX), dy = q.y - static_cast<double>(aY);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            t = s;
        }
    }

    // de Casteljau: p0 a b s c d p3 draws the same curve as p0 p1 p2 p3.
    const TXY a = Lerp(p0, p1, t), m = Lerp(p1, p2, t), d = Lerp(p2, p3, t);
    // With p0 (0,0), p1 (0,100), p2 (100,100), p3 (100,0) and t = 0.5, a is (0,50), m (50,100) and
    // d (100,50); that makes b (25,75), c (75,75) and the new curve point s (50,75).
    const TXY b = Lerp(a, m, t), c = Lerp(m, d, t);
    const TXY s = Lerp(b, c, t);
    // The three points go in before p3, giving p0 p1 p2 s c d p3, and then a and b overwrite p1
    // and p2. Inserting first matters: if the list is full, the old control points are still in
    // place and the curve is unchanged.
    if (!pc::Insert(fPoints, static_cast<size_t>(first + 3), {Rounded(s), Rounded(c), Rounded(d)}))
        return false;
    fPoints[first + 1] = Rounded(a);
    fPoints[first + 2] = Rounded(b);
    return true;
}

void TQDXBaseBezier::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                              int64_t& aBottom) const {
    // A cubic stays within the hull of its four points, so widening by every point, controls
    // included, is sure to cover the curve, though the box may be larger than what is drawn. Tail
    // points do not count, and terminators count only when there is a segment to carry them.
    const int32_t m = CompletePoints();
    for (int32_t i = 1; i <= m; ++i)
        pc::Widen(GetPoint(i).bX(), GetPoint(i).bY(), fPenWidth / 2, aLeft, aRight, aTop, aBottom);
    if (m >= 4) pc::FitTerminators(*this, GetPoint(1), GetPoint(m), aLeft, aRight, aTop, aBottom);
}

TQDXBase TQDXBaseBezier::CenterPoint() const {
    // The whole list is averaged, including tail points that CheckFit leaves out.
    return pc::Mean(fPoints);
}

// --- inspector rows

void TQDXBaseBezier::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Both masks are intersections: they take away rows that do not suit a curve and cannot add
    // one the caller left out.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,     TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,     TQDXInsTypeBase::iy2D,
                                   TQDXInsTypeBase::iyBack,   TQDXInsTypeBase::iyPoint,
                                   TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iySize};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink};
}

void TQDXBaseBezier::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                   TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    pc::StyleRows(*this, fLineType, *this, aBase, aTypes, jA);
}

// --- binary record: type number, 2D record, line type and terminators

void TQDXBaseBezier::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number back; it must be consumed before ReadData runs.
    aWriter.WriteInt32(Ord(TQDXItemType::itBezier));
    TQDX2DItem::WriteData(aWriter);
    pc::WriteStyle(aWriter, fLineType, *this);
}

void TQDXBaseBezier::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    // ReadStyle returns the line type and gets the item itself to fill in its terminators. It must
    // follow the base read, since WriteStyle comes after the 2D record.
    fLineType = pc::ReadStyle(aReader, *this);
}

// --- JSON

TJsonObject TQDXBaseBezier::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    pc::WriteStyleJson(json, fLineType, *this);
    return json;
}

void TQDXBaseBezier::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    fLineType = pc::ReadStyleJson(JsonMembers(aJson), *this);
}

// --- SVG

void TQDXBaseBezier::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                              float aFactor, bool aID) {
    (void)aDefs;
    const int32_t m = CompletePoints();
    if (m < 4) return;
    const QString pen =
        QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType);
    // Round ends, and round dash ends filled or not, as on screen and paper.
    const QString style = fFill ? QStringLiteral("\" ") + TExSVG::GetFillColor(fBackColor, true) +
                                      QLatin1Char(' ') + TExSVG::GetLineColor(fColor) + pen +
                                      TExSVG::GetCap(true)
                                : QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
                                      QStringLiteral(" fill=\"none\"") + pen + TExSVG::GetCap(true);
    // A curve a wide pen would turn inside out goes as a polyline; one whose points lie on one
    // line as the lines it runs along, as on screen and paper.
    const auto mm = [&](int32_t aPoint) {
        return TLinePoint{GetPointMMX(aPoint), GetPointMMY(aPoint)};
    };
    const auto val = [&](double aValue) {
        return TExSVG::GetVal(static_cast<float>(aValue), aFactor, aType);
    };
    // The outline receives the same moves, lines and curves as the path text. Both are built side
    // by side because Wide() is asked only once the whole shape is known.
    TSvgOutline outline(GetPenWidth());
    outline.MoveTo(GetPointMMX(1), GetPointMMY(1));
    // The d attribute is left open here; the closing quote is the first character of style, which
    // lets Z still be added in between.
    QString data = QStringLiteral(" d=\"M ") + pc::SvgCoords(*this, 1, 1, aType, aFactor);
    bool curving = false;
    // k is the segment's first control point, k - 1 its start and k + 2 its end: with 7 points, k
    // is 2 and then 5.
    for (int32_t k = 2; k + 2 <= m; k += 3) {
        // An empty result means a true curve; otherwise it holds the corners of the straight run
        // that replaces the segment.
        const auto lines = StraightCubic(mm(k - 1), mm(k), mm(k + 1), mm(k + 2));
        if (!lines) {
            outline.CubicTo(GetPointMMX(k), GetPointMMY(k), GetPointMMX(k + 1), GetPointMMY(k + 1),
                            GetPointMMX(k + 2), GetPointMMY(k + 2));
            // A curve after a curve repeats its command implicitly.
            data += (curving ? QStringLiteral(" ") : QStringLiteral(" C ")) +
                    pc::SvgCoords(*this, k, k + 2, aType, aFactor);
            curving = true;
            continue;
        }
        // After an L command the next curve has to name C again, or its coordinates would be read
        // as further line points.
        curving = false;
        for (const TLinePoint& corner : *lines) {
            outline.LineTo(corner.x, corner.y);
            data += QStringLiteral(" L ") + val(corner.x) + QLatin1Char(',') + val(corner.y);
        }
    }
    // A curve that ends where it starts is closed, as the screen's and the printer's strokes
    // take it: its ends join rather than end.
    const bool closed =
        fFill || (GetPoint(1).bX() == GetPoint(m).bX() && GetPoint(1).bY() == GetPoint(m).bY());
    // Closing comes before Wide() and WideElements, so that both see the final shape.
    if (closed) outline.Close();
    if (outline.Wide())
        aElements += outline.WideElements(GetSVGID(aID), fFill, fBackColor, fColor, fLineType,
                                          TStrokeStyle::TCap::tcRound, aFactor, aType);
    else
        aElements.append(QStringLiteral("<path") + GetSVGID(aID) + data +
                         (closed ? QStringLiteral(" Z") : QString()) + style +
                         QStringLiteral("/>"));
    // A closed, filled curve has no ends: no terminators, as on screen and paper.
    if (!fFill) pc::TerminatorSVG(*this, *this, 1, 2, m - 1, m, aType, aFactor, aElements);
}

} // namespace qdx
