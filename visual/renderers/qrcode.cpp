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
    const auto grid = EncodeForPrint([&] { return Symbol(value); });
    if (!grid || !grid->Error.isEmpty()) return;
    PrintSymbol2D(AsDraw(aDraw), *this, ModuleMarks(*grid), grid->Cols, grid->Rows);
}

} // namespace qdx::vcl
