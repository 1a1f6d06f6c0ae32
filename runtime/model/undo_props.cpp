#include "runtime/model/undo_props.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <memory>

namespace qdx {

namespace {

bool RecordsUndo(const TQDXBaseItem* aReceiver) {
    return aReceiver->QDXLab()->Options().Contains(TQDXLabelOption::loUndoRedo);
}

template <class TIntf> TIntf* As(TQDXBaseItem* aItem) {
    return dynamic_cast<TIntf*>(aItem);
}

template <class TSlot> uint16_t SlotIndex(TSlot aSlot) {
    return static_cast<uint16_t>(aSlot);
}

} // namespace

// Colour ---------------------------------------------------------------------------------------

TQDXColorCmd::TQDXColorCmd(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckColor, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXColorSlot;
    switch (aSlot) {
    case S::csItem:
        fColor = aReceiver->GetColor();
        break;
    case S::csFill:
    case S::csBack:
        if (auto* back = As<IQDXBack>(aReceiver)) fColor = back->GetBackColor();
        break;
    case S::csFont:
        if (auto* font = As<IQDXFont>(aReceiver)) fColor = font->GetFontColor();
        break;
    case S::csValue:
        if (auto* gauge = As<IQDXValueColorUndo>(aReceiver)) fColor = gauge->GetValueColor();
        break;
    case S::csTermFrom:
    case S::csTermTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fColor = aSlot == S::csTermFrom ? term->GetFromColor() : term->GetToColor();
        break;
    case S::csLinkFrom:
    case S::csLinkTo:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fColor = aSlot == S::csLinkFrom ? link->GetLinkFromColor() : link->GetLinkToColor();
        break;
    default:
        break;
    }
}

void TQDXColorCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot) {
    // The repaint is wanted also when no history is kept.
    aReceiver->QDXLab()->AddState(TQDXLabelState::lsUpdate);
    if (!RecordsUndo(aReceiver) || CheckLastProp(TQDXCmdKind::ckColor, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXColorCmd(aReceiver, aSlot)));
}

void TQDXColorCmd::RestoreState() {
    using S = TQDXColorSlot;
    const auto slot = static_cast<S>(fIndex);
    switch (slot) {
    case S::csItem:
        fReceiver->SetColor(fColor);
        break;
    case S::csFill:
    case S::csBack:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetBackColor(fColor);
        break;
    case S::csFont:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontColor(fColor);
        break;
    case S::csValue:
        if (auto* gauge = As<IQDXValueColorUndo>(fReceiver)) gauge->SetValueColor(fColor);
        break;
    case S::csTermFrom:
    case S::csTermTo:
        if (auto* term = As<IQDXSTerm>(fReceiver))
            slot == S::csTermFrom ? term->SetFromColor(fColor) : term->SetToColor(fColor);
        break;
    case S::csLinkFrom:
    case S::csLinkTo:
        if (auto* link = As<IQDXLinkUndo>(fReceiver))
            slot == S::csLinkFrom ? link->SetLinkFromColor(fColor) : link->SetLinkToColor(fColor);
        break;
    default:
        break;
    }
}

// Base length ----------------------------------------------------------------------------------

TQDXBaseValueCmd::TQDXBaseValueCmd(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckBaseValue, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXBaseValueSlot;
    switch (aSlot) {
    case S::bvPenWidth:
        fBaseValue = aReceiver->fPenWidth;
        break;
    case S::bvRadius:
        if (auto* radius = As<IQDXRadio>(aReceiver)) fBaseValue = radius->GetBaseRadio();
        break;
    case S::bvTermSizeFrom:
    case S::bvTermSizeTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fBaseValue = aSlot == S::bvTermSizeFrom ? term->BaseSizeFrom() : term->BaseSizeTo();
        break;
    default:
        break;
    }
}

void TQDXBaseValueCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot) {
    if (!RecordsUndo(aReceiver) ||
        CheckLastProp(TQDXCmdKind::ckBaseValue, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBaseValueCmd(aReceiver, aSlot)));
}

void TQDXBaseValueCmd::RestoreState() {
    using S = TQDXBaseValueSlot;
    const auto slot = static_cast<S>(fIndex);
    switch (slot) {
    case S::bvPenWidth:
        // The pen width setter takes the display unit; the stored base value goes in unchanged.
        AddCommand(fReceiver, S::bvPenWidth);
        fReceiver->fPenWidth = fBaseValue;
        fReceiver->StateModified();
        break;
    case S::bvRadius:
        if (auto* radius = As<IQDXRadio>(fReceiver)) radius->SetBaseRadio(fBaseValue);
        break;
    case S::bvTermSizeFrom:
    case S::bvTermSizeTo:
        if (auto* term = As<IQDXSTerm>(fReceiver))
            slot == S::bvTermSizeFrom ? term->SetBaseSizeFrom(fBaseValue)
                                      : term->SetBaseSizeTo(fBaseValue);
        break;
    default:
        break;
    }
}

// Boolean --------------------------------------------------------------------------------------

