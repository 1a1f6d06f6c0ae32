/*
 * Paints the small pictures of four controls with QPainter, without image files. ControlIcon picks
 * a paint function by class name and passes it to Draw, which prepares the pixmap, the pen and
 * antialiasing before the function runs. The functions share the ink, paper and accent colours and
 * set the brush themselves, since Draw leaves it unset.
 */
#include "design/widget_icons.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace qdx::design {
namespace {

// The paint functions use fixed coordinates within this 28 x 28 square, so another size crops or
// pads the pictures instead of scaling them.
constexpr int kSize = 28;
const QColor kInk(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kAccent(255, 244, 200);

QIcon Draw(const std::function<void(QPainter&)>& aPaint) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content, so it is cleared before painting; the unpainted margin
    // stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.5));
    aPaint(painter);
    return QIcon(pixmap);
}

// A sheet on the design surface with the rulers along two edges and a framed item on it.
void PaintEditor(QPainter& painter) {
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(2, 2, 24, 5));
    painter.drawRect(QRectF(2, 7, 5, 19));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(7, 7, 19, 19));
    painter.setPen(QPen(kInk, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(11, 11, 11, 8));
}

// A two-column property list.
void PaintInspector(QPainter& painter) {
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(3, 3, 22, 22));
    painter.setPen(QPen(kInk, 1));
    painter.drawLine(QPointF(12, 3), QPointF(12, 25));
    // Rows of 5.5 split the height of 22 into four, with lines at 8.5, 14 and 19.5. The accent
    // cell below, from 9 to 13, lies in the second row.
    for (int row = 1; row < 4; ++row)
        painter.drawLine(QPointF(3, 3 + row * 5.5), QPointF(25, 3 + row * 5.5));
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(13, 9, 11, 4));
}

// A grid of symbols: a circle, a square, a triangle and a cross.
void PaintViewLibrary(QPainter& painter) {
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(2, 2, 24, 24));
    painter.setBrush(kAccent);
    painter.drawEllipse(QRectF(5, 5, 7, 7));
    painter.drawRect(QRectF(16, 5, 7, 7));
    painter.drawPolygon(QPolygonF{{8.5, 16}, {12, 23}, {5, 23}});
    painter.drawLine(QPointF(16, 16), QPointF(23, 23));
    painter.drawLine(QPointF(23, 16), QPointF(16, 23));
}

// An edit box holding a number, its two arrows at the right.
void PaintSpinEdit(QPainter& painter) {
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(2, 7, 24, 14));
    painter.drawLine(QPointF(19, 7), QPointF(19, 21));
    painter.drawLine(QPointF(19, 14), QPointF(26, 14));
    painter.setBrush(kInk);
    painter.drawPolygon(QPolygonF{{20.5, 12}, {22.5, 9}, {24.5, 12}});
    painter.drawPolygon(QPolygonF{{20.5, 16}, {22.5, 19}, {24.5, 16}});
    QFont font = painter.font();
    // Pixels, not points, so the number keeps its size on the 28-pixel picture at any screen
    // resolution.
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(QRectF(3, 7, 16, 14), Qt::AlignCenter, QStringLiteral("1.5"));
}

} // namespace

QIcon ControlIcon(const QString& aClassName) {
    // Keeps the part after the last scope: qdx::vcl::TQDXEditor becomes TQDXEditor, and a name
    // without a scope stays whole.
    const QString name = aClassName.section(QStringLiteral("::"), -1);
    if (name == QLatin1String("TQDXEditor")) return Draw(PaintEditor);
    if (name == QLatin1String("TQDXInspector")) return Draw(PaintInspector);
    if (name == QLatin1String("TQDXViewLibrary")) return Draw(PaintViewLibrary);
    if (name == QLatin1String("TQDXSpinEditFloat")) return Draw(PaintSpinEdit);
    return {};
}

} // namespace qdx::design
