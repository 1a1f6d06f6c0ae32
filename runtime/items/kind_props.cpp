// The inspector's slots of each kind (IQDXKindProps): one case per slot, through the kind's own
// setter and getter, so that changes are recorded for undo and marked as every setter does.

#include "runtime/core/cp1252.h"
#include "runtime/items/arrow_line.h"
#include "runtime/items/barcode.h"
#include "runtime/items/datamatrix.h"
#include "runtime/items/dim.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/flow.h"
#include "runtime/items/image.h"
#include "runtime/items/level.h"
#include "runtime/items/link.h"
#include "runtime/items/nutri.h"
#include "runtime/items/package.h"
#include "runtime/items/paragraph.h"
#include "runtime/items/pdf417.h"
#include "runtime/items/poly_text.h"
#include "runtime/items/qrcode.h"
#include "runtime/items/rank.h"
#include "runtime/items/sector.h"
#include "runtime/items/symbol.h"
#include "runtime/items/table.h"
#include "runtime/items/table_title.h"

namespace qdx {

namespace {

using KP = TQDXKindProp;

// The accessors convert nothing: std::get throws std::bad_variant_access when the value holds
// another alternative, so a number sent to a yes/no slot fails. The argument is evaluated before
// the setter is entered, so the setter does not run in that case.
bool AsBool(const TQDXPropValue& aValue) {
    return std::get<bool>(aValue);
}
int32_t AsInt(const TQDXPropValue& aValue) {
    return std::get<int32_t>(aValue);
}
// A whole number is not widened: a caller that means 3 for a float slot has to pass 3.0f, as an
// int32_t alternative throws.
float AsFloat(const TQDXPropValue& aValue) {
    return std::get<float>(aValue);
}
TAlphaColor AsColor(const TQDXPropValue& aValue) {
    return std::get<TAlphaColor>(aValue);
}
// Refers to the text inside aValue and copies nothing, so the result may not outlive the value the
// caller passed in.
const QString& AsText(const TQDXPropValue& aValue) {
    return std::get<QString>(aValue);
}
// Used for 16-bit counts as well as enumerations: both leave as int32_t, the alternative AsInt
// expects when the caller sends the value back.
template <class E> int32_t Ordinal(E aValue) {
    return static_cast<int32_t>(aValue);
}
// The counterpart of Ordinal: an enumeration slot is set with the int32_t ordinal, not with the
// enumerator itself.
template <class E> E Enum(const TQDXPropValue& aValue) {
    return static_cast<E>(AsInt(aValue));
}

} // namespace

// The contract of every KindProp here: a null aNew only reads, otherwise the setter runs first and
// the getter answers afterwards. The result is therefore what the item now holds, which can differ
// from what was passed, and a caller should show that. A slot the kind does not have ignores aNew
// and answers a default-constructed value. Reading does not enter a setter, so it records no undo
// step.
TQDXPropValue TQDXBaseBarcode::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpBarFontHeight:
        if (aNew) SetFontHeight(AsFloat(*aNew));
        return GetFontHeight();
    case KP::kpBarShowNumber:
        if (aNew) SetShowNumber(AsBool(*aNew));
        return GetShowNumber();
    case KP::kpBarCheckSum:
        if (aNew) SetCheckSum(AsBool(*aNew));
        return CheckSum();
    case KP::kpBarCode:
        // The code is handed over as Windows-1252 bytes, while the slot carries text. The answer
        // is converted back from the bytes the item holds, so it shows the code as kept and not as
        // typed.
        if (aNew) SetCode(StringToCp1252(AsText(*aNew)));
        return Cp1252ToString(GetAnsiCode());
    case KP::kpBarCodeType:
        if (aNew) SetCodeType(Enum<TQDXBarType>(*aNew));
        return Ordinal(GetBarType());
    case KP::kpBarFontName:
        if (aNew) SetFontName(AsText(*aNew));
        return GetFontName();
    case KP::kpBarHorzAlign:
        if (aNew) SetHorzAlign(Enum<TQDXHorzAlign>(*aNew));
        // Without Ordinal the enumerator would not match the int32_t alternative that the slot is
        // set with.
        return Ordinal(GetHorzAlign());
    default:
        return {};
    }
}

