// The label's side of the one change path of stored properties: what the journal notes of a
// change by where it reaches, and what the label keeps of a changed item.

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

void TQDXBaseLabel::ItemChanging(const TQDXBaseItem& aItem, TQDXReach aReach) {
    ++fStoredChanges;
    // A load tells the journal as a whole once it has read everything.
    if (HasState(TQDXLabelState::lsReading)) return;
    switch (aReach) {
    case TQDXReach::rcNone:
        return;
    case TQDXReach::rcItem:
    case TQDXReach::rcStyled:
    case TQDXReach::rcLayerStyle:
        JournalItem(aItem);
        return;
    case TQDXReach::rcLinks:
        JournalItem(aItem);
        if (aItem.InID() == 0 || dynamic_cast<const IQDXLink*>(&aItem) == nullptr) return;
        fBoundsIndex.Refresh(fItems);
        for (const TQDXBaseItem* link : fBoundsIndex.Connectors())
            if (const auto* ends = dynamic_cast<const IQDXConnector*>(link))
                if (ends->FromID() == aItem.InID() || ends->ToID() == aItem.InID())
                    JournalItem(*link);
        return;
    case TQDXReach::rcBound:
        JournalItem(aItem);
        DataShownChanged();
        return;
    case TQDXReach::rcSheet:
        JournalItem(aItem);
        JournalWhole(true);
        return;
    case TQDXReach::rcPage:
        JournalWhole(false);
        return;
    }
}

void TQDXBaseLabel::ItemStored(const TQDXBaseItem& aItem, TQDXReach aReach) {
    // A load links and lays out what it read as it ends.
    if (HasState(TQDXLabelState::lsReading)) return;
    if (aReach == TQDXReach::rcLinks) RouteLinksOf(aItem);
    // The grips and the frame the editor draws about a selected item, and the inspector's rows,
    // follow what it holds now; an edit of whole items takes them again as it closes.
    if (aItem.State() == TQDXItemState::isNormal || fItemEdit.depth > 0) return;
    GripsStale();
    PostInspectorUpdate();
}

bool TQDXBaseLabel::DrawsWith(const TQDXBaseItem& aItem, const void* aPart) const {
    if (aItem.Layer() == aPart) return true;
    const auto* dim = dynamic_cast<const IQDXDimStyled*>(&aItem);
    return dim != nullptr && dim->DimStyle() == aPart;
}

void TQDXBaseLabel::JournalStyled(const void* aPart, bool aLayerStyle) {
    for (const auto& item : fItems)
        if (DrawsWith(*item, aPart) && (!aLayerStyle || item->DrawsWithLayerStyle()))
            JournalItem(*item);
}

void TQDXBaseLabel::DataStored(bool aMarks) {
    ++fStoredChanges;
    if (HasState(TQDXLabelState::lsReading)) return;
    DataShownChanged();
    if (aMarks && !IsLoadingOrReading()) AddState(TQDXLabelState::lsModified);
}

void TQDXBaseLabel::GripsStale() {
    if (!HasState(TQDXLabelState::lsUpdating)) FillSelPoints();
}

void TQDXBaseLabel::PartChanging(TQDXReach aReach, const void* aPart) {
    ++fStoredChanges;
    if (HasState(TQDXLabelState::lsReading)) return;
    switch (aReach) {
    case TQDXReach::rcNone:
    case TQDXReach::rcItem:
    case TQDXReach::rcLinks:
        return;
    case TQDXReach::rcStyled:
    case TQDXReach::rcLayerStyle:
        JournalStyled(aPart, aReach == TQDXReach::rcLayerStyle);
        return;
    case TQDXReach::rcBound:
        DataShownChanged();
        return;
    case TQDXReach::rcSheet:
        JournalWhole(true);
        return;
    case TQDXReach::rcPage:
        JournalWhole(false);
        return;
    }
}

void TQDXBaseLabel::PartStored(bool aMarks) {
    if (aMarks && !IsLoadingOrReading()) AddState(TQDXLabelState::lsModified);
}

} // namespace qdx
