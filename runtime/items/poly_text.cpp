// The poly text kind: runs, code text, encoding, sizes, setters, bounds and data fill.

#include "runtime/items/poly_text.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/datamatrix.h"
#include "runtime/items/qrcode.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace qdx {

namespace {

// The result is clamped to the 32-bit range, so a large product from the size setters saturates
// instead of wrapping. Half to even means 2.5 gives 2 and 3.5 gives 4.
int32_t Rounded(double aValue) {
    return ClampToInt32(RoundHalfEven(aValue));
}

// The sizes and paddings measure the symbol or the runs as they stand; the runs, the type, the
// symbology and what the one-dimensional pattern is made of (its check digit, its digits, the
// Code 128 plan the preparation works out anew) lay the item out again.
struct TPolyStored {
    // Width, height and factor each have an undo slot of their own and need only Remeasure: the
    // pattern or modules already held stay valid when just their scale changes.
    static constexpr TQDXStored<TQDXBasePoly> kBarWidth{
        .undo = UndoFloat<TQDXFloatSlot::fsBarWidth>, .then = &TQDXBasePoly::Remeasure};
    static constexpr TQDXStored<TQDXBasePoly> kBarHeight{
        .undo = UndoFloat<TQDXFloatSlot::fsBarHeight>, .then = &TQDXBasePoly::Remeasure};
    static constexpr TQDXStored<TQDXBasePoly> kFactor{.undo = UndoFloat<TQDXFloatSlot::fsFactor>,
                                                      .then = &TQDXBasePoly::Remeasure};
    static constexpr TQDXStored<TQDXBasePoly> kRemeasured{.then = &TQDXBasePoly::Remeasure};
    // Alignment moves the box without resizing it, so placing the points is enough.
    static constexpr TQDXStored<TQDXBasePoly> kPlaced{.then = &TQDXBasePoly::UpdatePoints};
    // No follow-up method is named here: the change is reported as rpCalc, because the new layout
    // needs the runs measured, which is the renderer's work.
    static constexpr TQDXStored<TQDXBasePoly> kLaidOut{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePoly> kCodeType{.report = TQDXReport::rpCalc,
                                                        .then = &TQDXBasePoly::CheckFactor};
    static constexpr TQDXStored<TQDXBasePoly> kEncoding{.then = &TQDXBasePoly::Encode};
    // Kept with the document; nothing draws them.
    static constexpr TQDXStored<TQDXBasePoly> kKept{.reach = TQDXReach::rcNone};
    // The record source the bound runs take their values from.
    static constexpr TQDXStored<TQDXBasePoly> kData{};
    static constexpr TQDXStored<TQDXBasePoly> kBackColor{.undo = UndoColor<TQDXColorSlot::csBack>};
    static constexpr TQDXStored<TQDXBasePoly> kFilled{.undo = UndoBool<TQDXBoolSlot::bsFilled>};
    static constexpr TQDXStored<TQDXBasePoly> kRadius{};
    static constexpr TQDXStored<TQDXBasePoly> kBaseRadius{.report = TQDXReport::rpRepaint};
    // The turn leaves the unturned box alone, so UpdateBounds suffices: a symbol keeps its point 2
    // and only the rectangle made from it is adjusted again.
    static constexpr TQDXStored<TQDXBasePoly> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                     .report = TQDXReport::rpRepaint,
                                                     .then = &TQDXBasePoly::UpdateBounds};
};

} // namespace

TQDXBasePoly::TQDXBasePoly(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itPolyText, aPreview) {
    IniPoly();
}

TQDXBasePoly::TQDXBasePoly(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itPolyText, aLayer, aPreview) {
    IniPoly();
}

TQDXBasePoly::~TQDXBasePoly() = default;

