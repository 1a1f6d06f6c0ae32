// Inspector rows that each serve one item kind.

#include "runtime/core/msg.h"
#include "runtime/describe/json_rows.h"
#include "runtime/describe/json_utils.h"

namespace qdx {

using namespace rows;

namespace {

// The space before the unit matters: NumBox cuts the format there, so the editing format becomes
// "0".
constexpr const char* kDegrees = "0 º";
constexpr const char* kMillimetres = "0.00 mm";

int Item(TQDXInsType aType) {
    return static_cast<int>(aType);
}

// Stores the whole colour, alpha included, as one number; AlphaProp shows the alpha part of such a
// colour separately.
void ColorProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
               TAlphaColor aValue) {
    Head(aRow, aIndex, TQDXInsProp::ipColor, aPos, aCol, Caption(aWord), aValue);
    Place(aRow, aIndex);
}

void AlphaProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, TAlphaColor aColor) {
    // The top byte of the colour is its alpha: 0x80112233 shifted right by 24 gives 0x80, or 128.
    // This fits the 0 to 255 that AlphaBox sets as limits.
    Head(aRow, aIndex, TQDXInsProp::ipAlpha, aPos, aCol, Caption("Alpha"),
         static_cast<int>(aColor >> 24));
    AlphaBox(aRow, aIndex);
    Place(aRow, aIndex);
}

void IntProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
             int32_t aValue, double aMin, double aMax) {
    Head(aRow, aIndex, TQDXInsProp::ipInt, aPos, aCol, Caption(aWord), aValue);
    // Without a format and with a step of 0, NumBox writes only "M" and "X"; the reader gets no
    // "F", "FE" or "I" for these boxes.
    NumBox(aRow, aIndex, nullptr, aMin, aMax, 0);
    Place(aRow, aIndex);
}

// A control without caption, 4 pixels below the top of its row.
void Bare(TJsonObject& aRow, int aIndex) {
    Place(aRow, aIndex, kNoCaption, kNoAlign, 4);
}

// A check box that stands 12 pixels below the top of its row at any pixel density.
void FixedCheckTop(TJsonObject& aRow, int aIndex) {
    // Replaces the scaled "TV" that BoolProp has just written, so it must be called after it. At
    // 192 dpi the usual placement would give 24; this leaves 12.
    aRow[Key("TV", aIndex)] = 12;
}

// Removes every member that property aIndex of a row may carry.
void ErasePropertyMembers(TJsonObject& aRow, int aIndex) {
    // The names must cover whatever Head, NumBox and Place write, plus the box members. A member
    // added there but not here would survive the erasure and mix with the next property's members.
    // Erasing a name that the row lacks does nothing.
    for (const char* key : {"Prop", "List", "P", "C", "Name", "Value", "F", "FE", "M", "X", "I",
                            "T", "AT", "TV", "L", "W", "H"})
        aRow.erase(Key(key, aIndex));
}

} // namespace

// Appends two rows. The same colour feeds both the colour box and the alpha box, so the two show
// one value in two forms.
void TJSONUtils::AddPropLevel(TJsonArray& jA, TAlphaColor aColor, float aAngleGap, float aMax,
                              float aValue, TQDXLevelType aType) {
    const int level = Item(TQDXInsType::iyLevel);
    TJsonObject& colour = NewRow(jA, kKindItem, level, 3, 36);
    ColorProp(colour, 1, 1, TQDXInsCol::ic13, "ValueColor", aColor);
    AlphaProp(colour, 2, 2, TQDXInsCol::ic23, aColor);
    FloatProp(colour, 3, 3, TQDXInsCol::ic33, "AngleGap", aAngleGap, kDegrees, 0, 270, 1);

    TJsonObject& values = NewRow(jA, kKindItem, level, 3, 38);
    // A null format leaves out "F" and "FE", but the step of 1 is still written as "I1".
    FloatProp(values, 1, 4, TQDXInsCol::ic13, "Maximum", aMax, nullptr, 0, 1000, 1);
    FloatProp(values, 2, 5, TQDXInsCol::ic23, "Value", aValue, nullptr, 0, 1000, 1);
    ListProp(values, 3, TQDListProp::lpLevel, 6, TQDXInsCol::ic33, "LevelType",
             static_cast<int>(aType));
}