TQDXPropValue TQDXBasePDF417::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // PDF417, Data Matrix and QR Code answer this same slot, so the inspector can edit the content
    // of any of the three without knowing which it has. Here and in Data Matrix the text passes
    // through Windows-1252 bytes.
    case KP::kpCode2D:
        if (aNew) SetCode(StringToCp1252(AsText(*aNew)));
        return Cp1252ToString(Code());
    case KP::kpPdfTruncated:
        if (aNew) SetTruncated(AsBool(*aNew));
        return Truncated();
    case KP::kpPdfRows:
        // The slot carries int32_t and the count is narrowed to int16_t before the setter; Ordinal
        // widens it again on the way out. Rows and columns are set by separate calls, and each
        // call answers its own count only.
        if (aNew) SetRows(static_cast<int16_t>(AsInt(*aNew)));
        return Ordinal(RowCount());
    case KP::kpPdfCols:
        if (aNew) SetCols(static_cast<int16_t>(AsInt(*aNew)));
        return Ordinal(ColCount());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseDataMatrix::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // The test comes before aNew is touched, so a value meant for a slot of another kind is
    // neither unpacked nor stored.
    if (aProp != KP::kpCode2D) return {};
    if (aNew) SetCode(StringToCp1252(AsText(*aNew)));
    return Cp1252ToString(Code());
}

TQDXPropValue TQDXBaseQRCode::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    if (aProp != KP::kpCode2D) return {};
    // Unlike the other two-dimensional codes, the text goes in without the Windows-1252
    // conversion, so characters outside that code page reach the setter as typed. The QR kinds
    // have a text encoding setting of their own.
    if (aNew) SetCode(AsText(*aNew));
    return Code();
}

