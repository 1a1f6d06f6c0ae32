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

} // namespace

// Colour ---------------------------------------------------------------------------------------

TQDXColorCmd::TQDXColorCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(1, aReceiver, aIndex) {
    switch (aIndex) {
    case 0: fColor = aReceiver->GetColor(); break;
    case 1:
    case 2:
        if (auto* back = As<IQDXBack>(aReceiver)) fColor = back->GetBackColor();
        break;
    case 3:
        if (auto* font = As<IQDXFont>(aReceiver)) fColor = font->GetFontColor();
        break;
    case 5:
        if (auto* gauge = As<IQDXValueColorUndo>(aReceiver)) fColor = gauge->GetValueColor();
        break;
    case 6:
    case 7:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fColor = aIndex == 6 ? term->GetFromColor() : term->GetToColor();
        break;
    case 8:
    case 9:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fColor = aIndex == 8 ? link->GetLinkFromColor() : link->GetLinkToColor();
        break;
    default: break;
    }
}

void TQDXColorCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    // The repaint is wanted also when no history is kept.
    aReceiver->QDXLab()->AddState(TQDXLabelState::lsUpdate);
    if (!RecordsUndo(aReceiver) || CheckLastProp(1, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXColorCmd(aReceiver, aIndex)));
}

void TQDXColorCmd::RestoreState() {
    switch (fIndex) {
    case 0: fReceiver->SetColor(fColor); break;
    case 1:
    case 2:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetBackColor(fColor);
        break;
    case 3:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontColor(fColor);
        break;
    case 5:
        if (auto* gauge = As<IQDXValueColorUndo>(fReceiver)) gauge->SetValueColor(fColor);
        break;
    case 6:
    case 7:
        if (auto* term = As<IQDXSTerm>(fReceiver))
            fIndex == 6 ? term->SetFromColor(fColor) : term->SetToColor(fColor);
        break;
    case 8:
    case 9:
        if (auto* link = As<IQDXLinkUndo>(fReceiver))
            fIndex == 8 ? link->SetLinkFromColor(fColor) : link->SetLinkToColor(fColor);
        break;
    default: break;
    }
}

// Base length ----------------------------------------------------------------------------------

TQDXBaseValueCmd::TQDXBaseValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(4, aReceiver, aIndex) {
    switch (aIndex) {
    case 0: fBaseValue = aReceiver->fPenWidth; break;
    case 2:
        if (auto* radius = As<IQDXRadio>(aReceiver)) fBaseValue = radius->GetBaseRadio();
        break;
    case 3:
    case 4:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fBaseValue = aIndex == 3 ? term->BaseSizeFrom() : term->BaseSizeTo();
        break;
    default: break;
    }
}

void TQDXBaseValueCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(4, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBaseValueCmd(aReceiver, aIndex)));
}

void TQDXBaseValueCmd::RestoreState() {
    switch (fIndex) {
    case 0:
        // The pen width setter takes the display unit; the stored base value goes in unchanged.
        AddCommand(fReceiver, 0);
        fReceiver->fPenWidth = fBaseValue;
        fReceiver->StateModified();
        break;
    case 2:
        if (auto* radius = As<IQDXRadio>(fReceiver)) radius->SetBaseRadio(fBaseValue);
        break;
    case 3:
    case 4:
        if (auto* term = As<IQDXSTerm>(fReceiver))
            fIndex == 3 ? term->SetBaseSizeFrom(fBaseValue) : term->SetBaseSizeTo(fBaseValue);
        break;
    default: break;
    }
}

// Boolean --------------------------------------------------------------------------------------

TQDXBoolCmd::TQDXBoolCmd(TQDXBaseItem* aReceiver, uint16_t aIndex) : TQDXCmd(5, aReceiver, aIndex) {
    auto* font = As<IQDXFont>(aReceiver);
    switch (aIndex) {
    case 1:
        if (auto* back = As<IQDXBack>(aReceiver)) fValue = back->GetFilled();
        break;
    case 2:
        if (font) fValue = font->GetBold();
        break;
    case 3:
        if (font) fValue = font->GetItalic();
        break;
    case 4:
        if (font) fValue = font->GetUnderline();
        break;
    case 5:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->IsStrikeOut();
        break;
    default: break;
    }
}

void TQDXBoolCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBoolCmd(aReceiver, aIndex)));
}

void TQDXBoolCmd::RestoreState() {
    auto* font = As<IQDXFont>(fReceiver);
    switch (fIndex) {
    case 1:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetFilled(fValue);
        break;
    case 2:
        if (font) font->SetBold(fValue);
        break;
    case 3:
        if (font) font->SetItalic(fValue);
        break;
    case 4:
        if (font) font->SetUnderline(fValue);
        break;
    case 5:
        if (font) font->SetStrikeout(fValue);
        break;
    default: break;
    }
}

// Enumeration ----------------------------------------------------------------------------------

TQDXEnumValueCmd::TQDXEnumValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(6, aReceiver, aIndex) {
    switch (aIndex) {
    case 0:
        if (auto* style = As<IQDXStyle>(aReceiver)) fEnumValue = Ord(style->GetLineType());
        break;
    case 1:
    case 2:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fEnumValue = Ord(aIndex == 1 ? term->GetFromType() : term->GetToType());
        break;
    case 3:
    case 4:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fEnumValue = Ord(aIndex == 3 ? link->GetLinkFromType() : link->GetLinkToType());
        break;
    case 20: fEnumValue = Ord(aReceiver->GetAngle()); break;
    case 21:
    case 22:
        if (auto* image = As<IQDXImageUndo>(aReceiver))
            fEnumValue = aIndex == 21 ? image->GetFrameOrd() : image->GetFilterOrd();
        break;
    default: break;
    }
}

void TQDXEnumValueCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(6, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXEnumValueCmd(aReceiver, aIndex)));
}

void TQDXEnumValueCmd::RestoreState() {
    switch (fIndex) {
    case 0:
        if (auto* style = As<IQDXStyle>(fReceiver))
            style->SetLineType(static_cast<TQDLineType>(fEnumValue));
        break;
    case 1:
    case 2:
        if (auto* term = As<IQDXSTerm>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            fIndex == 1 ? term->SetFromType(type) : term->SetToType(type);
        }
        break;
    case 3:
    case 4:
        if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            fIndex == 3 ? link->SetLinkFromType(type) : link->SetLinkToType(type);
        }
        break;
    case 20: fReceiver->SetAngle(static_cast<TQDXAngle>(fEnumValue)); break;
    case 21:
    case 22:
        if (auto* image = As<IQDXImageUndo>(fReceiver))
            fIndex == 21 ? image->SetFrameOrd(fEnumValue) : image->SetFilterOrd(fEnumValue);
        break;
    default: break;
    }
}

// Position -------------------------------------------------------------------------------------

TQDXPosCmd::TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType)
    : TQDXCmd(7, aReceiver, aIndex), fPosType(aPosType) {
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

TQDXBasePosCmd::TQDXBasePosCmd(TQDXBaseItem* aReceiver, int32_t aKind, uint16_t aIndex)
    : TQDXCmd(aKind, aReceiver, aIndex) {
    if (aKind == 8) {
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

void TQDXBasePosCmd::AddCommand(TQDXBaseItem* aReceiver, int32_t aKind, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(aKind, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBasePosCmd(aReceiver, aKind, aIndex)));
}

void TQDXBasePosCmd::RestoreState() {
    if (fKind == 8) {
        AddCommand(fReceiver, 8, fIndex);
        fReceiver->SetBase(fIndex, fBX, fBY);
        fReceiver->StateModified();
    } else if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
        AddCommand(fReceiver, 9, fIndex);
        link->SetBasePoint(fIndex, static_cast<int32_t>(fBX), static_cast<int32_t>(fBY), false);
    }
}

// All points -----------------------------------------------------------------------------------

TQDXElePosCmd::TQDXElePosCmd(TQDXBaseItem* aReceiver)
    : TQDXCmd(9, aReceiver, 0), fPoints(aReceiver->fPoints) {}

void TQDXElePosCmd::AddCommand(TQDXBaseItem* aReceiver) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(9, aReceiver, 0)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXElePosCmd(aReceiver)));
}

void TQDXElePosCmd::RestoreState() {
    AddCommand(fReceiver);
    const size_t n = std::min(fPoints.size(), fReceiver->fPoints.size());
    for (size_t i = 0; i < n; ++i)
        fReceiver->fPoints[i] = fPoints[i];
    fReceiver->StateModified();
}

// Text -----------------------------------------------------------------------------------------

TQDXTxtCmd::TQDXTxtCmd(TQDXBaseItem* aReceiver, uint16_t aIndex) : TQDXCmd(10, aReceiver, aIndex) {
    switch (aIndex) {
    case 1:
        if (auto* font = As<IQDXFont>(aReceiver)) fValue = font->GetFontName();
        break;
    case 2:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->GetText();
        break;
    case 3:
    case 4:
        if (auto* text = As<IQDXSText>(aReceiver)) fValue = text->GetText();
        break;
    default: break;
    }
}

void TQDXTxtCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(10, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXTxtCmd(aReceiver, aIndex)));
}

void TQDXTxtCmd::RestoreState() {
    switch (fIndex) {
    case 1:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontName(fValue);
        break;
    case 2:
        if (auto* text = As<IQDXText>(fReceiver)) text->SetText(fValue);
        break;
    case 3:
    case 4:
        if (auto* text = As<IQDXSText>(fReceiver)) text->SetText(fValue);
        break;
    default: break;
    }
}

// Float ----------------------------------------------------------------------------------------

TQDXFloatCmd::TQDXFloatCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(12, aReceiver, aIndex) {
    auto* bar = As<IQDXBar1D2D>(aReceiver);
    auto* centre = As<IQDXCenter>(aReceiver);
    switch (aIndex) {
    case 0:
        if (bar) fValue = bar->GetBarWidth();
        break;
    case 1:
        if (bar) fValue = bar->GetBarHeight();
        break;
    case 2:
        if (bar) fValue = bar->GetFactor();
        break;
    case 3:
        if (centre) fValue = centre->GetCenterX();
        break;
    case 4:
        if (centre) fValue = centre->GetCenterY();
        break;
    default: break;
    }
}

void TQDXFloatCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXFloatCmd(aReceiver, aIndex)));
}

void TQDXFloatCmd::RestoreState() {
    auto* bar = As<IQDXBar1D2D>(fReceiver);
    auto* centre = As<IQDXCenter>(fReceiver);
    switch (fIndex) {
    case 0:
        if (bar) bar->SetBarWidth(fValue);
        break;
    case 1:
        if (bar) bar->SetBarHeight(fValue);
        break;
    case 2:
        if (bar) bar->SetFactor(fValue);
        break;
    case 3:
        if (centre) centre->SetCenterX(fValue);
        break;
    case 4:
        if (centre) centre->SetCenterY(fValue);
        break;
    default: break;
    }
}

} // namespace qdx
