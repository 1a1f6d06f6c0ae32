/*
 * Draws the stored marks on screen, and for paper encodes the label's own value, keeping the
 * result in fPrinted under a key of the value and its symbol settings.
 */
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
    const bool escapes = !merged && !fMerged;
    const TPrintKey key{code,  escapes,    fCorrecLevel,  fRows,
                        fCols, fTruncated, GetBarWidth(), GetBarHeight()};
    const auto& printed = fPrinted.Get(key, [&]() -> std::optional<TPrintedMarks> {
        const auto symbol = EncodeForPrint([&] { return Symbol(code, escapes); });
        if (!symbol || symbol->Status != TPdf417Status::psOk) return std::nullopt;
        // Each data column is 17 modules wide, the rest is start, stop and row indicators: 4
        // columns make 17 * 4 + 69 = 137 modules, or 103 when truncated.
        const int32_t across = 17 * symbol->XCount + (fTruncated ? 35 : 69);
        return TPrintedMarks{MergeMarks(SymbolMarks(*symbol)), across, symbol->YCount};
    });
    if (printed) PrintSymbol2D(AsDraw(aDraw), *this, *printed);
}

} // namespace qdx::vcl
