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
    fLines.emplace_back();
    fLines.back().start = fAt;
}

void TSvgOutline::LineTo(double x, double y) {
    if (fLines.empty()) MoveTo(fAt.x, fAt.y);
    fAt = {x, y};
    fLines.back().LineTo(fAt);
}

void TSvgOutline::Curve(const TCubicCurve& aCurve) {
    if (fLines.empty()) MoveTo(fAt.x, fAt.y);
    fLines.back().CurveTo(aCurve.p1, aCurve.p2, aCurve.p3);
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
    if (fLines.empty()) return;
    fLines.back().closed = true;
    fAt = fLines.back().start;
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

namespace {

// Path data of outlines, closed as they are; a line to where the one before it ended, as
// written, would have no length and is left out.
QString PathData(const std::vector<TOutline>& aLines, float aFactor, TQDXExportSVG aType) {
    QString data;
    const auto at = [&](TCurvePoint p) {
        return TExSVG::GetFineVal(p.x, aFactor, aType) + QLatin1Char(',') +
               TExSVG::GetFineVal(p.y, aFactor, aType);
    };
    for (const TOutline& line : aLines) {
        QString last = at(line.start);
        data += QStringLiteral("M ") + last + QLatin1Char(' ');
        for (const TOutlinePart& part : line.parts) {
            const QString to = at(part.curve.p3);
            if (part.line) {
                if (to == last) continue;
                data += QStringLiteral("L ") + to + QLatin1Char(' ');
            } else {
                data += QStringLiteral("C ") + at(part.curve.p1) + QLatin1Char(' ') +
                        at(part.curve.p2) + QLatin1Char(' ') + to + QLatin1Char(' ');
            }
            last = to;
        }
        if (line.closed) data += QStringLiteral("Z ");
    }
    data.chop(1);
    return data;
}

// Past this many dashes a curve's region is left to the format: a curve so dashed reaches
// far beyond any page.
constexpr double kMostDashes = 20000;

} // namespace

QString TSvgOutline::Data(float aFactor, TQDXExportSVG aType) const {
    return PathData(fLines, aFactor, aType);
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
    style.endStep = kEndStep;
    const QString id = aFilled ? QString() : aId;
    if (DashCount(fLines, style) > kMostDashes) {
        elements.append(QStringLiteral("<path") + id + QStringLiteral(" d=\"") +
                        Data(aFactor, aType) + QStringLiteral("\" fill=\"none\"") +
                        TExSVG::GetLineColor(aPen) + QStringLiteral(" stroke-width=\"") +
                        TExSVG::GetFineVal(fPenWidth, aFactor, aType) + QLatin1Char('"') +
                        TExSVG::GetLineStyle(aLine) +
                        TExSVG::GetCap(aCap == TStrokeStyle::TCap::tcRound) + QStringLiteral("/>"));
        return elements;
    }
    const std::vector<TOutline> region = StrokeRegion(fLines, style);
    if (region.empty()) return elements;
    elements.append(QStringLiteral("<path") + id + QStringLiteral(" d=\"") +
                    PathData(region, aFactor, aType) + QLatin1Char('"') +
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