// Appends three rows and, when there is a border, also changes a row that is already in the array.
// The border row must therefore have been added before this call; otherwise the gap is left out
// without any message.
void TJSONUtils::AddPropRank(TJsonArray& jA, TAlphaColor aColor, bool aDrawEmpty, int32_t aMax,
                             int32_t aPos, TQDXRankType aRank, TQDXRankPos aRankPos,
                             const QString& aField, bool aBorder, float aGap) {
    const int rank = Item(TQDXInsType::iyRank);
    TJsonObject& empty = NewRow(jA, kKindItem, rank, 3, 36);
    ColorProp(empty, 1, 1, TQDXInsCol::ic13, "EmptyCol", aColor);
    AlphaProp(empty, 2, 2, TQDXInsCol::ic23, aColor);
    BoolProp(empty, 3, 3, TQDXInsCol::ic33, "DrawEmpty", aDrawEmpty);

    TJsonObject& counts = NewRow(jA, kKindItem, rank, 3, 38);
    IntProp(counts, 1, 4, TQDXInsCol::ic13, "Maximum", aMax, 1, 50);
    IntProp(counts, 2, 5, TQDXInsCol::ic23, "Value", aPos, 0, 20);
    ListProp(counts, 3, TQDListProp::lpRankPos, 8, TQDXInsCol::ic33, "RankPos",
             static_cast<int>(aRankPos));
    // Overwrites the placement that ListProp has just written. Only "AT3" changes, from 1 to 0;
    // the offsets stay at the default.
    Place(counts, 3, 0, 0);

    TJsonObject& shape = NewRow(jA, kKindItem, rank, 2, 38);
    ListProp(shape, 1, TQDListProp::lpRank, 6, TQDXInsCol::ic12, "RankType",
             static_cast<int>(aRank));
    TextProp(shape, 2, TQDXInsProp::ipList, 7, TQDXInsCol::ic22, "Field", aField,
             TQDListProp::lpFieldInt);
    Place(shape, 2);

    // Without a border there is no row to hold the gap, so the three rows above are the whole
    // result.
    if (!aBorder) return;
    // Searches by kind and type, since the border row's place depends on which rows came before
    // it.
    const int32_t pos = PosProp(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder));
    // The sign must be tested before the cast below: -1 turned into size_t would become a huge
    // index.
    if (pos < 0) return;
    // The gap between the marks takes the border row's third place, whatever stood there.
    TJsonObject& border = jA[static_cast<size_t>(pos)];
    // Erasing has to come before writing. If a list stood in third place, FloatProp would not
    // touch its "List3", and the gap would appear with a leftover list.
    ErasePropertyMembers(border, 3);
    // "N" is set outright, not raised by one, so the count is right whether the border row held
    // two or three properties.
    border["N"] = 3;
    FloatProp(border, 3, 10, TQDXInsCol::ic33, "Gap", aGap, kMillimetres, 0, 40, 0.1);
}

