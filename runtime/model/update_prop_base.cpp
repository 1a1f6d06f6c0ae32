// Rows of the kKindBase group: the row types shared by many item kinds, reached through the
// capability interfaces and the item base.

#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/model/update_prop.h"

#include <utility>

namespace qdx::props {

namespace {

// A corner of a two-point box also moves the box's width or height row.
void TwoPointRow(TPropEdit& e) {
    // Positions 1 to 4 run x1, y1, x2, y2: the even ones are y values, and 1 and 2 belong to the
    // first corner. Position 3 thus edits the x of corner 2. The table registers this row for just
    // these four numbers.
    const bool axisY = e.Pos() == 2 || e.Pos() == 4;
    // The point moves before the size is read below, so the linked row gets the width or height
    // that results from the move.
    PointRow(e, e.Pos() <= 2 ? 1 : 2, axisY);
    // An item without a width and height still has its corner moved; it just sends no linked
    // value. Positions 1 and 3 refresh width row 1, positions 2 and 4 height row 2, the numbering
    // that WidthHeightRow reads.
    if (auto* box = e.As<IQDXWidthHeight>())
        e.Link(TQDXInsTypeBase::iyWidthHeight, axisY ? 2 : 1,
               axisY ? box->GetHeight() : box->GetWidth());
}

// The width or height of a box also moves its second corner.
void WidthHeightRow(TPropEdit& e) {
    auto* box = e.As<IQDXWidthHeight>();
    if (box == nullptr) return;
    // Position 1 is the width and anything else is taken as the height. The table registers
    // positions 1 and 2 alone; a third one added there would set the height.
    if (e.Pos() == 1) {
        box->SetWidth(e.Ext());
        // Read back through the getter, so the row shows what the item holds after the setter,
        // even if that differs from the number typed.
        e.Answer(box->GetWidth());
        // In TwoPointRow's numbering 3 is the x of the second corner, and 4, used for the height,
        // its y. The point is fetched after the setter because the new size is what moves it.
        e.Link(TQDXInsTypeBase::iyTwoPoint, 3, e.Item().GetPointX(2));
    } else {
        box->SetHeight(e.Ext());
        e.Answer(box->GetHeight());
        e.Link(TQDXInsTypeBase::iyTwoPoint, 4, e.Item().GetPointY(2));
    }
}

// Shared end of the three alpha rows below. Each of them decides by the pointer it passes which
// items count; null leaves the item without change or answer.
void AlphaOf(TPropEdit& e, IQDXBack* aBack) {
    if (aBack == nullptr) return;
    // The alpha is part of the background colour, so the present colour is read, given the new
    // alpha and stored through the setter that the colour rows use too.
    aBack->SetBackColor(WithAlpha(aBack->GetBackColor(), e.Int()));
    // The answer keeps the low eight bits: 128 is shown as 128, while 300 would be shown as 44 and
    // -1 as 255.
    e.Answer(e.Int() & 0xFF);
}

// The background alpha of area items, of items with a background, of texts.
void AreaAlphaRow(TPropEdit& e) {
    // The pointer converts to its IQDXBack base in the call, and null stays null. Asking for the
    // class makes this row narrower than BackAlphaRow, which asks for the interface alone.
    AlphaOf(e, e.As<TQDX2DItem>());
}
void BackAlphaRow(TPropEdit& e) {
    AlphaOf(e, e.As<IQDXBack>());
}
void TextAlphaRow(TPropEdit& e) {
    AlphaOf(e, e.As<IQDXBack>(TQDXItemType::itText));
}

// The binding of a data item: the name (P1 of the list) or the format (P2 of the text).
void DataRow(TPropEdit& e, bool aFormat) {
    // SetData takes the type, the name and the format in one call, so each branch reads the two
    // parts it does not change from the item and passes them back.
    auto* data = e.As<IQDXData>();
    if (data == nullptr) return;
    if (aFormat) {
        // The name goes back in the form of SymFillName. FillName, which the other branch shows,
        // is the form without the sign and would hand the binding back without it.
        data->SetData(data->FillType(), data->SymFillName(), e.Txt());
        e.Answer(data->GetFormat());
    } else {
        // The format is kept here, unlike in BindingRow of the single-kind rows, which empties it.
        data->SetData(data->FillType(), e.Txt(), data->GetFormat());
        // The row shows the bound name as the rows of a fresh selection do, without its sign.
        e.Answer(data->FillName());
    }
}

// The text of a paragraph or a rich text, both edited through the "Text" dialog.
void MemoTextRow(TPropEdit& e) {
    for (const TQDXItemType kind : {TQDXItemType::itPara, TQDXItemType::itRichText})
        if (auto* text = e.As<IQDXText>(kind)) {
            text->SetText(e.Txt());
            e.Answer(text->GetText());
            // An item has one kind, so after a match the other kind cannot apply.
            return;
        }
}

// A placed symbol draws with its layer's and its definition's colours and pens, and its records
// keep none of its own: a row that sets the item's colour or pen width is refused, before any
// selected item changes, when the selection holds one.
TPropApply StrokeRow(TPropApply aRow) {
    // The wrapped row is moved into the returned function, which owns it from then on and can stay
    // in the table after StrokeRow has returned.
    return [aRow = std::move(aRow)](TPropEdit& e) {
        TQDXBaseLabel& label = e.Label();
        // The scan is tied to the first selected item. With three items selected and the third
        // without a pen, the throw comes in the call for item 1, before anything has changed. This
        // relies on the selection being edited from item 1 upward; in another order, some items
        // would already hold the new value.
        if (&e.Item() == label.GetSelection(1))
            for (int32_t i = 1; i <= label.GetSelectionCount(); ++i)
                if (HasKindTrait(label.GetSelection(i)->ItemType(), TQDXKindTrait::ktNoPen))
                    throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("NoStroke")));
        aRow(e);
    };
}

