// Rows of kind 1: the row types shared by many item kinds, reached through the capability
// interfaces and the item base.

#include "runtime/core/interfaces.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/model/update_prop.h"

namespace qdx::props {

namespace {

using B = TQDXInsTypeBase;
using P = TQDXInsProp;
using K = TQDXItemType;
using KP = TQDXKindProp;

// A corner of a two-point box also moves the box's width or height row.
void TwoPointRow(TPropEdit& e) {
    const bool axisY = e.Pos() == 2 || e.Pos() == 4;
    PointRow(e, e.Pos() <= 2 ? 1 : 2, axisY);
    if (auto* box = e.As<IQDXWidthHeight>())
        e.Link(B::iyWidthHeight, axisY ? 2 : 1, axisY ? box->GetHeight() : box->GetWidth());
}

// The width or height of a box also moves its second corner.
void WidthHeightRow(TPropEdit& e) {
    auto* box = e.As<IQDXWidthHeight>();
    if (box == nullptr) return;
    if (e.Pos() == 1) {
        box->SetWidth(e.Ext());
        e.Answer(box->GetWidth());
        e.Link(B::iyTwoPoint, 3, e.Item().GetPointX(2));
    } else {
        box->SetHeight(e.Ext());
        e.Answer(box->GetHeight());
        e.Link(B::iyTwoPoint, 4, e.Item().GetPointY(2));
    }
}

void AlphaOf(TPropEdit& e, IQDXBack* aBack) {
    if (aBack == nullptr) return;
    aBack->SetBackColor(WithAlpha(aBack->GetBackColor(), e.Int()));
    e.Answer(e.Int() & 0xFF);
}

// The background alpha of area items, of items with a background, of texts.
void AreaAlphaRow(TPropEdit& e) {
    AlphaOf(e, e.As<TQDX2DItem>());
}
void BackAlphaRow(TPropEdit& e) {
    AlphaOf(e, e.As<IQDXBack>());
}
void TextAlphaRow(TPropEdit& e) {
    AlphaOf(e, e.As<IQDXBack>(K::itText));
}

// The binding of a data item: the name (P1 of the list) or the format (P2 of the text).
void DataRow(TPropEdit& e, bool aFormat) {
    auto* data = e.As<IQDXData>();
    if (data == nullptr) return;
    if (aFormat) {
        data->SetData(data->FillType(), data->SymFillName(), e.Txt());
        e.Answer(data->GetFormat());
    } else {
        data->SetData(data->FillType(), e.Txt(), data->GetFormat());
        e.Answer(data->SymFillName());
    }
}

std::vector<TPropRow> MakeBaseRows() {
    constexpr int any = kAny;
    const int fl = Ord(P::ipFloat), co = Ord(P::ipColor), bo = Ord(P::ipBool), al = Ord(P::ipAlpha),
              li = Ord(P::ipList);
    const auto radio = CapRow(&IQDXRadio::SetRadio, &IQDXRadio::GetRadio);
    const auto angle = CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle);
    const auto scale = CapRow(&IQDXFont::SetScaleX, &IQDXFont::GetScaleX);
    const auto itemColor = EchoRow(&IQDXStroke::SetColor);
    const auto backColor = EchoRow(&IQDXBack::SetBackColor);
    const auto filled = CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled);
    const auto rankGap = SlotRow({K::itRank}, KP::kpRankGap, TMember::mExt, true);
    const auto horz = CapRow(&IQDXAlign::SetHorzAlign, &IQDXAlign::GetHorzAlign);
    const auto vert = CapRow(&IQDXAlign::SetVertAlign, &IQDXAlign::GetVertAlign);
    return {
        {1, Ord(B::iyID), any, any,
         [](TPropEdit& e) {
             e.Item().SetID(e.Txt());
             e.Answer(e.Item().GetID());
         }},
        {1, Ord(B::iyLayer), any, any,
         [](TPropEdit& e) {
             // A position outside the list gives the first layer.
             const int32_t pos = e.Int();
             const bool inList = pos >= 0 && pos < e.Label().GetLayersCount();
             e.Item().SetLayer(e.Label().GetLayer(inList ? pos + 1 : 1));
             e.Answer(pos);
         }},

        {1, Ord(B::iyFont), fl, 1, CapRow(&IQDXFont::SetFontHeight, &IQDXFont::GetFontHeight)},
        {1, Ord(B::iyFont), fl, 2, scale},
        {1, Ord(B::iyFont), fl, 3, scale},
        {1, Ord(B::iyFont), fl, 4, CapRow(&IQDXFont::SetScaleX, &IQDXFont::GetScaleX, K::itFlow)},
        {1, Ord(B::iyFont), co, any, EchoRow(&IQDXFont::SetFontColor)},
        {1, Ord(B::iyFont), bo, 4, EchoRow(&IQDXFont::SetBold)},
        {1, Ord(B::iyFont), bo, 5, EchoRow(&IQDXFont::SetItalic)},
        {1, Ord(B::iyFont), bo, 6, EchoRow(&IQDXFont::SetUnderline)},
        {1, Ord(B::iyFont), li, 1, CapRow(&IQDXFont::SetFontName, &IQDXFont::GetFontName)},
        {1, Ord(B::iyFont), li, 3, CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle, K::itPara)},