// Appends five rows. Colours are numbered 1 to 3 in the first row and 5 to 9 for the grades, so
// the eight colour boxes stay distinct; the number boxes run from 1 to 4 over the last two rows.
void TJSONUtils::AddPropNutri(TJsonArray& jA, const QString& aTitle, float aMargin, float aGap,
                              float aGapValue, float aInnerRadio, TAlphaColor aValueCol,
                              TAlphaColor aTitleColor, TAlphaColor aCharColor, TAlphaColor aAColor,
                              TAlphaColor aBColor, TAlphaColor aCColor, TAlphaColor aDColor,
                              TAlphaColor aEColor, bool aShowTitle, bool aBlackWhite) {
    const int nutri = Item(TQDXInsType::iyNutriScore);
    TJsonObject& colours = NewRow(jA, kKindItem, nutri, 3, 36);
    ColorProp(colours, 1, 1, TQDXInsCol::ic13, "ValueColor", aValueCol);
    ColorProp(colours, 2, 2, TQDXInsCol::ic23, "TitleColor", aTitleColor);
    ColorProp(colours, 3, 3, TQDXInsCol::ic33, "CharColor", aCharColor);

    // The grades are captioned with their own letters.
    TJsonObject& grades = NewRow(jA, kKindItem, nutri, 5, 36);
    // The two arrays run in parallel: entry i holds the colour and the column of the same grade,
    // so they must be changed together.
    const TAlphaColor gradeColours[] = {aAColor, aBColor, aCColor, aDColor, aEColor};
    const TQDXInsCol gradeCols[] = {TQDXInsCol::ic15, TQDXInsCol::ic25, TQDXInsCol::ic35,
                                    TQDXInsCol::ic45, TQDXInsCol::ic55};
    for (int i = 0; i < 5; ++i) {
        // For i = 2 this gives property 3, number 7 and the caption "C". The letter goes straight
        // to Head, because Caption would look it up as a word of the properties group.
        Head(grades, i + 1, TQDXInsProp::ipColor, i + 5, gradeCols[i], QString(QChar(u'A' + i)),
             gradeColours[i]);
        Place(grades, i + 1);
    }

    TJsonObject& title = NewRow(jA, kKindItem, nutri, 2, 36);
    // The text and the check box may both have number 1, since they use different editors.
    TextProp(title, 1, TQDXInsProp::ipText, 1, TQDXInsCol::ic12, "Title", aTitle);
    Place(title, 1);
    BoolProp(title, 2, 1, TQDXInsCol::ic22, "ShowTitle", aShowTitle);

    TJsonObject& gaps = NewRow(jA, kKindItem, nutri, 3, 36);
    // "0.0" has no unit and thus no space, so the display and the editing format are the same
    // here.
    FloatProp(gaps, 1, 1, TQDXInsCol::ic13, "Margin", aMargin, "0.0", 0, 10, 0.1);
    FloatProp(gaps, 2, 2, TQDXInsCol::ic23, "Gap", aGap, "0.0", 0, 5, 0.1);
    FloatProp(gaps, 3, 3, TQDXInsCol::ic33, "GapValue", aGapValue, "0.0", 0, 5, 0.1);

    TJsonObject& inner = NewRow(jA, kKindItem, nutri, 2, 36);
    FloatProp(inner, 1, 4, TQDXInsCol::ic12, "InnerRadio", aInnerRadio, "0.0", 0, 10, 0.1);
    BoolProp(inner, 2, 2, TQDXInsCol::ic22, "BlackWhite", aBlackWhite);
}

// Uses the base type iyAngle, like the lone angle row of AddPropAngleData, but with two
// properties. The angle therefore stands in column ic12 instead of ic13.
void TJSONUtils::AddPropNutriAngle(TJsonArray& jA, TQDXAngle aAngle, TQDXNutriType aStyle) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyAngle), 2, 38);
    ListProp(row, 1, TQDListProp::lpAngle, 1, TQDXInsCol::ic12, "Angle", static_cast<int>(aAngle));
    ListProp(row, 2, TQDListProp::lpNutriType, 6, TQDXInsCol::ic22, "LevelType",
             static_cast<int>(aStyle));
}

// The numbers of both lists come from the caller. They share one editor, so aPosD and aPosV must
// differ for the two to be told apart.
void TJSONUtils::AddPropDataNutri(TJsonArray& jA, const QString& aData, int32_t aPosD,
                                  int32_t aPosV, int32_t aVal) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyData), 2, 38);
    TextProp(row, 1, TQDXInsProp::ipList, aPosD, TQDXInsCol::ic12, "Field", aData,
             TQDListProp::lpFieldTxt);
    Place(row, 1);
    ListProp(row, 2, TQDListProp::lpNutriVal, aPosV, TQDXInsCol::ic22, "Value", aVal);
}

