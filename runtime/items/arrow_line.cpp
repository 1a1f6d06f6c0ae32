// The arrow line kind: defaults, setters, the shown text, binding and geometry.

#include "runtime/items/arrow_line.h"

#include "runtime/core/units.h"
#include "runtime/data/number_format.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/point_chain.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo_props.h"

#include <QLocale>

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// A text typed over a bound line drops the binding, which its undo step gives back.
void UndoArrowTextUnbinding(TQDXBaseItem& aItem) {
    TQDXTxtCmd::AddCommand(&aItem, TQDXTxtSlot::tsArrowText, true);
}

// What changes the shown text or its size lays the text out again (the line broken about it).
struct TArrowLineStored {
    // The line type has no part in the size of the text, so a repaint is enough.
    static constexpr TQDXStored<TQDXBaseArrowLine> kLineType{
        .undo = UndoEnum<TQDXEnumSlot::esLineType>, .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseArrowLine> kFontColor{
        .undo = UndoColor<TQDXColorSlot::csFont>, .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseArrowLine> kFontName{
        .undo = UndoText<TQDXTxtSlot::tsFontName>, .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseArrowLine> kBold{.undo = UndoBool<TQDXBoolSlot::bsBold>,
                                                         .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseArrowLine> kItalic{.undo = UndoBool<TQDXBoolSlot::bsItalic>,
                                                           .report = TQDXReport::rpCalc};
    // Underlining leaves the widths of the characters as they are, so unlike bold and italic it
    // asks for no new layout.
    static constexpr TQDXStored<TQDXBaseArrowLine> kUnderline{
        .undo = UndoBool<TQDXBoolSlot::bsUnderline>, .report = TQDXReport::rpRepaint};
    // Carries no undo function. It serves the font height, the text position, the measure flag and
    // a held text that is only shown again.
    static constexpr TQDXStored<TQDXBaseArrowLine> kLayout{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseArrowLine> kText{.undo = UndoText<TQDXTxtSlot::tsArrowText>,
                                                         .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseArrowLine> kTextUnbinding{.undo = UndoArrowTextUnbinding,
                                                                  .report = TQDXReport::rpCalc};
};

} // namespace

TQDXBaseArrowLine::TQDXBaseArrowLine(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBoundItem(aOwner, TQDXItemType::itArrowLine, aPreview), TQDXTerminators(this) {
    // Both constructors end in IniArrowLine, so a default set there holds with or without a given
    // layer.
    IniArrowLine();
}

TQDXBaseArrowLine::TQDXBaseArrowLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBoundItem(aOwner, TQDXItemType::itArrowLine, aLayer, aPreview), TQDXTerminators(this) {
    IniArrowLine();
}

// Many of these values repeat the member initialisers in the class. The two must be kept alike,
// and the values set here are the ones that last, since this runs after the initialisers.
void TQDXBaseArrowLine::IniArrowLine() {
    fLineType = TQDLineType::iiSolid;
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fText.clear();
    fDText.clear();
    fTextPos = TQDXTextPos::tpAbove;
    fTextMeasure = false;
    fBinding = {};
    fAscent = fDescent = fTxtWidth = 0;
    // In base units, 1000 to the millimetre: 3500 is a height of 3.5 mm.
    fFontHeight = 3500;
    fRatio = 1.0;
    fAngleText = 0;
    fTxtX = fTxtY = fPTxtX = fPTxtY = 0;
    IniTerminators();
}

// --- style and font

void TQDXBaseArrowLine::SetLineType(TQDLineType aValue) {
    Store(TArrowLineStored::kLineType, fLineType, aValue);
}

void TQDXBaseArrowLine::SetFontColor(TAlphaColor aValue) {
    Store(TArrowLineStored::kFontColor, fFontColor, aValue);
}

void TQDXBaseArrowLine::SetFontName(const QString& aValue) {
    Store(TArrowLineStored::kFontName, fFontName, aValue);
}

void TQDXBaseArrowLine::SetBold(bool aValue) {
    Store(TArrowLineStored::kBold, fBold, aValue);
}

void TQDXBaseArrowLine::SetItalic(bool aValue) {
    Store(TArrowLineStored::kItalic, fItalic, aValue);
}

void TQDXBaseArrowLine::SetUnderline(bool aValue) {
    Store(TArrowLineStored::kUnderline, fUnderline, aValue);
}

float TQDXBaseArrowLine::GetFontHeight() const {
    return GetBaseValue(fFontHeight);
}

void TQDXBaseArrowLine::SetFontHeight(float aValue) {
    // The floor is applied before Store, so the value compared and kept is the final one: a height
    // that converts to 400 base units is held as 1000.
    Store(TArrowLineStored::kLayout, fFontHeight, std::max(MMToBase(aValue, "FontHeight"), 1000));
}

// --- text

void TQDXBaseArrowLine::SetText(const QString& aValue) {
    // An empty text never unbinds, so clearing the text of a bound line keeps its binding.
    const bool unbinds = FillType() != TQDXFillType::ftNone && !aValue.isEmpty();
    // The text it holds and shows, and no binding to fix: nothing changes.
    if (aValue == fText && !unbinds && fDText == fText) return;
    // The text it holds, only shown again, records no step.
    const TQDXStored<TQDXBaseArrowLine>& prop = unbinds           ? TArrowLineStored::kTextUnbinding
                                                : aValue != fText ? TArrowLineStored::kText
                                                                  : TArrowLineStored::kLayout;
    // For example, typing "Total" over a line that shows its field name takes kTextUnbinding:
    // fText becomes "Total", the binding goes, and fDText becomes "Total" as well. On an unbound
    // line that holds "Sum" the same input takes kText and leaves the binding alone.
    Change(prop, [&] {
        fText = aValue;
        // Typing a text over a bound line fixes it, but only while bindings are in effect.
        if (unbinds) {
            // The binding and aIsData change together, as they do on loading, where the flag is
            // derived from the binding.
            fBinding.Unbind();
            aIsData = false;
        }
        // The shown text follows at once. On a measuring line CalcValues later replaces it with
        // the length.
        fDText = fText;
    });
}

void TQDXBaseArrowLine::SetTextMeasure(bool aValue) {
    Store(TArrowLineStored::kLayout, fTextMeasure, aValue);
}

void TQDXBaseArrowLine::SetTextPos(TQDXTextPos aValue) {
    // Setting the position it already has leaves the angle untouched and reports nothing.
    if (aValue == fTextPos) return;
    Change(TArrowLineStored::kLayout, [&] {
        fTextPos = aValue;
        // These two positions fix the angle whatever the slope of the line: 0 for tpHorz and minus
        // a quarter turn for tpVert. The other positions keep the current angle here.
        if (aValue == TQDXTextPos::tpHorz) fAngleText = 0;
        if (aValue == TQDXTextPos::tpVert) fAngleText = -1.5707964f;
    });
}

QString TQDXBaseArrowLine::MeasuredText() const {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The real length: a drawing at scale 1:10 shows what the drawn object measures.
    const int64_t length = TDraw2D::Distance(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    const TQDXUnits units = Units();
    // The format and the unit switch belong to the label, so the item needs an owner with a
    // measure before this is called.
    const TQDXMeasure& sheet = *fOwner->Measure();
    // With no format set, two decimals are shown: a length of 12.5 in the display unit gives 12.50
    // where the locale uses a point, followed by a space and the symbol if the sheet includes
    // units.
    const QString pattern = sheet.Format().isEmpty() ? QStringLiteral("0.00") : sheet.Format();
    QString text =
        FormatFloat(pattern, GetValue(length, units), TQDXFormatSettings::FromLocale(QLocale()));
    if (sheet.IncludeUnit()) text += QLatin1Char(' ') + SymUnit(units, false);
    return text;
}

void TQDXBaseArrowLine::CalcValues(int16_t aMode) {
    (void)aMode;
    // The order decides what is shown: a measured length comes before a binding, and a binding
    // before the fixed text.
    if (fTextMeasure) fDText = MeasuredText();
    // A bound line keeps showing its binding's name (or its data) whether data is linked or not.
    else if (fDText != fText && !fBinding.IsBound())
        fDText = fText;
}

// --- data

void TQDXBaseArrowLine::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    // The line shows its binding's name until data is filled in.
    if (fBinding.IsBound()) fDText = fBinding.fField;
    // If the binding was just removed, fDText still holds the former text at this point.
    // CalcValues finds no binding and puts fText back.
    StateCalc();
}

void TQDXBaseArrowLine::FillData(bool aCalc) {
    // Without a value to take from a record the shown text stays, which on a bound line may be the
    // field name set by BindingSet.
    if (!FromRecord()) return;
    fDText = Shown(fDText);
    // CalcValues runs after the data is in place, so a line with fTextMeasure set ends up showing
    // its length and not the data.
    if (aCalc) CalcValues(1);
}

// --- geometry: points 1 and 2 alone

void TQDXBaseArrowLine::UpdateBounds() {
    TQDXBaseItem::UpdateBounds();
    // Moving an end changes the measured length and the place of the text, so new bounds also call
    // for a calculation.
    StateCalc();
}

bool TQDXBaseArrowLine::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The slanted case below measures the distance to the endless line through both points.
    // Rejecting clicks beyond the ends rests on this base test.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const int64_t dx = p2.bX() - p1.bX(), dy = p2.bY() - p1.bY();
    // An upright line checks only the position along it and leaves the sideways distance to the
    // base test. A line whose points coincide also returns here, so the division below never meets
    // a zero length.
    if (dx == 0) return ValInRange(aY, p1.bY(), p2.bY());
    if (dy == 0) return ValInRange(aX, p1.bX(), p2.bX());
    // In doubles: the products of coordinates far out on the sheet would overflow 64 bits, and
    // those of any real drawing stay exact.
    const double num =
        std::fabs(double(dy) * double(aX) - double(dx) * double(aY) +
                  double(p2.bX()) * double(p1.bY()) - double(p2.bY()) * double(p1.bX()));
    // For points (0,0) and (300,400) and a click at (30,0), num is 400 * 30 = 12000 and the length
    // 500, so the distance is 24: a hit with a gap of 24, a miss with 23.
    const double dist = num / std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    return RoundHalfEven(dist) <= aGap;
}

bool TQDXBaseArrowLine::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                   TQDXRef& aRef) {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // SnapTo runs only once the point is known to be within the gap, so a miss makes no call that
    // could set aRef.
    const auto snap = [&](int64_t x, int64_t y) {
        return NearCentre(aX, aY, x, y, aGap) && SnapTo(aRef, x, y, TQDRefType::rtyRect);
    };
    switch (aSnap) {
    case TQDXSnap::snMiddle: {
        const TQDXBase c = CenterPoint();
        return snap(c.X, c.Y);
    }
    case TQDXSnap::snEnd:
        // Point 1 is tried first and wins when both ends lie within the gap, as on a very short
        // line.
        return snap(p1.bX(), p1.bY()) || snap(p2.bX(), p2.bY());
    default:
        return false;
    }
}

// Each set terminator widens the extents around both ends by its size.
void TQDXBaseArrowLine::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                                 int64_t& aBottom) const {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const auto end = [&](TQDXTermType aType, int32_t aSize, const TQDXPto& aPlain) {
        // An end without a terminator adds only its own point, with no margin. As the two calls
        // below pass different points, both ends are covered whichever terminators are set.
        if (aType == TQDXTermType::ttNone) {
            point_chain::Widen(aPlain.bX(), aPlain.bY(), 0, aLeft, aRight, aTop, aBottom);
            return;
        }
        for (const TQDXPto& p : {p1, p2})
            point_chain::Widen(p.bX(), p.bY(), aSize, aLeft, aRight, aTop, aBottom);
    };
    end(fFromType, fSizeFrom, p1);
    end(fToType, fSizeTo, p2);
}

// The midpoint of the segment, halved toward zero, as the line answers.
TQDXBase TQDXBaseArrowLine::CenterPoint() const {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The result depends on the direction for odd lengths: from 0 to 5 it is 0 + 2 = 2, from 5 to
    // 0 it is 5 - 2 = 3. Halving the difference also avoids adding two large coordinates.
    return TQDXBase::Create(p1.bX() + (p2.bX() - p1.bX()) / 2, p1.bY() + (p2.bY() - p1.bY()) / 2);
}

// --- inspector rows

void TQDXBaseArrowLine::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The sets are narrowed, not assigned. Passing the same sets through several items leaves the
    // groups they have in common.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,     TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyFont,   TQDXInsTypeBase::iyTwoPoint,
                                   TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyData,
                                   TQDXInsTypeBase::iySize};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink, TQDXInsType::iyArrowLine};
}

