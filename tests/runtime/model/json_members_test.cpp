// Every member of every JSON record is read at the width of its binary twin: a member of the
// wrong JSON type, or a number the binary record could not hold, fails the load with the member
// named and leaves the document as it was.

#include "document_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::test {
namespace {

using TPointer = TJsonObject::json_pointer;

// A member under a JSON pointer (items by their "TypeName"), a value of the wrong JSON type and,
// where the member has a range, a number outside it (null for none).
struct TMemberCase {
    std::string Path;
    TJsonObject Wrong;
    TJsonObject OutOfRange;
};

// A default-made JSON value is null, which ExpectRefused skips; null itself can therefore not
// serve as a test value.
const TJsonObject kNone;
const TJsonObject kText = "x";
// A colour channel holds 0 to 255, so 256 is the first value too large.
const TJsonObject kColour = {{"R", 256}};
constexpr double kHugeLength = 1e12;
// 2 to the power of 31, one more than a signed 32-bit number can hold. The lowest such number is
// -kPast32, so -kPast32 - 1 is the first one too small.
constexpr int64_t kPast32 = 2147483648;

std::vector<TMemberCase> DocumentCases() {
    return {{"/Version", kText, kPast32},
            {"/EditorMode", kText, 4},
            {"/Units", kText, 7},
            {"/Angle", kText, 4}};
}

std::vector<TMemberCase> MeasureCases(bool aDrawing) {
    std::vector<TMemberCase> cases;
    for (const char* text : {"LabelName", "Author", "Note", "PaperName", "Format"})
        cases.push_back({text, 1, kNone});
    for (const char* flag : {"ContinousPaper", "IncludeUnit"})
        cases.push_back({flag, kText, kNone});
    for (const char* length : {"PaperWidth", "PaperHeight", "LabelWidth", "LabelHeight",
                               "MarginLeft", "MarginTop", "RowGap", "ColumnGap", "InnerCircle"})
        cases.push_back({length, kText, kHugeLength});
    cases.push_back({"Rows", kText, kPast32});
    // A fraction counts as the wrong type for a whole number: 1.5 must be refused, not rounded to
    // 2 or cut to 1.
    cases.push_back({"Columns", 1.5, kPast32});
    // The paper size is held to signed 16 bits and the label type to one byte; 32767 and 255 still
    // load in the edge test at the end.
    cases.push_back({"PaperSize", kText, 32768});
    cases.push_back({"LabelType", kText, 256});
    if (aDrawing) {
        for (const char* text : {"Promoter", "Project", "Title", "Date"})
            cases.push_back({text, 1, kNone});
        cases.push_back({"DrawScale", kText, kPast32});
        cases.push_back({"PlanNumber", kText, -kPast32 - 1});
    }
    for (TMemberCase& c : cases)
        c.Path = "/Measures/" + c.Path;
    return cases;
}

std::vector<TMemberCase> PartCases() {
    return {
        {"/BackSurface/Color", kText, kColour},
        {"/BackSurface/ToColor", 5, TJsonObject{{"A", -1}}},
        {"/BackSurface/Print", kText, kNone},
        {"/BackSurface/FileNameImg", 1, kNone},
        {"/BackSurface/Style", kText, kPast32},
        {"/Settings/TermColor", kText, kColour},
        {"/Settings/FillTermColor", kText, kColour},
        {"/Settings/TermSize", kText, kHugeLength},
        {"/Settings/LinkGap", kText, -kHugeLength},
        {"/PrintInfo/NumLabels", kText, kPast32},
        {"/PrintInfo/Repetition", kText, kPast32},
        {"/PrintInfo/PrinterOrientation", kText, 256},
    };
}

// The data record and its lists, in a labelling document.
std::vector<TMemberCase> DataCases() {
    // Index 0 needs at least one entry in each of these lists of the filled document; otherwise
    // ExpectRefused stops at its check for the parent.
    return {
        {"/Data/DataType", kText, 5},
        {"/Data/LinkData", kText, kNone},
        {"/Data/DataSource", 1, kNone},
        {"/Data/FieldRepeat", 1, kNone},
        {"/Data/SaveJson", kText, kNone},
        {"/Data/DataJson", 1, kNone},
        {"/Data/CsvFileName", 1, kNone},
        {"/Data/CsvHeader", kText, kNone},
        {"/Data/CsvSeparator", kText, 99},
        {"/Data/CsvQuote", kText, 99},
        {"/Data/CsvFields/0/Name", 1, kNone},
        {"/Data/CsvFields/0/Caption", 1, kNone},
        {"/Data/CsvFields/0/FieldType", kText, 99},
        {"/Data/ValList/0/Name", 1, kNone},
        {"/Data/ValList/0/Values", 1, kNone},
        {"/Data/ListAsk/0/AskType", kText, 4},
        {"/Data/ListAsk/0/Name", 1, kNone},
        {"/Data/ListAsk/0/Question", 1, kNone},
    };
}

// The second layer, with a picture and a map so that both blocks are read.
std::vector<TMemberCase> LayerCases() {
    // ZPos is held to unsigned 16 bits (65535 loads, 65536 does not) and Zoom to signed 16 bits
    // (-32768 loads, 32768 does not).
    std::vector<TMemberCase> cases = {
        {"Name", 1, kNone},
        {"Color", kText, kColour},
        {"BackColor", kText, kColour},
        {"Fill", kText, kNone},
        {"ZPos", kText, 65536},
        {"Options/Visible", kText, kNone},
        {"Font/Name", 1, kNone},
        {"Font/Bold", kText, kNone},
        {"Font/FontHeight", kText, kHugeLength},
        {"Font/FontColor", kText, kColour},
        {"LineType", kText, kPast32},
        {"PenWidth", kText, kHugeLength},
        {"Mapping/Provider", kText, kPast32},
        {"Mapping/Zoom", kText, 32768},
        {"Mapping/Latitude", kText, kNone},
        {"Mapping/ShowMapCenter", kText, kNone},
    };
    for (const char* picture : {"Image", "Mapping"}) {
        const std::string at = std::string(picture) + "/";
        cases.push_back({at + "File", 1, kNone});
        cases.push_back({at + "ImageType", kText, 32768});
        cases.push_back({at + "Embeded", kText, kNone});
        cases.push_back({at + "ImgMarLeft", kText, kHugeLength});
        cases.push_back({at + "ImgMarBottom", kText, -kHugeLength});
    }
    for (TMemberCase& c : cases)
        c.Path = "/Layers/1/" + c.Path;
    return cases;
}

// The second dimension style and the first counter, in a drawing.
std::vector<TMemberCase> StyleAndCounterCases() {
    std::vector<TMemberCase> cases = {
        {"ID", kText, 32768},
        {"Name", 1, kNone},
        {"DimColor", kText, kColour},
        {"HeadColor", kText, kColour},
        {"DimLineType", kText, 12},
        {"ExtLineType", kText, -1},
        {"HeadType", kText, 99},
        {"TextPos", kText, 6},
        {"RadialStyle", kText, 99},
        {"Unit", kText, 7},
        {"Format", 1, kNone},
        {"Suffix", 1, kNone},
        {"Font/Italic", kText, kNone},
        {"Font/FontHeight", kText, kHugeLength},
        {"DimPenWidth", kText, kHugeLength},
        {"ArrowOpen", kText, 32768},
        {"ExtGap", kText, -kHugeLength},
    };
    // This must run before the counters are appended: their paths are complete already, and a
    // second prefix would point nowhere.
    for (TMemberCase& c : cases)
        c.Path = "/DimStyles/1/" + c.Path;
    // 2 to the power of 63 is one more than a signed 64-bit number holds. JSON can still carry it
    // as an unsigned one, so the value reaches the reader intact and has to be refused there.
    const std::vector<TMemberCase> counter = {
        {"/Counters/0/Name", 1, kNone},
        {"/Counters/0/NumFrom", kText, TJsonObject(uint64_t{1} << 63)},
        {"/Counters/0/NumTo", 2.5, TJsonObject(uint64_t{1} << 63)},
        {"/Counters/0/Step", kText, kPast32},
        {"/Counters/0/Repeat", kText, 32768},
        {"/Counters/0/Before", 1, kNone},
    };
    cases.insert(cases.end(), counter.begin(), counter.end());
    return cases;
}

// Members every item kind reads, then each kind's own; "@Kind" stands for the item's index.
std::vector<TMemberCase> ItemCases() {
    // The index behind /Items/ depends on the document, so the kind stands in for it until Resolve
    // looks it up.
    std::vector<TMemberCase> cases;
    for (const char* kind : {"@Line", "@Rectangle", "@Point"}) {
        const std::string at = std::string("/Items/") + kind + "/";
        const std::vector<TMemberCase> common = {
            {"InID", kText, kPast32},     {"ID", 1, kNone},
            {"Layer", kText, 32768},      {"Angle", kText, 256},
            {"Color", kText, kColour},    {"PenWidth", kText, kHugeLength},
            {"Options/Print", 1, kNone},  {"Points/0/X", kText, 1e30},
            {"Points/1/Y", kText, -1e30}, {"Points", kText, kNone},
        };
        // A point item is not tried at Points/1/Y, which lies in a second point: the parent has to
        // exist for a case to run.
        for (const TMemberCase& c : common)
            if (std::string(kind) != "@Point" || c.Path != "Points/1/Y")
                cases.push_back({at + c.Path, c.Wrong, c.OutOfRange});
    }
    cases.push_back({"/Items/@Line/LineType", kText, kPast32});
    cases.push_back({"/Items/@Rectangle/LineType", kText, -kPast32 - 1});
    cases.push_back({"/Items/@Rectangle/Radio", kText, kHugeLength});
    cases.push_back({"/Items/@Rectangle/Filled", kText, kNone});
    cases.push_back({"/Items/@Rectangle/FillColor", kText, kColour});
    cases.push_back({"/Items/@Line/Type", kText, kPast32});
    return cases;
}

class JsonMembers : public testing::Test {
protected:
    // fLabel is the target of every refused load in a test; its bytes and its JSON are kept as the
    // state that each failure must leave behind.
    void SetUp() override {
        FillDocument(fLabel, TQDXEditorMode::emLabelling, fCsv.Path());
        fBefore = DocumentBytes(fLabel);
        fJsonBefore = fLabel.GetJson().dump();
    }

