#pragma once

// The label closed over the renderers: items are created through the factory and the
// renderer table, and documents are saved through the label's own document code. Still
// abstract: images, prompts, printing, export, loading and paste belong to the component.

#include "runtime/model/label.h"

namespace qdx::vcl {

class TQDXSharedVCL : public TQDXBaseLabel {
    Q_OBJECT

public:
    using TQDXBaseLabel::TQDXBaseLabel;

    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override;

    using TPoints = std::vector<int64_t>;
    TQDXBaseItem* AddBaseText(int64_t x, int64_t y) override;
    TQDXBaseItem* AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBaseRichText(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBasePoint(int64_t x, int64_t y) override;
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TQDXBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TQDXBaseItem* AddBasePolyLine(const TPoints& aPoints) override;
    TQDXBaseItem* AddBaseBezier(const TPoints& aPoints) override;
    TQDXBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                             float aEnd) override;
    TQDXBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBasePolygon(const TPoints& aPoints) override;
    TQDXBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t aRadius) override;
    TQDXBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TQDXBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3) override;
    TQDXBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t aRadius, float aStart,
                                float aSweep) override;
    TQDXBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart,
                                  float aSweep) override;
    TQDXBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, float aStart, float aSweep) override;
    TQDXBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t aRadius) override;
    TQDXBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override;
    TQDXBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                 TQDXBarType aType) override;
    TQDXBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) override;
    TQDXBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) override;
    TQDXBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) override;
    TQDXBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                              TQDXFlowType aShape) override;
    TQDXBaseItem* AddBaseLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                              TQDLinkType aType) override;
    TQDXBaseItem* AddBasePolyLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                                  TQDLinkType aType, const TPoints& aPoints) override;
    TQDXBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBasePolyText(int64_t x, int64_t y) override;
    TQDXBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TQDXBaseItem* AddBaseSymbol(int64_t x, int64_t y) override;
    TQDXBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                             int64_t py) override;
    TQDXBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, int64_t x4, int64_t y4, int64_t px,
                                  int64_t py) override;
    TQDXBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t aRadius, float aAngle) override;
    TQDXBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t aRadius, float aAngle) override;
    TQDXBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t aRadius,
                                      float aAngle) override;
    TQDXBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t aRadius,
                                      float aAngle) override;

    // What aItem's own drawing inks, drawn as the editor draws it at zoom 1 on a device that
    // only measures (drawn_bounds.cpp).
    TQDXRect ItemDrawnBounds(const TQDXBaseItem& aItem) const override;
    // The bounds of a kind that draws within its pen's reach, widened by twice its pen (the
    // farthest a mitre of the limit reaches, and what the measure takes a dashed curve's joins
    // to reach) and by what the measure rounds beyond its ink.
    std::optional<TQDXRect> ItemInkBound(const TQDXBaseItem& aItem) const override;

    // lfBin or lfJSON, written atomically; an unknown format does nothing.
    void SaveToFile(const QString& aFileName, TQDXExt aFormat) override;

protected:
    // What a slot of a kind without a renderer does.
    [[noreturn]] static void Abstract();
};

} // namespace qdx::vcl