        {1, Ord(B::iy1D), fl, 1, [](TPropEdit& e) { PointRow(e, 1, false); }},
        {1, Ord(B::iy1D), fl, 2, [](TPropEdit& e) { PointRow(e, 1, true); }},
        {1, Ord(B::iy1D), co, any, itemColor},

        // The corner radius of rectangles and the radius of circles; other kinds keep theirs.
        {1, Ord(B::iy2D), fl, 3,
         [radio](TPropEdit& e) {
             if (e.IsKind(K::itRectangle) || e.IsKind(K::itCircle)) radio(e);
         }},
        {1, Ord(B::iy2D), fl, 4, radio},
        {1, Ord(B::iy2D), fl, 10, rankGap},
        {1, Ord(B::iy2D), co, any, backColor},
        {1, Ord(B::iy2D), bo, 2, filled},
        {1, Ord(B::iy2D), al, 1, AreaAlphaRow},
        {1, Ord(B::iy2D), al, 2, TextAlphaRow},

        {1, Ord(B::iyBack), co, 1, backColor},
        {1, Ord(B::iyBack), bo, 2, filled},
        {1, Ord(B::iyBack), al, 1, AreaAlphaRow},
        {1, Ord(B::iyBack), al, 2, BackAlphaRow},

        {1, Ord(B::iyTwoPoint), fl, 1, TwoPointRow},
        {1, Ord(B::iyTwoPoint), fl, 2, TwoPointRow},
        {1, Ord(B::iyTwoPoint), fl, 3, TwoPointRow},
        {1, Ord(B::iyTwoPoint), fl, 4, TwoPointRow},
        // Through the setter, so that the change can be undone and marks the document.
        {1, Ord(B::iyTwoPoint), co, any, itemColor},

        {1, Ord(B::iyPoint), fl, 1, [](TPropEdit& e) { PointRow(e, TAct::fPos1, false); }},
        {1, Ord(B::iyPoint), fl, 2, [](TPropEdit& e) { PointRow(e, TAct::fPos1, true); }},

        {1, Ord(B::iyBorder), fl, 1, CapRow(&IQDXStroke::SetPenWidth, &IQDXStroke::GetPenWidth)},
        {1, Ord(B::iyBorder), fl, 3,
         [radio](TPropEdit& e) {
             if (e.As<IQDXRadio>() == nullptr) return;
             radio(e);
             e.Label().FillSelPoints();
         }},
        {1, Ord(B::iyBorder), fl, 10, rankGap},
        {1, Ord(B::iyBorder), co, any, itemColor},
        {1, Ord(B::iyBorder), li, 1, CapRow(&IQDXStyle::SetLineType, &IQDXStyle::GetLineType)},

        {1, Ord(B::iyAngle), Ord(P::ipText), 1, CapRow(&IQDXSText::SetText, &IQDXSText::GetText)},
        {1, Ord(B::iyAngle), li, 1, angle},
        {1, Ord(B::iyAngle), li, 6,
         SlotRow({K::itNutriScore}, KP::kpNutriType, TMember::mInt, true)},