TQDXPropValue TQDXBaseImage::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // Radius and padding are in label units and limited by the item's height: the radius to the
    // whole height, the padding to a quarter of it. In an item 20 high the limits are 20 and 5. In
    // the SVG the radius shapes only the rectangle frame, and the padding counts only when there
    // is a frame.
    case KP::kpImgRadio:
        if (aNew) SetRadio(AsFloat(*aNew));
        return GetRadio();
    case KP::kpImgPadding:
        if (aNew) SetPadding(AsFloat(*aNew));
        return GetPadding();
    case KP::kpImgAspectRatio:
        // When on, WriteSVG fits the picture into its place by its pixel ratio: without frame or
        // turn, 200 by 100 pixels in a 40 by 40 box take 40 by 20. When off, the element gets the
        // whole box.
        if (aNew) SetAspectRatio(AsBool(*aNew));
        return AspectRatio();
    case KP::kpImgEmbeded:
        // Decides whether the bytes travel with the document: WriteData stores a count of 0 and
        // WriteJson leaves out the Img member when it is off, so the picture then depends on the
        // file in the image folder.
        if (aNew) SetEmbeded(AsBool(*aNew));
        return Embeded();
    case KP::kpImgFileName:
        // The slot is set with a path but answers the stored name, so the two are not
        // interchangeable. A file that cannot be copied into the image folder raises EQDXError,
        // which passes through to the caller, and the name stays as it was.
        if (aNew) SetFileName(AsText(*aNew));
        return FileName();
    case KP::kpImgFilter:
        if (aNew) SetFilter(Enum<TQDXImgFilter>(*aNew));
        return Ordinal(Filter());
    case KP::kpImgFrame:
        // The frame also changes the room left for the picture: in the SVG pfCircle fits it into
        // the square inscribed in the circle, while pfCropCircle keeps the full square and clips.
        if (aNew) SetFrame(Enum<TQDXFrame>(*aNew));
        return Ordinal(Frame());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseLink::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // The two ends are edited apart: a change at one end makes no call for the other here. Colours
    // travel as TAlphaColor and the end types as ordinals, so the two sorts of slot take different
    // alternatives.
    case KP::kpLinkFromColor:
        if (aNew) SetFromColor(AsColor(*aNew));
        return FromColor();
    case KP::kpLinkToColor:
        if (aNew) SetToColor(AsColor(*aNew));
        return ToColor();
    case KP::kpLinkFromType:
        if (aNew) SetFromType(Enum<TQDXTermType>(*aNew));
        return Ordinal(FromType());
    case KP::kpLinkToType:
        if (aNew) SetToType(Enum<TQDXTermType>(*aNew));
        return Ordinal(ToType());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseTable::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // Fetched before the switch and dereferenced for every slot, even one the table does not have,
    // so the table must have its title object by the time this is called.
    TQDXBaseTitle& title = *Title();
    switch (aProp) {
    case KP::kpTableGridWidth:
        if (aNew) SetGridWidth(AsFloat(*aNew));
        return GetGridWidth();
    case KP::kpTableGridColor:
        if (aNew) SetGridColor(AsColor(*aNew));
        return GetGridColor();
    case KP::kpTableGridType:
        if (aNew) SetGridType(Enum<TQDXGrid>(*aNew));
        return Ordinal(GetGridType());
    case KP::kpTableFixedSize:
        if (aNew) SetFixedSize(AsBool(*aNew));
        return GetFixedSize();
    case KP::kpTableDetail:
        // Carried as text in both directions, unlike the grid type above, which is an ordinal.
        if (aNew) SetDetail(AsText(*aNew));
        return GetDetail();
    // From here on the slots belong to the title object: its own setters and getters are called,
    // not the table's. Names such as SetHeight and SetBackColor exist on both, so dropping the
    // title prefix could still compile and change the table instead.
    case KP::kpTitleText:
        if (aNew) title.SetText(AsText(*aNew));
        return title.GetText();
    case KP::kpTitleHeight:
        if (aNew) title.SetHeight(AsFloat(*aNew));
        return title.GetHeight();
    case KP::kpTitleFontHeight:
        if (aNew) title.SetFontHeight(AsFloat(*aNew));
        return title.GetFontHeight();
    case KP::kpTitleFontName:
        if (aNew) title.SetFontName(AsText(*aNew));
        return title.GetFontName();
    case KP::kpTitleBackColor:
        if (aNew) title.SetBackColor(AsColor(*aNew));
        return title.GetBackColor();
    case KP::kpTitleFontColor:
        if (aNew) title.SetFontColor(AsColor(*aNew));
        return title.GetFontColor();
    case KP::kpTitleVisible:
        if (aNew) title.SetVisible(AsBool(*aNew));
        return title.GetVisible();
    case KP::kpTitleBold:
        if (aNew) title.SetBold(AsBool(*aNew));
        return title.GetBold();
    case KP::kpTitleItalic:
        if (aNew) title.SetItalic(AsBool(*aNew));
        return title.GetItalic();
    case KP::kpTitleUnderline:
        if (aNew) title.SetUnderline(AsBool(*aNew));
        return title.GetUnderline();
    case KP::kpTitleFillBack:
        if (aNew) title.SetFillBack(AsBool(*aNew));
        return title.GetFillBack();
    default:
        return {};
    }
}

