#pragma once

// Value records passed between every part of the library: points and rectangles in base units,
// editor markers, link ends, the symbol drawing state and the change payload.

#include "runtime/core/colors.h"
#include "runtime/core/types.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace qdx {

class TQDXBaseDraw;

// A point in base units, read and written through display units or device units.
class TQDXPto {
public:
    static TQDXPto Define(float x, float y, TQDXUnits aUnit);
    static TQDXPto DefineBase(int64_t x, int64_t y);
    // length × dpi ÷ 25400, nearest with halves to even, the product in 32 bits.
    static int32_t GetDraw(int32_t aLength, int32_t aDpi);

    int64_t bX() const { return fbX; }
    int64_t bY() const { return fbY; }

    float DrawX(const TQDXBaseDraw& aDraw) const;
    float DrawY(const TQDXBaseDraw& aDraw) const;
    float DrawGapX(int32_t aGap, const TQDXBaseDraw& aDraw) const;
    float DrawGapY(int32_t aGap, const TQDXBaseDraw& aDraw) const;
    int64_t PrintX(const TQDXBaseDraw& aDraw) const;
    int64_t PrintY(const TQDXBaseDraw& aDraw) const;

    float GetX(TQDXUnits aUnit) const;
    float GetY(TQDXUnits aUnit) const;
    void SetX(float x, TQDXUnits aUnit);
    void SetY(float y, TQDXUnits aUnit);
    void SetValues(float x, float y, TQDXUnits aUnit);
    void Move(float x, float y, TQDXUnits aUnit);
    void BaseMove(int64_t dx, int64_t dy);
    void SetBase(int64_t x, int64_t y);
    void SetBaseX(int64_t x) { fbX = x; }
    void SetBaseY(int64_t y) { fbY = y; }
    // Device pixels back to base units at drawing scale 1; returns the new coordinate.
    int64_t SetDpIBaseX(float aPixels, int32_t aDpi);
    int64_t SetDpIBaseY(float aPixels, int32_t aDpi);
    void SetValue(const TQDXPto& aPoint) { *this = aPoint; }
    void Reset() { fbX = fbY = 0; }
    bool SamePto(int64_t x, int64_t y) const { return fbX == x && fbY == y; }

    bool operator==(const TQDXPto&) const = default;

private:
    int64_t fbX = 0;
    int64_t fbY = 0;
};

struct TQDXPt64 {
    int64_t bX = 0;
    int64_t bY = 0;
};

// A point in base units for geometry.
struct TQDXPto64 {
    int64_t X = 0;
    int64_t Y = 0;

    static TQDXPto64 Create(int64_t x, int64_t y) { return {x, y}; }
    static TQDXPto64 Create(const TQDXPto64& aPoint) { return aPoint; }
    static TQDXPto64 Zero() { return {}; }
    static bool PointInCircle(const TQDXPto64& aPoint, const TQDXPto64& aCentre, int64_t aRadius);

    void SetLocation(int64_t x, int64_t y) { X = x, Y = y; }
    void SetLocation(const TQDXPto64& p) { *this = p; }
    void Offset(int64_t dx, int64_t dy) { X += dx, Y += dy; }
    void Offset(const TQDXPto64& p) { Offset(p.X, p.Y); }
    TQDXPto64 Add(const TQDXPto64& p) const { return {X + p.X, Y + p.Y}; }
    TQDXPto64 Subtract(const TQDXPto64& p) const { return {X - p.X, Y - p.Y}; }
    bool IsZero() const { return X == 0 && Y == 0; }
    double Distance(const TQDXPto64& p) const;
    // Direction from p to this point, radians.
    float Angle(const TQDXPto64& p) const;

    TQDXPto64 operator+(const TQDXPto64& p) const { return Add(p); }
    TQDXPto64 operator-(const TQDXPto64& p) const { return Subtract(p); }
    bool operator==(const TQDXPto64&) const = default;
};

// A rectangle in base units, y growing downward, right and bottom edges outside.
struct TQDXRect {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;

    static TQDXRect Create(int64_t aLeft, int64_t aTop, int64_t aRight, int64_t aBottom) {
        return {aLeft, aTop, aRight, aBottom};
    }
    static TQDXRect Create(const TQDXPto64& aPoint, int32_t aWidth, int32_t aHeight) {
        return {aPoint.X, aPoint.Y, aPoint.X + aWidth, aPoint.Y + aHeight};
    }
    static TQDXRect Empty() { return {}; }
    static bool IntersectRect(TQDXRect& aResult, const TQDXRect& r1, const TQDXRect& r2);
    // An empty r1 is not skipped: its corners take part.
    static bool UnionRect(TQDXRect& aResult, const TQDXRect& r1, const TQDXRect& r2);
    static TQDXRect Intersect(const TQDXRect& r1, const TQDXRect& r2);
    static TQDXRect Union(const TQDXRect& r1, const TQDXRect& r2);