// Lengths are in thousandths of a millimetre, so 300 is a 0.3 mm bar and 10000 a 10 mm height.
// Only the settings are reset; the derived members (fCode, fCCode, fDrCode, fGrid and the measured
// sizes) are not touched here.
void TQDXBasePoly::IniPoly() {
    fItems.clear();
    fPaddingX = fPaddingY = 0;
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
    fData.clear();
    fType = TQDXPolyType::poText;
    fBarWidth = 300;
    fDistance = 0;
    fBarHeight = 10000;
    fRadio = 0;
    fShowNumber = true;
    fCheckSum = false;
    fCheckType = TQDXCheckType::ctMod10;
    fCodeType = TQDXBarType::btCODE39;
    fFactor = 3.0f;
    f128Auto = TQDX128AutoType::at128None;
    fBackColor = 0xFFFFFFFF;
    fFill = true;
    fEncoding = TQRCodeEncoding::Automatic;
    fDMSize = TECC200Size::ecc200_Autosize;
    fDMShape = TECC200Shape::ecc200_Square;
    fRatio = 1.0;
    // A new poly text has no frame.
    fPenWidth = 0;
}

// --- runs

void TQDXBasePoly::AppendRun(TQDXDataPoly* aRun) {
    // The list takes ownership of the run here, so whoever created it must not delete it.
    fItems.emplace_back(aRun);
}

TQDXDataPoly* TQDXBasePoly::AddElement(const QString& aText, const QString& aField) {
    TQDXDataPoly* run = nullptr;
    Change(TPolyStored::kLaidOut, [&] {
        // The last run has to be looked up before the new one is made: the run's constructor
        // appends itself through AppendRun, after which back() would be the new run. The pointer
        // survives the vector growing, since the runs live on the heap.
        const TQDXDataPoly* last = fItems.empty() ? nullptr : fItems.back().get();
        run = new TQDXDataPoly(this);
        run->Start(aText, aField, last);
    });
    // The pointer is borrowed: the run belongs to fItems and is destroyed by Remove.
    return run;
}

void TQDXBasePoly::Remove(int32_t aIndex) {
    // The index is 1-based, while the message gives it 0-based: Remove(5) on three runs reports 4.
    // Checking before Change means a bad index throws without a change having been started.
    if (aIndex < 1 || aIndex > GetItemCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    Change(TPolyStored::kLaidOut, [&] { fItems.erase(fItems.begin() + (aIndex - 1)); });
}

void TQDXBasePoly::Exchange(int32_t aIndex1, int32_t aIndex2) {
    // Both indexes are checked before anything moves, so a bad second one leaves the order as it
    // was. Swapping exchanges the owning pointers only, and run pointers held elsewhere stay
    // valid.
    for (const int32_t i : {aIndex1, aIndex2})
        if (i < 0 || i >= GetItemCount())
            throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(i));
    if (aIndex1 == aIndex2) return;
    // The joined code follows the new order; the path takes the selection's grips again.
    Change(TPolyStored::kLaidOut,
           [&] { std::swap(fItems[size_t(aIndex1)], fItems[size_t(aIndex2)]); });
}

TQDXDataPoly* TQDXBasePoly::GetItem(int32_t aIndex) const {
    // A negative index passes this test; as size_t it becomes huge, and at() throws
    // std::out_of_range.
    if (aIndex == 0 || aIndex > GetItemCount()) return nullptr;
    return fItems.at(size_t(aIndex - 1)).get();
}

// Returns 0 without runs or before they are measured, which SetRadio takes as having no limit to
// apply.
int32_t TQDXBasePoly::RunsHeight() const {
    int32_t height = 0;
    for (const auto& run : fItems)
        height = std::max(height, run->BaseHeight());
    return height;
}

int32_t TQDXBasePoly::RunsWidth() const {
    // The sum is kept in 64 bits so that many wide runs cannot wrap before the final clamp.
    int64_t width = 0;
    for (const auto& run : fItems)
        width += run->BaseWidth();
    return ClampToInt32(width);
}

QString TQDXBasePoly::GetFontName() const {
    return fItems.empty() ? QStringLiteral("Arial") : fItems.front()->GetFontName();
}

float TQDXBasePoly::GetFontHeight() const {
    return fItems.empty() ? 3.0f : fItems.front()->GetFontHeight();
}

// --- code text and encoding

QString TQDXBasePoly::GetCode() const {
    QString code;
    for (const auto& run : fItems)
        code += run->GetResText();
    return code;
}

// Data Matrix encodes these Windows-1252 bytes, while the QR Code is given the Unicode text of
// GetCode.
QByteArray TQDXBasePoly::GetAnsiCode() const {
    QByteArray code;
    for (const auto& run : fItems)
        code += StringToCp1252(run->GetResText());
    return code;
}