    // A labelling or drawing document whose second layer holds a picture and a map.
    TJsonObject Good(TQDXEditorMode aMode) {
        TTestLabel source;
        FillDocument(source, aMode, fCsv.Path());
        TJsonObject json = source.GetJson();
        json["Layers"][1]["Options"]["Image"] = true;
        json["Layers"][1]["Options"]["Map"] = true;
        // The blocks are replaced by small ones. A member absent here, such as ImageType, is added
        // by the case that tests it.
        json["Layers"][1]["Image"] = {{"File", ""}, {"ImgMarLeft", 1}};
        json["Layers"][1]["Mapping"] = {{"Zoom", 3}, {"Latitude", 1.5}};
        return json;
    }

    // The JSON pointer of a case's path, with "@Kind" replaced by the index of that item.
    static std::string Resolve(const TJsonObject& aJson, const std::string& aPath,
                               std::string& aItemID) {
        // For /Items/@Line/Color with the first line at index 2, at is 7, end is 12, kind is Line
        // and the result is /Items/2/Color. A path without @ comes back unchanged and leaves
        // aItemID as it was.
        const size_t at = aPath.find('@');
        if (at == std::string::npos) return aPath;
        const size_t end = aPath.find('/', at);
        const std::string kind = aPath.substr(at + 1, end - at - 1);
        const TJsonArray& items = aJson["Items"];
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["TypeName"] == kind) {
                aItemID = items[i]["ID"].get<std::string>();
                return aPath.substr(0, at) + std::to_string(i) + aPath.substr(end);
            }
        ADD_FAILURE() << "no item of kind " << kind;
        return aPath;
    }

