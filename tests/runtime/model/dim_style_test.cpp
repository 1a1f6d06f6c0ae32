/*
 * Checks the dimension styles of a label at two levels: the single style, with its defaults,
 * setter limits, change mark, numbering, copying and its binary and JSON records, and the label's
 * list, with its active position, lookups, deletion and state after a read. Constructing a style
 * with a label enters it in that label's list, so the tests never delete the pointers they create.
 * Record turns a style into bytes, which the tests compare whole or patch at computed offsets to
 * bring in values the setters would limit. Two ways of counting meet here: GetDimStyle counts from
 * 1, while ActiveDimStyle, SetActiveDimStyle and DimIdx count from 0.
 */
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/model/dim_style.h"

#include "label_fixture.h"
#include "support/hex.h"
#include "support/kind_doubles.h"
#include "support/qt_print.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace qdx;
using namespace qdx::test;

namespace {

// A dimension that only keeps its style.
class TDim : public TKind<TDimKind> {
public:
    TDim(TQDXBaseLabel* aOwner, bool aPreview) : TKind<TDimKind>(aOwner, aPreview) {}
};

// Writes the inherited unit field directly, so that a test can change the unit between the
// creation of two styles and see which of them picks it up.
class TUnitsLabel : public TTestLabel {
public:
    void SetUnitsField(TQDXUnits aValue) { fUnits = aValue; }
};

// Returns the bytes WriteData produces for one style. As the record holds the number, the name and
// the drawing fields, two equal records stand for two equal styles, and the tests use this in
// place of long lists of comparisons.
QByteArray Record(const TQDXDimStyle& aStyle) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aStyle.WriteData(writer);
    return bytes;
}

// Adds a style that is grey like the default one and, unless told otherwise, becomes the active
// style. The tests rely on that: after a plain AddStyle, DeleteActiveDimStyle removes the style
// just added.
TQDXDimStyle* AddStyle(TQDXBaseLabel& aLabel, const char* aName, bool aActive = true) {
    return new TQDXDimStyle(&aLabel, QString::fromUtf8(aName), 0xFF808080, 0xFF808080, true,
                            aActive);
}

// A style whose every field differs from a new style's.
void Decorate(TQDXDimStyle& s) {
    // The name and the prefix hold characters outside ASCII, so the round trips also cover text
    // whose encoded length differs from its number of characters.
    s.SetName(QStringLiteral("\u00d8 styl"));
    s.SetDimColor(0xFF112233);
    s.SetFillColor(0x80445566);
    s.SetExtColor(0xFF778899);
    s.SetHeadColor(0xFFAABBCC);
    s.SetDimLineType(TQDLineType::ii411);
    s.SetExtLineType(TQDLineType::ii21);
    s.SetHeadType(TQDXTermType::ttCross);
    s.SetHeadSize(2.5f);
    // Every number set here lies inside the limits of its setter (12 is between 4 and 22), so the
    // style stores exactly what is written and the tests can compare without allowing for rounding
    // to a limit.
    s.SetArrowOpen(12);
    s.SetDimPenWidth(0.35f);
    s.SetExtPenWidth(0.25f);
    s.SetBold(true);
    s.SetItalic(true);
    s.SetUnderline(true);
    s.SetStrikeout(true);
    s.SetFontHeight(3.5f);
    s.SetFontName(QStringLiteral("DejaVu Sans"));
    s.SetFontColor(0xFF0000FF);
    s.SetTextPos(TQDXTextPos::tpVert);
    s.SetRadialStyle(TQDXRadialStyle::rs03);
    s.SetDimBreak(1.25f);
    s.SetDimSpace(7.125f);
    s.SetExtSize(8);
    // Stays below the size set just before, less 1 (8 - 1 = 7), so the setter does not shorten it.
    s.SetExtGap(2);
    s.SetFormat(QStringLiteral("0.00"));
    s.SetPrefix(QStringLiteral("\u2300"));
    s.SetSuffix(QStringLiteral(" mm"));
    s.SetUnits(TQDXUnits::unCM);
}

} // namespace

