#pragma once

// What the QR Code, Data Matrix and PDF417 renderers share: the background, the data marker and
// the symbol's dark marks placed round the anchor by the alignments and the quarter turn.

#include "runtime/geometry/float_records.h"
#include "runtime/geometry/mark_runs.h"
#include "runtime/items/barcode_2d.h"
#include "visual/render/draw.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace qdx::vcl {

// aMarks: millimetres from the top-left corner of the unturned symbol, quiet zones left out.
// Screen and exports: the item's box, its marks at the item's cached size.
void DrawSymbol2D(TQDXDraw& drw, const TQDX2DBarcode& aItem, const std::vector<TRectF>& aMarks);
// A symbol encoded for paper: its marks joined by MergeMarks, in millimetres from the top-left
// corner of the unturned symbol, and its size in modules (PDF417: rows down).
struct TPrintedMarks {
    std::vector<TRectF> fMarks;
    int32_t fAcross = 0;
    int32_t fDown = 0;
};

// The last symbol an item printed and what it was made from (the value and every setting its
// encoding and module sizes read): labels of a run often repeat a value, and a preview prints the
// same one on every repaint. Empty when the value has no symbol.
template <class TKey> class TPrintedSymbol {
public:
    template <class TMake> const std::optional<TPrintedMarks>& Get(const TKey& aKey, TMake aMake) {
        if (!fKey || !(*fKey == aKey)) {
            fKey.reset();
            fMarks = aMake();
            fKey = aKey;
        }
        return fMarks;
    }

private:
    std::optional<TKey> fKey;
    std::optional<TPrintedMarks> fMarks;
};

// Paper: a symbol encoded for this label, measured with the item's module sizes and quiet zones.
void PrintSymbol2D(TQDXDraw& drw, const TQDX2DBarcode& aItem, const TPrintedMarks& aSymbol);

// aEncode's symbol; an encoder that raises counts as a text without a symbol, so that one
// label's value never stops the print job.
template <class TEncode>
auto EncodeForPrint(TEncode aEncode) -> std::optional<decltype(aEncode())> {
    try {
        return aEncode();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The text a print encodes: the label's data for a bound item, else aCode.
QString PrintedValue(const TQDX2DBarcode& aItem, const QString& aCode);

} // namespace qdx::vcl
