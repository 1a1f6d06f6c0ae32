#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/symbols/base_lib_symbol.h"

#include <QString>
#include <memory>
#include <vector>

namespace qdx {

// The symbol definition: its record with the elements, its JSON form, its bounds and the
// builders with which a host composes a symbol in code. The builders return the symbol so that
// calls chain; coordinates are in the symbol's units.
class TQDXLibSymbol : public TQDXBaseLibSymbol {
public:
    void UpdateBounds() override;
    void AdjustTranslate() override;
    QString JsonDef() const override;
    std::unique_ptr<TQDXBaseLibSymbol> Clone() const override;
    TJsonObject WriteJson() const override;
    bool ParseJson(const TJsonObject& aJson, QString& aMsg) override;
    void WriteData(TBinaryWriter& bW) const override;
    // Raises EReadError for an element code no kind has: its record's length is unknown.
    void ReadData(TBinaryReader& bR) override;

    static std::unique_ptr<TQDXLibSymbol> Read(TBinaryReader& bR);
    // An empty definition with a new GUID; raises for a unit outside the seven.
    static std::unique_ptr<TQDXLibSymbol> AddSymbol(const QString& aName, const QString& aCategory,
                                                    const QString& aNote, TQDXUnits aUnit,
                                                    float aInsertX, float aInsertY);

    TQDXLibSymbol& Line(float aX1, float aY1, float aX2, float aY2);
    TQDXLibSymbol& Arc(float aX1, float aY1, float aX2, float aY2, float aX3, float aY3);
    TQDXLibSymbol& Circle(float aX1, float aY1, float aR);
    TQDXLibSymbol& Sector(float aX1, float aY1, float aR, float aStart, float aSweep);
    TQDXLibSymbol& Ellipse(float aX1, float aY1, float aRX, float aRY);
    TQDXLibSymbol& Rectangle(float aX1, float aY1, float aX2, float aY2, float aR);
    TQDXLibSymbol& Rectangle(float aX1, float aY1, float aWith, float aHeight);
    // x and y alternating; an odd number of values raises.
    TQDXLibSymbol& Polyline(const std::vector<float>& aPoints);
    TQDXLibSymbol& Polygon(const std::vector<float>& aPoints);
    TQDXLibSymbol& Bezier(const std::vector<float>& aPoints, bool IsClose);
    TQDXLibSymbol& Text(float aX1, float aY1, const QString& aText, TQDXHorzAlign aHorz,
                        TQDXVertAlign aVert, float aAngle);
    TQDXLibSymbol& LinkPoint(float aX1, float aY1);
    TQDXLibSymbol& ForeColor(TAlphaColor aValue);
    TQDXLibSymbol& BackColor(TAlphaColor aValue);
    TQDXLibSymbol& FontColor(TAlphaColor aValue);
    TQDXLibSymbol& Filled(bool aValue);
    TQDXLibSymbol& RoundCap(bool aValue);
    TQDXLibSymbol& ScalePen(bool aValue);
    TQDXLibSymbol& FontBold(bool aValue);
    TQDXLibSymbol& FontItalic(bool aValue);
    TQDXLibSymbol& FontUnderline(bool aValue);
    // Millimetres.
    TQDXLibSymbol& LineWidth(float aValue);
    TQDXLibSymbol& LineType(TQDLineType aValue);
    TQDXLibSymbol& FontName(const QString& aValue);
    TQDXLibSymbol& FontHeight(float aValue);
    TQDXLibSymbol& FontScale(float aValue);
    TQDXLibSymbol& SetNotDrawScale(bool aValue);
    // Opens (true) or closes (false) an outline; opening an open one does nothing.
    TQDXLibSymbol& Path(bool aValue);

private:
    template <typename T> T* Add() { return new T(this); }
    void AddPoints(bool aFlag, const std::vector<float>& aPoints, bool aBezier);
};

} // namespace qdx
