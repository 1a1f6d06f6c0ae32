/*
 * Reads, writes, copies and creates whole symbol definitions and measures their elements. The base
 * class handles the head of the record, then an element count and the element records follow.
 * Measuring passes a collector to the Extent of the elements, which report their points to it; one
 * collector yields the bounds, the other the translation. ReadData runs both once the elements are
 * loaded.
 */
#include "runtime/symbols/lib_symbol.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/symbols/base_sym.h"

#include <QUuid>

namespace qdx {

namespace {

// The 32-bit kind code alone, the least an element record can take up.
constexpr int32_t kMinElementRecord = 4;

// An edge of -1 is not set yet: the first value takes it, later ones only when further out.
class TBoundsExtent : public TQDXSymExtent {
public:
    explicit TBoundsExtent(TQDXRect& aBounds) : fBounds(aBounds) {
        fBounds = TQDXRect::Create(-1, -1, -1, -1);
    }
    void Add(int64_t aX, int64_t aY) override {
        Widen(fBounds.Left, aX, aX < fBounds.Left);
        Widen(fBounds.Right, aX, aX > fBounds.Right);
        Widen(fBounds.Top, aY, aY < fBounds.Top);
        Widen(fBounds.Bottom, aY, aY > fBounds.Bottom);
    }

private:
    static void Widen(int64_t& aEdge, int64_t aValue, bool aFurther) {
        // With x values 5, 9 and 3, Left goes from -1 to 5 and then 3, while Right goes from -1 to
        // 5 and then 9.
        if (aEdge == -1 || aFurther) aEdge = aValue;
    }
    TQDXRect& fBounds;
};

// The smallest x and y reached, never above 0.
class TTranslateExtent : public TQDXSymExtent {
public:
    void Add(int64_t aX, int64_t aY) override {
        fX = std::min(fX, aX);
        fY = std::min(fY, aY);
    }
    int64_t fX = 0;
    int64_t fY = 0;
};

} // namespace

void TQDXLibSymbol::UpdateBounds() {
    // The collector resets fBounds on construction, so old bounds do not linger; if no element
    // reports a point, the edges stay at -1.
    TBoundsExtent extent(fBounds);
    for (const auto& element : fItems)
        element->Extent(extent);
}

void TQDXLibSymbol::AdjustTranslate() {
    TTranslateExtent extent;
    for (const auto& element : fItems)
        element->Extent(extent);
    // Smallest x values of -40 and 30 give -40 and 0: only a symbol reaching below zero gets a
    // translation.
    fTx = ClampToInt32(extent.fX);
    fTy = ClampToInt32(extent.fY);
}

std::unique_ptr<TQDXBaseLibSymbol> TQDXLibSymbol::Clone() const {
    // The copy goes through the binary record, so it keeps the GUID, while fUsed and fOpenPath,
    // which are not recorded, start out false.
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    WriteData(writer);
    TBinaryReader reader(bytes);
    auto copy = std::make_unique<TQDXLibSymbol>();
    copy->ReadData(reader);
    return copy;
}

void TQDXLibSymbol::WriteData(TBinaryWriter& bW) const {
    TQDXBaseLibSymbol::WriteData(bW);
    bW.WriteInt32(GetItemsCount());
    for (const auto& element : fItems)
        element->WriteData(bW);
}

void TQDXLibSymbol::ReadData(TBinaryReader& bR) {
    // The base part comes first because it sets fVersion, which the element readers are given.
    // Elements are appended to those already in fItems, so reading starts from a new symbol, as in
    // Clone and Read.
    TQDXBaseLibSymbol::ReadData(bR);
    const int64_t count = bR.CheckCount(bR.ReadInt32(), kMinElementRecord);
    for (int64_t i = 0; i < count; ++i) {
        const int32_t code = bR.ReadInt32();
        const TQDXSymKind* kind = SymKindOf(code & 0xFF);
        // Reading on would take the unknown record's fields for the next element's code.
        if (kind == nullptr)
            throw EReadError(QStringLiteral("Unknown symbol element kind %1").arg(code & 0xFF));
        kind->Read(this, fVersion, bR);
    }
    UpdateBounds();
    AdjustTranslate();
}

std::unique_ptr<TQDXLibSymbol> TQDXLibSymbol::Read(TBinaryReader& bR) {
    auto symbol = std::make_unique<TQDXLibSymbol>();
    symbol->ReadData(bR);
    symbol->UpdateBounds();
    return symbol;
}

std::unique_ptr<TQDXLibSymbol> TQDXLibSymbol::AddSymbol(const QString& aName,
                                                        const QString& aCategory,
                                                        const QString& aNote, TQDXUnits aUnit,
                                                        float aInsertX, float aInsertY) {
    if (!IsValidUnit(aUnit))
        throw EArgumentOutOfRangeException(
            QStringLiteral("Unit not available for symbol definition"));
    auto symbol = std::make_unique<TQDXLibSymbol>();
    symbol->SetName(aName);
    symbol->SetCategory(aCategory);
    symbol->SetNote(aNote);
    // The unit has to be set before the insert point, whose setters convert with fUnits; otherwise
    // the lengths would be taken as millimetres, the default.
    symbol->SetUnits(aUnit);
    symbol->SetInsertX(aInsertX);
    symbol->SetInsertY(aInsertY);
    symbol->SetGuid(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    return symbol;
}

} // namespace qdx
