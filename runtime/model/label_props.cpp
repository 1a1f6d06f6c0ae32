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

namespace {

// A part copied whole from another: everything it holds may have changed.
struct TLabelStored {
    // Each constant tells ChangePart or StorePart how far a change reaches and, through then,
    // which method follows it up. Setting marks to false is for values that are not saved with the
    // document.
    static constexpr TQDXPartStored<TQDXMeasure> kMeasure{.reach = TQDXReach::rcPage,
                                                          .then = &TQDXMeasure::ScaleChanged};
    static constexpr TQDXPartStored<TQDXMapping> kMapping{.reach = TQDXReach::rcSheet};
    static constexpr TQDXPartStored<TQDXBackSurf> kBackSurf{.reach = TQDXReach::rcSheet,
                                                            .then = &TQDXBackSurf::Repaint};
    static constexpr TQDXPartStored<TQDXSettings> kSettings{.reach = TQDXReach::rcPage,
                                                            .then = &TQDXSettings::LayOutItems};
    static constexpr TQDXPartStored<TQDXData> kData{.reach = TQDXReach::rcBound};
    // The editor mode and the units change what every item draws and how it is measured.
    static constexpr TQDXPartStored<TQDXBaseLabel> kMode{.reach = TQDXReach::rcPage,
                                                         .then = &TQDXBaseLabel::ModeChanged};
    static constexpr TQDXPartStored<TQDXBaseLabel> kUnits{.reach = TQDXReach::rcPage,
                                                          .then = &TQDXBaseLabel::UnitsChanged};
    // The folders the host names, the editing it allows, and what the editor alone shows: none of
    // them is saved with the document.
    static constexpr TQDXPartStored<TQDXBaseLabel> kPictures{.reach = TQDXReach::rcPage,
                                                             .marks = false};
    // Shared by the settings whose change alters nothing drawn, hence rcNone; a setting that shows
    // on the label needs another descriptor.
    static constexpr TQDXPartStored<TQDXBaseLabel> kHostSetting{.reach = TQDXReach::rcNone,
                                                                .marks = false};
    static constexpr TQDXPartStored<TQDXBaseLabel> kEditorShows{.reach = TQDXReach::rcSheet,
                                                                .marks = false};
};

} // namespace

// Null is ignored. Otherwise the content is copied into the label's own object, which stays in
// place, and the caller keeps the one passed in. The next four setters work the same way.
void TQDXBaseLabel::SetMeasure(const TQDXMeasure* aValue) {
    if (aValue != nullptr)
        ChangePart(*fMeasure, TLabelStored::kMeasure, [&] { fMeasure->Assign(*aValue); });
}

void TQDXBaseLabel::SetMapping(const TQDXMapping* aValue) {
    if (aValue != nullptr)
        ChangePart(*fMapping, TLabelStored::kMapping, [&] { fMapping->Assign(*aValue); });
}

void TQDXBaseLabel::SetBackSurf(const TQDXBackSurf* aValue) {
    if (aValue != nullptr)
        ChangePart(*fBackSurf, TLabelStored::kBackSurf, [&] { fBackSurf->Assign(*aValue); });
}

void TQDXBaseLabel::SetSettings(const TQDXSettings* aValue) {
    if (aValue != nullptr)
        ChangePart(*fSettings, TLabelStored::kSettings, [&] { fSettings->Assign(*aValue); });
}

void TQDXBaseLabel::SetData(const TQDXData* aValue) {
    if (aValue != nullptr) ChangePart(*fData, TLabelStored::kData, [&] { fData->Assign(*aValue); });
}

// Unlike the other two folders, this one reaches the page.
void TQDXBaseLabel::SetImageFolder(const QString& aValue) {
    StorePart(*this, TLabelStored::kPictures, fImageFolder, aValue);
}

void TQDXBaseLabel::SetOpenImgFolder(const QString& aValue) {
    StorePart(*this, TLabelStored::kHostSetting, fOpenImgFolder, aValue);
}

void TQDXBaseLabel::SetLibraryFolder(const QString& aValue) {
    StorePart(*this, TLabelStored::kHostSetting, fLibraryFolder, aValue);
}

void TQDXBaseLabel::SetOptions(TQDXLabelOptions aValue) {
    StorePart(*this, TLabelStored::kHostSetting, fOptions, aValue);
}

void TQDXBaseLabel::SetEditable(bool aValue) {
    StorePart(*this, TLabelStored::kHostSetting, fEditable, aValue);
}

void TQDXBaseLabel::SetShowDispWidthHandle(bool aValue) {
    StorePart(*this, TLabelStored::kEditorShows, fShowDispWidthHandle, aValue);
}

