#pragma once

// Every stored property of an item, of the label and of its parts (settings, sheet, background,
// layers, dimension styles, print settings, counters) is declared once, as what its change
// reaches and what follows from it, and set through one path: TQDXBaseItem::Store for an item,
// TQDXBaseLabel::StorePart for a part of the label. The path compares the value, records the undo
// step the property names, notes the change in the journal of what the views draw where it
// reaches, stores the value, has its owner work out what depends on it (a code encoded again, a
// text measured, the links routed, the styled dimensions laid out) and marks the document
// modified. Public setters keep their names and call the path; nothing else writes a stored field
// but the readers, whose load the label tells the journal as a whole.

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// Where a change shows, so what the journal notes of it.
enum class TQDXReach : uint8_t {
    // Nothing any view draws (an identifier, the style new items take): saved all the same.
    rcNone,
    // What the item draws.
    rcItem,
    // The item and the links joined to it, which follow its outline.
    rcLinks,
    // The items that draw with the part (a dimension style's dimensions, a layer's items).
    rcStyled,
    // The items of a layer that draw with its style in place of their own (a placed symbol takes
    // its colours, pen and font from its layer): the style new items take reaches those alone.
    rcLayerStyle,
    // What every data-bound item shows (a counter, an answer, the data source).
    rcBound,
    // The page about the items (paper, background, the grid of labels, a layer's picture):
    // every view draws it again, what each item draws is kept.
    rcSheet,
    // Everything: every item may draw otherwise (the units, the drawing scale) and is measured
    // again.
    rcPage,
};

// How an item reports a stored change once it is stored and worked out. Each report but rpNone
// marks the document modified; all of them tell the label the item changed.
enum class TQDXReport : uint8_t {
    // No more: the journal's note repaints what the change reaches.
    rpModified,
    // A repaint at once between batches (StateUpdate).
    rpRepaint,
    // The kind lays itself out again (StateCalc: measures its texts, encodes its symbol), at once
    // while an editor shows the label between batches, else at the batch's end.
    rpCalc,
    // A change the document does not keep (a text hidden for the moment its editing in place
    // begins): the views take it, the document stays as modified as it was.
    rpNone,
};

// A stored property of item kind K: the undo command its change records (none for the setters a
// host calls without a history entry), where it reaches, how it is reported and what the kind
// works out from the new value before the report.
template <class K> struct TQDXStored {
    void (*undo)(TQDXBaseItem&) = nullptr;
    TQDXReach reach = TQDXReach::rcItem;
    TQDXReport report = TQDXReport::rpModified;
    void (K::*then)() = nullptr;
};

// A stored property of part P of the label: where it reaches, whether it marks the document
// modified (the background's colours and guides print but leave it unmodified) and what the part
// works out or tells its views once the value is stored.
template <class P> struct TQDXPartStored {
    TQDXReach reach = TQDXReach::rcPage;
    bool marks = true;
    void (P::*then)() = nullptr;
};

} // namespace qdx