        {1, Ord(B::iyData), Ord(P::ipText), 2, [](TPropEdit& e) { DataRow(e, true); }},
        {1, Ord(B::iyData), bo, 1, SlotRow({K::itPara}, KP::kpParaIncHeight, TMember::mBol, true)},
        {1, Ord(B::iyData), bo, 2, SlotRow({K::itPara}, KP::kpParaDecHeight, TMember::mBol, true)},
        {1, Ord(B::iyData), li, 1, [](TPropEdit& e) { DataRow(e, false); }},
        {1, Ord(B::iyData), li, 2,
         SlotRow({K::itNutriScore}, KP::kpNutriValChar, TMember::mInt, true)},
        {1, Ord(B::iyData), li, 10, angle},
        {1, Ord(B::iyData), Ord(P::ipMemo), 14,
         SlotRow({K::itPackage}, KP::kpPackDat, TMember::mTxt, true)},

        {1, Ord(B::iyRadio), fl, 1, radio},
        {1, Ord(B::iyRadio), fl, 2,
         SlotRow({K::itEllipse}, KP::kpEllipseRadioX, TMember::mExt, true)},
        {1, Ord(B::iyRadio), fl, 3,
         SlotRow({K::itEllipse}, KP::kpEllipseRadioY, TMember::mExt, true)},
        {1, Ord(B::iyRadio), li, 10, angle},

        {1, Ord(B::iyCenter), fl, 1, CapRow(&IQDXCenter::SetCenterX, &IQDXCenter::GetCenterX)},
        {1, Ord(B::iyCenter), fl, 2, CapRow(&IQDXCenter::SetCenterY, &IQDXCenter::GetCenterY)},

        {1, Ord(B::iyFrame), fl, 2, SlotRow({K::itImage}, KP::kpImgRadio, TMember::mExt, true)},
        {1, Ord(B::iyFrame), fl, 3, SlotRow({K::itImage}, KP::kpImgPadding, TMember::mExt, true)},
        // Colour and alpha through the setter, so that the change can be undone, marks the
        // document and is repainted.
        {1, Ord(B::iyFrame), co, any, EchoRow(&TQDX2DItem::SetBackColor)},
        {1, Ord(B::iyFrame), al, any, AreaAlphaRow},
        {1, Ord(B::iyFrame), li, any, SlotRow({K::itImage}, KP::kpImgFrame, TMember::mInt, true)},

        {1, Ord(B::iyMemo), any, 1, CapRow(&IQDXText::SetText, &IQDXText::GetText, K::itPara)},
        {1, Ord(B::iyMemo), any, 2, SlotRow({K::itFlow}, KP::kpFlowText, TMember::mTxt, true)},
        {1, Ord(B::iyMemo), any, 3, SlotRow({K::itPDF417}, KP::kpCode2D, TMember::mTxt, true)},
        {1, Ord(B::iyMemo), any, 4, SlotRow({K::itDataMatrix}, KP::kpCode2D, TMember::mTxt, true)},
        {1, Ord(B::iyMemo), any, 5, SlotRow({K::itQRCode}, KP::kpCode2D, TMember::mTxt, true)},

        {1, Ord(B::iyPadding), fl, 1, CapRow(&IQDXPadding::SetPaddingX, &IQDXPadding::GetPaddingX)},
        {1, Ord(B::iyPadding), fl, 2, CapRow(&IQDXPadding::SetPaddingY, &IQDXPadding::GetPaddingY)},
        {1, Ord(B::iyAlignHorz), any, 1, horz},
        {1, Ord(B::iyAlignHorz), any, 2, vert},
        {1, Ord(B::iyAlignHorzVert), any, 1, horz},
        {1, Ord(B::iyAlignHorzVert), any, 2, vert},
        {1, Ord(B::iySize), fl, 1, CapRow(&IQDXSTerm::SetSizeFrom, &IQDXSTerm::GetSizeFrom)},
        {1, Ord(B::iySize), fl, 2, CapRow(&IQDXSTerm::SetSizeTo, &IQDXSTerm::GetSizeTo)},
        {1, Ord(B::iyWidthHeight), fl, 1, WidthHeightRow},
        {1, Ord(B::iyWidthHeight), fl, 2, WidthHeightRow},

        {1, Ord(B::iyBackBarcode), co, 1, itemColor},
        {1, Ord(B::iyBackBarcode), co, 2, backColor},
        {1, Ord(B::iyBackBarcode), bo, 3, filled},
        {1, Ord(B::iyBackBarcode), al, 1, AreaAlphaRow},
        {1, Ord(B::iyBackBarcode), al, 2, BackAlphaRow},
    };
}

} // namespace

const std::vector<TPropRow>& BaseRows() {
    static const std::vector<TPropRow> rows = MakeBaseRows();
    return rows;
}

} // namespace qdx::props
