/*
 * Records painting instead of rasterising it: a paint engine behind the device turns each drawing
 * call it handles into one entry of a list. State and shapes arrive separately, so the engine
 * keeps the latest pen, brush, transform and antialiasing hint from updateState and stamps a copy
 * on each entry. The device owns both the list and the engine, which appends through a reference.
 */
#include "support/visual/recording_device.h"

#include <QPaintEngineState>
#include <QTextItem>

namespace qdx::test {

class TRecordingDevice::TEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating what an engine lacks, so shapes arrive
    // untransformed with the transform beside them.
    explicit TEngine(std::vector<TPainted>& aLog) : QPaintEngine(AllFeatures), fLog(aLog) {}

    // A new painter starts from the defaults, and tells the engine only what differs from them.
    bool begin(QPaintDevice*) override {
        fPen = QPen();
        fBrush = QBrush();
        fTransform = QTransform();
        fAntiAlias = false;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& aState) override {
        const auto flags = aState.state();
        if (flags & DirtyPen) fPen = aState.pen();
        if (flags & DirtyBrush) fBrush = aState.brush();
        if (flags & DirtyTransform) fTransform = aState.transform();
        if (flags & DirtyHints) fAntiAlias = aState.renderHints().testFlag(QPainter::Antialiasing);
    }

    void drawPath(const QPainterPath& aPath) override { fLog.push_back(Shape(aPath)); }

    void drawPolygon(const QPointF* aPoints, int aCount, PolygonDrawMode aMode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(aPoints, aPoints + aCount)));
        // Three points of a polygon become a closed triangle; as a polyline they stay an open path
        // of two segments.
        if (aMode != PolylineMode) path.closeSubpath();
        fLog.push_back(Shape(path));
    }

    void drawTextItem(const QPointF& aAt, const QTextItem& aText) override {
        // The path stays empty, and the position is the one before the transform, which the entry
        // carries as well.
        TPainted text = Shape(QPainterPath());
        text.fText = aText.text();
        text.fFont = aText.font();
        text.fAt = aAt;
        fLog.push_back(text);
    }

    void drawPixmap(const QRectF& aTarget, const QPixmap&, const QRectF&) override {
        QPainterPath path;
        path.addRect(aTarget);
        fLog.push_back(Shape(path));
    }

private:
    TPainted Shape(const QPainterPath& aPath) const {
        TPainted painted;
        painted.fPath = aPath;
        painted.fPen = fPen;
        painted.fBrush = fBrush;
        painted.fTransform = fTransform;
        painted.fAntiAlias = fAntiAlias;
        return painted;
    }

    std::vector<TPainted>& fLog;
    QPen fPen;
    QBrush fBrush;
    QTransform fTransform;
    bool fAntiAlias = false;
};

TRecordingDevice::TRecordingDevice(int aWidth, int aHeight, int aDpi)
    : TRecordingDevice(aWidth, aHeight, aDpi, aDpi) {}

// fPainted is declared before fEngine, so the list exists when the engine binds to it and outlives
// the engine on destruction.
TRecordingDevice::TRecordingDevice(int aWidth, int aHeight, int aDpiX, int aDpiY)
    : fWidth(aWidth), fHeight(aHeight), fDpi(aDpiX), fDpiY(aDpiY),
      fEngine(std::make_unique<TEngine>(fPainted)) {}

TRecordingDevice::~TRecordingDevice() = default;

QPaintEngine* TRecordingDevice::paintEngine() const {
    return fEngine.get();
}

int TRecordingDevice::metric(PaintDeviceMetric aMetric) const {
    switch (aMetric) {
    case PdmWidth:
        return fWidth;
    case PdmHeight:
        return fHeight;
    case PdmWidthMM:
        // Pixels times 25.4 over dpi in whole numbers, rounded down: 1000 pixels at 300 dpi give
        // 254000 / 3000 = 84 mm.
        return fWidth * 254 / (fDpi * 10);
    case PdmHeightMM:
        return fHeight * 254 / (fDpiY * 10);
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return fDpi;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return fDpiY;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace qdx::test
