// The packaging outline: defaults, setters and their limits, the notation's parse points, the
// data binding and fill, picking and the inspector rows.

#include "runtime/items/package.h"

#include "runtime/core/units.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace qdx {

namespace {

// Only the outline's dashes record an undo step. The notation and the style give the sizes,
// drills and slots, and the style which captions are measured; the font heights are measured.
struct TPackageStored {
    static constexpr TQDXStored<TQDXBasePackage> kShape{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePackage> kLook{};
    static constexpr TQDXStored<TQDXBasePackage> kColor{.report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBasePackage> kFont{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePackage> kLineType{.undo =
                                                               UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

TQDXBasePackage::TQDXBasePackage(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itPackage, aPreview) {
    IniBox();
}

TQDXBasePackage::TQDXBasePackage(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itPackage, aLayer, aPreview) {
    IniBox();
}

// Both constructors start from these values. The font heights are in base units, so 4000 is 4 mm,
// and the notation text starts empty while the shape already has sizes of its own.
void TQDXBasePackage::IniBox() {
    fRadio = 0;
    fLineType = TQDLineType::iiSolid;
    fStyle = TQDXPackageStyle::poSolidDim;
    fShape = TPackageNotation{50, 40, 0, false, {}, {}};
    fBinding = {};
    fBinding.fFormat = QStringLiteral("0 mm");
    fNameWidth = QStringLiteral("width");
    fNameLength = QStringLiteral("lenght");
    fNameHeight = QStringLiteral("height");
    fFontColor = 0xFF000000;
    fBoxColor = 0xFF808080;
    fData.clear();
    fFontHSizes = 4000;
    fRatioSizes = 1.0;
    fFontHBox = 2500;
    fRatioBox = 1.0;
    fNotationError.clear();
}

// --- the notation

void TQDXBasePackage::ParseData() {
    // Reads fData into fShape under the current style. On a refusal the text is kept in
    // fNotationError and the exception goes on, so each caller decides: SetDat and SetStyle raise
    // it after the change, ParseQuietly turns it into a warning. The old error is cleared after a
    // successful parse.
    try {
        fShape.ParseData(fData, fStyle);
        fNotationError.clear();
    } catch (const EWoodNotationError& e) {
        fNotationError = e.Text();
        throw;
    }
}

void TQDXBasePackage::ParseQuietly() {
    // Cleared first because the empty branch below calls the shape's parser directly and would
    // otherwise leave the error of an earlier notation standing.
    fNotationError.clear();
    try {
        if (fData.isEmpty())
            fShape.ParseData(QString(), fStyle);
        else
            ParseData();
    } catch (const EWoodNotationError& e) {
        // The warning begins with the item's ID, so one entry in the label's list can be traced to
        // its outline.
        fOwner->AddLoadWarning(QStringLiteral("%1: %2").arg(GetID(), e.Text()));
    }
}

TDrillPoint TQDXBasePackage::ParseDrillPoint(const QString& aValue) const {
    return fShape.ParseDrillPoint(aValue);
}

TSlot TQDXBasePackage::ParseSlot(const QString& aValue) const {
    return fShape.ParseSlot(aValue);
}

// The notation or the style is kept though the notation does not parse under it: the document
// has changed either way, and the views show the item as it is then; the refusal is raised once
// the change has passed the path.
void TQDXBasePackage::SetDat(const QString& aValue) {
    // Setting the same text again does nothing: it is not parsed a second time, and an earlier
    // refusal is not raised again.
    if (aValue == fData) return;
    // An exception thrown inside the lambda would leave Change before it had finished, so the
    // refusal is carried out in this pointer.
    std::exception_ptr refused;
    Change(TPackageStored::kShape, [&] {
        fData = aValue;
        // Empty text is parsed too, since fShape still holds what the previous notation gave.
        if (fData.isEmpty()) {
            fShape.ParseData(QString(), fStyle);
            fNotationError.clear();
            return;
        }
        try {
            ParseData();
        } catch (const EWoodNotationError&) {
            refused = std::current_exception();
        }
    });
    if (refused) std::rethrow_exception(refused);
}

void TQDXBasePackage::EditSize(QChar aName, float aValue) {
    // The reference picks the field to edit; any letter other than 'w' and 'l' means the height.
    float& size = aName == u'w' ? fShape.Width : aName == u'l' ? fShape.Length : fShape.Height;
    // With a blank notation the sizes are the item's own and can be stored directly. Otherwise the
    // text is their source, and a size changed in the field alone would be lost at the next parse.
    if (NotationIsBlank(fData)) {
        Store(TPackageStored::kLook, size, aValue);
        // While an error is pending, an equal value still goes on, because the new size line may
        // make the notation parse.
        return;
    }
    // The notation gave this size: it stays as it is.
    if (aValue == size && fNotationError.isEmpty()) return;
    // The edited text is parsed into a copy. If it is refused, the exception leaves from here with
    // the item untouched, unlike SetDat, which keeps the refused text.
    const QString data = WithSizeLine(fData, aName, aValue);
    TPackageNotation shape = fShape;
    shape.ParseData(data, fStyle);
    // Text and shape are replaced within one change, so the two agree when it is reported.
    Change(TPackageStored::kShape, [&] {
        fData = data;
        fShape = std::move(shape);
        fNotationError.clear();
    });
}

void TQDXBasePackage::SetStyle(TQDXPackageStyle aValue) {
    if (aValue == fStyle) return;
    std::exception_ptr refused;
    Change(TPackageStored::kShape, [&] {
        fStyle = aValue;
        // Drills and slots mean something in drill styles alone. They are dropped before the test
        // for empty text, so an item without notation loses them as well.
        if (!IsDrillStyle(fStyle)) {
            fShape.DrillPoints.clear();
            fShape.Slots.clear();
        }
        // Without a notation there is nothing to read again, and the sizes stay as they are.
        if (fData.isEmpty()) return;
        try {
            ParseData();
        } catch (const EWoodNotationError&) {
            refused = std::current_exception();
        }
    });
    // The new style is already stored at this point; the caller learns that the notation does not
    // fit it.
    if (refused) std::rethrow_exception(refused);
}

void TQDXBasePackage::SetSizeWidth(float aValue) {
    // Changes the field and leaves the notation text alone, so a later parse can put the
    // notation's width back. EditSize is the way that keeps both in step; the same holds for
    // length and height.
    Store(TPackageStored::kLook, fShape.Width, aValue);
}

void TQDXBasePackage::SetSizeLength(float aValue) {
    Store(TPackageStored::kLook, fShape.Length, aValue);
}

void TQDXBasePackage::SetSizeHeight(float aValue) {
    Store(TPackageStored::kLook, fShape.Height, aValue);
}

// The pattern the size texts are written with.
void TQDXBasePackage::SetFormat(const QString& aValue) {
    // The format is kept in the binding, together with the data field, and starts as "0 mm".
    Store(TPackageStored::kLook, fBinding.fFormat, aValue);
}

void TQDXBasePackage::SetNameWidth(const QString& aValue) {
    Store(TPackageStored::kLook, fNameWidth, aValue);
}

void TQDXBasePackage::SetNameLength(const QString& aValue) {
    Store(TPackageStored::kLook, fNameLength, aValue);
}

void TQDXBasePackage::SetNameHeight(const QString& aValue) {
    Store(TPackageStored::kLook, fNameHeight, aValue);
}

TDrillPoint TQDXBasePackage::GetDrillPoint(qsizetype aIndex) const {
    // An index outside the list, negative ones included, gives a default drill point, so callers
    // need not check the count first.
    return aIndex >= 0 && aIndex < NumDrills() ? fShape.DrillPoints[aIndex] : TDrillPoint();
}

TSlot TQDXBasePackage::GetSlot(qsizetype aIndex) const {
    return aIndex >= 0 && aIndex < NumSlots() ? fShape.Slots[aIndex] : TSlot();
}

// --- appearance

void TQDXBasePackage::SetBoxColor(TAlphaColor aValue) {
    Store(TPackageStored::kColor, fBoxColor, aValue);
}

void TQDXBasePackage::SetFontColor(TAlphaColor aValue) {
    Store(TPackageStored::kColor, fFontColor, aValue);
}

// Millimetres to base units, at least 1 mm; an equal value before the minimum leaves it.
void TQDXBasePackage::StoreFontHeight(int32_t& aField, float aValue) {
    const int32_t v = MMToBase(aValue, "FontHeight");
    // The comparison uses the value before the minimum is applied: 0.4 mm is 400, differs from a
    // stored 2500, and is then raised to 1000.
    if (v == aField) return;
    Store(TPackageStored::kFont, aField, std::max(v, 1000));
}

void TQDXBasePackage::SetFontHeightSize(float aValue) {
    StoreFontHeight(fFontHSizes, aValue);
}

void TQDXBasePackage::SetFontHeightBox(float aValue) {
    StoreFontHeight(fFontHBox, aValue);
}

void TQDXBasePackage::SetLineType(TQDLineType aValue) {
    Store(TPackageStored::kLineType, fLineType, aValue);
}

float TQDXBasePackage::GetRadio() const {
    // In label units, through the owner; GetMMRadio gives the same field in millimetres.
    return fOwner->GetVal(fRadio, false);
}

float TQDXBasePackage::GetMMRadio() const {
    return fRadio == 0 ? 0 : FromBase(fRadio);
}

void TQDXBasePackage::SetBaseRadio(int32_t aValue) {
    Store(TPackageStored::kColor, fRadio, aValue);
}

void TQDXBasePackage::SetRadio(float aValue) {
    // Cut to half the height in label units before the conversion: with a height of 30, a request
    // for 20 becomes 15. SetBaseRadio makes no such cut.
    SetBaseRadio(fOwner->SetVal(std::min(aValue, GetHeight() / 2), false, "Radio"));
}

// --- geometry

void TQDXBasePackage::UpdateBounds() {
    BoundsChanged();
    // The two points may lie in either order. Points (80, 10) and (20, 50) give left 20, top 10,
    // right 80 and bottom 50, so width and height do not come out negative.
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    fBoundsRect = TQDXRect::Create(std::min(p1.bX(), p2.bX()), std::min(p1.bY(), p2.bY()),
                                   std::max(p1.bX(), p2.bX()), std::max(p1.bY(), p2.bY()));
}

TQDXBase TQDXBasePackage::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Relies on the ordered rectangle from UpdateBounds, and adds half the extent to the near edge
    // so that two large coordinates are not summed.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

bool TQDXBasePackage::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    return PickOutline(aX, aY, aGap, aFlag);
}

// --- data

void TQDXBasePackage::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    StateCalc();
}

void TQDXBasePackage::FillData(bool aCalc) {
    (void)aCalc;
    // Without a current record the item keeps its own notation and the shape parsed from it.
    if (!FromRecord()) return;
    // Assigned directly, not through SetDat, because SetDat raises a refused notation.
    fData = Shown(fData);
    // A record's bad notation must not stop the fill or the print of the others.
    ParseQuietly();
    // Runs after the parse, so the values are worked out from the record's notation. It also runs
    // when that notation was refused.
    CalcValues(0);
}

// --- inspector rows

void TQDXBasePackage::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersects with the caller's sets, so rows can be taken away here but not added.
    aBase &= TQDXInpectorBaseTypes{
        TQDXInsTypeBase::iyID,   TQDXInsTypeBase::iyLayer,    TQDXInsTypeBase::iy2D,
        TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
        TQDXInsTypeBase::iyData, TQDXInsTypeBase::iyRadio,    TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyPackage};
}

void TQDXBasePackage::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                    TJsonArray& jA) {
    // True for a row that is asked for and not yet in jA, so a row written earlier is not doubled.
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    // The base class writes first; the tests below depend on seeing its rows.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    // The line row needs both sets to agree: the border among the base rows and the line among the
    // item rows.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (wanted(TQDXInsTypeBase::iyRadio)) {
        // The limit is taken at paper size, not at the drawing scale.
        const TQDXMeasure* m = fOwner->Measure();
        // Half the longer side of the paper, so 100000 by 60000 gives 50000; SetRadio cuts
        // further, to the item's own height.
        const int64_t max = std::max(m->BaseWidth() / 2, m->BaseHeight() / 2);
        TJSONUtils::AddPropRadio(jA, 0, max, GetRadio(), 1, DrawScale(), TQDXInsTypeBase::iyRadio,
                                 Units());
    }
    if (aTypes.Contains(TQDXInsType::iyPackage) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyPackage))) {
        // Sizes, colours and fonts are three calls under one test, made before the first of them,
        // so they are written together or not at all.
        TJSONUtils::AddPropSizePackage(jA, fShape.Width, fShape.Length, fShape.Height, fNameWidth,
                                       fNameLength, fNameHeight);
        TJSONUtils::AddPropColsPackage(jA, fFontColor, fBoxColor, fStyle, fBinding.fFormat);
        TJSONUtils::AddPropFontsPackage(jA, FontHeightSize(), FontHeightBox());
    }
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropDataPackage(jA, fBinding.fField, fData, TQDListProp::lpField, 14, 1);
}

