#pragma once

// Exports run to their end on the test's event loop, and what the tests read back from them.

#include "runtime/model/document_types.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"

#include <QEventLoop>
#include <QImage>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qdx::vcl::test {

struct TExportRequest {
    TQDXExport type = TQDXExport::exPNG;
    QString file;
    int32_t page = 1;
    float scale = 1;
    uint16_t quality = 90;
    bool checkData = false;
    bool transparent = false;
    bool fit = false;
};

struct TExportEnd {
    bool finished = false;
    bool ok = false;
    QString error;
};

// One label of aWidth x aHeight mm filling the paper.
inline void UsePaperLabel(TQDXLabelVCL& aLabel, float aWidth, float aHeight) {
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetPaperSizeMM(aWidth, aHeight);
    sheet.SetLabelSizeMM(aWidth, aHeight);
    sheet.SetNuHor(1);
    sheet.SetNuVer(1);
    sheet.SetMarLeft(0);
    sheet.SetMarTop(0);
}

// Runs the event loop until aLabel reports the end of its export (at most a minute).
inline TExportEnd WaitForExport(TQDXLabelVCL& aLabel) {
    TExportEnd end;
    QEventLoop loop;
    const auto connection = QObject::connect(&aLabel, &TQDXLabelVCL::ExportFinished,
                                             [&](bool aOk, const QString& aError) {
                                                 end = {true, aOk, aError};
                                                 loop.quit();
                                             });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return end;
}

inline TExportEnd RunExport(TQDXLabelVCL& aLabel, const TExportRequest& aRequest) {
    aLabel.ExportDoc(aRequest.type, aRequest.file, aRequest.page, aRequest.scale, aRequest.quality,
                     aRequest.checkData, aRequest.transparent, aRequest.fit);
    return WaitForExport(aLabel);
}

// The share of pixels of aA whose grey level differs by more than aTolerance from every pixel
// of aB within one pixel, and the other way round (the larger); 1 when the sizes differ.
// Renderers may place an edge half a pixel apart.
inline double DifferentShare(const QImage& aA, const QImage& aB, int aTolerance) {
    if (aA.size() != aB.size() || aA.isNull()) return 1;
    const QImage a = aA.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = aB.convertToFormat(QImage::Format_Grayscale8);
    const auto unmatched = [aTolerance](const QImage& aFrom, const QImage& aIn) {
        qint64 count = 0;
        for (int y = 0; y < aFrom.height(); ++y)
            for (int x = 0; x < aFrom.width(); ++x) {
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < aIn.width() && ny < aIn.height() &&
                               std::abs(aFrom.constScanLine(y)[x] - aIn.constScanLine(ny)[nx]) <=
                                   aTolerance;
                    }
                if (!near) ++count;
            }
        return count;
    };
    const qint64 worst = std::max(unmatched(a, b), unmatched(b, a));
    return static_cast<double>(worst) / (static_cast<double>(a.width()) * a.height());
}

// Pixels darker than mid grey.
inline qint64 InkPixels(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    qint64 ink = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128) ++ink;
    return ink;
}

} // namespace qdx::vcl::test
