// The Nutri-Score panel: defaults, setters and their cuts, the data binding and fill, and the
// inspector rows.

#include "runtime/items/nutri.h"

#include "runtime/core/units.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// None of the panel's own settings records an undo step; the quarter turn does, and places the
// bounds again.
struct TNutriStored {
    static constexpr TQDXStored<TQDXBaseNutri> kLook{};
    static constexpr TQDXStored<TQDXBaseNutri> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                      .report = TQDXReport::rpRepaint,
                                                      .then = &TQDXBaseNutri::UpdateBounds};
};

} // namespace

// The test is case-sensitive: 'c' gives 'A', so a caller that wants lower case accepted
// upper-cases first, as ShownLetter does. A null QChar also gives 'A', which lets callers pass one
// for empty text.
QChar NutriLetter(QChar aValue) {
    return aValue >= u'A' && aValue <= u'E' ? aValue : QChar(u'A');
}

TQDXBaseNutri::TQDXBaseNutri(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itNutriScore, aPreview) {
    IniNutri();
}

TQDXBaseNutri::TQDXBaseNutri(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itNutriScore, aLayer, aPreview) {
    IniNutri();
}

// Both constructors come through here. The fields are assigned directly, not through Store, and
// lengths are in thousandths of a millimetre, so a margin of 2000 is 2 mm.
void TQDXBaseNutri::IniNutri() {
    fMargin = 2000;
    fGap = 0;
    fGapValue = 1000;
    fRadio = 5000;
    fInnerRadio = 1000;
    fValue = u'A';
    fTitle = QStringLiteral("NUTRI-SCORE");
    fShowTitle = true;
    fBlackWhite = false;
    fTitleAlign = TQDXHorzAlign::haLeft;
    fNutriType = TQDXNutriType::ntStyle1;
    const TAlphaColor colors[crCount] = {0xFF00862D, 0xFF5BBF00, 0xFFFFC800, 0xFFFE7000,
                                         0xFFFF0000, 0xFFBDC8D1, 0xFFFFFFFF, 0xFF90EE90};
    // The list follows TColorRole: the five letter cells, then the title, the letters and the
    // selected letter. A role added to the enum needs its colour at the same place here, because
    // the remaining entries would otherwise be zero, which has no alpha.
    std::copy(std::begin(colors), std::end(colors), std::begin(fColors));
    fBinding = {};
    fAscent = 0;
    fDescent = 0;
}

// --- properties

void TQDXBaseNutri::SetNutriType(TQDXNutriType aValue) {
    Store(TNutriStored::kLook, fNutriType, aValue);
}

void TQDXBaseNutri::SetGap(float aValue) {
    // The caller gives millimetres and the field holds base units: 1.5 is stored as 1500, and
    // Gap() divides by 1000 to give 1.5 back.
    Store(TNutriStored::kLook, fGap, MMToBase(aValue, "Gap"));
}

void TQDXBaseNutri::SetGapValue(float aValue) {
    Store(TNutriStored::kLook, fGapValue, MMToBase(aValue, "GapValue"));
}

void TQDXBaseNutri::SetMargin(float aValue) {
    Store(TNutriStored::kLook, fMargin, MMToBase(aValue, "Margin"));
}

float TQDXBaseNutri::GetRadio() const {
    // Answers in label units through the owner, while GetMMRadio divides the same field by 1000
    // and answers in millimetres. Mixing the two gives wrong sizes as soon as the label is not in
    // millimetres.
    return fOwner->GetVal(fRadio, false);
}

void TQDXBaseNutri::SetBaseRadio(int32_t aValue) {
    // Takes base units as they are; the cut to half the height is made in SetRadio before it calls
    // this.
    Store(TNutriStored::kLook, fRadio, aValue);
}