void TQDXBasePoly::CheckBarcode() {
    // A plain text holds no code, so fCode is emptied rather than left from an earlier type.
    fCode = IsSymbol() ? StringToCp1252(GetCode()) : QByteArray();
}

void TQDXBasePoly::Encode() {
    // SetEncoding names this as its follow-up for every type, so a text or a one-dimensional code
    // must pass through unchanged.
    if (!Is2D()) return;
    // A text that makes no symbol leaves none: the item shrinks to its paddings and no earlier
    // symbol stays behind.
    fGrid = fType == TQDXPolyType::poQR ? TQDXBaseQRCode::Symbol(GetCode(), fEncoding)
                                        : TQDXBaseDataMatrix::Symbol(GetAnsiCode());
    if (!fGrid.Error.isEmpty()) fGrid.Modules.clear();
    // The sizes come from the new grid and UpdatePoints reads them, so it has to follow both
    // calls. Width needs only the column count here, hence the empty pattern.
    BarCodeHeight(fGrid.Rows);
    BarCodeWidth(QByteArray(), false, fGrid.Cols);
    UpdatePoints();
}

void TQDXBasePoly::PrepareCode() {
    // The validity check and the preparation below both read fCode, so it is refreshed from the
    // runs first.
    CheckBarcode();
    if (fType == TQDXPolyType::poBarcode) {
        fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, true);
        if (fIsValid) {
            QByteArray digitCtrl;
            // f128Auto goes into the preparation and then into FillBarPattern, which must use the
            // plan that was worked out for this very code; the two calls cannot change places. The
            // digitCtrl result is not used here.
            fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, true, digitCtrl,
                                              f128Auto);
            fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, f128Auto, fShowNumber, fCheckSum);
        }
        // The row count plays no part in a one-dimensional height, so 0 is passed.
        BarCodeHeight(0);
        BarCodeWidth(fDrCode, false, 0);
        UpdatePoints();
    } else if (Is2D()) {
        Encode();
    }
}

// Stores the total height, paddings included, in fBarCodeHeight and returns it. For a plain text
// the stored value is returned unchanged, since the runs give its height.
int32_t TQDXBasePoly::BarCodeHeight(int16_t aRows) {
    const int64_t pad = 2LL * fPaddingY;
    switch (fType) {
    case TQDXPolyType::poBarcode: {
        // Shown digits add one line in the first run's font height. With bars of 10000, a padding
        // of 500 and a font height of 3000 the total is 10000 + 1000 + 3000 = 14000.
        const int64_t digits =
            fShowNumber && !fItems.empty() ? fItems.front()->GetBaseFontHeight() : 0;
        fBarCodeHeight = ClampToInt32(fBarHeight + pad + digits);
        break;
    }
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
        // Here fBarHeight is the height of one module, not of the whole symbol: 21 rows of 300
        // with a padding of 500 give 1000 + 6300 = 7300. No rows leave just the paddings.
        fBarCodeHeight = ClampToInt32(pad + int64_t(fBarHeight) * aRows);
        break;
    case TQDXPolyType::poText:
        break;
    }
    return fBarCodeHeight;
}

int32_t TQDXBasePoly::BarCodeWidth(const QByteArray& aPattern, bool aPrepare, int16_t aCols) {
    const int64_t pad = 2LL * fPaddingX;
    switch (fType) {
    case TQDXPolyType::poBarcode: {
        // With aPrepare the pattern is built afresh from the runs and aPattern is ignored; without
        // it the given pattern is measured and fCode, fCCode and fDrCode stay as they are.
        if (aPrepare) {
            fCode = StringToCp1252(GetCode());
            QByteArray digitCtrl;
            // The preparation works on a copy of the plan, so measuring the width leaves the
            // stored f128Auto alone.
            TQDX128AutoType plan = f128Auto;
            fCCode =
                TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, false, digitCtrl, plan);
            fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, plan, fShowNumber, fCheckSum);
        }
        const QByteArray& pattern = aPrepare ? fDrCode : aPattern;
        fBarCodeWidth =
            ClampToInt32(TBarcode::BarCodeWidth(pattern, fBarWidth, fFactor, fIsValid) + pad);
        break;
    }
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
        // The multiplication is done in 64 bits and clamped afterwards, as for the height.
        fBarCodeWidth = ClampToInt32(pad + int64_t(fBarWidth) * aCols);
        break;
    case TQDXPolyType::poText:
        break;
    }
    return fBarCodeWidth;
}