TQDXBoolCmd::TQDXBoolCmd(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckBool, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXBoolSlot;
    auto* font = As<IQDXFont>(aReceiver);
    switch (aSlot) {
    case S::bsFilled:
        if (auto* back = As<IQDXBack>(aReceiver)) fValue = back->GetFilled();
        break;
    case S::bsBold:
        if (font) fValue = font->GetBold();
        break;
    case S::bsItalic:
        if (font) fValue = font->GetItalic();
        break;
    case S::bsUnderline:
        if (font) fValue = font->GetUnderline();
        break;
    case S::bsStrikeOut:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->IsStrikeOut();
        break;
    default:
        break;
    }
}

void TQDXBoolCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot) {
    if (!RecordsUndo(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBoolCmd(aReceiver, aSlot)));
}

void TQDXBoolCmd::RestoreState() {
    using S = TQDXBoolSlot;
    auto* font = As<IQDXFont>(fReceiver);
    switch (static_cast<S>(fIndex)) {
    case S::bsFilled:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetFilled(fValue);
        break;
    case S::bsBold:
        if (font) font->SetBold(fValue);
        break;
    case S::bsItalic:
        if (font) font->SetItalic(fValue);
        break;
    case S::bsUnderline:
        if (font) font->SetUnderline(fValue);
        break;
    case S::bsStrikeOut:
        if (font) font->SetStrikeout(fValue);
        break;
    default:
        break;
    }
}

// Enumeration ----------------------------------------------------------------------------------

TQDXEnumValueCmd::TQDXEnumValueCmd(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckEnumValue, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXEnumSlot;
    switch (aSlot) {
    case S::esLineType:
        if (auto* style = As<IQDXStyle>(aReceiver)) fEnumValue = Ord(style->GetLineType());
        break;
    case S::esTermFrom:
    case S::esTermTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fEnumValue = Ord(aSlot == S::esTermFrom ? term->GetFromType() : term->GetToType());
        break;
    case S::esLinkFrom:
    case S::esLinkTo:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fEnumValue =
                Ord(aSlot == S::esLinkFrom ? link->GetLinkFromType() : link->GetLinkToType());
        break;
    case S::esAngle:
        fEnumValue = Ord(aReceiver->GetAngle());
        break;
    case S::esImageFrame:
    case S::esImageFilter:
        if (auto* image = As<IQDXImageUndo>(aReceiver))
            fEnumValue = aSlot == S::esImageFrame ? image->GetFrameOrd() : image->GetFilterOrd();
        break;
    default:
        break;
    }
}

void TQDXEnumValueCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot) {
    if (!RecordsUndo(aReceiver) ||
        CheckLastProp(TQDXCmdKind::ckEnumValue, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXEnumValueCmd(aReceiver, aSlot)));
}

void TQDXEnumValueCmd::RestoreState() {
    using S = TQDXEnumSlot;
    const auto slot = static_cast<S>(fIndex);
    switch (slot) {
    case S::esLineType:
        if (auto* style = As<IQDXStyle>(fReceiver))
            style->SetLineType(static_cast<TQDLineType>(fEnumValue));
        break;
    case S::esTermFrom:
    case S::esTermTo:
        if (auto* term = As<IQDXSTerm>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            slot == S::esTermFrom ? term->SetFromType(type) : term->SetToType(type);
        }
        break;
    case S::esLinkFrom:
    case S::esLinkTo:
        if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            slot == S::esLinkFrom ? link->SetLinkFromType(type) : link->SetLinkToType(type);
        }
        break;
    case S::esAngle:
        fReceiver->SetAngle(static_cast<TQDXAngle>(fEnumValue));
        break;
    case S::esImageFrame:
    case S::esImageFilter:
        if (auto* image = As<IQDXImageUndo>(fReceiver))
            slot == S::esImageFrame ? image->SetFrameOrd(fEnumValue)
                                    : image->SetFilterOrd(fEnumValue);
        break;
    default:
        break;
    }
}

// Position -------------------------------------------------------------------------------------

TQDXPosCmd::TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType)
    : TQDXCmd(TQDXCmdKind::ckPos, aReceiver, aIndex), fPosType(aPosType) {
    fValue1 =
        aPosType == TQDXPosType::ptX ? aReceiver->GetPointX(aIndex) : aReceiver->GetPointY(aIndex);
}

void TQDXPosCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType) {
    if (!RecordsUndo(aReceiver)) return;
    const auto* last = dynamic_cast<const TQDXPosCmd*>(LastCommand(aReceiver));
    if (last != nullptr && last->Receiver() == aReceiver && last->Index() == aIndex &&
        last->fPosType == aPosType)
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXPosCmd(aReceiver, aIndex, aPosType)));
}

void TQDXPosCmd::RestoreState() {
    if (fPosType == TQDXPosType::ptX)
        fReceiver->SetPointX(fIndex, fValue1);
    else
        fReceiver->SetPointY(fIndex, fValue1);
}

// Base point and link point --------------------------------------------------------------------