void TQDXBaseNutri::SetRadio(float aValue) {
    // The cut comes before the conversion, because the value and the height are both in label
    // units here. With a height of 30, a request for 20 is stored as 15. The height at the moment
    // of the call counts, so set the size first.
    SetBaseRadio(fOwner->SetVal(std::min(aValue, GetHeight() / 2), false, "Radio"));
}

float TQDXBaseNutri::InnerRadio() const {
    return fOwner->GetVal(fInnerRadio, false);
}

void TQDXBaseNutri::SetInnerRadio(float aValue) {
    // Cut to a twelfth of the panel's width, in label units: with a width of 60, a request for 8
    // becomes 5. The width at the moment of the call counts.
    Store(TNutriStored::kLook, fInnerRadio,
          fOwner->SetVal(std::min(aValue, GetWidth() / 12), false, "InnerRadio"));
}

void TQDXBaseNutri::SetValue(QChar aValue) {
    Store(TNutriStored::kLook, fValue, NutriLetter(aValue));
}

int32_t TQDXBaseNutri::ValChar() const {
    // The stores of fValue in this class keep it within 'A' to 'E', so the default branch stands
    // for 'B' and the result is 0 to 4.
    switch (fValue.unicode()) {
    case u'A':
        return 0;
    case u'C':
        return 2;
    case u'D':
        return 3;
    case u'E':
        return 4;
    default:
        return 1;
    }
}

void TQDXBaseNutri::SetValChar(int32_t aValue) {
    // Index 3 gives 'A' + 3, which is 'D'. Index 0 and anything outside 1 to 4 give 'A', so no bad
    // index can put another character into fValue.
    Store(TNutriStored::kLook, fValue,
          aValue >= 1 && aValue <= 4 ? QChar(u'A' + aValue) : QChar(u'A'));
}

void TQDXBaseNutri::SetTitle(const QString& aValue) {
    Store(TNutriStored::kLook, fTitle, aValue);
}

void TQDXBaseNutri::SetTitleAlign(TQDXHorzAlign aValue) {
    Store(TNutriStored::kLook, fTitleAlign, aValue);
}

void TQDXBaseNutri::SetShowTitle(bool aValue) {
    Store(TNutriStored::kLook, fShowTitle, aValue);
}

void TQDXBaseNutri::SetBlackWhite(bool aValue) {
    Store(TNutriStored::kLook, fBlackWhite, aValue);
}

void TQDXBaseNutri::SetColor(TColorRole aRole, TAlphaColor aValue) {
    Store(TNutriStored::kLook, fColors[aRole], aValue);
}

void TQDXBaseNutri::SetAngle(TQDXAngle aValue) {
    Store(TNutriStored::kAngle, fAngle, aValue);
}

TQDXBase TQDXBaseNutri::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Half the extent is added to the near edge, so the sum of two large coordinates is not
    // formed: edges 1000 and 5000 give 1000 + 2000 = 3000.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- data

QChar TQDXBaseNutri::ShownLetter() const {
    // Without a current record the item's own letter stands. With one, the first character of the
    // upper-cased text decides: "b+" gives 'B', "good" gives 'G' and so 'A', and empty text also
    // gives 'A'.
    if (!FromRecord()) return fValue;
    const QString value = Shown(QString()).toUpper();
    return NutriLetter(value.isEmpty() ? QChar() : value.front());
}

void TQDXBaseNutri::FillData(bool aCalc) {
    (void)aCalc;
    // The letter is copied into fValue because WriteSVG and ValChar read that field and do not ask
    // for the record. It is assigned directly, so a fill does not pass through Store as an edit
    // does.
    fValue = ShownLetter();
}

// --- inspector rows

void TQDXBaseNutri::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Both sets are intersected with the caller's, so this can remove rows but not add any that
    // the caller left out.
    aBase &= TQDXInpectorBaseTypes{
        TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer,    TQDXInsTypeBase::iy2D,
        TQDXInsTypeBase::iyBack,  TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
        TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyData,     TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyNutriScore};
}