// Appends four rows. The lists are numbered 3, 4 and 5 across the last two of them, and the number
// boxes continue with 6 and 7.
void TJSONUtils::AddPropImage(TJsonArray& jA, const QString& aFile, const QString& aField,
                              bool aAspect, bool aEmbed, TQDXImgFilter aFilter, TQDXFrame aFrame,
                              float aRadio, float aPadd) {
    const int image = Item(TQDXInsType::iyImage);
    TJsonObject& file = NewRow(jA, kKindItem, image, 1, 26);
    TextProp(file, 1, TQDXInsProp::ipImage, 1, TQDXInsCol::ic11, "Image", aFile);
    // Replaces the usual placement: the file box fills its 26 pixel row without a drawn caption,
    // though the word is still stored as "Name1".
    Bare(file, 1);

    TJsonObject& flags = NewRow(jA, kKindItem, image, 2, 34);
    BoolProp(flags, 1, 1, TQDXInsCol::ic12, "Aspect", aAspect);
    BoolProp(flags, 2, 2, TQDXInsCol::ic22, "Embeded", aEmbed);

    TJsonObject& source = NewRow(jA, kKindItem, image, 2, 38);
    TextProp(source, 1, TQDXInsProp::ipList, 3, TQDXInsCol::ic12, "Field", aField,
             TQDListProp::lpFieldImg);
    // Only the field needs this call; the filter beside it is placed by ListProp.
    Place(source, 1);
    ListProp(source, 2, TQDListProp::lpFilterImg, 4, TQDXInsCol::ic22, "Filter",
             static_cast<int>(aFilter));

    TJsonObject& frame = NewRow(jA, kKindItem, image, 3, 38);
    ListProp(frame, 1, TQDListProp::lpFrame, 5, TQDXInsCol::ic13, "Frame",
             static_cast<int>(aFrame));
    FloatProp(frame, 2, 6, TQDXInsCol::ic23, "Radio", aRadio, kMillimetres, 10, 300, 0.1);
    FloatProp(frame, 3, 7, TQDXInsCol::ic33, "Padding", aPadd, kMillimetres, 10, 300, 0.2);
}

// Shares the table type with AddPropTableTitle, and the two are numbered so that they do not
// collide: here lists 1 and 5, check box 6, number box 3 and colour 1; there list 2, check boxes 1
// to 5, number boxes 1 and 2 and colours 2 and 3. A new property in either has to avoid the
// other's numbers.
void TJSONUtils::AddPropTable(TJsonArray& jA, const QString& aDetail, TQDXGrid aGridType,
                              bool aFixed, float aGridWidth, TAlphaColor aColor) {
    const int table = Item(TQDXInsType::iyTable);
    TJsonObject& data = NewRow(jA, kKindItem, table, 2, 38);
    TextProp(data, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic12, "Data", aDetail,
             TQDListProp::lpDetail);
    Place(data, 1);
    // This editor has no value to show, so an empty text is stored to keep "Value2" present.
    TextProp(data, 2, TQDXInsProp::ipTable, 2, TQDXInsCol::ic22, "Table", QString());
    // The control stands 8 pixels down, not 4 as with Bare, in a row that is 38 pixels high.
    Place(data, 2, kNoCaption, kNoAlign, 8);

    TJsonObject& grid = NewRow(jA, kKindItem, table, 2, 38);
    ListProp(grid, 1, TQDListProp::lpGridType, 5, TQDXInsCol::ic12, "GridType",
             static_cast<int>(aGridType));
    BoolProp(grid, 2, 6, TQDXInsCol::ic22, "FixedSize", aFixed);

    TJsonObject& lines = NewRow(jA, kKindItem, table, 2, 36);
    FloatProp(lines, 1, 3, TQDXInsCol::ic12, "GridWidth", aGridWidth, kMillimetres, 0.1, 5, 0.1);
    ColorProp(lines, 2, 1, TQDXInsCol::ic22, "GridColor", aColor);
}

