/*
 * Wraps one label component in a fixed 28 by 28 widget that starts hidden until
 * SetDesignTime(true) shows it. Paper name and data text are read from and written to the
 * component's own measure and data objects, so the holder keeps no copy that could go stale. The
 * widget and the designer's icon share one drawing routine and so look alike.
 */
#include "visual/component/label_holder.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"

#include <QPainter>

namespace qdx::vcl {

TQDXLabelHolder::TQDXLabelHolder(QWidget* aParent)
    : QWidget(aParent), fKestro(new TQDXLabelVCL(this)) {
    fKestro->setObjectName(QStringLiteral("Kestro"));
    setFixedSize(sizeHint());
    SetDesignTime(false);
}

// Nothing is deleted here: the component was created with this widget as its parent, and Qt
// deletes children with their parent.
TQDXLabelHolder::~TQDXLabelHolder() = default;

void TQDXLabelHolder::SetDesignTime(bool aValue) {
    // An explicit hide keeps the widget hidden when its form is shown.
    setVisible(aValue);
}

QString TQDXLabelHolder::PaperName() const {
    return fKestro->Measure()->PaperName();
}

void TQDXLabelHolder::SetPaperName(const QString& aValue) {
    fKestro->Measure()->SetPaperName(aValue);
}

QString TQDXLabelHolder::DataJson() const {
    return fKestro->Data()->Json();
}

void TQDXLabelHolder::SetDataJson(const QString& aValue) {
    // Read before the write, so that the catch has the old text to put back.
    const QString before = fKestro->Data()->Json();
    try {
        fKestro->Data()->SetJson(aValue);
    } catch (const EQDXError&) {
        fKestro->Data()->SetJson(before);
    }
}

QSize TQDXLabelHolder::sizeHint() const {
    return {28, 28};
}

void TQDXLabelHolder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintTag(painter, palette());
}

QPixmap TQDXLabelHolder::Icon() {
    QPixmap pixmap(28, 28);
    // A new QPixmap has undefined pixels, so the area around the tag must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintTag(painter, QPalette());
    return pixmap;
}

void TQDXLabelHolder::PaintTag(QPainter& painter, const QPalette& aPalette) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(aPalette.color(QPalette::Dark), 1.5));
    painter.setBrush(QColor(255, 244, 200));
    // A tag with its eyelet: the label the component prints.
    const QPolygonF tag{{4, 6}, {18, 6}, {24, 14}, {18, 22}, {4, 22}};
    painter.drawPolygon(tag);
    // Spans x 16 to 20, clear of the two lines, which end at 14.
    painter.drawEllipse(QPointF(18, 14), 2, 2);
    painter.drawLine(QPointF(7, 11), QPointF(14, 11));
    painter.drawLine(QPointF(7, 17), QPointF(14, 17));
}

} // namespace qdx::vcl
