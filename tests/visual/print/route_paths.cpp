/*
 * Turns a label into outlines in page pixels by three routes and measures how far one set of
 * outlines lies from another. The export and print routes draw through a QPainter onto a recording
 * device, and RecordedOutlines makes polygons of what was recorded; the SVG route lets the librsvg
 * tool rewrite the sheet and reads the paths of its output. Farthest walks one set in steps of at
 * most a pixel and looks up the nearest segment of the other in a grid. Sets can be compared when
 * they were made for the same resolution.
 */
#include "route_paths.h"

#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_page.h"
#include "visual/print/print_pages.h"
#include "visual/render/draw.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace qdx::vcl::test {

namespace {

// White does not count, as it cannot be told from the paper. rgb() leaves the alpha out, so
// half-transparent white is hidden too, while a faint grey counts.
bool Shows(const QColor& aColor) {
    return aColor.alpha() > 0 && aColor.rgb() != QColor(Qt::white).rgb();
}

bool Shows(const QPen& aPen) {
    return aPen.style() != Qt::NoPen && Shows(aPen.color());
}

bool Shows(const QBrush& aBrush) {
    // Just a solid brush is judged by its colour; a pattern, gradient or texture shows whatever
    // its colour says.
    if (aBrush.style() == Qt::NoBrush) return false;
    return aBrush.style() != Qt::SolidPattern || Shows(aBrush.color());
}

// A filled subpath is closed, whether or not its path says so.
void Append(TOutlines& aOutlines, const QPainterPath& aPath, bool aFilled = false) {
    for (QPolygonF polygon : aPath.toSubpathPolygons()) {
        // Keeps every outline at one point or more, which Farthest relies on when it reads the
        // first point.
        if (polygon.isEmpty()) continue;
        // An open triangle of three points gets its first point again as a fourth, so that its
        // third edge is measured as well.
        if (aFilled && !polygon.isClosed()) polygon.append(polygon.first());
        aOutlines.push_back(polygon);
    }
}

// SVG's own numbers: "M 1 2 L 3 4 C ... Z", as librsvg writes them.
QPainterPath ParsePath(const QString& aData) {
    QPainterPath path;
    // Splits at blanks alone, so letters and numbers must stand apart. The letters are absolute
    // commands, each with one set of coordinates.
    const QStringList tokens = aData.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QChar command;
    std::vector<double> numbers;
    // Draws the command collected so far. It runs when the next letter arrives, since the numbers
    // follow their letter; on the first letter there is no command yet and nothing is drawn.
    const auto flush = [&] {
        if (command == u'M' && numbers.size() >= 2) path.moveTo(numbers[0], numbers[1]);
        if (command == u'L' && numbers.size() >= 2) path.lineTo(numbers[0], numbers[1]);
        if (command == u'C' && numbers.size() >= 6)
            path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        if (command == u'Z') path.closeSubpath();
        numbers.clear();
    };
    for (const QString& token : tokens) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            numbers.push_back(value);
            continue;
        }
        flush();
        command = token.front();
    }
    // The last command has no letter after it to set it off.
    flush();
    return path;
}

// Gives the identity when there is no matrix or not six values. SVG's order is that of the
// constructor: matrix(1,0,0,1,5,7) moves by 5 and 7.
QTransform ParseMatrix(const QString& aTransform) {
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = matrix.match(aTransform);
    if (!match.hasMatch()) return {};
    const QStringList v = match.captured(1).split(QLatin1Char(','));
    if (v.size() != 6) return {};
    return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(),
            v[3].toDouble(), v[4].toDouble(), v[5].toDouble()};
}

