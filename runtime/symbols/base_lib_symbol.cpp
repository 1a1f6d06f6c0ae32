/*
 * Holds the state common to symbol definitions: owned elements, connection points and an insert
 * point, with coordinates kept as integers in base units. Float lengths come in and go out through
 * fUnits, so the unit set at the time of a call decides what a number means. The Draw functions
 * scale base units for output, and the Print functions round their results. WriteData and ReadData
 * cover the leading part of the binary record in one fixed field order, which TQDXLibSymbol
 * follows with the elements.
 */
#include "runtime/symbols/base_lib_symbol.h"

#include "runtime/core/draw_target.h"
#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/symbols/base_sym.h"

namespace qdx {

namespace {

constexpr int16_t kLibSymbolVersion = 1;

} // namespace

// Destroying fItems needs the complete TQDXBaseSym, which the header only declares, so constructor
// and destructor have to stay in this file.
TQDXBaseLibSymbol::TQDXBaseLibSymbol() = default;

TQDXBaseLibSymbol::~TQDXBaseLibSymbol() {
    Clear();
}

void TQDXBaseLibSymbol::Clear() {
    fItems.clear();
    fLinks.clear();
}

TQDXBaseSym* TQDXBaseLibSymbol::GetItem(int32_t aIndex) const {
    if (aIndex < 0) throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (aIndex == 0 || aIndex > GetItemsCount()) return nullptr;
    return fItems[static_cast<size_t>(aIndex - 1)].get();
}

void TQDXBaseLibSymbol::SetNumLinks(int16_t aValue) {
    // A negative count empties the list. Growing appends default links, shrinking drops those at
    // the end.
    fLinks.resize(static_cast<size_t>(std::max<int16_t>(aValue, 0)));
}

TQDXk TQDXBaseLibSymbol::GetLink(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumLinks()) return {};
    return fLinks[static_cast<size_t>(aIndex - 1)];
}

void TQDXBaseLibSymbol::SetLink(int32_t aIndex, const TQDXk& aValue) {
    if (aIndex < 1 || aIndex > GetNumLinks()) return;
    fLinks[static_cast<size_t>(aIndex - 1)] = aValue;
}

void TQDXBaseLibSymbol::AddBaseLink(int32_t aX, int32_t aY) {
    fLinks.emplace_back().SetBase(aX, aY);
}

void TQDXBaseLibSymbol::AddNewLink(float aX, float aY) {
    // Both lengths are converted before the list grows, so an exception from a conversion leaves
    // the links as they were.
    AddBaseLink(LengthToBase(aX, fUnits, "X1"), LengthToBase(aY, fUnits, "Y1"));
}

void TQDXBaseLibSymbol::SetName(const QString& aValue) {
    if (aValue != fName) fName = aValue.trimmed();
}

float TQDXBaseLibSymbol::GetInsertX() const {
    return GetValue(fInsertX, fUnits);
}

float TQDXBaseLibSymbol::GetInsertY() const {
    return GetValue(fInsertY, fUnits);
}

void TQDXBaseLibSymbol::SetInsertX(float aValue) {
    fInsertX = LengthToBase(aValue, fUnits, "X1");
}

void TQDXBaseLibSymbol::SetInsertY(float aValue) {
    fInsertY = LengthToBase(aValue, fUnits, "Y1");
}

float TQDXBaseLibSymbol::GetTx() const {
    return GetValue(fTx, fUnits);
}

float TQDXBaseLibSymbol::GetTy() const {
    return GetValue(fTy, fUnits);
}

double TQDXBaseLibSymbol::ScaleOf(const TQDXBaseDraw& dw) const {
    // At a drawing scale of 50 a millimetre symbol with fNotDrawScale set gets 1.0; one in any
    // other unit still gets 50.
    return fNotDrawScale && fUnits == TQDXUnits::unMM ? 1.0 : static_cast<double>(dw.DrawScale());
}

