#include "runtime/describe/svg_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// How far the pen's outer edge about a polyline may stray from the curve's, in millimetres, and
// how far its first and last steps run along the curve's tangents: far enough that the four
// decimals the numbers are written to keep their direction within a tenth of a degree.
constexpr double kTolerance = 0.02;
constexpr double kEndStep = 0.1;

} // namespace

void TSvgOutline::MoveTo(double x, double y) {
    fAt = {x, y};
    fSteps.push_back({TStep::TKind::tkMove, {fAt, fAt, fAt, fAt}});
}

void TSvgOutline::LineTo(double x, double y) {
    fAt = {x, y};
    fSteps.push_back({TStep::TKind::tkLine, {fAt, fAt, fAt, fAt}});
}

void TSvgOutline::Curve(const TCubicCurve& aCurve) {
    fSteps.push_back({TStep::TKind::tkCurve, aCurve});
    fWide = fWide || TurnsInsideOut(aCurve, fPenWidth);
    fAt = aCurve.p3;
}

void TSvgOutline::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Curve({fAt, {c1x, c1y}, {c2x, c2y}, {x, y}});
}

void TSvgOutline::QuadTo(double cx, double cy, double x, double y) {
    Curve(QuadraticCurve(fAt, {cx, cy}, {x, y}));
}

void TSvgOutline::OvalArcTo(double cx, double cy, double rx, double ry, double aStart,
                            double aSweep) {
    const std::vector<TCubicCurve> arc = OvalArc(cx, cy, rx, ry, aStart, aSweep);
    if (arc.empty()) return;
    // A line of no length would turn the joins at its ends any way at all.
    if (std::hypot(arc.front().p0.x - fAt.x, arc.front().p0.y - fAt.y) > kTolerance / 100)
        LineTo(arc.front().p0.x, arc.front().p0.y);
    for (const TCubicCurve& curve : arc)
        Curve(curve);
}

void TSvgOutline::Close() {
    fSteps.push_back({TStep::TKind::tkClose, {fAt, fAt, fAt, fAt}});
}

TSvgOutline TSvgOutline::Oval(double cx, double cy, double rx, double ry, double aPenWidth) {
    TSvgOutline oval(aPenWidth);
    oval.MoveTo(cx + rx, cy);
    oval.OvalArcTo(cx, cy, rx, ry, 0, 2 * std::numbers::pi);
    oval.Close();
    return oval;
}

TSvgOutline TSvgOutline::Box(double x, double y, double w, double h, double rx, double ry,
                             double aPenWidth) {
    TSvgOutline box(aPenWidth);
    rx = std::min(rx, std::abs(w) / 2);
    ry = std::min(ry, std::abs(h) / 2);
    constexpr double quarter = std::numbers::pi / 2;
    box.MoveTo(x + rx, y);
    box.OvalArcTo(x + w - rx, y + ry, rx, ry, -quarter, quarter);
    box.OvalArcTo(x + w - rx, y + h - ry, rx, ry, 0, quarter);
    box.OvalArcTo(x + rx, y + h - ry, rx, ry, quarter, quarter);
    box.OvalArcTo(x + rx, y + ry, rx, ry, 2 * quarter, quarter);
    box.Close();
    return box;
}

std::vector<TPolyline> TSvgOutline::Polylines() const {
    std::vector<TPolyline> lines;
    for (const TStep& step : fSteps) {
        if (step.kind == TStep::TKind::tkMove || lines.empty()) lines.emplace_back();
        TPolyline& line = lines.back();
        switch (step.kind) {
        case TStep::TKind::tkMove:
        case TStep::TKind::tkLine:
            line.points.push_back(step.curve.p0);
            break;
        case TStep::TKind::tkCurve:
            AppendPolyline(line.points, step.curve, fPenWidth, kTolerance, kEndStep);
            break;
        case TStep::TKind::tkClose:
            line.closed = true;
            break;
        }
    }
    return lines;
}

namespace {

// Path data of polygons or polylines, closed as asked; a point written as the one before it
// would make a line of no length and is left out.
QString PathData(const std::vector<TPolyline>& aLines, float aFactor, TQDXExportSVG aType) {
    QString data;
    for (const TPolyline& line : aLines) {
        QString last;
        for (size_t i = 0; i < line.points.size(); ++i) {
            const QString at = TExSVG::GetFineVal(line.points[i].x, aFactor, aType) +
                               QLatin1Char(',') +
                               TExSVG::GetFineVal(line.points[i].y, aFactor, aType);
            if (i > 0 && at == last) continue;
            data += (i == 0 ? QStringLiteral("M ") : QStringLiteral("L ")) + at + QLatin1Char(' ');
            last = at;
        }
        if (line.closed) data += QStringLiteral("Z ");
    }
    data.chop(1);
    return data;
}

} // namespace

QString TSvgOutline::Data(float aFactor, TQDXExportSVG aType) const {
    return PathData(Polylines(), aFactor, aType);
}

QStringList TSvgOutline::WideElements(const QString& aId, bool aFilled, TAlphaColor aBack,
                                      TAlphaColor aPen, TQDLineType aLine, TStrokeStyle::TCap aCap,
                                      float aFactor, TQDXExportSVG aType) const {
    QStringList elements;
    if (aFilled)
        elements.append(QStringLiteral("<path") + aId + QStringLiteral(" d=\"") +
                        Data(aFactor, aType) + QLatin1Char('"') +
                        TExSVG::GetFillColor(aBack, true) + QStringLiteral(" stroke=\"none\"/>"));
    TStrokeStyle style;
    style.width = fPenWidth;
    style.cap = aCap;
    style.dashes = TExSVG::DashLengths(aLine);
    style.tolerance = kTolerance;
    std::vector<TPolyline> region;
    for (std::vector<TCurvePoint>& polygon : StrokeRegion(Polylines(), style))
        region.push_back({std::move(polygon), true});
    if (region.empty()) return elements;
    elements.append(QStringLiteral("<path") + (aFilled ? QString() : aId) +
                    QStringLiteral(" d=\"") + PathData(region, aFactor, aType) + QLatin1Char('"') +
                    TExSVG::GetFillColor(aPen, true) + QStringLiteral("/>"));
    return elements;
}

TSvgBoxFrame FrameInside(double x, double y, double w, double h, double aPenWidth, bool aOnEdges) {
    if (aOnEdges || aPenWidth <= 0) return {x, y, w, h, false};
    if (aPenWidth >= std::abs(w) || aPenWidth >= std::abs(h)) return {x, y, w, h, true};
    const double half = aPenWidth / 2;
    return {x + half, y + half, w - aPenWidth, h - aPenWidth, false};
}

} // namespace qdx