// The type decides the limits: the symbology sets them for a one-dimensional code, a QR Code turns
// negative values into 0, and the other two types take the value as it is.
float TQDXBasePoly::BoundedFactor(float aValue) const {
    switch (fType) {
    case TQDXPolyType::poBarcode:
        return TBarcode::CheckFactor(fCodeType, aValue);
    case TQDXPolyType::poQR:
        return aValue < 0 ? 0 : aValue;
    case TQDXPolyType::poText:
    case TQDXPolyType::poDataMatrix:
        break;
    }
    return aValue;
}

// Has to run after fType or fCodeType changes, because a factor that was within the old limits may
// lie outside the new ones.
void TQDXBasePoly::CheckFactor() {
    fFactor = BoundedFactor(fFactor);
}

void TQDXBasePoly::Remeasure() {
    if (IsSymbol()) {
        // Both sizes are taken from the pattern or grid already held, without encoding again. Each
        // type uses the argument that concerns it and ignores the other.
        BarCodeWidth(fDrCode, false, fGrid.Cols);
        BarCodeHeight(fGrid.Rows);
    }
    UpdatePoints();
}

// --- size setters and their couplings

void TQDXBasePoly::SetFactor(float aValue) {
    if (fType == TQDXPolyType::poText) return;
    // Within what the readers take; one that is not a number unties the sizes, as 0 does.
    const float factor = BoundedFactor(
        std::isnan(aValue) ? 0
                           : std::clamp<float>(aValue, -kStoredFactorLimit, kStoredFactorLimit));
    // The bounded value is compared, so a request that is cut back to the current factor changes
    // nothing and leaves no undo step.
    if (factor == fFactor) return;
    Change(TPolyStored::kFactor, [&] {
        fFactor = factor;
        // In a one-dimensional code the factor affects the width through the pattern measurement,
        // so the bar sizes are not coupled to it.
        if (fType == TQDXPolyType::poBarcode) return;
        // For the two-dimensional types the factor is module height over width: a width of 300 at
        // factor 1.5 gives a height of 450. At 0 or below the height is independent and only the
        // minimum applies.
        if (fFactor > 0) fBarHeight = Rounded(double(fBarWidth) * fFactor);
        fBarHeight = std::max(fBarHeight, 150);
    });
}

void TQDXBasePoly::SetBarWidth(float aValue) {
    // The upper limit is applied before the comparison, so repeating an oversized width when the
    // maximum is already stored changes nothing.
    const int32_t value = std::min(MMToBase(aValue, "BarWidth"), kMaxBarWidth);
    if (value == fBarWidth || fType == TQDXPolyType::poText) return;
    Change(TPolyStored::kBarWidth, [&] {
        if (fType == TQDXPolyType::poBarcode) {
            // One-dimensional bars may go down to 0.12 mm; modules below stop at 0.15 mm.
            fBarWidth = std::max(value, 120);
            return;
        }
        fBarWidth = std::max(value, 150);
        // The width leads and the height follows: at factor 2 a width of 400 gives a height of
        // 800. The minimum comes last, so a very small factor cannot flatten the modules.
        if (fFactor > 0) fBarHeight = Rounded(double(fBarWidth) * fFactor);
        fBarHeight = std::max(fBarHeight, 150);
    });
}

void TQDXBasePoly::SetBarHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "BarHeight");
    if (value == fBarHeight || fType == TQDXPolyType::poText) return;
    Change(TPolyStored::kBarHeight, [&] {
        if (fType == TQDXPolyType::poBarcode) {
            // The height here is that of the whole bars, hence a minimum of 2 mm rather than a
            // module's fraction of one.
            fBarHeight = std::max(value, 2000);
            return;
        }
        fBarHeight = std::max(value, 190);
        // The inverse of the coupling in SetBarWidth: a height of 600 at factor 2 gives a width of
        // 300.
        if (fFactor > 0) fBarWidth = Rounded(double(fBarHeight) / fFactor);
        // The height is not worked out again after this clamp, so at the limits the sizes may
        // depart from the factor: 200 at factor 2 asks for 100 and gets 190.
        fBarWidth = std::clamp(fBarWidth, 190, kMaxBarWidth);
    });
}

