#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/symbols/base_lib_symbol.h"

#include <QString>
#include <memory>
#include <vector>

namespace qdx {

// A named category of symbol definitions as a symbol library file holds them; it owns them.
class TQDXBaseLibrary {
public:
    static constexpr int32_t kFormatVersion = 3100;

    TQDXBaseLibrary() = default;
    virtual ~TQDXBaseLibrary() = default;

    TQDXBaseLibrary(const TQDXBaseLibrary&) = delete;
    TQDXBaseLibrary& operator=(const TQDXBaseLibrary&) = delete;

    QString Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }
    virtual void Clear() { fSymbols.clear(); }
    int32_t GetNumSymbols() const { return static_cast<int32_t>(fSymbols.size()); }
    // 1-based; null for 0 or past the end. A negative index raises ERangeError.
    TQDXBaseLibSymbol* GetSymbol(int32_t aIndex) const;

    // The format version, then the category.
    virtual void WriteData(TBinaryWriter& bW) const;
    // The category only: the caller has read the version in front of it.
    virtual void ReadData(TBinaryReader& bR);

protected:
    QString fCategory;
    std::vector<std::unique_ptr<TQDXBaseLibSymbol>> fSymbols;
};

} // namespace qdx