// A style's paint ("fill:rgb(0%,0%,0%)") shows unless it is none or white.
bool StyleShows(const QString& aStyle, const QString& aName) {
    const QRegularExpression paint(aName + QStringLiteral(":([^;]*)"));
    const QRegularExpressionMatch match = paint.match(aStyle);
    // SVG fills a path that names no fill and does not stroke one that names no stroke. The colon
    // in the pattern keeps fill-rule from being taken for fill.
    if (!match.hasMatch()) return aName == QStringLiteral("fill");
    const QString value = match.captured(1).trimmed();
    return value != QStringLiteral("none") && value != QStringLiteral("rgb(100%,100%,100%)");
}

} // namespace

TOutlines RecordedOutlines(const std::vector<qdx::test::TPainted>& aPainted, int aDpi) {
    TOutlines outlines;
    for (const qdx::test::TPainted& painted : aPainted) {
        if (!painted.fText.isEmpty()) {
            // Text is painted with the pen, so the brush has no say here.
            if (!Shows(painted.fPen)) continue;
            QFont font = painted.fFont;
            // A font set in points has no pixel size, and a path has no device to take a
            // resolution from: 12 points at 300 dpi become 50 pixels.
            if (font.pixelSize() <= 0)
                font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * aDpi / 72)));
            QPainterPath glyphs;
            glyphs.addText(painted.fAt, font, painted.fText);
            // The glyphs are placed at fAt first and transformed after, as the painter does it.
            // They are filled shapes, hence closed.
            Append(outlines, painted.fTransform.map(glyphs), true);
            continue;
        }
        if (!Shows(painted.fPen) && !Shows(painted.fBrush)) continue;
        // A path with a pen alone stays open, so no edge is invented between its ends.
        Append(outlines, painted.fTransform.map(painted.fPath), Shows(painted.fBrush));
    }
    return outlines;
}

TOutlines ExportOutlines(TQDXLabelVCL& aLabel, float aScale) {
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    info.SetLastPageFill(-1);
    aLabel.GoToPage(info.CurrentPage(), false, false);
    const TQDXExportPage page = ExportPage(aLabel, ExportDpi(TQDXExport::exPNG), aScale, false);
    // The resolution after scaling: a page of 96 dpi at a scale of 3.125 gives 300.
    // RecordedOutlines needs the same value for fonts set in points.
    const int dpi = static_cast<int>(std::lround(page.dpi * aScale));
    qdx::test::TRecordingDevice device(static_cast<int>(std::ceil(page.size.width())),
                                       static_cast<int>(std::ceil(page.size.height())), dpi);
    {
        // The block ends the painter before the recording is read and before its device goes.
        QPainter painter(&device);
        painter.scale(aScale, aScale);
        TQDXDraw draw;
        SetupExportDraw(draw, painter, page, aLabel, 0.0f);
        DrawExportPage(aLabel, draw, page, false);
    }
    return RecordedOutlines(device.Painted(), dpi);
}

TOutlines PrintOutlines(TQDXLabelVCL& aLabel, int aDpi) {
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    // Narrows the print to one label on one page, starting at the first. These settings stay on
    // the label after the call.
    info.SetPagesToPrint(1);
    info.SetLabelsToPrint(1);
    info.SetCurrentPage(1);
    info.SetCurrentLabel(1);
    // Recorded at the PDF printer's resolution, whose whole pixels the print rounds to, and
    // brought to the page of aDpi.
    constexpr int kPrinterDpi = 1200;
    const TQDXMeasure& sheet = *aLabel.Measure();
    // Thousandths of a millimetre to pixels, 25400 to the inch: 80000 gives 3779.5, rounded up to
    // 3780 so that the sheet's edge still fits.
    const auto pixels = [](int64_t aBase) {
        return static_cast<int>(std::ceil(static_cast<double>(aBase) * kPrinterDpi / 25400.0));
    };
    qdx::test::TRecordingDevice device(pixels(sheet.GetSize(TQDXMeasureType::mtPaperWidth, false)),
                                       pixels(sheet.GetSize(TQDXMeasureType::mtPaperHeight, false)),
                                       kPrinterDpi);
    {
        QPainter painter(&device);
        TQDXDraw draw;
        SetupPrintDraw(draw, painter, {kPrinterDpi, kPrinterDpi, device.width(), device.height()},
                       aLabel);
        PrintPages(aLabel, draw, [] {});
    }
    TOutlines outlines = RecordedOutlines(device.Painted(), kPrinterDpi);
    // For 300 dpi the factor is 0.25, so a point recorded at 401 lands at 100.25: the printer's
    // rounding is kept, not repeated on the coarser page.
    const QTransform toPage =
        QTransform::fromScale(double(aDpi) / kPrinterDpi, double(aDpi) / kPrinterDpi);
    for (QPolygonF& polygon : outlines)
        polygon = toPage.map(polygon);
    return outlines;
}

