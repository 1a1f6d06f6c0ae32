/*
 * Splits a binding name into source kind and entry name, keeps both in TQDXBinding, and converts
 * them to and from JSON. Assign looks for the unassign text first and then lets ParseBindingName
 * look for a marker. The lookups keep no record data: they ask the label passed in on each call,
 * so their answer follows its current data.
 */
#include "runtime/items/data_binding.h"

#include "runtime/describe/json_members.h"

#include "runtime/core/data_markers.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"

#include <span>

namespace qdx {

namespace {

struct TMarker {
    char16_t fChar;
    TQDXFillType fFillType;
};

// Tested in this order; the first match wins.
constexpr TMarker kTextMarkers[] = {{u'@', TQDXFillType::ftCounter},
                                    {u'{', TQDXFillType::ftJson},
                                    {u'~', TQDXFillType::ftField},
                                    {u'=', TQDXFillType::ftList},
                                    {u'?', TQDXFillType::ftAsk}};
constexpr TMarker kIndicatorMarkers[] = {{u'@', TQDXFillType::ftCounter},
                                         {u'{', TQDXFillType::ftJson},
                                         {u'~', TQDXFillType::ftField},
                                         {u'?', TQDXFillType::ftAsk}};
constexpr TMarker kPictureMarkers[] = {{u'[', TQDXFillType::ftField},
                                       {u'6', TQDXFillType::ftImg64}};

std::span<const TMarker> Markers(TQDXMarkerSet aSet) {
    switch (aSet) {
    case TQDXMarkerSet::msIndicator:
        return kIndicatorMarkers;
    case TQDXMarkerSet::msPicture:
        return kPictureMarkers;
    case TQDXMarkerSet::msText:
        break;
    }
    // Reached for msText and for a value outside the enumeration, so the caller gets a usable
    // table in either case.
    return kTextMarkers;
}

} // namespace

TQDXBindingName ParseBindingName(TQDXFillType aType, const QString& aName, TQDXMarkerSet aSet) {
    if (!aName.isEmpty()) {
        // One character at most is cut off: "~Price" in the text set becomes a field named
        // "Price", and "@@No" a counter named "@No". In the picture set "~Price" matches nothing
        // and stays whole.
        for (const TMarker& m : Markers(aSet))
            if (aName.front() == QChar(m.fChar)) return {m.fFillType, aName.mid(1)};
    }
    return {aType, aName};
}

TQDXFillType FillTypeOf(int64_t aValue) {
    // ftImg64 is the highest kind accepted; one added after it would read as ftNone until this
    // bound moves.
    return EnumOr(aValue, TQDXFillType::ftImg64, TQDXFillType::ftNone);
}

bool IsUnassignName(const QString& aName) {
    // An empty entry (a language file that leaves it blank) would match every name.
    const QString unassign = TQDXMsg::GetListValue(QStringLiteral("Unassign"));
    // The text may stand anywhere in the name, and case matters.
    return !unassign.isEmpty() && aName.contains(unassign);
}

void TQDXBinding::Assign(TQDXFillType aType, const QString& aName, const QString& aFormat,
                         TQDXMarkerSet aSet) {
    // Tested on the whole name, before a marker could be cut off.
    if (IsUnassignName(aName)) {
        Unbind();
    } else {
        TQDXBindingName parsed = ParseBindingName(aType, aName, aSet);
        fFillType = parsed.fFillType;
        fField = std::move(parsed.fField);
    }
    fFormat = aFormat;
}

void TQDXBinding::Unbind() {
    // fFormat stays as it was, so an unbound item can still carry a format.
    fFillType = TQDXFillType::ftNone;
    fField.clear();
}

QString TQDXBinding::SymName() const {
    return IncSymData(fField, fFillType);
}

TJsonObject BindingJson(const TQDXBinding& aBinding) {
    TJsonObject data = TJsonObject::object();
    data["Field"] = JsonText(aBinding.fField);
    data["Format"] = JsonText(aBinding.fFormat);
    data["FillType"] = Ord(aBinding.fFillType);
    return data;
}

TJsonObject FieldJson(const TQDXBinding& aBinding) {
    TJsonObject data = TJsonObject::object();
    data["Field"] = JsonText(aBinding.fField);
    data["FillType"] = Ord(aBinding.fFillType);
    return data;
}

void ReadFieldJson(const TJsonMembers& aData, TQDXBinding& aBinding) {
    aBinding.fField = aData.String("Field");
    // An unknown kind becomes ftNone while the field name stays, so HasData is then false. The
    // format is not touched.
    aBinding.fFillType = FillTypeOf(aData.Int<int16_t>("FillType"));
}

TQDXFillType TQDXBinding::Linked(const TQDXBaseLabel& aLabel) const {
    // The stored kind is not changed when linking is off; it is just hidden from the caller.
    return Linked(aLabel.Data()->LinkData());
}

bool TQDXBinding::IsValid(const TQDXBaseLabel& aLabel, TQDXFillType aType) const {
    return aLabel.Data()->IsValidData(aType, fField);
}

QString TQDXBinding::Value(const TQDXBaseLabel& aLabel, TQDXFillType aType) const {
    // Makes no validity test of its own; Shows is the test to run first.
    return aLabel.DataValue(fField, fFormat, aType);
}

} // namespace qdx
