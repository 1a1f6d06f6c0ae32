// Rows of kind 2: the row types of single item kinds. A row that names a kind tests each
// selected item's kind and skips the others, since kinds that share a row type (the four
// barcodes) can be selected together.

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"
#include "runtime/model/update_prop.h"

#include <array>

namespace qdx::props {

namespace {

using I = TQDXInsType;
using P = TQDXInsProp;
using K = TQDXItemType;
using KP = TQDXKindProp;
using M = TMember;

// The bar width, bar height and factor rows of the barcode kind aKind, numbered aPos.
void AddBarRows(std::vector<TPropRow>& aRows, int aType, K aKind, std::array<int, 3> aPos) {
    const int fl = Ord(P::ipFloat);
    aRows.push_back({2, aType, fl, aPos[0],
                     CapRow(&IQDXBar1D2D::SetBarWidth, &IQDXBar1D2D::GetBarWidth, aKind)});
    aRows.push_back({2, aType, fl, aPos[1],
                     CapRow(&IQDXBar1D2D::SetBarHeight, &IQDXBar1D2D::GetBarHeight, aKind)});
    aRows.push_back(
        {2, aType, fl, aPos[2], CapRow(&IQDXBar1D2D::SetFactor, &IQDXBar1D2D::GetFactor, aKind)});
}

// The binding name of a data item; the format is emptied.
TPropApply BindingRow(K aKind) {
    return [aKind](TPropEdit& e) {
        if (auto* data = e.As<IQDXData>(aKind)) {
            data->SetData(data->FillType(), e.Txt(), QString());
            e.Answer(data->FillName());
        }
    };
}

void PointOneRow(TPropEdit& e) {
    PointRow(e, 1, e.Pos() == 2);
}

void LevelAlphaRow(TPropEdit& e) {
    if (auto* level = e.As<IQDXValueColorUndo>(K::itLevel)) {
        level->SetValueColor(WithAlpha(level->GetValueColor(), e.Int()));
        e.Answer(e.Int() & 0xFF);
    }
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

std::vector<TPropRow> MakeKindRows() {
    constexpr int any = kAny;
    const int barcode = Ord(I::iyBarcode);
    const int image = Ord(I::iyImage);
    const int table = Ord(I::iyTable);
    const int poly = Ord(I::iyPolyText);
    const int rank = Ord(I::iyRank);
    const int level = Ord(I::iyLevel);
    const int nutri = Ord(I::iyNutriScore);
    const int pack = Ord(I::iyPackage);
    const auto angle = CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle);
    const auto sText = CapRow(&IQDXSText::SetText, &IQDXSText::GetText);
    std::vector<TPropRow> rows = {
        {2, Ord(I::iyLine), any, any, Nothing},
        {2, Ord(I::iyEmdeded), any, any, Nothing},
        {2, Ord(I::iyDataImage), Ord(P::ipList), 2,
         SlotRow({K::itImage}, KP::kpImgFilter, M::mInt, true)},

        {2, barcode, Ord(P::ipFloat), 1,
         SlotRow({K::itBarcode}, KP::kpBarFontHeight, M::mExt, true)},
        {2, barcode, Ord(P::ipColor), 1, EchoRow(&IQDXStroke::SetColor, K::itBarcode)},
        {2, barcode, Ord(P::ipColor), 2, EchoRow(&IQDXBack::SetBackColor, K::itBarcode)},
        {2, barcode, Ord(P::ipBool), 1,
         SlotRow({K::itBarcode}, KP::kpBarShowNumber, M::mBol, true)},
        {2, barcode, Ord(P::ipBool), 2, SlotRow({K::itBarcode}, KP::kpBarCheckSum, M::mBol, true)},
        {2, barcode, Ord(P::ipBool), 3,
         CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled, K::itBarcode)},
        {2, barcode, Ord(P::ipBool), 4, SlotRow({K::itPDF417}, KP::kpPdfTruncated, M::mBol, true)},
        {2, barcode, Ord(P::ipInt), 4, SlotRow({K::itPDF417}, KP::kpPdfRows, M::mInt, true)},
        {2, barcode, Ord(P::ipInt), 5, SlotRow({K::itPDF417}, KP::kpPdfCols, M::mInt, true)},
        {2, barcode, Ord(P::ipCode), any, SlotRow({K::itBarcode}, KP::kpBarCode, M::mTxt, true)},
        {2, barcode, Ord(P::ipList), 1, SlotRow({K::itBarcode}, KP::kpBarCodeType, M::mInt, true)},
        {2, barcode, Ord(P::ipList), 2, BindingRow(K::itBarcode)},
        {2, barcode, Ord(P::ipList), 3, SlotRow({K::itBarcode}, KP::kpBarFontName, M::mTxt, false)},
        {2, barcode, Ord(P::ipList), 8, angle},
        {2, barcode, Ord(P::ipMemo), 10, SlotRow({K::itPDF417}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, Ord(P::ipMemo), 11, SlotRow({K::itDataMatrix}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, Ord(P::ipMemo), 12, SlotRow({K::itQRCode}, KP::kpCode2D, M::mTxt, true)},
        {2, barcode, Ord(P::ipAlignHorz), any,
         SlotRow({K::itBarcode}, KP::kpBarHorzAlign, M::mInt, true)},

        {2, Ord(I::iyText), Ord(P::ipBool), 1,
         CapRow(&IQDXFont::SetBold, &IQDXFont::GetBold, K::itText)},
        {2, Ord(I::iyText), Ord(P::ipBool), 2,
         CapRow(&IQDXFont::SetItalic, &IQDXFont::GetItalic, K::itText)},

        {2, image, Ord(P::ipFloat), 6, SlotRow({K::itImage}, KP::kpImgRadio, M::mExt, false)},
        {2, image, Ord(P::ipFloat), 7, SlotRow({K::itImage}, KP::kpImgPadding, M::mExt, false)},
        {2, image, Ord(P::ipBool), 1, SlotRow({K::itImage}, KP::kpImgAspectRatio, M::mBol, true)},
        {2, image, Ord(P::ipBool), 2, SlotRow({K::itImage}, KP::kpImgEmbeded, M::mBol, true)},
        {2, image, Ord(P::ipImage), any, SlotRow({K::itImage}, KP::kpImgFileName, M::mTxt, true)},
        {2, image, Ord(P::ipList), 3, BindingRow(K::itImage)},
        {2, image, Ord(P::ipList), 4, SlotRow({K::itImage}, KP::kpImgFilter, M::mInt, true)},
        {2, image, Ord(P::ipList), 5, SlotRow({K::itImage}, KP::kpImgFrame, M::mInt, true)},

        {2, Ord(I::iyLink), Ord(P::ipColor), 1,
         SlotRow({K::itLink}, KP::kpLinkFromColor, M::mI64, false)},
        {2, Ord(I::iyLink), Ord(P::ipColor), 2,
         SlotRow({K::itLink}, KP::kpLinkToColor, M::mI64, false)},
        {2, Ord(I::iyLink), Ord(P::ipColor), 3, EchoRow(&IQDXSTerm::SetFromColor)},
        {2, Ord(I::iyLink), Ord(P::ipColor), 4, EchoRow(&IQDXSTerm::SetToColor)},
        {2, Ord(I::iyLink), Ord(P::ipList), 1,
         SlotRow({K::itLink}, KP::kpLinkFromType, M::mInt, true)},
        {2, Ord(I::iyLink), Ord(P::ipList), 2,
         SlotRow({K::itLink}, KP::kpLinkToType, M::mInt, true)},
        {2, Ord(I::iyLink), Ord(P::ipList), 3,
         CapRow(&IQDXSTerm::SetFromType, &IQDXSTerm::GetFromType)},
        {2, Ord(I::iyLink), Ord(P::ipList), 4,
         CapRow(&IQDXSTerm::SetToType, &IQDXSTerm::GetToType)},

        {2, table, Ord(P::ipText), 1, SlotRow({K::itTable}, KP::kpTitleText, M::mTxt, true)},
        {2, table, Ord(P::ipFloat), 1, SlotRow({K::itTable}, KP::kpTitleHeight, M::mExt, true)},
        {2, table, Ord(P::ipFloat), 2, SlotRow({K::itTable}, KP::kpTitleFontHeight, M::mExt, true)},
        {2, table, Ord(P::ipFloat), 3, SlotRow({K::itTable}, KP::kpTableGridWidth, M::mExt, true)},
        {2, table, Ord(P::ipFloat), 10,
         CapRow(&IQDXPadding::SetPaddingX, &IQDXPadding::GetPaddingX, K::itTable)},
        {2, table, Ord(P::ipFloat), 11,
         CapRow(&IQDXPadding::SetPaddingY, &IQDXPadding::GetPaddingY, K::itTable)},
        {2, table, Ord(P::ipColor), 1, SlotRow({K::itTable}, KP::kpTableGridColor, M::mI64, false)},
        {2, table, Ord(P::ipColor), 2, SlotRow({K::itTable}, KP::kpTitleBackColor, M::mI64, false)},
        {2, table, Ord(P::ipColor), 3, SlotRow({K::itTable}, KP::kpTitleFontColor, M::mI64, false)},
        {2, table, Ord(P::ipBool), 1, SlotRow({K::itTable}, KP::kpTitleVisible, M::mBol, true)},
        {2, table, Ord(P::ipBool), 2, SlotRow({K::itTable}, KP::kpTitleBold, M::mBol, true)},
        {2, table, Ord(P::ipBool), 3, SlotRow({K::itTable}, KP::kpTitleItalic, M::mBol, true)},
        {2, table, Ord(P::ipBool), 4, SlotRow({K::itTable}, KP::kpTitleUnderline, M::mBol, true)},
        {2, table, Ord(P::ipBool), 5, SlotRow({K::itTable}, KP::kpTitleFillBack, M::mBol, true)},
        {2, table, Ord(P::ipBool), 6, SlotRow({K::itTable}, KP::kpTableFixedSize, M::mBol, true)},
        {2, table, Ord(P::ipAlpha), 1, SlotAlphaRow(K::itTable, KP::kpTitleBackColor)},
        {2, table, Ord(P::ipList), 1, SlotRow({K::itTable}, KP::kpTableDetail, M::mTxt, false)},
        {2, table, Ord(P::ipList), 2, SlotRow({K::itTable}, KP::kpTitleFontName, M::mTxt, true)},
        {2, table, Ord(P::ipList), 5, SlotRow({K::itTable}, KP::kpTableGridType, M::mInt, true)},

        {2, poly, Ord(P::ipBool), 1, SlotRow({K::itPolyText}, KP::kpPolyShowNumber, M::mBol, true)},
        {2, poly, Ord(P::ipBool), 2, SlotRow({K::itPolyText}, KP::kpPolyCheckSum, M::mBol, true)},
        {2, poly, Ord(P::ipList), 1, SlotRow({K::itPolyText}, KP::kpPolyData, M::mTxt, true)},
        {2, poly, Ord(P::ipList), 2, SlotRow({K::itPolyText}, KP::kpPolyCodeType, M::mInt, true)},
        {2, poly, Ord(P::ipList), 8, angle},
        {2, poly, Ord(P::ipList), 10, SlotRow({K::itPolyText}, KP::kpPolyType, M::mInt, true)},

        {2, rank, Ord(P::ipFloat), 1, PointOneRow},
        {2, rank, Ord(P::ipFloat), 2, PointOneRow},
        {2, rank, Ord(P::ipColor), any, SlotRow({K::itRank}, KP::kpRankEmptyColor, M::mI64, false)},
        {2, rank, Ord(P::ipBool), 3, SlotRow({K::itRank}, KP::kpRankDrawEmpty, M::mBol, true)},
        {2, rank, Ord(P::ipInt), 4, SlotRow({K::itRank}, KP::kpRankMaximum, M::mInt, true)},
        {2, rank, Ord(P::ipInt), 5, SlotRow({K::itRank}, KP::kpRankPosition, M::mInt, true)},
        {2, rank, Ord(P::ipAlpha), any, SlotAlphaRow(K::itRank, KP::kpRankEmptyColor)},
        {2, rank, Ord(P::ipList), 6, SlotRow({K::itRank}, KP::kpRankType, M::mInt, true)},
        {2, rank, Ord(P::ipList), 7, BindingRow(K::itRank)},
        {2, rank, Ord(P::ipList), 8, SlotRow({K::itRank}, KP::kpRankPos, M::mInt, true)},

        {2, level, Ord(P::ipText), 1, sText},
        {2, level, Ord(P::ipFloat), 1, PointOneRow},
        {2, level, Ord(P::ipFloat), 2, PointOneRow},
        {2, level, Ord(P::ipFloat), 3, SlotRow({K::itLevel}, KP::kpLevelAngleGap, M::mExt, true)},
        {2, level, Ord(P::ipFloat), 4, SlotRow({K::itLevel}, KP::kpLevelMaximum, M::mExt, true)},
        {2, level, Ord(P::ipFloat), 5, SlotRow({K::itLevel}, KP::kpLevelValue, M::mExt, true)},
        {2, level, Ord(P::ipColor), any, EchoRow(&IQDXValueColorUndo::SetValueColor, K::itLevel)},
        {2, level, Ord(P::ipBool), 1,
         CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled, K::itLevel)},
        {2, level, Ord(P::ipAlpha), any, LevelAlphaRow},
        {2, level, Ord(P::ipList), 6, SlotRow({K::itLevel}, KP::kpLevelType, M::mInt, true)},

        {2, nutri, Ord(P::ipText), 1, SlotRow({K::itNutriScore}, KP::kpNutriTitle, M::mTxt, true)},
        {2, nutri, Ord(P::ipBool), 1,
         SlotRow({K::itNutriScore}, KP::kpNutriShowTitle, M::mBol, true)},
        {2, nutri, Ord(P::ipBool), 2,
         SlotRow({K::itNutriScore}, KP::kpNutriBlackWhite, M::mBol, true)},
        {2, nutri, Ord(P::ipList), 1,
         SlotRow({K::itNutriScore}, KP::kpNutriValChar, M::mInt, true)},

        {2, Ord(I::iyArrowLine), Ord(P::ipText), 1, sText},
        {2, Ord(I::iyArrowLine), Ord(P::ipBool), 1,
         SlotRow({K::itArrowLine}, KP::kpTextMeasure, M::mBol, true)},
        {2, Ord(I::iyArrowLine), Ord(P::ipList), 1,
         SlotRow({K::itArrowLine}, KP::kpArrowTextPos, M::mInt, true)},

        {2, Ord(I::iySymbol), Ord(P::ipFloat), 1,
         SlotRow({K::itSymbol}, KP::kpSymbolAngle, M::mExt, true)},
        {2, Ord(I::iySymbol), Ord(P::ipFloat), 2,
         SlotRow({K::itSymbol}, KP::kpSymbolScale, M::mExt, true)},
        {2, Ord(I::iySector), Ord(P::ipFloat), 1,
         SlotRow({K::itSector}, KP::kpSectorStart, M::mExt, true)},
        {2, Ord(I::iySector), Ord(P::ipFloat), 2,
         SlotRow({K::itSector}, KP::kpSectorGap, M::mExt, true)},
        {2, Ord(I::iyDim), Ord(P::ipText), 2, SlotRow({K::itDim}, KP::kpDimText, M::mTxt, true)},
        {2, Ord(I::iyDim), Ord(P::ipBool), 1,
         SlotRow({K::itDim}, KP::kpTextMeasure, M::mBol, true)},
        {2, Ord(I::iyDimStyle), Ord(P::ipList), 1, DimStyleRow},

        {2, pack, Ord(P::ipText), 1, SlotRow({K::itPackage}, KP::kpPackNameWidth, M::mTxt, true)},
        {2, pack, Ord(P::ipText), 2, SlotRow({K::itPackage}, KP::kpPackNameLength, M::mTxt, true)},
        {2, pack, Ord(P::ipText), 3, SlotRow({K::itPackage}, KP::kpPackNameHeight, M::mTxt, true)},
        {2, pack, Ord(P::ipText), 4, SlotRow({K::itPackage}, KP::kpPackFormat, M::mTxt, true)},
        {2, pack, Ord(P::ipFloat), 1, SlotRow({K::itPackage}, KP::kpPackSizeWidth, M::mExt, true)},
        {2, pack, Ord(P::ipFloat), 2, SlotRow({K::itPackage}, KP::kpPackSizeLength, M::mExt, true)},
        {2, pack, Ord(P::ipFloat), 3, SlotRow({K::itPackage}, KP::kpPackSizeHeight, M::mExt, true)},
        {2, pack, Ord(P::ipFloat), 4,
         SlotRow({K::itPackage}, KP::kpPackFontHeightSize, M::mExt, true)},
        {2, pack, Ord(P::ipFloat), 5,
         SlotRow({K::itPackage}, KP::kpPackFontHeightBox, M::mExt, true)},
        {2, pack, Ord(P::ipColor), 1, SlotRow({K::itPackage}, KP::kpPackFontColor, M::mI64, false)},
        {2, pack, Ord(P::ipColor), 2, SlotRow({K::itPackage}, KP::kpPackBoxColor, M::mI64, false)},
        {2, pack, Ord(P::ipList), 1, SlotRow({K::itPackage}, KP::kpPackStyle, M::mInt, true)},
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
        rows.push_back({2, nutri, Ord(P::ipFloat), i + 1,
                        SlotRow({K::itNutriScore}, nutriFloats[i], M::mExt, true)});
    const std::pair<int, KP> nutriColors[] = {
        {1, KP::kpNutriValueColor}, {2, KP::kpNutriTitleColor}, {3, KP::kpNutriCharColor},
        {5, KP::kpNutriAColor},     {6, KP::kpNutriBColor},     {7, KP::kpNutriCColor},
        {8, KP::kpNutriDColor},     {9, KP::kpNutriEColor}};
    for (const auto& [pos, prop] : nutriColors)
        rows.push_back(
            {2, nutri, Ord(P::ipColor), pos, SlotRow({K::itNutriScore}, prop, M::mI64, false)});
    return rows;
}

} // namespace

const std::vector<TPropRow>& KindRows() {
    static const std::vector<TPropRow> rows = MakeKindRows();
    return rows;
}

} // namespace qdx::props