void TQDXBasePoly::SetPolyType(TQDXPolyType aValue) {
    // Setting the same type again must not reset the bar sizes to the defaults below.
    if (aValue == fType) return;
    Change(TPolyStored::kLaidOut, [&] {
        // The type is stored first because CheckFactor at the end picks its limits by fType.
        fType = aValue;
        switch (aValue) {
        case TQDXPolyType::poText:
            fCode.clear();
            break;
        case TQDXPolyType::poBarcode:
            // Sizes do not carry over between types: fBarHeight is a full bar height here but a
            // single module's height for the two-dimensional types. The top alignment is the one
            // SetVertAlign would force.
            fBarHeight = 10000;
            fBarWidth = 300;
            fVertAlign = TQDXVertAlign::vaTop;
            break;
        case TQDXPolyType::poQR:
        case TQDXPolyType::poDataMatrix:
            // Both sizes start equal, so the modules are square whatever the factor, until a size
            // or factor setter couples them.
            fBarHeight = fBarWidth = 300;
            break;
        }
        // The factor bounded as a read bounds it, for this kind of symbol.
        CheckFactor();
    });
}

void TQDXBasePoly::SetCodeType(TQDXBarType aValue) {
    // The factor bounded as a read bounds it, for this symbology.
    Store(TPolyStored::kCodeType, fCodeType, aValue);
}

// The check digit is part of the pattern, so the code must be prepared again, not just measured.
void TQDXBasePoly::SetCheckSum(bool aValue) {
    Store(TPolyStored::kLaidOut, fCheckSum, aValue);
}

void TQDXBasePoly::SetCheckType(TQDXCheckType aValue) {
    Store(TPolyStored::kKept, fCheckType, aValue);
}

// The preparation works the plan out again from the code.
void TQDXBasePoly::SetE128Auto(TQDX128AutoType aValue) {
    Store(TPolyStored::kLaidOut, f128Auto, aValue);
}

// The new mode changes the modules, so the symbol is encoded and measured again by Encode, with no
// font measuring needed.
void TQDXBasePoly::SetEncoding(TQRCodeEncoding aValue) {
    Store(TPolyStored::kEncoding, fEncoding, aValue);
}

// Kept with the document: the symbol is always the smallest square that holds the code.
void TQDXBasePoly::SetDMSize(TECC200Size aValue) {
    Store(TPolyStored::kKept, fDMSize, aValue);
}

void TQDXBasePoly::SetDMShape(TECC200Shape aValue) {
    Store(TPolyStored::kKept, fDMShape, aValue);
}

void TQDXBasePoly::SetDistance(float aValue) {
    Store(TPolyStored::kKept, fDistance,
          std::clamp<int32_t>(MMToBase(aValue, "Length"), 0, kMaxBarDistance));
}

// The one-dimensional code's digits make its height, and its guard bars reach down between them.
void TQDXBasePoly::SetShowNumber(bool aValue) {
    Store(TPolyStored::kLaidOut, fShowNumber, aValue);
}

// The source is stored whole, marker included; GetData gives it from the second character on,
// GetSymData complete.
void TQDXBasePoly::SetData(const QString& aValue) {
    Store(TPolyStored::kData, fData, aValue);
}

// --- frame and background

void TQDXBasePoly::SetBackColor(TAlphaColor aValue) {
    Store(TPolyStored::kBackColor, fBackColor, aValue);
}

void TQDXBasePoly::SetFilled(bool aValue) {
    Store(TPolyStored::kFilled, fFill, aValue);
}

float TQDXBasePoly::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

void TQDXBasePoly::SetRadio(float aValue) {
    int32_t value = fOwner->SetVal(aValue, false, "Radio");
    // Before the runs are measured there is no height to limit the radius.
    const int32_t height = RunsHeight();
    // The radius is limited to half the runs' height, paddings not counted: runs 3000 high allow
    // at most 1500.
    if (height > 0) value = std::min(value, height / 2);
    Store(TPolyStored::kRadius, fRadio, value);
}