// Appends five rows that continue the table's own. Background colour and alpha are two views of
// aBackColor, and the last row combines the font name with its three style check boxes.
void TJSONUtils::AddPropTableTitle(TJsonArray& jA, const QString& aText, const QString& aFont,
                                   bool aShow, bool aFill, bool aBold, bool aItalic,
                                   bool aUnderline, TAlphaColor aFontColor, TAlphaColor aBackColor,
                                   float aHeight, float aFontHeight) {
    const int table = Item(TQDXInsType::iyTable);
    TJsonObject& show = NewRow(jA, kKindItem, table, 2, 36);
    BoolProp(show, 1, 1, TQDXInsCol::ic12, "ShowTitle", aShow);
    // Must follow BoolProp, which would otherwise write its scaled offset over the fixed one.
    FixedCheckTop(show, 1);
    FloatProp(show, 2, 1, TQDXInsCol::ic22, "TitleHeight", aHeight, kMillimetres, 0.1, 50, 0.1);

    TJsonObject& back = NewRow(jA, kKindItem, table, 3, 36);
    ColorProp(back, 1, 2, TQDXInsCol::ic13, "BackColor", aBackColor);
    // Number 1 is free for this box although the table's grid colour is also 1, since alpha and
    // colour are different editors.
    AlphaProp(back, 2, 1, TQDXInsCol::ic23, aBackColor);
    BoolProp(back, 3, 5, TQDXInsCol::ic33, "Fill", aFill);

    TJsonObject& text = NewRow(jA, kKindItem, table, 1, 38);
    TextProp(text, 1, TQDXInsProp::ipText, 1, TQDXInsCol::ic11, "Title", aText);
    Place(text, 1, 0, 0, 14);

    TJsonObject& colour = NewRow(jA, kKindItem, table, 2, 36);
    ColorProp(colour, 1, 3, TQDXInsCol::ic12, "FontColor", aFontColor);
    FloatProp(colour, 2, 2, TQDXInsCol::ic22, "FontHeight", aFontHeight, kMillimetres, 1, 300, 0.1);

    // At 70 pixels this row holds two lines: the font list at the top across column ic11, the
    // three check boxes below it.
    TJsonObject& face = NewRow(jA, kKindItem, table, 4, 70);
    TextProp(face, 1, TQDXInsProp::ipList, 2, TQDXInsCol::ic11, "FontName", aFont,
             TQDListProp::lpFont);
    Place(face, 1, 0, 0, 14);
    const char* words[] = {"Bold", "Italic", "Underline"};
    const bool values[] = {aBold, aItalic, aUnderline};
    const TQDXInsCol cols[] = {TQDXInsCol::ic13, TQDXInsCol::ic23, TQDXInsCol::ic33};
    for (int i = 0; i < 3; ++i) {
        // Property 1 is the font, so the check boxes start at property 2: for i = 0, "Bold" is
        // property 2 and number 2. With ShowTitle as 1 and Fill as 5, the numbers 2 to 4 fill the
        // gap between them.
        Head(face, i + 2, TQDXInsProp::ipBool, i + 2, cols[i], Caption(words[i]), values[i]);
        // The second line begins at 36, with the controls at 48, which keeps the usual 12 pixels
        // between caption and control.
        Place(face, i + 2, 36, 1, 48);
    }
}

// The caller chooses the field list and both numbers, so different items can use the row. The two
// editors differ, so aPosD and aPosF may be equal.
void TJSONUtils::AddPropDataPackage(TJsonArray& jA, const QString& aField, const QString& aData,
                                    TQDListProp aPropField, int32_t aPosD, int32_t aPosF) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyData), 2, 38);
    TextProp(row, 1, TQDXInsProp::ipList, aPosF, TQDXInsCol::ic12, "Field", aField, aPropField);
    Place(row, 1);
    // The part notation explains itself; it has no caption.
    Head(row, 2, TQDXInsProp::ipMemo, aPosD, TQDXInsCol::ic22, QString(), aData.toStdString());
    // The usual placement is kept even though the caption is empty, which puts the memo level with
    // the field list beside it.
    Place(row, 2);
}

