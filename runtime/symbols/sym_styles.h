#pragma once

// The elements that set one value of the drawing for the elements after them: pen width, line
// type, colours and font.

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/symbols/base_sym.h"

#include <QString>

namespace qdx {

// A size kept in base units and given in millimetres; its JSON member is named as its "Type".
class TQDXSymSize : public TQDXBaseSym {
public:
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    TQDXSymSize(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType, int32_t aDefault)
        : TQDXBaseSym(aOwner, aType), fSize(aDefault) {}
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    float GetSize() const;
    // Always stored, without a range check.
    void SetSize(float aMM);

    int32_t fSize;
};

class TQDXSymPenWidth : public TQDXSymSize {
public:
    explicit TQDXSymPenWidth(TQDXBaseLibSymbol* aOwner)
        : TQDXSymSize(aOwner, TQDXSymEle::syPenW, 100) {}
    float GetPenWidth() const { return GetSize(); }
    void SetPenWidth(float aValue) { SetSize(aValue); }
    float PenWidth() const { return GetSize(); }
    int32_t BasePenWidth() const { return fSize; }
};

class TQDXSymFontHeight : public TQDXSymSize {
public:
    explicit TQDXSymFontHeight(TQDXBaseLibSymbol* aOwner)
        : TQDXSymSize(aOwner, TQDXSymEle::syFontHeight, 1000) {}
    float GetFontHeight() const { return GetSize(); }
    void SetFontHeight(float aValue) { SetSize(aValue); }
    float FontHeight() const { return GetSize(); }
    int32_t BaseFontHeight() const { return fSize; }
};

// Pen, fill and font colours: one "Color" object in JSON.
class TQDXSymColor : public TQDXBaseSym {
public:
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue) { fColor = aValue; }
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    TQDXSymColor(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType, TAlphaColor aDefault)
        : TQDXBaseSym(aOwner, aType), fColor(aDefault) {}
    // The colour comes from "Color" or, without it, from the object's own "R", "G" and "B".
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

    TAlphaColor fColor;
};

class TQDXSymFColor : public TQDXSymColor {
public:
    explicit TQDXSymFColor(TQDXBaseLibSymbol* aOwner)
        : TQDXSymColor(aOwner, TQDXSymEle::syFColor, 0xFF000000) {}
};

class TQDXSymBColor : public TQDXSymColor {
public:
    explicit TQDXSymBColor(TQDXBaseLibSymbol* aOwner)
        : TQDXSymColor(aOwner, TQDXSymEle::syBColor, 0xFFFFFFFF) {}
};

class TQDXSymFontColor : public TQDXSymColor {
public:
    explicit TQDXSymFontColor(TQDXBaseLibSymbol* aOwner)
        : TQDXSymColor(aOwner, TQDXSymEle::syFontColor, 0xFF000000) {}
};

class TQDXSymLineType : public TQDXBaseSym {
public:
    explicit TQDXSymLineType(TQDXBaseLibSymbol* aOwner)
        : TQDXBaseSym(aOwner, TQDXSymEle::syLineType) {}
    TQDLineType LineType() const { return fLineType; }
    void SetLineType(TQDLineType aValue) { fLineType = aValue; }
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

private:
    TQDLineType fLineType = TQDLineType::iiSolid;
};

class TQDXSymFontName : public TQDXBaseSym {
public:
    explicit TQDXSymFontName(TQDXBaseLibSymbol* aOwner)
        : TQDXBaseSym(aOwner, TQDXSymEle::syFontName) {}
    QString Name() const { return fName; }
    // Kept as given, blanks included.
    void SetName(const QString& aValue) { fName = aValue; }
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

private:
    QString fName = QStringLiteral("Arial");
};

// The horizontal stretch of the texts after it.
class TQDXSymFontScale : public TQDXBaseSym {
public:
    explicit TQDXSymFontScale(TQDXBaseLibSymbol* aOwner)
        : TQDXBaseSym(aOwner, TQDXSymEle::syFontScale) {}
    float Scale() const { return fScale; }
    // Limited to 0.4 to 2; a binary record keeps what it holds.
    void SetFontScale(float aValue);
    // The scale as the setter and both readers keep it.
    static float FontScaleInRange(float aValue);
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

private:
    float fScale = 1.0f;
};

} // namespace qdx
