// The poly text kind: runs, code text, encoding, sizes, setters, bounds and data fill.

#include "runtime/items/poly_text.h"

#include "runtime/core/cp1252.h"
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

int32_t Rounded(double aValue) {
    return ClampToInt32(RoundHalfEven(aValue));
}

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
    fItems.emplace_back(aRun);
}

TQDXDataPoly* TQDXBasePoly::AddElement(const QString& aText, const QString& aField) {
    const TQDXDataPoly* last = fItems.empty() ? nullptr : fItems.back().get();
    auto* run = new TQDXDataPoly(this);
    run->SetFieldName(aField);
    run->SetText(aText);
    if (last != nullptr) {
        run->SetBold(last->GetBold());
        run->SetItalic(last->GetItalic());
        run->SetUnderline(last->GetUnderline());
        run->SetFontName(last->GetFontName());
        run->SetFontHeight(last->GetFontHeight());
        run->SetFontColor(last->GetFontColor());
    }
    StateCalc();
    return run;
}

void TQDXBasePoly::Remove(int32_t aIndex) {
    fItems.erase(fItems.begin() + (aIndex - 1));
    StateCalc();
}

void TQDXBasePoly::Exchange(int32_t aIndex1, int32_t aIndex2) {
    std::swap(fItems.at(size_t(aIndex1)), fItems.at(size_t(aIndex2)));
    // The views refresh their rows and the selection's grips follow the new order.
    fOwner->ChangeValue(TQDChange::chPropItem);
    fOwner->FillSelPoints();
}

TQDXDataPoly* TQDXBasePoly::GetItem(int32_t aIndex) const {
    if (aIndex == 0 || aIndex > GetItemCount()) return nullptr;
    return fItems.at(size_t(aIndex - 1)).get();
}

int32_t TQDXBasePoly::RunsHeight() const {
    int32_t height = 0;
    for (const auto& run : fItems)
        height = std::max(height, run->BaseHeight());
    return height;
}

int32_t TQDXBasePoly::RunsWidth() const {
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

QByteArray TQDXBasePoly::GetAnsiCode() const {
    QByteArray code;
    for (const auto& run : fItems)
        code += StringToCp1252(run->GetResText());
    return code;
}

void TQDXBasePoly::CheckBarcode() {
    fCode = IsSymbol() ? StringToCp1252(GetCode()) : QByteArray();
}

void TQDXBasePoly::Encode() {
    if (!Is2D()) return;
    // A text that makes no symbol leaves none: the item shrinks to its paddings and no earlier
    // symbol stays behind.
    fGrid = fType == TQDXPolyType::poQR ? TQDXBaseQRCode::Symbol(GetCode(), fEncoding)
                                        : TQDXBaseDataMatrix::Symbol(GetAnsiCode());
    if (!fGrid.Error.isEmpty()) fGrid.Modules.clear();
    BarCodeHeight(fGrid.Rows);
    BarCodeWidth(QByteArray(), false, fGrid.Cols);
    UpdatePoints();
}

void TQDXBasePoly::PrepareCode() {
    CheckBarcode();
    if (fType == TQDXPolyType::poBarcode) {
        fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, true);
        if (fIsValid) {
            QByteArray digitCtrl;
            fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, true, digitCtrl,
                                              f128Auto);
            fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, f128Auto, fShowNumber, fCheckSum);
        }
        BarCodeHeight(0);
        BarCodeWidth(fDrCode, false, 0);
        UpdatePoints();
    } else if (Is2D()) {
        Encode();
    }
}