TQDXBasePosCmd::TQDXBasePosCmd(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex)
    : TQDXCmd(aKind, aReceiver, aIndex) {
    if (aKind == TQDXCmdKind::ckBasePos) {
        if (aIndex >= 1 && aIndex <= aReceiver->NumPoints()) {
            const TQDXPto point = aReceiver->GetPoint(aIndex);
            fBX = point.bX();
            fBY = point.bY();
        }
    } else if (auto* link = As<IQDXLinkUndo>(aReceiver)) {
        const TQDXBase point = link->GetLinkPoint(aIndex);
        fBX = point.X;
        fBY = point.Y;
    }
}

void TQDXBasePosCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(aKind, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBasePosCmd(aReceiver, aKind, aIndex)));
}

void TQDXBasePosCmd::RestoreState() {
    if (fKind == TQDXCmdKind::ckBasePos) {
        AddCommand(fReceiver, TQDXCmdKind::ckBasePos, fIndex);
        fReceiver->SetBase(fIndex, fBX, fBY);
        fReceiver->StateModified();
    } else if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
        AddCommand(fReceiver, TQDXCmdKind::ckLinkPos, fIndex);
        link->SetBasePoint(fIndex, fBX, fBY, false);
    }
}

// All points -----------------------------------------------------------------------------------

TQDXElePosCmd::TQDXElePosCmd(TQDXBaseItem* aReceiver)
    : TQDXCmd(TQDXCmdKind::ckLinkPos, aReceiver, 0), fPoints(aReceiver->fPoints) {}

void TQDXElePosCmd::AddCommand(TQDXBaseItem* aReceiver) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(TQDXCmdKind::ckLinkPos, aReceiver, 0)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXElePosCmd(aReceiver)));
}

void TQDXElePosCmd::RestoreState() {
    AddCommand(fReceiver);
    // The whole list goes back, so that undoing a vertex deletion restores the vertex too.
    fReceiver->fPoints = fPoints;
    fReceiver->StateModified();
}

// Text -----------------------------------------------------------------------------------------

TQDXTxtCmd::TQDXTxtCmd(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckTxt, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXTxtSlot;
    switch (aSlot) {
    case S::tsFontName:
        if (auto* font = As<IQDXFont>(aReceiver)) fValue = font->GetFontName();
        break;
    case S::tsText:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->GetText();
        break;
    case S::tsGaugeText:
    case S::tsArrowText:
        if (auto* text = As<IQDXSText>(aReceiver)) fValue = text->GetText();
        break;
    default:
        break;
    }
}

void TQDXTxtCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(TQDXCmdKind::ckTxt, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXTxtCmd(aReceiver, aSlot)));
}

void TQDXTxtCmd::RestoreState() {
    using S = TQDXTxtSlot;
    switch (static_cast<S>(fIndex)) {
    case S::tsFontName:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontName(fValue);
        break;
    case S::tsText:
        if (auto* text = As<IQDXText>(fReceiver)) text->SetText(fValue);
        break;
    case S::tsGaugeText:
    case S::tsArrowText:
        if (auto* text = As<IQDXSText>(fReceiver)) text->SetText(fValue);
        break;
    default:
        break;
    }
}

// Float ----------------------------------------------------------------------------------------

TQDXFloatCmd::TQDXFloatCmd(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckFloat, aReceiver, SlotIndex(aSlot)) {
    using S = TQDXFloatSlot;
    auto* bar = As<IQDXBar1D2D>(aReceiver);
    auto* centre = As<IQDXCenter>(aReceiver);
    switch (aSlot) {
    case S::fsBarWidth:
        if (bar) fValue = bar->GetBarWidth();
        break;
    case S::fsBarHeight:
        if (bar) fValue = bar->GetBarHeight();
        break;
    case S::fsFactor:
        if (bar) fValue = bar->GetFactor();
        break;
    case S::fsCenterX:
        if (centre) fValue = centre->GetCenterX();
        break;
    case S::fsCenterY:
        if (centre) fValue = centre->GetCenterY();
        break;
    default:
        break;
    }
}

void TQDXFloatCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot) {
    if (!RecordsUndo(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXFloatCmd(aReceiver, aSlot)));
}

void TQDXFloatCmd::RestoreState() {
    using S = TQDXFloatSlot;
    auto* bar = As<IQDXBar1D2D>(fReceiver);
    auto* centre = As<IQDXCenter>(fReceiver);
    switch (static_cast<S>(fIndex)) {
    case S::fsBarWidth:
        if (bar) bar->SetBarWidth(fValue);
        break;
    case S::fsBarHeight:
        if (bar) bar->SetBarHeight(fValue);
        break;
    case S::fsFactor:
        if (bar) bar->SetFactor(fValue);
        break;
    case S::fsCenterX:
        if (centre) centre->SetCenterX(fValue);
        break;
    case S::fsCenterY:
        if (centre) centre->SetCenterY(fValue);
        break;
    default:
        break;
    }
}

} // namespace qdx
