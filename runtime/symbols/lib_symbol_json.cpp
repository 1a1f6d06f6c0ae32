/*
 * Turns a library symbol into a JSON object and back. WriteJson gathers the head fields, the
 * elements and the connection points, and JsonDef gives the result as text; ParseJson takes the
 * same members in again. An absent required member or a refused element ends ParseJson with false
 * and a message in aMsg. Fields are assigned as they are read, so those taken before such an end
 * keep their new values.
 */
#include "runtime/symbols/lib_symbol.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/describe/svg.h"
#include "runtime/symbols/base_sym.h"
#include "runtime/symbols/sym_members.h"

namespace qdx {

namespace {

constexpr int32_t kJsonVersion = 1;

} // namespace

TJsonObject TQDXLibSymbol::WriteJson() const {
    TJsonObject json = TJsonObject::object();
    json["Version"] = kJsonVersion;
    json["Name"] = fName.toStdString();
    json["Category"] = fCategory.toStdString();
    json["Note"] = fNote.toStdString();
    json["ID"] = fGuid.toStdString();
    json["Units"] = TExSVG::GetUnit(fUnits).toStdString();
    json["InsertX"] = LengthJson(fInsertX, UnitFactor(fUnits));
    json["InsertY"] = LengthJson(fInsertY, UnitFactor(fUnits));
    TJsonArray def = TJsonArray::array();
    // The order of fItems is kept because it carries meaning: an attribute element applies to the
    // elements after it.
    for (const auto& element : fItems) {
        TJsonObject jo = TJsonObject::object();
        element->WriteJson(jo);
        def.push_back(std::move(jo));
    }
    json["Def"] = std::move(def);
    TJsonArray links = TJsonArray::array();
    // Connection points go out as they are held, without the unit factor that the insertion point
    // gets, and ParseJson takes them back the same way.
    for (const TQDXk& link : fLinks)
        links.push_back({{"X", link.bX()}, {"Y", link.bY()}});
    json["Links"] = std::move(links);
    return json;
}

QString TQDXLibSymbol::JsonDef() const {
    return QString::fromStdString(WriteJson().dump());
}

bool TQDXLibSymbol::ParseJson(const TJsonObject& aJson, QString& aMsg) {
    fOpenPath = false;
    const TSymMembers json(aJson, QStringLiteral("the symbol definition"));
    // Answers true when the member is absent, with aMsg already set, so that each check below can
    // leave at once.
    const auto missing = [&](const char* aName, const char* aMsgName) {
        if (json.Has(aName)) return false;
        aMsg = TQDXMsg::GetErrorValue(QLatin1String(aMsgName));
        return true;
    };
    if (missing("Version", "SymVersion")) return false;
    const auto version = json.Int<int32_t>("Version");
    if (missing("Name", "SymName")) return false;
    SetName(json.String("Name"));
    if (missing("Category", "SymCategory")) return false;
    fCategory = json.String("Category");
    if (missing("ID", "SymID")) return false;
    fGuid = json.String("ID");
    if (missing("Units", "SymUnits")) return false;
    // Has to come before InsertX and InsertY, which are converted with fUnits.
    SetUnits(TExSVG::GetUnit(json.String("Units")));
    if (missing("InsertX", "SymInsertX")) return false;
    fInsertX = json.Coord32("InsertX", fUnits);
    if (missing("InsertY", "SymInsertY")) return false;
    fInsertY = json.Coord32("InsertY", fUnits);
    // The writer gives the note; without it the note stays as it was.
    if (json.Has("Note")) fNote = json.String("Note");
    if (missing("Def", "SymDef")) return false;
    const TJsonArray& def = json.Objects("Def");
    // Waits until Def has been found, so that a definition without one returns before the elements
    // are cleared.
    Clear();
    for (const TJsonObject& object : def) {
        const TSymMembers element(object, QStringLiteral("a symbol element"));
        if (!element.Has("Type")) {
            aMsg = TQDXMsg::GetErrorValue(QStringLiteral("SymType"));
            return false;
        }
        const TQDXSymKind* kind = SymKindOf(element.String("Type"));
        // An unknown Type is passed over and the rest of the symbol still loads, whereas an
        // element without any Type ends the reading.
        if (kind == nullptr) continue;
        if (!kind->MakeSym(version, object, this)) {
            aMsg = TQDXMsg::GetErrorValue(QStringLiteral("SymElement"))
                       .arg(QString::fromUtf8(kind->JsonType));
            return false;
        }
    }
    for (const TJsonObject& object : json.Objects("Links")) {
        const TJsonMembers link(object, QStringLiteral("a symbol connection point"));
        AddBaseLink(link.Int<int32_t>("X"), link.Int<int32_t>("Y"));
    }
    UpdateBounds();
    return true;
}

} // namespace qdx
