#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/describe/json_utils.h"
#include "runtime/symbols/sym_kinds.h"
#include "runtime/symbols/sym_members.h"

#include <cstdint>

namespace qdx {

class TQDXBaseDraw;
class TQDXBaseLibSymbol;

// The reach of a primitive: the points that bound it, in base units.
class TQDXSymExtent {
public:
    virtual ~TQDXSymExtent() = default;
    virtual void Add(int64_t aX, int64_t aY) = 0;
};

// One element of a symbol definition. Creating an element appends it to its symbol, which owns
// it from then on.
class TQDXBaseSym {
public:
    explicit TQDXBaseSym(TQDXBaseLibSymbol* aOwner);
    TQDXBaseSym(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType);
    virtual ~TQDXBaseSym() = default;

    TQDXBaseSym(const TQDXBaseSym&) = delete;
    TQDXBaseSym& operator=(const TQDXBaseSym&) = delete;

    TQDXSymEle SymType() const { return fType; }
    TQDXBaseLibSymbol* Owner() const { return fOwner; }

    virtual float GetPointX(int32_t aIndex) const;
    virtual void SetPointX(int32_t aIndex, float aValue);
    virtual float GetPointY(int32_t aIndex) const;
    virtual void SetPointY(int32_t aIndex, float aValue);
    virtual float DrawX(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual int32_t PrintX(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual float DrawY(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual int32_t PrintY(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual float PointMMX(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual float PointMMY(uint16_t aPos, const TQDXBaseDraw& aDraw) const;
    virtual void WriteJson(TJsonObject& jo) const = 0;
    virtual void WriteData(TBinaryWriter& bW) const = 0;
    // The record's fields after the kind code, straight into the fields.
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR) = 0;
    // Nothing for state and path elements.
    virtual void Extent(TQDXSymExtent& aExtent) const;

    // An element of kind T from one object of a definition. False, and the symbol unchanged,
    // when a member T needs is missing, of the wrong kind or out of range.
    template <typename T>
    static bool MakeSym(int32_t aVersion, const TJsonObject& json, TQDXBaseLibSymbol* aOwner);
    // An element of kind T from its record; the reader stands just after the kind code.
    template <typename T>
    static void Read(TQDXBaseLibSymbol* aOwner, int32_t aVersion, TBinaryReader& bR) {
        (new T(aOwner))->ReadData(aVersion, bR);
    }

protected:
    // Fills a new element from its JSON object; raises EReadError on what MakeSym refuses.
    virtual void ApplyJson(int32_t aVersion, const TSymMembers& aJson) = 0;
    // "Type" first, as every element object begins.
    void WriteType(TJsonObject& jo) const;
    // The kind's JSON "Type", which the one-value elements also take as their member's name.
    const char* Key() const;
    void WriteCode(TBinaryWriter& bW) const { bW.WriteInt32(static_cast<int32_t>(fType)); }

    TQDXSymEle fType = TQDXSymEle::syPenW;
    TQDXBaseLibSymbol* fOwner;

private:
    static void DropLast(TQDXBaseLibSymbol* aOwner);
};

template <typename T>
bool TQDXBaseSym::MakeSym(int32_t aVersion, const TJsonObject& json, TQDXBaseLibSymbol* aOwner) {
    TQDXBaseSym* element = new T(aOwner);
    try {
        element->ApplyJson(aVersion, TSymMembers(json, QStringLiteral("a symbol element")));
    } catch (const EQDXError&) {
        DropLast(aOwner);
        return false;
    }
    return true;
}

} // namespace qdx