TQDXPropValue TQDXBasePoly::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpPolyShowNumber:
        if (aNew) SetShowNumber(AsBool(*aNew));
        return GetShowNumber();
    case KP::kpPolyCheckSum:
        if (aNew) SetCheckSum(AsBool(*aNew));
        return GetCheckSum();
    case KP::kpPolyData:
        // The data stays text here, whereas the barcode converts its code to bytes before its
        // setter.
        if (aNew) SetData(AsText(*aNew));
        return GetData();
    case KP::kpPolyCodeType:
        // Takes the same TQDXBarType ordinals as the barcode's code type slot, though the two
        // slots are separate and neither kind answers the other's.
        if (aNew) SetCodeType(Enum<TQDXBarType>(*aNew));
        return Ordinal(GetCodeType());
    case KP::kpPolyType:
        if (aNew) SetPolyType(Enum<TQDXPolyType>(*aNew));
        return Ordinal(GetPolyType());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseRank::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpRankGap:
        if (aNew) SetGap(AsFloat(*aNew));
        return Gap();
    case KP::kpRankEmptyColor:
        if (aNew) SetEmptyColor(AsColor(*aNew));
        return EmptyColor();
    case KP::kpRankDrawEmpty:
        if (aNew) SetDrawEmpty(AsBool(*aNew));
        return DrawEmpty();
    case KP::kpRankMaximum:
        // Narrowed to uint16_t for the setter and widened again by Ordinal. Maximum and position
        // are separate calls, so after lowering the maximum a caller that shows the position
        // should read that slot again.
        if (aNew) SetMaximum(static_cast<uint16_t>(AsInt(*aNew)));
        return Ordinal(Maximum());
    case KP::kpRankPosition:
        if (aNew) SetPosition(static_cast<uint16_t>(AsInt(*aNew)));
        return Ordinal(Position());
    case KP::kpRankType:
        if (aNew) SetRankType(Enum<TQDXRankType>(*aNew));
        return Ordinal(RankType());
    // Not to be confused with kpRankPosition: that slot is a number, this one an ordinal of
    // TQDXRankPos. Both use the int32_t alternative, so mixing them up raises no error.
    case KP::kpRankPos:
        if (aNew) SetRankPos(Enum<TQDXRankPos>(*aNew));
        return Ordinal(RankPos());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseLevel::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpLevelAngleGap:
        if (aNew) SetAngleGap(AsFloat(*aNew));
        return AngleGap();
    case KP::kpLevelMaximum:
        // A float here, whereas the rank's maximum is a whole number: the alternative that fits
        // one kind throws in the other.
        if (aNew) SetMaximum(AsFloat(*aNew));
        return Maximum();
    case KP::kpLevelValue:
        if (aNew) SetValue(AsFloat(*aNew));
        return Value();
    case KP::kpLevelType:
        if (aNew) SetLevelType(Enum<TQDXLevelType>(*aNew));
        return Ordinal(LevelType());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseNutri::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // Shared by the eight colour slots, which differ only in the role. The return type is spelled
    // out so that the result is the variant itself, ready to be returned. The lambda captures by
    // reference and is called only within this method, while aNew is still valid.
    const auto color = [&](TColorRole aRole) -> TQDXPropValue {
        if (aNew) SetColor(aRole, AsColor(*aNew));
        return Color(aRole);
    };
    switch (aProp) {
    case KP::kpNutriTitle:
        if (aNew) SetTitle(AsText(*aNew));
        return Title();
    case KP::kpNutriMargin:
        if (aNew) SetMargin(AsFloat(*aNew));
        return Margin();
    case KP::kpNutriGap:
        if (aNew) SetGap(AsFloat(*aNew));
        return Gap();
    // A slot of its own beside kpNutriGap; setting one makes no call for the other here.
    case KP::kpNutriGapValue:
        if (aNew) SetGapValue(AsFloat(*aNew));
        return GapValue();
    case KP::kpNutriInnerRadio:
        if (aNew) SetInnerRadio(AsFloat(*aNew));
        return InnerRadio();
    // A new colour slot needs only its role here, as the lambda handles both reading and setting.
    case KP::kpNutriValueColor:
        return color(crValue);
    case KP::kpNutriTitleColor:
        return color(crTitle);
    case KP::kpNutriCharColor:
        return color(crChar);
    case KP::kpNutriAColor:
        return color(crA);
    case KP::kpNutriBColor:
        return color(crB);
    case KP::kpNutriCColor:
        return color(crC);
    case KP::kpNutriDColor:
        return color(crD);
    case KP::kpNutriEColor:
        return color(crE);
    case KP::kpNutriShowTitle:
        if (aNew) SetShowTitle(AsBool(*aNew));
        return ShowTitle();
    case KP::kpNutriBlackWhite:
        if (aNew) SetBlackWhite(AsBool(*aNew));
        return BlackWhite();
    case KP::kpNutriValChar:
        // Passed as a plain number both ways, with no enumeration conversion, unlike the type slot
        // below.
        if (aNew) SetValChar(AsInt(*aNew));
        return ValChar();
    case KP::kpNutriType:
        if (aNew) SetNutriType(Enum<TQDXNutriType>(*aNew));
        return Ordinal(NutriType());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseArrowLine::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // Arrow lines and dimensions share this slot, so one inspector row can serve both; the
    // remaining slots of the two kinds differ.
    case KP::kpTextMeasure:
        if (aNew) SetTextMeasure(AsBool(*aNew));
        return TextMeasure();
    case KP::kpArrowTextPos:
        if (aNew) SetTextPos(Enum<TQDXTextPos>(*aNew));
        return Ordinal(TextPos());
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseDim::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpTextMeasure:
        if (aNew) SetTextMeasure(AsBool(*aNew));
        return TextMeasure();
    case KP::kpDimText:
        if (aNew) SetText(AsText(*aNew));
        return GetText();
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseSymbol::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpSymbolAngle:
        if (aNew) SetAngleRad(AsFloat(*aNew));
        return GetAngleDeg();
    case KP::kpSymbolScale:
        if (aNew) SetScale(AsFloat(*aNew));
        return Scale();
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseSector::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpSectorStart:
        if (aNew) SetAngleStart(AsFloat(*aNew));
        return StartAngle();
    // Answered by SweepAngle: the value is the extent of the sector from its start, not the angle
    // at which it ends.
    case KP::kpSectorGap:
        if (aNew) SetAngleGap(AsFloat(*aNew));
        return SweepAngle();
    default:
        return {};
    }
}

