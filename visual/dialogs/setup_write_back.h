#pragma once

// What the sheet and drawing setup dialogs leave in their controls, written to the document
// when the user confirms them. The caller holds the update batch.

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TfDrawing;
class TfLabelling;

// Sheet, paper, print and data settings, in that order; a setter that raises leaves the values
// written before it.
void WriteBackLabelling(TQDXBaseLabel& aLabel, const TfLabelling& aDialog);
// Continuous paper on, name, orientation, scale, paper and the title block.
void WriteBackDrawing(TQDXBaseLabel& aLabel, const TfDrawing& aDialog);

} // namespace qdx::vcl
