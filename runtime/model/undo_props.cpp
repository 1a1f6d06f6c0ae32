/*
 * Saves single properties of an item, such as a colour, length, flag, point or text, so that undo
 * and redo can put them back. A setter calls a class's AddCommand before it writes; the
 * constructor reads the present value from the item, and Record hands the command to the label's
 * stack. RestoreState later turns the stored slot number back into the property and writes the
 * saved value through the item's interface or straight into its field. Where it writes a field
 * itself, it first records the value about to be lost, so the step can be replayed the other way.
 * The order of reading before writing therefore matters throughout: a command made after the
 * change would hold the new value.
 */
#include "runtime/model/undo_props.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <memory>

namespace qdx {

namespace {

// A cross cast from the item to one of its interfaces. The result is null when the item does not
// implement TIntf, so callers test it and leave the property alone in that case.
template <class TIntf> TIntf* As(TQDXBaseItem* aItem) {
    return dynamic_cast<TIntf*>(aItem);
}

// The slot travels in the command's 16-bit index and RestoreState casts it back, so an enumerator
// must fit in 0 to 65535. CheckLastProp compares the same number, which is why two slots of one
// enumeration must never share a value.
template <class TSlot> uint16_t SlotIndex(TSlot aSlot) {
    return static_cast<uint16_t>(aSlot);
}

} // namespace

// Colour ---------------------------------------------------------------------------------------

TQDXColorCmd::TQDXColorCmd(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckColor, aReceiver, SlotIndex(aSlot)) {
    // Reads the colour as it is before the change. An item without the interface leaves fColor at
    // its initial value; RestoreState makes the same interface test and then writes nothing.
    switch (aSlot) {
    case TQDXColorSlot::csItem:
        fColor = aReceiver->GetColor();
        break;
    case TQDXColorSlot::csFill:
    // Fill and back share one colour of the item but keep different slot numbers, so a change
    // through one slot is not taken for a repeat of the other.
    case TQDXColorSlot::csBack:
        if (auto* back = As<IQDXBack>(aReceiver)) fColor = back->GetBackColor();
        break;
    case TQDXColorSlot::csFont:
        if (auto* font = As<IQDXFont>(aReceiver)) fColor = font->GetFontColor();
        break;
    case TQDXColorSlot::csValue:
        if (auto* gauge = As<IQDXValueColorUndo>(aReceiver)) fColor = gauge->GetValueColor();
        break;
    case TQDXColorSlot::csTermFrom:
    case TQDXColorSlot::csTermTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fColor = aSlot == TQDXColorSlot::csTermFrom ? term->GetFromColor() : term->GetToColor();
        break;
    case TQDXColorSlot::csLinkFrom:
    case TQDXColorSlot::csLinkTo:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fColor = aSlot == TQDXColorSlot::csLinkFrom ? link->GetLinkFromColor()
                                                        : link->GetLinkToColor();
        break;
    default:
        break;
    }
}

void TQDXColorCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXColorSlot aSlot) {
    // The repaint is wanted also when no history is kept.
    aReceiver->QDXLab()->AddState(TQDXLabelState::lsUpdate);
    // A repeated change adds nothing while its command is on top and unsealed. Going from red to
    // green to blue, the first call stores red and the second finds that command, so one undo
    // leads from blue straight back to red.
    if (!Recorded(aReceiver) || CheckLastProp(TQDXCmdKind::ckColor, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXColorCmd(aReceiver, aSlot)));
}

// Runs inside Undo or Redo, which have set the label's restoring flags. While undoing, a new
// command belongs on the redo stack, and CheckLastProp looks at that stack for repeats as well.
void TQDXColorCmd::RestoreState() {
    const auto slot = static_cast<TQDXColorSlot>(fIndex);
    switch (slot) {
    case TQDXColorSlot::csItem:
        fReceiver->SetColor(fColor);
        break;
    case TQDXColorSlot::csFill:
    case TQDXColorSlot::csBack:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetBackColor(fColor);
        break;
    case TQDXColorSlot::csFont:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontColor(fColor);
        break;
    case TQDXColorSlot::csValue:
        if (auto* gauge = As<IQDXValueColorUndo>(fReceiver)) gauge->SetValueColor(fColor);
        break;
    case TQDXColorSlot::csTermFrom:
    case TQDXColorSlot::csTermTo:
        // The slot picks the end of the line here as it did in the constructor; both ends use one
        // interface, so a mix-up would put one end's colour on the other.
        if (auto* term = As<IQDXSTerm>(fReceiver))
            slot == TQDXColorSlot::csTermFrom ? term->SetFromColor(fColor)
                                              : term->SetToColor(fColor);
        break;
    case TQDXColorSlot::csLinkFrom:
    case TQDXColorSlot::csLinkTo:
        if (auto* link = As<IQDXLinkUndo>(fReceiver))
            slot == TQDXColorSlot::csLinkFrom ? link->SetLinkFromColor(fColor)
                                              : link->SetLinkToColor(fColor);
        break;
    default:
        break;
    }
}

