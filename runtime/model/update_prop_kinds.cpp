// Rows of the kKindItem group: the row types of single item kinds. A row that names a kind tests
// each selected item's kind and skips the others, since kinds that share a row type (the four
// barcodes) can be selected together.

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"
#include "runtime/model/update_prop.h"

#include <array>

namespace qdx::props {

namespace {

// The bar width, bar height and factor rows of the barcode kind aKind, numbered aPos.
void AddBarRows(std::vector<TPropRow>& aRows, int aType, TQDXItemType aKind,
                std::array<int, 3> aPos) {
    // aPos holds the positions for bar width, bar height and factor, in that order; they need not
    // be consecutive. The caller must pick numbers that no other float row of aType uses, since
    // the position is what tells these rows apart.
    const int fl = Ord(TQDXInsProp::ipFloat);
    // The kind goes along with the setter and getter because IQDXBar1D2D is common to several
    // kinds. Without it, the bar width row of one barcode kind would also act on the other kinds
    // in a mixed selection.
    aRows.push_back({kKindItem, aType, fl, aPos[0],
                     CapRow(&IQDXBar1D2D::SetBarWidth, &IQDXBar1D2D::GetBarWidth, aKind)});
    aRows.push_back({kKindItem, aType, fl, aPos[1],
                     CapRow(&IQDXBar1D2D::SetBarHeight, &IQDXBar1D2D::GetBarHeight, aKind)});
    // The factor has its own position, which may lie apart from the other two: a plain barcode has
    // width and height at 5 and 6 but the factor at 9.
    aRows.push_back({kKindItem, aType, fl, aPos[2],
                     CapRow(&IQDXBar1D2D::SetFactor, &IQDXBar1D2D::GetFactor, aKind)});
}

// The binding name of a data item; the format is emptied.
TPropApply BindingRow(TQDXItemType aKind) {
    // aKind is captured by value because the function is stored in the table and runs long after
    // BindingRow has returned. The barcode, image and rank rows each get a function of their own
    // from here, differing in the kind alone.
    return [aKind](TPropEdit& e) {
        if (auto* data = e.As<IQDXData>(aKind)) {
            // The fill type is read from the item and passed back, so choosing another name keeps
            // it. The empty QString takes the place of the format: one that was set for the former
            // name does not carry over to the new one. DataRow in the base rows keeps the format
            // in the same situation.
            data->SetData(data->FillType(), e.Txt(), QString());
            // FillName gives the name without its sign, the form in which the rows of a fresh
            // selection show it, so the row looks the same before and after the selection is
            // renewed.
            e.Answer(data->FillName());
        }
    };
}

void PointOneRow(TPropEdit& e) {
    // Position 1 edits the x and position 2 the y of the item's first point. The rank and level
    // tables register it for these two positions; any number other than 2 would count as x, so a
    // further float row there needs a function of its own.
    PointRow(e, 1, e.Pos() == 2);
}

void LevelAlphaRow(TPropEdit& e) {
    // A level keeps this colour as its value colour and not as a background, so the background
    // alpha rows do not reach it. Items of other kinds give null here and are left without change
    // or answer.
    if (auto* level = e.As<IQDXValueColorUndo>(TQDXItemType::itLevel)) {
        // The colour is read, given the new alpha and stored through SetValueColor, the setter
        // that the level's colour row uses as well. Both rows therefore edit one stored value, and
        // each edit of the alpha starts from the colour as it stands at that moment.
        level->SetValueColor(WithAlpha(level->GetValueColor(), e.Int()));
        // The low eight bits are shown: 255 stays 255, and 256 would come back as 0.
        e.Answer(e.Int() & 0xFF);
    }
}

// The style at the 0-based position of the label's list; a position outside the list, which
// the inspector never offers, is ignored rather than leaving the dimension without a style.
void DimStyleRow(TPropEdit& e) {
    // Null for items of another kind. The pointer is not tested until the combined check below, so
    // nothing may be called on it before that.
    auto* dim = e.As<IQDXDimStyled>(TQDXItemType::itDim);
    const int32_t pos = e.Int();
    // Valid positions run from 0 to the count less one. With four styles, 3 is the last accepted
    // and 4 is ignored; with an empty list every position is ignored. The base layer row treats a
    // position outside its list differently and falls back to the first layer.
    if (dim == nullptr || pos < 0 || pos >= e.Label().GetDimStylesCount()) return;
    // The label numbers its styles from 1, so position 0 means style 1. Leaving out the addition
    // would shift each choice by one and ask for style 0 at the top of the list.
    dim->SetDimStyle(e.Label().GetDimStyle(pos + 1));
    // The answer is the position from 0, as it came in, and not the style number passed to the
    // label.
    e.Answer(pos);
}

// Stands in the table for the row types iyLine and iyEmdeded, at whatever property and position.
// They thus have an entry of their own, but an edit through it changes no item and gives no
// answer.
void Nothing(TPropEdit&) {}

// Builds the table in two steps: a literal list for rows that differ from one another, then
// appended rows for those that follow a pattern. Within this table, no two rows share row type,
// property kind and position; a new row has to keep to that, or an edit could match two of them.
std::vector<TPropRow> MakeKindRows() {
    constexpr int any = kAny;
    // One row type serves four kinds, so the positions are divided among them. In the memo rows,
    // 10 is PDF417, 11 DataMatrix and 12 QR code, all writing the same property kpCode2D; the kind
    // given to each row keeps the text of one from landing in another.
    const int barcode = Ord(TQDXInsType::iyBarcode);
    // Some image properties can be reached by more than one row. The filter is list 4 here and
    // list 2 of iyDataImage, and the radius, padding and frame also have rows under iyFrame in the
    // base group. A change to how such a property is set concerns each of its rows.
    const int image = Ord(TQDXInsType::iyImage);
    // Positions are counted separately for each property kind, so equal numbers do not mean the
    // same property. The title background, for example, is colour 2 but alpha 1, and both rows
    // write kpTitleBackColor.
    const int table = Ord(TQDXInsType::iyTable);
    const int poly = Ord(TQDXInsType::iyPolyText);
    // The colour row and the alpha row both work on kpRankEmptyColor. kpRankPosition, at integer
    // 5, and kpRankPos, at list 8, are two separate properties in spite of their names and must
    // not be swapped.
    const int rank = Ord(TQDXInsType::iyRank);
    const int level = Ord(TQDXInsType::iyLevel);
    const int nutri = Ord(TQDXInsType::iyNutriScore);
    // Texts 1 to 3 and floats 1 to 3 both follow the order width, length, height: text 2 is the
    // name of the length and float 2 its size. Keep the two series in step when adding or moving
    // one.
    const int pack = Ord(TQDXInsType::iyPackage);
    // Names no kind, unlike most rows around it, so one function can serve list 8 of the barcode
    // type for whichever barcode is selected, and list 8 of the poly text type too.
    const auto angle = CapRow(&IQDXAngle::SetAngle, &IQDXAngle::GetAngle);
    // Shared by text 1 of the level and of the arrow line, which both keep their text behind
    // IQDXSText. The dimension's text has a property of its own and goes through SlotRow instead.
    const auto sText = CapRow(&IQDXSText::SetText, &IQDXSText::GetText);
    // In the SlotRow entries, the TMember value must fit the property kind: mExt goes with floats,
    // mBol with booleans and mI64 with colours. Lists use mInt where the choice is a number and
    // mTxt where it is a text, such as a font name. The vector is not const because more rows are
    // appended below.
    std::vector<TPropRow> rows = {
        {kKindItem, Ord(TQDXInsType::iyLine), any, any, Nothing},
        {kKindItem, Ord(TQDXInsType::iyEmdeded), any, any, Nothing},
        {kKindItem, Ord(TQDXInsType::iyDataImage), Ord(TQDXInsProp::ipList), 2,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgFilter, TMember::mInt, true)},

        {kKindItem, barcode, Ord(TQDXInsProp::ipFloat), 1,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarFontHeight, TMember::mExt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipColor), 1,
         EchoRow(&IQDXStroke::SetColor, TQDXItemType::itBarcode)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipColor), 2,
         EchoRow(&IQDXBack::SetBackColor, TQDXItemType::itBarcode)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarShowNumber, TMember::mBol, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipBool), 2,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarCheckSum, TMember::mBol, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipBool), 3,
         CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled, TQDXItemType::itBarcode)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipBool), 4,
         SlotRow({TQDXItemType::itPDF417}, TQDXKindProp::kpPdfTruncated, TMember::mBol, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipInt), 4,
         SlotRow({TQDXItemType::itPDF417}, TQDXKindProp::kpPdfRows, TMember::mInt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipInt), 5,
         SlotRow({TQDXItemType::itPDF417}, TQDXKindProp::kpPdfCols, TMember::mInt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipCode), any,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarCode, TMember::mTxt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarCodeType, TMember::mInt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipList), 2, BindingRow(TQDXItemType::itBarcode)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipList), 3,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarFontName, TMember::mTxt, false)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipList), 8, angle},
        {kKindItem, barcode, Ord(TQDXInsProp::ipMemo), 10,
         SlotRow({TQDXItemType::itPDF417}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipMemo), 11,
         SlotRow({TQDXItemType::itDataMatrix}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipMemo), 12,
         SlotRow({TQDXItemType::itQRCode}, TQDXKindProp::kpCode2D, TMember::mTxt, true)},
        {kKindItem, barcode, Ord(TQDXInsProp::ipAlignHorz), any,
         SlotRow({TQDXItemType::itBarcode}, TQDXKindProp::kpBarHorzAlign, TMember::mInt, true)},

        {kKindItem, Ord(TQDXInsType::iyText), Ord(TQDXInsProp::ipBool), 1,
         CapRow(&IQDXFont::SetBold, &IQDXFont::GetBold, TQDXItemType::itText)},
        {kKindItem, Ord(TQDXInsType::iyText), Ord(TQDXInsProp::ipBool), 2,
         CapRow(&IQDXFont::SetItalic, &IQDXFont::GetItalic, TQDXItemType::itText)},

        {kKindItem, image, Ord(TQDXInsProp::ipFloat), 6,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgRadio, TMember::mExt, false)},
        {kKindItem, image, Ord(TQDXInsProp::ipFloat), 7,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgPadding, TMember::mExt, false)},
        {kKindItem, image, Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgAspectRatio, TMember::mBol, true)},
        {kKindItem, image, Ord(TQDXInsProp::ipBool), 2,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgEmbeded, TMember::mBol, true)},
        {kKindItem, image, Ord(TQDXInsProp::ipImage), any,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgFileName, TMember::mTxt, true)},
        {kKindItem, image, Ord(TQDXInsProp::ipList), 3, BindingRow(TQDXItemType::itImage)},
        {kKindItem, image, Ord(TQDXInsProp::ipList), 4,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgFilter, TMember::mInt, true)},
        {kKindItem, image, Ord(TQDXInsProp::ipList), 5,
         SlotRow({TQDXItemType::itImage}, TQDXKindProp::kpImgFrame, TMember::mInt, true)},

        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipColor), 1,
         SlotRow({TQDXItemType::itLink}, TQDXKindProp::kpLinkFromColor, TMember::mI64, false)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipColor), 2,
         SlotRow({TQDXItemType::itLink}, TQDXKindProp::kpLinkToColor, TMember::mI64, false)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipColor), 3,
         EchoRow(&IQDXSTerm::SetFromColor)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipColor), 4,
         EchoRow(&IQDXSTerm::SetToColor)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itLink}, TQDXKindProp::kpLinkFromType, TMember::mInt, true)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipList), 2,
         SlotRow({TQDXItemType::itLink}, TQDXKindProp::kpLinkToType, TMember::mInt, true)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipList), 3,
         CapRow(&IQDXSTerm::SetFromType, &IQDXSTerm::GetFromType)},
        {kKindItem, Ord(TQDXInsType::iyLink), Ord(TQDXInsProp::ipList), 4,
         CapRow(&IQDXSTerm::SetToType, &IQDXSTerm::GetToType)},

        {kKindItem, table, Ord(TQDXInsProp::ipText), 1,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleText, TMember::mTxt, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipFloat), 1,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleHeight, TMember::mExt, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipFloat), 2,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleFontHeight, TMember::mExt, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipFloat), 3,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTableGridWidth, TMember::mExt, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipFloat), 10,
         CapRow(&IQDXPadding::SetPaddingX, &IQDXPadding::GetPaddingX, TQDXItemType::itTable)},
        {kKindItem, table, Ord(TQDXInsProp::ipFloat), 11,
         CapRow(&IQDXPadding::SetPaddingY, &IQDXPadding::GetPaddingY, TQDXItemType::itTable)},
        {kKindItem, table, Ord(TQDXInsProp::ipColor), 1,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTableGridColor, TMember::mI64, false)},
        {kKindItem, table, Ord(TQDXInsProp::ipColor), 2,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleBackColor, TMember::mI64, false)},
        {kKindItem, table, Ord(TQDXInsProp::ipColor), 3,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleFontColor, TMember::mI64, false)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleVisible, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 2,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleBold, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 3,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleItalic, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 4,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleUnderline, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 5,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleFillBack, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipBool), 6,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTableFixedSize, TMember::mBol, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipAlpha), 1,
         SlotAlphaRow(TQDXItemType::itTable, TQDXKindProp::kpTitleBackColor)},
        {kKindItem, table, Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTableDetail, TMember::mTxt, false)},
        {kKindItem, table, Ord(TQDXInsProp::ipList), 2,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTitleFontName, TMember::mTxt, true)},
        {kKindItem, table, Ord(TQDXInsProp::ipList), 5,
         SlotRow({TQDXItemType::itTable}, TQDXKindProp::kpTableGridType, TMember::mInt, true)},

        {kKindItem, poly, Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itPolyText}, TQDXKindProp::kpPolyShowNumber, TMember::mBol, true)},
        {kKindItem, poly, Ord(TQDXInsProp::ipBool), 2,
         SlotRow({TQDXItemType::itPolyText}, TQDXKindProp::kpPolyCheckSum, TMember::mBol, true)},
        {kKindItem, poly, Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itPolyText}, TQDXKindProp::kpPolyData, TMember::mTxt, true)},
        {kKindItem, poly, Ord(TQDXInsProp::ipList), 2,
         SlotRow({TQDXItemType::itPolyText}, TQDXKindProp::kpPolyCodeType, TMember::mInt, true)},
        {kKindItem, poly, Ord(TQDXInsProp::ipList), 8, angle},
        {kKindItem, poly, Ord(TQDXInsProp::ipList), 10,
         SlotRow({TQDXItemType::itPolyText}, TQDXKindProp::kpPolyType, TMember::mInt, true)},

        {kKindItem, rank, Ord(TQDXInsProp::ipFloat), 1, PointOneRow},
        {kKindItem, rank, Ord(TQDXInsProp::ipFloat), 2, PointOneRow},
        {kKindItem, rank, Ord(TQDXInsProp::ipColor), any,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankEmptyColor, TMember::mI64, false)},
        {kKindItem, rank, Ord(TQDXInsProp::ipBool), 3,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankDrawEmpty, TMember::mBol, true)},
        {kKindItem, rank, Ord(TQDXInsProp::ipInt), 4,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankMaximum, TMember::mInt, true)},
        {kKindItem, rank, Ord(TQDXInsProp::ipInt), 5,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankPosition, TMember::mInt, true)},
        {kKindItem, rank, Ord(TQDXInsProp::ipAlpha), any,
         SlotAlphaRow(TQDXItemType::itRank, TQDXKindProp::kpRankEmptyColor)},
        {kKindItem, rank, Ord(TQDXInsProp::ipList), 6,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankType, TMember::mInt, true)},
        {kKindItem, rank, Ord(TQDXInsProp::ipList), 7, BindingRow(TQDXItemType::itRank)},
        {kKindItem, rank, Ord(TQDXInsProp::ipList), 8,
         SlotRow({TQDXItemType::itRank}, TQDXKindProp::kpRankPos, TMember::mInt, true)},

        {kKindItem, level, Ord(TQDXInsProp::ipText), 1, sText},
        {kKindItem, level, Ord(TQDXInsProp::ipFloat), 1, PointOneRow},
        {kKindItem, level, Ord(TQDXInsProp::ipFloat), 2, PointOneRow},
        {kKindItem, level, Ord(TQDXInsProp::ipFloat), 3,
         SlotRow({TQDXItemType::itLevel}, TQDXKindProp::kpLevelAngleGap, TMember::mExt, true)},
        {kKindItem, level, Ord(TQDXInsProp::ipFloat), 4,
         SlotRow({TQDXItemType::itLevel}, TQDXKindProp::kpLevelMaximum, TMember::mExt, true)},
        {kKindItem, level, Ord(TQDXInsProp::ipFloat), 5,
         SlotRow({TQDXItemType::itLevel}, TQDXKindProp::kpLevelValue, TMember::mExt, true)},
        {kKindItem, level, Ord(TQDXInsProp::ipColor), any,
         EchoRow(&IQDXValueColorUndo::SetValueColor, TQDXItemType::itLevel)},
        {kKindItem, level, Ord(TQDXInsProp::ipBool), 1,
         CapRow(&IQDXBack::SetFilled, &IQDXBack::GetFilled, TQDXItemType::itLevel)},
        {kKindItem, level, Ord(TQDXInsProp::ipAlpha), any, LevelAlphaRow},
        {kKindItem, level, Ord(TQDXInsProp::ipList), 6,
         SlotRow({TQDXItemType::itLevel}, TQDXKindProp::kpLevelType, TMember::mInt, true)},

        {kKindItem, nutri, Ord(TQDXInsProp::ipText), 1,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriTitle, TMember::mTxt, true)},
        {kKindItem, nutri, Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriShowTitle, TMember::mBol,
                 true)},
        {kKindItem, nutri, Ord(TQDXInsProp::ipBool), 2,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriBlackWhite, TMember::mBol,
                 true)},
        {kKindItem, nutri, Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itNutriScore}, TQDXKindProp::kpNutriValChar, TMember::mInt, true)},

        {kKindItem, Ord(TQDXInsType::iyArrowLine), Ord(TQDXInsProp::ipText), 1, sText},
        {kKindItem, Ord(TQDXInsType::iyArrowLine), Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itArrowLine}, TQDXKindProp::kpTextMeasure, TMember::mBol, true)},
        {kKindItem, Ord(TQDXInsType::iyArrowLine), Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itArrowLine}, TQDXKindProp::kpArrowTextPos, TMember::mInt, true)},

        {kKindItem, Ord(TQDXInsType::iySymbol), Ord(TQDXInsProp::ipFloat), 1,
         SlotRow({TQDXItemType::itSymbol}, TQDXKindProp::kpSymbolAngle, TMember::mExt, true)},
        {kKindItem, Ord(TQDXInsType::iySymbol), Ord(TQDXInsProp::ipFloat), 2,
         SlotRow({TQDXItemType::itSymbol}, TQDXKindProp::kpSymbolScale, TMember::mExt, true)},
        {kKindItem, Ord(TQDXInsType::iySector), Ord(TQDXInsProp::ipFloat), 1,
         SlotRow({TQDXItemType::itSector}, TQDXKindProp::kpSectorStart, TMember::mExt, true)},
        {kKindItem, Ord(TQDXInsType::iySector), Ord(TQDXInsProp::ipFloat), 2,
         SlotRow({TQDXItemType::itSector}, TQDXKindProp::kpSectorGap, TMember::mExt, true)},
        {kKindItem, Ord(TQDXInsType::iyDim), Ord(TQDXInsProp::ipText), 2,
         SlotRow({TQDXItemType::itDim}, TQDXKindProp::kpDimText, TMember::mTxt, true)},
        {kKindItem, Ord(TQDXInsType::iyDim), Ord(TQDXInsProp::ipBool), 1,
         SlotRow({TQDXItemType::itDim}, TQDXKindProp::kpTextMeasure, TMember::mBol, true)},
        {kKindItem, Ord(TQDXInsType::iyDimStyle), Ord(TQDXInsProp::ipList), 1, DimStyleRow},

        {kKindItem, pack, Ord(TQDXInsProp::ipText), 1,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackNameWidth, TMember::mTxt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipText), 2,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackNameLength, TMember::mTxt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipText), 3,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackNameHeight, TMember::mTxt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipText), 4,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackFormat, TMember::mTxt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipFloat), 1,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackSizeWidth, TMember::mExt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipFloat), 2,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackSizeLength, TMember::mExt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipFloat), 3,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackSizeHeight, TMember::mExt, true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipFloat), 4,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackFontHeightSize, TMember::mExt,
                 true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipFloat), 5,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackFontHeightBox, TMember::mExt,
                 true)},
        {kKindItem, pack, Ord(TQDXInsProp::ipColor), 1,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackFontColor, TMember::mI64, false)},
        {kKindItem, pack, Ord(TQDXInsProp::ipColor), 2,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackBoxColor, TMember::mI64, false)},
        {kKindItem, pack, Ord(TQDXInsProp::ipList), 1,
         SlotRow({TQDXItemType::itPackage}, TQDXKindProp::kpPackStyle, TMember::mInt, true)},
    };

    // Bar width is float 5, height 6 and factor 9. Float 1 of this row type is already the font
    // height from the list above.
    AddBarRows(rows, barcode, TQDXItemType::itBarcode, {5, 6, 9});
    // From here on, each barcode kind takes the next three numbers: 10 to 12 for PDF417, 13 to 15
    // for DataMatrix and 16 to 18 for QR code. Float 14 is therefore the bar height of a
    // DataMatrix. A further kind would have to start at 19.
    AddBarRows(rows, barcode, TQDXItemType::itPDF417, {10, 11, 12});
    AddBarRows(rows, barcode, TQDXItemType::itDataMatrix, {13, 14, 15});
    AddBarRows(rows, barcode, TQDXItemType::itQRCode, {16, 17, 18});
    // The same numbers as for the plain barcode do not clash, because the row type differs: float
    // 5 of iyPolyText and float 5 of iyBarcode are two rows.
    AddBarRows(rows, poly, TQDXItemType::itPolyText, {5, 6, 9});

    // The Nutri-Score panel's lengths and colours, in the order of their property numbers.
    const TQDXKindProp nutriFloats[] = {TQDXKindProp::kpNutriMargin, TQDXKindProp::kpNutriGap,
                                        TQDXKindProp::kpNutriGapValue,
                                        TQDXKindProp::kpNutriInnerRadio};
    // The place in the array decides the position: index 0, the margin, becomes float 1, and index
    // 3, the inner radius, float 4. Reordering the array would therefore renumber the rows, and
    // the bound 4 has to change along with the number of entries.
    for (int i = 0; i < 4; ++i)
        rows.push_back(
            {kKindItem, nutri, Ord(TQDXInsProp::ipFloat), i + 1,
             SlotRow({TQDXItemType::itNutriScore}, nutriFloats[i], TMember::mExt, true)});
    // Here the position is written out beside each property because the numbers have a gap: 1 to 3
    // are the value, title and character colours, 4 is not used, and 5 to 9 are the colours of the
    // letters A to E. Counting them in a loop, as with the lengths, would put A at 4 and shift the
    // rest.
    const std::pair<int, TQDXKindProp> nutriColors[] = {
        {1, TQDXKindProp::kpNutriValueColor}, {2, TQDXKindProp::kpNutriTitleColor},
        {3, TQDXKindProp::kpNutriCharColor},  {5, TQDXKindProp::kpNutriAColor},
        {6, TQDXKindProp::kpNutriBColor},     {7, TQDXKindProp::kpNutriCColor},
        {8, TQDXKindProp::kpNutriDColor},     {9, TQDXKindProp::kpNutriEColor}};
    // Each pair yields one colour row limited to the Nutri-Score kind, so the eight pairs add
    // eight rows. The order of the pairs has no bearing on the numbering, as each carries its own
    // position.
    for (const auto& [pos, prop] : nutriColors)
        rows.push_back({kKindItem, nutri, Ord(TQDXInsProp::ipColor), pos,
                        SlotRow({TQDXItemType::itNutriScore}, prop, TMember::mI64, false)});
    // Returning the local by name lets the vector be moved or built in place, so the stored
    // functions are not copied again.
    return rows;
}

} // namespace

const std::vector<TPropRow>& KindRows() {
    // The table is built once, on the first call, and is const afterwards, so callers may keep the
    // reference or pointers to its rows for the rest of the run. Rows must not depend on the label
    // or selection of that first call; those come in through TPropEdit at each edit.
    static const std::vector<TPropRow> rows = MakeKindRows();
    return rows;
}

} // namespace qdx::props