TOutlines SvgOutlines(const QStringList& aElements, const QStringList& aDefs, double aWidth,
                      double aHeight, int aDpi) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("routes.svg"));
    QFile file(svgPath);
    // An empty result can mean a file that was not written or a tool that did not finish, as well
    // as a blank sheet.
    if (!file.open(QIODevice::WriteOnly)) return {};
    const QString w = QString::number(aWidth), h = QString::number(aHeight);
    // The view box repeats the size in millimetres, so one unit of the elements is one millimetre.
    // All four values go into one arg call, which leaves a percent sign with a digit inside the
    // elements alone; chained calls would replace it.
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1mm\" "
                              "height=\"%2mm\" viewBox=\"0 0 %1 %2\"><defs>%3</defs>%4</svg>")
                   .arg(w, h, aDefs.join(QString()), aElements.join(QString()))
                   .toUtf8());
    // Closed first, so that the tool finds the whole text on disk.
    file.close();
    QProcess tool;
    tool.start(QStringLiteral(QDX_RSVG_CONVERT),
               {QStringLiteral("-f"), QStringLiteral("svg"), svgPath});
    if (!tool.waitForFinished(60000)) return {};
    // librsvg writes its own unit: the sheet's width in it gives the scale to the page.
    QTransform toPixels;
    TOutlines outlines;
    QXmlStreamReader xml(tool.readAllStandardOutput());
    // A picture comes as a rectangle filled with it, clipped to where it shows: the clip's
    // outline is the picture's.
    std::map<QString, QPainterPath> clips;
    QString clipId;
    QPainterPath clipShown;
    // The depth of nested definitions: a pattern inside defs counts 2, and drawing resumes at 0. A
    // flag would be cleared by the inner end tag.
    int hidden = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool definition = xml.name() == QStringLiteral("defs") ||
                                xml.name() == QStringLiteral("mask") ||
                                xml.name() == QStringLiteral("pattern");
        if (definition && xml.isStartElement()) ++hidden;
        if (definition && xml.isEndElement()) --hidden;
        const QXmlStreamAttributes a = xml.attributes();
        // While clipId is set, paths are gathered into that clip and kept out of the outlines.
        if (xml.name() == QStringLiteral("clipPath") && xml.isStartElement())
            clipId = a.value(QStringLiteral("id")).toString();
        if (!clipId.isEmpty() && xml.name() == QStringLiteral("path") && xml.isStartElement())
            clips[clipId].addPath(ParsePath(a.value(QStringLiteral("d")).toString()));
        if (xml.name() == QStringLiteral("clipPath") && xml.isEndElement()) clipId.clear();
        if (xml.name() == QStringLiteral("g") && xml.isStartElement()) {
            const QString clip = a.value(QStringLiteral("clip-path")).toString();
            // Cuts the id out of the reference: "url(#c1)" loses its first five characters and the
            // closing bracket, leaving "c1". The clip must have been read before the group that
            // uses it.
            if (clip.startsWith(QStringLiteral("url(#"))) clipShown = clips[clip.mid(5).chopped(1)];
        }
        if (hidden > 0 || !clipId.isEmpty() || !xml.isStartElement()) continue;
        if (xml.name() == QStringLiteral("svg")) {
            const double scale = aWidth * aDpi / 25.4 / a.value(QStringLiteral("width")).toDouble();
            toPixels = QTransform::fromScale(scale, scale);
        }
        const QTransform place = ParseMatrix(a.value(QStringLiteral("transform")).toString());
        const QString style = a.value(QStringLiteral("style")).toString();
        if (xml.name() == QStringLiteral("rect") && style.contains(QStringLiteral("url(#")))
            Append(outlines, toPixels.map(clipShown), true);
        if (xml.name() != QStringLiteral("path")) continue;
        if (!StyleShows(style, QStringLiteral("fill")) &&
            !StyleShows(style, QStringLiteral("stroke")))
            continue;
        // The left transform acts first: the path's own matrix, then the page scale. With a move
        // by 10 and a scale of 4 the origin lands at 40, not at 10.
        Append(outlines, (place * toPixels).map(ParsePath(a.value(QStringLiteral("d")).toString())),
               StyleShows(style, QStringLiteral("fill")));
    }
    return outlines;
}