void TQDXBaseArrowLine::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                      TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    // Both tests also look into jA, so a group that is already listed, for instance by the base
    // call above, is not added a second time.
    const auto wantedBase = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    const auto wanted = [&](TQDXInsType aType) {
        return aTypes.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindItem, Ord(aType));
    };
    // This row needs a member from each set, so removing either iyBorder or iyLine hides it.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (wantedBase(TQDXInsTypeBase::iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), 0.0f, fFontColor, fBold, fItalic,
                                fUnderline, 1, 1, 0, 2, 4, 5, 6);
    if (wanted(TQDXInsType::iyLink))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 3, 4, 3, 4);
    if (wantedBase(TQDXInsTypeBase::iySize))
        TJSONUtils::AddPropSize(jA, GetSizeFrom(), GetSizeTo(), 1, 2);
    if (wanted(TQDXInsType::iyArrowLine))
        TJSONUtils::AddPropArrowLine(jA, fTextPos, fText, fTextMeasure);
    if (wantedBase(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropData(jA, fBinding.fField, fBinding.fFormat, TQDListProp::lpField, 1, 2);
}

// --- inspector slots

TQDXPropValue TQDXBaseArrowLine::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // A null aNew only reads. Otherwise the setter runs first and the value returned is the one
    // held afterwards, so the caller sees what was really stored. A slot this kind does not have
    // gives an empty value.
    switch (aProp) {
    case TQDXKindProp::kpTextMeasure:
        if (aNew) SetTextMeasure(PropBool(*aNew));
        return TextMeasure();
    case TQDXKindProp::kpArrowTextPos:
        if (aNew) SetTextPos(PropEnum<TQDXTextPos>(*aNew));
        return PropOrdinal(TextPos());
    default:
        return {};
    }
}

} // namespace qdx
