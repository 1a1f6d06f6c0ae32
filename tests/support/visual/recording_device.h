#pragma once

// A paint device that keeps what is painted on it: each shape as a path in device units, with
// the pen, brush and transform it was painted with, and each text with its font and position.

#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

namespace qdx::test {

struct TPainted {
    QPainterPath fPath;
    QPen fPen;
    QBrush fBrush;
    QTransform fTransform;
    bool fAntiAlias = false;
    // Texts only.
    QString fText;
    QFont fFont;
    QPointF fAt;
};

class TRecordingDevice : public QPaintDevice {
public:
    TRecordingDevice(int aWidth, int aHeight, int aDpi);
    TRecordingDevice(int aWidth, int aHeight, int aDpiX, int aDpiY);
    ~TRecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<TPainted>& Painted() const { return fPainted; }
    void Clear() { fPainted.clear(); }

protected:
    int metric(PaintDeviceMetric aMetric) const override;

private:
    class TEngine;
    int fWidth, fHeight, fDpi, fDpiY;
    std::vector<TPainted> fPainted;
    std::unique_ptr<TEngine> fEngine;
};

} // namespace qdx::test