TEST(DimStyle, NewLabelHasTheDefaultStyle) {
    TUnitsLabel label;
    ASSERT_EQ(label.DimStylesCount(), 1);
    // The active position counts from 0 while GetDimStyle counts from 1, so position 0 and
    // GetDimStyle(1) below are the same style.
    EXPECT_EQ(label.ActiveDimStyle(), 0);
    const TQDXDimStyle* s = label.GetActiveDimStyle();
    ASSERT_EQ(s, label.GetDimStyle(1));
    EXPECT_EQ(s->Owner(), &label);
    EXPECT_EQ(s->ID(), 1);
    EXPECT_EQ(s->Name(), QStringLiteral("Default"));
    for (TAlphaColor c : {s->DimColor(), s->FillColor(), s->ExtColor(), s->HeadColor()})
        EXPECT_EQ(c, 0xFF808080u);
    EXPECT_EQ(s->DimLineType(), TQDLineType::iiSolid);
    EXPECT_EQ(s->ExtLineType(), TQDLineType::iiSolid);
    EXPECT_EQ(s->HeadType(), TQDXTermType::ttFillArrow);
    EXPECT_FLOAT_EQ(s->GetHeadSize(), 1.5f);
    EXPECT_FLOAT_EQ(s->GetDimPenWidth(), 0.1f);
    EXPECT_FLOAT_EQ(s->GetExtPenWidth(), 0.1f);
    EXPECT_EQ(s->ArrowOpen(), 8);
    EXPECT_FALSE(s->Bold() || s->Italic() || s->Underline() || s->Strikeout());
    EXPECT_EQ(s->TextPos(), TQDXTextPos::tpAbove);
    EXPECT_EQ(s->RadialStyle(), TQDXRadialStyle::rs01);
    EXPECT_EQ(s->FontName(), QStringLiteral("Arial"));
    // The base height is the stored integer in thousandths: 4000 stands for 4.0, the FontHeight
    // the JSON record shows for the same style.
    EXPECT_EQ(s->GetBaseFontHeight(), 4000);
    EXPECT_EQ(s->FontColor(), 0xFF000000u);
    EXPECT_FLOAT_EQ(s->GetDimBreak(), 0);
    EXPECT_FLOAT_EQ(s->GetDimSpace(), 5);
    EXPECT_FLOAT_EQ(s->GetExtGap(), 1.5f);
    EXPECT_FLOAT_EQ(s->GetExtSize(), 5);
    EXPECT_TRUE(s->Format().isEmpty() && s->Prefix().isEmpty() && s->Suffix().isEmpty());
    EXPECT_EQ(s->Units(), TQDXUnits::unMM);
    EXPECT_FALSE(s->Changed());

    // A new style takes the label's display unit at the time.
    label.SetUnitsField(TQDXUnits::unINCH);
    // The first style was created before the unit changed and has millimetres; this one is created
    // after it. It takes number 2, one above the existing 1, and becomes active at position 1.
    const TQDXDimStyle* inches = AddStyle(label, "Inches");
    EXPECT_EQ(inches->Units(), TQDXUnits::unINCH);
    EXPECT_EQ(inches->ID(), 2);
    EXPECT_EQ(label.ActiveDimStyle(), 1);

    // The loaders' constructor: catalogue name, no number, not active.
    const auto* loaded = new TQDXDimStyle(&label, false);
    EXPECT_EQ(loaded->Name(), QStringLiteral("Default"));
    // The number stays 0 until ReadData or ReadJson fills it in. The active position must not move
    // either, since a reader creates its styles one by one before the document has settled which
    // is active.
    EXPECT_EQ(loaded->ID(), 0);
    EXPECT_EQ(label.ActiveDimStyle(), 1);
}

TEST(DimStyle, SettersLimitTheirValues) {
    using Setter = std::function<void(TQDXDimStyle&, float)>;
    using Getter = std::function<float(const TQDXDimStyle&)>;
    // One call of a setter: in is what is passed, out is what the getter must return afterwards.
    // The label text only serves the failure message, because several cases share one setter.
    struct Case {
        const char* what;
        Setter set;
        Getter get;
        float in, out;
    };
    // A std::function built from a member function pointer takes the object as its first argument,
    // which lets setters and getters of different fields share one table.
    const Setter fontH = &TQDXDimStyle::SetFontHeight;
    const Getter getFontH = &TQDXDimStyle::GetFontHeight;
    const Setter dimPen = &TQDXDimStyle::SetDimPenWidth;
    const Getter getDimPen = &TQDXDimStyle::GetDimPenWidth;
    const Setter extPen = &TQDXDimStyle::SetExtPenWidth;
    const Getter getExtPen = &TQDXDimStyle::GetExtPenWidth;
    const Setter head = &TQDXDimStyle::SetHeadSize;
    const Getter getHead = &TQDXDimStyle::GetHeadSize;
    const Setter brk = &TQDXDimStyle::SetDimBreak;
    const Getter getBrk = &TQDXDimStyle::GetDimBreak;
    const Setter space = &TQDXDimStyle::SetDimSpace;
    const Getter getSpace = &TQDXDimStyle::GetDimSpace;
    const Setter extSize = &TQDXDimStyle::SetExtSize;
    const Getter getExtSize = &TQDXDimStyle::GetExtSize;
    // The arrow opening is a 16-bit integer, unlike the float fields, so it needs a lambda on each
    // side to fit the table's signatures.
    const Setter arrow = [](TQDXDimStyle& s, float v) { s.SetArrowOpen(static_cast<int16_t>(v)); };
    const Getter getArrow = [](const TQDXDimStyle& s) { return float(s.ArrowOpen()); };
    // Each limited field has a case beyond both ends, for example 20 and 0.5 for the font height,
    // which end at 15 and 0.8. The dimension space is the field without limits: 123.456 and -4
    // come back as they went in.
    const Case cases[] = {
        {"font height", fontH, getFontH, 20, 15},
        {"font height", fontH, getFontH, 0.5f, 0.8f},
        {"font height", fontH, getFontH, 6.25f, 6.25f},
        {"dim pen", dimPen, getDimPen, 5, 2},
        {"dim pen", dimPen, getDimPen, 0.01f, 0.1f},
        {"ext pen", extPen, getExtPen, 2.5f, 2},
        {"ext pen", extPen, getExtPen, 0, 0.1f},
        {"head size", head, getHead, 0.1f, 0.5f},
        {"head size", head, getHead, 12, 10},
        {"break", brk, getBrk, -1, 0},
        {"break", brk, getBrk, 11, 10},
        {"space", space, getSpace, 123.456f, 123.456f},
        {"space", space, getSpace, -4, -4},
        {"ext size", extSize, getExtSize, 1, 2},
        {"ext size", extSize, getExtSize, 30, 25},
        {"arrow", arrow, getArrow, 30, 22},
        {"arrow", arrow, getArrow, 1, 4},
        {"arrow", arrow, getArrow, 15, 15},
    };
    for (const Case& c : cases) {
        // A fresh label for each case, because a new style starts unmarked; with a shared one, the
        // mark left by an earlier case would satisfy the check on Changed below.
        TTestLabel label;
        TQDXDimStyle& s = *label.GetDimStyle(1);
        c.set(s, c.in);
        EXPECT_FLOAT_EQ(c.get(s), c.out) << c.what << " " << c.in;
        // The mark is expected even where the limit leads back to the default: a break of -1 is
        // stored as 0, which it was before, but -1 differed from 0 when it was passed in.
        EXPECT_TRUE(s.Changed()) << c.what << " " << c.in;
    }
}

