/*
 * Builds the JSON rows that describe an item's editable properties for an inspector. A typical
 * builder starts a row with NewRow, then fills numbered places: Head takes the property's type,
 * position, column, caption and value, helpers such as InspectorFloat add format, limits and step
 * to number boxes, and Place follows. Objects keep members in the order first written, so the
 * order of these calls shapes the output. AddPropLine and AddPropRadio can extend a row that
 * PosProp finds by kind and type, so that row must be added first.
 */
#include "runtime/describe/json_utils.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_rows.h"

#include <algorithm>

namespace qdx {

using namespace rows;

// The limits arrive in base units and are converted to aUnits, while the step is chosen directly
// in aUnits. Key joins a name and the index, so property 2 gets F2, FE2, M2, X2 and I2.
void InspectorFloat(TJsonObject& aRow, uint16_t aIndex, TQDXUnits aUnits, int64_t aMin,
                    int64_t aMax, int32_t aDrawScale) {
    const int i = aIndex;
    aRow[Key("F", i)] = (QStringLiteral("0.00 ") + SymUnit(aUnits, false)).toStdString();
    aRow[Key("FE", i)] = "0.00";
    // A drawing's sheet may reach beyond the coordinates a document keeps; no row does.
    aRow[Key("M", i)] = static_cast<double>(GetValue(std::max(aMin, -kMaxCoord), aUnits));
    aRow[Key("X", i)] = static_cast<double>(GetValue(std::min(aMax, kMaxCoord), aUnits));

    // Large drawing scales make the small steps useless in the coarse units.
    double step = 0.1;
    // The scale bounds are exclusive. In decimetres a scale of 10 gives 0.2, 20 gives 0.5 and 50
    // gives 1.0. Millimetres, which have no case here, keep 0.1 at every scale.
    switch (aUnits) {
    case TQDXUnits::unINCH:
        step = 0.05;
        break;
    case TQDXUnits::unDM:
        step = aDrawScale < 10 ? 0.1 : aDrawScale < 20 ? 0.2 : aDrawScale < 50 ? 0.5 : 1.0;
        break;
    case TQDXUnits::unM:
    case TQDXUnits::unFt:
    case TQDXUnits::unYd:
        step = aDrawScale < 50 ? 0.1 : aDrawScale < 100 ? 0.2 : aDrawScale < 500 ? 0.5 : 1.0;
        break;
    default:
        break;
    }
    aRow[Key("I", i)] = step;
}

namespace {

// Limits of the millimetre number boxes, in base units.
constexpr int64_t kMaxPenWidth = 15000;
constexpr int64_t kMaxPadding = 100000;

QString Prop(const char* aWord) {
    return TQDXMsg::GetPropValue(QString::fromLatin1(aWord));
}

// The two number boxes of a point, a size, a centre or a pair of radii.
void AddPairRow(TJsonArray& jA, TQDXInsTypeBase aType, const QString& aName1, const QString& aName2,
                float aValue1, float aValue2, int32_t aPos1, int32_t aPos2, TQDXUnits aUnits,
                int64_t aMin1, int64_t aMin2, int64_t aMax1, int64_t aMax2, int32_t aDrawS,
                bool aBoxes) {
    // The limits come as both minimums, then both maximums. All four are int64_t, so a call that
    // groups them per axis would still compile and mix them up.
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(aType), 2, 36);

    Head(row, 1, TQDXInsProp::ipFloat, aPos1, TQDXInsCol::ic12, aName1, Float(aValue1));
    InspectorFloat(row, 1, aUnits, aMin1, aMax1, aDrawS);
    Place(row, 1);
    // The left edge of the first box is an offset from the inspector's gap, not a size.
    row["L1"] = 2;
    // Written after Place, so these sizes win over anything Place puts under the same keys.
    if (aBoxes) {
        row["W1"] = Px(118);
        row["H1"] = Px(24);
    }

    Head(row, 2, TQDXInsProp::ipFloat, aPos2, TQDXInsCol::ic22, aName2, Float(aValue2));
    InspectorFloat(row, 2, aUnits, aMin2, aMax2, aDrawS);
    Place(row, 2);
    if (aBoxes) {
        row["L2"] = Px(122);
        row["W2"] = Px(118);
        row["H2"] = Px(24);
    }
}

// Unlike InspectorFloat, this takes limits already in millimetres and writes them unconverted and
// uncut, so base units must not be passed here.
void MmBox(TJsonObject& aRow, int aIndex, double aMin, double aMax) {
    aRow[Key("F", aIndex)] = "0.00 mm";
    aRow[Key("FE", aIndex)] = "0.00";
    aRow[Key("M", aIndex)] = aMin;
    aRow[Key("X", aIndex)] = aMax;
    aRow[Key("I", aIndex)] = 0.1;
}

} // namespace

