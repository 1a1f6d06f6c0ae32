// The single-line text kind: defaults, setters, binding and bounds.

#include "runtime/items/text.h"

#include "runtime/core/units.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// The whole item: undone, the text set back would fix the binding the text keeps.
void UndoTextWithBinding(TQDXBaseItem& aItem) {
    TQDXTxtCmd::AddCommand(&aItem, TQDXTxtSlot::tsText, true);
}

// A text's box follows its measures (the font, the text) and its placement about the anchor (the
// paddings, the alignments, the turn).
struct TTextStored {
    // Colours and the fill flag name an undo step but neither rpCalc nor UpdateBounds, because
    // they change neither the measured size nor the place of the box.
    static constexpr TQDXStored<TQDXBaseText> kBackColor{.undo = UndoColor<TQDXColorSlot::csBack>};
    static constexpr TQDXStored<TQDXBaseText> kFontColor{.undo = UndoColor<TQDXColorSlot::csFont>};
    static constexpr TQDXStored<TQDXBaseText> kFilled{.undo = UndoBool<TQDXBoolSlot::bsFilled>};
    // Bold and italic change the width of the glyphs, so both ask for rpCalc; underline below
    // leaves the advance of the text alone and does not.
    static constexpr TQDXStored<TQDXBaseText> kBold{.undo = UndoBool<TQDXBoolSlot::bsBold>,
                                                    .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseText> kItalic{.undo = UndoBool<TQDXBoolSlot::bsItalic>,
                                                      .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseText> kUnderline{.undo =
                                                             UndoBool<TQDXBoolSlot::bsUnderline>};
    // Kept and saved, drawn by none of the outputs.
    static constexpr TQDXStored<TQDXBaseText> kStrikeout{.reach = TQDXReach::rcNone};
    static constexpr TQDXStored<TQDXBaseText> kFontName{.undo = UndoText<TQDXTxtSlot::tsFontName>,
                                                        .report = TQDXReport::rpCalc};
    // The font height and the horizontal scale.
    static constexpr TQDXStored<TQDXBaseText> kMeasured{.report = TQDXReport::rpCalc};
    // SetRadio uses this entry and SetBaseRadio the next one. Both write fRadio, but only the
    // second names a repaint.
    static constexpr TQDXStored<TQDXBaseText> kRadio{};
    static constexpr TQDXStored<TQDXBaseText> kBaseRadio{.report = TQDXReport::rpRepaint};
    // Paddings and alignments leave fWidth and fHeight valid, so running UpdateBounds on the
    // existing measures is enough.
    static constexpr TQDXStored<TQDXBaseText> kPlaced{.then = &TQDXBaseText::UpdateBounds};
    static constexpr TQDXStored<TQDXBaseText> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                     .report = TQDXReport::rpRepaint,
                                                     .then = &TQDXBaseText::UpdateBounds};
    // SetText picks among this entry and the two below: the text alone is recorded for an unbound
    // item, the item with its binding for a bound one, and no undo step is named when only the
    // shown text differs.
    static constexpr TQDXStored<TQDXBaseText> kText{.undo = UndoText<TQDXTxtSlot::tsText>,
                                                    .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseText> kBoundText{.undo = UndoTextWithBinding,
                                                         .report = TQDXReport::rpCalc};
    // The same text, shown anew.
    static constexpr TQDXStored<TQDXBaseText> kShown{.report = TQDXReport::rpCalc};
};

} // namespace

TQDXBaseText::TQDXBaseText(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBoundItem(aOwner, TQDXItemType::itText, aPreview) {
    IniText();
}

TQDXBaseText::TQDXBaseText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBoundItem(aOwner, TQDXItemType::itText, aLayer, aPreview) {
    IniText();
}

// Both constructors end here. fRadio and the measures fWidth and fHeight are not set, so they hold
// the zeros of their member initialisers; calling this on a text already in use would leave their
// old values in place.
void TQDXBaseText::IniText() {
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fBackColor = 0xFFFFFFFF;
    fFill = false;
    fText.clear();
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
    fPaddingX = fPaddingY = 0;
    fBinding = {};
    // Base units, 1000 to the millimetre: GetFontHeight reports this as 10 mm.
    fFontHeight = 10000;
    fScaleX = 1;
    fRatio = 1;
    dText.clear();
    fDispWidth = 0;
    // A new text has no frame.
    fPenWidth = 0;
}

// --- colours, flags and font

void TQDXBaseText::SetBackColor(TAlphaColor aValue) {
    Store(TTextStored::kBackColor, fBackColor, aValue);
}

void TQDXBaseText::SetFontColor(TAlphaColor aValue) {
    Store(TTextStored::kFontColor, fFontColor, aValue);
}

void TQDXBaseText::SetFilled(bool aValue) {
    Store(TTextStored::kFilled, fFill, aValue);
}

void TQDXBaseText::SetBold(bool aValue) {
    Store(TTextStored::kBold, fBold, aValue);
}

void TQDXBaseText::SetItalic(bool aValue) {
    Store(TTextStored::kItalic, fItalic, aValue);
}

void TQDXBaseText::SetUnderline(bool aValue) {
    Store(TTextStored::kUnderline, fUnderline, aValue);
}

// Unlike the other flags this goes through Change directly, so it has to return early on an equal
// value and set fChanged itself inside the step.
void TQDXBaseText::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    Change(TTextStored::kStrikeout, [&] {
        fStrikeout = aValue;
        fChanged = true;
    });
}

void TQDXBaseText::SetFontName(const QString& aValue) {
    Store(TTextStored::kFontName, fFontName, aValue);
}

float TQDXBaseText::GetFontHeight() const {
    return static_cast<float>(fFontHeight / 1000.0);
}

// The height is kept in base units and never falls below 1000, which is 1 mm: a request for 0.4 mm
// gives 400 and is stored as 1000.
void TQDXBaseText::SetFontHeight(float aValue) {
    Store(TTextStored::kMeasured, fFontHeight, std::max(MMToBase(aValue, "FontHeight"), 1000));
}

float TQDXBaseText::ScaleXInRange(float aValue) {
    // Not a number keeps the glyphs as designed; SVG divides by the scale.
    if (std::isnan(aValue)) return 1;
    // The limits come after the test for not a number, since such a value fails both comparisons
    // and would be returned as it is. Zero and negative scales become 0.4, so no divisor of zero
    // is left.
    if (aValue >= 2) return 2;
    if (aValue <= 0.4f) return 0.4f;
    return aValue;
}

void TQDXBaseText::SetScaleX(float aValue) {
    Store(TTextStored::kMeasured, fScaleX, ScaleXInRange(aValue));
}

// --- frame, paddings, alignment and turn

float TQDXBaseText::GetRadio() const {
    return static_cast<float>(fRadio / 1000.0);
}

// The radius is limited to half the measured text height, paddings not counted: with fHeight at
// 6000, a request for 4 mm (4000) is stored as 3000.
void TQDXBaseText::SetRadio(float aValue) {
    int32_t value = MMToBase(aValue, "Radio");
    // Before the first measurement there is no height to limit the radius.
    if (fHeight > 0) value = std::min(value, fHeight / 2);
    Store(TTextStored::kRadio, fRadio, value);
}

// Takes base units and stores them as given, without the half-height limit that SetRadio applies.
void TQDXBaseText::SetBaseRadio(int32_t aValue) {
    Store(TTextStored::kBaseRadio, fRadio, aValue);
}

float TQDXBaseText::GetPaddingX() const {
    return static_cast<float>(fPaddingX / 1000.0);
}

float TQDXBaseText::GetPaddingY() const {
    return static_cast<float>(fPaddingY / 1000.0);
}

// A negative padding is stored as 0, so the box cannot become smaller than the measured text.
void TQDXBaseText::SetPaddingX(float aValue) {
    Store(TTextStored::kPlaced, fPaddingX, std::max(MMToBase(aValue, "PaddingX"), 0));
}

void TQDXBaseText::SetPaddingY(float aValue) {
    Store(TTextStored::kPlaced, fPaddingY, std::max(MMToBase(aValue, "PaddingY"), 0));
}

void TQDXBaseText::SetHorzAlign(TQDXHorzAlign aValue) {
    Store(TTextStored::kPlaced, fHorzAlign, aValue);
}

void TQDXBaseText::SetVertAlign(TQDXVertAlign aValue) {
    Store(TTextStored::kPlaced, fVertAlign, aValue);
}

void TQDXBaseText::SetAngle(TQDXAngle aValue) {
    Store(TTextStored::kAngle, fAngle, aValue);
}

// --- text and binding

QString TQDXBaseText::ShownFor(const QString& aText) const {
    // aText is ignored while a binding exists. SetText, BindingSet, ReadData and ReadJson all get
    // the shown text from here, so an edited item and one read back agree.
    return fBinding.IsBound() ? fBinding.fField : aText;
}

void TQDXBaseText::SetText(const QString& aValue) {
    // Typing over a bound text fixes it, but only while bindings are in effect; the step then
    // records the whole item (UndoTextWithBinding).
    const bool bound = FillType() != TQDXFillType::ftNone;
    // Emptying a bound text does not unbind it: fText becomes empty, the binding stays and its
    // field name is shown.
    const bool unbinds = bound && !aValue.isEmpty();
    // A text that stays bound shows its binding's name, as the document read back shows it.
    const QString shown = unbinds ? aValue : ShownFor(aValue);
    // BindingSet copies the field name into fText, so typing exactly that name gives an equal
    // string. It must still count as a change, or the binding would remain.
    const bool same = aValue == fText && !unbinds;
    // The shown text is compared too: after FillData dText may hold a record's value while fText
    // is unchanged, and setting the same text again must bring back what the item shows without
    // data.
    if (same && dText == shown) return;
    const auto& prop = same    ? TTextStored::kShown
                       : bound ? TTextStored::kBoundText
                               : TTextStored::kText;
    Change(prop, [&] {
        fText = aValue;
        if (unbinds) {
            // The binding and aIsData change together; a flag left set would make the
            // display-width code go on treating the fixed text as data.
            fBinding.Unbind();
            aIsData = false;
        }
        dText = shown;
    });
}

void TQDXBaseText::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    // A bound text shows its binding's name until data is filled in, and keeps it as its fixed
    // text once unbound.
    dText = ShownFor(fText);
    // For an unbound text ShownFor returned fText itself, so this assignment changes nothing; for
    // a bound one the field name replaces the former fixed text.
    fText = dText;
    StateCalc();
    if (fState == TQDXItemState::isSelected) NotifyUpdate(TQDChange::chChText);
}