// The gap leaves at least 1 mm of the extension line and is at most 15 mm.
TEST(DimStyle, ExtensionGapIsLimitedByTheExtensionSize) {
    struct Case {
        float size, gap, storedGap;
    };
    // The bound from the size is the one that counts when the gap exceeds it: with size 25, a gap
    // of 30 becomes 25 - 1 = 24. A gap under that bound but over 15 becomes 15, as 20 does, and 14
    // passes both. Negative gaps become 0.
    for (const Case& c : {Case{5, 10, 4}, Case{25, 30, 24}, Case{25, 20, 15}, Case{25, 14, 14},
                          Case{5, -2, 0}, Case{2, 3, 1}}) {
        TTestLabel label;
        TQDXDimStyle& s = *label.GetDimStyle(1);
        // The size has to come first, since the gap is limited by the size in force when it is
        // set. Under the default size of 5, the gap of 14 would already be cut to 4.
        s.SetExtSize(c.size);
        s.SetExtGap(c.gap);
        EXPECT_FLOAT_EQ(s.GetExtGap(), c.storedGap) << c.size << " " << c.gap;
    }

    TTestLabel label;
    TQDXDimStyle& s = *label.GetDimStyle(1);
    // The largest gap the default size allows, 5 - 1 = 4. Shrinking the size to 3 then has to pull
    // the gap down to 3 - 1 = 2, so SetExtSize must adjust the gap as well as its own field.
    s.SetExtGap(4);
    s.SetExtSize(3);
    EXPECT_FLOAT_EQ(s.GetExtSize(), 3);
    EXPECT_FLOAT_EQ(s.GetExtGap(), 2);
    // A gap that still fits stays.
    s.SetExtSize(20);
    // The earlier gap of 4 is not remembered: once shortened to 2, it stays 2 although a size of
    // 20 would have room for more.
    EXPECT_FLOAT_EQ(s.GetExtGap(), 2);
}

TEST(DimStyle, ChangedMarkFollowsTheComparisonBeforeTheLimit) {
    TTestLabel label;
    TQDXDimStyle& s = *label.GetDimStyle(1);
    // Puts both fields on their upper limits, so that the larger values passed next are limited
    // back onto what is already stored. ResetDimStyles then clears the marks these two calls made
    // and leaves the values alone.
    s.SetFontHeight(15);
    s.SetArrowOpen(22);
    label.ResetDimStyles();

    // Outside the limits, different from the stored value, limited back onto it: changed.
    s.SetFontHeight(20);
    EXPECT_FLOAT_EQ(s.GetFontHeight(), 15);
    // The setter compares the value passed, 20, with the stored 15 before it applies the limit.
    // Limiting first would compare 15 with 15 and leave the style unmarked.
    EXPECT_TRUE(s.Changed());
    label.ResetDimStyles();
    s.SetArrowOpen(30);
    EXPECT_EQ(s.ArrowOpen(), 22);
    EXPECT_TRUE(s.Changed());
    label.ResetDimStyles();

    // The stored values themselves, and a new name, leave the mark alone.
    s.SetFontHeight(15);
    s.SetArrowOpen(22);
    // Handing each getter's result back to its setter gives equal values by construction, whatever
    // the defaults are.
    s.SetDimColor(s.DimColor());
    s.SetTextPos(s.TextPos());
    s.SetFormat(s.Format());
    s.SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(s.Name(), QStringLiteral("Renamed"));
    EXPECT_FALSE(s.Changed());

    // Every drawing setter marks.
    const std::function<void(TQDXDimStyle&)> setters[] = {
        [](TQDXDimStyle& x) { x.SetDimColor(1); },
        [](TQDXDimStyle& x) { x.SetHeadColor(1); },
        [](TQDXDimStyle& x) { x.SetFontName(QStringLiteral("X")); },
        [](TQDXDimStyle& x) { x.SetStrikeout(true); },
        [](TQDXDimStyle& x) { x.SetExtLineType(TQDLineType::ii22); },
        [](TQDXDimStyle& x) { x.SetRadialStyle(TQDXRadialStyle::rs02); },
        [](TQDXDimStyle& x) { x.SetUnits(TQDXUnits::unM); },
        [](TQDXDimStyle& x) { x.SetPrefix(QStringLiteral("R")); },
        [](TQDXDimStyle& x) { x.SetDimSpace(6); },
    };
    int n = 0;
    for (const auto& set : setters) {
        // Clears the mark of the setter before, so that each setter has to make its own. The
        // values need not be restored, as each setter touches another field.
        label.ResetDimStyles();
        set(s);
        EXPECT_TRUE(s.Changed()) << n++;
    }

    // ResetDimStyles clears every style's mark.
    auto* second = AddStyle(label, "Second");
    // The last setter of the loop left the first style marked, so two styles carry a mark when
    // ResetDimStyles is called and both must lose it.
    second->SetBold(true);
    ASSERT_TRUE(second->Changed());
    label.ResetDimStyles();
    EXPECT_FALSE(s.Changed());
    EXPECT_FALSE(second->Changed());
}