// A row gives its group, row type, property kind and position, then the function that carries out
// the edit. The functions hold no item and no label: both arrive through TPropEdit, so one table
// serves every edit.
std::vector<TPropRow> MakeBaseRows() {
    constexpr int any = kAny;
    const int fl = Ord(TQDXInsProp::ipFloat), co = Ord(TQDXInsProp::ipColor),
              bo = Ord(TQDXInsProp::ipBool), al = Ord(TQDXInsProp::ipAlpha),
              li = Ord(TQDXInsProp::ipList);
    const auto radio = CapRow(&IQDXRadio::SetRadio, &IQDXRadio::GetRadio);
    const auto angle = CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle);
    const auto scale = CapRow(&IQDXFont::SetScaleX, &IQDXFont::GetScaleX);
    // Wrapped once here, so each row that uses itemColor refuses a selection with a penless item.
    // The pen width row further down wraps itself in the same way.
    const auto itemColor = StrokeRow(EchoRow(&IQDXStroke::SetColor));
    const auto backColor = EchoRow(&IQDXBack::SetBackColor);
    const auto filled = CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled);
    const auto rankGap =
        SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankGap, TMember::mExt, true);
    const auto horz = CapRow(&IQDXAlign::SetHorzAlign, &IQDXAlign::GetHorzAlign);
    const auto vert = CapRow(&IQDXAlign::SetVertAlign, &IQDXAlign::GetVertAlign);
    // A braced list copies its elements into the vector, so the function kept in a row must be
    // copyable; a lambda that captures a move-only object would not fit.
    return {
        {kKindBase, Ord(TQDXInsTypeBase::iyID), any, any,
         [](TPropEdit& e) {
             e.Item().SetID(e.Txt());
             e.Answer(e.Item().GetID());
         }},
        {kKindBase, Ord(TQDXInsTypeBase::iyLayer), any, any,
         [](TPropEdit& e) {
             // A position outside the list gives the first layer.
             const int32_t pos = e.Int();
             // Positions count from 0 and layers from 1: in a label with three layers, position 2
             // gives layer 3, while 3 and -1 both fall back to layer 1.
             const bool inList = pos >= 0 && pos < e.Label().GetLayersCount();
             e.Item().MoveToLayer(e.Label().GetLayer(inList ? pos + 1 : 1));
             e.Answer(pos);
         }},

        {kKindBase, Ord(TQDXInsTypeBase::iyFont), fl, 1,
         CapRow(&IQDXFont::SetFontHeight, &IQDXFont::GetFontHeight)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), fl, 2, scale},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), fl, 3, scale},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), fl, 4,
         CapRow(&IQDXFont::SetScaleX, &IQDXFont::GetScaleX, TQDXItemType::itFlow)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), co, any, EchoRow(&IQDXFont::SetFontColor)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), bo, 4, EchoRow(&IQDXFont::SetBold)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), bo, 5, EchoRow(&IQDXFont::SetItalic)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), bo, 6, EchoRow(&IQDXFont::SetUnderline)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), li, 1,
         CapRow(&IQDXFont::SetFontName, &IQDXFont::GetFontName)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFont), li, 3,
         CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle, TQDXItemType::itPara)},

        {kKindBase, Ord(TQDXInsTypeBase::iy1D), fl, 1, [](TPropEdit& e) { PointRow(e, 1, false); }},
        {kKindBase, Ord(TQDXInsTypeBase::iy1D), fl, 2, [](TPropEdit& e) { PointRow(e, 1, true); }},
        {kKindBase, Ord(TQDXInsTypeBase::iy1D), co, any, itemColor},

        // The corner radius of rectangles and the radius of circles; other kinds keep theirs.
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), fl, 3,
         [radio](TPropEdit& e) {
             // The next row, position 4, runs the same function without this test.
             if (HasKindTrait(e.Item().ItemType(), TQDXKindTrait::ktPanelRadius)) radio(e);
         }},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), fl, 4, radio},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), fl, 10, rankGap},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), co, any, backColor},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), bo, 2, filled},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), al, 1, AreaAlphaRow},
        {kKindBase, Ord(TQDXInsTypeBase::iy2D), al, 2, TextAlphaRow},

        {kKindBase, Ord(TQDXInsTypeBase::iyBack), co, 1, backColor},
        {kKindBase, Ord(TQDXInsTypeBase::iyBack), bo, 2, filled},
        {kKindBase, Ord(TQDXInsTypeBase::iyBack), al, 1, AreaAlphaRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyBack), al, 2, BackAlphaRow},

        {kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint), fl, 1, TwoPointRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint), fl, 2, TwoPointRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint), fl, 3, TwoPointRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint), fl, 4, TwoPointRow},
        // Through the setter, so that the change can be undone and marks the document.
        {kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint), co, any, itemColor},

        {kKindBase, Ord(TQDXInsTypeBase::iyPoint), fl, 1,
         [](TPropEdit& e) { PointRow(e, TAct::fPos1, false); }},
        {kKindBase, Ord(TQDXInsTypeBase::iyPoint), fl, 2,
         [](TPropEdit& e) { PointRow(e, TAct::fPos1, true); }},

        {kKindBase, Ord(TQDXInsTypeBase::iyBorder), fl, 1,
         StrokeRow(CapRow(&IQDXStroke::SetPenWidth, &IQDXStroke::GetPenWidth))},
        {kKindBase, Ord(TQDXInsTypeBase::iyBorder), fl, 3,
         [radio](TPropEdit& e) {
             // Tested here for the sake of the last step: an item without a radius must not cause
             // the selection points to be filled again.
             if (e.As<IQDXRadio>() == nullptr) return;
             radio(e);
             // This comes after the change, so whatever it takes from the item reflects the new
             // radius.
             e.Label().FillSelPoints();
         }},
        {kKindBase, Ord(TQDXInsTypeBase::iyBorder), fl, 10, rankGap},
        {kKindBase, Ord(TQDXInsTypeBase::iyBorder), co, any, itemColor},
        {kKindBase, Ord(TQDXInsTypeBase::iyBorder), li, 1,
         CapRow(&IQDXStyle::SetLineType, &IQDXStyle::GetLineType)},

        {kKindBase, Ord(TQDXInsTypeBase::iyAngle), Ord(TQDXInsProp::ipText), 1,
         CapRow(&IQDXSText::SetText, &IQDXSText::GetText)},
        {kKindBase, Ord(TQDXInsTypeBase::iyAngle), li, 1, angle},
        {kKindBase, Ord(TQDXInsTypeBase::iyAngle), li, 6,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriType, TMember::mInt, true)},

        {kKindBase, Ord(TQDXInsTypeBase::iyData), Ord(TQDXInsProp::ipText), 2,
         [](TPropEdit& e) { DataRow(e, true); }},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), bo, 1,
         SlotRow({TQDXItemType::itPara}, TQDXKindProp::kpParaIncHeight, TMember::mBol, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), bo, 2,
         SlotRow({TQDXItemType::itPara}, TQDXKindProp::kpParaDecHeight, TMember::mBol, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), li, 1, [](TPropEdit& e) { DataRow(e, false); }},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), li, 2,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriValChar, TMember::mInt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), li, 10, angle},
        {kKindBase, Ord(TQDXInsTypeBase::iyData), Ord(TQDXInsProp::ipMemo), 14,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackDat, TMember::mTxt, true)},

        {kKindBase, Ord(TQDXInsTypeBase::iyRadio), fl, 1, radio},
        {kKindBase, Ord(TQDXInsTypeBase::iyRadio), fl, 2,
         SlotRow({TQDXItemType::itEllipse}, TQDXKindProp::kpEllipseRadioX, TMember::mExt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyRadio), fl, 3,
         SlotRow({TQDXItemType::itEllipse}, TQDXKindProp::kpEllipseRadioY, TMember::mExt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyRadio), li, 10, angle},

        {kKindBase, Ord(TQDXInsTypeBase::iyCenter), fl, 1,
         CapRow(&IQDXCenter::SetCenterX, &IQDXCenter::GetCenterX)},
        {kKindBase, Ord(TQDXInsTypeBase::iyCenter), fl, 2,
         CapRow(&IQDXCenter::SetCenterY, &IQDXCenter::GetCenterY)},

        {kKindBase, Ord(TQDXInsTypeBase::iyFrame), fl, 2,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgRadio, TMember::mExt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFrame), fl, 3,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgPadding, TMember::mExt, true)},
        // Colour and alpha through the setter, so that the change can be undone, marks the
        // document and is repainted.
        {kKindBase, Ord(TQDXInsTypeBase::iyFrame), co, any, EchoRow(&TQDX2DItem::SetBackColor)},
        {kKindBase, Ord(TQDXInsTypeBase::iyFrame), al, any, AreaAlphaRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyFrame), li, any,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgFrame, TMember::mInt, true)},

        {kKindBase, Ord(TQDXInsTypeBase::iyMemo), any, 1, MemoTextRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyMemo), any, 2,
         SlotRow({TQDXItemType::itFlow}, TQDXKindProp::kpFlowText, TMember::mTxt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyMemo), any, 3,
         SlotRow({TQDXItemType::itPDF417}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyMemo), any, 4,
         SlotRow({TQDXItemType::itDataMatrix}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},
        {kKindBase, Ord(TQDXInsTypeBase::iyMemo), any, 5,
         SlotRow({TQDXItemType::itQRCode}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},

        {kKindBase, Ord(TQDXInsTypeBase::iyPadding), fl, 1,
         CapRow(&IQDXPadding::SetPaddingX, &IQDXPadding::GetPaddingX)},
        {kKindBase, Ord(TQDXInsTypeBase::iyPadding), fl, 2,
         CapRow(&IQDXPadding::SetPaddingY, &IQDXPadding::GetPaddingY)},
        {kKindBase, Ord(TQDXInsTypeBase::iyAlignHorz), any, 1, horz},
        {kKindBase, Ord(TQDXInsTypeBase::iyAlignHorz), any, 2, vert},
        {kKindBase, Ord(TQDXInsTypeBase::iyAlignHorzVert), any, 1, horz},
        {kKindBase, Ord(TQDXInsTypeBase::iyAlignHorzVert), any, 2, vert},
        {kKindBase, Ord(TQDXInsTypeBase::iySize), fl, 1,
         CapRow(&IQDXSTerm::SetSizeFrom, &IQDXSTerm::GetSizeFrom)},
        {kKindBase, Ord(TQDXInsTypeBase::iySize), fl, 2,
         CapRow(&IQDXSTerm::SetSizeTo, &IQDXSTerm::GetSizeTo)},
        {kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight), fl, 1, WidthHeightRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight), fl, 2, WidthHeightRow},

        {kKindBase, Ord(TQDXInsTypeBase::iyBackBarcode), co, 1, itemColor},
        {kKindBase, Ord(TQDXInsTypeBase::iyBackBarcode), co, 2, backColor},
        {kKindBase, Ord(TQDXInsTypeBase::iyBackBarcode), bo, 3, filled},
        {kKindBase, Ord(TQDXInsTypeBase::iyBackBarcode), al, 1, AreaAlphaRow},
        {kKindBase, Ord(TQDXInsTypeBase::iyBackBarcode), al, 2, BackAlphaRow},
    };
}

} // namespace

const std::vector<TPropRow>& BaseRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The language lets one thread build it while others wait.
    static const std::vector<TPropRow> rows = MakeBaseRows();
    return rows;
}

} // namespace qdx::props