// Appends two rows with the same three columns, so that each name box stands directly below the
// size it belongs to.
void TJSONUtils::AddPropSizePackage(TJsonArray& jA, float aWidth, float aLength, float aHeight,
                                    const QString& aNameWidth, const QString& aNameLength,
                                    const QString& aNameHeight) {
    const int package = Item(TQDXInsType::iyPackage);
    // The words and columns serve both rows below; their order must match that of values and
    // texts.
    const char* words[] = {"Width", "Length", "Height"};
    const TQDXInsCol cols[] = {TQDXInsCol::ic13, TQDXInsCol::ic23, TQDXInsCol::ic33};

    TJsonObject& sizes = NewRow(jA, kKindItem, package, 3, 36);
    const float values[] = {aWidth, aLength, aHeight};
    for (int i = 0; i < 3; ++i)
        FloatProp(sizes, i + 1, i + 1, cols[i], words[i], values[i], "0", 0, 10000, 1);

    TJsonObject& names = NewRow(jA, kKindItem, package, 3, 28);
    // Pointers to the parameters spare a copy of the strings, and they remain valid for the whole
    // call.
    const QString* texts[] = {&aNameWidth, &aNameLength, &aNameHeight};
    for (int i = 0; i < 3; ++i) {
        TextProp(names, i + 1, TQDXInsProp::ipText, i + 1, cols[i], words[i], *texts[i]);
        // The size box above already shows the caption word, so the name box draws none.
        Bare(names, i + 1);
    }
}

void TJSONUtils::AddPropColsPackage(TJsonArray& jA, TAlphaColor aFont, TAlphaColor aBox,
                                    TQDXPackageStyle aStyle, const QString& aFormat) {
    const int package = Item(TQDXInsType::iyPackage);
    TJsonObject& colours = NewRow(jA, kKindItem, package, 2, 36);
    ColorProp(colours, 1, 1, TQDXInsCol::ic12, "FontColor", aFont);
    ColorProp(colours, 2, 2, TQDXInsCol::ic22, "SizeColor", aBox);

    TJsonObject& style = NewRow(jA, kKindItem, package, 2, 36);
    ListProp(style, 1, TQDListProp::lpBoxStyle, 1, TQDXInsCol::ic12, "Style",
             static_cast<int>(aStyle));
    // Number 4 follows the three name boxes of AddPropSizePackage, which use 1 to 3 with the same
    // editor and the same row type.
    TextProp(style, 2, TQDXInsProp::ipText, 4, TQDXInsCol::ic22, "Format", aFormat);
    Place(style, 2);
}

void TJSONUtils::AddPropFontsPackage(TJsonArray& jA, float aFontSize, float aFontBox) {
    TJsonObject& row = NewRow(jA, kKindItem, Item(TQDXInsType::iyPackage), 2, 38);
    // The numbers 4 and 5 continue after the sizes 1 to 3 of AddPropSizePackage, so the package's
    // number boxes stay distinct.
    FloatProp(row, 1, 4, TQDXInsCol::ic12, "FontHeight", aFontSize, kMillimetres, 1, 300, 0.1);
    FloatProp(row, 2, 5, TQDXInsCol::ic22, "FontBox", aFontBox, kMillimetres, 1, 300, 0.1);
}

void TJSONUtils::AddPropSymbol(TJsonArray& jA, float aAngle, float aScale) {
    TJsonObject& row = NewRow(jA, kKindItem, Item(TQDXInsType::iySymbol), 2, 36);
    // The angle's format has no degree sign, unlike the sector's, so the display and editing
    // formats are both "0".
    FloatProp(row, 1, 1, TQDXInsCol::ic12, "Angle", aAngle, "0", 0, 360, 1);
    FloatProp(row, 2, 2, TQDXInsCol::ic22, "Scale", aScale, "0.00", 0.1, 50, 0.05);
}