// Only dText receives the record's value. fText keeps the field name, and that is what WriteData
// and WriteJson save. Without aCalc the measures still belong to the previous text, so the caller
// has to see to measuring.
void TQDXBaseText::FillData(bool aCalc) {
    if (!FromRecord()) return;
    dText = Shown(dText);
    if (aCalc) CalcValues(1);
}

// --- geometry

void TQDXBaseText::UpdateBounds() {
    // Point 2 is the unturned far corner: point 1 plus the scaled size and both paddings. With
    // scale 1, point 1 at x 5000, fWidth 20000 and fPaddingX 1000 it lies at x 27000. The 64-bit
    // scale keeps the products from overflowing 32 bits.
    const int64_t s = DrawScale();
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(2, p1.bX() + s * fWidth + s * fPaddingX * 2,
              p1.bY() + s * fHeight + s * fPaddingY * 2);
    // Must follow PlaceBase, as the box is built from the point 2 just set.
    PlaceBounds();
    TQDXBaseItem::UpdateBounds();
}

bool TQDXBaseText::Blank() const {
    return fText.isEmpty() && (fBoundsRect.GetWidth() <= 0 || fBoundsRect.GetHeight() <= 0);
}

void TQDXBaseText::PlaceBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The box starts from the unturned points each time and AdjustRect then aligns and turns it in
    // place. The points themselves stay unturned, so a repeated call does not turn the box twice.
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    AdjustRect(fBoundsRect, fHorzAlign, fVertAlign, fAngle);
}