float TQDXBaseLibSymbol::DrawX(int64_t aValue, const TQDXBaseDraw& dw) const {
    // A value of BaseUnitsPerInch at 96 dpi and scale 2 gives 96 / 2 = 48.
    return static_cast<float>(static_cast<double>(aValue) * dw.Dpix() /
                              (ScaleOf(dw) * BaseUnitsPerInch));
}

float TQDXBaseLibSymbol::DrawY(int64_t aValue, const TQDXBaseDraw& dw) const {
    return static_cast<float>(static_cast<double>(aValue) * dw.Dpiy() /
                              (ScaleOf(dw) * BaseUnitsPerInch));
}

int32_t TQDXBaseLibSymbol::PrintX(int64_t aValue, const TQDXBaseDraw& dw) const {
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return ClampToInt32(RoundHalfEven(DrawX(aValue, dw)));
}

int32_t TQDXBaseLibSymbol::PrintY(int64_t aValue, const TQDXBaseDraw& dw) const {
    return ClampToInt32(RoundHalfEven(DrawY(aValue, dw)));
}

float TQDXBaseLibSymbol::DrawMM(int64_t aValue, const TQDXBaseDraw& dw) const {
    return static_cast<float>(static_cast<double>(aValue) / (ScaleOf(dw) * BaseUnitsPerMM));
}

float TQDXBaseLibSymbol::Draw(uint16_t aPos, int32_t aDpi) const {
    const int32_t value = aPos == 2 ? fInsertY : fInsertX;
    return static_cast<float>(static_cast<double>(value) * aDpi / BaseUnitsPerInch);
}

int32_t TQDXBaseLibSymbol::Print(uint16_t aPos, int32_t aDpi) const {
    return ClampToInt32(RoundHalfEven(Draw(aPos, aDpi)));
}

void TQDXBaseLibSymbol::WriteData(TBinaryWriter& bW) const {
    // The current version is written, not fVersion, so a definition read from an older record is
    // saved as this one. fUsed, fOpenPath, the bounds and the translation are not part of the
    // record.
    bW.WriteInt16(kLibSymbolVersion);
    bW.WriteString(fGuid);
    bW.WriteString(fName);
    bW.WriteString(fCategory);
    bW.WriteString(fNote);
    bW.WriteBool(fActive);
    bW.WriteInt16(static_cast<int16_t>(fUnits));
    bW.WriteBool(fNotDrawScale);
    bW.WriteInt32(fInsertX);
    bW.WriteInt32(fInsertY);
    bW.WriteInt16(GetNumLinks());
    for (const TQDXk& link : fLinks) {
        bW.WriteInt32(link.bX());
        bW.WriteInt32(link.bY());
    }
}

void TQDXBaseLibSymbol::ReadData(TBinaryReader& bR) {
    fVersion = bR.ReadInt16();
    fGuid = bR.ReadString();
    // As SetName and the JSON reader keep it, so that a definition reads alike from both formats.
    fName = bR.ReadString().trimmed();
    fCategory = bR.ReadString();
    fNote = bR.ReadString();
    fActive = bR.ReadBool();
    // Only the low byte counts: a stored 0x0103 is taken as unit 3.
    const auto units = static_cast<TQDXUnits>(bR.ReadInt16() & 0xFF);
    // Every coordinate of the symbol is taken in this unit; a guess would rescale the drawing.
    if (!IsValidUnit(units))
        throw EReadError(QStringLiteral("Invalid symbol units %1").arg(Ord(units)));
    fUnits = units;
    fNotDrawScale = bR.ReadBool();
    fInsertX = bR.ReadInt32();
    fInsertY = bR.ReadInt32();
    // A link takes 8 bytes, two 32-bit coordinates.
    const int64_t links = bR.CheckCount(bR.ReadInt16(), 8);
    fLinks.resize(static_cast<size_t>(links));
    for (TQDXk& link : fLinks) {
        // x is read in its own statement because C++ does not fix the order in which arguments are
        // evaluated; two reads inside the call could swap x and y.
        const int32_t x = bR.ReadInt32();
        link.SetBase(x, bR.ReadInt32());
    }
}

} // namespace qdx