// Takes base units as given, without the unit conversion and the height limit of SetRadio.
void TQDXBasePoly::SetBaseRadio(int32_t aValue) {
    Store(TPolyStored::kBaseRadius, fRadio, aValue);
}

// --- paddings, alignment and turn

void TQDXBasePoly::SetPaddingX(float aValue) {
    // Negative paddings become 0. The padding is contained in the stored symbol sizes, so moving
    // the points alone would leave them out of date; the same holds for PaddingY.
    Store(TPolyStored::kRemeasured, fPaddingX, std::max(MMToBase(aValue, "PaddingX"), 0));
}

void TQDXBasePoly::SetPaddingY(float aValue) {
    Store(TPolyStored::kRemeasured, fPaddingY, std::max(MMToBase(aValue, "PaddingY"), 0));
}

void TQDXBasePoly::SetHorzAlign(TQDXHorzAlign aValue) {
    Store(TPolyStored::kPlaced, fHorzAlign, aValue);
}

void TQDXBasePoly::SetVertAlign(TQDXVertAlign aValue) {
    // The one-dimensional code's digits hang below its bars: it is always placed from its top.
    Store(TPolyStored::kPlaced, fVertAlign,
          fType == TQDXPolyType::poBarcode ? TQDXVertAlign::vaTop : aValue);
}

void TQDXBasePoly::SetAngle(TQDXAngle aValue) {
    Store(TPolyStored::kAngle, fAngle, aValue);
}

// --- geometry

bool TQDXBasePoly::Blank() const {
    // Runs that are not measured yet have no box either, so an empty box counts as blank only when
    // there are no runs.
    return fItems.empty() && (fBoundsRect.GetWidth() <= 0 || fBoundsRect.GetHeight() <= 0);
}

void TQDXBasePoly::UpdatePoints() {
    if (IsSymbol()) {
        const int64_t s = DrawScale();
        const TQDXPto p1 = GetPoint(1);
        // Point 2 is derived from the anchor and the measured size: at scale 1, an anchor of
        // (1000, 2000) with a 7300 by 7300 symbol puts it at (8300, 9300). The sizes must
        // therefore be current before this is called.
        PlaceBase(2, p1.bX() + s * fBarCodeWidth, p1.bY() + s * fBarCodeHeight);
    }
    // For a plain text UpdateBounds derives point 2 from the runs itself, so nothing is placed
    // above.
    UpdateBounds();
}

// Only the anchor turns with the label; point 2 follows from the runs or the code, as a reload
// measures it.
void TQDXBasePoly::TurnLeft() {
    // The mask wraps the four quarter turns, so 3 goes on to 0.
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const TQDXPto p1 = GetPoint(1);
    // The anchor (x, y) goes to (y, LabelH - x): with a LabelH of 50000, (10000, 20000) becomes
    // (20000, 40000).
    PlaceBase(1, p1.bY(), LabelH() - p1.bX());
    UpdatePoints();
}

void TQDXBasePoly::TurnRight() {
    // Adding 3 is one step back modulo 4 without passing through a negative number: 0 becomes 3.
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 3) & 3);
    const TQDXPto p1 = GetPoint(1);
    // Undoes the left turn: with a LabelW of 50000, (20000, 40000) returns to (10000, 20000).
    PlaceBase(1, LabelW() - p1.bY(), p1.bX());
    UpdatePoints();
}

void TQDXBasePoly::UpdateBounds() {
    if (fType == TQDXPolyType::poText) {
        const TQDXPto p1 = GetPoint(1);
        // The box is the joined runs plus the padding on both sides: runs 20000 wide with a
        // padding of 500 put point 2 at 21000 to the right of the anchor. A symbol's point 2 is
        // left as UpdatePoints placed it.
        PlaceBase(2, p1.bX() + RunsWidth() + 2LL * fPaddingX,
                  p1.bY() + RunsHeight() + 2LL * fPaddingY);
    }
    PlaceBounds();
}

