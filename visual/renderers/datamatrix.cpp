/*
 * Draws a Data Matrix symbol from the item's own marks on screen, and from separately encoded
 * marks on paper.
 */
#include "visual/renderers/datamatrix.h"

#include "runtime/core/cp1252.h"
#include "visual/renderers/shared/symbol_2d.h"

namespace qdx::vcl {

void TQDXDataMatrix::Draw(TQDXBaseDraw& aDraw) {
    DrawSymbol2D(AsDraw(aDraw), *this, Marks());
}

void TQDXDataMatrix::Print(TQDXBaseDraw& aDraw) {
    // A local symbol: the item keeps showing the design data.
    const QByteArray value = StringToCp1252(PrintedValue(*this, Cp1252ToString(fCode)));
    // The marks depend on the value and both bar sizes, so all three belong to the key.
    const TPrintKey key{value, GetBarWidth(), GetBarHeight()};
    const auto& symbol = fPrinted.Get(key, [&]() -> std::optional<TPrintedMarks> {
        const auto grid = EncodeForPrint([&] { return Symbol(value); });
        // No grid, or one with an error text, gives no marks, and nothing prints.
        if (!grid || !grid->Error.isEmpty()) return std::nullopt;
        return TPrintedMarks{MergeMarks(ModuleMarks(*grid)), grid->Cols, grid->Rows};
    });
    if (symbol) PrintSymbol2D(AsDraw(aDraw), *this, *symbol);
}

} // namespace qdx::vcl