    TQDXPto64 TopLeft() const { return {Left, Top}; }
    TQDXPto64 BottomRight() const { return {Right, Bottom}; }
    void SetTopLeft(const TQDXPto64& p) { Left = p.X, Top = p.Y; }
    void SetBottomRight(const TQDXPto64& p) { Right = p.X, Bottom = p.Y; }

    void EmptyRect() { Left = Top = Right = Bottom = -1; }
    int64_t GetWidth() const { return Right - Left; }
    int64_t GetHeight() const { return Bottom - Top; }
    void SetWidth(int64_t aWidth) { Right = Left + aWidth; }
    void SetHeight(int64_t aHeight) { Bottom = Top + aHeight; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int64_t x, int64_t y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    bool Contains(const TQDXPto64& p) const { return Contains(p.X, p.Y); }
    bool Contains(const TQDXRect& r) const {
        return Left <= r.Left && r.Right <= Right && Top <= r.Top && r.Bottom <= Bottom;
    }
    bool IntersectsWith(const TQDXRect& r) const {
        return Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
    }
    void Intersect(const TQDXRect& r) { *this = Intersect(*this, r); }
    void Union(const TQDXRect& r) { *this = Union(*this, r); }
    void Inflate(int64_t dx, int64_t dy) { Inflate(dx, dy, dx, dy); }
    void Inflate(int64_t dl, int64_t dt, int64_t dr, int64_t db) {
        Left -= dl, Top -= dt, Right += dr, Bottom += db;
    }
    void Offset(int64_t dx, int64_t dy) { Left += dx, Top += dy, Right += dx, Bottom += dy; }
    void NormalizeRect();

    TQDXRect operator+(const TQDXRect& r) const { return Union(*this, r); }
    TQDXRect operator*(const TQDXRect& r) const { return Intersect(*this, r); }
    bool operator==(const TQDXRect&) const = default;
};

// A point that may be missing.
struct TQDXBPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool IsValid = false;

    TQDXBPoint() = default;
    TQDXBPoint(int64_t x, int64_t y, bool aValid) : X(x), Y(y), IsValid(aValid) {}
    // From an integer point of the platform.
    TQDXBPoint(const QPoint& p) : X(p.x()), Y(p.y()), IsValid(true) {}

    static TQDXBPoint Valid(int64_t x, int64_t y) { return {x, y, true}; }
    static TQDXBPoint InValid() { return {0, 0, false}; }
    static TQDXBPoint Define(int64_t x, int64_t y) { return {x, y, true}; }

    // Arithmetic keeps the coordinates' validity: valid only when every operand is.
    TQDXBPoint operator+(const TQDXBPoint& p) const;
    TQDXBPoint operator-(const TQDXBPoint& p) const;
    TQDXBPoint operator-() const;
    TQDXBPoint operator*(float f) const;
    friend TQDXBPoint operator*(float f, const TQDXBPoint& p) { return p * f; }
    // Division by 0 returns the point unchanged.
    TQDXBPoint operator/(float f) const;
    // Compares coordinates only, with a relative tolerance of 1e-12.
    bool operator==(const TQDXBPoint& p) const;
    bool operator!=(const TQDXBPoint& p) const { return !(*this == p); }
};

struct TQDXBase {
    int64_t X = 0;
    int64_t Y = 0;

    static TQDXBase Create(int64_t x, int64_t y) { return {x, y}; }
    // Millimetres at a drawing scale.
    float MMX(int32_t aScale) const;
    float MMY(int32_t aScale) const;
};

// A connection point of a library symbol, base units.
class TQDXk {
public:
    int32_t bX() const { return fbX; }
    int32_t bY() const { return fbY; }
    void Reset() { fbX = fbY = 0; }
    void SetBase(int32_t x, int32_t y) { fbX = x, fbY = y; }
    void SetValue(const TQDXk& aOther) { *this = aOther; }

private:
    int32_t fbX = 0;
    int32_t fbY = 0;
};

struct TQDXSPoint {
    float X = 0;
    float Y = 0;
    static TQDXSPoint Define(float x, float y) { return {x, y}; }
};

