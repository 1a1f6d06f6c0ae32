// The label's document properties: its parts, the editor mode, the display unit, the current
// library symbol and the language file.

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"
#include "runtime/model/settings.h"
#include "runtime/symbols/lib_symbol.h"

namespace qdx {

void TQDXBaseLabel::SetMeasure(const TQDXMeasure* aValue) {
    if (aValue != nullptr) fMeasure->Assign(*aValue);
}

void TQDXBaseLabel::SetMapping(const TQDXMapping* aValue) {
    if (aValue != nullptr) fMapping->Assign(*aValue);
}

void TQDXBaseLabel::SetBackSurf(const TQDXBackSurf* aValue) {
    if (aValue != nullptr) fBackSurf->Assign(*aValue);
}

void TQDXBaseLabel::SetSettings(const TQDXSettings* aValue) {
    if (aValue != nullptr) fSettings->Assign(*aValue);
}

void TQDXBaseLabel::SetData(const TQDXData* aValue) {
    if (aValue != nullptr) fData->Assign(*aValue);
}

void TQDXBaseLabel::SetEditorMode(TQDXEditorMode aValue) {
    using enum TQDXEditorMode;
    if (aValue == fEditorMode) return;
    fEditorMode = aValue;
    if (!IsLoadingOrReading())
        fMeasure->SetLabelName(aValue == emLabelling
                                   ? TQDXMsg::GetInfoValue(QStringLiteral("LabelName"))
                                   : TQDXMsg::GetInfoValue(QStringLiteral("DrawingName")));
    // Labels and flowcharts are drawn at their real size; the others are one sheet of paper.
    if (aValue == emLabelling || aValue == emFlowChart) fMeasure->SetDrawScaleField(1);
    if (aValue != emLabelling) fMeasure->SetContinousPaper(true);
}

void TQDXBaseLabel::SetUnits(TQDXUnits aValue) {
    using enum TQDXUnits;
    if (aValue == fUnits) return;
    fUnits = aValue;
    if (IsLoadingOrReading()) return;
    const bool largeUnit = aValue == unDM || aValue == unM || aValue == unFt || aValue == unYd;
    if (largeUnit &&
        (fEditorMode == TQDXEditorMode::emLabelling || fEditorMode == TQDXEditorMode::emFlowChart))
        fUnits = unMM;
    ChangeValue(TQDChange::chUnits);
    if (CheckNeedDrawUnits()) {
        fUpdate = true;
        ChangeValue(TQDChange::chPaint);
    }
}

bool TQDXBaseLabel::CheckNeedDrawUnits() {
    bool found = false;
    for (const auto& item : fItems) {
        const auto* measured = dynamic_cast<const IQDXMeasured*>(item.get());
        if (measured == nullptr || !measured->TextMeasure()) continue;
        item->CalcValues(1);
        found = true;
    }
    return found;
}

void TQDXBaseLabel::SetCurrentLibSym(TQDXBaseLibSymbol* aValue) {
    if (aValue != nullptr && aValue == fCurrentLibSym) return;
    fCurrentLibSym = aValue;
    if (aValue == nullptr) return;
    aValue->UpdateBounds();
    aValue->AdjustTranslate();
}

void TQDXBaseLabel::SetLngFileName(const QString& aValue) {
    if (aValue == fLngFileName) return;
    fLngFileName = aValue;
    if (!aValue.isEmpty()) TQDXMsg::LoadResources(aValue);
}

} // namespace qdx
