// The flowchart shape kind: defaults, setters, connection positions and inspector rows.

#include "runtime/items/flow.h"

#include "runtime/core/msg.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qdx {

namespace {

// Positions 1 to 16 as bits.
using TPositions = uint32_t;
// Folds a list of positions into a mask at compile time. Position p sets bit p, not p - 1, so
// Bits({3, 7, 15}) is 0x8 + 0x80 + 0x8000 = 0x8088 and bit 0 stays clear.
constexpr TPositions Bits(std::initializer_list<int> aPositions) {
    TPositions bits = 0;
    for (const int p : aPositions)
        bits |= 1u << p;
    return bits;
}
// Bits 1 to 16 set, in the same numbering Bits uses, so a position can be tested with 1u << pos
// without an offset.
constexpr TPositions kAll = 0x1FFFE;

// The positions the cursor can pick on the shapes that use the zones round the box.
TPositions PickedPositions(TQDXFlowType aType) {
    // This limits picking only. ShapePoint may still answer a position left out here: a terminator
    // offers no corner to the cursor, yet a link already stored at its position 1 is drawn to the
    // corner of the box.
    switch (aType) {
    case TQDXFlowType::ftTerminator:
    case TQDXFlowType::ftPreparation:
        return Bits({2, 3, 4, 7, 10, 11, 12, 15});
    case TQDXFlowType::ftDocument:
    case TQDXFlowType::ftMultiDocument:
        return Bits({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16});
    case TQDXFlowType::ftDatabase:
        return Bits({2, 3, 6, 7, 8, 11, 14, 15, 16});
    case TQDXFlowType::ftStart:
        return Bits({3, 7, 15});
    default:
        return kAll;
    }
}

// The diagonal angles of the ellipse's positions 2, 4, 10 and 12, as 32-bit floats.
float EllipseAngle(uint16_t aPos) {
    // Y grows downwards here, so the negative angles lie in the upper half: 2 is upper left and 4
    // upper right. Position 12, lower left, takes the default branch, so callers must pass only
    // the four diagonal positions.
    switch (aPos) {
    case 2:
        return -2.3561945f;
    case 4:
        return -0.7853982f;
    case 10:
        return 0.7853982f;
    default:
        return 2.3561945f;
    }
}

TQDXBase EllipsePoint(uint16_t aPos, int64_t aX1, int64_t aY1, int64_t aW, int64_t aH) {
    // The 32-bit angle is widened, and the cosine and sine are worked out in double. The half axes
    // are cut to integers before they are scaled. In a box of 1000 by 600 at the origin, position
    // 2 gives x = 500 - 354 = 146 and y = 300 - 212 = 88.
    const double a = EllipseAngle(aPos);
    return TQDXBase::Create(aX1 + aW / 2 + RoundHalfEven(static_cast<double>(aW / 2) * std::cos(a)),
                            aY1 + aH / 2 +
                                RoundHalfEven(static_cast<double>(aH / 2) * std::sin(a)));
}

// The point of position aPos on the shape drawn in the box from (x1, y1) to (x2, y2); false
// where the shape offers no such position.
bool ShapePoint(TQDXFlowType aType, uint16_t aPos, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                TQDXBase& aPoint) {
    const int64_t W = std::abs(x2 - x1), H = std::abs(y2 - y1);
    // Stores the point and answers true, so that a case can be a single return. Behind a false
    // condition, as in the start, step and end shapes, it does not run and aPoint keeps its old
    // value.
    const auto at = [&](int64_t aX, int64_t aY) {
        aPoint = TQDXBase::Create(aX, aY);
        return true;
    };
    switch (aType) {
    case TQDXFlowType::ftDecision:
        // A diamond: 3, 7, 11 and 15 are its corners, and 1, 5, 9 and 13 the middles of its sides.
        // With W = 800 and H = 400 the upper left side runs from (400, 0) to (0, 200), and its
        // middle is (200, 100), which is position 1.
        switch (aPos) {
        case 1:
            return at(x1 + W / 4, y1 + H / 4);
        case 3:
            return at(x1 + W / 2, y1);
        case 5:
            return at(x2 - W / 4, y1 + H / 4);
        case 7:
            return at(x2, y1 + H / 2);
        case 9:
            return at(x2 - W / 4, y2 - H / 4);
        case 11:
            return at(x1 + W / 2, y2);
        case 13:
            return at(x1 + W / 4, y2 - H / 4);
        case 15:
            return at(x1, y1 + H / 2);
        default:
            return false;
        }
    case TQDXFlowType::ftData:
        // A parallelogram slanted by an eighth of the width. Its top edge runs from W/8 to W, with
        // the middle at 9/16, and its bottom edge from 0 to 7/8, with the middle at 7/16. For W =
        // 1600 these middles are 900 and 700. The sixteenth is truncated before it is multiplied,
        // and Zones does the same.
        switch (aPos) {
        case 2:
            return at(x1 + W / 8, y1);
        case 3:
            return at(x1 + 9 * (W / 16), y1);
        case 5:
            return at(x2, y1);
        case 7:
            return at(x2 - W / 16, y1 + H / 2);
        case 10:
            return at(x2 - W / 8, y2);
        case 11:
            return at(x1 + 7 * (W / 16), y2);
        case 13:
            return at(x1, y2);
        case 15:
            return at(x1 + W / 16, y1 + H / 2);
        default:
            return false;
        }
    case TQDXFlowType::ftStart:
    case TQDXFlowType::ftStep:
    case TQDXFlowType::ftEnd: {
        // Three shapes share these cases. The start shape has positions 2 and 12, an eighth in
        // from the left, where the other two have the corners 1 and 13. Its position 15 lies on
        // the left edge, while for the other two it is an eighth inside.
        const bool start = aType == TQDXFlowType::ftStart;
        switch (aPos) {
        case 1:
            return !start && at(x1, y1);
        case 2:
            return start && at(x1 + W / 8, y1);
        case 3:
            return at(x1 + W / 2, y1);
        case 4:
            return at(x2 - W / 8, y1);
        case 7:
            return at(x2, y1 + H / 2);
        case 10:
            return at(x2 - W / 8, y2);
        case 11:
            return at(x1 + W / 2, y2);
        case 12:
            return start && at(x1 + W / 8, y2);
        case 13:
            return !start && at(x1, y2);
        case 15:
            return at(start ? x1 : x1 + W / 8, y1 + H / 2);
        default:
            return false;
        }
    }
    case TQDXFlowType::ftEllipse:
        // The four diagonals lie on the curve and need EllipsePoint; the other four are the ends
        // of the axes and sit on the box. The corners are not offered, since the curve does not
        // touch them.
        switch (aPos) {
        case 2:
        case 4:
        case 10:
        case 12:
            aPoint = EllipsePoint(aPos, x1, y1, W, H);
            return true;
        case 3:
            return at(x1 + W / 2, y1);
        case 7:
            return at(x2, y1 + H / 2);
        case 11:
            return at(x1 + W / 2, y2);
        case 15:
            return at(x1, y1 + H / 2);
        default:
            return false;
        }
    default:
        // Sixteen points clockwise round the box from its first corner, a quarter of a side apart.
        // Those past the middle are measured back from the far edge, which keeps the truncation
        // symmetrical: with W = 1003, position 2 is 250 from the left and position 4 is 250 from
        // the right.
        switch (aPos) {
        case 1:
            return at(x1, y1);
        case 2:
            return at(x1 + W / 4, y1);
        case 3:
            return at(x1 + W / 2, y1);
        case 4:
            return at(x2 - W / 4, y1);
        case 5:
            return at(x2, y1);
        case 6:
            return at(x2, y1 + H / 4);
        case 7:
            return at(x2, y1 + H / 2);
        case 8:
            return at(x2, y2 - H / 4);
        case 9:
            return at(x2, y2);
        case 10:
            return at(x2 - W / 4, y2);
        case 11:
            return at(x1 + W / 2, y2);
        case 12:
            return at(x1 + W / 4, y2);
        case 13:
            return at(x1, y2);
        case 14:
            return at(x1, y2 - H / 4);
        case 15:
            return at(x1, y1 + H / 2);
        case 16:
            return at(x1, y1 + H / 4);
        default:
            return false;
        }
    }
}

// A hot zone: position, centre, half extents, and whether the centre is the reported point.
struct TZone {
    uint16_t Pos;
    int64_t Cx, Cy;
    int64_t Hw, Hh;
    // When false, CheckLink uses the centre only to find the zone and asks ShapePoint for the
    // point to report.
    bool ReportCentre = false;
};

// The zones of a shape in test order, in the bounds L, T, R, B with w and h an eighth of them.
std::vector<TZone> Zones(TQDXFlowType aType, const TQDXRect& aBounds) {
    const int64_t L = aBounds.Left, T = aBounds.Top, R = aBounds.Right, B = aBounds.Bottom;
    // Truncated to 32 bits, as the zones have always been sized.
    const int64_t w = static_cast<int32_t>((R - L) / 8), h = static_cast<int32_t>((B - T) / 8);
    switch (aType) {
    case TQDXFlowType::ftData: {
        // Seven sixteenths of the width, truncated as in ShapePoint. With a width of 1600, w is
        // 200 and s is 700, so position 3 is centred at 200 + 700 = 900 and position 11 at 700,
        // the same places ShapePoint gives.
        const int64_t s = 7 * ((R - L) / 16);
        return {{2, L + w, T, w, h},
                {3, L + w + s, T, w, h},
                {5, R, T, w, h},
                {15, L + w / 2, T + (B - T) / 2, w, h},
                {7, R - w / 2, T + (B - T) / 2, w, h},
                {13, L, B, w, h},
                {11, L + s, B, w, h},
                {10, R - w, B, w, h}};
    }
    case TQDXFlowType::ftStep:
    case TQDXFlowType::ftEnd:
        // Centres are counted in whole eighths from the top-left corner, so they can fall a few
        // units short of the far edge. With a width of 1007, w is 125 and 8 * w is 1000; CheckLink
        // still reports 1007, because it takes the point from ShapePoint.
        return {{1, L, T, w, h},
                {3, L + 4 * w, T, w, h},
                {4, L + 7 * w, T, w, h},
                {7, L + 8 * w, T + 4 * h, w, h},
                {10, L + 7 * w, T + 8 * h, w, h},
                {11, L + 4 * w, T + 8 * h, w, h},
                {13, L, T + 8 * h, w, h},
                {15, L + w, T + 4 * h, w, h}};
    case TQDXFlowType::ftEllipse: {
        std::vector<TZone> zones{{3, L + 4 * w, T, w, h},
                                 {7, L + 8 * w, T + 4 * h, w, h},
                                 {11, L + 4 * w, T + 8 * h, w, h},
                                 {15, L, T + 4 * h, w, h}};
        for (const uint16_t pos : {2, 4, 10, 12}) {
            // The same function that ShapePoint uses, so a diagonal zone is centred exactly on the
            // point that is reported for it.
            const TQDXBase p = EllipsePoint(pos, L, T, R - L, B - T);
            zones.push_back({pos, p.X, p.Y, w, h});
        }
        return zones;
    }
    case TQDXFlowType::ftDecision:
        // The sides must stay before the corners, because the corner zones are twice as large and
        // overlap them. In a box of 800 by 800, (250, 150) lies in the zones of both 1 and 3; the
        // first match wins, so it picks 1. With the corners first, part of each side zone could
        // not be reached.
        return {{1, L + 2 * w, T + 2 * h, w, h, true},    {5, L + 6 * w, T + 2 * h, w, h, true},
                {13, L + 2 * w, T + 6 * h, w, h, true},   {9, L + 6 * w, T + 6 * h, w, h, true},
                {3, L + 4 * w, T, 2 * w, 2 * h},          {7, L + 8 * w, T + 4 * h, 2 * w, 2 * h},
                {11, L + 4 * w, T + 8 * h, 2 * w, 2 * h}, {15, L, T + 4 * h, 2 * w, 2 * h}};
    default: {
        // Clockwise from the top-left corner, in eighths of the box.
        static constexpr std::array<std::pair<int, int>, 16> kSteps{{{0, 0},
                                                                     {2, 0},
                                                                     {4, 0},
                                                                     {6, 0},
                                                                     {8, 0},
                                                                     {8, 2},
                                                                     {8, 4},
                                                                     {8, 6},
                                                                     {8, 8},
                                                                     {6, 8},
                                                                     {4, 8},
                                                                     {2, 8},
                                                                     {0, 8},
                                                                     {0, 6},
                                                                     {0, 4},
                                                                     {0, 2}}};
        // The zones are two eighths apart and extend one eighth to each side, so neighbours on an
        // edge touch without overlapping. A position missing from the mask leaves a gap there
        // instead of widening its neighbours.
        const TPositions offered = PickedPositions(aType);
        std::vector<TZone> zones;
        // Position pos reads entry pos - 1 of the table. Position 6 has the steps {8, 2}, so with
        // w = 100 and h = 50 its zone is centred 800 right of and 100 below the top-left corner.
        for (uint16_t pos = 1; pos <= 16; ++pos)
            if (offered & (1u << pos))
                zones.push_back(
                    {pos, L + kSteps[pos - 1].first * w, T + kSteps[pos - 1].second * h, w, h});
        return zones;
    }
    }
}

} // namespace

