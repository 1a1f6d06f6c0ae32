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

class TQDXLayer;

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
    // Base units; false when the index is outside the route.
    virtual bool SetBasePoint(uint16_t aIndex, int64_t aX, int64_t aY, bool aCalc) = 0;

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

// Each command kind names the property it restores by a slot. The numbers are part of what a
// command compares (a change of the same slot merges with the top one), so a slot keeps its
// number; a new item kind adds its slot at a free number and one case in the command's read and
// restore switches in undo_props.cpp.

// Colour slots.
enum class TQDXColorSlot : uint16_t {
    csItem = 0,     // the item's colour
    csFill = 1,     // fill colour of area items
    csBack = 2,     // back colour of texts and poly texts
    csFont = 3,     // font colour
    csValue = 5,    // value colour of level gauges
    csTermFrom = 6, // start terminator colour
    csTermTo = 7,   // end terminator colour
    csLinkFrom = 8, // colour of a link's start
    csLinkTo = 9,   // colour of a link's end
};

// Length slots, in base units.
enum class TQDXBaseValueSlot : uint16_t {
    bvPenWidth = 0,
    bvRadius = 2, // corner radius of rectangles, radius of circles
    bvTermSizeFrom = 3,
    bvTermSizeTo = 4,
};

// Flag slots.
enum class TQDXBoolSlot : uint16_t {
    bsFilled = 1,
    bsBold = 2,
    bsItalic = 3,
    bsUnderline = 4,
    bsStrikeOut = 5,
};

// Enumeration slots, stored by ordinal.
enum class TQDXEnumSlot : uint16_t {
    esLineType = 0,
    esTermFrom = 1, // start terminator type
    esTermTo = 2,   // end terminator type
    esLinkFrom = 3, // terminator type of a link's start
    esLinkTo = 4,   // terminator type of a link's end
    esAngle = 20,   // quarter turn of any item
    esImageFrame = 21,
    esImageFilter = 22,
    esLayer = 23, // position of the item's layer in the label, from 0
};

// Text slots.
enum class TQDXTxtSlot : uint16_t {
    tsFontName = 1,
    tsText = 2,      // text of texts
    tsGaugeText = 3, // text of level gauges
    tsArrowText = 4, // text of arrow lines
};

// Float slots.
enum class TQDXFloatSlot : uint16_t {
    fsBarWidth = 0, // module width of barcodes and poly texts
    fsBarHeight = 1,
    fsFactor = 2, // scale factor of poly texts
    fsCenterX = 3,
    fsCenterY = 4,
};

// A colour.
class TQDXColorCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot);
    void RestoreState() override;
    TAlphaColor Value() const { return fColor; }

private:
    TQDXColorCmd(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot);
    TAlphaColor fColor = 0;
};

// A length in base units.
class TQDXBaseValueCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot);
    void RestoreState() override;

private:
    TQDXBaseValueCmd(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot);
    int32_t fBaseValue = 0;
};

// A flag. Never merged.
class TQDXBoolCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot);
    void RestoreState() override;

private:
    TQDXBoolCmd(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot);
    bool fValue = false;
};

// An enumeration by ordinal.
class TQDXEnumValueCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot);
    void RestoreState() override;

private:
    TQDXEnumValueCmd(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot);
    int32_t fEnumValue = 0;
    // The layer itself, not its place in the list: layers swapped or deleted since leave other
    // layers at that place. Only compared with the label's layers, never read through.
    const TQDXLayer* fLayer = nullptr;
};

// One coordinate of point aIndex (from 1), display unit. The point number is the slot.
class TQDXPosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType);
    // The command at the top of the stack that a change of the coordinate folds into, which
    // already restores it; nullptr when the change would record a command of its own.
    static const TQDXCmd* Folding(const TQDXBaseItem* aReceiver, uint16_t aIndex,
                                  TQDXPosType aPosType);
    void RestoreState() override;
    bool Holds() const override;
    TQDXPosType PosType() const { return fPosType; }

private:
    TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType);
    float fValue1 = 0;
    TQDXPosType fPosType;
};

// Point aIndex (from 1) in base units (ckBasePos), or connection point aIndex of a link
// (ckLinkPos).
class TQDXBasePosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex);
    void RestoreState() override;
    bool Holds() const override;

private:
    TQDXBasePosCmd(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex);
    int64_t fBX = 0;
    int64_t fBY = 0;
};

// Every point of the item (ckLinkPos, slot 0).
class TQDXElePosCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver);
    void RestoreState() override;
    bool Holds() const override;

private:
    explicit TQDXElePosCmd(TQDXBaseItem* aReceiver);
    TQDXPtoA fPoints;
};

// A text.
class TQDXTxtCmd : public TQDXCmd {
public:
    // aUnbinds: the text typed drops the item's binding, which the step then gives back too.
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot, bool aUnbinds = false);
    // Never merged with the step before: a formatting command is one undo step however many
    // come in a row.
    static void AddStep(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot);
    void RestoreState() override;

private:
    TQDXTxtCmd(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot);
    QString fValue;
};

// A float. Never merged.
class TQDXFloatCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot);
    void RestoreState() override;

private:
    TQDXFloatCmd(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot);
    float fValue = 0;
};

// The undo steps a stored property names (TQDXStored::undo): each records its command kind for
// its slot before the change.
template <TQDXColorSlot S> void UndoColor(TQDXBaseItem& aItem) {
    TQDXColorCmd::AddCommand(&aItem, S);
}
template <TQDXBaseValueSlot S> void UndoBaseValue(TQDXBaseItem& aItem) {
    TQDXBaseValueCmd::AddCommand(&aItem, S);
}
template <TQDXBoolSlot S> void UndoBool(TQDXBaseItem& aItem) {
    TQDXBoolCmd::AddCommand(&aItem, S);
}
template <TQDXEnumSlot S> void UndoEnum(TQDXBaseItem& aItem) {
    TQDXEnumValueCmd::AddCommand(&aItem, S);
}
template <TQDXTxtSlot S> void UndoText(TQDXBaseItem& aItem) {
    TQDXTxtCmd::AddCommand(&aItem, S);
}
template <TQDXFloatSlot S> void UndoFloat(TQDXBaseItem& aItem) {
    TQDXFloatCmd::AddCommand(&aItem, S);
}
// Every point of the item, as a move records them.
inline void UndoPoints(TQDXBaseItem& aItem) {
    TQDXElePosCmd::AddCommand(&aItem);
}
// The whole item, for a change that reaches whatever its kind keeps.
inline void UndoRecord(TQDXBaseItem& aItem) {
    TQDXItemCmd::AddCommand(&aItem, TQDXItemRecord(aItem));
}

} // namespace qdx