TEST(DimStyle, AsignIdTakesOneAboveTheOthers) {
    TTestLabel label;
    AddStyle(label, "Two");
    EXPECT_EQ(label.GetDimStyle(2)->ID(), 2);
    // Removes the style numbered 2, which AddStyle had made active. The highest number left is 1,
    // so the next style gets 2 again: numbers of deleted styles are reused.
    ASSERT_TRUE(label.DeleteActiveDimStyle());
    EXPECT_EQ(AddStyle(label, "Again")->ID(), 2);

    // Numbers below 1 around it still give at least 1.
    TTestLabel negative;
    TQDXDimStyle* base = negative.GetDimStyle(1);
    QByteArray bytes = Record(*base);
    // The number is the first field of the record, 16 bits with the low byte first. FB FF reads as
    // 0xFFFB, which is -5. No setter is used for this; the patched record is read back into the
    // same style.
    bytes[0] = char(0xFB);
    bytes[1] = char(0xFF);
    TBinaryReader reader(bytes);
    base->ReadData(3100, reader);
    EXPECT_EQ(base->ID(), -5);
    // One above -5 would be -4, so this shows the lower bound of 1 at work rather than the plain
    // rule of one above the highest.
    EXPECT_EQ(AddStyle(negative, "X")->ID(), 1);
}

TEST(DimStyle, AssignCopiesTheLookButNotTheIdentity) {
    TTestLabel source;
    TQDXDimStyle& from = *AddStyle(source, "Source");
    Decorate(from);
    TTestLabel target;
    TQDXDimStyle& to = *AddStyle(target, "Target");
    // Starts from a cleared mark, so that the check at the end shows that Assign itself leaves the
    // mark alone, although it changes nearly every field.
    to.SetChanged(false);
    const int16_t id = to.ID();

    to.Assign(from);
    EXPECT_EQ(to.Name(), from.Name());
    EXPECT_EQ(to.DimColor(), from.DimColor());
    EXPECT_EQ(to.FillColor(), from.FillColor());
    EXPECT_EQ(to.ExtColor(), from.ExtColor());
    EXPECT_EQ(to.DimLineType(), from.DimLineType());
    EXPECT_EQ(to.ExtLineType(), from.ExtLineType());
    EXPECT_EQ(to.HeadType(), from.HeadType());
    EXPECT_EQ(to.GetDimPenWidth(), from.GetDimPenWidth());
    EXPECT_EQ(to.GetExtPenWidth(), from.GetExtPenWidth());
    EXPECT_EQ(to.Bold(), true);
    EXPECT_EQ(to.Italic(), true);
    EXPECT_EQ(to.Underline(), true);
    EXPECT_EQ(to.GetFontHeight(), from.GetFontHeight());
    EXPECT_EQ(to.FontName(), from.FontName());
    EXPECT_EQ(to.FontColor(), from.FontColor());
    EXPECT_EQ(to.TextPos(), from.TextPos());
    EXPECT_EQ(to.RadialStyle(), from.RadialStyle());
    EXPECT_EQ(to.GetDimBreak(), from.GetDimBreak());
    EXPECT_EQ(to.GetDimSpace(), from.GetDimSpace());
    // The gap is copied although the extension size is not: 2 arrives beside the target's own size
    // of 5, where it still fits.
    EXPECT_EQ(to.GetExtGap(), from.GetExtGap());
    EXPECT_EQ(to.Format(), from.Format());
    EXPECT_EQ(to.Suffix(), from.Suffix());
    EXPECT_EQ(to.Units(), from.Units());

    EXPECT_EQ(to.ID(), id);
    // Assign leaves these fields at the target's own values. Decorate gave the source others, such
    // as an arrow opening of 12 against 8 here, so a field newly added to Assign shows up as a
    // failure in this block.
    EXPECT_EQ(to.HeadColor(), 0xFF808080u);
    EXPECT_FLOAT_EQ(to.GetHeadSize(), 1.5f);
    EXPECT_EQ(to.ArrowOpen(), 8);
    EXPECT_FALSE(to.Strikeout());
    EXPECT_FLOAT_EQ(to.GetExtSize(), 5);
    EXPECT_TRUE(to.Prefix().isEmpty());
    EXPECT_FALSE(to.Changed());
    EXPECT_EQ(to.Owner(), &target);
}

