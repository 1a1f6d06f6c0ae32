#pragma once

// Paint engine that records every drawing as a Path element of a fixed page. Geometry stays in
// the painter's coordinates under a RenderTransform, so strokes keep their width through any
// affine transform; clips become nested Canvas elements; pictures become ImageBrush fills over
// PNG parts; text arrives as filled glyph outlines. What it cannot draw as such (gradients and
// pattern brushes, in fills or pens) QPainter rasterises and hands over as a picture.

#include "visual/export/xps_page_content.h"
#include "visual/render/paint_engine.h"

#include <QBrush>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QXmlStreamWriter>
#include <memory>

namespace qdx::vcl {

class TXpsPaintEngine : public QPaintEngine {
public:
    // aScale maps device pixels to page units (96 / resolution).
    TXpsPaintEngine(TXpsPageContent& aContent, double aScale);
    ~TXpsPaintEngine() override;

    bool begin(QPaintDevice* aDevice) override;
    bool end() override;
    Type type() const override { return kXpsEngine; }
    void updateState(const QPaintEngineState& aState) override;

    void drawPath(const QPainterPath& aPath) override;
    void drawPolygon(const QPointF* aPoints, int aCount, PolygonDrawMode aMode) override;
    void drawPixmap(const QRectF& aRect, const QPixmap& aPixmap, const QRectF& aSource) override;
    void drawImage(const QRectF& aRect, const QImage& aImage, const QRectF& aSource,
                   Qt::ImageConversionFlags aFlags = Qt::AutoColor) override;

private:
    void ApplyClip(const QPainterPath& aPath, Qt::ClipOperation aOperation);
    void WritePath(const QPainterPath& aPath, bool aFill, bool aStroke);
    void WriteStroke(bool aPageGeometry);
    void SyncClip();
    void CloseCanvases();
    QTransform PageTransform() const;

    TXpsPageContent& mContent;
    double mScale;
    // What the painting now under way has written; the page gets it when the painter ends.
    QByteArray mFragment;
    std::unique_ptr<QXmlStreamWriter> mXml;
    QTransform mTransform;
    QPen mPen;
    QBrush mBrush;
    double mOpacity = 1.0;
    bool mClipEnabled = false;
    // The clip as page geometry: each entry intersects the ones before it.
    QList<QPainterPath> mClips;
    // The clips of the Canvas elements now open around the elements written.
    QList<QPainterPath> mOpenClips;
};

} // namespace qdx::vcl
