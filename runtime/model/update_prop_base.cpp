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

constexpr int T(B aType) {
    return static_cast<int>(aType);
}
constexpr int E(P aProp) {
    return static_cast<int>(aProp);
}

// x (aAxisY false) or y of point aIndex, read back.
void PointRow(TPropEdit& e, int32_t aIndex, bool aAxisY) {
    TQDXBaseItem& item = e.Item();
    if (aAxisY) {
        item.SetPointY(aIndex, e.Ext());
        e.Answer(item.GetPointY(aIndex));
    } else {
        item.SetPointX(aIndex, e.Ext());
        e.Answer(item.GetPointX(aIndex));
    }
}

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

void ItemColorRow(TPropEdit& e) {
    e.Item().SetColor(e.Color());
    e.AnswerColor(e.Color());
}

void BackColorRow(TPropEdit& e) {
    if (auto* back = e.As<IQDXBack>()) {
        back->SetBackColor(e.Color());
        e.AnswerColor(e.Color());
    }
}

void FilledRow(TPropEdit& e) {
    if (auto* back = e.As<IQDXBack>()) {
        back->SetFilled(e.Bol());
        e.Answer(back->GetFilled());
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

void AreaColorRow(TPropEdit& e) {
    if (auto* area = e.As<TQDX2DItem>()) {
        area->SetBackColor(e.Color());
        e.AnswerColor(e.Color());
    }
}

void RadioOf(TPropEdit& e, IQDXRadio* aRadio) {
    if (aRadio == nullptr) return;
    aRadio->SetRadio(e.Ext());
    e.Answer(aRadio->GetRadio());
}

void AngleRow(TPropEdit& e, IQDXAngle* aAngle) {
    if (aAngle == nullptr) return;
    aAngle->SetAngle(static_cast<TQDXAngle>(e.Int()));
    e.Answer(static_cast<int32_t>(aAngle->GetAngle()));
}

void FontFloatRow(TPropEdit& e, IQDXFont* aFont) {
    if (aFont == nullptr) return;
    aFont->SetScaleX(e.Ext());
    e.Answer(aFont->GetScaleX());
}

void FontFlagRow(TPropEdit& e) {
    auto* font = e.As<IQDXFont>();
    if (font == nullptr) return;
    if (e.Pos() == 4) font->SetBold(e.Bol());
    if (e.Pos() == 5) font->SetItalic(e.Bol());
    if (e.Pos() == 6) font->SetUnderline(e.Bol());
    e.Answer(e.Bol());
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

void CenterRow(TPropEdit& e) {
    auto* center = e.As<IQDXCenter>();
    if (center == nullptr) return;
    if (e.Pos() == 1) {
        center->SetCenterX(e.Ext());
        e.Answer(center->GetCenterX());
    } else {
        center->SetCenterY(e.Ext());
        e.Answer(center->GetCenterY());
    }
}

void PaddingRow(TPropEdit& e) {
    auto* padding = e.As<IQDXPadding>();
    if (padding == nullptr) return;
    if (e.Pos() == 1) {
        padding->SetPaddingX(e.Ext());
        e.Answer(padding->GetPaddingX());
    } else {
        padding->SetPaddingY(e.Ext());
        e.Answer(padding->GetPaddingY());
    }
}

void AlignRow(TPropEdit& e) {
    auto* align = e.As<IQDXAlign>();
    if (align == nullptr) return;
    if (e.Pos() == 1) {
        align->SetHorzAlign(static_cast<TQDXHorzAlign>(e.Int()));
        e.Answer(static_cast<int32_t>(align->GetHorzAlign()));
    } else {
        align->SetVertAlign(static_cast<TQDXVertAlign>(e.Int()));
        e.Answer(static_cast<int32_t>(align->GetVertAlign()));
    }
}

void TermSizeRow(TPropEdit& e) {
    auto* term = e.As<IQDXSTerm>();
    if (term == nullptr) return;
    if (e.Pos() == 1) {
        term->SetSizeFrom(e.Ext());
        e.Answer(term->GetSizeFrom());
    } else {
        term->SetSizeTo(e.Ext());
        e.Answer(term->GetSizeTo());
    }
}

// The texts of paragraphs and of the two-dimensional symbols, from the memo editor.
void ParaTextRow(TPropEdit& e) {
    if (auto* text = e.As<IQDXText>(K::itPara)) {
        text->SetText(e.Txt());
        e.Answer(text->GetText());
    }
}

std::vector<TPropRow> MakeRows() {
    constexpr int any = kAny;
    const auto echoTxt = TMember::mTxt;
    return {
        {1, T(B::iyID), any, any,
         [](TPropEdit& e) {
             e.Item().SetID(e.Txt());
             e.Answer(e.Item().GetID());
         }},
        {1, T(B::iyLayer), any, any,
         [](TPropEdit& e) {
             e.Item().SetLayer(e.Label().GetLayer(e.Int() + 1));
             e.Answer(e.Int());
         }},

        {1, T(B::iyFont), E(P::ipFloat), 1,
         [](TPropEdit& e) {
             if (auto* font = e.As<IQDXFont>()) {
                 font->SetFontHeight(e.Ext());
                 e.Answer(font->GetFontHeight());
             }
         }},
        {1, T(B::iyFont), E(P::ipFloat), 2, [](TPropEdit& e) { FontFloatRow(e, e.As<IQDXFont>()); }},
        {1, T(B::iyFont), E(P::ipFloat), 3, [](TPropEdit& e) { FontFloatRow(e, e.As<IQDXFont>()); }},
        {1, T(B::iyFont), E(P::ipFloat), 4,
         [](TPropEdit& e) { FontFloatRow(e, e.As<IQDXFont>(K::itFlow)); }},
        {1, T(B::iyFont), E(P::ipColor), any,
         [](TPropEdit& e) {
             if (auto* font = e.As<IQDXFont>()) {
                 font->SetFontColor(e.Color());
                 e.AnswerColor(e.Color());
             }
         }},
        {1, T(B::iyFont), E(P::ipBool), 4, FontFlagRow},
        {1, T(B::iyFont), E(P::ipBool), 5, FontFlagRow},
        {1, T(B::iyFont), E(P::ipBool), 6, FontFlagRow},
        {1, T(B::iyFont), E(P::ipList), 1,
         [](TPropEdit& e) {
             if (auto* font = e.As<IQDXFont>()) {
                 font->SetFontName(e.Txt());
                 e.Answer(font->GetFontName());
             }
         }},
        {1, T(B::iyFont), E(P::ipList), 3,
         [](TPropEdit& e) { AngleRow(e, e.As<IQDXAngle>(K::itPara)); }},

        {1, T(B::iy1D), E(P::ipFloat), 1, [](TPropEdit& e) { PointRow(e, 1, false); }},
        {1, T(B::iy1D), E(P::ipFloat), 2, [](TPropEdit& e) { PointRow(e, 1, true); }},
        {1, T(B::iy1D), E(P::ipColor), any, ItemColorRow},

        {1, T(B::iy2D), E(P::ipFloat), 3,
         [](TPropEdit& e) {
             if (e.IsKind(K::itRectangle) || e.IsKind(K::itCircle)) RadioOf(e, e.As<IQDXRadio>());
         }},
        {1, T(B::iy2D), E(P::ipFloat), 4, [](TPropEdit& e) { RadioOf(e, e.As<IQDXRadio>()); }},
        {1, T(B::iy2D), E(P::ipFloat), 10,
         SlotRow({K::itRank}, KP::kpRankGap, TMember::mExt, true)},
        {1, T(B::iy2D), E(P::ipColor), any, BackColorRow},
        {1, T(B::iy2D), E(P::ipBool), 2, FilledRow},
        {1, T(B::iy2D), E(P::ipAlpha), 1, AreaAlphaRow},
        {1, T(B::iy2D), E(P::ipAlpha), 2, TextAlphaRow},

        {1, T(B::iyBack), E(P::ipColor), 1, BackColorRow},
        {1, T(B::iyBack), E(P::ipBool), 2, FilledRow},
        {1, T(B::iyBack), E(P::ipAlpha), 1, AreaAlphaRow},
        {1, T(B::iyBack), E(P::ipAlpha), 2, BackAlphaRow},

        {1, T(B::iyTwoPoint), E(P::ipFloat), 1, TwoPointRow},
        {1, T(B::iyTwoPoint), E(P::ipFloat), 2, TwoPointRow},
        {1, T(B::iyTwoPoint), E(P::ipFloat), 3, TwoPointRow},
        {1, T(B::iyTwoPoint), E(P::ipFloat), 4, TwoPointRow},
        // Through the setter, so that the change can be undone and marks the document.
        {1, T(B::iyTwoPoint), E(P::ipColor), any, ItemColorRow},

        {1, T(B::iyPoint), E(P::ipFloat), 1, [](TPropEdit& e) { PointRow(e, TAct::fPos1, false); }},
        {1, T(B::iyPoint), E(P::ipFloat), 2, [](TPropEdit& e) { PointRow(e, TAct::fPos1, true); }},

        {1, T(B::iyBorder), E(P::ipFloat), 1,
         [](TPropEdit& e) {
             e.Item().SetPenWidth(e.Ext());
             e.Answer(e.Item().GetPenWidth());
         }},
        {1, T(B::iyBorder), E(P::ipFloat), 3,
         [](TPropEdit& e) {
             if (auto* radio = e.As<IQDXRadio>()) {
                 RadioOf(e, radio);
                 e.Label().FillSelPoints();
             }
         }},
        {1, T(B::iyBorder), E(P::ipFloat), 10,
         SlotRow({K::itRank}, KP::kpRankGap, TMember::mExt, true)},
        {1, T(B::iyBorder), E(P::ipColor), any, ItemColorRow},
        {1, T(B::iyBorder), E(P::ipList), 1,
         [](TPropEdit& e) {
             if (auto* style = e.As<IQDXStyle>()) {
                 style->SetLineType(static_cast<TQDLineType>(e.Int()));
                 e.Answer(static_cast<int32_t>(style->GetLineType()));
             }
         }},

        {1, T(B::iyAngle), E(P::ipText), 1,
         [](TPropEdit& e) {
             if (auto* text = e.As<IQDXSText>()) {
                 text->SetText(e.Txt());
                 e.Answer(text->GetText());
             }
         }},
        {1, T(B::iyAngle), E(P::ipList), 1, [](TPropEdit& e) { AngleRow(e, e.As<IQDXAngle>()); }},
        {1, T(B::iyAngle), E(P::ipList), 6,
         SlotRow({K::itNutriScore}, KP::kpNutriType, TMember::mInt, true)},

        {1, T(B::iyData), E(P::ipText), 2, [](TPropEdit& e) { DataRow(e, true); }},
        {1, T(B::iyData), E(P::ipBool), 1,
         SlotRow({K::itPara}, KP::kpParaIncHeight, TMember::mBol, true)},
        {1, T(B::iyData), E(P::ipBool), 2,
         SlotRow({K::itPara}, KP::kpParaDecHeight, TMember::mBol, true)},
        {1, T(B::iyData), E(P::ipList), 1, [](TPropEdit& e) { DataRow(e, false); }},
        {1, T(B::iyData), E(P::ipList), 2,
         SlotRow({K::itNutriScore}, KP::kpNutriValChar, TMember::mInt, true)},
        {1, T(B::iyData), E(P::ipList), 10, [](TPropEdit& e) { AngleRow(e, e.As<IQDXAngle>()); }},
        {1, T(B::iyData), E(P::ipMemo), 14, SlotRow({K::itPackage}, KP::kpPackDat, echoTxt, true)},

        {1, T(B::iyRadio), E(P::ipFloat), 1, [](TPropEdit& e) { RadioOf(e, e.As<IQDXRadio>()); }},
        {1, T(B::iyRadio), E(P::ipFloat), 2,
         SlotRow({K::itEllipse}, KP::kpEllipseRadioX, TMember::mExt, true)},
        {1, T(B::iyRadio), E(P::ipFloat), 3,
         SlotRow({K::itEllipse}, KP::kpEllipseRadioY, TMember::mExt, true)},
        {1, T(B::iyRadio), E(P::ipList), 10, [](TPropEdit& e) { AngleRow(e, e.As<IQDXAngle>()); }},

        {1, T(B::iyCenter), E(P::ipFloat), 1, CenterRow},
        {1, T(B::iyCenter), E(P::ipFloat), 2, CenterRow},

        {1, T(B::iyFrame), E(P::ipFloat), 2,
         SlotRow({K::itImage}, KP::kpImgRadio, TMember::mExt, true)},
        {1, T(B::iyFrame), E(P::ipFloat), 3,
         SlotRow({K::itImage}, KP::kpImgPadding, TMember::mExt, true)},
        // Colour and alpha through the setter, so that the change can be undone, marks the
        // document and is repainted.
        {1, T(B::iyFrame), E(P::ipColor), any, AreaColorRow},
        {1, T(B::iyFrame), E(P::ipAlpha), any, AreaAlphaRow},
        {1, T(B::iyFrame), E(P::ipList), any,
         SlotRow({K::itImage}, KP::kpImgFrame, TMember::mInt, true)},

        {1, T(B::iyMemo), any, 1, ParaTextRow},
        {1, T(B::iyMemo), any, 2, SlotRow({K::itFlow}, KP::kpFlowText, echoTxt, true)},
        {1, T(B::iyMemo), any, 3, SlotRow({K::itPDF417}, KP::kpCode2D, echoTxt, true)},
        {1, T(B::iyMemo), any, 4, SlotRow({K::itDataMatrix}, KP::kpCode2D, echoTxt, true)},
        {1, T(B::iyMemo), any, 5, SlotRow({K::itQRCode}, KP::kpCode2D, echoTxt, true)},

        {1, T(B::iyPadding), E(P::ipFloat), 1, PaddingRow},
        {1, T(B::iyPadding), E(P::ipFloat), 2, PaddingRow},
        {1, T(B::iyAlignHorz), any, 1, AlignRow},
        {1, T(B::iyAlignHorz), any, 2, AlignRow},
        {1, T(B::iyAlignHorzVert), any, 1, AlignRow},
        {1, T(B::iyAlignHorzVert), any, 2, AlignRow},
        {1, T(B::iySize), E(P::ipFloat), 1, TermSizeRow},
        {1, T(B::iySize), E(P::ipFloat), 2, TermSizeRow},
        {1, T(B::iyWidthHeight), E(P::ipFloat), 1, WidthHeightRow},
        {1, T(B::iyWidthHeight), E(P::ipFloat), 2, WidthHeightRow},

        {1, T(B::iyBackBarcode), E(P::ipColor), 1, ItemColorRow},
        {1, T(B::iyBackBarcode), E(P::ipColor), 2, BackColorRow},
        {1, T(B::iyBackBarcode), E(P::ipBool), 3, FilledRow},
        {1, T(B::iyBackBarcode), E(P::ipAlpha), 1, AreaAlphaRow},
        {1, T(B::iyBackBarcode), E(P::ipAlpha), 2, BackAlphaRow},
    };
}

} // namespace

const std::vector<TPropRow>& BaseRows() {
    static const std::vector<TPropRow> rows = MakeRows();
    return rows;
}

} // namespace qdx::props
