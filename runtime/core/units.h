#pragma once

// Base unit (1 micrometre), display-unit conversions, rounding rules and small numeric helpers.
// Stateless; safe on any thread.
//
// Rounding rules used across the library:
//   RoundHalfEven: nearest, exact halves to the even neighbour (the default everywhere);
//   QDRound:       truncate, +1 when the fraction is at least 0.5, negatives only truncated;
//   MathRound:     halves away from zero;
//   Trunc:         toward zero.

#include "runtime/core/types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

constexpr int64_t BaseUnitsPerMM = 1000;
constexpr int64_t BaseUnitsPerInch = 25400;

// Base units per display unit; a value outside the enumeration counts as millimetres.
// The yard is 914 mm here, not 914.4, in every conversion, for compatibility with stored files.
int64_t UnitFactor(TQDXUnits aUnit);
bool IsValidUnit(TQDXUnits aUnit);

int64_t RoundHalfEven(double aValue);
int64_t Trunc(double aValue);

// SetValue and SetBaseValue refuse what is no number or lies beyond the coordinates a document
// keeps (RefuseLength); the forms below name the property and bound the lengths kept in 32 bits.
float GetValue(int64_t aBase, TQDXUnits aUnit);
int64_t SetValue(float aValue, TQDXUnits aUnit);
float GetBaseValue(int64_t aBase);
int64_t SetBaseValue(float aMM);

// aBase base units written in a unit of aPerUnit of them, with no more decimals than it needs.
QString LengthText(int64_t aBase, int64_t aPerUnit);
// Raises EArgumentOutOfRangeException with the catalogue's range message: aName must lie between
// aLow and aHigh base units, both written in a unit of aPerUnit base units.
[[noreturn]] void RefuseLength(const QString& aName, int64_t aLow, int64_t aHigh, int64_t aPerUnit);
// aValue, given in a unit of aPerUnit base units, in base units (rule R1). No number, an infinity
// and a result outside aMin..aMax are refused, naming aProp (a key of the catalogue's property
// texts).
int64_t BaseInRange(double aValue, int64_t aPerUnit, int64_t aMin, int64_t aMax, const char* aProp);
// A coordinate in aUnit, within kMaxCoord.
int64_t CoordToBase(float aValue, TQDXUnits aUnit, const char* aProp);
// A length kept in 32 bits, in aUnit or in millimetres, within kMaxLength.
int32_t LengthToBase(float aValue, TQDXUnits aUnit, const char* aProp);
QString SymUnit(TQDXUnits aUnit, bool aShortList);

// Interface sizes designed at 96 dpi.
int32_t ScalePos(int32_t aSize, int32_t aDpi);
float ScalePos(float aSize, int32_t aDpi);
int32_t RevScalePos(int32_t aSize, int32_t aDpi);

// Grid snapping: nearest multiple (halves down, negatives toward zero), and the stepping form
// used by item moves, which never goes below zero.
int64_t AdjustGrid(int64_t aValue, int32_t aStep);
int64_t AdjustGrid(int64_t aValue, int32_t aStep, bool aUp);

int32_t QDRound(float aValue);
// A 64-bit value as 32 bits, stopping at the limits instead of wrapping.
int32_t ClampToInt32(int64_t aValue);
// Millimetres in base units at the 32 bits items store, rounded half to even, within kMaxLength.
int32_t MMToBase(float aMM, const char* aProp);
int64_t MathRound(double aValue);
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

float DegAngle(TQDXAngle aAngle);
float PrintAngle(TQDXAngle aAngle);

int64_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
float Distance(float x1, float y1, float x2, float y2);
bool ValInRange(int64_t aValue, int64_t aBound1, int64_t aBound2);
bool SamePoint(float a, float b);
// Sorts the array in place; 0 for an empty array.
double Median(std::vector<double>& aValues);
// Raises EConvertError for text that is no number or does not fit 32 bits.
uint32_t StrToCardinal(const QString& aText);
bool IsFMX();

} // namespace qdx
