// Rows of kind 2: the row types of single item kinds. A row that names a kind tests each
// selected item's kind and skips the others, since kinds that share a row type (the four
// barcodes) can be selected together.

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"
#include "runtime/model/update_prop.h"

namespace qdx::props {

namespace {

using I = TQDXInsType;
using P = TQDXInsProp;
using K = TQDXItemType;
using KP = TQDXKindProp;
using M = TMember;

constexpr int T(I aType) {
    return static_cast<int>(aType);
}
constexpr int E(P aProp) {
    return static_cast<int>(aProp);
}

// Bar width, bar height or factor (aPart 0, 1, 2) of the barcode kind aKind.
std::function<void(TPropEdit&)> BarRow(K aKind, int aPart) {
    return [aKind, aPart](TPropEdit& e) {
        auto* bar = e.As<IQDXBar1D2D>(aKind);
        if (bar == nullptr) return;
        if (aPart == 0) bar->SetBarWidth(e.Ext());
        if (aPart == 1) bar->SetBarHeight(e.Ext());
        if (aPart == 2) bar->SetFactor(e.Ext());
        e.Answer(aPart == 0 ? bar->GetBarWidth()
                            : (aPart == 1 ? bar->GetBarHeight() : bar->GetFactor()));
    };
}

// The three bar rows of a kind, numbered from aFirst.
void AddBarRows(std::vector<TPropRow>& aRows, int aType, K aKind, std::array<int, 3> aPos) {
    for (int part = 0; part < 3; ++part)
        aRows.push_back({2, aType, E(P::ipFloat), aPos[part], BarRow(aKind, part)});
}

void AngleRow(TPropEdit& e) {
    if (auto* angle = e.As<IQDXAngle>()) {
        angle->SetAngle(static_cast<TQDXAngle>(e.Int()));
        e.Answer(static_cast<int32_t>(angle->GetAngle()));
    }
}

// The binding name of a data item; the format is emptied.
std::function<void(TPropEdit&)> BindingRow(K aKind) {
    return [aKind](TPropEdit& e) {
        if (auto* data = e.As<IQDXData>(aKind)) {
            data->SetData(data->FillType(), e.Txt(), QString());
            e.Answer(data->FillName());
        }
    };
}

void SetTextRow(TPropEdit& e) {
    if (auto* text = e.As<IQDXSText>()) {
        text->SetText(e.Txt());
        e.Answer(text->GetText());
    }
}

void PointRow(TPropEdit& e) {
    if (e.Pos() == 1) {
        e.Item().SetPointX(1, e.Ext());
        e.Answer(e.Item().GetPointX(1));
    } else {
        e.Item().SetPointY(1, e.Ext());
        e.Answer(e.Item().GetPointY(1));
    }
}

std::function<void(TPropEdit&)> FilledRow(K aKind) {
    return [aKind](TPropEdit& e) {
        if (auto* back = e.As<IQDXBack>(aKind)) {
            back->SetFilled(e.Bol());
            e.Answer(back->GetFilled());
        }
    };
}

// Terminator colours and kinds of the ends of items with terminators.
std::function<void(TPropEdit&)> TermRow(bool aColor, bool aTo) {
    return [aColor, aTo](TPropEdit& e) {
        auto* term = e.As<IQDXSTerm>();
        if (term == nullptr) return;
        if (aColor) {
            if (aTo) term->SetToColor(e.Color());
            else term->SetFromColor(e.Color());
            e.AnswerColor(e.Color());
            return;
        }
        const auto type = static_cast<TQDXTermType>(e.Int());
        if (aTo) term->SetToType(type);
        else term->SetFromType(type);
        e.Answer(static_cast<int32_t>(aTo ? term->GetToType() : term->GetFromType()));
    };
}

std::function<void(TPropEdit&)> LevelColorRow(bool aAlpha) {
    return [aAlpha](TPropEdit& e) {
        auto* level = e.As<IQDXValueColorUndo>(K::itLevel);
        if (level == nullptr) return;
        if (aAlpha) {
            level->SetValueColor(WithAlpha(level->GetValueColor(), e.Int()));
            e.Answer(e.Int() & 0xFF);
        } else {
            level->SetValueColor(e.Color());
            e.AnswerColor(e.Color());
        }
    };
}

// The style at the 0-based position of the label's list; a position outside the list, which
// the inspector never offers, is ignored rather than leaving the dimension without a style.
void DimStyleRow(TPropEdit& e) {
    auto* dim = e.As<IQDXDimStyled>(K::itDim);
    const int32_t pos = e.Int();
    if (dim == nullptr || pos < 0 || pos >= e.Label().GetDimStylesCount()) return;
    dim->SetDimStyle(e.Label().GetDimStyle(pos + 1));
    e.Answer(pos);
}

void Nothing(TPropEdit&) {}

std::vector<TPropRow> MakeRows() {
    constexpr int any = kAny;
    const int barcode = T(I::iyBarcode);
    const int image = T(I::iyImage);
    const int table = T(I::iyTable);
    const int poly = T(I::iyPolyText);
    const int rank = T(I::iyRank);
    const int level = T(I::iyLevel);
    const int nutri = T(I::iyNutriScore);
    const int pack = T(I::iyPackage);
    std::vector<TPropRow> rows = {
        {2, T(I::iyLine), any, any, Nothing},
        {2, T(I::iyEmdeded), any, any, Nothing},
        {2, T(I::iyDataImage), E(P::ipList), 2, SlotRow({K::itImage}, KP::kpImgFilter, M::mInt, true)},

        {2, barcode, E(P::ipFloat), 1, SlotRow({K::itBarcode}, KP::kpBarFontHeight, M::mExt, true)},
        {2, barcode, E(P::ipColor), 1,
         [](TPropEdit& e) {
             if (!e.IsKind(K::itBarcode)) return;
             e.Item().SetColor(e.Color());
             e.AnswerColor(e.Color());
         }},
        {2, barcode, E(P::ipColor), 2,
         [](TPropEdit& e) {
             if (auto* back = e.As<IQDXBack>(K::itBarcode)) {
                 back->SetBackColor(e.Color());
                 e.AnswerColor(e.Color());
             }
         }},
        {2, barcode, E(P::ipBool), 1, SlotRow({K::itBarcode}, KP::kpBarShowNumber, M::mBol, true)},
        {2, barcode, E(P::ipBool), 2, SlotRow({K::itBarcode}, KP::kpBarCheckSum, M::mBol, true)},
        {2, barcode, E(P::ipBool), 3, FilledRow(K::itBarcode)},
        {2, barcode, E(P::ipBool), 4, SlotRow({K::itPDF417}, KP::kpPdfTruncated, M::mBol, true)},
        {2, barcode, E(P::ipInt), 4, SlotRow({K::itPDF417}, KP::kpPdfRows, M::mInt, true)},
        {2, barcode, E(P::ipInt), 5, SlotRow({K::itPDF417}, KP::kpPdfCols, M::mInt, true)},
        {2, barcode, E(P::ipCode), any, SlotRow({K::itBarcode}, KP::kpBarCode, M::mTxt, true)},
        {2, barcode, E(P::ipList), 1, SlotRow({K::itBarcode}, KP::kpBarCodeType, M::mInt, true)},
        {2, barcode, E(P::ipList), 2, BindingRow(K::itBarcode)},
        {2, barcode, E(P::ipList), 3, SlotRow({K::itBarcode}, KP::kpBarFontName, M::mTxt, false)},
        {2, barcode, E(P::ipList), 8, AngleRow},
        {2, barcode, E(P::ipMemo), 10, SlotRow({K::itPDF417}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, E(P::ipMemo), 11, SlotRow({K::itDataMatrix}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, E(P::ipMemo), 12, SlotRow({K::itQRCode}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, E(P::ipAlignHorz), any,
         SlotRow({K::itBarcode}, KP::kpBarHorzAlign, M::mInt, true)},

        {2, T(I::iyText), E(P::ipBool), 1,
         [](TPropEdit& e) {
             if (auto* font = e.As<IQDXFont>(K::itText)) {
                 font->SetBold(e.Bol());
                 e.Answer(font->GetBold());
             }
         }},
        {2, T(I::iyText), E(P::ipBool), 2,
         [](TPropEdit& e) {
             if (auto* font = e.As<IQDXFont>(K::itText)) {
                 font->SetItalic(e.Bol());
                 e.Answer(font->GetItalic());
             }
         }},

        {2, image, E(P::ipFloat), 6, SlotRow({K::itImage}, KP::kpImgRadio, M::mExt, false)},
        {2, image, E(P::ipFloat), 7, SlotRow({K::itImage}, KP::kpImgPadding, M::mExt, false)},
        {2, image, E(P::ipBool), 1, SlotRow({K::itImage}, KP::kpImgAspectRatio, M::mBol, true)},
        {2, image, E(P::ipBool), 2, SlotRow({K::itImage}, KP::kpImgEmbeded, M::mBol, true)},
        {2, image, E(P::ipImage), any, SlotRow({K::itImage}, KP::kpImgFileName, M::mTxt, true)},
        {2, image, E(P::ipList), 3, BindingRow(K::itImage)},
        {2, image, E(P::ipList), 4, SlotRow({K::itImage}, KP::kpImgFilter, M::mInt, true)},
        {2, image, E(P::ipList), 5, SlotRow({K::itImage}, KP::kpImgFrame, M::mInt, true)},

        {2, T(I::iyLink), E(P::ipColor), 1,
         SlotRow({K::itLink}, KP::kpLinkFromColor, M::mI64, false)},
        {2, T(I::iyLink), E(P::ipColor), 2, SlotRow({K::itLink}, KP::kpLinkToColor, M::mI64, false)},
        {2, T(I::iyLink), E(P::ipColor), 3, TermRow(true, false)},
        {2, T(I::iyLink), E(P::ipColor), 4, TermRow(true, true)},
        {2, T(I::iyLink), E(P::ipList), 1, SlotRow({K::itLink}, KP::kpLinkFromType, M::mInt, true)},
        {2, T(I::iyLink), E(P::ipList), 2, SlotRow({K::itLink}, KP::kpLinkToType, M::mInt, true)},
        {2, T(I::iyLink), E(P::ipList), 3, TermRow(false, false)},
        {2, T(I::iyLink), E(P::ipList), 4, TermRow(false, true)},

        {2, table, E(P::ipText), 1, SlotRow({K::itTable}, KP::kpTitleText, M::mTxt, true)},
        {2, table, E(P::ipFloat), 1, SlotRow({K::itTable}, KP::kpTitleHeight, M::mExt, true)},
        {2, table, E(P::ipFloat), 2, SlotRow({K::itTable}, KP::kpTitleFontHeight, M::mExt, true)},
        {2, table, E(P::ipFloat), 3, SlotRow({K::itTable}, KP::kpTableGridWidth, M::mExt, true)},
        {2, table, E(P::ipFloat), 10,
         [](TPropEdit& e) {
             if (auto* padding = e.As<IQDXPadding>(K::itTable)) {
                 padding->SetPaddingX(e.Ext());
                 e.Answer(padding->GetPaddingX());
             }
         }},
        {2, table, E(P::ipFloat), 11,
         [](TPropEdit& e) {
             if (auto* padding = e.As<IQDXPadding>(K::itTable)) {
                 padding->SetPaddingY(e.Ext());
                 e.Answer(padding->GetPaddingY());
             }
         }},
        {2, table, E(P::ipColor), 1, SlotRow({K::itTable}, KP::kpTableGridColor, M::mI64, false)},
        {2, table, E(P::ipColor), 2, SlotRow({K::itTable}, KP::kpTitleBackColor, M::mI64, false)},
        {2, table, E(P::ipColor), 3, SlotRow({K::itTable}, KP::kpTitleFontColor, M::mI64, false)},
        {2, table, E(P::ipBool), 1, SlotRow({K::itTable}, KP::kpTitleVisible, M::mBol, true)},
        {2, table, E(P::ipBool), 2, SlotRow({K::itTable}, KP::kpTitleBold, M::mBol, true)},
        {2, table, E(P::ipBool), 3, SlotRow({K::itTable}, KP::kpTitleItalic, M::mBol, true)},
        {2, table, E(P::ipBool), 4, SlotRow({K::itTable}, KP::kpTitleUnderline, M::mBol, true)},
        {2, table, E(P::ipBool), 5, SlotRow({K::itTable}, KP::kpTitleFillBack, M::mBol, true)},
        {2, table, E(P::ipBool), 6, SlotRow({K::itTable}, KP::kpTableFixedSize, M::mBol, true)},
        {2, table, E(P::ipAlpha), 1, SlotAlphaRow(K::itTable, KP::kpTitleBackColor)},
        {2, table, E(P::ipList), 1, SlotRow({K::itTable}, KP::kpTableDetail, M::mTxt, false)},
        {2, table, E(P::ipList), 2, SlotRow({K::itTable}, KP::kpTitleFontName, M::mTxt, true)},
        {2, table, E(P::ipList), 5, SlotRow({K::itTable}, KP::kpTableGridType, M::mInt, true)},

        {2, poly, E(P::ipBool), 1, SlotRow({K::itPolyText}, KP::kpPolyShowNumber, M::mBol, true)},
        {2, poly, E(P::ipBool), 2, SlotRow({K::itPolyText}, KP::kpPolyCheckSum, M::mBol, true)},
        {2, poly, E(P::ipList), 1, SlotRow({K::itPolyText}, KP::kpPolyData, M::mTxt, true)},
        {2, poly, E(P::ipList), 2, SlotRow({K::itPolyText}, KP::kpPolyCodeType, M::mInt, true)},
        {2, poly, E(P::ipList), 8, AngleRow},
        {2, poly, E(P::ipList), 10, SlotRow({K::itPolyText}, KP::kpPolyType, M::mInt, true)},

        {2, rank, E(P::ipFloat), 1, PointRow},
        {2, rank, E(P::ipFloat), 2, PointRow},
        {2, rank, E(P::ipColor), any, SlotRow({K::itRank}, KP::kpRankEmptyColor, M::mI64, false)},
        {2, rank, E(P::ipBool), 3, SlotRow({K::itRank}, KP::kpRankDrawEmpty, M::mBol, true)},
        {2, rank, E(P::ipInt), 4, SlotRow({K::itRank}, KP::kpRankMaximum, M::mInt, true)},
        {2, rank, E(P::ipInt), 5, SlotRow({K::itRank}, KP::kpRankPosition, M::mInt, true)},
        {2, rank, E(P::ipAlpha), any, SlotAlphaRow(K::itRank, KP::kpRankEmptyColor)},
        {2, rank, E(P::ipList), 6, SlotRow({K::itRank}, KP::kpRankType, M::mInt, true)},
        {2, rank, E(P::ipList), 7, BindingRow(K::itRank)},
        {2, rank, E(P::ipList), 8, SlotRow({K::itRank}, KP::kpRankPos, M::mInt, true)},

        {2, level, E(P::ipText), 1, SetTextRow},
        {2, level, E(P::ipFloat), 1, PointRow},
        {2, level, E(P::ipFloat), 2, PointRow},
        {2, level, E(P::ipFloat), 3, SlotRow({K::itLevel}, KP::kpLevelAngleGap, M::mExt, true)},
        {2, level, E(P::ipFloat), 4, SlotRow({K::itLevel}, KP::kpLevelMaximum, M::mExt, true)},
        {2, level, E(P::ipFloat), 5, SlotRow({K::itLevel}, KP::kpLevelValue, M::mExt, true)},
        {2, level, E(P::ipColor), any, LevelColorRow(false)},
        {2, level, E(P::ipBool), 1, FilledRow(K::itLevel)},
        {2, level, E(P::ipAlpha), any, LevelColorRow(true)},
        {2, level, E(P::ipList), 6, SlotRow({K::itLevel}, KP::kpLevelType, M::mInt, true)},

        {2, nutri, E(P::ipText), 1, SlotRow({K::itNutriScore}, KP::kpNutriTitle, M::mTxt, true)},
        {2, nutri, E(P::ipBool), 1, SlotRow({K::itNutriScore}, KP::kpNutriShowTitle, M::mBol, true)},
        {2, nutri, E(P::ipBool), 2,
         SlotRow({K::itNutriScore}, KP::kpNutriBlackWhite, M::mBol, true)},
        {2, nutri, E(P::ipList), 1, SlotRow({K::itNutriScore}, KP::kpNutriValChar, M::mInt, true)},

        {2, T(I::iyArrowLine), E(P::ipText), 1, SetTextRow},
        {2, T(I::iyArrowLine), E(P::ipBool), 1,
         SlotRow({K::itArrowLine}, KP::kpTextMeasure, M::mBol, true)},
        {2, T(I::iyArrowLine), E(P::ipList), 1,
         SlotRow({K::itArrowLine}, KP::kpArrowTextPos, M::mInt, true)},

        {2, T(I::iySymbol), E(P::ipFloat), 1,
         SlotRow({K::itSymbol}, KP::kpSymbolAngle, M::mExt, true)},
        {2, T(I::iySymbol), E(P::ipFloat), 2,
         SlotRow({K::itSymbol}, KP::kpSymbolScale, M::mExt, true)},
        {2, T(I::iySector), E(P::ipFloat), 1,
         SlotRow({K::itSector}, KP::kpSectorStart, M::mExt, true)},
        {2, T(I::iySector), E(P::ipFloat), 2, SlotRow({K::itSector}, KP::kpSectorGap, M::mExt, true)},
        {2, T(I::iyDim), E(P::ipText), 2, SlotRow({K::itDim}, KP::kpDimText, M::mTxt, true)},
        {2, T(I::iyDim), E(P::ipBool), 1, SlotRow({K::itDim}, KP::kpTextMeasure, M::mBol, true)},
        {2, T(I::iyDimStyle), E(P::ipList), 1, DimStyleRow},

        {2, pack, E(P::ipText), 1, SlotRow({K::itPackage}, KP::kpPackNameWidth, M::mTxt, true)},
        {2, pack, E(P::ipText), 2, SlotRow({K::itPackage}, KP::kpPackNameLength, M::mTxt, true)},
        {2, pack, E(P::ipText), 3, SlotRow({K::itPackage}, KP::kpPackNameHeight, M::mTxt, true)},
        {2, pack, E(P::ipText), 4, SlotRow({K::itPackage}, KP::kpPackFormat, M::mTxt, true)},
        {2, pack, E(P::ipFloat), 1, SlotRow({K::itPackage}, KP::kpPackSizeWidth, M::mExt, true)},
        {2, pack, E(P::ipFloat), 2, SlotRow({K::itPackage}, KP::kpPackSizeLength, M::mExt, true)},
        {2, pack, E(P::ipFloat), 3, SlotRow({K::itPackage}, KP::kpPackSizeHeight, M::mExt, true)},
        {2, pack, E(P::ipFloat), 4,
         SlotRow({K::itPackage}, KP::kpPackFontHeightSize, M::mExt, true)},
        {2, pack, E(P::ipFloat), 5, SlotRow({K::itPackage}, KP::kpPackFontHeightBox, M::mExt, true)},
        {2, pack, E(P::ipColor), 1, SlotRow({K::itPackage}, KP::kpPackFontColor, M::mI64, false)},
        {2, pack, E(P::ipColor), 2, SlotRow({K::itPackage}, KP::kpPackBoxColor, M::mI64, false)},
        {2, pack, E(P::ipList), 1, SlotRow({K::itPackage}, KP::kpPackStyle, M::mInt, true)},
    };

    AddBarRows(rows, barcode, K::itBarcode, {5, 6, 9});
    AddBarRows(rows, barcode, K::itPDF417, {10, 11, 12});
    AddBarRows(rows, barcode, K::itDataMatrix, {13, 14, 15});
    AddBarRows(rows, barcode, K::itQRCode, {16, 17, 18});
    AddBarRows(rows, poly, K::itPolyText, {5, 6, 9});

    // The Nutri-Score panel's lengths and colours, in the order of their property numbers.
    const KP nutriFloats[] = {KP::kpNutriMargin, KP::kpNutriGap, KP::kpNutriGapValue,
                              KP::kpNutriInnerRadio};
    for (int i = 0; i < 4; ++i)
        rows.push_back({2, nutri, E(P::ipFloat), i + 1,
                        SlotRow({K::itNutriScore}, nutriFloats[i], M::mExt, true)});
    const std::pair<int, KP> nutriColors[] = {
        {1, KP::kpNutriValueColor}, {2, KP::kpNutriTitleColor}, {3, KP::kpNutriCharColor},
        {5, KP::kpNutriAColor},     {6, KP::kpNutriBColor},     {7, KP::kpNutriCColor},
        {8, KP::kpNutriDColor},     {9, KP::kpNutriEColor}};
    for (const auto& [pos, prop] : nutriColors)
        rows.push_back(
            {2, nutri, E(P::ipColor), pos, SlotRow({K::itNutriScore}, prop, M::mI64, false)});
    return rows;
}

} // namespace

const std::vector<TPropRow>& KindRows() {
    static const std::vector<TPropRow> rows = MakeRows();
    return rows;
}

} // namespace qdx::props