void TQDXBasePoly::PlaceBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The rectangle is first the unturned box between the two points; AdjustRect then applies
    // alignment and angle to it. The points themselves stay unturned, so repeating this does not
    // add up turns.
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    AdjustRect(fBoundsRect, fHorzAlign, fVertAlign, fAngle);
}

float TQDXBasePoly::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    // The barcode's digits hang below the bars: it is always placed from its top.
    const TQDXVertAlign vert = fType == TQDXPolyType::poBarcode ? TQDXVertAlign::vaTop : fVertAlign;
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, vert);
}

float TQDXBasePoly::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    const TQDXVertAlign vert = fType == TQDXPolyType::poBarcode ? TQDXVertAlign::vaTop : fVertAlign;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, vert);
}

TQDXBase TQDXBasePoly::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Adding half the extent to the near edge avoids summing two large coordinates.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

void TQDXBasePoly::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                            int64_t& aBottom) const {
    FitRect(fBoundsRect, aLeft, aRight, aTop, aBottom);
}

void TQDXBasePoly::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    TQDXBaseItem::CheckBaseBoundsMove(aDx, aDy);
}

// --- data

void TQDXBasePoly::FillData(bool aCalc) {
    bool filled = false;
    for (const auto& run : fItems) {
        QString value;
        // A run that yields no record value keeps the text it has.
        if (!run->RecordValue(value)) continue;
        run->SetText(value);
        filled = true;
    }
    // The layout is worked out once after all runs are filled, and not at all when none took a
    // value. With aCalc false it is left to the caller.
    if (filled && aCalc) CalcValues(2);
}

bool TQDXBasePoly::GetIsData() const {
    return std::any_of(fItems.begin(), fItems.end(),
                       [](const auto& run) { return run->HasValidData(); });
}

float TQDXBasePoly::GetDrawValue(float aValue, int32_t aDpi) const {
    return fOwner->GetDrawValue(aValue, aDpi);
}

int32_t TQDXBasePoly::GetPrintValue(float aValue, int32_t aDpi) const {
    return fOwner->GetPrintValue(aValue, aDpi);
}

// --- inspector rows

void TQDXBasePoly::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersecting can only take rows away, so what the caller has already excluded stays
    // excluded.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,      TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyBorder,  TQDXInsTypeBase::iyRadio,
                                   TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyAlignHorzVert};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyPolyText};
}

void TQDXBasePoly::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    // A base row is added when it is asked for and not yet in jA, so a shared array does not get
    // it twice.
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) AddCornerRadiusRow(jA, *fOwner, GetRadio());
    if (wanted(TQDXInsTypeBase::iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    // This row is looked up under kKindItem, whereas the lambda above searches kKindBase, so the
    // test is written out.
    if (aTypes.Contains(TQDXInsType::iyPolyText) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyPolyText)))
        TJSONUtils::AddPropPolyText(jA, fData, fType, fCodeType, GetBarWidth(), GetBarHeight(),
                                    fFactor, fShowNumber, fCheckSum, fAngle);
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}

// --- inspector slots

TQDXPropValue TQDXBasePoly::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // A null aNew only reads. Otherwise the value goes through the normal setter, with its limits
    // and change handling, and the result is read back afterwards, so the caller sees what was
    // really stored. A slot of another kind gives an empty value.
    switch (aProp) {
    case TQDXKindProp::kpPolyShowNumber:
        if (aNew) SetShowNumber(PropBool(*aNew));
        return GetShowNumber();
    case TQDXKindProp::kpPolyCheckSum:
        if (aNew) SetCheckSum(PropBool(*aNew));
        return GetCheckSum();
    case TQDXKindProp::kpPolyData:
        if (aNew) SetData(PropText(*aNew));
        return GetData();
    case TQDXKindProp::kpPolyCodeType:
        if (aNew) SetCodeType(PropEnum<TQDXBarType>(*aNew));
        // Enumerations are handed back as ordinals, here and for the poly type.
        return PropOrdinal(GetCodeType());
    case TQDXKindProp::kpPolyType:
        if (aNew) SetPolyType(PropEnum<TQDXPolyType>(*aNew));
        return PropOrdinal(GetPolyType());
    default:
        return {};
    }
}

} // namespace qdx