TEST(DimStyle, BinaryRecordIsByteExact) {
    TTestLabel label;
    // Numbers are written low byte first and lengths as 32-bit thousandths: DC 05 00 00 is 0x05DC,
    // 1500, for a head size of 1.5. A colour is one 32-bit value with alpha on top, so its bytes
    // come out as blue, green, red, alpha. Each text is led by its length in bytes, 07 for
    // "Default", and an empty one is the single byte 00.
    const QByteArray golden = FromHex("01 00"                    // number
                                      " 07 44 65 66 61 75 6C 74" // "Default"
                                      " 80 80 80 FF 80 80 80 FF" // dimension, fill colour
                                      " 80 80 80 FF 80 80 80 FF" // extension, head colour
                                      " 00 00 00 00 04 00"       // line types, head type
                                      " DC 05 00 00 08 00"       // head size, arrow opening
                                      " 64 00 00 00 64 00 00 00" // pen widths
                                      " 00 00 00 00"             // bold .. strikeout
                                      " A0 0F 00 00"             // font height
                                      " 05 41 72 69 61 6C"       // "Arial"
                                      " 00 00 00 FF"             // font colour
                                      " 00 00 00 00"             // text position, radial
                                      " 00 00 00 00 88 13 00 00" // break, space
                                      " 88 13 00 00 DC 05 00 00" // extension size, gap
                                      " 00 00 00"                // format, prefix, suffix
                                      " 00 00");                 // unit
    EXPECT_EQ(ToHex(Record(*label.GetDimStyle(1))), ToHex(golden));
}

TEST(DimStyle, BinaryRecordReadsBackAsStoredWithoutLimits) {
    TTestLabel label;
    TQDXDimStyle& source = *AddStyle(label, "Source");
    Decorate(source);
    const QByteArray bytes = Record(source);

    auto* read = new TQDXDimStyle(&label, false);
    // Marks the style on purpose, so that the check for an unmarked style further down proves that
    // ReadData clears the mark.
    read->SetChanged(true);
    TBinaryReader reader(bytes);
    read->ReadData(3100, reader);
    // The record carries no total length, and a document holds one record directly after another,
    // so a reader that stopped early or late would misread the next style.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(ToHex(Record(*read)), ToHex(bytes));
    EXPECT_EQ(read->ID(), source.ID());
    EXPECT_EQ(read->Prefix(), QStringLiteral("\u2300"));
    EXPECT_EQ(read->Units(), TQDXUnits::unCM);
    EXPECT_FALSE(read->Changed());

    // Values outside the setters' limits are kept as stored.
    QByteArray big = bytes;
    TBinaryWriter patch(big);
    QByteArray head;
    TBinaryWriter headWriter(head);
    headWriter.WriteInt16(source.ID());
    headWriter.WriteString(source.Name());
    // Finds the arrow opening in the record. The number and the name are written again on their
    // own to learn their length; then come four colours of 4 bytes, three 16-bit types and the
    // 4-byte head size, 26 bytes in all. A field inserted before the arrow opening moves this
    // offset.
    const qsizetype arrowAt = head.size() + 4 * 4 + 3 * 2 + 4;
    // Replaces the low byte only. The high byte is 0 because 12 was stored, so the field now reads
    // 40, beyond the 22 that SetArrowOpen would allow.
    big[arrowAt] = char(40);
    TBinaryReader bigReader(big);
    read->ReadData(3100, bigReader);
    EXPECT_EQ(read->ArrowOpen(), 40);
}

TEST(DimStyle, BinaryReaderRefusesBadRecords) {
    TTestLabel label;
    const QByteArray bytes = Record(*label.GetDimStyle(1));
    // The number takes 2 bytes, "Default" with its length byte 8 and the four colours 16, which
    // puts the first line type at byte 26. The unit is the last 16-bit field, hence 2 bytes from
    // the end.
    const qsizetype lineTypeAt = 2 + 8 + 16;
    const qsizetype unitAt = bytes.size() - 2;
    for (qsizetype at : {lineTypeAt, unitAt}) {
        QByteArray bad = bytes;
        // Makes the low byte 48 under a high byte of 0, a value that neither enumeration has.
        // Unlike sizes and openings, which are kept as stored, enumerations are checked on
        // reading.
        bad[at] = char(0x30);
        auto* style = new TQDXDimStyle(&label, false);
        TBinaryReader reader(bad);
        EXPECT_THROW(style->ReadData(3100, reader), EReadError) << at;
    }
    auto* style = new TQDXDimStyle(&label, false);
    // Cutting one byte leaves half of the unit, the last field, so everything before it still
    // reads well and the error must come from the very end of the record.
    const QByteArray shortened = bytes.left(bytes.size() - 1);
    TBinaryReader cut(shortened);
    EXPECT_THROW(style->ReadData(3100, cut), EReadError);
}

