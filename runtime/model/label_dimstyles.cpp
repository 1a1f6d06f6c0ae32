// The label's operations on its dimension styles.

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The style new dimensions take draws nothing.
struct TDimStylesStored {
    static constexpr TQDXPartStored<TQDXBaseLabel> kActive{.reach = TQDXReach::rcNone,
                                                           .marks = false};
};

} // namespace

void TQDXBaseLabel::GetDimStylesNames(QStringList& aList) const {
    aList.clear();
    aList.reserve(GetDimStylesCount());
    for (const auto& style : fDimStyles)
        aList.append(style->Name());
}

int16_t TQDXBaseLabel::DimIdx(const TQDXDimStyle* aDimStyle) const {
    for (size_t i = 0; i < fDimStyles.size(); ++i)
        if (fDimStyles[i].get() == aDimStyle) return static_cast<int16_t>(i);
    return -1;
}

bool TQDXBaseLabel::SetActiveDimStyle(int16_t aIdx) {
    if (aIdx < 0 || aIdx >= GetDimStylesCount()) return false;
    return StorePart(*this, TDimStylesStored::kActive, fActiveDimStyle, int32_t{aIdx});
}

bool TQDXBaseLabel::SetActiveDimStyle(const QString& aName) {
    for (int32_t i = 0; i < GetDimStylesCount(); ++i)
        if (i != fActiveDimStyle &&
            fDimStyles[static_cast<size_t>(i)]->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return StorePart(*this, TDimStylesStored::kActive, fActiveDimStyle, i);
    return false;
}

void TQDXBaseLabel::LayOutStyled(const TQDXDimStyle* aStyle) {
    if (IsLoadingOrReading() || HasState(TQDXLabelState::lsReading)) return;
    for (const auto& item : fItems)
        if (const auto* dim = dynamic_cast<const IQDXDimStyled*>(item.get());
            dim != nullptr && dim->DimStyle() == aStyle)
            item->CalcValues(0);
}

void TQDXBaseLabel::ResetDimStyles() {
    for (const auto& style : fDimStyles)
        style->SetChanged(false);
}

bool TQDXBaseLabel::DeleteActiveDimStyle() {
    TQDXDimStyle* active = GetActiveDimStyle();
    if (active == nullptr) return false;
    // Dimensions fall back to the first style, so it must stay, whatever number a loaded
    // document gave it.
    if (fActiveDimStyle == 0 || active->ID() == 1)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("DelDefStyle")));

    TQDXDimStyle* first = GetDimStyle(1);
    // Preview copies refer to the styles too and must not keep the freed one.
    for (const auto* list : {&fItems, &fPreview})
        for (const auto& item : *list)
            if (auto* dim = dynamic_cast<IQDXDimStyled*>(item.get());
                dim && dim->DimStyle() == active)
                dim->SetDimStyle(first);

    fDimStyles.erase(fDimStyles.begin() + fActiveDimStyle);
    fActiveDimStyle = 0;
    AddState(TQDXLabelState::lsModified);
    return true;
}

void TQDXBaseLabel::CheckDimStyles() {
    // A drawing document that stored no style would leave dimensions and the style dialog
    // without the first style they rely on.
    if (fDimStyles.empty())
        new TQDXDimStyle(this, TQDXMsg::GetPropValue(QStringLiteral("Default")), 0xFF808080,
                         0xFF808080, true, false);
    fActiveDimStyle = std::clamp(fActiveDimStyle, 0, GetDimStylesCount() - 1);
}

TQDXDimStyle* TQDXBaseLabel::GetDimStyle(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetDimStylesCount()) return nullptr;
    return fDimStyles[static_cast<size_t>(aIndex - 1)].get();
}

TQDXDimStyle* TQDXBaseLabel::GetDimStyleById(int32_t aID) const {
    const auto id = static_cast<int16_t>(aID & 0xFFFF);
    for (const auto& style : fDimStyles)
        if (style->ID() == id) return style.get();
    return nullptr;
}

void TQDXBaseLabel::AdoptDimStyle(TQDXDimStyle* aStyle, bool aSetActive) {
    fDimStyles.emplace_back(aStyle);
    if (aSetActive) fActiveDimStyle = GetDimStylesCount() - 1;
}

} // namespace qdx
