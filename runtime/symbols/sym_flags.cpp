/*
 * One boolean serves the flag elements: the writers put the kind in front of it, while the readers
 * take only the value.
 */
#include "runtime/symbols/sym_flags.h"

namespace qdx {

void TQDXSymFlag::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo[Key()] = fValue;
}

void TQDXSymFlag::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteBool(fValue);
}

void TQDXSymFlag::ReadData(int32_t, TBinaryReader& bR) {
    fValue = bR.ReadBool();
}

void TQDXSymFlag::ApplyJson(int32_t, const TSymMembers& aJson) {
    fValue = aJson.Bool(Key());
}

} // namespace qdx
