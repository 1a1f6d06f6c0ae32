/*
 * Finds a library's symbols by 1-based index and writes and reads the head of its record; the
 * symbols themselves are not handled by WriteData and ReadData here.
 */
#include "runtime/symbols/base_library.h"

#include "runtime/core/errors.h"

namespace qdx {

TQDXBaseLibSymbol* TQDXBaseLibrary::GetSymbol(int32_t aIndex) const {
    if (aIndex < 0) throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (aIndex == 0 || aIndex > GetNumSymbols()) return nullptr;
    return fSymbols[static_cast<size_t>(aIndex - 1)].get();
}

void TQDXBaseLibrary::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(kFormatVersion);
    bW.WriteString(fCategory);
}

void TQDXBaseLibrary::ReadData(TBinaryReader& bR) {
    fCategory = bR.ReadString();
}

} // namespace qdx
