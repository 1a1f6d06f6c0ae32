#pragma once

// The item kinds: one row per type number with its name, its initial point count and the
// traits the model and the editing engine group kinds by. Code that treats kinds differently
// asks this table instead of listing type numbers, so a new kind is one row here.

#include "runtime/core/flags.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {

enum class TQDXKindTrait : uint8_t {
    // A straight segment between points 1 and 2: snaps to its ends, middle and perpendicular
    // foot, and aligns only when the segment lies on the axis.
    ktLineLike,
    // Thin: picked anywhere within the pick gap around its bounds.
    ktTolerantPick,
    // Width and height are one size; sizing one axis sizes the other.
    ktEqualSided,
    // The point list grows as points are added, and single vertices may be deleted.
    ktGrowsPoints,
    // Anchors with two control points between them: snaps to its two end anchors, loses an
    // anchor together with its control points, and is not sized by its box.
    ktControlPoints,
    // Edited in place as text.
    ktTextEdit,
    // Lays itself out from its points: recalculated after a move.
    ktLayoutBound,
    // Points derived from its content follow any change of a point.
    ktDerivedPoints,
    // Lays out its own bounds.
    ktOwnBounds,
    // Points keep the order they were given (never swapped to top-left, bottom-right).
    ktKeepsOrder,
    // Has no angle, colour or pen width of its own.
    ktNoPen,
    // Its width follows its content.
    ktFixedWidth,
    // Moves freely, even past the label's edges.
    ktUnclamped,
    // Its points are the ends of a link between two other items.
    ktConnector,
    // Its radius (a rectangle's corners, a circle's own) is the 2D panel's third value.
    ktPanelRadius,
    // Lays out the current record's detail rows: filled from the record before it is printed,
    // as the preview's copies are before they are drawn.
    ktDetailRows,
};
using TQDXKindTraits = TFlags<TQDXKindTrait, uint16_t>;

// The straight outline a kind is crossed and offset by, when it hands over no figure itself.
enum class TQDXOutline : uint8_t {
    olNone,
    olSegment,     // points segment and segment + 1
    olOpenChain,   // its vertices in order
    olClosedChain, // its vertices, the last joined to the first
    olBox,         // the four sides of the rectangle spanned by points 1 and 2
};

// The reference points offered to snapping and alignment guides.
enum class TQDXRefPoints : uint8_t {
    rpCorners, // top-left and bottom-right of the bounds
    rpNone,
    rpFirst,     // point 1
    rpVertices,  // every point
    rpEnds,      // points 1 and 2
    rpQuadrants, // the middles of the four sides of the bounds
    rpFigureEnds // the start and end of its figure
};

// Which extent an item is aligned by.
enum class TQDXAlignBy : uint8_t {
    abSpan,  // from point 1 to point 2
    abNone,  // not aligned
    abPoint, // point 1 alone
    abBox,   // its bounds
};

// The grips a kind shows when selected; FillRefPoints derives a kind's reference grips from the
// same family.
enum class TQDXGrips : uint8_t {
    gpNone,
    gpRefPoint, // at reference point 1 (points, symbols)
    gpSegment,  // points 1 and 2
    gpDimLine,  // points 5 and 6, the dimension line
    gpVertices, // every point
    gpBezier,   // every point: end anchors and control points
    gpArc,      // the arc's three handles
    gpBox,      // eight resize grips and the box
    gpPanel,    // as gpBox when selected; no reference grips
    gpRound,    // centre and radius
    gpGauge,    // as gpRound when selected; no reference grips
    gpEllipse,  // centre and the two radii
    gpText,     // box and alignment point, display-width handle when bound
    gpPolyText, // box and alignment point
    gpCode,     // box and reference point 1
    gpLink,     // its curve point or route points, by its routing
};

// Whether the modify tools may pick the kind as a reference or apply themselves to it.
enum class TQDXRefPick : uint8_t {
    rkNone,
    rkCut,     // a reference, and cut or extended by the others (straight and round outlines)
    rkMeasure, // a reference only (dimensions)
    rkOffset,  // offset copies only (Bezier curves)
};

// The inspector editor a kind opens on a double click, and on creation where its create row
// hands on to it.
enum class TQDXKindEditor : uint8_t {
    keNone,
    keMemo,     // the multi-line text editor
    keImage,    // the picture chooser
    keTable,    // the table editor
    kePolyText, // the run editor
};

// What an offset copy takes over from the item it copies, in the order it is copied.
enum class TQDXCopyStyle : uint8_t {
    csStroke,    // layer, colour, pen width, line type
    csArea,      // the stroke with fill colour and filled flag
    csRectangle, // the area with its corner radius
    csSector,    // the area with quarter turn, sweep and start
};

struct TQDXItemKind {
    TQDXItemType type;
    const char* name;
    // Points an item starts with; 0 when the list grows as points are added.
    int16_t points;
    TQDXKindTraits traits;
    TQDXOutline outline = TQDXOutline::olNone;
    // First point of the straight segment an olSegment kind is bounded and crossed by.
    int8_t segment = 0;
    // Points kept inside the label by a clamped move; 0 for all of them.
    int8_t placedPoints = 0;
    // Fewest points a vertex deletion may leave; 0 when vertices cannot be deleted.
    int8_t minPoints = 0;
    TQDXRefPoints refPoints = TQDXRefPoints::rpCorners;
    TQDXAlignBy alignBy = TQDXAlignBy::abSpan;
    TQDXGrips grips = TQDXGrips::gpNone;
    TQDXRefPick refPick = TQDXRefPick::rkNone;
    TQDXKindEditor editor = TQDXKindEditor::keNone;
    // The editor's number, as the inspector counts its editors of that sort.
    int8_t editorNumber = 0;
    TQDXCopyStyle copyStyle = TQDXCopyStyle::csStroke;
};

// The row of a type number; for a value outside the enumeration a row named "None" with one
// point and no traits.
const TQDXItemKind& ItemKind(TQDXItemType aType);
inline bool HasKindTrait(TQDXItemType aType, TQDXKindTrait aTrait) {
    return ItemKind(aType).traits.Contains(aTrait);
}

// The kind a stored item record names: the low seven bits of its 32-bit type number; the high
// bits are not the kind's.
inline TQDXItemType StoredItemType(int32_t aStored) {
    return static_cast<TQDXItemType>(aStored & 0x7F);
}

QString NameItem(TQDXItemType aType);
int16_t NumPointsItem(TQDXItemType aType);

} // namespace qdx
