/*
 * Keeps the print settings of a label: the first cell, the range and count of labels, repetition,
 * copies, orientation, printer and print area. Most setters bound the value and hand it to the
 * owning label's StorePart or ChangePart, with a TPrintStored constant that says what is redrawn
 * and whether the document is marked. Assign and the two readers write the fields directly and so
 * bypass that route. Page counts are not kept here but taken from the sheet walk.
 */
#include "runtime/model/print_info.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/sheet_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qdx {

namespace {

// Any value but 0 counts as landscape, so a stored number can never produce an orientation outside
// the two the enum is given here.
TPrinterOrientation OrientationOf(int64_t aValue) {
    return aValue == 0 ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
}

// The copies, orientation and repetition mark the document modified; the first cell, the run's
// range and count, the print area and the printer are the host's for the next run.
// What the previews lay out by (the first cell, the range, the repetition) is drawn again.
struct TPrintStored {
    static constexpr TQDXPartStored<TQDXBasePrintInfo> kRun{.reach = TQDXReach::rcSheet};
    static constexpr TQDXPartStored<TQDXBasePrintInfo> kNextRun{.reach = TQDXReach::rcSheet,
                                                                .marks = false};
    static constexpr TQDXPartStored<TQDXBasePrintInfo> kPrinter{.reach = TQDXReach::rcNone};
    static constexpr TQDXPartStored<TQDXBasePrintInfo> kDevice{.reach = TQDXReach::rcNone,
                                                               .marks = false};
};

} // namespace

// Copies field by field without telling the owner, so a caller that needs a redraw has to ask for
// it. The print area, the printer name, the current page and the fill type keep the values they
// have here.
void TQDXBasePrintInfo::Assign(const TQDXBasePrintInfo& aSource) {
    fFirstRow = aSource.fFirstRow;
    fFirstCol = aSource.fFirstCol;
    fFirstLab = aSource.fFirstLab;
    fColor = aSource.fColor;
    fLastLab = aSource.fLastLab;
    fLabs = aSource.fLabs;
    fRepetition = aSource.fRepetition;
    fOrient = aSource.fOrient;
    fPrinterIndex = aSource.fPrinterIndex;
    fCopies = aSource.fCopies;
}

// Worked out from the owning label at each call, so a changed grid or first cell needs no update
// here.
int32_t TQDXBasePrintInfo::FirstPageLabels() const {
    return TQDXSheetWalk::Of(*fOwner).FirstPageLabels();
}

int32_t TQDXBasePrintInfo::LabelsPerPage() const {
    return TQDXSheetWalk::Of(*fOwner).LabelsPerPage();
}

// The current page only has a meaning while a fill type is set; otherwise the answer is 0.
int32_t TQDXBasePrintInfo::GetPage() const {
    return fFillType != TQDXFillType::ftNone ? fCurrentPage : 0;
}

// The lower bound is applied last, so the result is at least 1 whatever the grid holds. With 7
// rows, 9 becomes 7 and 0 becomes 1.
void TQDXBasePrintInfo::SetFirstRow(int32_t aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fFirstRow,
                      std::max(std::min(aValue, fOwner->Measure()->Rows()), 1));
}

void TQDXBasePrintInfo::SetFirstCol(int32_t aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fFirstCol,
                      std::max(std::min(aValue, fOwner->Measure()->Columns()), 1));
}

// Keeps the first label from passing the last by pulling the last along: in the range 3 to 5,
// setting 8 gives 8 to 8, and setting 0 gives 1 to 5. Both fields change inside one ChangePart
// call, so they are reported as a single change.
void TQDXBasePrintInfo::SetFirstLab(int32_t aValue) {
    if (aValue == fFirstLab) return;
    fOwner->ChangePart(*this, TPrintStored::kNextRun, [&] {
        fFirstLab = std::max(aValue, 1);
        if (fLastLab < fFirstLab) fLastLab = fFirstLab;
    });
}

// The mirror of SetFirstLab: a last label below the first pulls the first down, so 2 set on the
// range 3 to 5 gives 2 to 2.
void TQDXBasePrintInfo::SetLastLab(int32_t aValue) {
    if (aValue == fLastLab) return;
    fOwner->ChangePart(*this, TPrintStored::kNextRun, [&] {
        fLastLab = std::max(aValue, 1);
        if (fFirstLab > fLastLab) fFirstLab = fLastLab;
    });
}

// The count is held on its own; it neither follows the first and last label nor changes them.
void TQDXBasePrintInfo::SetLabs(int32_t aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fLabs, std::max(aValue, 1));
}

// Compared before it is bounded: any value but the one held marks the document.
void TQDXBasePrintInfo::SetRepetition(int32_t aValue) {
    if (aValue == fRepetition) return;
    fOwner->ChangePart(*this, TPrintStored::kRun, [&] { fRepetition = std::max(aValue, 1); });
}

void TQDXBasePrintInfo::SetPrinterIndex(int32_t aValue) {
    // The printer is reset only when StorePart answers true, and by then the new index is already
    // in place.
    if (fOwner->StorePart(*this, TPrintStored::kDevice, fPrinterIndex, aValue))
        fOwner->ResetPrinter();
}

void TQDXBasePrintInfo::SetColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fColor, aValue);
}

void TQDXBasePrintInfo::SetCopies(int32_t aValue) {
    fOwner->StorePart(*this, TPrintStored::kPrinter, fCopies, aValue);
}

