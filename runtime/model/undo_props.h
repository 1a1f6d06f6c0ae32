#pragma once

// Undo commands for item properties. Each AddCommand is called by a setter before it changes
// the value, so the command keeps the old one; restoring goes through the same setter, which
// records the value it replaces on the other stack.

#include "runtime/core/colors.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/model/undo.h"

#include <QString>
#include <cstdint>

namespace qdx {

enum class TQDXPosType : uint8_t { ptX, ptY };

// What links answer to their undo commands: terminator colours and types of both ends and the
// connection points.
class IQDXLinkUndo {
public:
    virtual TAlphaColor GetLinkFromColor() const = 0;
    virtual TAlphaColor GetLinkToColor() const = 0;
    virtual void SetLinkFromColor(TAlphaColor aValue) = 0;
    virtual void SetLinkToColor(TAlphaColor aValue) = 0;
    virtual TQDXTermType GetLinkFromType() const = 0;
    virtual TQDXTermType GetLinkToType() const = 0;
    virtual void SetLinkFromType(TQDXTermType aValue) = 0;
    virtual void SetLinkToType(TQDXTermType aValue) = 0;
    virtual TQDXBase GetLinkPoint(uint16_t aIndex) const = 0;
    virtual void SetBasePoint(uint16_t aIndex, int32_t aX, int32_t aY, bool aCheck) = 0;

protected:
    ~IQDXLinkUndo() = default;
};

// The value colour of level gauges.
class IQDXValueColorUndo {
public:
    virtual TAlphaColor GetValueColor() const = 0;
    virtual void SetValueColor(TAlphaColor aValue) = 0;

protected:
    ~IQDXValueColorUndo() = default;
};

// Frame and filter of images, as ordinals.
class IQDXImageUndo {
public:
    virtual int32_t GetFrameOrd() const = 0;
    virtual void SetFrameOrd(int32_t aValue) = 0;
    virtual int32_t GetFilterOrd() const = 0;
    virtual void SetFilterOrd(int32_t aValue) = 0;

protected:
    ~IQDXImageUndo() = default;
};

// Kind 1: a colour. 0 item, 1 fill of area items, 2 back, 3 font, 5 gauge value, 6/7 start and
// end terminators, 8/9 link ends.
class TQDXColorCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;
    TAlphaColor Value() const { return fColor; }

private:
    TQDXColorCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    TAlphaColor fColor = 0;
};

// Kind 4: a length in base units. 0 pen width, 2 radius, 3/4 terminator sizes.
class TQDXBaseValueCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXBaseValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    int32_t fBaseValue = 0;
};

// Kind 5: a flag. 1 filled, 2 bold, 3 italic, 4 underline, 5 strikeout. Never merged.
class TQDXBoolCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXBoolCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    bool fValue = false;
};

// Kind 6: an enumeration by ordinal. 0 line type, 1/2 terminator types, 3/4 link terminator
// types, 20 quarter turn, 21 image frame, 22 image filter.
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

// Kind 8: point aIndex (from 1) in base units; kind 9: connection point aIndex of a link.
class TQDXBasePosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, int32_t aKind, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXBasePosCmd(TQDXBaseItem* aReceiver, int32_t aKind, uint16_t aIndex);
    int64_t fBX = 0;
    int64_t fBY = 0;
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

// Kind 10: a text. 1 font name, 2 text of texts, 3 gauge text, 4 arrow line text.
class TQDXTxtCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXTxtCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    QString fValue;
};

// Kind 12: a float. 0 bar width, 1 bar height, 2 factor, 3/4 centre X and Y. Never merged.
class TQDXFloatCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex);
    void RestoreState() override;

private:
    TQDXFloatCmd(TQDXBaseItem* aReceiver, uint16_t aIndex);
    float fValue = 0;
};

} // namespace qdx