int32_t TQDXBasePoly::BarCodeHeight(int16_t aRows) {
    const int64_t pad = 2LL * fPaddingY;
    switch (fType) {
    case TQDXPolyType::poBarcode: {
        const int64_t digits =
            fShowNumber && !fItems.empty() ? fItems.front()->GetBaseFontHeight() : 0;
        fBarCodeHeight = ClampToInt32(fBarHeight + pad + digits);
        break;
    }
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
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
        if (aPrepare) {
            fCode = StringToCp1252(GetCode());
            QByteArray digitCtrl;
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
        fBarCodeWidth = ClampToInt32(pad + int64_t(fBarWidth) * aCols);
        break;
    case TQDXPolyType::poText:
        break;
    }
    return fBarCodeWidth;
}

void TQDXBasePoly::CheckFactor() {
    switch (fType) {
    case TQDXPolyType::poBarcode:
        fFactor = TBarcode::CheckFactor(fCodeType, fFactor);
        break;
    case TQDXPolyType::poQR:
        if (fFactor < 0) fFactor = 0;
        break;
    case TQDXPolyType::poText:
    case TQDXPolyType::poDataMatrix:
        break;
    }
}

// --- size setters and their couplings

void TQDXBasePoly::SetFactor(float aValue) {
    if (aValue == fFactor || fType == TQDXPolyType::poText) return;
    TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsFactor);
    // Within what the readers take; one that is not a number unties the sizes, as 0 does.
    fFactor =
        std::isnan(aValue) ? 0 : std::clamp<float>(aValue, -kStoredFactorLimit, kStoredFactorLimit);
    CheckFactor();
    if (fType == TQDXPolyType::poBarcode) {
        BarCodeWidth(fDrCode, false, fGrid.Cols);
    } else {
        if (fFactor > 0) fBarHeight = Rounded(double(fBarWidth) * fFactor);
        fBarHeight = std::max(fBarHeight, 150);
        BarCodeHeight(fGrid.Rows);
    }
    UpdatePoints();
}

void TQDXBasePoly::SetBarWidth(float aValue) {
    const int32_t value = std::min(MMToBase(aValue, "BarWidth"), kMaxBarWidth);
    if (value == fBarWidth || fType == TQDXPolyType::poText) return;
    TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsBarWidth);
    if (fType == TQDXPolyType::poBarcode) {
        fBarWidth = std::max(value, 120);
        BarCodeWidth(fDrCode, false, 0);
    } else {
        fBarWidth = std::max(value, 150);
        if (fFactor > 0) fBarHeight = Rounded(double(fBarWidth) * fFactor);
        fBarHeight = std::max(fBarHeight, 150);
        BarCodeWidth(QByteArray(), false, fGrid.Cols);
        BarCodeHeight(fGrid.Rows);
    }
    UpdatePoints();
}

void TQDXBasePoly::SetBarHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "BarHeight");
    if (value == fBarHeight || fType == TQDXPolyType::poText) return;
    TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsBarHeight);
    if (fType == TQDXPolyType::poBarcode) {
        fBarHeight = std::max(value, 2000);
        BarCodeHeight(0);
    } else {
        fBarHeight = std::max(value, 190);
        if (fFactor > 0) fBarWidth = Rounded(double(fBarHeight) / fFactor);
        fBarWidth = std::clamp(fBarWidth, 190, kMaxBarWidth);
        BarCodeWidth(QByteArray(), false, fGrid.Cols);
        BarCodeHeight(fGrid.Rows);
    }
    UpdatePoints();
}

void TQDXBasePoly::SetPolyType(TQDXPolyType aValue) {
    if (aValue == fType) return;
    fType = aValue;
    switch (aValue) {
    case TQDXPolyType::poText:
        fCode.clear();
        break;
    case TQDXPolyType::poBarcode:
        fBarHeight = 10000;
        fBarWidth = 300;
        fVertAlign = TQDXVertAlign::vaTop;
        break;
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
        fBarHeight = fBarWidth = 300;
        break;
    }
    // The factor bounded as a read bounds it, for this kind of symbol.
    CheckFactor();
    StateCalc();
}

void TQDXBasePoly::SetCodeType(TQDXBarType aValue) {
    if (aValue == fCodeType) return;
    fCodeType = aValue;
    // The factor bounded as a read bounds it, for this symbology.
    CheckFactor();
    StateCalc();
}

void TQDXBasePoly::SetEncoding(TQRCodeEncoding aValue) {
    if (aValue == fEncoding) return;
    JournalChange();
    fEncoding = aValue;
    if (fType == TQDXPolyType::poQR) Encode();
}

void TQDXBasePoly::SetDistance(float aValue) {
    fDistance = std::clamp<int32_t>(MMToBase(aValue, "Length"), 0, kMaxBarDistance);
}

void TQDXBasePoly::SetShowNumber(bool aValue) {
    if (aValue == fShowNumber) return;
    fShowNumber = aValue;
    StateUpdate();
}

void TQDXBasePoly::SetData(const QString& aValue) {
    if (aValue != fData) fData = aValue;
}

// --- frame and background

void TQDXBasePoly::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    TQDXColorCmd::AddCommand(this, TQDXColorSlot::csBack);
    fBackColor = aValue;
}

void TQDXBasePoly::SetFilled(bool aValue) {
    if (aValue == fFill) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsFilled);
    fFill = aValue;
}