TEST(DimStyle, JsonRecordHasItsMembersInOrder) {
    TTestLabel label;
    TJsonArray array = TJsonArray::array();
    // WriteJson appends one object to the array it is given, which is why the size is checked
    // before the first element is used.
    label.GetDimStyle(1)->WriteJson(array);
    ASSERT_EQ(array.size(), 1u);
    const char* grey = R"({"R":128,"G":128,"B":128,"A":255})";
    // Here lengths are decimal numbers, not thousandths: 1.5 where the binary record has 1500. The
    // order differs from the binary one too, with each pen width directly after its line type and
    // the font fields gathered in an object of their own.
    const std::string expected =
        std::string(R"({"ID":1,"Name":"Default","DimColor":)") + grey + R"(,"FillColor":)" + grey +
        R"(,"ExtColor":)" + grey + R"(,"HeadColor":)" + grey +
        R"(,"DimLineType":0,"DimPenWidth":0.1,"ExtLineType":0,"ExtPenWidth":0.1,"HeadType":4,)"
        R"("HeadSize":1.5,"ArrowOpen":8,"Font":{"Name":"Arial","Bold":false,"Italic":false,)"
        R"("Underline":false,"Strikeout":false,"FontHeight":4.0,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},"TextPos":0,"RadialStyle":0,)"
        R"("DimBreak":0.0,"DimSpace":5.0,"ExtSize":5.0,"ExtGap":1.5,"Format":"","Prefix":"",)"
        R"("Suffix":"","Unit":0})";
    // Comparing the text instead of the tree also fixes the order of the members and the form of
    // the numbers, such as 4.0 and not 4.
    EXPECT_EQ(array[0].dump(), expected);
}

TEST(DimStyle, JsonRecordReadsBack) {
    TTestLabel label;
    TQDXDimStyle& source = *AddStyle(label, "Source");
    Decorate(source);
    TJsonArray array = TJsonArray::array();
    source.WriteJson(array);
    auto* read = new TQDXDimStyle(&label, false);
    // Goes through text and back, so the decimal form of every length has to survive printing and
    // parsing, which handing over the tree directly would not show.
    read->ReadJson(3100, TJsonArray::parse(array.dump())[0]);
    EXPECT_EQ(ToHex(Record(*read)), ToHex(Record(source)));
    EXPECT_FALSE(read->Changed());
}

