// What one reader accepts, the other reader and both writers keep: numbers beyond their stored
// width, coordinates beyond the documented range and point counts beyond the record are refused
// by both formats, and binary -> JSON -> binary gives the same bytes.

#include "document_fixture.h"

#include "runtime/core/coord_range.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace qdx::test {
namespace {

// A small labelling document with one line, which the cases below spoil.
TJsonObject LineDocument() {
    TTestLabel label;
    label.AddBaseLine(1000, 2000, 3000, 4000);
    auto* counter = new TQDXCounter(&label);
    counter->SetName(QStringLiteral("Counter1"));
    return label.GetJson();
}

QByteArray BinaryThroughJson(TTestLabel& aLabel) {
    TTestLabel fromJson;
    fromJson.LoadFromJsonText(aLabel.GetJsonUtf8(false));
    return DocumentBytes(fromJson);
}

TEST(DocumentLimits, JsonBeyondWhatARecordHoldsIsRefusedNamingTheMember) {
    struct TCase {
        const char* Name;
        std::function<void(TJsonObject&)> Spoil;
        const char* Member;
    };
    const TCase cases[] = {
        {"internal number 1e30", [](TJsonObject& j) { j["Items"][0]["InID"] = 1e30; }, "\"InID\""},
        {"counter start at 2^63",
         [](TJsonObject& j) { j["Counters"][0]["NumFrom"] = 9223372036854775808.0; },
         "\"NumFrom\""},
        {"coordinate beyond the range",
         [](TJsonObject& j) { j["Items"][0]["Points"][1]["X"] = 1.0e13; }, "\"Points.X\""},
        {"coordinate of a float's range",
         [](TJsonObject& j) { j["Items"][0]["Points"][0]["Y"] = -1.0e300; }, "\"Points.Y\""},
        {"40,000 points",
         [](TJsonObject& j) {
             TJsonObject& points = j["Items"][0]["Points"];
             while (points.size() < 40000)
                 points.push_back(points[0]);
         },
         "\"Points\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TJsonObject json = LineDocument();
        c.Spoil(json);
        TTestLabel label;
        label.AddBasePoint(5, 5);
        const QByteArray before = DocumentBytes(label);
        try {
            label.LoadFromJson(json);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.Member))) << e.what();
        }
        EXPECT_EQ(DocumentBytes(label), before);
    }
}

