// The property dispatcher: applies one inspector edit to every selected item inside one update
// batch and answers with the values the items now hold.

#include "runtime/model/update_prop.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qdx {

namespace props {

bool TPropEdit::IsKind(TQDXItemType aType) const {
    return fItem.ItemType() == aType;
}

QString TPropEdit::Txt() const {
    const auto member = fValue.find("txt");
    if (member == fValue.end() || !member->is_string()) return {};
    return QString::fromStdString(member->get<std::string>());
}

int32_t TPropEdit::Int() const {
    const auto member = fValue.find("int");
    if (member == fValue.end() || !member->is_number_integer()) return 0;
    return static_cast<int32_t>(member->get<int64_t>());
}

float TPropEdit::Ext() const {
    const auto member = fValue.find("ext");
    if (member == fValue.end() || !member->is_number()) return 0;
    // A number beyond a float's range stays beyond every row's range: an infinity.
    const double value = member->get<double>();
    if (std::abs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

TAlphaColor TPropEdit::Color() const {
    const auto member = fValue.find("i64");
    if (member == fValue.end() || !member->is_number_integer()) return 0;
    return static_cast<TAlphaColor>(static_cast<uint64_t>(member->get<int64_t>()) & 0xFFFFFFFFu);
}

bool TPropEdit::Bol() const {
    const auto member = fValue.find("bol");
    return member != fValue.end() && member->is_boolean() && member->get<bool>();
}

TQDXPropValue TPropEdit::Read(TMember aMember) const {
    switch (aMember) {
    case TMember::mTxt:
        return Txt();
    case TMember::mInt:
        return Int();
    case TMember::mExt:
        return Ext();
    case TMember::mI64:
        return Color();
    case TMember::mBol:
        return Bol();
    }
    return {};
}

void TPropEdit::Answer(const TQDXPropValue& aValue) {
    if (const auto* text = std::get_if<QString>(&aValue)) Answer(*text);
    if (const auto* number = std::get_if<int32_t>(&aValue)) Answer(*number);
    if (const auto* length = std::get_if<float>(&aValue)) Answer(*length);
    if (const auto* color = std::get_if<TAlphaColor>(&aValue)) AnswerColor(*color);
    if (const auto* flag = std::get_if<bool>(&aValue)) Answer(*flag);
}

void TPropEdit::Link(TQDXInsTypeBase aType, int32_t aPos, float aValue) {
    TJsonObject entry = TJsonObject::object();
    entry["Kind"] = kKindBase;
    entry["Type"] = static_cast<int>(aType);
    entry["Pos"] = aPos;
    entry["Prop"] = static_cast<int>(TQDXInsProp::ipFloat);
    entry["ext"] = static_cast<double>(aValue);
    fAnswer["Link"].push_back(std::move(entry));
}

void PointRow(TPropEdit& e, int32_t aIndex, bool aAxisY) {
    TQDXBaseItem& item = e.Item();
    if (aAxisY) {
        item.SetPointY(aIndex, e.Ext());
        e.Answer(item.GetPointY(aIndex));
    } else {
        item.SetPointX(aIndex, e.Ext());
        e.Answer(item.GetPointX(aIndex));
    }
}

TAlphaColor WithAlpha(TAlphaColor aColor, int32_t aAlpha) {
    return (aColor & 0x00FFFFFFu) | (static_cast<TAlphaColor>(aAlpha & 0xFF) << 24);
}

TPropApply SlotRow(std::initializer_list<TQDXItemType> aKinds, TQDXKindProp aProp, TMember aMember,
                   bool aReadBack) {
    return [kinds = std::vector<TQDXItemType>(aKinds), aProp, aMember, aReadBack](TPropEdit& e) {
        if (std::find(kinds.begin(), kinds.end(), e.Item().ItemType()) == kinds.end()) return;
        auto* item = e.As<IQDXKindProps>();
        if (item == nullptr) return;
        const TQDXPropValue value = e.Read(aMember);
        const TQDXPropValue held = item->KindProp(aProp, &value);
        if (std::holds_alternative<std::monostate>(held)) return;
        e.Answer(aReadBack ? held : value);
    };
}

TPropApply SlotAlphaRow(TQDXItemType aKind, TQDXKindProp aProp) {
    return [aKind, aProp](TPropEdit& e) {
        auto* item = e.As<IQDXKindProps>(aKind);
        if (item == nullptr) return;
        const TQDXPropValue held = item->KindProp(aProp, nullptr);
        const auto* color = std::get_if<TAlphaColor>(&held);
        if (color == nullptr) return;
        const TQDXPropValue value = WithAlpha(*color, e.Int());
        item->KindProp(aProp, &value);
        e.Answer(e.Int() & 0xFF);
    };
}

namespace {

const TPropRow* FindRow(int32_t aKind, int aType, int aProp, int32_t aPos) {
    const std::vector<TPropRow>* rows = nullptr;
    if (aKind == kKindBase) rows = &BaseRows();
    if (aKind == kKindItem) rows = &KindRows();
    if (rows == nullptr) return nullptr;
    for (const TPropRow& row : *rows)
        if (row.type == aType && (row.prop == kAny || row.prop == aProp) &&
            (row.pos == kAny || row.pos == aPos))
            return &row;
    return nullptr;
}

} // namespace

} // namespace props

std::optional<TJsonObject> TQDXBaseLabel::UpdateProp(TQDXInsProp aProp, int32_t aKind,
                                                     int32_t aType, int32_t aPos,
                                                     const TJsonObject& aValue) {
    if (!GetEditable()) return std::nullopt;
    TJsonObject answer = TJsonObject::object();
    const props::TPropRow* row = props::FindRow(aKind, aType & 0xFF, static_cast<int>(aProp), aPos);
    const size_t recorded = fUndo.size();
    fJoinedStep = fCellEditStep;
    const auto joined = qScopeGuard([this] { fJoinedStep.reset(); });
    // The edit's step is taken once the batch has settled the items: what their recalculation
    // sets is part of it. An item operation that raises leaves through here: the batch still
    // closes, the items handled before keep their changes, as one step, and the refusing item is
    // as the edit found it, whatever its setter stored before it raised.
    BeginItemEdit();
    if (fCellEdit && fItemEdit.depth == 1) KeepCellRecords();
    // An edit opened inside another holds the outer one's records, whose earlier changes are not
    // the refused value's to take back.
    const auto revert = [this](TQDXBaseItem& aItem) {
        if (fItemEdit.depth != 1) return;
        for (const auto& [item, record] : fItemEdit.records)
            if (item == &aItem && ItemRecord(aItem) != record.stream)
                RestoreItemRecord(aItem, record);
    };
    // The links that follow the selection are routed again after the items have settled.
    const auto routeLinks = [this, row] {
        if (row == nullptr) return;
        FillLinkList();
        for (TQDXBaseItem* link : fLinks)
            link->StateCalc();
    };
    try {
        TQDXUpdateBatch batch(*this, true);
        const int32_t count = GetSelectionCount();
        for (int32_t i = 1; row != nullptr && i <= count; ++i) {
            TQDXBaseItem& item = *GetSelection(i);
            props::TPropEdit edit(*this, item, aPos, aValue, answer);
            try {
                row->apply(edit);
                item.KeepReadBounds();
            } catch (...) {
                revert(item);
                routeLinks();
                throw;
            }
        }
        routeLinks();
    } catch (...) {
        // What the items handled before the refusal keep is told as a taken edit is: to the
        // views, the previews and the crossings.
        if (CloseItemEdit(false)) TellPropEdit(true, recorded);
        throw;
    }
    CloseItemEdit(false);
    TellPropEdit(row != nullptr, recorded);
    return answer;
}

void TQDXBaseLabel::TellPropEdit(bool aApplied, size_t aRecorded) {
    // Some setters report nothing, and nothing is recorded where the label keeps no undo: the
    // change sent next repaints the previews all the same.
    if (aApplied && GetSelectionCount() > 0) fEdits.fetch_add(1, std::memory_order_relaxed);
    if (fCellEdit && !fCellEditStep && fUndo.size() > aRecorded)
        fCellEditStep = fUndo.back()->UndRedID();
    {
        // The editor redraws only where the edited items were and are.
        const QScopedValueRollback closing(fItemEdit.closing, true);
        ChangeValue(TQDChange::chPropItem);
    }
    CheckEditCrossings(fItemEdit.area);
}

void TQDXBaseLabel::UpdateEditing(bool aFillSel) {
    ChangeValue(TQDChange::chPropItem);
    if (aFillSel) FillSelPoints();
}

void TQDXBaseLabel::BeginCellEdit() {
    fCellEdit = true;
    fCellEditStep.reset();
    BeginCellBefore();
}

void TQDXBaseLabel::EndCellEdit() {
    DropUnchangedCellStep();
    fCellEdit = false;
    fCellEditStep.reset();
}

} // namespace qdx
