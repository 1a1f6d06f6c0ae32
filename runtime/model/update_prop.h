#pragma once

// The property dispatcher's rows: one table keyed by row kind, row type, editor kind and
// property number, each entry a small handler applied to one selected item at a time.

#include "runtime/core/kind_props.h"
#include "runtime/core/types.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/describe/json_utils.h"
#include "runtime/model/list_values.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace qdx {

class TQDXBaseItem;
class TQDXBaseLabel;

namespace props {

// The member of the value object a row reads and of the answer it sets.
enum class TMember : uint8_t { mTxt, mInt, mExt, mI64, mBol };

// One item's share of an edit: the incoming value, read as the row's member, and the answer.
class TPropEdit {
public:
    TPropEdit(TQDXBaseLabel& aLabel, TQDXBaseItem& aItem, int32_t aPos, const TJsonObject& aValue,
              TJsonObject& aAnswer)
        : fLabel(aLabel), fItem(aItem), fPos(aPos), fValue(aValue), fAnswer(aAnswer) {}

    TQDXBaseLabel& Label() const { return fLabel; }
    TQDXBaseItem& Item() const { return fItem; }
    int32_t Pos() const { return fPos; }
    bool IsKind(TQDXItemType aType) const;
    template <class I> I* As() const { return dynamic_cast<I*>(&fItem); }
    // The item as aType with the capability I; nullptr for another kind.
    template <class I> I* As(TQDXItemType aType) const { return IsKind(aType) ? As<I>() : nullptr; }

    // A missing member, or one of another JSON type, reads as "", 0 or false.
    QString Txt() const;
    int32_t Int() const;
    float Ext() const;
    // The low 32 bits of "i64", as an ARGB colour.
    TAlphaColor Color() const;
    bool Bol() const;
    TQDXPropValue Read(TMember aMember) const;

    void Answer(const QString& aValue) { fAnswer["txt"] = aValue.toStdString(); }
    void Answer(int32_t aValue) { fAnswer["int"] = aValue; }
    void Answer(float aValue) { fAnswer["ext"] = static_cast<double>(aValue); }
    void AnswerColor(TAlphaColor aValue) { fAnswer["i64"] = static_cast<int64_t>(aValue); }
    void Answer(bool aValue) { fAnswer["bol"] = aValue; }
    void Answer(const TQDXPropValue& aValue);
    // Repeats the incoming value of the member.
    void Echo(TMember aMember) { Answer(Read(aMember)); }
    // Another row's value that the change moved.
    void Link(TQDXInsTypeBase aType, int32_t aPos, float aValue);

private:
    TQDXBaseLabel& fLabel;
    TQDXBaseItem& fItem;
    int32_t fPos;
    const TJsonObject& fValue;
    TJsonObject& fAnswer;
};

inline constexpr int kAny = -1;

struct TPropRow {
    int kind;
    int type;
    int prop; // editor kind, or kAny
    int pos;  // property number, or kAny
    std::function<void(TPropEdit&)> apply;
};

using TPropApply = std::function<void(TPropEdit&)>;

// The incoming value as a setter's parameter: enumerations by ordinal, refused outside their list.
template <class V> std::remove_cvref_t<V> ArgOf(const TPropEdit& e) {
    using TArg = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<TArg, float>)
        return e.Ext();
    else if constexpr (std::is_same_v<TArg, bool>)
        return e.Bol();
    else if constexpr (std::is_same_v<TArg, QString>)
        return e.Txt();
    else if constexpr (std::is_same_v<TArg, TAlphaColor>)
        return e.Color();
    else if constexpr (std::is_enum_v<TArg>)
        return ListEntry<TArg>(e.Int());
    else
        return static_cast<TArg>(e.Int());
}

template <class G> TQDXPropValue PropOf(const G& aValue) {
    if constexpr (std::is_enum_v<G>)
        return static_cast<int32_t>(aValue);
    else
        return aValue;
}

// A row of the capability I: the setter with the value sent, answered by the getter. Items
// without I, or not of aKind when a kind is named, are skipped.
template <class I, class V, class G>
TPropApply CapRow(void (I::*aSet)(V), G (I::*aGet)() const,
                  TQDXItemType aKind = TQDXItemType::itUndefined) {
    return [aSet, aGet, aKind](TPropEdit& e) {
        I* item = aKind == TQDXItemType::itUndefined ? e.As<I>() : e.As<I>(aKind);
        if (item == nullptr) return;
        (item->*aSet)(ArgOf<V>(e));
        e.Answer(PropOf((item->*aGet)()));
    };
}

// The same, answering the value sent.
template <class I, class V>
TPropApply EchoRow(void (I::*aSet)(V), TQDXItemType aKind = TQDXItemType::itUndefined) {
    return [aSet, aKind](TPropEdit& e) {
        I* item = aKind == TQDXItemType::itUndefined ? e.As<I>() : e.As<I>(aKind);
        if (item == nullptr) return;
        (item->*aSet)(ArgOf<V>(e));
        e.Answer(PropOf(ArgOf<V>(e)));
    };
}

// x (aAxisY false) or y of point aIndex, read back.
void PointRow(TPropEdit& e, int32_t aIndex, bool aAxisY);

// The alpha rule: the low byte of aAlpha replaces the colour's alpha; red, green, blue stay.
TAlphaColor WithAlpha(TAlphaColor aColor, int32_t aAlpha);

// Rows of kind-specific properties reached by slot, for items of the kinds listed; others are
// skipped. Read back answers the value the item holds after the change, else the value sent.
TPropApply SlotRow(std::initializer_list<TQDXItemType> aKinds, TQDXKindProp aProp, TMember aMember,
                   bool aReadBack);
// The alpha of a colour slot.
TPropApply SlotAlphaRow(TQDXItemType aKind, TQDXKindProp aProp);

// Rows of kind 1 (update_prop_base.cpp) and kind 2 (update_prop_kinds.cpp).
const std::vector<TPropRow>& BaseRows();
const std::vector<TPropRow>& KindRows();

} // namespace props
} // namespace qdx
