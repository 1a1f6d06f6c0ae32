#pragma once

// Undo commands for item properties. Each AddCommand is called by a setter before it changes
// the value, so the command keeps the old one; restoring goes through the same setter, which
// records the value it replaces on the other stack.

#include "runtime/core/colors.h"
#include "runtime/core/records.h"
#include "runtime/model/undo.h"

#include <cstdint>

namespace qdx {

enum class TQDXPosType : uint8_t { ptX, ptY };

// Kind 1. Index 0 the item's colour, 1 the fill colour of area items.
class TQDXColorCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXColorCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    TAlphaColor fColor = 0;
};

// Kind 4. Index 0 the pen width in base units.
class TQDXBaseValueCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXBaseValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    int32_t fBaseValue = 0;
};

// Kind 5. Index 1 the fill flag.
class TQDXBoolCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXBoolCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    bool fValue = false;
};

// Kind 6. Index 20 the quarter turn.
class TQDXEnumValueCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXEnumValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    int32_t fEnumValue = 0;
};

// Kind 7: one coordinate of point aIndex (from 1), display unit.
class TQDXPosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType);
    void RestoreState() override;
    TQDXPosType PosType() const { return fPosType; }

private:
    TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType);
    float fValue1 = 0;
    float fValue2 = 0;
    TQDXPosType fPosType;
};

// Kind 9, index 0: every point of the item.
class TQDXElePosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver);
    void RestoreState() override;

private:
    explicit TQDXElePosCmd(TQDXBaseItem* aReceiver);
    TQDXPtoA fPoints;
};

} // namespace qdx
