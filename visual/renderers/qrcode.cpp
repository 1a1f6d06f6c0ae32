/*
 * Draws the model's marks on screen, and on paper a symbol encoded from the label's own value and
 * kept in fPrinted under a key.
 */
#include "visual/renderers/qrcode.h"

#include "runtime/barcode/barcode1d.h"
#include "visual/renderers/shared/symbol_2d.h"

namespace qdx::vcl {

void TQDXQRCode::Draw(TQDXBaseDraw& aDraw) {
    DrawSymbol2D(AsDraw(aDraw), *this, Marks());
}

void TQDXQRCode::Print(TQDXBaseDraw& aDraw) {
    // A local symbol: the item keeps showing the design data.
    const QString value = TBarcode::RemoveAccented(PrintedValue(*this, fCode));
    // Whatever alters the printed symbol belongs in this key.
    const TPrintKey key{value, fEncoding, GetBarWidth(), GetBarHeight()};
    const auto& symbol = fPrinted.Get(key, [&]() -> std::optional<TPrintedMarks> {
        const auto grid = EncodeForPrint([&] { return Symbol(value); });
        // A failed encoding yields no symbol, so nothing is printed for that label.
        if (!grid || !grid->Error.isEmpty()) return std::nullopt;
        return TPrintedMarks{MergeMarks(ModuleMarks(*grid)), grid->Cols, grid->Rows};
    });
    if (symbol) PrintSymbol2D(AsDraw(aDraw), *this, *symbol);
}

} // namespace qdx::vcl
