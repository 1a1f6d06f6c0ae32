// The paragraph kind: defaults, setters, binding and bounds.

#include "runtime/items/paragraph.h"

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include "runtime/core/msg.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/items/txt_lines_records.h"
#include "runtime/model/measure.h"
#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// The lines are wrapped again for whatever they are laid out by: the font, the paddings, the
// alignments, the interline factor, the text.
struct TParaStored {
    // Each entry tells Store or Change how to treat one property: its undo record, what to report
    // afterwards and, for the angle, a further call. A member left out keeps the default of
    // TQDXStored.
    static constexpr TQDXStored<TQDXBasePara> kFontName{.undo = UndoText<TQDXTxtSlot::tsFontName>,
                                                        .report = TQDXReport::rpCalc};
    // A colour moves no line break, so unlike the font name it asks for no new calculation. The
    // underline below is treated the same way.
    static constexpr TQDXStored<TQDXBasePara> kFontColor{.undo = UndoColor<TQDXColorSlot::csFont>};
    static constexpr TQDXStored<TQDXBasePara> kBold{.undo = UndoBool<TQDXBoolSlot::bsBold>,
                                                    .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePara> kItalic{.undo = UndoBool<TQDXBoolSlot::bsItalic>,
                                                      .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePara> kUnderline{.undo =
                                                             UndoBool<TQDXBoolSlot::bsUnderline>};
    // Kept and saved, drawn by none of the outputs.
    static constexpr TQDXStored<TQDXBasePara> kStrikeout{.reach = TQDXReach::rcNone};
    // Shared by the font height, the interline factor, the paddings and both alignments. It names
    // no undo record of its own.
    static constexpr TQDXStored<TQDXBasePara> kLaidOut{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBasePara> kRadio{};
    // The radius has two entries because it has two setters: the one in base units asks for a
    // repaint, the one in display units keeps the default report.
    static constexpr TQDXStored<TQDXBasePara> kBaseRadio{.report = TQDXReport::rpRepaint};
    // A turn can change the box, so the bounds are worked out again once the angle is stored.
    static constexpr TQDXStored<TQDXBasePara> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                     .report = TQDXReport::rpCalc,
                                                     .then = &TQDXBasePara::UpdateBounds};
    // How the printed box follows the text: the views draw the box as it stands.
    static constexpr TQDXStored<TQDXBasePara> kPrintedBox{.reach = TQDXReach::rcNone};
    static constexpr TQDXStored<TQDXBasePara> kText{.undo = UndoText<TQDXTxtSlot::tsText>,
                                                    .report = TQDXReport::rpCalc};
};

} // namespace

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itPara, aPreview) {}

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itPara, aLayer, aPreview) {}

// Kinds built on the paragraph pass their own type number here. IniPara runs after the base
// constructor, so its values for inherited fields, such as the pen width, are the ones that stay.
TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
    : TQDXBound2DItem(aOwner, aType, aPreview) {
    IniPara();
}

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer,
                           bool aPreview)
    : TQDXBound2DItem(aOwner, aType, aLayer, aPreview) {
    IniPara();
}

// Assigns the fields directly instead of through Store, so setting the defaults makes no undo
// record and sends no report. It is public and sets every value anew, without relying on the
// member initialisers.
void TQDXBasePara::IniPara() {
    fRadio = 0;
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
    fPaddingX = fPaddingY = 0;
    fBinding = {};
    fIncHeight = fDecHeight = false;
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fText.clear();
    fAscent = fDescent = fPosUnderline = 0;
    // Lengths are kept in thousandths of a millimetre, so this is 10 mm.
    fFontHeight = 10000;
    fInterline = 1.0f;
    fLineSize = 0;
    fRatio = 1.0;
    aTxtPoints.clear();
    fResize = true;
    // A new paragraph has no frame line.
    fPenWidth = 0;
}

// These are measured results, not edits, so they are assigned without Store. A report from here
// would ask for the very calculation that delivers them.
void TQDXBasePara::SetFontMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                                  int32_t aLineSize, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fPosUnderline = aPosUnderline;
    fLineSize = aLineSize;
    fRatio = aRatio;
}

// --- font

void TQDXBasePara::SetFontName(const QString& aValue) {
    Store(TParaStored::kFontName, fFontName, aValue);
}

void TQDXBasePara::SetFontColor(TAlphaColor aValue) {
    Store(TParaStored::kFontColor, fFontColor, aValue);
}

void TQDXBasePara::SetBold(bool aValue) {
    Store(TParaStored::kBold, fBold, aValue);
}

void TQDXBasePara::SetItalic(bool aValue) {
    Store(TParaStored::kItalic, fItalic, aValue);
}

