#pragma once

// The binding of a bound kind to a data source entry. The inspector and the editor hand a
// binding over as one name whose first character may name the kind of source; which characters
// count as such markers depends on the kind.

#include "runtime/core/stored_enums.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

enum class TQDXMarkerSet : uint8_t {
    // Texts, barcodes and packaging: "@" counter, "{" JSON, "~" field, "=" list, "?" question.
    msText,
    // Indicators (nutrition panel, rating marks, level gauge): the text set without "=", which
    // then stays part of the name.
    msIndicator,
    // Pictures: "[" field, "6" base64 image.
    msPicture,
};

struct TQDXBindingName {
    TQDXFillType fFillType = TQDXFillType::ftNone;
    QString fField;
};

// A marker of aSet at the start of aName chooses the source kind and is cut off; without one the
// kind is aType and the name stays whole (CSV columns and the record counters arrive that way).
TQDXBindingName ParseBindingName(TQDXFillType aType, const QString& aName, TQDXMarkerSet aSet);

// A stored source kind; one outside the enumeration reads as unbound.
TQDXFillType FillTypeOf(int64_t aValue);

// True when aName holds the catalogue's "Unassign" list entry, which removes a binding.
bool IsUnassignName(const QString& aName);

// What a bound kind stores of its binding: source kind, entry name without marker, format.
struct TQDXBinding {
    TQDXFillType fFillType = TQDXFillType::ftNone;
    QString fField;
    QString fFormat;

    bool operator==(const TQDXBinding&) const = default;

    // Binds by aName, or unbinds when aName holds the "Unassign" entry; the format is taken in
    // either case.
    void Assign(TQDXFillType aType, const QString& aName, const QString& aFormat,
                TQDXMarkerSet aSet);
    void Unbind();
    bool IsBound() const { return fFillType != TQDXFillType::ftNone; }
    // The item's data flag: bound to a named entry.
    bool HasData() const { return IsBound() && !fField.isEmpty(); }
    // The source kind the merge sees: none while the data engine does not link data.
    TQDXFillType Linked(bool aLinkData) const {
        return aLinkData ? fFillType : TQDXFillType::ftNone;
    }
    // The entry name with its marker in front, as bindings are shown.
    QString SymName() const;

    // The source kind the merge of aLabel sees.
    TQDXFillType Linked(const TQDXBaseLabel& aLabel) const;
    // The valid-data test: aLabel's data holds a value for the entry as a source of kind aType
    // (the stored kind, or Linked's as the merge sees it; none is never valid).
    bool IsValid(const TQDXBaseLabel& aLabel, TQDXFillType aType) const;
    // The one lookup every bound value goes through: aIsData, the holder's data flag, is set
    // and IsValid holds.
    bool Shows(const TQDXBaseLabel& aLabel, bool aIsData, TQDXFillType aType) const {
        return aIsData && IsValid(aLabel, aType);
    }
    // The entry's value for the current record, as a source of kind aType, in the format.
    QString Value(const TQDXBaseLabel& aLabel, TQDXFillType aType) const;
};

// The "Data" object of a bound kind's JSON: field, format and fill type.
TJsonObject BindingJson(const TQDXBinding& aBinding);

// The "Data" object of the kinds without a format (nutrition panel, rating marks): field and fill
// type, and its reader.
TJsonObject FieldJson(const TQDXBinding& aBinding);
class TJsonMembers;
void ReadFieldJson(const TJsonMembers& aData, TQDXBinding& aBinding);

} // namespace qdx