void TJSONUtils::AddPropID(TJsonArray& jA, const QString& aID) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyID), 1, 38);
    Head(row, 1, TQDXInsProp::ipText, 1, TQDXInsCol::ic11, Prop("ID"), aID.toStdString());
    Place(row, 1, 0, 0, 14);
}

void TJSONUtils::AddPropLayer(TJsonArray& jA, int32_t aIdx) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyLayer), 1, 38);
    Head(row, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic12,
         TQDXMsg::GetDialogsValue(QStringLiteral("Layer")), aIdx, TQDListProp::lpLayer);
    Place(row, 1, 0, 1, 14);
}

// With add set, a new row is appended even if one of the same type exists. Without it, the first
// row of that type gets the new values and the other arguments are ignored; if there is no such
// row, the full row is built after all.
void TJSONUtils::AddPropPoint(TJsonArray& jA, float aValX, float aValY, int32_t aPosX,
                              int32_t aPosY, int32_t aDrawS, int64_t aMinX, int64_t aMinY,
                              int64_t aMaxX, int64_t aMaxY, const QString& aTitleX,
                              const QString& aTitleY, TQDXInsTypeBase aInsType, TQDXUnits aUnits,
                              bool add) {
    if (!add) {
        // While a point is dragged only its values change; the rest of the row stays.
        const int32_t pos = PosProp(jA, kKindBase, static_cast<int>(aInsType));
        if (pos >= 0) {
            TJsonObject& row = jA[static_cast<size_t>(pos)];
            row["Value1"] = Float(aValX);
            row["Value2"] = Float(aValY);
            return;
        }
    }
    AddPairRow(jA, aInsType, aTitleX, aTitleY, aValX, aValY, aPosX, aPosY, aUnits, aMinX, aMinY,
               aMaxX, aMaxY, aDrawS, true);
}

void TJSONUtils::AddPropWidthHeight(TJsonArray& jA, float aWidth, float aHeight, int32_t aDrawS,
                                    int64_t aMinX, int64_t aMinY, int64_t aMaxX, int64_t aMaxY,
                                    TQDXUnits aUnits) {
    AddPairRow(jA, TQDXInsTypeBase::iyWidthHeight, Prop("Width"), Prop("Height"), aWidth, aHeight,
               1, 2, aUnits, aMinX, aMinY, aMaxX, aMaxY, aDrawS, true);
}

// The two properties sit in the columns of a three-part row, which lets AddPropLine fill the third
// without moving them.
void TJSONUtils::AddPropBorder(TJsonArray& jA, float aPwidth, TAlphaColor aColor) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder), 2, 36);
    Head(row, 1, TQDXInsProp::ipFloat, 1, TQDXInsCol::ic13, Prop("PenWidth"), Float(aPwidth));
    InspectorFloat(row, 1, TQDXUnits::unMM, 0, kMaxPenWidth, 1);
    Place(row, 1);
    Head(row, 2, TQDXInsProp::ipColor, 2, TQDXInsCol::ic23, Prop("Color"), aColor);
    Place(row, 2);
}

// Adds the line type to the first border row. If AddPropBorder has not run on this array, nothing
// is written and the caller gets no sign of it.
void TJSONUtils::AddPropLine(TJsonArray& jA, TQDLineType aValue, int32_t aPos) {
    const int32_t pos = PosProp(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder));
    if (pos < 0) return;
    TJsonObject& row = jA[static_cast<size_t>(pos)];
    if (IntMember(row, "N") >= 3) return;
    // N must follow the number of properties in the row. The height goes from 36 to 38, the figure
    // the layer and angle rows use for their lists.
    row["N"] = 3;
    row["H"] = Px(38);
    Head(row, 3, TQDXInsProp::ipList, aPos, TQDXInsCol::ic33, Prop("LineType"),
         static_cast<int>(aValue), TQDListProp::lpLine);
    Place(row, 3);
}