    // Tries the values of each case one at a time against fLabel. Each starts from a fresh copy of
    // the good JSON, so a load meets a single wrong member and the error can be traced to it. The
    // load has to throw EReadError; another type of exception is not caught here and fails the
    // test.
    void ExpectRefused(const TJsonObject& aGood, const std::vector<TMemberCase>& aCases) {
        for (const TMemberCase& c : aCases) {
            std::string itemID;
            const std::string path = Resolve(aGood, c.Path, itemID);
            const std::string member = path.substr(path.rfind('/') + 1);
            for (const TJsonObject* value : {&c.Wrong, &c.OutOfRange}) {
                if (value->is_null()) continue;
                SCOPED_TRACE(path + " = " + value->dump());
                TJsonObject bad = aGood;
                // The parent must exist: the assignment below creates a missing last member, but
                // should not invent the block around it. A failed ASSERT leaves this function, so
                // the remaining cases are not run.
                ASSERT_TRUE(bad.contains(TPointer(path.substr(0, path.rfind('/')))));
                bad[TPointer(path)] = *value;
                try {
                    fLabel.LoadFromJson(bad);
                    ADD_FAILURE() << "loaded";
                } catch (const EReadError& e) {
                    const std::string text = e.Text().toStdString();
                    // The closing quote is part of the match, so a message that names Units does
                    // not pass for Unit.
                    EXPECT_NE(text.find(member + "\""), std::string::npos) << text;
                    // For ID the wrong value has taken the place of the item's own ID, so the
                    // message cannot be held to it; Type is exempt as well.
                    if (!itemID.empty() && member != "ID" && member != "Type") {
                        EXPECT_NE(text.find(itemID), std::string::npos) << text;
                    }
                }
                // fLabel is used again for the next value, so a load that changed anything would
                // spoil the following cases too. The JSON is compared as well because the number
                // of labels is not in the binary record.
                EXPECT_EQ(DocumentBytes(fLabel), fBefore);
                EXPECT_EQ(fLabel.GetJson().dump(), fJsonBefore);
            }
        }
    }

