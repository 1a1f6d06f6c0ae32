/*
 * Covers how a symbol is built, checked, measured and stored. JSON definitions go through
 * ParseJson, which returns false with a message in its text argument, while the building calls
 * throw on the bad arguments tried here. Symbols also pass through the bounds calculation, the
 * binary record, JSON and Clone. Round trips are compared as record bytes, so a change in the
 * order or size of a stored field shows up at once.
 */
#include "symbol_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/errors.h"
#include "runtime/symbols/base_sym.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qdx {
namespace {

// A complete definition that parses, with one line element and centimetres as its unit. It is
// built anew on each call, so a test can remove or add members without affecting another.
TJsonObject Definition() {
    return TJsonObject::parse(R"({"Version":1,"Name":"N","Category":"C","ID":"{I}","Units":"cm",
        "InsertX":1.5,"InsertY":2,"Def":[{"Type":"Line","X1":0,"Y1":0,"X2":1,"Y2":1}]})");
}

TEST(LibSymbolJson, FirstMissingPartIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"Version", "Version property not defined"},   {"Name", "Name property not defined"},
        {"Category", "Category property not defined"}, {"ID", "ID property not defined"},
        {"Units", "Units property not defined"},       {"InsertX", "InsertX property not defined"},
        {"InsertY", "InsertY property not defined"},   {"Def", "Def list not defined"},
    };
    for (const auto& [member, message] : cases) {
        TJsonObject json = Definition();
        json.erase(member);
        TQDXLibSymbol symbol;
        QString text;
        EXPECT_FALSE(symbol.ParseJson(json, text)) << member;
        EXPECT_EQ(text, message);
    }
}

TEST(LibSymbolJson, ElementObjectsByType) {
    struct Case {
        TJsonObject element;
        bool ok;
        const char* message;
        int32_t elements;
    };
    const Case cases[] = {
        {{{"Type", "Star"}, {"R", 1}}, true, "", 1},
        {{{"Type", "circle"}, {"CX", 0}, {"CY", 0}, {"R", 1}}, true, "", 2},
        {{{"X1", 0}}, false, "Type property not defined", 1},
        {{{"Type", "Circle"}, {"CX", 0}}, false, "Circle element wrong defined", 1},
        {{{"Type", "fillcolor"}}, false, "FillColor element wrong defined", 1},
    };
    for (const Case& c : cases) {
        TJsonObject json = Definition();
        json["Def"].push_back(c.element);
        // The path after the element under test shows whether parsing went on. An unknown type
        // such as Star is skipped and the path still arrives (1 + 1 elements); a wrong element
        // stops the parse, leaving only the line read before it.
        json["Def"].push_back({{"Type", "Path"}, {"Path", true}});
        TQDXLibSymbol symbol;
        QString text;
        EXPECT_EQ(symbol.ParseJson(json, text), c.ok) << c.element.dump();
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(symbol.ItemsCount(), c.elements + (c.ok ? 1 : 0)) << c.element.dump();
    }
}

TEST(LibSymbolJson, DefinitionMembersAndLinks) {
    TJsonObject json = Definition();
    json["Note"] = "kept";
    json["Links"] = {{{"X", 5}, {"Y", -6}}};
    TQDXLibSymbol symbol;
    QString text;
    ASSERT_TRUE(symbol.ParseJson(json, text));
    EXPECT_EQ(symbol.Units(), TQDXUnits::unCM);
    // InsertX is in the symbol's unit, so 1.5 cm becomes 15000, while the links in JSON are stored
    // integers and -6 stays -6.
    EXPECT_EQ(symbol.BInsertX(), 15000);
    EXPECT_EQ(symbol.Note(), "kept");
    ASSERT_EQ(symbol.NumLinks(), 1);
    EXPECT_EQ(symbol.GetLink(1).bY(), -6);
    EXPECT_EQ(symbol.BRight(), 10000);

    json.erase("Links");
    // An unknown unit falls back to millimetres instead of failing, and a definition without Links
    // is accepted, unlike one without Def.
    json["Units"] = "furlong";
    TQDXLibSymbol plain;
    ASSERT_TRUE(plain.ParseJson(json, text));
    EXPECT_EQ(plain.Units(), TQDXUnits::unMM);
    EXPECT_EQ(plain.NumLinks(), 0);
}

TEST(LibSymbolBuild, OpenPathTakesOnlyOutlineParts) {
    TQDXLibSymbol symbol;
    // While a path is open, the circle, the second opening and the polygon are dropped silently.
    // The polygon has an odd number of values, yet nothing is thrown, so the open path is checked
    // before the arguments.
    symbol.Path(true).Circle(0, 0, 1).Path(true).Line(0, 0, 1, 1).Polygon({1, 2, 3}).Path(false);
    ASSERT_EQ(symbol.ItemsCount(), 3);
    EXPECT_EQ(symbol.GetItem(1)->SymType(), TQDXSymEle::syPath);
    EXPECT_EQ(symbol.GetItem(2)->SymType(), TQDXSymEle::syLine);
    EXPECT_EQ(symbol.GetItem(3)->SymType(), TQDXSymEle::syPath);
    // Closing is recorded as an element even when no path is open.
    symbol.Path(false);
    EXPECT_EQ(symbol.ItemsCount(), 4);
}