// The comparison and the fChanged mark are written out here, around the step that Change runs.
// Setting the value it already has returns before either, so the item is not marked as changed.
void TQDXBasePara::SetUnderline(bool aValue) {
    if (aValue == fUnderline) return;
    Change(TParaStored::kUnderline, [&] {
        fUnderline = aValue;
        fChanged = true;
    });
}

// Marks the item as changed although no output shows it, because the flag is saved with the
// paragraph.
void TQDXBasePara::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    Change(TParaStored::kStrikeout, [&] {
        fStrikeout = aValue;
        fChanged = true;
    });
}

float TQDXBasePara::GetFontHeight() const {
    return static_cast<float>(fFontHeight / 1000.0);
}

// A height of 0.4 mm would be 400 base units and is raised to 1000; 3.5 mm stays 3500. Zero and
// negative heights end at the same floor.
int32_t TQDXBasePara::FontHeightBase(float aValue) {
    return std::max(MMToBase(aValue, "FontHeight"), 1000);
}

void TQDXBasePara::SetFontHeight(float aValue) {
    Store(TParaStored::kLaidOut, fFontHeight, FontHeightBase(aValue));
}

// Very small or large factors are drawn to the nearest limit: 0.05 becomes 0.2 and 9 becomes 4.
float TQDXBasePara::InterlineInRange(float aValue) {
    // Not a number keeps the lines as designed.
    if (std::isnan(aValue)) return 1.0f;
    // Values that are not numbers have to be gone by now, since clamp compares and would hand them
    // back unchanged.
    return std::clamp(aValue, 0.2f, 4.0f);
}

// Changes the distance between lines, not the width of the letters: GetScale stays 1.
void TQDXBasePara::SetScaleX(float aValue) {
    Store(TParaStored::kLaidOut, fInterline, InterlineInRange(aValue));
}

// --- frame, paddings, alignment and turn

float TQDXBasePara::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

// Always in millimetres, whereas GetRadio follows the display unit of the label.
float TQDXBasePara::GetDrawRadio() const {
    return static_cast<float>(fRadio / 1000.0);
}

// The value is already in base units and is stored as it comes; SetRadio converts from the display
// unit first.
void TQDXBasePara::SetBaseRadio(int32_t aValue) {
    Store(TParaStored::kBaseRadio, fRadio, aValue);
}

void TQDXBasePara::SetRadio(float aValue) {
    Store(TParaStored::kRadio, fRadio, fOwner->SetVal(aValue, false, "Radio"));
}

float TQDXBasePara::GetPaddingX() const {
    return static_cast<float>(fPaddingX / 1000.0);
}

float TQDXBasePara::GetPaddingY() const {
    return static_cast<float>(fPaddingY / 1000.0);
}

// The conversion comes before the limit: 1.5 mm is stored as 1500 and -2 mm as 0.
void TQDXBasePara::SetPaddingX(float aValue) {
    Store(TParaStored::kLaidOut, fPaddingX, std::max(MMToBase(aValue, "PaddingX"), 0));
}

void TQDXBasePara::SetPaddingY(float aValue) {
    Store(TParaStored::kLaidOut, fPaddingY, std::max(MMToBase(aValue, "PaddingY"), 0));
}

void TQDXBasePara::SetHorzAlign(TQDXHorzAlign aValue) {
    Store(TParaStored::kLaidOut, fHorzAlign, aValue);
}

void TQDXBasePara::SetVertAlign(TQDXVertAlign aValue) {
    Store(TParaStored::kLaidOut, fVertAlign, aValue);
}

void TQDXBasePara::SetAngle(TQDXAngle aValue) {
    Store(TParaStored::kAngle, fAngle, aValue);
}

void TQDXBasePara::SetIncHeight(bool aValue) {
    Store(TParaStored::kPrintedBox, fIncHeight, aValue);
}

void TQDXBasePara::SetDecHeight(bool aValue) {
    Store(TParaStored::kPrintedBox, fDecHeight, aValue);
}

// --- text and binding

void TQDXBasePara::SetText(const QString& aValue) {
    Store(TParaStored::kText, fText, aValue);
}

// The qualified call bypasses virtual dispatch, so an override of SetText in a derived kind is not
// run.
void TQDXBasePara::SetTextValue(const QString& aValue) {
    TQDXBasePara::SetText(aValue);
}