    // Declared before fLabel and so destroyed after it: the file object outlives the label that
    // was filled with its path.
    TCsvFile fCsv;
    TTestLabel fLabel;
    QByteArray fBefore;
    std::string fJsonBefore;
};

TEST_F(JsonMembers, TheGoodDocumentsLoad) {
    // If this fails, the refusals below prove little, as the error could lie in the good document
    // rather than in the member under test.
    for (TQDXEditorMode mode : {TQDXEditorMode::emLabelling, TQDXEditorMode::emDrawing}) {
        TTestLabel label;
        EXPECT_NO_THROW(label.LoadFromJson(Good(mode))) << Ord(mode);
    }
}

TEST_F(JsonMembers, DocumentAndSheetMembers) {
    ExpectRefused(Good(TQDXEditorMode::emLabelling), DocumentCases());
    ExpectRefused(Good(TQDXEditorMode::emLabelling), MeasureCases(false));
    ExpectRefused(Good(TQDXEditorMode::emDrawing), MeasureCases(true));
}

TEST_F(JsonMembers, BackgroundSettingsAndPrintInfoMembers) {
    ExpectRefused(Good(TQDXEditorMode::emLabelling), PartCases());
}

TEST_F(JsonMembers, DataRecordAndListMembers) {
    ExpectRefused(Good(TQDXEditorMode::emLabelling), DataCases());
}

TEST_F(JsonMembers, LayerAndMappingMembers) {
    ExpectRefused(Good(TQDXEditorMode::emLabelling), LayerCases());
}

TEST_F(JsonMembers, DimensionStyleAndCounterMembers) {
    ExpectRefused(Good(TQDXEditorMode::emDrawing), StyleAndCounterCases());
}

TEST_F(JsonMembers, ItemMembersNameTheItem) {
    ExpectRefused(Good(TQDXEditorMode::emLabelling), ItemCases());
}

// Values at the edges of their stored widths, and ordinals the binary readers map, load; the
// document then reads the same through binary and back.
TEST_F(JsonMembers, EdgeValuesSurviveJsonBinaryJson) {
    TJsonObject json = Good(TQDXEditorMode::emLabelling);
    std::string id;
    // Paths are resolved against json itself, so @Line finds the line's place in this document;
    // the ID that Resolve hands back is not needed.
    const auto at = [&](const std::string& aPath) { return TPointer(Resolve(json, aPath, id)); };
    // These values fit their stored width, whatever they mean: Angle 255 is the largest byte, Zoom
    // -32768 the smallest signed 16-bit number, Layer 32767 the largest.
    json[at("/Items/@Line/Angle")] = 255;
    json[at("/Items/@Line/LineType")] = 300;
    json[at("/Items/@Line/Layer")] = 32767;
    json[at("/Items/@Rectangle/LineType")] = -1;
    json[at("/Layers/1/ZPos")] = 65535;
    json[at("/Layers/1/LineType")] = 257;
    json[at("/Layers/1/Mapping/Provider")] = 99;
    json[at("/Layers/1/Mapping/Zoom")] = -32768;
    json[at("/Measures/PaperSize")] = 32767;
    json[at("/Measures/LabelType")] = 255;
    json[at("/BackSurface/Style")] = 99;
    json[at("/PrintInfo/PrinterOrientation")] = 255;

    // The number of labels lives in the JSON record only.
    const auto withoutLabelCount = [](TJsonObject aJson) {
        aJson["PrintInfo"].erase("NumLabels");
        return aJson.dump();
    };
    TTestLabel label;
    label.LoadFromJson(json);
    // The reference is what the label wrote after loading, not the input, since reading may
    // already have mapped an unknown ordinal or layer to another value. The binary round trip must
    // then give back the same JSON and the same bytes.
    const std::string text = withoutLabelCount(label.GetJson());
    const QByteArray bytes = DocumentBytes(label);
    TTestLabel binary;
    binary.LoadFromStream(bytes);
    EXPECT_EQ(withoutLabelCount(binary.GetJson()), text);
    EXPECT_EQ(DocumentBytes(binary), bytes);
}

} // namespace
} // namespace qdx::test