void TJSONUtils::AddPropBack(TJsonArray& jA, TAlphaColor aColor, bool aFill, int32_t aPosCol,
                             int32_t aPosAlpha, int32_t aPosFill) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBack), 3, 36);
    Head(row, 1, TQDXInsProp::ipColor, aPosCol, TQDXInsCol::ic13, Prop("BackColor"), aColor);
    Place(row, 1);
    // The alpha is the top byte of the colour: 0x40FF0000 gives 64. It is a property of its own,
    // beside the whole colour handed to the first place.
    Head(row, 2, TQDXInsProp::ipAlpha, aPosAlpha, TQDXInsCol::ic23, Prop("Alpha"),
         static_cast<int>(aColor >> 24));
    AlphaBox(row, 2);
    Place(row, 2);
    Head(row, 3, TQDXInsProp::ipBool, aPosFill, TQDXInsCol::ic33, Prop("Fill"), aFill);
    Place(row, 3);
}

void TJSONUtils::AddPropPadding(TJsonArray& jA, float aPadX, float aPadY) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyPadding), 2, 36);
    Head(row, 1, TQDXInsProp::ipFloat, 1, TQDXInsCol::ic12, Prop("PaddingX"), Float(aPadX));
    InspectorFloat(row, 1, TQDXUnits::unMM, 0, kMaxPadding, 1);
    Place(row, 1);
    Head(row, 2, TQDXInsProp::ipFloat, 2, TQDXInsCol::ic22, Prop("PaddingY"), Float(aPadY));
    InspectorFloat(row, 2, TQDXUnits::unMM, 0, kMaxPadding, 1);
    Place(row, 2);
}

// With no row of aInsType, this appends one holding the radius alone. Otherwise the radius joins
// the first such row as property 3, unless that row already has three. Called before the row's own
// builder, it can therefore leave two separate rows.
void TJSONUtils::AddPropRadio(TJsonArray& jA, int64_t aMin, int64_t aMax, float aValue,
                              int32_t aPos, int32_t aDrawS, TQDXInsTypeBase aInsType,
                              TQDXUnits aUnits) {
    const int32_t pos = PosProp(jA, kKindBase, static_cast<int>(aInsType));
    if (pos < 0) {
        TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(aInsType), 1, 36);
        Head(row, 1, TQDXInsProp::ipFloat, aPos, TQDXInsCol::ic12, Prop("Radio"), Float(aValue));
        InspectorFloat(row, 1, aUnits, aMin, aMax, aDrawS);
        Place(row, 1);
        return;
    }
    // An existing row of the group takes the radius as its third column.
    TJsonObject& row = jA[static_cast<size_t>(pos)];
    if (IntMember(row, "N") >= 3) return;
    row["N"] = 3;
    // The first two properties were laid out as halves, ic12 and ic22, and must move to thirds to
    // make room. This expects a row that already holds two properties, such as one from
    // AddPropWidthHeight.
    row["C1"] = static_cast<int>(TQDXInsCol::ic13);
    row["C2"] = static_cast<int>(TQDXInsCol::ic23);
    Head(row, 3, TQDXInsProp::ipFloat, aPos, TQDXInsCol::ic33, Prop("Radio"), Float(aValue));
    InspectorFloat(row, 3, aUnits, aMin, aMax, aDrawS);
    Place(row, 3);
}

void TJSONUtils::AddPropCenter(TJsonArray& jA, float aValue1, float aValue2, int64_t aMax1,
                               int64_t aMax2, int32_t aPos1, int32_t aPos2, int32_t aDrawS,
                               TQDXUnits aUnits) {
    // Both lower limits are 0, so the caller supplies maximums only. The last argument leaves the
    // box sizes to Place.
    AddPairRow(jA, TQDXInsTypeBase::iyCenter, Prop("CenterX"), Prop("CenterY"), aValue1, aValue2,
               aPos1, aPos2, aUnits, 0, 0, aMax1, aMax2, aDrawS, false);
}

void TJSONUtils::AddPropRadios(TJsonArray& jA, float aValue1, float aValue2, int64_t aMax1,
                               int64_t aMax2, int32_t aPos1, int32_t aPos2, int32_t aDrawS,
                               TQDXUnits aUnits) {
    AddPairRow(jA, TQDXInsTypeBase::iyRadio, Prop("RadioX"), Prop("RadioY"), aValue1, aValue2,
               aPos1, aPos2, aUnits, 0, 0, aMax1, aMax2, aDrawS, false);
}