float TQDXBaseText::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    // The reference point comes from the turned box and the alignments, so the point index plays
    // no part.
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBaseText::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

// Measured on the placed box, so paddings count and a quarter turn is included; fHeight is the
// bare text height.
float TQDXBaseText::GetHeight() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Bottom - fBoundsRect.Top), false);
}

float TQDXBaseText::GetWidth() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Right - fBoundsRect.Left), false);
}

TQDXSPoint TQDXBaseText::Position(const TQDXBaseDraw& aDraw) const {
    const TQDXPto p1 = GetPoint(1);
    return TQDXSPoint{p1.DrawX(aDraw), p1.DrawY(aDraw)};
}

TQDXBase TQDXBaseText::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Halves the extent in whole units, rounding down: Left 10 and Right 15 give 12.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

void TQDXBaseText::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                            int64_t& aBottom) const {
    // The full box is used, even when the display width cuts what the editor shows.
    FitRect(fBoundsRect, aLeft, aRight, aTop, aBottom);
}

// --- inspector rows

void TQDXBaseText::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    (void)aTypes;
    // The intersection can only take rows away; a row the caller did not pass in is not added.
    aBase &= TQDXInpectorBaseTypes{
        TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,        TQDXInsTypeBase::iyFont,
        TQDXInsTypeBase::iy1D,      TQDXInsTypeBase::iyBack,         TQDXInsTypeBase::iyBorder,
        TQDXInsTypeBase::iyAngle,   TQDXInsTypeBase::iyData,         TQDXInsTypeBase::iyRadio,
        TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyAlignHorzVert};
}

void TQDXBaseText::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    const auto wanted = [&](TQDXInsTypeBase aType) {
        // A row already in jA is not added again, so several items can share one array.
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    // The base class adds its rows first, so that wanted sees them in the checks below.
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) AddCornerRadiusRow(jA, *fOwner, GetRadio());
    if (wanted(TQDXInsTypeBase::iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    // The scale is rounded for the row only; fScaleX keeps its full value.
    if (wanted(TQDXInsTypeBase::iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), static_cast<float>(Round2(fScaleX)),
                                fFontColor, fBold, fItalic, fUnderline, 1, 1, 2, 2, 4, 5, 6);
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false);
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropData(jA, fBinding.fField, fBinding.fFormat, TQDListProp::lpField, 1, 2);
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}

} // namespace qdx
