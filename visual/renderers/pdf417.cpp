#include "visual/renderers/pdf417.h"

#include "runtime/core/cp1252.h"
#include "visual/renderers/shared/symbol_2d.h"

namespace qdx::vcl {

void TQDXPDF417::Draw(TQDXBaseDraw& aDraw) {
    DrawSymbol2D(AsDraw(aDraw), *this, Marks());
}

void TQDXPDF417::Print(TQDXBaseDraw& aDraw) {
    // Escapes belong to texts typed at design time; a merged value is encoded as it stands.
    const bool merged = FillType() != TQDXFillType::ftNone;
    const QByteArray code = merged ? StringToCp1252(PrintedValue(*this, QString())) : fCode;
    const auto symbol = EncodeForPrint([&] { return Symbol(code, !merged && !fMerged); });
    if (!symbol || symbol->Status != TPdf417Status::psOk) return;
    const int32_t across = 17 * symbol->XCount + (fTruncated ? 35 : 69);
    PrintSymbol2D(AsDraw(aDraw), *this, SymbolMarks(*symbol), across, symbol->YCount);
}

} // namespace qdx::vcl
