// The frame and title block of flowcharts and drawings: ordinary items on the box layer, made
// through the label's factory and found again by their identifiers.

#include "runtime/core/interfaces.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"

#include <vector>

namespace qdx {

namespace {

constexpr TAlphaColor kBoxColor = 0xFF000000;
constexpr float kThinPen = 0.5f;
constexpr float kFramePen = 1.0f;

QString BoxFontName() {
    return QStringLiteral("Verdana");
}
QString ScaleID() {
    return QStringLiteral("bxIDScale");
}
QString TitleID() {
    return QStringLiteral("bxIDTitle");
}
QString AuthorID() {
    return QStringLiteral("bxIDAuthor");
}

QString ScaleText(const TQDXMeasure& aMeasure) {
    return QStringLiteral("1:") + QString::number(aMeasure.DrawScale());
}

TQDXLayer* FindBoxLayer(const TQDXBaseLabel& aLabel) {
    for (int32_t i = 1; i <= aLabel.GetLayersCount(); ++i)
        if (TQDXLayer* layer = aLabel.GetLayer(i); layer->Options().Contains(TQDLayerOp::lopBox))
            return layer;
    return nullptr;
}

// Not selectable: the block is part of the sheet, not something to pick while drawing.
TQDXLayer* AppendBoxLayer(TQDXBaseLabel& aLabel) {
    TQDXLayer* layer = aLabel.AddLayer();
    layer->SetName(TQDXMsg::GetInfoValue(QStringLiteral("BoxLayer")));
    layer->SetOptions(
        {TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopExport, TQDLayerOp::lopBox});
    return layer;
}

// Builds the block's items in their drawing order on one layer.
class TBoxBuilder {
public:
    TBoxBuilder(TQDXBaseLabel& aLabel, TQDXLayer* aLayer) : fLabel(aLabel), fLayer(aLayer) {}

    void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const QString& aID) {
        Place(*fLabel.AddBaseLine(x1, y1, x2, y2), kThinPen, aID);
    }

    void Frame(int64_t x, int64_t y, int64_t w, int64_t h, const QString& aID) {
        TQDXBaseItem* item = fLabel.AddBaseRectangle(x, y, w, h);
        Place(*item, kFramePen, aID);
        if (auto* radius = dynamic_cast<IQDXRadio*>(item)) radius->SetRadio(0);
        if (auto* back = dynamic_cast<IQDXBack*>(item)) back->SetFilled(false);
    }

    void Text(int64_t x, int64_t y, const QString& aID, const QString& aText, float aHeight,
              bool aBold) {
        TQDXBaseItem* item = fLabel.AddBaseText(x, y);
        item->SetLayer(fLayer);
        item->SetColor(kBoxColor);
        item->SetID(aID);
        auto* font = dynamic_cast<IQDXFont*>(item);
        if (font != nullptr) font->SetFontName(BoxFontName());
        if (auto* align = dynamic_cast<IQDXAlign*>(item)) {
            align->SetHorzAlign(TQDXHorzAlign::haCenter);
            align->SetVertAlign(TQDXVertAlign::vaCenter);
        }
        if (auto* text = dynamic_cast<IQDXText*>(item)) text->SetText(aText);
        if (font == nullptr) return;
        if (aBold) font->SetBold(true);
        // Millimetres on paper: the scale does not enlarge the lettering.
        font->SetFontHeight(aHeight);
    }

private:
    void Place(TQDXBaseItem& aItem, float aPen, const QString& aID) {
        aItem.SetLayer(fLayer);
        aItem.SetColor(kBoxColor);
        aItem.SetPenWidth(aPen);
        aItem.SetID(aID);
    }

    TQDXBaseLabel& fLabel;
    TQDXLayer* fLayer;
};

} // namespace

void TQDXBaseLabel::FillBoxLayer(bool aReset) {
    const bool drawing = fEditorMode == TQDXEditorMode::emDrawing;
    if (!drawing && fEditorMode != TQDXEditorMode::emFlowChart) return;
    ClearSelection(false);

    TQDXLayer* box = FindBoxLayer(*this);
    if (box == nullptr) {
        box = AppendBoxLayer(*this);
        aReset = true;
    }

    TQDXUpdateBatch batch(*this, true);
    if (!aReset) {
        for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
            auto* text = dynamic_cast<IQDXText*>(it->get());
            if (text == nullptr) continue;
            const QString id = (*it)->GetID();
            if (id.compare(ScaleID(), Qt::CaseInsensitive) == 0)
                text->SetText(ScaleText(*fMeasure));
            else if (id.compare(TitleID(), Qt::CaseInsensitive) == 0)
                text->SetText(fMeasure->Title());
            else if (id.compare(AuthorID(), Qt::CaseInsensitive) == 0)
                text->SetText(fMeasure->Author());
        }
        return;
    }

    // The old block leaves through DeleteItem, in the batch's undo group: one undo brings it
    // back, and no undo command, pending recalculation or selection keeps a freed item. Links
    // attached to a deleted item go with it, so each is looked up again before its turn.
    std::vector<TQDXBaseItem*> old;
    for (const auto& item : fItems)
        if (item->Layer() == box) old.push_back(item.get());
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (HasItem(*it)) DeleteItem(*it, false);

    const int64_t s = fMeasure->DrawScale();
    const int64_t w = fMeasure->GetSize(TQDXMeasureType::mtLabelWidth, true);
    const int64_t h = fMeasure->GetSize(TQDXMeasureType::mtLabelHeight, true);
    TBoxBuilder build(*this, box);
    build.Line(w - 90000 * s, h - 40000 * s, w - 10000 * s, h - 40000 * s,
               QStringLiteral("bxIDLine1"));
    if (drawing)
        build.Line(w - 40000 * s, h - 40000 * s, w - 40000 * s, h - 10000 * s,
                   QStringLiteral("bxIDLine2"));
    build.Line(w - 90000 * s, h - 30000 * s, w - 40000 * s, h - 30000 * s,
               QStringLiteral("bxIDLine3"));
    build.Frame(w - 90000 * s, h - 50000 * s, 80000 * s, 40000 * s, QStringLiteral("bxIDFrame"));
    build.Frame(10000 * s, 10000 * s, w - 20000 * s, h - 20000 * s,
                QStringLiteral("bxIDPageFrame"));
    if (drawing) build.Text(w - 25000 * s, h - 25000 * s, ScaleID(), ScaleText(*fMeasure), 8, true);
    build.Text(w - 50000 * s, h - 45000 * s, TitleID(), fMeasure->Title(), 5, false);
    build.Text(w - 65000 * s, h - 35000 * s, AuthorID(), fMeasure->Author(), 4, false);
}

} // namespace qdx