TQDXBaseFlow::TQDXBaseFlow(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itFlow, aPreview) {
    IniFlow();
}

TQDXBaseFlow::TQDXBaseFlow(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itFlow, aLayer, aPreview) {
    IniFlow();
}

// Run by both constructors. It assigns the fields directly, without Store or Change, and leaves
// the text, the line table and the measured ascent, descent and line size as they are.
void TQDXBaseFlow::IniFlow() {
    fFlowType = TQDXFlowType::ftTerminator;
    fLineType = TQDLineType::iiSolid;
    fHorzAlign = TQDXHorzAlign::haCenter;
    fVertAlign = TQDXVertAlign::vaTop;
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    // In base units, like the paddings and shadow offsets; the JSON writer divides it by 1000, so
    // this default is written as 5.
    fFontHeight = 5000;
    fInterline = 1.0f;
    fShadowColor = 0xFFC0C0C0;
    fShadowDX = fShadowDY = 0;
    fPaddingX = fPaddingY = 0;
    fGradient = TQDXGradient::grNone;
    fGradColor = 0;
    fRatio = 1.0;
}

void TQDXBaseFlow::SetFontMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                                  int32_t aLineSize, double aRatio) {
    // Plain assignments that ask for no recalculation, so the renderer can hand over its
    // measurements without starting another layout.
    fAscent = aAscent;
    fDescent = aDescent;
    fPosUnderline = aPosUnderline;
    fLineSize = aLineSize;
    fRatio = aRatio;
}

