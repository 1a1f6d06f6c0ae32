/*
 * Checks the elements that carry drawing state, such as pen, font, colour and line pattern, rather
 * than shapes. FromJson and ElementOf make an element and fetch it back by type, and the cases
 * compare it with what setters, the binary reader or JSON should have left. Two kinds of bad input
 * are told apart: a missing or mistyped member makes no element, while a font scale or line
 * pattern out of range is replaced by an allowed value.
 */
#include "symbol_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_styles.h"

#include <gtest/gtest.h>

namespace qdx {
namespace {

// Gives null when the element at that index, counted from 1, is of another type.
template <typename T> T* ElementOf(TQDXLibSymbol& aSymbol, int32_t aIndex = 1) {
    return dynamic_cast<T*>(aSymbol.GetItem(aIndex));
}

// Builds one element from a JSON element object; null when MakeSym refuses it.
template <typename T> T* FromJson(TQDXLibSymbol& aSymbol, const TJsonObject& aJson) {
    // Remembered so that a refusal can be shown to leave the symbol as it was.
    const int32_t before = aSymbol.ItemsCount();
    if (!TQDXBaseSym::MakeSym<T>(1, aJson, &aSymbol)) {
        EXPECT_EQ(aSymbol.ItemsCount(), before);
        return nullptr;
    }
    // A new element goes to the end of the list, so the count is also its index.
    return ElementOf<T>(aSymbol, aSymbol.ItemsCount());
}

// Constructing an element with a symbol as parent is enough to add it, which the count of 11
// confirms.
TEST(SymStyles, NewElementsHoldTheirDefaults) {
    TQDXLibSymbol symbol;
    auto* fill = new TQDXSymFill(&symbol);
    auto* round = new TQDXSymRoundCap(&symbol);
    auto* scalePen = new TQDXSymScalePen(&symbol);
    auto* bold = new TQDXSymBold(&symbol);
    auto* italic = new TQDXSymItalic(&symbol);
    auto* underline = new TQDXSymUnderline(&symbol);
    auto* path = new TQDXSymPath(&symbol);
    auto* name = new TQDXSymFontName(&symbol);
    auto* height = new TQDXSymFontHeight(&symbol);
    auto* pen = new TQDXSymPenWidth(&symbol);
    auto* back = new TQDXSymBColor(&symbol);
    EXPECT_EQ(symbol.ItemsCount(), 11);
    EXPECT_TRUE(fill->Fill() && bold->Bold() && italic->Italic() && underline->Underline());
    EXPECT_FALSE(round->Round() || scalePen->ScalePen() || path->Open());
    EXPECT_EQ(name->Name(), "Arial");
    // Sizes are held in thousandths of a millimetre, so these defaults are a font height of 1 mm
    // and a pen of 0.1 mm.
    EXPECT_EQ(height->BaseFontHeight(), 1000);
    EXPECT_EQ(pen->BasePenWidth(), 100);
    EXPECT_EQ(back->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(back->SymType(), TQDXSymEle::syBColor);
}

// The scale is held between 0.4 and 2: 5 becomes 2, 0.1 becomes 0.4 and 1.3 stays. Both readers
// must apply the same limits, or a loaded document could hold a scale the setter would never
// store.
TEST(SymStyles, FontScaleIsLimitedBySetterAndBothReaders) {
    TQDXLibSymbol symbol;
    auto* scale = new TQDXSymFontScale(&symbol);
    scale->SetFontScale(5);
    EXPECT_FLOAT_EQ(scale->Scale(), 2);
    scale->SetFontScale(0.1f);
    EXPECT_FLOAT_EQ(scale->Scale(), 0.4f);
    scale->SetFontScale(1.3f);
    EXPECT_FLOAT_EQ(scale->Scale(), 1.3f);

    QByteArray bytes;
    TBinaryWriter writer(bytes);
    // Only the value goes into the stream, as the template argument of Read already names the
    // kind.
    writer.WriteSingle(7.5f);
    TBinaryReader reader(bytes);
    TQDXBaseSym::Read<TQDXSymFontScale>(&symbol, 1, reader);
    // Read alike from both formats.
    EXPECT_FLOAT_EQ(ElementOf<TQDXSymFontScale>(symbol, 2)->Scale(), 2);

    auto* json = FromJson<TQDXSymFontScale>(symbol, {{"Type", "FontScale"}, {"FontScale", 7.5}});
    ASSERT_NE(json, nullptr);
    EXPECT_FLOAT_EQ(json->Scale(), 2);
}

// 0.25 mm is held as 250 and must come out as 0.25 again, with no rounding left in the text.
TEST(SymStyles, PenWidthInMillimetres) {
    TQDXLibSymbol symbol;
    auto* pen = FromJson<TQDXSymPenWidth>(symbol, {{"Type", "PenWidth"}, {"PenWidth", 0.25}});
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->BasePenWidth(), 250);
    TJsonObject jo = TJsonObject::object();
    pen->WriteJson(jo);
    EXPECT_EQ(jo.dump(), R"({"Type":"PenWidth","PenWidth":0.25})");
}

// The channels may sit in a Color object or directly beside Type. R, G and B are required and must
// fit a byte, so 257 is refused rather than wrapped to 1. A missing A means opaque, giving
// 0xFFFF0000 for pure red, whereas an A of 0 is kept as fully transparent.
TEST(SymStyles, ColourFromNestedOrFlatMembers) {
    struct Case {
        const char* json;
        bool made;
        TAlphaColor color;
    };
    const Case cases[] = {
        {R"({"Type":"FontColor","Color":{"R":255,"G":0,"B":0}})", true, 0xFFFF0000},
        {R"({"Type":"ForeColor","R":0,"G":128,"B":0,"A":128})", true, 0x80008000},
        {R"({"Type":"ForeColor","R":257,"G":0,"B":1})", false, 0},
        {R"({"Type":"ForeColor","R":1,"G":0,"B":1,"A":0})", true, 0x00010001},
        {R"({"Type":"FillColor","R":1,"G":2})", false, 0},
        {R"({"Type":"FillColor"})", false, 0},
        {R"({"Type":"FillColor","Color":{"R":"red"}})", false, 0},
        {R"({"Type":"FillColor","Color":5})", false, 0},
    };
    for (const Case& c : cases) {
        TQDXLibSymbol symbol;
        // The template argument picks the class here, so objects with different Type names are all
        // read as the same colour class.
        auto* color = FromJson<TQDXSymBColor>(symbol, TJsonObject::parse(c.json));
        ASSERT_EQ(color != nullptr, c.made) << c.json;
        if (color != nullptr) {
            EXPECT_EQ(color->Color(), c.color) << c.json;
            TJsonObject jo = TJsonObject::object();
            color->WriteJson(jo);
            // Writing and reading back must keep the alpha too, including 0 and 128.
            EXPECT_EQ(FromJson<TQDXSymBColor>(symbol, jo)->Color(), c.color) << c.json;
        }
    }
}

// Values are not converted between JSON types: 1 is no boolean, 1.5 no integer and 12 no string.
TEST(SymStyles, MemberMissingOrOfTheWrongKindMakesNothing) {
    const char* cases[] = {
        R"({"Type":"PenWidth"})",
        R"({"Type":"PenWidth","PenWidth":"thin"})",
        R"({"Type":"Fill","Fill":1})",
        R"({"Type":"LineType","LineType":1.5})",
        R"({"Type":"FontName","FontName":12})",
    };
    for (const char* text : cases) {
        TQDXLibSymbol symbol;
        const TJsonObject json = TJsonObject::parse(text);
        const QString type = QString::fromStdString(json["Type"].get<std::string>());
        // Goes through the lookup by name, unlike FromJson, which names the class directly.
        EXPECT_FALSE(SymKindOf(type)->MakeSym(1, json, &symbol)) << text;
        EXPECT_EQ(symbol.ItemsCount(), 0) << text;
    }
}

// The pattern follows a leading number in the record, both as 32-bit integers. A pattern number
// with no meaning, such as 12, still makes the element but draws as a solid line.
TEST(SymStyles, LineTypeRecordAndUnknownPattern) {
    TQDXLibSymbol symbol;
    symbol.LineType(TQDLineType::ii411);
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    symbol.GetItem(1)->WriteData(writer);
    TBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 6);
    EXPECT_EQ(reader.ReadInt32(), 11);

    auto* json = FromJson<TQDXSymLineType>(symbol, {{"Type", "LineType"}, {"LineType", 12}});
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->LineType(), TQDLineType::iiSolid);
}

} // namespace
} // namespace qdx