TQDXPropValue TQDXBasePara::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // Growing and shrinking are two independent flags as far as this method goes. Each call
    // answers only the flag it names, so a caller that shows both should read both.
    case KP::kpParaIncHeight:
        if (aNew) SetIncHeight(AsBool(*aNew));
        return IncHeight();
    case KP::kpParaDecHeight:
        if (aNew) SetDecHeight(AsBool(*aNew));
        return DecHeight();
    default:
        return {};
    }
}

TQDXPropValue TQDXBaseFlow::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    if (aProp != KP::kpFlowText) return {};
    // The text is passed on as it is, without a code page conversion.
    if (aNew) SetText(AsText(*aNew));
    return Text();
}

TQDXPropValue TQDXBaseEllipse::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    // One radius a call: giving both axes the same value takes two calls, each answering its own
    // axis.
    case KP::kpEllipseRadioX:
        if (aNew) SetRadioX(AsFloat(*aNew));
        return GetRadioX();
    case KP::kpEllipseRadioY:
        if (aNew) SetRadioY(AsFloat(*aNew));
        return GetRadioY();
    default:
        return {};
    }
}

TQDXPropValue TQDXBasePackage::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case KP::kpPackDat:
        // Raises after storing a notation that does not parse.
        if (aNew) SetDat(AsText(*aNew));
        // Not reached when SetDat raises. Since the notation is stored by then, a caller that
        // catches the error can call again with a null aNew to learn what the item holds.
        return Data();
    case KP::kpPackStyle:
        if (aNew) SetStyle(Enum<TQDXPackageStyle>(*aNew));
        return Ordinal(Style());
    case KP::kpPackFormat:
        if (aNew) SetFormat(AsText(*aNew));
        return GetFormat();
    // The name slots are text and the size slots further down are floats: width, length and height
    // each have one of both, and sending one sort to the other throws.
    case KP::kpPackNameWidth:
        if (aNew) SetNameWidth(AsText(*aNew));
        return NameWidth();
    case KP::kpPackNameLength:
        if (aNew) SetNameLength(AsText(*aNew));
        return NameLength();
    case KP::kpPackNameHeight:
        if (aNew) SetNameHeight(AsText(*aNew));
        return NameHeight();
    case KP::kpPackSizeWidth:
        if (aNew) SetSizeWidth(AsFloat(*aNew));
        return SizeWidth();
    case KP::kpPackSizeLength:
        if (aNew) SetSizeLength(AsFloat(*aNew));
        return SizeLength();
    case KP::kpPackSizeHeight:
        if (aNew) SetSizeHeight(AsFloat(*aNew));
        return SizeHeight();
    // Two font heights are kept apart, this one and the one of the next slot; changing one makes
    // no call for the other here.
    case KP::kpPackFontHeightSize:
        if (aNew) SetFontHeightSize(AsFloat(*aNew));
        return FontHeightSize();
    case KP::kpPackFontHeightBox:
        if (aNew) SetFontHeightBox(AsFloat(*aNew));
        return FontHeightBox();
    case KP::kpPackFontColor:
        if (aNew) SetFontColor(AsColor(*aNew));
        return FontColor();
    case KP::kpPackBoxColor:
        if (aNew) SetBoxColor(AsColor(*aNew));
        return BoxColor();
    default:
        return {};
    }
}

} // namespace qdx