// The bytes of a stored 64-bit number, as the binary writer puts them.
QByteArray Int64Bytes(int64_t aValue) {
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((static_cast<uint64_t>(aValue) >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(DocumentLimits, BinaryCoordinateBeyondTheRangeIsRefused) {
    // No setter stores such a coordinate: the record is spoilt where a known one stands.
    constexpr int64_t kMark = 123'456'789'012;
    for (const int64_t x : {kMaxCoord + 1, -kMaxCoord - 1, std::numeric_limits<int64_t>::min()}) {
        TTestLabel source;
        TQDXBaseItem* line = source.AddBaseLine(0, 0, 10, 10);
        line->SetBase(2, kMark, 0);
        QByteArray bytes;
        source.SaveToStream(bytes);
        ASSERT_EQ(bytes.count(Int64Bytes(kMark)), 1);
        bytes.replace(Int64Bytes(kMark), Int64Bytes(x));
        TTestLabel label;
        EXPECT_THROW(label.LoadFromStream(bytes), EReadError) << x;
        line->SetBase(2, x > 0 ? kMaxCoord : -kMaxCoord, 0);
        source.SaveToStream(bytes = {});
        EXPECT_NO_THROW(label.LoadFromStream(bytes));
    }
}

// Found by fuzzing: a symbol arc whose stored points lie near the ends of the 64-bit range
// overflowed the arc-centre products while the document was read.
TEST(DocumentLimits, SymbolCoordinatesBeyondTheRangeAreRefused) {
    QFile file(QStringLiteral("regression/symbol_arc_far.eti"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTestLabel label;
    const QByteArray before = DocumentBytes(label);
    EXPECT_THROW(label.LoadFromStream(file.readAll()), EReadError);
    EXPECT_EQ(DocumentBytes(label), before);
}

TEST(DocumentLimits, HighestInternalNumberLoadsAndTheNextStaysFree) {
    TJsonObject json = LineDocument();
    json["Items"].push_back(json["Items"][0]);
    json["Items"][0]["InID"] = std::numeric_limits<int32_t>::max();
    json["Items"][1]["InID"] = 1;
    TTestLabel source;
    source.LoadFromJson(json);
    for (const bool fromJson : {false, true}) {
        SCOPED_TRACE(fromJson);
        TTestLabel label;
        fromJson ? label.LoadFromJson(json) : label.LoadFromStream(DocumentBytes(source));
        // The numbers above the highest are spent: the lowest free ones follow.
        EXPECT_EQ(label.AddBaseLine(0, 0, 30, 30)->InID(), 2);
        EXPECT_EQ(label.AddBaseLine(0, 0, 40, 40)->InID(), 3);
    }
}

TEST(DocumentLimits, BinaryThroughJsonKeepsEveryByte) {
    TCsvFile csv;
    TTestLabel label;
    FillDocument(label, TQDXEditorMode::emLabelling, csv.Path());
    label.PrintInfo()->SetCopies(7);
    // Beyond a float's 24 bits: a float step moves it by one base unit.
    label.AddBaseLine(33'554'433, -33'554'433, kMaxCoord, -kMaxCoord);
    TJsonObject json = label.GetJson();
    // Values beyond the setters' limits: both readers hold them to the limits alike.
    json["Settings"]["TermSize"] = 0.0;
    json["Settings"]["LinkGap"] = -1.0;
    json["Layers"][1]["Options"]["Map"] = true;
    json["Layers"][1]["Mapping"] = {{"Provider", 1},
                                    {"Zoom", 17},
                                    {"Latitude", 48.1234567891},
                                    {"Longitude", -3.9876543219},
                                    {"ImgMarLeft", 500.0}};
    json["Measures"]["MarginLeft"] = 0.0;
    json["Measures"]["RowGap"] = -2.0;
    json["Measures"]["InnerCircle"] = 1.0e6;
    if (json.contains("DimStyles"))
        for (auto& style : json["DimStyles"]) {
            style["ExtSize"] = 10.0;
            style["ExtGap"] = 12.0;
            style["ArrowOpen"] = 99;
        }
    TTestLabel withMap;
    withMap.LoadFromJson(json);
    EXPECT_EQ(withMap.GetLayer(2)->BaseImgMarLeft(), label.SetVal(500.0f, true));
    EXPECT_EQ(withMap.Settings()->BaseTermSize(), 500);
    EXPECT_EQ(withMap.Settings()->BaseLinkGap(), 0);
    EXPECT_FLOAT_EQ(withMap.Measure()->GetDiHor(), 0.0f);

    const QByteArray bytes = DocumentBytes(withMap);
    TTestLabel binary;
    binary.LoadFromStream(bytes);
    EXPECT_EQ(ToHex(BinaryThroughJson(binary)), ToHex(bytes));
    EXPECT_EQ(binary.PrintInfo()->Copies(), 7);
    EXPECT_EQ(binary.GetLayer(2)->Latitude(), 48.1234567891);
}

TEST(DocumentLimits, SymbolWithAnEmptyGuidIsKeptAsTheBinaryReaderKeepsIt) {
    TJsonObject json = LineDocument();
    json["Symbols"] = TJsonArray::array({TJsonObject::parse(R"({"Version": 1, "Name": "S",
        "Category": "C", "ID": "", "Units": "mm", "InsertX": 0, "InsertY": 0, "Def": []})")});
    TTestLabel label;
    label.LoadFromJson(json);
    EXPECT_EQ(label.SymbolCount(), 1);
    EXPECT_TRUE(label.LoadWarnings().isEmpty());
}

TEST(DocumentLimits, JsonWithoutTheNewMembersReadsAsBefore) {
    TJsonObject json = LineDocument();
    json["PrintInfo"].erase("Copies");
    TTestLabel label;
    label.PrintInfo()->SetCopies(4);
    label.LoadFromJson(json);
    EXPECT_EQ(label.PrintInfo()->Copies(), 1);
}

TEST(DocumentLimits, UnknownKindInJsonIsSkippedAndReported) {
    TJsonObject json = LineDocument();
    TJsonObject unknown = json["Items"][0];
    unknown["Type"] = 120;
    json["Items"].push_back(unknown);
    TTestLabel label;
    label.LoadFromJson(json);
    EXPECT_EQ(label.GetItemsCount(), 1);
    ASSERT_EQ(label.LoadWarnings().size(), 1);
    EXPECT_EQ(label.LoadWarnings().front(), "Item of unknown type 120 left out");
}

} // namespace
} // namespace qdx::test