// Without a binding the text stays as it is. The field name is written straight into fText, so no
// undo record is made for the text here.
void TQDXBasePara::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    // The paragraph shows the bound name until data is filled in, wrapped as it is read back.
    if (fBinding.IsBound() && fText != fBinding.fField) {
        fText = fBinding.fField;
        StateCalc();
    }
    // Sent even when the text did not change, since the format alone may be new and the inspector
    // shows it too.
    NotifyUpdate(TQDChange::chInspect);
}

// Without a record to take data from, the text is left alone.
void TQDXBasePara::FillData(bool aCalc) {
    if (!FromRecord()) return;
    fText = Shown(fText);
    // When the caller asks for no calculation, aTxtPoints still holds the lines of the former text
    // until the next one runs.
    if (aCalc) CalcValues(2);
}

// --- geometry

void TQDXBasePara::UpdateBounds() {
    // This has to be a copy taken before the base call, which replaces fBoundsRect. A reference
    // would compare the new box with itself.
    const TQDXRect before = fBoundsRect;
    TQDXBaseItem::UpdateBounds();
    // While the label is being read the bounds are still brought up to date, but no wrapping is
    // requested.
    if (fOwner->HasState(TQDXLabelState::lsReading)) return;
    // A new box size needs the text wrapped again; a move does not.
    const TQDXRect& after = fBoundsRect;
    // Compares sizes, not corners: a box moved from 0..40 to 10..50 keeps its width of 40, while
    // 0..50 asks for a new calculation.
    if (after.Right - after.Left != before.Right - before.Left ||
        after.Bottom - after.Top != before.Bottom - before.Top)
        StateCalc();
}

// A paragraph has one reference point, so the index makes no difference. The turn and both
// alignments decide where on the box it lies; GetRefY works the same way.
float TQDXBasePara::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBasePara::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

// The difference is limited to 32 bits before it is converted, so an extreme box gives the largest
// value instead of wrapping round.
float TQDXBasePara::GetHeight() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Bottom - fBoundsRect.Top), false);
}

float TQDXBasePara::GetWidth() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Right - fBoundsRect.Left), false);
}

TQDXSPoint TQDXBasePara::Position(const TQDXBaseDraw& aDraw) const {
    const TQDXPto p1 = GetPoint(1);
    return TQDXSPoint{p1.DrawX(aDraw), p1.DrawY(aDraw)};
}

// Adds half the size to the near edge instead of halving the sum of both edges, which keeps the
// intermediate value small. Halves are cut off: 1000 and 4001 give 2500.
TQDXBase TQDXBasePara::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- inspector rows

void TQDXBasePara::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    (void)aTypes;
    // An intersection can only take rows away, so a kind of row the caller did not ask for is not
    // brought in here.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,         TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyFont,       TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyTwoPoint,   TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iyAngle,      TQDXInsTypeBase::iyData,
                                   TQDXInsTypeBase::iyRadio,      TQDXInsTypeBase::iyMemo,
                                   TQDXInsTypeBase::iyPadding,    TQDXInsTypeBase::iyAlignHorzVert,
                                   TQDXInsTypeBase::iyWidthHeight};
}

void TQDXBasePara::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    // A row is added when it is asked for and jA does not hold one of its kind yet, so calling
    // this again with the same array does not repeat it.
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    // The base class goes first, so its rows lead the array and the checks below can see them.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    // Does not go through wanted, which would say no as soon as jA holds a border row and so leave
    // the radius out.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) AddCornerRadiusRow(jA, *fOwner, GetRadio());
    if (wanted(TQDXInsTypeBase::iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    // The interline is rounded for display only; the field keeps its full value.
    if (wanted(TQDXInsTypeBase::iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(),
                                static_cast<float>(Round2(fInterline)), fFontColor, fBold, fItalic,
                                fUnderline, 1, 1, 3, 2, 4, 5, 6);
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false);
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropData(jA, fBinding.fField, fBinding.fFormat, TQDListProp::lpField, 1, 2);
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    if (wanted(TQDXInsTypeBase::iyMemo))
        TJSONUtils::AddPropMemo(jA, TQDXMsg::GetPropValue(QStringLiteral("Text")), fText, 1);
}

// --- inspector slots

TQDXPropValue TQDXBasePara::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // One function serves for reading and writing. Without a new value it only reads; with one it
    // calls the setter first and returns what the item holds afterwards.
    switch (aProp) {
    case TQDXKindProp::kpParaIncHeight:
        if (aNew) SetIncHeight(PropBool(*aNew));
        return IncHeight();
    case TQDXKindProp::kpParaDecHeight:
        if (aNew) SetDecHeight(PropBool(*aNew));
        return DecHeight();
    // Slots the paragraph does not have give an empty value, and a new value passed for them is
    // ignored.
    default:
        return {};
    }
}

} // namespace qdx
