/*
 * Gives a family of small element classes one shared boolean and one shared way to store it.
 * TQDXSymFlag reads and writes both forms, and its subclasses add only their code, a starting
 * value and a named getter and setter. A new flag therefore needs no storage code, but it does
 * need its code in TQDXSymEle and its row in kKinds.
 */
#pragma once

// The elements that switch one attribute on or off for the elements after them, and the path
// element that opens or closes an outline. Each one's JSON member is named as its "Type".

#include "runtime/symbols/base_sym.h"

namespace qdx {

class TQDXSymFlag : public TQDXBaseSym {
public:
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    // Protected, so that flags are made through a subclass; aDefault holds until a reader or a
    // setter replaces it.
    TQDXSymFlag(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType, bool aDefault)
        : TQDXBaseSym(aOwner, aType), fValue(aDefault) {}
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

    bool fValue;
};

// Starts switched on, like bold, italic and underline, whereas round cap, scaled pen and path
// start off.
class TQDXSymFill : public TQDXSymFlag {
public:
    explicit TQDXSymFill(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syFill, true) {}
    bool Fill() const { return fValue; }
    void SetFill(bool aValue) { fValue = aValue; }
};

class TQDXSymRoundCap : public TQDXSymFlag {
public:
    explicit TQDXSymRoundCap(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syRoundCap, false) {}
    bool Round() const { return fValue; }
    void SetRound(bool aValue) { fValue = aValue; }
};

class TQDXSymScalePen : public TQDXSymFlag {
public:
    explicit TQDXSymScalePen(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syScalePen, false) {}
    bool ScalePen() const { return fValue; }
    void SetScalePen(bool aValue) { fValue = aValue; }
};

class TQDXSymBold : public TQDXSymFlag {
public:
    explicit TQDXSymBold(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syFontBold, true) {}
    bool Bold() const { return fValue; }
    void SetBold(bool aValue) { fValue = aValue; }
};

class TQDXSymItalic : public TQDXSymFlag {
public:
    explicit TQDXSymItalic(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syFontItalic, true) {}
    bool Italic() const { return fValue; }
    void SetItalic(bool aValue) { fValue = aValue; }
};

class TQDXSymUnderline : public TQDXSymFlag {
public:
    explicit TQDXSymUnderline(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syFontUnderline, true) {}
    bool Underline() const { return fValue; }
    void SetUnderline(bool aValue) { fValue = aValue; }
};

// True opens an outline and false closes it, so a path element whose value is never set is a
// closing one.
class TQDXSymPath : public TQDXSymFlag {
public:
    explicit TQDXSymPath(TQDXBaseLibSymbol* aOwner)
        : TQDXSymFlag(aOwner, TQDXSymEle::syPath, false) {}
    bool Open() const { return fValue; }
    void SetOpen(bool aValue) { fValue = aValue; }
};

} // namespace qdx