void TJSONUtils::AddPropAlignHV(TJsonArray& jA, TQDXHorzAlign aHorz, TQDXVertAlign aVert,
                                int32_t aPos) {
    TJsonObject& row =
        NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyAlignHorzVert), 1, 26);
    // One property with two values: the alignment buttons edit both at once.
    Head(row, 1, TQDXInsProp::ipAlignHorzVert, aPos, TQDXInsCol::ic11, Prop("Align"),
         static_cast<int>(aHorz));
    // Value2 is added by hand, with no second Head, so the count stays 1 and both values share the
    // position aPos.
    row["Value2"] = static_cast<int>(aVert);
    Place(row, 1, kNoCaption, 1, 0);
}

// Without addText, aText is ignored and the angle stands alone, in the same column as it has
// beside the text.
void TJSONUtils::AddPropAngle(TJsonArray& jA, TQDXAngle aValue, const QString& aText,
                              bool addText) {
    TJsonObject& row =
        NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyAngle), addText ? 2 : 1, 38);
    Head(row, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic13, Prop("Angle"), static_cast<int>(aValue),
         TQDListProp::lpAngle);
    Place(row, 1);
    if (addText) {
        // Both properties carry position 1; the type tells them apart, text here and list for the
        // angle.
        Head(row, 2, TQDXInsProp::ipText, 1, TQDXInsCol::ic223, Prop("Text"), aText.toStdString());
        Place(row, 2, 0, 0, 14);
    }
}

void TJSONUtils::AddPropData(TJsonArray& jA, const QString& aData, const QString& aFormat,
                             TQDListProp aPropField, int32_t aPosD, int32_t aPosF) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyData), 2, 38);
    Head(row, 1, TQDXInsProp::ipList, aPosD, TQDXInsCol::ic12, Prop("Field"), aData.toStdString(),
         aPropField);
    Place(row, 1);
    Head(row, 2, TQDXInsProp::ipText, aPosF, TQDXInsCol::ic22, Prop("Format"),
         aFormat.toStdString());
    Place(row, 2);
}

// Adds two rows of the same kind and type: sizes and colour first, then the face and its flags.
// PosProp therefore finds the sizes row.
void TJSONUtils::AddPropFont(TJsonArray& jA, const QString& aFont, float aFontH, float aScaleX,
                             TAlphaColor aFontCol, bool aBold, bool aItalic, bool aUnderline,
                             int32_t aPosF, int32_t aPosH, int32_t aPosS, int32_t aPosC,
                             int32_t aPosB, int32_t aPosI, int32_t aPosU) {
    const int font = static_cast<int>(TQDXInsTypeBase::iyFont);
    const bool second = aPosS != 0;

    TJsonObject& sizes = NewRow(jA, kKindBase, font, second ? 3 : 2, 40);
    Head(sizes, 1, TQDXInsProp::ipFloat, aPosH, second ? TQDXInsCol::ic13 : TQDXInsCol::ic12,
         Prop("FontHeight"), Float(aFontH));
    MmBox(sizes, 1, 1, 300);
    Place(sizes, 1);
    if (!second) {
        Head(sizes, 2, TQDXInsProp::ipColor, aPosC, TQDXInsCol::ic22, Prop("Color"), aFontCol);
        Place(sizes, 2);
    } else {
        // aScaleX carries the line spacing when aPosS is 3, limited to 0.2 to 4. Any other
        // non-zero position means a horizontal scale, limited to 0.4 to 2.
        const bool spacing = aPosS == 3;
        Head(sizes, 2, TQDXInsProp::ipFloat, aPosS, TQDXInsCol::ic23,
             Prop(spacing ? "Iterline" : "ScaleX"), Float(aScaleX));
        // Written out here because the value is a plain factor, and MmBox would put mm in the
        // format.
        sizes["F2"] = "0.00";
        sizes["FE2"] = "0.00";
        sizes["M2"] = spacing ? 0.2 : 0.4;
        sizes["X2"] = spacing ? 4.0 : 2.0;
        sizes["I2"] = 0.1;
        Place(sizes, 2);
        Head(sizes, 3, TQDXInsProp::ipColor, aPosC, TQDXInsCol::ic33, Prop("Color"), aFontCol);
        Place(sizes, 3);
    }

    // NewRow may reallocate the array, so the first row is not touched after this point.
    TJsonObject& face = NewRow(jA, kKindBase, font, aPosU > 0 ? 4 : 3, 70);
    Head(face, 1, TQDXInsProp::ipList, aPosF, TQDXInsCol::ic11, Prop("FontName"),
         aFont.toStdString(), TQDListProp::lpFont);
    Place(face, 1, 0, 0, 14);
    Head(face, 2, TQDXInsProp::ipBool, aPosB, TQDXInsCol::ic13, Prop("Bold"), aBold);
    Place(face, 2, 36, 1, 48);
    Head(face, 3, TQDXInsProp::ipBool, aPosI, TQDXInsCol::ic23, Prop("Italic"), aItalic);
    Place(face, 3, 36, 1, 48);
    // This test must agree with the count given to NewRow, or the row would announce 4 properties
    // and hold 3. When it fails, aUnderline is ignored.
    if (aPosU > 0) {
        Head(face, 4, TQDXInsProp::ipBool, aPosU, TQDXInsCol::ic33, Prop("Underline"), aUnderline);
        Place(face, 4, 36, 1, 48);
    }
}

