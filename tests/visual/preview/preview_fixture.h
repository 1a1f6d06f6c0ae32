#pragma once

// Sheets, markers and pixel probes the preview tests share.

#include "runtime/core/colors.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/preview/preview.h"
#include "visual/renderers/rectangle.h"

#include <QImage>
#include <QPointF>

namespace qdx::vcl::test {

// The first member of a fixture holding widgets: they need the application.
struct TGuiFirst {
    TGuiFirst() { qdx::test::UseGui(); }
};

// Millimetres; rows and columns of the sheet, each label aLabelW x aLabelH.
struct TSheet {
    float paperW = 210, paperH = 297;
    float labelW = 60, labelH = 40;
    int32_t rows = 2, columns = 3;
    float marginLeft = 10, marginTop = 10;
    // Between columns and between rows.
    float gapColumns = 0, gapRows = 0;
};

inline void UseSheet(TQDXLabelVCL& aLabel, const TSheet& aSheet) {
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetPaperSizeMM(aSheet.paperW, aSheet.paperH);
    sheet.SetLabelSizeMM(aSheet.labelW, aSheet.labelH);
    sheet.SetNuHor(aSheet.rows);
    sheet.SetNuVer(aSheet.columns);
    sheet.SetMarLeft(aSheet.marginLeft);
    sheet.SetMarTop(aSheet.marginTop);
    sheet.SetDiHor(aSheet.gapColumns);
    sheet.SetDiVer(aSheet.gapRows);
}

// A filled black square of aSize mm whose corner lies aAt mm into each label.
inline TQDXBaseItem* AddMarker(TQDXLabelVCL& aLabel, float aAt = 5, float aSize = 10) {
    const auto base = [](float aMM) { return static_cast<int64_t>(aMM * 1000); };
    TQDXRectangle* box =
        TQDXFactory::AddBaseRectangle(&aLabel, base(aAt), base(aAt), base(aSize), base(aSize));
    box->SetFilled(true);
    box->SetBackColor(claBlack);
    box->UpdateBounds();
    return box;
}

// Sizes the control so that its client (the viewport) is aClient, and shows it.
inline void ShowWithClient(TQDXBasePreview& aPreview, QSize aClient) {
    const int frame = 2 * aPreview.frameWidth();
    aPreview.resize(aClient + QSize(frame, frame));
    aPreview.show();
}

// Where a point aMM millimetres into label (aRow, aColumn) shows in the control's client.
inline QPointF ClientPoint(const TQDXBasePreview& aPreview, const TSheet& aSheet, int32_t aRow,
                           int32_t aColumn, QPointF aMM) {
    const double x =
        aSheet.marginLeft + (aColumn - 1) * (aSheet.labelW + aSheet.gapColumns) + aMM.x();
    const double y = aSheet.marginTop + (aRow - 1) * (aSheet.labelH + aSheet.gapRows) + aMM.y();
    const QRect paper = aPreview.PaperRect();
    return {paper.left() + x * aPreview.DpiX() / 25.4 * aPreview.Zoom(),
            paper.top() + y * aPreview.DpiY() / 25.4 * aPreview.Zoom()};
}

inline bool Dark(const QImage& aImage, QPointF aAt) {
    const QColor colour = aImage.pixelColor(aAt.toPoint());
    return qGray(colour.rgb()) < 100;
}

// Whether the marker of AddMarker() shows in label (aRow, aColumn).
inline bool MarkerShown(const TQDXBasePreview& aPreview, const TSheet& aSheet, int32_t aRow,
                        int32_t aColumn) {
    return Dark(aPreview.BackSurface(), ClientPoint(aPreview, aSheet, aRow, aColumn, {10, 10}));
}

} // namespace qdx::vcl::test
