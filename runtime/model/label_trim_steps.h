#pragma once

// What the trim routines share: the undo group of one trim, point moves with their undo
// entries, the crossings of a straight target with the cutting edges, and the new pieces made in
// the target's style.

#include "runtime/core/interfaces.h"
#include "runtime/editing/trim_cuts.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_group.h"

#include <cstdint>
#include <optional>

namespace qdx {

namespace trim {

// Lines, arrow lines and dimensions: a segment from point 1 to point 2.
bool IsStraight(const TQDXBaseItem& aItem);
// Points aFrom and aFrom + 1 of an item.
TTrimSegment SegmentOf(const TQDXBaseItem& aItem, int32_t aFrom = 1);

// Moves point aIndex with its undo entry; with aOnlyChanged nothing is recorded or set when the
// point is already there.
void MovePoint(TQDXBaseItem& aItem, int32_t aIndex, const TTrimCut& aTo, bool aOnlyChanged);
// After the points of an item changed: its derived points, bounds and repaint.
void PointsMoved(TQDXBaseItem& aItem);
// Step 4 of the all-edges line trim: the one crossing replaces the end on the pick's side.
void MoveEndToCut(TQDXBaseItem& aItem, const TTrimCut& aCut, double aPickT);

// The crossings of the segment aS (the target) with aEdge, by the kind of aEdge, each on aS
// within 2 units and apart from those already listed.
void AddEdgeCuts(const TQDXBaseItem& aEdge, const TTrimSegment& aS, TTrimCuts& aCuts);

// An arc item as the trim sees it; nullopt for a radius of 0 or an item that is no arc.
std::optional<TTrimArc> ArcOf(const TQDXBaseItem& aItem);

// Layer, colour and pen width of aFrom; its line type too with aLineType.
void CopyStroke(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo, bool aLineType);
// Terminator types, colours and sizes of both ends.
void CopyTerminators(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo);
// Font, text, text position and measured-text flag of an arrow line.
void CopyArrowText(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo);

} // namespace trim
} // namespace qdx