void TJSONUtils::AddPropMemo(TJsonArray& jA, const QString& aTitle, const QString& aValue,
                             int32_t aPos) {
    // aTitle is passed on without a lookup through Prop, so any translation is up to the caller.
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyMemo), 1, 26);
    Head(row, 1, TQDXInsProp::ipMemo, aPos, TQDXInsCol::ic11, aTitle, aValue.toStdString());
    Place(row, 1, kNoCaption, kNoAlign, 4);
}

void TJSONUtils::AddPropSize(TJsonArray& jA, float aSizeFrom, float aSizeTo, int32_t aPosFrom,
                             int32_t aPosTo) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iySize), 2, 36);
    Head(row, 1, TQDXInsProp::ipFloat, aPosFrom, TQDXInsCol::ic12, Prop("SizeFrom"),
         Float(aSizeFrom));
    // The two sizes are limited separately, each to 0 to 50 mm; nothing here compares them.
    MmBox(row, 1, 0, 50);
    Place(row, 1);
    Head(row, 2, TQDXInsProp::ipFloat, aPosTo, TQDXInsCol::ic22, Prop("SizeTo"), Float(aSizeTo));
    MmBox(row, 2, 0, 50);
    Place(row, 2);
}

void TJSONUtils::AddPropLink(TJsonArray& jA, TQDXTermType aFrom, TQDXTermType aTo,
                             TAlphaColor aColFrom, TAlphaColor aColTo, int32_t aPosFrom,
                             int32_t aPosTo, int32_t aPosColFrom, int32_t aPosColTo) {
    // Link rows use kKindItem and a number from TQDXInsType, not TQDXInsTypeBase. PosProp compares
    // kind and type together, so a search for them must pass kKindItem.
    const int link = static_cast<int>(TQDXInsType::iyLink);

    TJsonObject& kinds = NewRow(jA, kKindItem, link, 2, 38);
    Head(kinds, 1, TQDXInsProp::ipList, aPosFrom, TQDXInsCol::ic12, Prop("Source"),
         static_cast<int>(aFrom), TQDListProp::lpTerm);
    Place(kinds, 1);
    Head(kinds, 2, TQDXInsProp::ipList, aPosTo, TQDXInsCol::ic22, Prop("Dest"),
         static_cast<int>(aTo), TQDListProp::lpTerm);
    Place(kinds, 2);

    // This second NewRow can move the array's storage, so kinds must be complete before it.
    TJsonObject& colours = NewRow(jA, kKindItem, link, 2, 36);
    Head(colours, 1, TQDXInsProp::ipColor, aPosColFrom, TQDXInsCol::ic12, Prop("FromColor"),
         aColFrom);
    Place(colours, 1);
    Head(colours, 2, TQDXInsProp::ipColor, aPosColTo, TQDXInsCol::ic22, Prop("ToColor"), aColTo);
    Place(colours, 2);
}

bool TJSONUtils::NotPropExists(const TJsonArray& jA, int32_t aKind, int32_t aType) {
    return PosProp(jA, aKind, aType) < 0;
}

// Scans from the start, so where a builder adds two rows with one kind and type, as AddPropFont
// and AddPropLink do, the earlier one is returned.
int32_t TJSONUtils::PosProp(const TJsonArray& jA, int32_t aKind, int32_t aType) {
    // A default nlohmann value is null, not an array. It counts as having no rows, so
    // NotPropExists gives true for it.
    if (!jA.is_array()) return -1;
    for (size_t i = 0; i < jA.size(); ++i) {
        const TJsonObject& row = jA[i];
        if (IntMember(row, "Kind") == aKind && IntMember(row, "Type") == aType)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace qdx