namespace {

// The distance from p to the segment from a to b; length holds the square of its length. For p (3,
// 4) and a segment from (0, 0) to (10, 0), t is 0.3 and the distance 4; for p (13, 4) t is cut to
// 1 and the distance to the end is 5. A segment without length is measured as its point a.
double ToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// The segments of some outlines filed by the square cells they cross, so that the nearest one to
// a point is found among the cells around it: a package's glyph outlines hold tens of thousands
// of segments, which a search over all of them for every sampled pixel took minutes to walk.
class TSegmentGrid {
public:
    explicit TSegmentGrid(const TOutlines& aOutlines) {
        for (const QPolygonF& polygon : aOutlines) {
            // A lone point becomes a segment without length, so that it can still be found.
            if (polygon.size() == 1) fSegments.push_back({polygon[0], polygon[0]});
            for (qsizetype i = 1; i < polygon.size(); ++i)
                fSegments.push_back({polygon[i - 1], polygon[i]});
        }
        QPointF low(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        QPointF high = -low;
        for (const auto& [a, b] : fSegments) {
            low = {std::min({low.x(), a.x(), b.x()}), std::min({low.y(), a.y(), b.y()})};
            high = {std::max({high.x(), a.x(), b.x()}), std::max({high.y(), a.y(), b.y()})};
        }
        const QRectF box(low, high);
        fOrigin = box.topLeft();
        // Eight pixels a cell, larger where a stray point would make the grid too large.
        fCell = std::max(8.0, std::max(box.width(), box.height()) / 1024);
        fColumns = std::max(1, static_cast<int>(std::ceil(box.width() / fCell)));
        fRows = std::max(1, static_cast<int>(std::ceil(box.height() / fCell)));
        fCells.resize(static_cast<std::size_t>(fColumns) * fRows);
        for (std::size_t i = 0; i < fSegments.size(); ++i) {
            const auto [a, b] = fSegments[i];
            // Filed in all cells of its bounding box, which include those it crosses. A diagonal
            // from (0, 0) to (20, 20) goes into 3 x 3 cells of 8 pixels; the extra entries cost
            // time but cannot hide a segment.
            const int x0 = Column(std::min(a.x(), b.x())), x1 = Column(std::max(a.x(), b.x()));
            const int y0 = Row(std::min(a.y(), b.y())), y1 = Row(std::max(a.y(), b.y()));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    fCells[Cell(x, y)].push_back(i);
        }
    }

    // The distance from p to the nearest segment, infinite when there is none. The cells are
    // searched ring by ring around p's: a segment beyond ring r lies at least r cells away.
    double Nearest(const QPointF& p) const {
        double best = std::numeric_limits<double>::infinity();
        if (fSegments.empty()) return best;
        // p may lie outside the grid, so its cell can be negative or past the end. floor keeps
        // -0.5 out of cell 0, and the clamp keeps far points within int.
        const double fx = std::floor((p.x() - fOrigin.x()) / fCell);
        const double fy = std::floor((p.y() - fOrigin.y()) / fCell);
        const int px = static_cast<int>(std::clamp(fx, -1e8, 1e8));
        const int py = static_cast<int>(std::clamp(fy, -1e8, 1e8));
        const auto search = [&](int x, int y) {
            for (const std::size_t i : fCells[Cell(x, y)])
                best = std::min(best, ToSegment(p, fSegments[i].first, fSegments[i].second));
        };
        // The first ring that reaches the grid, and the last one it needs.
        const int first = std::max({0, -px, px - (fColumns - 1), -py, py - (fRows - 1)});
        const int last =
            std::max({std::abs(px), std::abs(px - fColumns), std::abs(py), std::abs(py - fRows)});
        for (int r = first; r <= last; ++r) {
            const int x0 = std::max(px - r, 0), x1 = std::min(px + r, fColumns - 1);
            // The columns leave out the corners, which the rows of the ring already cover.
            const int y0 = std::max(py - r + 1, 0), y1 = std::min(py + r - 1, fRows - 1);
            // Ring 0 is one cell; the two loops below would search it twice.
            if (r == 0) {
                search(px, py);
            } else {
                for (const int y : {py - r, py + r}) {
                    if (y < 0 || y >= fRows) continue;
                    for (int x = x0; x <= x1; ++x)
                        search(x, y);
                }
                for (const int x : {px - r, px + r}) {
                    if (x < 0 || x >= fColumns) continue;
                    for (int y = y0; y <= y1; ++y)
                        search(x, y);
                }
            }
            // A best of 7 does not end the search at ring 0, since p may sit 1 pixel from a
            // neighbouring cell that holds a nearer segment. After ring 1 all that is left is at
            // least 8 pixels away, and it stops.
            if (best <= r * fCell) break;
        }
        return best;
    }

private:
    int Column(double aX) const {
        // A point on the far edge would fall one past the end: x = 16 in two columns of 8 gives 2
        // and is put into column 1.
        return std::clamp(static_cast<int>((aX - fOrigin.x()) / fCell), 0, fColumns - 1);
    }
    int Row(double aY) const {
        return std::clamp(static_cast<int>((aY - fOrigin.y()) / fCell), 0, fRows - 1);
    }
    std::size_t Cell(int aX, int aY) const { return static_cast<std::size_t>(aY) * fColumns + aX; }

    std::vector<std::pair<QPointF, QPointF>> fSegments;
    // Row by row, indexes into fSegments; a segment filed in several cells is stored once.
    std::vector<std::vector<std::size_t>> fCells;
    QPointF fOrigin;
    double fCell = 8;
    int fColumns = 1, fRows = 1;
};

} // namespace

// Measures one way: parts of aTo that aFrom lacks do not show, so a full comparison calls it both
// ways round. An empty aTo makes the distance infinite as soon as aFrom has a point.
TFarthest Farthest(const TOutlines& aFrom, const TOutlines& aTo) {
    const TSegmentGrid grid(aTo);
    TFarthest farthest;
    const auto visit = [&](const QPointF& p) {
        const double d = grid.Nearest(p);
        if (d > farthest.distance) farthest = {d, p};
    };
    for (const QPolygonF& polygon : aFrom) {
        visit(polygon[0]);
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QPointF a = polygon[i - 1], b = polygon[i];
            // A segment of 2.5 pixels is walked in 3 steps of 0.83, the last one landing on b.
            // Counting starts at 1 because a was visited before, and a segment without length
            // takes no step, so nothing is divided by zero.
            const int steps = static_cast<int>(std::ceil(QLineF(a, b).length()));
            for (int s = 1; s <= steps; ++s)
                visit(a + (b - a) * (static_cast<double>(s) / steps));
        }
    }
    return farthest;
}

} // namespace qdx::vcl::test
