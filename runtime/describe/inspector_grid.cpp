/*
 * Turns a column code and a property kind into positions, widths and hit areas on a 24-unit
 * inspector row, and supplies the texts of the fixed choice lists. ColumnOf and the IsThirds,
 * IsQuarters and IsFifths tests reduce a column code to an index and a layout, from which the
 * position and width functions pick a number of units and scale it by x. CheckXPos keeps its own
 * table of spans, so a control moved or resized in XPosCtrl or WidthCtrl needs the matching span
 * changed there too. The lists run from Entries through Resolve to ItemList and FillList. Apart
 * from the editor state that Reset clears, nothing is kept between calls.
 */
#include "runtime/describe/inspector_grid.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"

#include <array>
#include <vector>

namespace qdx {

namespace {

// Multiplies in double and narrows only the product, so a fractional x is not rounded before it is
// scaled.
float Units(double aUnits, double x) {
    return static_cast<float>(aUnits * x);
}

// Column K (from 0) of a layout with N equal columns.
int ColumnOf(TQDXInsCol aCol) {
    switch (aCol) {
    case TQDXInsCol::ic22:
    case TQDXInsCol::ic23:
    case TQDXInsCol::ic24:
    case TQDXInsCol::ic25:
    case TQDXInsCol::ic223:
        return 1;
    case TQDXInsCol::ic33:
    case TQDXInsCol::ic34:
    case TQDXInsCol::ic35:
        return 2;
    case TQDXInsCol::ic44:
    case TQDXInsCol::ic45:
        return 3;
    case TQDXInsCol::ic55:
        return 4;
    // The first column of each layout lands here, ic11 included.
    default:
        return 0;
    }
}

bool IsThirds(TQDXInsCol aCol) {
    return aCol == TQDXInsCol::ic13 || aCol == TQDXInsCol::ic23 || aCol == TQDXInsCol::ic33;
}
bool IsQuarters(TQDXInsCol aCol) {
    return aCol == TQDXInsCol::ic14 || aCol == TQDXInsCol::ic24 || aCol == TQDXInsCol::ic34 ||
           aCol == TQDXInsCol::ic44;
}
bool IsFifths(TQDXInsCol aCol) {
    return aCol == TQDXInsCol::ic15 || aCol == TQDXInsCol::ic25 || aCol == TQDXInsCol::ic35 ||
           aCol == TQDXInsCol::ic45 || aCol == TQDXInsCol::ic55;
}

// These three groups do not overlap. Colour, Boolean, image, alignment and rank kinds belong to
// none of them and are handled one by one in CheckXPos.
bool IsTextLike(TQDXInsProp aProp) {
    return aProp == TQDXInsProp::ipText || aProp == TQDXInsProp::ipCode ||
           aProp == TQDXInsProp::ipList;
}
bool IsNumber(TQDXInsProp aProp) {
    return aProp == TQDXInsProp::ipFloat || aProp == TQDXInsProp::ipInt ||
           aProp == TQDXInsProp::ipAlpha;
}
bool IsDialog(TQDXInsProp aProp) {
    return aProp == TQDXInsProp::ipMemo || aProp == TQDXInsProp::ipTable ||
           aProp == TQDXInsProp::ipPolyText;
}

} // namespace

float XPosTitle(TQDXInsCol aCol, double x) {
    if (aCol == TQDXInsCol::ic11) return Units(1, x);
    if (aCol == TQDXInsCol::ic223) return Units(9, x);
    static constexpr std::array<int, 2> halves{1, 12};
    // Thirds step by 8 and fifths by 5, but quarters start at 1, 6, 12 and 18, which no single
    // step gives, hence tables instead of a formula. With x = 10, ic35 has index 2 in the fifths
    // and starts at 11 units, 110 pixels.
    static constexpr std::array<int, 3> thirds{1, 9, 17};
    static constexpr std::array<int, 4> quarters{1, 6, 12, 18};
    static constexpr std::array<int, 5> fifths{1, 6, 11, 16, 21};
    const int k = ColumnOf(aCol);
    if (IsThirds(aCol)) return Units(thirds[k], x);
    if (IsQuarters(aCol)) return Units(quarters[k], x);
    if (IsFifths(aCol)) return Units(fifths[k], x);
    // Only ic12 and ic22 get this far, so k is 0 or 1 and stays inside the two entries. A new
    // column code needs its own branch above, or it would be read as a half.
    return Units(halves[k], x);
}

// The widths leave a gap before the next title: a third starting at 1 ends at 7 while the next
// starts at 9, and a fifth starting at 1 ends at 4 while the next starts at 6.
float WidthTitle(TQDXInsCol aCol, double x) {
    if (aCol == TQDXInsCol::ic11) return Units(22, x);
    if (aCol == TQDXInsCol::ic223) return Units(12, x);
    if (IsThirds(aCol)) return Units(6, x);
    if (IsQuarters(aCol)) return Units(4, x);
    if (IsFifths(aCol)) return Units(3, x);
    return Units(10, x);
}

// The property kind matters only for halves and thirds, where narrow controls are set in from the
// column's left edge. In the other layouts each kind starts at the same place.
float XPosCtrl(TQDXInsCol aCol, TQDXInsProp aProp, double x) {
    const int k = ColumnOf(aCol);
    if (aCol == TQDXInsCol::ic11) return Units(1, x);
    if (aCol == TQDXInsCol::ic223) return Units(9, x);
    if (IsThirds(aCol)) {
        // Thirds repeat every 8 units. For a Boolean in ic23, k is 1 and shift is 8, so it starts
        // at 11 units; WidthCtrl gives it 2, and CheckXPos accepts what lies between 11 and 13.
        const int shift = 8 * k;
        if (aProp == TQDXInsProp::ipColor) return Units(2 + shift, x);
        if (aProp == TQDXInsProp::ipBool) return Units(3 + shift, x);
        return Units(1 + shift, x);
    }
    if (IsQuarters(aCol)) return Units(3 + 6 * k, x);
    if (IsFifths(aCol)) return Units(1 + 5 * k, x);

    // Halves: the second column lies 12 units to the right of the first.
    int left = 1;
    switch (aProp) {
    case TQDXInsProp::ipFloat:
        left = 2;
        break;
    case TQDXInsProp::ipColor:
    case TQDXInsProp::ipAlpha:
        left = 4;
        break;
    case TQDXInsProp::ipBool:
        left = 5;
        break;
    case TQDXInsProp::ipInt:
        left = 3;
        break;
    default:
        break;
    }
    // A colour in ic22 starts at 4 + 12 = 16 units and is 4 wide, which is the span from 16 to 20
    // that CheckXPos tests.
    return Units(left + 12 * k, x);
}

// Must be read together with XPosCtrl, since left plus width gives the right edge. In the first
// half a float runs from 2 to 10, an integer from 3 to 9 and an alpha value from 4 to 10; the hit
// test uses 2 to 10 for all three.
float WidthCtrl(TQDXInsCol aCol, TQDXInsProp aProp, double x) {
    if (aCol == TQDXInsCol::ic11) return Units(22, x);
    if (aCol == TQDXInsCol::ic223) return Units(12, x);
    if (IsThirds(aCol)) {
        switch (aProp) {
        case TQDXInsProp::ipColor:
            return Units(4, x);
        case TQDXInsProp::ipBool:
            return Units(2, x);
        case TQDXInsProp::ipList:
            // A list is one unit wider than the other editors: in the first third it ends at 8,
            // still short of the next column at 9.
            return Units(7, x);
        default:
            return Units(6, x);
        }
    }
    if (IsQuarters(aCol) || IsFifths(aCol)) return Units(3, x);
    switch (aProp) {
    case TQDXInsProp::ipFloat:
        return Units(8, x);
    case TQDXInsProp::ipColor:
        return Units(4, x);
    case TQDXInsProp::ipBool:
        return Units(2, x);
    case TQDXInsProp::ipInt:
    case TQDXInsProp::ipAlpha:
        return Units(6, x);
    default:
        return Units(10, x);
    }
}

int32_t HeightCtrl(TQDXInsProp aProp, int32_t aDPI) {
    // The conditional binds more loosely than the ||, so 18 applies to both colour and Boolean,
    // and the chosen height is what gets scaled.
    return ScalePos(aProp == TQDXInsProp::ipColor || aProp == TQDXInsProp::ipBool ? 18 : 20, aDPI);
}

bool CheckXPos(int32_t aPos, TQDXInsCol aCol, TQDXInsProp aProp, bool aRestrict, double x,
               bool aMoving) {
    const double p = aPos;
    // The comparison stays in double, so a fractional x keeps its exact edges. With x = 10,
    // open(5, 7) accepts 51 to 69 and leaves out 50 and 70, while closed(1, 7) accepts 10 and 70
    // as well.
    const auto open = [&](double a, double b) { return a * x < p && p < b * x; };
    const auto closed = [&](double a, double b) { return a * x <= p && p <= b * x; };

    // Runs before the spans, so a kind refused here misses at any position. Text kinds drop out in
    // the full row, the halves, the thirds and ic223; numbers only in halves and thirds; images
    // only in ic223. Colours, Booleans, dialogs, alignments and ranks are still tested as usual.
    if (aRestrict) {
        const bool basic = aCol == TQDXInsCol::ic12 || aCol == TQDXInsCol::ic22 || IsThirds(aCol);
        if (IsTextLike(aProp) && (basic || aCol == TQDXInsCol::ic11 || aCol == TQDXInsCol::ic223))
            return false;
        if (IsNumber(aProp) && basic) return false;
        if (aProp == TQDXInsProp::ipImage && aCol == TQDXInsCol::ic223) return false;
    }

    switch (aCol) {
    case TQDXInsCol::ic11:
        if (IsTextLike(aProp)) return open(1, 24);
        switch (aProp) {
        case TQDXInsProp::ipColor:
        case TQDXInsProp::ipAlpha:
            return open(4, 8);
        case TQDXInsProp::ipBool:
            return open(5, 7);
        case TQDXInsProp::ipImage:
            // The one place where aMoving counts: a move hits one unit further left than a press.
            // With x = 10, position 195 hits for a move and misses for a press.
            return aMoving ? open(19, 24) : open(20, 24);
        case TQDXInsProp::ipAlignHorz:
            return p < 23 * x;
        case TQDXInsProp::ipAlignHorzVert:
        case TQDXInsProp::ipRank:
            return true;
        case TQDXInsProp::ipFloat:
        case TQDXInsProp::ipInt:
            return false;
        // The dialog kinds end up here and react only at the right end of the row.
        default:
            return open(20, 24);
        }
    case TQDXInsCol::ic12:
        if (IsTextLike(aProp) || IsDialog(aProp) || aProp == TQDXInsProp::ipAlignHorzVert)
            return open(1, 11);
        if (IsNumber(aProp)) return open(2, 10);
        switch (aProp) {
        case TQDXInsProp::ipColor:
            return open(4, 8);
        case TQDXInsProp::ipBool:
            return open(5, 7);
        case TQDXInsProp::ipAlignHorz:
            return p < 11 * x;
        case TQDXInsProp::ipRank:
            return true;
        // Only an image is left at this point, and it has no hit area in the first half.
        default:
            return false;
        }
    case TQDXInsCol::ic22:
        if (IsTextLike(aProp)) return open(13, 24);
        if (IsNumber(aProp)) return open(12, 22);
        if (IsDialog(aProp)) return open(20, 23);
        switch (aProp) {
        case TQDXInsProp::ipColor:
            return open(16, 20);
        case TQDXInsProp::ipBool:
            return open(17, 19);
        case TQDXInsProp::ipAlignHorz:
        case TQDXInsProp::ipAlignHorzVert:
            return p > 11 * x;
        // Images and ranks hit at any position in the row, not just in the second half.
        default:
            return true;
        }
    case TQDXInsCol::ic13:
    case TQDXInsCol::ic23:
    case TQDXInsCol::ic33: {
        // Moves the first third's spans to the column asked for. For ic33, s is 16, so a colour
        // hits between 18 and 22.
        const double s = 8 * ColumnOf(aCol);
        switch (aProp) {
        case TQDXInsProp::ipList:
            return closed(1 + s, 7 + s);
        case TQDXInsProp::ipColor:
            return open(2 + s, 6 + s);
        case TQDXInsProp::ipBool:
            return open(3 + s, 5 + s);
        case TQDXInsProp::ipImage:
        case TQDXInsProp::ipAlignHorz:
        case TQDXInsProp::ipAlignHorzVert:
        case TQDXInsProp::ipRank:
            return true;
        default:
            return open(1 + s, 7 + s);
        }
    }
    case TQDXInsCol::ic15:
    case TQDXInsCol::ic25:
    case TQDXInsCol::ic35:
    case TQDXInsCol::ic45:
        // Each span is a fifth's control as XPosCtrl and WidthCtrl place it, from 1 + 5k and 3
        // wide, with both edges counted.
        return closed(1, 4) || closed(6, 9) || closed(11, 14) || closed(16, 19);
    case TQDXInsCol::ic55:
        // The last fifth ends at the row's right edge, 24 units, which is itself left out.
        return 21 * x <= p && p < 24 * x;
    case TQDXInsCol::ic223:
        if (IsTextLike(aProp) || IsDialog(aProp) || aProp == TQDXInsProp::ipImage)
            return open(9, 23);
        switch (aProp) {
        case TQDXInsProp::ipColor:
            return open(10, 23);
        case TQDXInsProp::ipBool:
            return open(11, 23);
        case TQDXInsProp::ipAlpha:
            return open(4, 9);
        case TQDXInsProp::ipAlignHorz:
        case TQDXInsProp::ipAlignHorzVert:
        case TQDXInsProp::ipRank:
            return true;
        // Float and integer kinds come here and have no hit area in this column.
        default:
            return false;
        }
    // The quarter columns have no spans, so they report no hit whatever the position.
    default:
        return false;
    }
}

namespace {

// Fixed texts are shown as written; List and Prop texts are keys that TQDXMsg looks up in two
// separate tables.
enum class TSource { Fixed, List, Prop };
struct TEntry {
    TSource Source;
    // Not owned: it points at a string literal, which lives as long as the program, so entries can
    // be copied freely.
    const char* Text;
};

QString Resolve(const TEntry& aEntry) {
    // The literals are decoded as UTF-8, which the degree marks of the angle list need.
    const QString text = QString::fromUtf8(aEntry.Text);
    switch (aEntry.Source) {
    case TSource::List:
        return TQDXMsg::GetListValue(text);
    case TSource::Prop:
        return TQDXMsg::GetPropValue(text);
    default:
        return text;
    }
}

// The position in a list is the index ItemList takes, so inserting or reordering entries changes
// what an existing index shows. Lists that depend on the label fall to the default and come back
// empty.
std::vector<TEntry> Entries(TQDListProp aList) {
    constexpr auto F = TSource::Fixed;
    constexpr auto L = TSource::List;
    switch (aList) {
    case TQDListProp::lpFrame:
        return {{L, "None"}, {L, "Rectangle"}, {L, "Circle"}, {L, "CropCircle"}};
    case TQDListProp::lpLine:
        return {{F, "____________"}, {F, ". . . . . . "}, {F, "_ _ _ _ _ _ "}, {F, "__ __ __ __ "},
                {F, "_  _  _  _  "}, {F, "__  __  __  "}, {F, "___ ___ ___ "}, {F, "___   ___   "},
                {F, "____ ____ __"}, {F, "____  ____  "}, {F, "____    ____"}, {F, "____ _ ____ "}};
    case TQDListProp::lpBarcode:
        return {{F, "EAN13"},       {F, "EAN8"},     {F, "UPCA"},     {F, "UPCE0"},
                {F, "CODE39"},      {F, "CODE39EX"}, {F, "CODE93"},   {F, "CODE93EX"},
                {F, "CODABAR"},     {F, "EAN128A"},  {F, "EAN128B"},  {F, "EAN128C"},
                {F, "EAN128AUTO"},  {F, "CODE128A"}, {F, "CODE128B"}, {F, "CODE128C"},
                {F, "CODE128AUTO"}, {F, "INTER_25"}, {F, "INDUS_25"}, {F, "MATRIX_25"},
                {F, "CODE11"},      {F, "MSI"},      {F, "POSTNET"}};
    case TQDListProp::lpTerm:
        return {{L, "None"},          {L, "Circle"},       {L, "FilledCircle"},  {L, "Arrow"},
                {L, "FilledArrow"},   {L, "Square"},       {L, "FilledSquare"},  {L, "Rhombus"},
                {L, "FilledRhombus"}, {L, "DiagonalLeft"}, {L, "DiagonalRight"}, {L, "Cross"}};
    case TQDListProp::lpRank:
        return {{L, "Square"}, {L, "Circle"}, {L, "Star"}, {L, "Rhombus"}};
    case TQDListProp::lpRankPos:
        return {{L, "HorzLeft"}, {L, "HorzRight"}, {L, "VertLeft"}, {L, "VertRight"}};
    case TQDListProp::lpAngle:
        return {{F, "0º"}, {F, "90º"}, {F, "180º"}, {F, "270º"}};
    case TQDListProp::lpFilterImg:
        return {{L, "None"}, {L, "GrayScale"}, {L, "BlackWhite"}};
    case TQDListProp::lpGridType:
        return {{L, "None"}, {L, "Vertical"}, {L, "Horizontal"}, {L, "Both"}};
    case TQDListProp::lpPolyText:
        return {{L, "Text"}, {L, "Barcode"}, {L, "QR"}, {L, "DataMatrix"}};
    case TQDListProp::lpLevel:
        return {{L, "HorizontalFluid"},
                {L, "VerticalFluid"},
                {L, "HorizontalRadial"},
                {L, "VerticalRadial"}};
    case TQDListProp::lpTextPos: {
        // This list mixes sources: the four placements are property names, the two directions list
        // values.
        constexpr auto R = TSource::Prop;
        return {{R, "Above"},        {R, "Below"},      {R, "Middle"},
                {R, "MiddleRemove"}, {L, "Horizontal"}, {L, "Vertical"}};
    }
    case TQDListProp::lpNutriVal:
        return {{F, "A"}, {F, "B"}, {F, "C"}, {F, "D"}, {F, "E"}};
    case TQDListProp::lpNutriType:
        return {{L, "Style1"}, {L, "Style2"}};
    case TQDListProp::lpBoxStyle:
        return {{L, "WireFrameNoDim"}, {L, "WireFrameDim"}, {L, "SolidNoDim"},
                {L, "SolidDim"},       {L, "PartDrill"},    {L, "PartDrillDim"}};
    default:
        return {};
    }
}

} // namespace

QString ItemList(TQDListProp aList, int32_t aIndex) {
    // Terminators are drawn as pictures, so there is no text for one entry.
    if (aList == TQDListProp::lpTerm) return {};
    const std::vector<TEntry> entries = Entries(aList);
    // Also covers the label-dependent lists, whose size is 0. lpRank has four entries, so index 3
    // gives the last one and index 4 an empty text.
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= entries.size()) return {};
    return Resolve(entries[static_cast<size_t>(aIndex)]);
}

void FillList(TQDListProp aList, QStringList& aStrings) {
    // Clearing first means old entries never survive, even when the list has none of its own.
    aStrings.clear();
    for (const TEntry& entry : Entries(aList))
        aStrings.append(Resolve(entry));
}

// Restores the listed members to their initial values by hand, so a new member that belongs to a
// single edit must be added here or it carries over into the next one.
void TDataEdit::Reset() {
    fX = -1;
    fY = -1;
    fW = 0;
    fH = 0;
    sVal.clear();
    sCode.clear();
    fSel = false;
    fPos = 0;
    fType = TQDXInputType::intNone;
    fIsAltPress = false;
    fAddedUnicode = false;
    fEditing = false;
}

} // namespace qdx