void TQDXBaseNutri::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    // A row is written when it is asked for and jA does not hold one of its kind yet, which keeps
    // rows from being doubled when several sources fill the same array.
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    // The base class goes first, so the tests below already see the rows it added.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) {
        // The limit is taken at paper size, not at the drawing scale.
        const TQDXMeasure* m = fOwner->Measure();
        // Half the longer side of the paper: 100000 by 60000 base units gives 50000. SetRadio
        // still cuts an entered value to half the panel's own height.
        const int64_t max = std::max(m->BaseWidth() / 2, m->BaseHeight() / 2);
        TJSONUtils::AddPropRadio(jA, 0, max, GetRadio(), 3, 1, TQDXInsTypeBase::iyBorder,
                                 TQDXUnits::unMM);
    }
    if (aTypes.Contains(TQDXInsType::iyNutriScore) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyNutriScore)))
        TJSONUtils::AddPropNutri(jA, fTitle, Margin(), Gap(), GapValue(), InnerRadio(),
                                 fColors[crValue], fColors[crTitle], fColors[crChar], fColors[crA],
                                 fColors[crB], fColors[crC], fColors[crD], fColors[crE], fShowTitle,
                                 fBlackWhite);
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropDataNutri(jA, fBinding.fField, 1, 2, ValChar());
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropNutriAngle(jA, fAngle, fNutriType);
}

// --- inspector slots

TQDXPropValue TQDXBaseNutri::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // The eight colour slots share this: it stores when a new value is given, then reads the role
    // back.
    const auto color = [&](TColorRole aRole) -> TQDXPropValue {
        if (aNew) SetColor(aRole, PropColor(*aNew));
        return Color(aRole);
    };
    // A null aNew is a plain read. Otherwise the value is stored first and then read back, so the
    // caller gets what the setter kept, such as an inner radius already cut to a twelfth of the
    // width.
    switch (aProp) {
    case TQDXKindProp::kpNutriTitle:
        if (aNew) SetTitle(PropText(*aNew));
        return Title();
    case TQDXKindProp::kpNutriMargin:
        if (aNew) SetMargin(PropFloat(*aNew));
        return Margin();
    case TQDXKindProp::kpNutriGap:
        if (aNew) SetGap(PropFloat(*aNew));
        return Gap();
    case TQDXKindProp::kpNutriGapValue:
        if (aNew) SetGapValue(PropFloat(*aNew));
        return GapValue();
    case TQDXKindProp::kpNutriInnerRadio:
        if (aNew) SetInnerRadio(PropFloat(*aNew));
        return InnerRadio();
    case TQDXKindProp::kpNutriValueColor:
        return color(crValue);
    case TQDXKindProp::kpNutriTitleColor:
        return color(crTitle);
    case TQDXKindProp::kpNutriCharColor:
        return color(crChar);
    case TQDXKindProp::kpNutriAColor:
        return color(crA);
    case TQDXKindProp::kpNutriBColor:
        return color(crB);
    case TQDXKindProp::kpNutriCColor:
        return color(crC);
    case TQDXKindProp::kpNutriDColor:
        return color(crD);
    case TQDXKindProp::kpNutriEColor:
        return color(crE);
    case TQDXKindProp::kpNutriShowTitle:
        if (aNew) SetShowTitle(PropBool(*aNew));
        return ShowTitle();
    case TQDXKindProp::kpNutriBlackWhite:
        if (aNew) SetBlackWhite(PropBool(*aNew));
        return BlackWhite();
    case TQDXKindProp::kpNutriValChar:
        if (aNew) SetValChar(ListEntry(PropInt(*aNew), 4));
        return ValChar();
    case TQDXKindProp::kpNutriType:
        if (aNew) SetNutriType(PropEnum<TQDXNutriType>(*aNew));
        return PropOrdinal(NutriType());
    default:
        // A slot that belongs to another kind of item gives an empty value, and aNew is ignored.
        return {};
    }
}

} // namespace qdx