TEST(DimStyle, JsonReaderStoresEveryMemberAsTheBinaryReaderDoes) {
    TTestLabel label;
    auto* s = new TQDXDimStyle(&label, false);
    // Several values are chosen outside what the setters store: a head size of 0.2 under the
    // minimum of 0.5, an opening of 99 over 22, and a gap of 12 longer than the extension line of
    // 10.
    s->ReadJson(3100, TJsonObject::parse(R"({
        "ID": 4, "Name": "Read", "TextPos": 2, "RadialStyle": 3, "Unit": 1,
        "DimColor": {"R": 1, "G": 2, "B": 3, "A": 4},
        "Font": {"Name": "Liberation Sans", "Italic": true, "FontHeight": 20},
        "HeadSize": 0.2, "ArrowOpen": 99, "ExtSize": 10, "ExtGap": 12})"));
    EXPECT_EQ(s->ID(), 4);
    EXPECT_EQ(s->Name(), QStringLiteral("Read"));
    EXPECT_EQ(s->TextPos(), TQDXTextPos::tpMiddle);
    EXPECT_EQ(s->RadialStyle(), TQDXRadialStyle::rs04);
    EXPECT_EQ(s->Units(), TQDXUnits::unINCH);
    // Alpha goes into the top byte, followed by red, green and blue, so 4, 1, 2, 3 become
    // 0x04010203.
    EXPECT_EQ(s->DimColor(), 0x04010203u);
    // Missing colour objects give transparent black, missing switches false.
    EXPECT_EQ(s->HeadColor(), 0u);
    EXPECT_EQ(s->FontColor(), 0u);
    EXPECT_EQ(s->FontName(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(s->Italic());
    EXPECT_FALSE(s->Bold());
    // Beyond what the setters allow, kept as stored: a binary record holds them the same way.
    EXPECT_FLOAT_EQ(s->GetFontHeight(), 20);
    EXPECT_FLOAT_EQ(s->GetHeadSize(), 0.2f);
    EXPECT_EQ(s->ArrowOpen(), 99);
    EXPECT_FLOAT_EQ(s->GetExtSize(), 10);
    EXPECT_FLOAT_EQ(s->GetExtGap(), 12);
    // A missing number is read as 0 and does not keep the constructor's default of 0.1, although
    // SetDimPenWidth would never store less than 0.1.
    EXPECT_FLOAT_EQ(s->GetDimPenWidth(), 0);
    EXPECT_FLOAT_EQ(s->GetDimSpace(), 0);
    EXPECT_FALSE(s->Changed());

    // Three kinds of refusal: numbers outside their enumeration (TextPos 6, HeadType -1, Unit 7),
    // members of the wrong type, where Bold must be a real boolean and not 1, and a number that
    // does not fit 16 bits, since 40000 is above 32767.
    for (const char* bad :
         {R"({"TextPos": 6})", R"({"HeadType": -1})", R"({"Unit": 7})", R"({"Name": 3})",
          R"({"Font": 3})", R"({"Font": {"Bold": 1}})", R"({"ID": 40000})"})
        EXPECT_THROW(s->ReadJson(3100, TJsonObject::parse(bad)), EReadError) << bad;
}

TEST(DimStyleList, ActivateByPositionAndByName) {
    TTestLabel label;
    AddStyle(label, "Second");
    AddStyle(label, "Third", false);
    ASSERT_EQ(label.DimStylesCount(), 3);
    EXPECT_EQ(label.ActiveDimStyle(), 1);

    struct Case {
        int16_t idx;
        bool result;
        int32_t active;
    };
    // The cases run in this order on one label, so each starts from the position the one before
    // left. Position 1 is refused because it is active already, 3 and -1 because they lie outside
    // 0 to 2, and a refusal leaves the active position as it was.
    for (const Case& c : {Case{1, false, 1}, Case{3, false, 1}, Case{-1, false, 1},
                          Case{2, true, 2}, Case{0, true, 0}}) {
        EXPECT_EQ(label.SetActiveDimStyle(c.idx), c.result) << c.idx;
        EXPECT_EQ(label.ActiveDimStyle(), c.active) << c.idx;
    }

    // Names are compared without regard to case. As with positions, the result is false both for
    // an unknown name and for the style that is active already.
    EXPECT_TRUE(label.SetActiveDimStyle(QStringLiteral("THIRD")));
    EXPECT_EQ(label.ActiveDimStyle(), 2);
    EXPECT_TRUE(label.SetActiveDimStyle(QStringLiteral("default")));
    EXPECT_EQ(label.ActiveDimStyle(), 0);
    EXPECT_FALSE(label.SetActiveDimStyle(QStringLiteral("default")));
    EXPECT_FALSE(label.SetActiveDimStyle(QStringLiteral("Fourth")));
    EXPECT_EQ(label.ActiveDimStyle(), 0);

    // With two styles of one name, the first one that is not active.
    label.GetDimStyle(3)->SetName(QStringLiteral("second"));
    // The search passes over the active style, so the same call repeated moves on: from position 0
    // it finds position 1, and from there it finds position 2.
    EXPECT_TRUE(label.SetActiveDimStyle(QStringLiteral("Second")));
    EXPECT_EQ(label.ActiveDimStyle(), 1);
    EXPECT_TRUE(label.SetActiveDimStyle(QStringLiteral("Second")));
    EXPECT_EQ(label.ActiveDimStyle(), 2);

    // The entry already in the list must be gone afterwards: GetDimStylesNames replaces the
    // content instead of adding to it, and gives the names in their own spelling.
    QStringList names{QStringLiteral("stale")};
    label.GetDimStylesNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default"), QStringLiteral("Second"),
                                  QStringLiteral("second")}));
}

TEST(DimStyleList, LookupsByPositionNumberAndReference) {
    TTestLabel label;
    TQDXDimStyle* second = AddStyle(label, "Second");
    // Positions outside 1 to the count give a null pointer, not an error, so callers have to check
    // the result.
    EXPECT_EQ(label.GetDimStyle(0), nullptr);
    EXPECT_EQ(label.GetDimStyle(3), nullptr);
    EXPECT_EQ(label.GetDimStyle(2), second);
    EXPECT_EQ(label.GetDimStyleById(2), second);
    // Only the low 16 bits of the argument count: 0x10002 shortened to 16 bits is 2.
    EXPECT_EQ(label.GetDimStyleById(0x10002), second);
    EXPECT_EQ(label.GetDimStyleById(9), nullptr);
    EXPECT_EQ(label.DimIdx(second), 1);
    EXPECT_EQ(label.DimIdx(label.GetDimStyle(1)), 0);
    TTestLabel other;
    // The lookup goes by the object itself. The other label's first style has the same name and
    // number as this label's, yet it is not found here.
    EXPECT_EQ(label.DimIdx(other.GetDimStyle(1)), -1);
    EXPECT_EQ(label.DimIdx(nullptr), -1);
}