// Base length ----------------------------------------------------------------------------------

TQDXBaseValueCmd::TQDXBaseValueCmd(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckBaseValue, aReceiver, SlotIndex(aSlot)) {
    // Lengths are kept in base units, as the item stores them, and not in the display unit. A
    // change of display unit between the edit and its undo thus does not alter what is given back.
    switch (aSlot) {
    case TQDXBaseValueSlot::bvPenWidth:
        fBaseValue = aReceiver->fPenWidth;
        break;
    case TQDXBaseValueSlot::bvRadius:
        if (auto* radius = As<IQDXRadio>(aReceiver)) fBaseValue = radius->GetBaseRadio();
        break;
    case TQDXBaseValueSlot::bvTermSizeFrom:
    case TQDXBaseValueSlot::bvTermSizeTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fBaseValue = aSlot == TQDXBaseValueSlot::bvTermSizeFrom ? term->BaseSizeFrom()
                                                                    : term->BaseSizeTo();
        break;
    default:
        break;
    }
}

void TQDXBaseValueCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXBaseValueSlot aSlot) {
    // Successive changes of one length fold into the first command: 10 to 12 to 15 keeps only 10,
    // unless the command was sealed in between.
    if (!Recorded(aReceiver) ||
        CheckLastProp(TQDXCmdKind::ckBaseValue, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBaseValueCmd(aReceiver, aSlot)));
}

void TQDXBaseValueCmd::RestoreState() {
    const auto slot = static_cast<TQDXBaseValueSlot>(fIndex);
    switch (slot) {
    case TQDXBaseValueSlot::bvPenWidth:
        // The pen width setter takes the display unit; the stored base value goes in unchanged.
        AddCommand(fReceiver, TQDXBaseValueSlot::bvPenWidth);
        // Must follow the AddCommand above, whose constructor reads this field. With a saved 10
        // and a present 20, the undo first records 20 for redo and then writes 10; the other way
        // round, both commands would hold 10.
        fReceiver->fPenWidth = fBaseValue;
        // The direct write bypasses the setter, so the change has to be reported here.
        fReceiver->StateModified();
        break;
    case TQDXBaseValueSlot::bvRadius:
        if (auto* radius = As<IQDXRadio>(fReceiver)) radius->SetBaseRadio(fBaseValue);
        break;
    case TQDXBaseValueSlot::bvTermSizeFrom:
    case TQDXBaseValueSlot::bvTermSizeTo:
        if (auto* term = As<IQDXSTerm>(fReceiver))
            slot == TQDXBaseValueSlot::bvTermSizeFrom ? term->SetBaseSizeFrom(fBaseValue)
                                                      : term->SetBaseSizeTo(fBaseValue);
        break;
    default:
        break;
    }
}

// Boolean --------------------------------------------------------------------------------------

TQDXBoolCmd::TQDXBoolCmd(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckBool, aReceiver, SlotIndex(aSlot)) {
    // Looked up once because several slots use it. It may be null, and the cases that need it
    // check for that.
    auto* font = As<IQDXFont>(aReceiver);
    switch (aSlot) {
    case TQDXBoolSlot::bsFilled:
        if (auto* back = As<IQDXBack>(aReceiver)) fValue = back->GetFilled();
        break;
    case TQDXBoolSlot::bsBold:
        if (font) fValue = font->GetBold();
        break;
    case TQDXBoolSlot::bsItalic:
        if (font) fValue = font->GetItalic();
        break;
    case TQDXBoolSlot::bsUnderline:
        if (font) fValue = font->GetUnderline();
        break;
    case TQDXBoolSlot::bsStrikeOut:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->IsStrikeOut();
        break;
    default:
        break;
    }
}

void TQDXBoolCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXBoolSlot aSlot) {
    // There is no test for a repeat here, unlike for colours: every recorded call makes its own
    // command. Switching bold on, off and on again from off stores off, on, off, and undoing in
    // reverse order passes through the same values.
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBoolCmd(aReceiver, aSlot)));
}

void TQDXBoolCmd::RestoreState() {
    auto* font = As<IQDXFont>(fReceiver);
    switch (static_cast<TQDXBoolSlot>(fIndex)) {
    case TQDXBoolSlot::bsFilled:
        if (auto* back = As<IQDXBack>(fReceiver)) back->SetFilled(fValue);
        break;
    case TQDXBoolSlot::bsBold:
        if (font) font->SetBold(fValue);
        break;
    case TQDXBoolSlot::bsItalic:
        if (font) font->SetItalic(fValue);
        break;
    case TQDXBoolSlot::bsUnderline:
        if (font) font->SetUnderline(fValue);
        break;
    case TQDXBoolSlot::bsStrikeOut:
        if (font) font->SetStrikeout(fValue);
        break;
    default:
        break;
    }
}

// Enumeration ----------------------------------------------------------------------------------

TQDXEnumValueCmd::TQDXEnumValueCmd(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckEnumValue, aReceiver, SlotIndex(aSlot)) {
    // Enumerations of different types share one number field; RestoreState casts it back to the
    // type that belongs to the slot. The layer is the exception and has a field of its own.
    switch (aSlot) {
    case TQDXEnumSlot::esLineType:
        if (auto* style = As<IQDXStyle>(aReceiver)) fEnumValue = Ord(style->GetLineType());
        break;
    case TQDXEnumSlot::esTermFrom:
    case TQDXEnumSlot::esTermTo:
        if (auto* term = As<IQDXSTerm>(aReceiver))
            fEnumValue =
                Ord(aSlot == TQDXEnumSlot::esTermFrom ? term->GetFromType() : term->GetToType());
        break;
    case TQDXEnumSlot::esLinkFrom:
    case TQDXEnumSlot::esLinkTo:
        if (auto* link = As<IQDXLinkUndo>(aReceiver))
            fEnumValue = Ord(aSlot == TQDXEnumSlot::esLinkFrom ? link->GetLinkFromType()
                                                               : link->GetLinkToType());
        break;
    case TQDXEnumSlot::esAngle:
        fEnumValue = Ord(aReceiver->GetAngle());
        break;
    case TQDXEnumSlot::esLayer:
        // The layer itself is kept and not its place in the list, because places shift when layers
        // are moved or deleted. RestoreState looks it up in the label before using it.
        fLayer = aReceiver->Layer();
        break;
    case TQDXEnumSlot::esImageFrame:
    case TQDXEnumSlot::esImageFilter:
        if (auto* image = As<IQDXImageUndo>(aReceiver))
            fEnumValue =
                aSlot == TQDXEnumSlot::esImageFrame ? image->GetFrameOrd() : image->GetFilterOrd();
        break;
    default:
        break;
    }
}

void TQDXEnumValueCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXEnumSlot aSlot) {
    // The slot is part of the comparison: changing the line type after the angle adds a command,
    // while changing the angle twice in a row does not.
    if (!Recorded(aReceiver) ||
        CheckLastProp(TQDXCmdKind::ckEnumValue, aReceiver, SlotIndex(aSlot)))
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXEnumValueCmd(aReceiver, aSlot)));
}