float TQDXBasePoly::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

void TQDXBasePoly::SetRadio(float aValue) {
    int32_t value = fOwner->SetVal(aValue, false, "Radio");
    // Before the runs are measured there is no height to limit the radius.
    const int32_t height = RunsHeight();
    if (height > 0) value = std::min(value, height / 2);
    if (value == fRadio) return;
    JournalChange();
    fRadio = value;
}

void TQDXBasePoly::SetBaseRadio(int32_t aValue) {
    if (aValue == fRadio) return;
    fRadio = aValue;
    StateUpdate();
}

// --- paddings, alignment and turn

void TQDXBasePoly::SetPaddingX(float aValue) {
    const int32_t value = std::max(MMToBase(aValue, "PaddingX"), 0);
    if (value == fPaddingX) return;
    fPaddingX = value;
    if (IsSymbol()) {
        BarCodeWidth(fDrCode, false, fGrid.Cols);
        UpdatePoints();
    } else {
        UpdateBounds();
    }
}

void TQDXBasePoly::SetPaddingY(float aValue) {
    const int32_t value = std::max(MMToBase(aValue, "PaddingY"), 0);
    if (value == fPaddingY) return;
    fPaddingY = value;
    if (IsSymbol()) {
        BarCodeHeight(fGrid.Rows);
        UpdatePoints();
    } else {
        UpdateBounds();
    }
}

void TQDXBasePoly::SetHorzAlign(TQDXHorzAlign aValue) {
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    UpdatePoints();
}

void TQDXBasePoly::SetVertAlign(TQDXVertAlign aValue) {
    if (aValue == fVertAlign) return;
    fVertAlign = fType == TQDXPolyType::poBarcode ? TQDXVertAlign::vaTop : aValue;
    UpdatePoints();
}

void TQDXBasePoly::SetAngle(TQDXAngle aValue) {
    if (aValue == fAngle) return;
    TQDXEnumValueCmd::AddCommand(this, TQDXEnumSlot::esAngle);
    fAngle = aValue;
    UpdateBounds();
    StateUpdate();
}

// --- geometry

bool TQDXBasePoly::Blank() const {
    return fItems.empty() && (fBoundsRect.GetWidth() <= 0 || fBoundsRect.GetHeight() <= 0);
}

void TQDXBasePoly::UpdatePoints() {
    if (IsSymbol()) {
        const int64_t s = DrawScale();
        const TQDXPto p1 = GetPoint(1);
        PlaceBase(2, p1.bX() + s * fBarCodeWidth, p1.bY() + s * fBarCodeHeight);
    }
    UpdateBounds();
}

// Only the anchor turns with the label; point 2 follows from the runs or the code, as a reload
// measures it.
void TQDXBasePoly::RotateLeft() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(1, p1.bY(), LabelH() - p1.bX());
    UpdatePoints();
}

void TQDXBasePoly::RotateRight() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 3) & 3);
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(1, LabelW() - p1.bY(), p1.bX());
    UpdatePoints();
}

void TQDXBasePoly::UpdateBounds() {
    if (fType == TQDXPolyType::poText) {
        const TQDXPto p1 = GetPoint(1);
        PlaceBase(2, p1.bX() + RunsWidth() + 2LL * fPaddingX,
                  p1.bY() + RunsHeight() + 2LL * fPaddingY);
    }
    PlaceBounds();
}

void TQDXBasePoly::PlaceBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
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
        if (!run->RecordValue(value)) continue;
        run->SetText(value);
        filled = true;
    }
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
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,      TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyBorder,  TQDXInsTypeBase::iyRadio,
                                   TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyAlignHorzVert};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyPolyText};
}

void TQDXBasePoly::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) AddCornerRadiusRow(jA, *fOwner, GetRadio());
    if (wanted(TQDXInsTypeBase::iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (aTypes.Contains(TQDXInsType::iyPolyText) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyPolyText)))
        TJSONUtils::AddPropPolyText(jA, fData, fType, fCodeType, GetBarWidth(), GetBarHeight(),
                                    fFactor, fShowNumber, fCheckSum, fAngle);
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}

// --- inspector slots

TQDXPropValue TQDXBasePoly::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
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
        return PropOrdinal(GetCodeType());
    case TQDXKindProp::kpPolyType:
        if (aNew) SetPolyType(PropEnum<TQDXPolyType>(*aNew));
        return PropOrdinal(GetPolyType());
    default:
        return {};
    }
}

} // namespace qdx