void TQDXBasePrintInfo::SetOrientation(TPrinterOrientation aValue) {
    fOwner->StorePart(*this, TPrintStored::kPrinter, fOrient, aValue);
}

void TQDXBasePrintInfo::SetPrinterName(const QString& aValue) {
    fOwner->StorePart(*this, TPrintStored::kDevice, fPrinterName, aValue);
}

// Held in 64 bits until bounded: a length beyond 32 bits is the whole size, not a wrapped one;
// what is no number, or an infinity, is refused.
int32_t TQDXBasePrintInfo::BoundedBy(float aValue, int32_t aSize, const char* aProp) const {
    // Base units in one user unit, the factor that turns aValue into the unit of the stored
    // fields.
    const int64_t perUnit = fOwner->SetVal(1, true);
    // Has to come before the rounding, since neither a NaN nor an infinity has an integer to round
    // to. aProp serves only to name the property in the refusal.
    if (!std::isfinite(aValue))
        RefuseLength(TQDXMsg::GetPropValue(QString::fromLatin1(aProp)), 0, std::max(0, aSize),
                     perUnit);
    // With 1000 base units per unit and a size of 60000, 12.5 is stored as 12500, 70 is cut to
    // 60000 and -3 becomes 0.
    const int64_t value = RoundHalfEven(static_cast<double>(aValue) * static_cast<double>(perUnit));
    // A negative size counts as 0 because std::clamp needs an upper bound that is not below the
    // lower one. The result lies within a 32-bit size, so the cast loses nothing.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(0, aSize)));
}

// Left margin, right margin and width are each held to the label's width separately; no setter
// adjusts one of them to the others.
int32_t TQDXBasePrintInfo::BoundedByWidth(float aValue, const char* aProp) const {
    return BoundedBy(aValue, fOwner->Measure()->BaseWidth(), aProp);
}

int32_t TQDXBasePrintInfo::BoundedByHeight(float aValue, const char* aProp) const {
    return BoundedBy(aValue, fOwner->Measure()->BaseHeight(), aProp);
}

// The area is stored in base units and converted at each read, with the same flag that BoundedBy
// passes to SetVal.
float TQDXBasePrintInfo::GetMarLeft() const {
    return fOwner->GetVal(fMaLeft, true);
}
float TQDXBasePrintInfo::GetMarTop() const {
    return fOwner->GetVal(fMaTop, true);
}
float TQDXBasePrintInfo::GetMarRight() const {
    return fOwner->GetVal(fMaRight, true);
}
float TQDXBasePrintInfo::GetMarBottom() const {
    return fOwner->GetVal(fMaBottom, true);
}
float TQDXBasePrintInfo::GetWidth() const {
    return fOwner->GetVal(fWidth, true);
}
float TQDXBasePrintInfo::GetHeight() const {
    return fOwner->GetVal(fHeight, true);
}
void TQDXBasePrintInfo::SetMarLeft(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fMaLeft, BoundedByWidth(aValue, "MarginLeft"));
}
void TQDXBasePrintInfo::SetMarRight(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fMaRight,
                      BoundedByWidth(aValue, "MarginLeft"));
}
void TQDXBasePrintInfo::SetWidth(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fWidth, BoundedByWidth(aValue, "Width"));
}
void TQDXBasePrintInfo::SetMarTop(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fMaTop, BoundedByHeight(aValue, "MarginTop"));
}
void TQDXBasePrintInfo::SetMarBottom(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fMaBottom,
                      BoundedByHeight(aValue, "MarginTop"));
}
void TQDXBasePrintInfo::SetHeight(float aValue) {
    fOwner->StorePart(*this, TPrintStored::kNextRun, fHeight, BoundedByHeight(aValue, "Height"));
}

// The record has no names or tags, so ReadData must take the same fields in the same order and
// widths. The label count is not part of it, though the JSON form carries it.
void TQDXBasePrintInfo::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fRepetition);
    aWriter.WriteByte(Ord(fOrient));
    aWriter.WriteInt32(fCopies);
}

// The layout is the same for every version. The fields are set without StorePart, so loading
// neither redraws nor marks the document.
void TQDXBasePrintInfo::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fRepetition = aReader.ReadInt32();
    fOrient = OrientationOf(aReader.ReadByte());
    fCopies = aReader.ReadInt32();
}

void TQDXBasePrintInfo::WriteJson(TJsonObject& aParent) const {
    TJsonObject json = TJsonObject::object();
    json["NumLabels"] = fLabs;
    json["Repetition"] = fRepetition;
    json["PrinterOrientation"] = Ord(fOrient);
    // Older readers step over it; without it a document would lose its copies in JSON.
    json["Copies"] = fCopies;
    aParent["PrintInfo"] = std::move(json);
}

void TQDXBasePrintInfo::ReadJson(const TJsonObject& aJson) {
    const TJsonMembers json(aJson, QStringLiteral("PrintInfo"));
    fLabs = json.Int<int32_t>("NumLabels");
    fRepetition = json.Int<int32_t>("Repetition");
    // The binary record keeps the orientation in one byte.
    fOrient = OrientationOf(json.Int<uint8_t>("PrinterOrientation"));
    // A document without the member prints one copy; the other members have no such fallback here.
    fCopies = json.Has("Copies") ? json.Int<int32_t>("Copies") : 1;
}

} // namespace qdx
