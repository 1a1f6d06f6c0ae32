/*
 * Checks how a label item is stored as a binary record and as JSON, and what reading makes of
 * values that do not fit. One fixed hex record serves both directions: the line from MakeLine must
 * serialise to exactly those bytes, and the reading tests feed the same bytes, often patched at a
 * fixed offset, to ReadItem. Those offsets hold because the name in the record is seven bytes
 * long. Each test builds its own label, so item numbers start afresh.
 */
#include "item_fixture.h"
#include "label_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "support/hex.h"
#include "support/kind_doubles.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Line007 on layer 0: colour FF112233, pen 250 µm, a quarter turn, the four item options,
// points (1000, 2000) and (-3, 65536).
constexpr const char* kLineRecord = "02 00 00 00 07 00 00 00 07 4C 69 6E 65 30 30 37 00 00 "
                                    "33 22 11 FF FA 00 00 00 01 00 00 00 0F 00 00 00 02 00 "
                                    "E8 03 00 00 00 00 00 00 D0 07 00 00 00 00 00 00 "
                                    "FD FF FF FF FF FF FF FF 00 00 01 00 00 00 00 00";

// The number is raised before the item is made, so that the new line takes 7 and with it the
// default name Line007. The values match kLineRecord: 0.25 is stored as 250 (FA) and the quarter
// turn as 1.
TKindItem* MakeLine(TTestLabel& aLabel) {
    aLabel.RaiseMaxID(7);
    auto* line = new TKindItem(&aLabel, TQDXItemType::itLine);
    line->SetColor(0xFF112233);
    line->SetPenWidth(0.25f);
    line->SetAngle(TQDXAngle::ag90);
    Place(*line, {{1000, 2000}, {-3, 65536}});
    return line;
}

QByteArray Record(const TQDXBaseItem& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aItem.WriteData(writer);
    return bytes;
}

TEST(ItemRecord, CommonBinaryRecordIsByteExact) {
    TTestLabel label;
    EXPECT_EQ(ToHex(Record(*MakeLine(label))), ToHex(FromHex(kLineRecord)));
}

TEST(ItemRecord, ReadingKeepsOrRenewsTheNumberAndName) {
    TTestLabel label;
    label.BeginRead(false);
    const QByteArray record = FromHex(kLineRecord);
    TBinaryReader loaded(record);
    TQDXBaseItem* item = label.ReadItem(loaded, 3100, TQDXReadType::rdNormal);
    label.EndRead(false);
    EXPECT_EQ(item->InID(), 7);
    EXPECT_EQ(item->GetID(), "Line007");
    EXPECT_EQ(item->GetColor(), 0xFF112233u);
    EXPECT_EQ(item->GetPenWidth(), 0.25f);
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag90);
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(-3, 65536));

    // A pasted copy takes the next number and the default name.
    label.BeginRead(true);
    TBinaryReader pasted(record);
    TQDXBaseItem* copy = label.ReadItem(pasted, 3100, TQDXReadType::rdPaste);
    label.EndRead(false);
    EXPECT_EQ(copy->InID(), 8);
    EXPECT_EQ(copy->GetID(), "Line008");
}

TEST(ItemRecord, LayerIndexOutsideTheListReadsAsTheFirstLayer) {
    TTestLabel label;
    auto* second = new TQDXLayer(&label, "Second", 0xFF000000, 0xFFFFFFFF);
    struct Case {
        const char* bytes;
        TQDXLayer* want;
    };
    // The stored index counts from 0 and GetLayer from 1, so 01 00 means the second layer. With
    // two layers, 2 is the first index outside the list; FF FF has the sign bit set and 00 7F is
    // 32512.
    for (const Case& c : {Case{"01 00", second}, Case{"02 00", label.GetLayer(1)},
                          Case{"FF FF", label.GetLayer(1)}, Case{"00 7F", label.GetLayer(1)}}) {
        QByteArray record = FromHex(kLineRecord);
        // The layer index lies at byte 16, after the type (4), the number (4) and the name with
        // its length byte (1 + 7).
        record.replace(16, 2, FromHex(c.bytes));
        TBinaryReader reader(record);
        EXPECT_EQ(label.ReadItem(reader, 3100, TQDXReadType::rdNormal)->Layer(), c.want) << c.bytes;
    }
}

// An item keeps the four options it uses, as its JSON does; the layer-only ones are dropped.
TEST(ItemRecord, TheItemOptionsSurviveTheBinaryRecordTheLayerOnesAreDropped) {
    TTestLabel label;
    TKindItem* line = MakeLine(label);
    line->SetOptions(
        {TQDLayerOp::lopVisible, TQDLayerOp::lopExport, TQDLayerOp::lopBox, TQDLayerOp::lopMap});
    const QByteArray record = Record(*line);
    TBinaryReader reader(record);
    EXPECT_EQ(label.ReadItem(reader, 3100, TQDXReadType::rdNormal)->Options(),
              (TQDLayerOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopExport}));
}

// Mended: a fixed-count kind read a stored count as it came and could run off its list or
// leave the stream misaligned.
TEST(ItemRecord, SurplusStoredPointsAreReadAndDropped) {
    TTestLabel label;
    QByteArray record = FromHex(kLineRecord);
    // The count at byte 34 goes from 2 to 3. The appended bytes are the third point (5, 6), 16
    // bytes long, and then the number 42, which comes out right if exactly those 16 were consumed.
    record.replace(34, 2, FromHex("03 00"));
    record.append(FromHex("05 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 2A 00 00 00"));
    TBinaryReader reader(record);
    TQDXBaseItem* line = label.ReadItem(reader, 3100, TQDXReadType::rdNormal);
    EXPECT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetPoint(2), TQDXPto::DefineBase(-3, 65536));
    EXPECT_EQ(reader.ReadInt32(), 42); // what follows the record is still in step
}