// --- setters

namespace {

// The box and the shape place the connection points the links are drawn to; the text's layout
// (its font, wrap, paddings and shadow) is laid out again by the renderer.
struct TFlowStored {
    static constexpr TQDXStored<TQDXBaseFlow> kFlowType{.reach = TQDXReach::rcLinks,
                                                        .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseFlow> kLineType{.undo = UndoEnum<TQDXEnumSlot::esLineType>};
    // For properties that change neither the layout nor the connection points: the gradient and
    // its colour, the shadow colour and strikeout. It names no undo, reach or report of its own,
    // so the descriptor's defaults apply.
    static constexpr TQDXStored<TQDXBaseFlow> kLook{};
    static constexpr TQDXStored<TQDXBaseFlow> kLayout{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseFlow> kFontName{.undo = UndoText<TQDXTxtSlot::tsFontName>,
                                                        .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseFlow> kFontColor{.undo = UndoColor<TQDXColorSlot::csFont>};
    // Bold and italic can change the width of the glyphs and so where the lines break, hence the
    // recalculation. Underline and font colour leave the widths alone and go without it.
    static constexpr TQDXStored<TQDXBaseFlow> kBold{.undo = UndoBool<TQDXBoolSlot::bsBold>,
                                                    .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseFlow> kItalic{.undo = UndoBool<TQDXBoolSlot::bsItalic>,
                                                      .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseFlow> kUnderline{.undo =
                                                             UndoBool<TQDXBoolSlot::bsUnderline>};
};

} // namespace

void TQDXBaseFlow::SetFlowType(TQDXFlowType aValue) {
    // Links keep a position number, and LinkPoint works out its place from the current shape.
    // After a change to a shape without that number, for example from position 2 on a terminator
    // to a decision, the link goes to the centre.
    Store(TFlowStored::kFlowType, fFlowType, aValue);
}

void TQDXBaseFlow::SetLineType(TQDLineType aValue) {
    Store(TFlowStored::kLineType, fLineType, aValue);
}

void TQDXBaseFlow::SetGradient(TQDXGradient aValue) {
    Store(TFlowStored::kLook, fGradient, aValue);
}

void TQDXBaseFlow::SetGradColor(TAlphaColor aValue) {
    Store(TFlowStored::kLook, fGradColor, aValue);
}

void TQDXBaseFlow::SetShadowColor(TAlphaColor aValue) {
    Store(TFlowStored::kLook, fShadowColor, aValue);
}

void TQDXBaseFlow::SetLength(int32_t& aField, float aValue, bool aNotNegative, const char* aProp) {
    const int32_t base = MMToBase(aValue, aProp);
    // Compared in base units, so a value that converts to the stored integer is no change and asks
    // for no new layout.
    if (base == aField) return;
    // The floor of 0 applies to paddings only. Shadow offsets pass false and keep their sign, so a
    // shadow can fall to the left or upwards.
    Change(TFlowStored::kLayout, [&] { aField = aNotNegative ? std::max(base, 0) : base; });
}

void TQDXBaseFlow::SetShadowDX(float aValue) {
    SetLength(fShadowDX, aValue, false, "Length");
}

void TQDXBaseFlow::SetShadowDY(float aValue) {
    SetLength(fShadowDY, aValue, false, "Length");
}

void TQDXBaseFlow::SetPaddingX(float aValue) {
    SetLength(fPaddingX, aValue, true, "PaddingX");
}

void TQDXBaseFlow::SetPaddingY(float aValue) {
    SetLength(fPaddingY, aValue, true, "PaddingY");
}

void TQDXBaseFlow::SetHorzAlign(TQDXHorzAlign aValue) {
    Store(TFlowStored::kLayout, fHorzAlign, aValue);
}

void TQDXBaseFlow::SetVertAlign(TQDXVertAlign aValue) {
    Store(TFlowStored::kLayout, fVertAlign, aValue);
}

void TQDXBaseFlow::SetText(const QString& aValue) {
    Store(TFlowStored::kLayout, fText, aValue);
}

void TQDXBaseFlow::SetFontName(const QString& aValue) {
    Store(TFlowStored::kFontName, fFontName, aValue);
}

void TQDXBaseFlow::SetFontColor(TAlphaColor aValue) {
    Store(TFlowStored::kFontColor, fFontColor, aValue);
}

void TQDXBaseFlow::SetFontHeight(float aValue) {
    const auto base = MMToBase(aValue, "FontHeight");
    if (base == fFontHeight) return;
    // Heights below 1000 base units are raised to it, so a converted value of 400 is stored as
    // 1000 and the text cannot shrink to nothing.
    Change(TFlowStored::kLayout, [&] { fFontHeight = std::max(base, 1000); });
}

void TQDXBaseFlow::SetScaleX(float aValue) {
    if (aValue == fInterline) return;
    Change(TFlowStored::kLayout, [&] {
        // Kept between 0.2 and 4: a factor of 9 is stored as 4 and 0.05 as 0.2. Both readers apply
        // the same function.
        fInterline = InterlineInRange(aValue);
        fChanged = true;
    });
}

void TQDXBaseFlow::SetBold(bool aValue) {
    Store(TFlowStored::kBold, fBold, aValue);
}

void TQDXBaseFlow::SetItalic(bool aValue) {
    Store(TFlowStored::kItalic, fItalic, aValue);
}

void TQDXBaseFlow::SetUnderline(bool aValue) {
    Store(TFlowStored::kUnderline, fUnderline, aValue);
}

void TQDXBaseFlow::SetStrikeout(bool aValue) {
    Store(TFlowStored::kLook, fStrikeout, aValue);
}

// --- geometry

// The text is wrapped into the box: a box of another size (a point or a size set, a resize) lays
// it out again at once, as a reload lays it out.
void TQDXBaseFlow::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The old bounds must be copied before the next statement replaces them, or the size
    // comparison would never find a difference.
    const TQDXRect was = fBoundsRect;
    fBoundsRect = TQDXRect::Create(std::min(p1.bX(), p2.bX()), std::min(p1.bY(), p2.bY()),
                                   std::max(p1.bX(), p2.bX()), std::max(p1.bY(), p2.bY()));
    // Sizes are compared, not positions. Moving a box from 0..1000 to 500..1500 keeps its width of
    // 1000, so the line breaks still hold and nothing is laid out again.
    const bool resized = fBoundsRect.Right - fBoundsRect.Left != was.Right - was.Left ||
                         fBoundsRect.Bottom - fBoundsRect.Top != was.Bottom - was.Top;
    // Skipped while the label is being read, when the text and font of this item may not be loaded
    // yet; ReadData and ReadJson call StateCalc at their end instead.
    if (resized && !fOwner->HasState(TQDXLabelState::lsReading)) CalcValues(2);
}

TQDXBase TQDXBaseFlow::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Half the size is added to the left and top edges rather than halving the sum, so an odd size
    // rounds the same way on both sides of zero: from -5 to 0 the centre is -5 + 2 = -3.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

TQDXBase TQDXBaseFlow::LinkPoint(uint16_t aPos) const {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    TQDXBase point;
    // ShapePoint works from the two points as they are now, while the centre used as a fallback
    // comes from the stored bounds.
    if (ShapePoint(fFlowType, aPos, p1.bX(), p1.bY(), p2.bX(), p2.bY(), point)) return point;
    return CenterPoint();
}

bool TQDXBaseFlow::CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) {
    const TQDXRect& b = fBoundsRect;
    constexpr int64_t kGrow = 1000;
    // A cheap test before the list of zones is built. It also limits their reach: in a box 40000
    // wide a zone extends 5000 past the edge, but the cursor is accepted only up to 1000 outside.
    if (aX < b.Left - kGrow || aX >= b.Right + kGrow || aY < b.Top - kGrow ||
        aY >= b.Bottom + kGrow)
        return false;
    for (const TZone& z : Zones(fFlowType, b)) {
        // The lower edges belong to the zone and the upper ones do not, so a cursor on the line
        // between two touching zones hits just one. If the box is less than 8 units wide or high,
        // that half extent is 0 and no zone can be hit.
        if (aX < z.Cx - z.Hw || aX >= z.Cx + z.Hw || aY < z.Cy - z.Hh || aY >= z.Cy + z.Hh)
            continue;
        TQDXBase point = TQDXBase::Create(z.Cx, z.Cy);
        if (!z.ReportCentre) ShapePoint(fFlowType, z.Pos, b.Left, b.Top, b.Right, b.Bottom, point);
        // The link is filled only on a hit; on a miss the caller's link stays untouched. The
        // position is stored with the point, so LinkPoint can find the end again after the box has
        // moved.
        aLink.ID = InternalID();
        aLink.draw = true;
        aLink.SetPos(static_cast<int16_t>(z.Pos));
        aLink.bX = static_cast<int32_t>(point.X);
        aLink.bY = static_cast<int32_t>(point.Y);
        return true;
    }
    return false;
}

// --- inspector rows

void TQDXBaseFlow::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersected rather than assigned: groups the caller has already ruled out stay out, and this
    // item only removes those it cannot show.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyFont,    TQDXInsTypeBase::iy2D,
                                   TQDXInsTypeBase::iyBack,    TQDXInsTypeBase::iyTwoPoint,
                                   TQDXInsTypeBase::iyBorder,  TQDXInsTypeBase::iyMemo,
                                   TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine};
}

void TQDXBaseFlow::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    // The base adds its rows first. The checks against jA below then leave out a group that is
    // already there, so it is not listed twice.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    const auto wanted = [&](TQDXInsTypeBase aGroup) {
        return aBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aGroup));
    };
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (wanted(TQDXInsTypeBase::iyFont)) {
        // Rounded to two decimals for the row only; a stored 1.23456 is shown as 1.23 and the
        // field keeps its value.
        const auto interline = static_cast<float>(RoundHalfEven(fInterline * 100.0) / 100.0);
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), interline, fFontColor, fBold,
                                fItalic, fUnderline, 1, 1, 3, 2, 4, 5, 0);
    }
    if (wanted(TQDXInsTypeBase::iyMemo))
        TJSONUtils::AddPropMemo(jA, TQDXMsg::GetPropValue(QStringLiteral("Text")), fText, 2);
}

// --- inspector slots

TQDXPropValue TQDXBaseFlow::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    if (aProp != TQDXKindProp::kpFlowText) return {};
    // A null aNew only reads. Otherwise the text goes through SetText, as with a direct call, and
    // the value returned is the one held afterwards.
    if (aNew) SetText(PropText(*aNew));
    return Text();
}

} // namespace qdx