void TJSONUtils::AddPropSector(TJsonArray& jA, float aStart, float aSweep) {
    TJsonObject& row = NewRow(jA, kKindItem, Item(TQDXInsType::iySector), 2, 36);
    // The start may be negative, down to -359, whereas the sweep begins at 0, so its direction
    // cannot be reversed in this box.
    FloatProp(row, 1, 1, TQDXInsCol::ic12, "StartAngle", aStart, kDegrees, -359, 360, 1);
    FloatProp(row, 2, 2, TQDXInsCol::ic22, "SweepAngle", aSweep, kDegrees, 0, 360, 1);
}

// The limits and the step of the radius come from the caller, as they depend on the item. An aInc
// of 0 leaves "I2" out, and aMin and aMax are written unchecked.
void TJSONUtils::AddPropRadioAngle(TJsonArray& jA, float aValue, float aMin, float aMax, float aInc,
                                   TQDXAngle aAngle) {
    TJsonObject& row = NewRow(jA, kKindBase, static_cast<int>(TQDXInsTypeBase::iyRadio), 2, 36);
    ListProp(row, 1, TQDListProp::lpAngle, 10, TQDXInsCol::ic12, "Angle", static_cast<int>(aAngle));
    FloatProp(row, 2, 1, TQDXInsCol::ic22, "Radio", aValue, kMillimetres, aMin, aMax, aInc);
}

void TJSONUtils::AddPropDim(TJsonArray& jA, const QString& aText, bool aTextMeasure) {
    TJsonObject& row = NewRow(jA, kKindItem, Item(TQDXInsType::iyDim), 2, 38);
    BoolProp(row, 1, 1, TQDXInsCol::ic12, "TextMeasure", aTextMeasure);
    FixedCheckTop(row, 1);
    TextProp(row, 2, TQDXInsProp::ipText, 2, TQDXInsCol::ic22, "Text", aText);
    // The text control stands 14 pixels down, not the default 12; the caption keeps its usual
    // place.
    Place(row, 2, 0, 1, 14);
}

// The caption is taken from the dialogs group, not from the properties group that Caption reads,
// so ListProp cannot be used and the head is written directly.
void TJSONUtils::AddPropDimStyle(TJsonArray& jA, int32_t aIdx) {
    TJsonObject& row = NewRow(jA, kKindItem, Item(TQDXInsType::iyDimStyle), 1, 38);
    Head(row, 1, TQDXInsProp::ipList, 1, TQDXInsCol::ic12,
         TQDXMsg::GetDialogsValue(QStringLiteral("DimStyle")), aIdx, TQDListProp::lpDimStyle);
    Place(row, 1, 0, 1, 14);
}

// Appends two rows: the choices for the text, then the text itself across the full column ic11.
// List, check box and text may all be number 1, because each has its own editor.
void TJSONUtils::AddPropArrowLine(TJsonArray& jA, TQDXTextPos aType, const QString& aText,
                                  bool aTextMeasure) {
    const int arrow = Item(TQDXInsType::iyArrowLine);
    TJsonObject& row = NewRow(jA, kKindItem, arrow, 2, 36);
    ListProp(row, 1, TQDListProp::lpTextPos, 1, TQDXInsCol::ic12, "TextPos",
             static_cast<int>(aType));
    BoolProp(row, 2, 1, TQDXInsCol::ic22, "TextMeasure", aTextMeasure);

    TJsonObject& text = NewRow(jA, kKindItem, arrow, 1, 38);
    TextProp(text, 1, TQDXInsProp::ipText, 1, TQDXInsCol::ic11, "Text", aText);
    Place(text, 1, 0, 0, 14);
}

} // namespace qdx