// A base point and its companion point (offset tool).
class TQDXPtoCr {
public:
    int64_t bX() const { return fbX; }
    int64_t bY() const { return fbY; }
    int64_t iX() const { return fiX; }
    int64_t iY() const { return fiY; }
    void SetBase(int64_t bx, int64_t by, int64_t ix, int64_t iy) {
        fbX = bx, fbY = by, fiX = ix, fiY = iy;
    }

private:
    int64_t fbX = 0, fbY = 0, fiX = 0, fiY = 0;
};

// A reference line of the editor, from point 1 to point 2.
class TQDXRefLine {
public:
    int64_t bX1() const { return fbX1; }
    int64_t bY1() const { return fbY1; }
    int64_t bX2() const { return fbX2; }
    int64_t bY2() const { return fbY2; }
    void Reset() { fbX1 = fbY1 = fbX2 = fbY2 = 0; }
    void SetBase1(int64_t x, int64_t y) { fbX1 = x, fbY1 = y; }
    void SetBase2(int64_t x, int64_t y) { fbX2 = x, fbY2 = y; }
    float DrawX1(const TQDXBaseDraw& aDraw) const;
    float DrawY1(const TQDXBaseDraw& aDraw) const;
    float DrawX2(const TQDXBaseDraw& aDraw) const;
    float DrawY2(const TQDXBaseDraw& aDraw) const;

private:
    int64_t fbX1 = 0, fbY1 = 0, fbX2 = 0, fbY2 = 0;
};

// The editor's snap marker.
struct TQDXRef {
    int64_t bX = 0, bY = 0, lbX = 0, lbY = 0;
    int32_t pX = 0, pY = 0, lpX = 0, lpY = 0;
    TQDRefType fType = TQDRefType::rtyRect;
    TQDRefType oType = TQDRefType::rtyRect;
    bool draw = false;
    bool drawed = false;
    bool link = false;

    void Reset(bool aClearDraw);
    void FindRef(TQDRefType aShape);
    bool SamePoint() const { return lpX != -1 && pX == lpX && pY == lpY; }
    void SetLast();
};

// One end of a link.
struct TQDLink {
    int32_t ID = 0;
    int16_t PosFrom = 0;
    int16_t PosTo = 0;
    int32_t bX = 0, bY = 0, sX = 0, sY = 0;
    bool draw = false;
    TQDLinkType aType = TQDLinkType::ltDirLine;

    void Reset(bool aClearDraw, bool aClearPositions);
    // Fills PosFrom first, then PosTo (overwriting PosTo from then on).
    void SetPos(int16_t aPos);
};

// Running pen, brush and font state while a symbol is drawn or written.
struct TQDXDrawConf {
    TAlphaColor fFColor = 0;
    TAlphaColor fBColor = 0;
    TAlphaColor fFontColor = 0;
    bool fFill = false;
    bool fRound = false;
    bool fScalePen = false;
    TQDLineType fLinType = TQDLineType::iiSolid;
    float fPenWidth = 0;
    QString fFontName;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    float fFontHeight = 0;
    float fFontScale = 0;
    bool fPath = false;
    bool fIniPath = false;

    void Ini(TAlphaColor aPenColor, TAlphaColor aFillColor, bool aFill, TQDLineType aLinType,
             float aPenWidth);
    void IniFont(TAlphaColor aFontColor, bool aBold, bool aItalic, bool aUnderline,
                 const QString& aFontName, float aFontHeight, float aFontScale);
    void Reset();
};

// Payload of a change notification; unused fields stay zero, false or empty.
struct TQDChangeValue {
    int64_t fInt1 = 0;
    int64_t fInt2 = 0;
    float fSing = 0;
    bool fBool = false;
    QString fStr;
};

struct TQDXCoordinate {
    double Lat = 0;
    double Lon = 0;
    int32_t UTM_Zone = 0;
    double UTM_X = 0;
    double UTM_Y = 0;
};

struct TQDXTileInfo {
    QString URL;
    int32_t X = 0;
    int32_t Y = 0;
};

struct TQDXWMSInfo {
    QString URL;
    QString BBox;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TPoint2D {
    double X = 0;
    double Y = 0;
    static TPoint2D Create(double x, double y) { return {x, y}; }
    bool operator==(const TPoint2D&) const = default;
};

struct TEdge {
    TPoint2D P1;
    TPoint2D P2;
};

using TQDXPtoA = std::vector<TQDXPto>;
using TQDXRefLineA = std::vector<TQDXRefLine>;
using TQDXPtoACr = std::vector<TQDXPtoCr>;
using TQDXCoordArr = std::vector<TQDXCoordinate>;
using TQDXPtoArr = std::array<float, 2>;

} // namespace qdx
