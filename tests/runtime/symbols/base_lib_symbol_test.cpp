/*
 * Pins down how a symbol and a library hold their data in memory and in the binary record. Lengths
 * given in the symbol's unit are stored as integers in thousandths of a millimetre, and drawing
 * turns them into pixels or millimetres. The record tests write to bytes, step through or change
 * them, and read them back with TBinaryReader, so they depend on the exact order and size of the
 * fields.
 */
#include "symbol_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/draw_target.h"
#include "runtime/core/errors.h"
#include "runtime/symbols/base_library.h"

#include <gtest/gtest.h>

namespace qdx {
namespace {

TEST(LibSymbolBase, BoundsWithoutPrimitivesStayUnset) {
    TQDXLibSymbol symbol;
    // These elements have no extent, so the bounds keep -1, the mark for unset.
    symbol.LineWidth(1).Path(true).Path(false);
    symbol.UpdateBounds();
    EXPECT_EQ(symbol.BLeft(), -1);
    EXPECT_EQ(symbol.BTop(), -1);
    EXPECT_EQ(symbol.BRight(), -1);
    EXPECT_EQ(symbol.BBottom(), -1);
}

TEST(LibSymbolBase, ListsAreOneBased) {
    TQDXLibSymbol symbol;
    symbol.Line(0, 0, 1, 1).LinkPoint(1, 2);
    // Index 0 and an index past the end give null, but a negative one throws. GetLink(0) instead
    // gives a link whose X is 0, and links gained by raising the count start at 0 as well.
    EXPECT_EQ(symbol.GetItem(0), nullptr);
    EXPECT_NE(symbol.GetItem(1), nullptr);
    EXPECT_EQ(symbol.GetItem(2), nullptr);
    EXPECT_THROW(symbol.GetItem(-1), ERangeError);
    EXPECT_EQ(symbol.GetLink(0).bX(), 0);
    EXPECT_EQ(symbol.GetLink(1).bY(), 2000);
    symbol.SetNumLinks(3);
    EXPECT_EQ(symbol.GetLink(3).bX(), 0);
    symbol.Clear();
    EXPECT_EQ(symbol.ItemsCount(), 0);
    EXPECT_EQ(symbol.NumLinks(), 0);
}

TEST(LibSymbolBase, NameIsTrimmed) {
    TQDXLibSymbol symbol;
    symbol.SetName(QStringLiteral("  Valve \t"));
    EXPECT_EQ(symbol.Name(), "Valve");
}

// A padded name in a binary record (the setter never writes one) reads as the JSON reader,
// which stores through the setter, reads it.
TEST(LibSymbolBase, PaddedNameReadsTrimmedFromBothFormats) {
    TQDXLibSymbol named;
    named.SetName(QStringLiteral("Valve"));
    QByteArray bytes = test::RecordOf(named);
    const int at = 2 + 1; // version, the empty GUID: the name's length byte
    // The new text has 9 bytes (two spaces, five letters, a space and a tab), hence its length
    // byte; the 6 bytes replaced are the old length byte and the five letters.
    bytes.replace(at, 6, QByteArrayLiteral("\x09  Valve \t"));
    TBinaryReader reader(bytes);
    EXPECT_EQ(TQDXLibSymbol::Read(reader)->Name(), "Valve");

    TJsonObject json = TJsonObject::parse(named.JsonDef().toStdString());
    json["Name"] = "  Valve \t";
    TQDXLibSymbol fromJson;
    QString text;
    ASSERT_TRUE(fromJson.ParseJson(json, text));
    EXPECT_EQ(fromJson.Name(), "Valve");
}

TEST(LibSymbolBase, DrawingScaleIsLeftOutOnlyInMillimetres) {
    struct Case {
        TQDXUnits units;
        bool notDrawScale;
        int32_t scale;
        float drawX;
        float mm;
    };
    const Case cases[] = {
        {TQDXUnits::unMM, true, 1, 96, 25.4f},  {TQDXUnits::unMM, true, 4, 96, 25.4f},
        {TQDXUnits::unMM, false, 4, 24, 6.35f}, {TQDXUnits::unCM, true, 2, 48, 12.7f},
        {TQDXUnits::unCM, true, 4, 24, 6.35f},
    };
    // 25400 is one inch, so 96 pixels at 96 dpi. At scale 4 a millimetre symbol stays at 96 with
    // notDrawScale set and drops to 24 without it, while a centimetre symbol drops to 24 even with
    // the flag set. The vertical dpi is twice the horizontal, so DrawY doubles.
    for (const Case& c : cases) {
        TQDXLibSymbol symbol;
        symbol.SetUnits(c.units);
        symbol.SetNotDrawScale(c.notDrawScale);
        TQDXBaseDraw draw;
        draw.SetDpix(96);
        draw.SetDpiy(192);
        draw.SetDrawScale(c.scale);
        EXPECT_FLOAT_EQ(symbol.DrawX(25400, draw), c.drawX) << c.scale;
        EXPECT_FLOAT_EQ(symbol.DrawY(25400, draw), 2 * c.drawX) << c.scale;
        EXPECT_EQ(symbol.PrintX(25400, draw), static_cast<int32_t>(c.drawX)) << c.scale;
        EXPECT_FLOAT_EQ(symbol.DrawMM(25400, draw), c.mm) << c.scale;
    }
}

TEST(LibSymbolBase, UnitsConvertLinksAndInsertPoint) {
    TQDXLibSymbol symbol;
    symbol.SetUnits(TQDXUnits::unYd);
    // The unit set at the time of the call decides the conversion: the link takes 1 yard as
    // 914000, and after the switch the insert point takes 0.5 inch as 12700.
    symbol.AddNewLink(1, 1);
    EXPECT_EQ(symbol.GetLink(1).bX(), 914000);
    EXPECT_EQ(symbol.GetLink(1).bY(), 914000);
    symbol.SetUnits(TQDXUnits::unINCH);
    symbol.SetInsertX(0.5f);
    EXPECT_EQ(symbol.BInsertX(), 12700);
    EXPECT_FLOAT_EQ(symbol.Draw(1, 300), 150);
    EXPECT_EQ(symbol.Print(2, 300), 0);
}

TEST(LibSymbolBase, RecordFieldsInOrder) {
    TQDXLibSymbol symbol;
    symbol.SetGuid(QStringLiteral("{G}"));
    symbol.SetUnits(TQDXUnits::unCM);
    // AddBaseLink takes stored integers: 1 and 2 come back unchanged below although the unit is
    // centimetres.
    symbol.AddBaseLink(1, 2);
    symbol.AddBaseLink(3, 4);
    symbol.AddBaseLink(-5, 6);
    const QByteArray bytes = test::RecordOf(symbol);
    TBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt16(), 1);
    EXPECT_EQ(reader.ReadString(), "{G}");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reader.ReadString(), "");
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt16(), 2);
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt16(), 3);
    for (const int32_t value : {1, 2, 3, 4, -5, 6})
        EXPECT_EQ(reader.ReadInt32(), value);
    EXPECT_EQ(reader.ReadInt32(), 0); // no elements
    EXPECT_TRUE(reader.AtEnd());
}

TEST(LibSymbolBase, UnitOutsideTheSevenFailsTheRead) {
    TQDXLibSymbol symbol;
    QByteArray bytes = test::RecordOf(symbol);
    bytes[2 + 4 + 1] = 9; // version, four empty strings, active: the units' low byte
    TBinaryReader reader(bytes);
    EXPECT_THROW(TQDXLibSymbol::Read(reader), EReadError);
}

TEST(LibSymbolBase, LibraryListAndRecord) {
    TQDXBaseLibrary library;
    library.SetCategory(QStringLiteral("Valves"));
    EXPECT_EQ(library.GetSymbol(1), nullptr);
    EXPECT_THROW(library.GetSymbol(-1), ERangeError);
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    library.WriteData(writer);
    TBinaryReader reader(bytes);
    // This read also moves the reader past the leading number, because ReadData starts with what
    // follows it.
    EXPECT_EQ(reader.ReadInt32(), 3100);
    TQDXBaseLibrary copy;
    copy.ReadData(reader);
    EXPECT_EQ(copy.Category(), "Valves");
}

} // namespace
} // namespace qdx