void TQDXEnumValueCmd::RestoreState() {
    const auto slot = static_cast<TQDXEnumSlot>(fIndex);
    switch (slot) {
    case TQDXEnumSlot::esLineType:
        if (auto* style = As<IQDXStyle>(fReceiver))
            style->SetLineType(static_cast<TQDLineType>(fEnumValue));
        break;
    case TQDXEnumSlot::esTermFrom:
    case TQDXEnumSlot::esTermTo:
        if (auto* term = As<IQDXSTerm>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            slot == TQDXEnumSlot::esTermFrom ? term->SetFromType(type) : term->SetToType(type);
        }
        break;
    case TQDXEnumSlot::esLinkFrom:
    case TQDXEnumSlot::esLinkTo:
        if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
            const auto type = static_cast<TQDXTermType>(fEnumValue);
            slot == TQDXEnumSlot::esLinkFrom ? link->SetLinkFromType(type)
                                             : link->SetLinkToType(type);
        }
        break;
    case TQDXEnumSlot::esAngle:
        fReceiver->SetAngle(static_cast<TQDXAngle>(fEnumValue));
        break;
    case TQDXEnumSlot::esLayer: {
        // A layer deleted since then leaves the item where it is.
        const int16_t at = Label()->LayerIdx(fLayer);
        // LayerIdx counts from 0 and is negative when the layer is not found, whereas GetLayer
        // counts from 1. A layer found at 2 is therefore fetched as number 3.
        if (at >= 0) fReceiver->MoveToLayer(Label()->GetLayer(at + 1));
        break;
    }
    case TQDXEnumSlot::esImageFrame:
    case TQDXEnumSlot::esImageFilter:
        if (auto* image = As<IQDXImageUndo>(fReceiver))
            slot == TQDXEnumSlot::esImageFrame ? image->SetFrameOrd(fEnumValue)
                                               : image->SetFilterOrd(fEnumValue);
        break;
    default:
        break;
    }
}

// Position -------------------------------------------------------------------------------------

TQDXPosCmd::TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType)
    : TQDXCmd(TQDXCmdKind::ckPos, aReceiver, aIndex), fPosType(aPosType) {
    // One command holds one coordinate. The base class sees only the point's index, so fPosType
    // must tell X from Y; whatever is not ptX is handled as Y.
    fValue1 =
        aPosType == TQDXPosType::ptX ? aReceiver->GetPointX(aIndex) : aReceiver->GetPointY(aIndex);
}

const TQDXCmd* TQDXPosCmd::Folding(const TQDXBaseItem* aReceiver, uint16_t aIndex,
                                   TQDXPosType aPosType) {
    // CheckLastProp would not do here: X and Y of a point have the same kind and index, so a Y
    // change right after an X change would pass for a repeat and its old value would be lost.
    // LastCommand gives null for an empty stack or a sealed top, and the cast gives null for a
    // command of another class.
    const auto* last = dynamic_cast<const TQDXPosCmd*>(LastCommand(aReceiver));
    if (last != nullptr && last->Receiver() == aReceiver && last->Index() == aIndex &&
        last->fPosType == aPosType)
        return last;
    return nullptr;
}

void TQDXPosCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType) {
    // Only the top command is compared, so alternating coordinates add up. Moving a point from
    // (10, 20) by X 11, Y 21, X 12 stores X 10, Y 20, X 11; undone in reverse, they end at (10,
    // 20) again.
    if (!Recorded(aReceiver) || Folding(aReceiver, aIndex, aPosType) != nullptr) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXPosCmd(aReceiver, aIndex, aPosType)));
}

void TQDXPosCmd::RestoreState() {
    if (fPosType == TQDXPosType::ptX)
        fReceiver->SetPointX(fIndex, fValue1);
    else
        fReceiver->SetPointY(fIndex, fValue1);
}

bool TQDXPosCmd::Holds() const {
    // The comparison is exact, without a tolerance, so even a tiny difference counts as a change
    // worth undoing.
    return fValue1 == (fPosType == TQDXPosType::ptX ? fReceiver->GetPointX(fIndex)
                                                    : fReceiver->GetPointY(fIndex));
}

// Base point and link point --------------------------------------------------------------------

TQDXBasePosCmd::TQDXBasePosCmd(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex)
    : TQDXCmd(aKind, aReceiver, aIndex) {
    if (aKind == TQDXCmdKind::ckBasePos) {
        // Points count from 1. With four points, 1 to 4 are read, while 0 or 5 leaves fBX and fBY
        // at their initial values.
        if (aIndex >= 1 && aIndex <= aReceiver->NumPoints()) {
            const TQDXPto point = aReceiver->GetPoint(aIndex);
            fBX = point.bX();
            fBY = point.bY();
        }
    } else if (auto* link = As<IQDXLinkUndo>(aReceiver)) {
        // Any kind other than ckBasePos is taken as a link's connection point, and aIndex then
        // names the connection and not a place in the item's point list.
        const TQDXBase point = link->GetLinkPoint(aIndex);
        fBX = point.X;
        fBY = point.Y;
    }
}

void TQDXBasePosCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex) {
    // The kind is compared along with the index, so base point 1 and link point 1 of the same item
    // stay separate properties.
    if (!Recorded(aReceiver) || CheckLastProp(aKind, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBasePosCmd(aReceiver, aKind, aIndex)));
}

void TQDXBasePosCmd::RestoreState() {
    if (fKind == TQDXCmdKind::ckBasePos) {
        // Records the present place before PlaceBase overwrites it; this is the value the opposite
        // replay goes back to. The link branch below keeps the same order.
        AddCommand(fReceiver, TQDXCmdKind::ckBasePos, fIndex);
        fReceiver->PlaceBase(fIndex, fBX, fBY);
        fReceiver->StateModified();
    } else if (auto* link = As<IQDXLinkUndo>(fReceiver)) {
        AddCommand(fReceiver, TQDXCmdKind::ckLinkPos, fIndex);
        link->SetBasePoint(fIndex, fBX, fBY, false);
    }
}

bool TQDXBasePosCmd::Holds() const {
    if (fKind == TQDXCmdKind::ckBasePos) {
        // There is no such point to compare with, for instance after the list became shorter, so
        // the command counts as holding.
        if (fIndex < 1 || fIndex > fReceiver->NumPoints()) return true;
        const TQDXPto point = fReceiver->GetPoint(fIndex);
        return point.bX() == fBX && point.bY() == fBY;
    }
    const auto* link = As<IQDXLinkUndo>(fReceiver);
    // RestoreState does nothing for an item without link points, so undoing would indeed change
    // nothing.
    if (link == nullptr) return true;
    const TQDXBase point = link->GetLinkPoint(fIndex);
    return point.X == fBX && point.Y == fBY;
}

// All points -----------------------------------------------------------------------------------

TQDXElePosCmd::TQDXElePosCmd(TQDXBaseItem* aReceiver)
    : TQDXCmd(TQDXCmdKind::ckLinkPos, aReceiver, 0), fPoints(aReceiver->fPoints) {}

void TQDXElePosCmd::AddCommand(TQDXBaseItem* aReceiver) {
    // Slot 0 stands for the whole list, while a link's connection points under the same kind start
    // at 1, so neither is mistaken for a repeat of the other.
    if (!Recorded(aReceiver) || CheckLastProp(TQDXCmdKind::ckLinkPos, aReceiver, 0)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXElePosCmd(aReceiver)));
}

void TQDXElePosCmd::RestoreState() {
    // Copies the present list before it is replaced. After a vertex deletion took four points to
    // three, undo records the three for redo and then gives back the four.
    AddCommand(fReceiver);
    // The whole list goes back, so that undoing a vertex deletion restores the vertex too.
    fReceiver->fPoints = fPoints;
    // Needed because the list was assigned directly and no setter has reported the change.
    fReceiver->StateModified();
}

bool TQDXElePosCmd::Holds() const {
    const TQDXPtoA& now = fReceiver->fPoints;
    // With both ends given, lists of different length are unequal and neither is read past its
    // end. Points match by their base coordinates alone.
    return std::equal(
        now.begin(), now.end(), fPoints.begin(), fPoints.end(),
        [](const TQDXPto& a, const TQDXPto& b) { return a.bX() == b.bX() && a.bY() == b.bY(); });
}

// Text -----------------------------------------------------------------------------------------

TQDXTxtCmd::TQDXTxtCmd(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckTxt, aReceiver, SlotIndex(aSlot)) {
    switch (aSlot) {
    case TQDXTxtSlot::tsFontName:
        if (auto* font = As<IQDXFont>(aReceiver)) fValue = font->GetFontName();
        break;
    case TQDXTxtSlot::tsText:
        if (auto* text = As<IQDXText>(aReceiver)) fValue = text->GetText();
        break;
    case TQDXTxtSlot::tsGaugeText:
    // Gauge and arrow texts are read through the same interface; the separate slots only keep
    // their commands apart.
    case TQDXTxtSlot::tsArrowText:
        if (auto* text = As<IQDXSText>(aReceiver)) fValue = text->GetText();
        break;
    default:
        break;
    }
}

void TQDXTxtCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot, bool aUnbinds) {
    // Typing goes on in the step it started, whether that keeps the text or the whole item.
    if (!Recorded(aReceiver) || CheckLastProp(TQDXCmdKind::ckTxt, aReceiver, SlotIndex(aSlot)) ||
        CheckLastProp(TQDXCmdKind::ckItem, aReceiver, 0))
        return;
    // With aUnbinds the step keeps the item's full record, so its undo brings back more than the
    // text. Such a command has kind ckItem and index 0, which is why the test above also looks for
    // that pair: without it, the next typed letter would add a second command.
    if (aUnbinds)
        TQDXItemCmd::AddCommand(aReceiver, TQDXItemRecord(*aReceiver));
    else
        Record(std::unique_ptr<TQDXCmd>(new TQDXTxtCmd(aReceiver, aSlot)));
}

// Leaves out the test for a repeat, so the present text gets its own command even when the top one
// already holds this slot of this item. AddCommand calls that follow fold into the new command
// until it is sealed.
void TQDXTxtCmd::AddStep(TQDXBaseItem* aReceiver, TQDXTxtSlot aSlot) {
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXTxtCmd(aReceiver, aSlot)));
}

void TQDXTxtCmd::RestoreState() {
    switch (static_cast<TQDXTxtSlot>(fIndex)) {
    case TQDXTxtSlot::tsFontName:
        if (auto* font = As<IQDXFont>(fReceiver)) font->SetFontName(fValue);
        break;
    case TQDXTxtSlot::tsText:
        if (auto* text = As<IQDXText>(fReceiver)) text->SetText(fValue);
        break;
    case TQDXTxtSlot::tsGaugeText:
    case TQDXTxtSlot::tsArrowText:
        if (auto* text = As<IQDXSText>(fReceiver)) text->SetText(fValue);
        break;
    default:
        break;
    }
}

// Float ----------------------------------------------------------------------------------------

TQDXFloatCmd::TQDXFloatCmd(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot)
    : TQDXCmd(TQDXCmdKind::ckFloat, aReceiver, SlotIndex(aSlot)) {
    // An item may offer either interface, both or none, so each case checks the one it uses and
    // otherwise leaves fValue at its initial value.
    auto* bar = As<IQDXBar1D2D>(aReceiver);
    auto* centre = As<IQDXCenter>(aReceiver);
    switch (aSlot) {
    case TQDXFloatSlot::fsBarWidth:
        if (bar) fValue = bar->GetBarWidth();
        break;
    case TQDXFloatSlot::fsBarHeight:
        if (bar) fValue = bar->GetBarHeight();
        break;
    case TQDXFloatSlot::fsFactor:
        if (bar) fValue = bar->GetFactor();
        break;
    case TQDXFloatSlot::fsCenterX:
        if (centre) fValue = centre->GetCenterX();
        break;
    case TQDXFloatSlot::fsCenterY:
        if (centre) fValue = centre->GetCenterY();
        break;
    default:
        break;
    }
}

void TQDXFloatCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXFloatSlot aSlot) {
    // Every recorded call adds a command, with no folding. A bar height going from 1 to 2 to 3
    // stores 1 and then 2, and undoing in reverse order gives 2 and then 1.
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXFloatCmd(aReceiver, aSlot)));
}

void TQDXFloatCmd::RestoreState() {
    auto* bar = As<IQDXBar1D2D>(fReceiver);
    auto* centre = As<IQDXCenter>(fReceiver);
    // The slot chosen at recording decides which setter gets the value; a single number field
    // serves both the bar's sizes and the centre's coordinates.
    switch (static_cast<TQDXFloatSlot>(fIndex)) {
    case TQDXFloatSlot::fsBarWidth:
        if (bar) bar->SetBarWidth(fValue);
        break;
    case TQDXFloatSlot::fsBarHeight:
        if (bar) bar->SetBarHeight(fValue);
        break;
    case TQDXFloatSlot::fsFactor:
        if (bar) bar->SetFactor(fValue);
        break;
    case TQDXFloatSlot::fsCenterX:
        if (centre) centre->SetCenterX(fValue);
        break;
    case TQDXFloatSlot::fsCenterY:
        if (centre) centre->SetCenterY(fValue);
        break;
    default:
        break;
    }
}

} // namespace qdx