// --- inspector slots

TQDXPropValue TQDXBasePackage::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // With a null aNew a slot is read. Otherwise the setter runs first and the stored value is
    // returned, so the caller sees what was kept. A setter that raises gives no return value.
    switch (aProp) {
    case TQDXKindProp::kpPackDat:
        // Raises after storing a notation that does not parse.
        if (aNew) SetDat(PropText(*aNew));
        return Data();
    case TQDXKindProp::kpPackStyle:
        if (aNew) SetStyle(PropEnum<TQDXPackageStyle>(*aNew));
        return PropOrdinal(Style());
    case TQDXKindProp::kpPackFormat:
        if (aNew) SetFormat(PropText(*aNew));
        return GetFormat();
    case TQDXKindProp::kpPackNameWidth:
        if (aNew) SetNameWidth(PropText(*aNew));
        return NameWidth();
    case TQDXKindProp::kpPackNameLength:
        if (aNew) SetNameLength(PropText(*aNew));
        return NameLength();
    case TQDXKindProp::kpPackNameHeight:
        if (aNew) SetNameHeight(PropText(*aNew));
        return NameHeight();
    case TQDXKindProp::kpPackSizeWidth:
        // Edits go through EditSize and not SetSizeWidth, so a notation that gives the width is
        // rewritten with it. If the new text is refused, this raises and the item stays as it was.
        if (aNew) EditSize(u'w', PropFloat(*aNew));
        return SizeWidth();
    case TQDXKindProp::kpPackSizeLength:
        if (aNew) EditSize(u'l', PropFloat(*aNew));
        return SizeLength();
    case TQDXKindProp::kpPackSizeHeight:
        if (aNew) EditSize(u'h', PropFloat(*aNew));
        return SizeHeight();
    case TQDXKindProp::kpPackFontHeightSize:
        // What is returned is the height after the 1 mm minimum, which can be more than was
        // entered.
        if (aNew) SetFontHeightSize(PropFloat(*aNew));
        return FontHeightSize();
    case TQDXKindProp::kpPackFontHeightBox:
        if (aNew) SetFontHeightBox(PropFloat(*aNew));
        return FontHeightBox();
    case TQDXKindProp::kpPackFontColor:
        if (aNew) SetFontColor(PropColor(*aNew));
        return FontColor();
    case TQDXKindProp::kpPackBoxColor:
        if (aNew) SetBoxColor(PropColor(*aNew));
        return BoxColor();
    default:
        // Slots of other item kinds give an empty value and change nothing.
        return {};
    }
}

} // namespace qdx