// Mended: a point count that the remaining bytes cannot hold was trusted.
TEST(ItemRecord, PointCountsBeyondTheBytesLeftAreRefused) {
    // The record has 32 bytes of points. 32767 and 3 both ask for more, as 3 points need 48; FF FF
    // has the sign bit set.
    for (const char* count : {"FF 7F", "03 00", "FF FF"}) {
        TTestLabel label;
        QByteArray record = FromHex(kLineRecord);
        record.replace(34, 2, FromHex(count));
        // A line has a fixed number of points, so the record is turned into a polyline, whose
        // stored count matters. The other three bytes of the type are zero already.
        record[0] = static_cast<char>(Ord(TQDXItemType::itPolyLine));
        TBinaryReader reader(record);
        EXPECT_THROW(label.ReadItem(reader, 3100, TQDXReadType::rdNormal), EReadError) << count;
    }
}

// Mended: more points than the 16-bit count holds wrote a record that no reader can follow.
TEST(ItemRecord, WritingMorePointsThanTheCountHoldsRaises) {
    TTestLabel label;
    auto* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    poly->SetPoints(TQDXPtoA(32767));
    const qsizetype idBytes = 1 + poly->GetID().toUtf8().size();
    // 28 fixed bytes, the name and 32767 points of 16 bytes (524272). One point more exceeds a
    // signed 16-bit count and must raise.
    EXPECT_EQ(Record(*poly).size(), 4 + 4 + idBytes + 2 + 4 + 4 + 4 + 4 + 2 + 32767 * 16);
    poly->SetPoints(TQDXPtoA(32768));
    EXPECT_THROW(Record(*poly), EWriteError);
}

// Names come out in the object's own order. The order test needs a JSON type that keeps the order
// of insertion; one that sorts its keys would fail it.
std::vector<std::string> Members(const TJsonObject& aJson) {
    std::vector<std::string> names;
    for (const auto& [name, value] : aJson.items())
        names.push_back(name);
    return names;
}

TEST(ItemJson, MemberOrderOfTheCommonObject) {
    TTestLabel label;
    const std::vector<std::string> common{"Type",  "TypeName", "InID",     "ID",      "Layer",
                                          "Angle", "Color",    "PenWidth", "Options", "Points"};
    TKindItem* line = MakeLine(label);
    EXPECT_EQ(Members(line->WriteJson()), common);

    std::vector<std::string> area = common;
    area.insert(area.end(), {"Filled", "FillColor"});
    EXPECT_EQ(Members((new TArea(&label))->WriteJson()), area);

    const std::vector<std::string> symbol{"Type",    "TypeName", "InID", "ID",    "Layer",
                                          "Options", "Points",   "Guid", "Angle", "Scale"};
    EXPECT_EQ(Members((new TKind<TSymbolKind>(&label, false))->WriteJson()), symbol);
}

TEST(ItemJson, ValuesAndRoundTrip) {
    TTestLabel label;
    TKindItem* line = MakeLine(label);
    // 1234 gives the X of point 1 a fraction: JSON holds the base value divided by 1000, so 1234
    // is written as 1.234 and -3 as -0.003.
    line->SetBase(1, 1234, 2000);
    const TJsonObject json = line->WriteJson();
    EXPECT_EQ(json.dump(),
              R"({"Type":2,"TypeName":"Line","InID":7,"ID":"Line007","Layer":0,"Angle":1,)"
              R"("Color":{"R":17,"G":34,"B":51,"A":255},"PenWidth":0.25,)"
              R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
              R"("Points":[{"X":1.234,"Y":2.0},{"X":-0.003,"Y":65.536}]})");

    TTestLabel other;
    other.BeginRead(false);
    auto* copy = new TKindItem(&other, TQDXItemType::itLine);
    copy->ReadFromJson(3100, json);
    other.EndRead(false);
    EXPECT_EQ(copy->WriteJson(), json);
    // Reading number 7 also raised the label's counter, so a later item does not take it again.
    EXPECT_EQ(other.NextID(), 8);
}

TEST(ItemJson, MissingMembersReadAsNothing) {
    TTestLabel label;
    auto* item = new TKindItem(&label, TQDXItemType::itLine);
    // Reading replaces what the constructor set, the default name included, even where a member is
    // absent. Layer 4 lies outside the list and falls back to the first; X 1 becomes 1000 and the
    // absent Y 0.
    item->ReadFromJson(3100, TJsonObject::parse(R"({"Layer":4,"Points":[{"X":1}]})"));
    EXPECT_EQ(item->Options(), TQDLayerOpts{});
    EXPECT_EQ(item->Layer(), label.GetLayer(1));
    EXPECT_EQ(item->GetColor(), 0u);
    EXPECT_EQ(item->GetID(), "");
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(1000, 0));

    auto* area = new TArea(&label);
    area->ReadFromJson(3100, TJsonObject::parse(R"({"Options":{"Visible":true,"Box":true}})"));
    EXPECT_EQ(area->Options(), TQDLayerOpts{TQDLayerOp::lopVisible});
    EXPECT_FALSE(area->GetFilled());
}

} // namespace
} // namespace qdx::test