TEST(LibSymbolBuild, RefusedArguments) {
    TQDXLibSymbol symbol;
    try {
        symbol.Polyline({1, 2, 3, 4, 5});
        FAIL();
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "Need even number of values");
    }
    EXPECT_THROW(symbol.Polygon({1}), EQDXError);
    // 65536 values are 32768 points, one more than a signed 16-bit count can hold. The refusals
    // add nothing, so the symbol stays empty.
    EXPECT_THROW(symbol.Bezier(std::vector<float>(2 * 32768, 0), false),
                 EArgumentOutOfRangeException);
    EXPECT_EQ(symbol.ItemsCount(), 0);
    try {
        TQDXLibSymbol::AddSymbol({}, {}, {}, static_cast<TQDXUnits>(7), 0, 0);
        FAIL();
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "Unit not available for symbol definition");
    }
}

TEST(LibSymbolBuild, NewSymbolHasAnUpperCaseGuidInBraces) {
    const auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral(" Tap "), QStringLiteral("C"),
                                                 QStringLiteral("n"), TQDXUnits::unINCH, 1, 2);
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(symbol->Guid()).hasMatch()) << symbol->Guid().toStdString();
    EXPECT_EQ(symbol->Name(), "Tap");
    EXPECT_EQ(symbol->BInsertY(), 50800);
    EXPECT_NE(symbol->Guid(), TQDXLibSymbol::AddSymbol({}, {}, {}, TQDXUnits::unMM, 0, 0)->Guid());
}

TEST(LibSymbolRecord, ElementCountBeforeTheFirstElement) {
    TQDXLibSymbol symbol;
    // The element count is the last 4 bytes of an empty record, which gives its offset before
    // elements are added.
    const qsizetype base = test::RecordOf(symbol).size() - 4;
    for (int i = 0; i < 300; ++i)
        symbol.LineWidth(0.1f);
    const QByteArray bytes = test::RecordOf(symbol);
    TBinaryReader reader(bytes);
    reader.Seek(base);
    EXPECT_EQ(reader.ReadInt32(), 300);
    // The first element follows directly: its kind code 0, then the width 0.1 mm as 100.
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt32(), 100);
}

TEST(LibSymbolRecord, UnknownElementCodeFailsTheRead) {
    TQDXLibSymbol symbol;
    symbol.Line(0, 0, 1, 1);
    QByteArray bytes = test::RecordOf(symbol);
    // A line's code takes 4 bytes and 32 more follow it, so stepping back 36 from the end finds
    // the low byte of the code.
    const qsizetype code = bytes.size() - 4 * 8 - 4;
    for (const char low : {char(24), char(0xFF)}) {
        bytes[code] = low;
        TBinaryReader reader(bytes);
        EXPECT_THROW(TQDXLibSymbol::Read(reader), EReadError) << int(low);
    }
    bytes[code] = 13;
    bytes[code + 1] = 1; // only the low byte names the kind
    TBinaryReader reader(bytes);
    EXPECT_EQ(TQDXLibSymbol::Read(reader)->ItemsCount(), 1);
}

TEST(LibSymbolBounds, CircleAtTheOrigin) {
    TQDXLibSymbol symbol;
    symbol.Circle(0, 0, 5);
    symbol.UpdateBounds();
    // The translation comes out equal to the left and top bounds, so UpdateBounds has to run
    // first.
    symbol.AdjustTranslate();
    EXPECT_EQ(symbol.BLeft(), -5000);
    EXPECT_EQ(symbol.BTop(), -5000);
    EXPECT_EQ(symbol.BRight(), 5000);
    EXPECT_EQ(symbol.BBottom(), 5000);
    EXPECT_EQ(symbol.BTX(), -5000);
    EXPECT_EQ(symbol.BTY(), -5000);
    EXPECT_FLOAT_EQ(symbol.TX(), -5);
}

TEST(LibSymbolBounds, EveryPrimitiveOffersItsReach) {
    const auto symbol = test::EveryKindSymbol();
    symbol->UpdateBounds();
    symbol->AdjustTranslate();
    EXPECT_EQ(symbol->BLeft(), -4000);  // ellipse
    EXPECT_EQ(symbol->BTop(), -4000);   // line start
    EXPECT_EQ(symbol->BRight(), 5000);  // line end
    EXPECT_EQ(symbol->BBottom(), 6000); // line end
    EXPECT_EQ(symbol->BTX(), -4000);
}

TEST(LibSymbolRoundTrip, JsonBinaryAndCloneKeepEveryKind) {
    const auto symbol = test::EveryKindSymbol();
    ASSERT_EQ(symbol->ItemsCount(), 24 + 2);
    const QByteArray record = test::RecordOf(*symbol);

    TQDXLibSymbol fromJson;
    QString text;
    ASSERT_TRUE(fromJson.ParseJson(TJsonObject::parse(symbol->JsonDef().toStdString()), text));
    EXPECT_EQ(test::RecordOf(fromJson), record);
    EXPECT_EQ(fromJson.JsonDef(), symbol->JsonDef());

    TBinaryReader reader(record);
    const auto fromRecord = TQDXLibSymbol::Read(reader);
    // Bytes left over here would be taken for the start of whatever follows the symbol in a longer
    // stream.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(test::RecordOf(*fromRecord), record);

    const auto clone = symbol->Clone();
    EXPECT_EQ(test::RecordOf(*clone), record);
    EXPECT_EQ(clone->Note(), "two-way");
    // Equal bytes would also hold for a clone that shares its elements; the differing pointers
    // show that it has its own.
    EXPECT_NE(clone->GetItem(1), symbol->GetItem(1));
}

} // namespace
} // namespace qdx