TEST(DimStyleList, DeletingTheActiveStyleMovesItsDimensionsToTheFirst) {
    TTestLabel label;
    TQDXDimStyle* first = label.GetDimStyle(1);
    TQDXDimStyle* second = AddStyle(label, "Second", false);
    TQDXDimStyle* third = AddStyle(label, "Third");
    auto* onThird = new TDim(&label, false);
    onThird->SetDimStyle(third);
    auto* onSecond = new TDim(&label, false);
    onSecond->SetDimStyle(second);
    auto* preview = new TDim(&label, true);
    preview->SetDimStyle(third);
    // Adding the styles and dimensions may have marked the label, so the mark is taken off to show
    // that the deletion sets it.
    label.RemoveState(TQDXLabelState::lsModified);

    EXPECT_TRUE(label.DeleteActiveDimStyle());
    EXPECT_EQ(label.DimStylesCount(), 2);
    EXPECT_EQ(label.GetDimStyle(2), second);
    EXPECT_EQ(label.ActiveDimStyle(), 0);
    EXPECT_TRUE(label.Modified());
    EXPECT_EQ(onThird->DimStyle(), first);
    // The number a dimension reports has to follow its style, from 3 to 1 here; a number left at 3
    // would point at a style that is gone.
    EXPECT_EQ(onThird->IdDim(), 1);
    EXPECT_EQ(preview->DimStyle(), first);
    EXPECT_EQ(onSecond->DimStyle(), second);

    // The first style stays, with its list, its active position and its dimensions.
    label.RemoveState(TQDXLabelState::lsModified);
    // A plain try block instead of EXPECT_THROW, because the message is checked as well. The
    // failure line inside is reached only if nothing was thrown.
    try {
        label.DeleteActiveDimStyle();
        ADD_FAILURE() << "deleting the first style must raise";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Default style cannot be removed"));
    }
    EXPECT_EQ(label.DimStylesCount(), 2);
    EXPECT_EQ(label.ActiveDimStyle(), 0);
    EXPECT_FALSE(label.Modified());
    EXPECT_EQ(onThird->DimStyle(), first);
}

// A loaded document may number its first style otherwise, or keep number 1 further down the
// list: neither the first style nor the one numbered 1 can go.
TEST(DimStyleList, FirstStyleCannotBeDeletedWhateverItsNumber) {
    TTestLabel label;
    TQDXDimStyle* first = label.GetDimStyle(1);
    TQDXDimStyle* second = AddStyle(label, "Second");
    QByteArray renumbered = Record(*first);
    // Gives the first style number 7 by patching the low byte of its record; the second then gets
    // number 1 the same way. Position and number now disagree, so each of the two rules is tested
    // alone.
    renumbered[0] = 7;
    TBinaryReader reader(renumbered);
    first->ReadData(3100, reader);
    QByteArray one = Record(*second);
    one[0] = 1;
    TBinaryReader oneReader(one);
    second->ReadData(3100, oneReader);

    ASSERT_TRUE(label.SetActiveDimStyle(int16_t{0}));
    EXPECT_THROW(label.DeleteActiveDimStyle(), EQDXError);
    // This style is second in the list, so only its number 1 protects it, while the style before
    // it was protected by its position alone.
    ASSERT_TRUE(label.SetActiveDimStyle(int16_t{1}));
    EXPECT_THROW(label.DeleteActiveDimStyle(), EQDXError);
    EXPECT_EQ(label.DimStylesCount(), 2);
}

// After a read the active position names a style, also when the document held none.
TEST(DimStyleList, ActivePositionIsValidAfterARead) {
    // The number of style records in the document and the position that must be active after
    // reading them.
    struct Case {
        int stored;
        int active;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 0}}) {
        TTestLabel label;
        // Leaves position 2 active before the read. With one record or none that position would
        // lie past the end of the new list, so the read must not carry it over.
        AddStyle(label, "B");
        AddStyle(label, "C");
        QByteArray records;
        TBinaryWriter writer(records);
        // Builds a source label with i extra styles and writes its last one, so the records carry
        // the numbers 1, 2 and 3, as styles of one document would.
        for (int i = 0; i < c.stored; ++i) {
            TTestLabel source;
            for (int j = 0; j < i; ++j)
                AddStyle(source, "S");
            source.GetDimStyle(i + 1)->WriteData(writer);
        }

        // What the document reader does for a drawing.
        label.BeginRead(false);
        // With the base style included, the list is emptied completely. Otherwise the old first
        // style would remain in front of the ones read, and the count checked below would be one
        // too high.
        label.Clear({TQDXClearOpt::cleDimStyles, TQDXClearOpt::cleBaseStyle}, true);
        TBinaryReader reader(records);
        for (int i = 0; i < c.stored; ++i)
            (new TQDXDimStyle(&label, false))->ReadData(3100, reader);
        // Created while the label is still reading. With no records there is no stored style for
        // it to use, yet it must have one when the read has ended.
        auto* loadedDim = new TDim(&label, false);
        label.EndRead(false);

        ASSERT_GE(label.DimStylesCount(), 1) << c.stored;
        EXPECT_EQ(label.ActiveDimStyle(), c.active) << c.stored;
        ASSERT_NE(label.GetActiveDimStyle(), nullptr) << c.stored;
        // A document without styles still ends with one, and that one gets number 1 as in a new
        // label.
        EXPECT_EQ(label.DimStylesCount(), std::max(c.stored, 1));
        // The dimension read with the document finds a style.
        EXPECT_NE(loadedDim->DimStyle(), nullptr) << c.stored;
        if (c.stored == 0) {
            EXPECT_EQ(label.GetDimStyle(1)->ID(), 1);
        }
    }
}