void TQDXBaseLabel::SetEditorMode(TQDXEditorMode aValue) {
    // Without this test, setting the same mode again would run ModeChanged and overwrite the label
    // name, scale and paper setting.
    if (aValue == fEditorMode) return;
    ChangePart(*this, TLabelStored::kMode, [&] { fEditorMode = aValue; });
}

// Runs as the follow-up of kMode, so fEditorMode already holds the new mode.
void TQDXBaseLabel::ModeChanged() {
    using enum TQDXEditorMode;
    // Only the name is left alone during loading or reading; the scale and paper steps below still
    // run.
    if (!IsLoadingOrReading())
        fMeasure->SetLabelName(fEditorMode == emLabelling
                                   ? TQDXMsg::GetInfoValue(QStringLiteral("LabelName"))
                                   : TQDXMsg::GetInfoValue(QStringLiteral("DrawingName")));
    // Labels and flowcharts are drawn at their real size; the others are one sheet of paper.
    if (fEditorMode == emLabelling || fEditorMode == emFlowChart) fMeasure->SetDrawScaleField(1);
    // A flowchart therefore gets both drawing scale 1 and continuous paper, a label only the
    // scale, and the other modes only the paper.
    if (fEditorMode != emLabelling) fMeasure->SetContinousPaper(true);
}

void TQDXBaseLabel::SetUnits(TQDXUnits aValue) {
    using enum TQDXUnits;
    if (aValue == fUnits) return;
    const bool largeUnit = aValue == unDM || aValue == unM || aValue == unFt || aValue == unYd;
    // The fallback to millimetres belongs inside the change, so that UnitsChanged sees the final
    // unit. Asking for unM in a flowchart stores unMM, while the same value met during loading is
    // kept as it is.
    ChangePart(*this, TLabelStored::kUnits, [&] {
        fUnits = aValue;
        if (!IsLoadingOrReading() && largeUnit &&
            (fEditorMode == TQDXEditorMode::emLabelling ||
             fEditorMode == TQDXEditorMode::emFlowChart))
            fUnits = unMM;
    });
}

void TQDXBaseLabel::UnitsChanged() {
    if (IsLoadingOrReading()) return;
    ChangeValue(TQDChange::chUnits);
    // This call does more than ask: it also recalculates the items concerned, so it must come
    // before the repaint. With no measured text on the label, no repaint is requested here.
    if (CheckNeedDrawUnits()) {
        fUpdate = true;
        ChangeValue(TQDChange::chPaint);
    }
}

void TQDXBaseLabel::LayOutItems() {
    if (IsLoadingOrReading() || HasState(TQDXLabelState::lsReading)) return;
    const bool batch = HasState(TQDXLabelState::lsUpdating);
    // Outside a batch each item is calculated at once. Inside one it is only queued, and lsCalc is
    // raised when the queue accepts it.
    for (const auto& item : fItems)
        if (!batch)
            item->CalcValues(2);
        else if (fCalcs.Add(item.get()))
            AddState(TQDXLabelState::lsCalc);
}

// Recalculates every item whose text shows a measure and tells whether there was one. The loop
// must not stop at the first hit, or the later items would keep text in the old unit.
bool TQDXBaseLabel::CheckNeedDrawUnits() {
    bool found = false;
    for (const auto& item : fItems) {
        // The cast gives null for items that do not implement IQDXMeasured, and those are skipped.
        const auto* measured = dynamic_cast<const IQDXMeasured*>(item.get());
        if (measured == nullptr || !measured->TextMeasure()) continue;
        item->CalcValues(1);
        found = true;
    }
    return found;
}

void TQDXBaseLabel::SetCurrentLibSym(TQDXBaseLibSymbol* aValue) {
    // Null passes this test even when no symbol is set, so clearing goes through ChangePart each
    // time.
    if (aValue != nullptr && aValue == fCurrentLibSym) return;
    // The symbol the next placement takes: nothing drawn changes.
    ChangePart(*this, TLabelStored::kHostSetting, [&] { fCurrentLibSym = aValue; });
    // Clearing ends here, as the two calls below need a symbol to work on.
    if (aValue == nullptr) return;
    aValue->UpdateBounds();
    aValue->AdjustTranslate();
}

void TQDXBaseLabel::SetLngFileName(const QString& aValue) {
    // When StorePart answers false the language file is not loaded again. An empty name is stored
    // but loads nothing, so this method leaves the texts in use as they are.
    if (!StorePart(*this, TLabelStored::kHostSetting, fLngFileName, aValue)) return;
    if (!aValue.isEmpty()) TQDXMsg::LoadResources(aValue);
}

} // namespace qdx
