// The poly text: runs, their resolved texts and bindings, the size couplings, records, the
// encodings and the SVG output, read back by librsvg and ZXing-C++.

#include "barcode_2d_fixture.h"
#include "kind_suite.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/data/dataset.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/items/poly_text.h"
#include "support/sqlite_file.h"

#include <QRegularExpression>
#include <memory>

namespace qdx::test {
namespace {

// A poly text anchored at (20, 20) mm, as the headless factory makes it.
TQDXBasePoly* MakePoly(TKindsLabel& aLabel, TQDXPolyType aType = TQDXPolyType::poText) {
    auto* poly = dynamic_cast<TQDXBasePoly*>(aLabel.CreateItem(TQDXItemType::itPolyText));
    // Both points start on the anchor; point 2 moves away once the size of the content has been
    // calculated.
    Place(*poly, {{20000, 20000}, {20000, 20000}});
    poly->SetPolyType(aType);
    return poly;
}

// The label recalculates what its items asked for when a batch ends.
void PolyRecalc(TKindsLabel& aLabel) {
    // The object lives to the end of the function, and its destructor closes the batch; that is
    // the moment the recalculation runs.
    TQDXUpdateBatch batch(aLabel, false);
}

// Adds one unbound run for each text, turns the item and recalculates once, so sizes and modules
// belong to the finished code. A test that changes a run's text afterwards has to call PolyRecalc
// itself.
TQDXBasePoly* MakeCoded(TKindsLabel& aLabel, TQDXPolyType aType, const QStringList& aTexts,
                        TQDXAngle aAngle = TQDXAngle::ag0) {
    TQDXBasePoly* poly = MakePoly(aLabel, aType);
    for (const QString& text : aTexts)
        poly->AddElement(text, QString());
    poly->SetAngle(aAngle);
    PolyRecalc(aLabel);
    return poly;
}

// Returns the drawn elements and drops what was collected in defs. The closing false leaves out
// the ids that EveryRunHasAnIdOfItsOwn asks for with true.
QStringList PolySvg(TQDXBasePoly& aPoly) {
    QStringList elements, defs;
    aPoly.WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    return elements;
}

double Attr(const QString& aElement, const char* aName) {
    const QRegularExpression re(QStringLiteral(" %1=\"([-0-9.]+)\"").arg(QLatin1String(aName)));
    // A failed match captures an empty string, which converts to 0, so a missing attribute reads
    // as 0 here.
    return re.match(aElement).captured(1).toDouble();
}

} // namespace

// --- the kind suite

struct TPolyKind {
    using TClass = TQDXBasePoly;
    static constexpr const char* kGolden = "poly_text";
    // Point 2 follows from the code.
    static constexpr int32_t kSetPoints = 1;
    // The two runs differ on purpose: the first has an identifier in parentheses and no binding,
    // the second a field and a format. The recalculation comes last, when type, encoding and runs
    // are all in place.
    static TClass* Sample(TKindsLabel& aLabel) {
        TQDXBasePoly* poly = MakePoly(aLabel, TQDXPolyType::poBarcode);
        poly->SetCodeType(TQDXBarType::btCODE128B);
        poly->SetData(QStringLiteral("\u00ACOrders"));
        poly->SetPaddingX(1.5f);
        poly->SetPaddingY(0.5f);
        poly->SetBackColor(0xFFEEDDCC);
        TQDXDataPoly* first = poly->AddElement(QStringLiteral("AB"), QString());
        first->SetIA(QStringLiteral("01"));
        first->SetAddPar(true);
        first->SetBold(true);
        TQDXDataPoly* second = poly->AddElement(QStringLiteral("12"), QString());
        second->SetField(QStringLiteral("~Lot"));
        second->SetFormat(QStringLiteral("000"));
        second->SetFontHeight(3.5f);
        PolyRecalc(aLabel);
        return poly;
    }
    // The sample has to be a barcode for the last entries to work: an item of type poText ignores
    // a new bar width and factor.
    static std::vector<TChange<TClass>> Changes() {
        return {{"back colour", [](TClass& i) { i.SetBackColor(0xFF102030); }},
                {"filled", [](TClass& i) { i.SetFilled(false); }},
                {"bar width", [](TClass& i) { i.SetBarWidth(0.5f); }},
                {"bar height", [](TClass& i) { i.SetBarHeight(12.5f); }},
                {"factor", [](TClass& i) { i.SetFactor(2.5f); }}};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(PolyText, KindSuite, TPolyKind);

// --- runs

TEST(PolyTextRuns, FirstRunHasTheDefaultsAndLaterOnesTakeTheLastRunsFont) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label);
    TQDXDataPoly* first = poly->AddElement(QStringLiteral("A"), QStringLiteral("~Name"));
    EXPECT_EQ(first->GetFontName(), "Arial");
    EXPECT_EQ(first->GetBaseFontHeight(), 6000);
    EXPECT_EQ(first->GetText(), "A");
    // The field is taken as given: no marker is parsed and the run stays unbound.
    EXPECT_EQ(first->GetField(), "~Name");
    EXPECT_FALSE(first->IsData());
    // Everything a later run could copy is set away from its default, so the second run shows
    // exactly which attributes pass on.
    first->SetBold(true);
    first->SetItalic(true);
    first->SetUnderline(true);
    first->SetStrikeout(true);
    first->SetFontName(QStringLiteral("Courier"));
    first->SetFontHeight(4.25f);
    first->SetFontColor(0xFF0000FF);
    first->SetFillBack(true);
    // The second run copies bold, italic, underline, font name, height and colour from the run
    // before it.
    TQDXDataPoly* second = poly->AddElement(QStringLiteral("B"), QString());
    EXPECT_TRUE(second->GetBold());
    EXPECT_TRUE(second->GetItalic());
    EXPECT_TRUE(second->GetUnderline());
    EXPECT_EQ(second->GetFontName(), "Courier");
    EXPECT_EQ(second->GetBaseFontHeight(), 4250);
    EXPECT_EQ(second->GetFontColor(), 0xFF0000FFu);
    // Strikeout and background are not inherited.
    EXPECT_FALSE(second->GetStrikeout());
    EXPECT_FALSE(second->GetFillBack());
    EXPECT_EQ(poly->GetItemCount(), 2);
    EXPECT_EQ(poly->GetItem(1), first);
    EXPECT_EQ(poly->GetItem(2), second);
    // GetItem counts from 1; 0 and one past the last run give null instead of throwing, so a
    // caller has to check.
    EXPECT_EQ(poly->GetItem(0), nullptr);
    EXPECT_EQ(poly->GetItem(3), nullptr);
}

TEST(PolyTextRuns, ExchangeAndRemoveReorderTheCode) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label);
    for (const char* text : {"a", "b", "c"})
        poly->AddElement(QString::fromLatin1(text), QString());
    // Exchange counts from 0 while Remove counts from 1. Exchange(0, 2) swaps the outer runs and
    // turns "abc" into "cba"; Remove(2) then takes out the "b".
    poly->Exchange(0, 2);
    EXPECT_EQ(poly->GetCode(), "cba");
    poly->Remove(2);
    EXPECT_EQ(poly->GetCode(), "ca");
    // A position outside the list is refused before anything changes.
    for (const int32_t index : {0, 3})
        EXPECT_THROW(poly->Remove(index), ERangeError) << index;
    // Two runs are left, so the zero-based position 2 lies just past the last one.
    EXPECT_THROW(poly->Exchange(0, 2), ERangeError);
    EXPECT_EQ(poly->GetCode(), "ca");
}

TEST(PolyTextRuns, IdentifierGoesInFrontWithOrWithoutParentheses) {
    struct Case {
        const char* ia;
        bool parens;
        const char* resolved;
    };
    // An empty identifier adds nothing, not even the parentheses that were asked for, so the text
    // never starts with "()".
    const Case cases[] = {{"01", true, "(01)123"}, {"01", false, "01123"}, {"", true, "123"}};
    for (const Case& c : cases) {
        TKindsLabel label;
        TQDXDataPoly* run = MakePoly(label)->AddElement(QStringLiteral("123"), QString());
        run->SetIA(QString::fromLatin1(c.ia));
        run->SetAddPar(c.parens);
        EXPECT_EQ(run->GetResText(), c.resolved) << c.ia << c.parens;
    }
}

TEST(PolyTextRuns, OnlyTheRunMarkersBind) {
    struct Case {
        const char* name;
        TQDXFillType type;
        const char* field;
        const char* sym;
    };
    // The marker picks the source: ~ a field, @ a counter, { a JSON path, ? an ask field. GetField
    // returns the name without it and GetSymField with it. "=x" and a bare name carry no run
    // marker, so they unbind the run.
    const Case cases[] = {
        {"~Price", TQDXFillType::ftField, "Price", "~Price"},
        {"@Serial", TQDXFillType::ftCounter, "Serial", "@Serial"},
        {"{a.b", TQDXFillType::ftJson, "a.b", "{a.b"},
        {"?Lot", TQDXFillType::ftAsk, "Lot", "?Lot"},
        {"=x", TQDXFillType::ftNone, "", ""},
        {"Price", TQDXFillType::ftNone, "", ""},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TQDXDataPoly* run = MakePoly(label)->AddElement(QStringLiteral("t"), QString());
        // Binding to another field first gives the unbound cases their meaning: a name that was
        // merely ignored would leave "Old" behind. The format has to outlast the change of field.
        run->SetField(QStringLiteral("~Old"));
        run->SetFormat(QStringLiteral("0.00"));
        run->SetField(QString::fromLatin1(c.name));
        EXPECT_EQ(run->GetFillType(), c.type) << c.name;
        EXPECT_EQ(run->GetField(), c.field) << c.name;
        EXPECT_EQ(run->GetSymField(), c.sym) << c.name;
        EXPECT_EQ(run->IsData(), c.type != TQDXFillType::ftNone) << c.name;
        EXPECT_EQ(run->GetFormat(), "0.00") << c.name;
    }
}

TEST(PolyTextRuns, FontHeightIsMillimetresInEveryDisplayUnit) {
    TKindsLabel label;
    label.SetUnits(TQDXUnits::unINCH);
    TQDXBasePoly* poly = MakePoly(label);
    TQDXDataPoly* run = poly->AddElement(QStringLiteral("t"), QString());
    // Taken as inches, 2.5 would be stored as 63500; as millimetres it is 2500.
    run->SetFontHeight(2.5f);
    EXPECT_EQ(run->GetBaseFontHeight(), 2500);
    // The reading label is not switched to inches, so the height in the JSON must not depend on
    // the display unit either.
    TKindsLabel other;
    auto* copy = dynamic_cast<TQDXBasePoly*>(
        other.ReadJsonItem(TQDXItemType::itPolyText, poly->WriteJson()));
    EXPECT_EQ(copy->GetItem(1)->GetBaseFontHeight(), 2500);
}

TEST(PolyTextRuns, ReadRunWithFillTypeButNoFieldIsUnbound) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label);
    poly->AddElement(QStringLiteral("t"), QString())->SetField(QStringLiteral("~Lot"));
    // SetFieldName empties the name and leaves the fill type alone, which gives a record with a
    // type but no field. The type is read back as stored, but IsData also wants a name.
    poly->GetItem(1)->SetFieldName(QString());
    auto* read =
        dynamic_cast<TQDXBasePoly*>(label.ReadRecord(Record(*poly), TQDXReadType::rdNormal));
    EXPECT_EQ(read->GetItem(1)->GetFillType(), TQDXFillType::ftField);
    EXPECT_FALSE(read->GetItem(1)->IsData());
}

// Orders and their lines in a SQLite file; the poly text reads the order or one of its lines.
class PolyTextData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fSql.Create({"CREATE TABLE orders (id INTEGER, lot TEXT)",
                                 "INSERT INTO orders VALUES (1, 'L77')",
                                 "CREATE TABLE lines (order_id INTEGER, sku TEXT)",
                                 "INSERT INTO lines VALUES (1, 'S-9')"}));
        fOrders = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT * FROM orders"), QStringLiteral("Orders"));
        fLines = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT sku FROM lines WHERE order_id = ?"),
            QStringLiteral("Lines"));
        fOrders->Open();
        // Binds the id of the only order to the "?" in the query, so the line read is the one with
        // "S-9".
        fLines->Open({1});
        TQDXData* data = label.Data();
        TQDXDatasetItem* master = data->Datasets().Add();
        // The label's data works with plain pointers; the datasets belong to the fixture's
        // unique_ptrs and have to stay alive while a test reads them.
        master->SetDataset(fOrders.get());
        // Lines hangs below Orders as a detail, which lets a poly text name either of the two as
        // its source.
        master->DataDetails().Add()->SetDataset(fLines.get());
        data->SetDataSel(QStringLiteral("Orders"));
        data->SetLinkData(true);
        data->Reset();
    }
    void TearDown() override {
        fOrders.reset();
        fLines.reset();
    }

    TKindsLabel label;

private:
    TSqliteFile fSql{QStringLiteral("orders.db")};
    std::unique_ptr<TQDXSqlDataset> fOrders, fLines;
};

TEST_F(PolyTextData, BoundRunsReadTheRecordOnlyWhilePrinting) {
    struct Case {
        const char* source;
        const char* field;
        const char* printed;
    };
    const Case cases[] = {{"\u00ACOrders", "~lot", "(10)L77"},
                          {"#Lines", "~sku", "(10)S-9"},
                          {"\u00ACOrders", "?nobody", "(10)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
        poly->SetData(QString::fromUtf8(c.source));
        TQDXDataPoly* run = poly->AddElement(QStringLiteral("own"), QString());
        run->SetIA(QStringLiteral("10"));
        run->SetAddPar(true);
        run->SetField(QString::fromLatin1(c.field));
        EXPECT_EQ(run->GetResText(), "(10)own");
        // lsPrint switches GetResText from the run's own text to the value in the record. The
        // cases share one label, so the state has to be taken back before the next case reads its
        // design text.
        label.AddState(TQDXLabelState::lsPrint);
        EXPECT_EQ(run->GetResText(), c.printed);
        label.RemoveState(TQDXLabelState::lsPrint);
    }
}

TEST_F(PolyTextData, FillDataWritesResolvableValuesIntoTheRuns) {
    TQDXBasePoly* poly = MakePoly(label);
    poly->SetData(QStringLiteral("\u00ACOrders"));
    poly->AddElement(QStringLiteral("a"), QString())->SetField(QStringLiteral("~lot"));
    poly->AddElement(QStringLiteral("b"), QString())->SetField(QStringLiteral("?nobody"));
    poly->AddElement(QStringLiteral("c"), QString());
    EXPECT_TRUE(poly->GetIsData());
    // "~lot" resolves and its value overwrites "a". "?nobody" cannot be resolved and keeps "b",
    // unlike printing, where such a run comes out empty. The third run has no binding and keeps
    // "c".
    poly->FillData(false);
    EXPECT_EQ(poly->GetCode(), "L77bc");

    // A bound run does not make the item a data item by itself: this one has no source, and its
    // ask field is unknown.
    TQDXBasePoly* unbound = MakePoly(label);
    unbound->AddElement(QStringLiteral("a"), QString())->SetField(QStringLiteral("?nobody"));
    EXPECT_FALSE(unbound->GetIsData());
}

// --- sizes

TEST(PolyTextSizes, TypeAndModuleSettersCoupleWidthHeightAndFactor) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
    // The change to QR makes the module square, 0.3 by 0.3 mm, although the factor is 3. The
    // factor comes into play with the next width or height that is set.
    poly->SetPolyType(TQDXPolyType::poQR);
    EXPECT_FLOAT_EQ(poly->GetBarWidth(), 0.3f);
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 0.3f);
    EXPECT_FLOAT_EQ(poly->GetFactor(), 3.0f);
    // Setting the width derives the height: 0.4 × 3 = 1.2.
    poly->SetBarWidth(0.4f);
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 1.2f);
    // Setting the height works backwards to the width: 1 / 3, kept in whole units of 0.001 mm, is
    // 0.333.
    poly->SetBarHeight(1);
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 1.0f);
    EXPECT_FLOAT_EQ(poly->GetBarWidth(), 0.333f);
    // A negative factor is stored as 0 for this type; barcode encodings have ranges of their own,
    // tested below.
    poly->SetFactor(-1);
    EXPECT_FLOAT_EQ(poly->GetFactor(), 0);

    TQDXBasePoly* bars = MakePoly(label, TQDXPolyType::poBarcode);
    // A linear barcode keeps its bars at least 2 mm high, so 1 is raised to 2.
    bars->SetBarHeight(1);
    EXPECT_FLOAT_EQ(bars->GetBarHeight(), 2.0f);
    // A barcode stays aligned to its top whatever is asked for, since its digits hang below the
    // bars.
    bars->SetVertAlign(TQDXVertAlign::vaCenter);
    EXPECT_EQ(bars->GetVertAlign(), TQDXVertAlign::vaTop);

    TQDXBasePoly* text = MakePoly(label);
    // Plain text has no modules: both setters leave the values as they were.
    text->SetBarWidth(1);
    text->SetFactor(5);
    EXPECT_FLOAT_EQ(text->GetBarWidth(), 0.3f);
    EXPECT_FLOAT_EQ(text->GetFactor(), 3.0f);
}

TEST(PolyTextSizes, FactorStaysInTheSymbologysRange) {
    struct Case {
        TQDXBarType type;
        float set;
        float stored;
    };
    // The limits depend on the encoding: Matrix 25 raises 2 to 2.25, Code 128 runs from 1 to 6,
    // and EAN-13 ends at 3.
    const Case cases[] = {{TQDXBarType::btMATRIX_25, 2, 2.25f},
                          {TQDXBarType::btCODE128B, 0.5f, 1},
                          {TQDXBarType::btCODE128B, 8, 6},
                          {TQDXBarType::btEAN13, 4, 3}};
    for (const Case& c : cases) {
        TKindsLabel label;
        TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
        // The encoding goes in before the factor, because SetFactor clamps to the range of the
        // encoding in force when it is called.
        poly->SetCodeType(c.type);
        poly->SetFactor(c.set);
        EXPECT_FLOAT_EQ(poly->GetFactor(), c.stored) << int(c.type) << " " << c.set;
    }
}

TEST(PolyTextSizes, UndoOfBarWidthRestoresItAndItsCoupledHeight) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poQR, {QStringLiteral("x")});
    // Drops the steps recorded while the item was built, so the single Undo below takes back
    // SetBarWidth and nothing else.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    poly->SetBarWidth(0.5f);
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 1.5f);
    // The height follows the restored width through the coupling, 0.3 × 3 = 0.9. It does not go
    // back to the 0.3 of the square module that a new QR code has.
    label.Undo();
    EXPECT_FLOAT_EQ(poly->GetBarWidth(), 0.3f);
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 0.9f);
}

// --- records

TEST(PolyTextRecords, DataMatrixSizeAndShapeAreStoredFrom3010) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poDataMatrix, {QStringLiteral("x")});
    poly->SetDMSize(TECC200Size::ecc200_16x16);
    poly->SetDMShape(TECC200Shape::ecc200_Rectangle);
    QByteArray record = Record(*poly);
    // The version and the item type open a stored item; the size and shape follow the encoding.
    const auto read = [&](int32_t aVersion, const QByteArray& aRecord) {
        QByteArray stream;
        TBinaryWriter(stream).WriteInt32(aVersion);
        const QByteArray bytes = stream + aRecord;
        TBinaryReader reader(bytes);
        reader.ReadInt32();
        auto* item =
            dynamic_cast<TQDXBasePoly*>(label.ReadItem(reader, aVersion, TQDXReadType::rdNormal));
        EXPECT_EQ(reader.Remaining(), 0);
        return item;
    };
    const TQDXBasePoly* current = read(3010, record);
    EXPECT_EQ(current->GetDMSize(), TECC200Size::ecc200_16x16);
    EXPECT_EQ(current->GetDMShape(), TECC200Shape::ecc200_Rectangle);

    // Writing the base class part alone gives its length, from which the position of the poly
    // text's own fields is counted.
    QByteArray base;
    TBinaryWriter writer(base);
    poly->TQDXBaseItem::WriteData(writer);
    // Type, base, then 3 × Int16, 3 × Int32, the source string, 3 × Int32 and the encoding.
    const qsizetype at = base.size() + 3 * 2 + 3 * 4 + 1 + 3 * 4 + 2;
    // Cuts out the five bytes of size and shape, which gives the layout of version 3009. All the
    // other bytes stay as they were.
    record.remove(at, 5);
    const TQDXBasePoly* old = read(3009, record);
    // Without stored values the item falls back to automatic size and square shape, not to the 16
    // × 16 rectangle of the newer record.
    EXPECT_EQ(old->GetDMSize(), TECC200Size::ecc200_Autosize);
    EXPECT_EQ(old->GetDMShape(), TECC200Shape::ecc200_Square);
    EXPECT_EQ(old->Rows(), poly->Rows());
}

TEST(PolyTextRecords, JsonInAnInchLabelRestoresPaddingsModulesAndFactor) {
    TKindsLabel label;
    label.SetUnits(TQDXUnits::unINCH);
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poQR, {QStringLiteral("x")});
    poly->SetPaddingX(1.25f);
    poly->SetPaddingY(0.75f);
    // The factor comes before the bar width, because SetBarWidth uses it for the height: 0.42 × 2
    // = 0.84.
    poly->SetFactor(2);
    poly->SetBarWidth(0.42f);
    poly->SetRadio(0.1f);
    TKindsLabel other;
    // Both labels use inches, so a value written in one unit and read in another would come back
    // wrong by a factor of 25.4.
    other.SetUnits(TQDXUnits::unINCH);
    auto* copy = dynamic_cast<TQDXBasePoly*>(
        other.ReadJsonItem(TQDXItemType::itPolyText, poly->WriteJson()));
    EXPECT_FLOAT_EQ(copy->GetPaddingX(), 1.25f);
    EXPECT_FLOAT_EQ(copy->GetPaddingY(), 0.75f);
    EXPECT_FLOAT_EQ(copy->GetBarWidth(), 0.42f);
    EXPECT_FLOAT_EQ(copy->GetBarHeight(), 0.84f);
    EXPECT_FLOAT_EQ(copy->GetFactor(), 2);
    EXPECT_EQ(copy->GetBaseRadio(), poly->GetBaseRadio());
}

// --- code text and encoding

TEST(PolyTextCode, CharactersOutsideWindows1252BecomeQuestionMarks) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
    poly->AddElement(QStringLiteral("\u20AC\u00E9"), QString());
    poly->AddElement(QStringLiteral("\u4E2D!"), QString());
    EXPECT_EQ(poly->GetAnsiCode(), QByteArray("\x80\xE9?!"));
    // Takes the code over for encoding; the bytes in BarCode have to be those of GetAnsiCode.
    poly->CheckBarcode();
    EXPECT_EQ(poly->BarCode(), QByteArray("\x80\xE9?!"));
}

TEST(PolyTextCode, TextThatMakesNoSymbolLeavesNoModules) {
    struct Case {
        TQDXPolyType type;
        int length;
    };
    // Both lengths are beyond the largest symbol: a QR code holds at most 2953 bytes, a Data
    // Matrix at most 2335 alphanumeric characters.
    for (const Case c : {Case{TQDXPolyType::poQR, 8000}, Case{TQDXPolyType::poDataMatrix, 3200}}) {
        SCOPED_TRACE(int(c.type));
        TKindsLabel label;
        TQDXBasePoly* poly = MakeCoded(label, c.type, {QStringLiteral("fits")});
        poly->SetPaddingX(1);
        // A symbol exists before the long text is set, so the zeros below show that its modules
        // were cleared, not that none were ever made.
        ASSERT_GT(poly->Rows(), 0);
        poly->GetItem(1)->SetText(QString(c.length, QChar('a')));
        PolyRecalc(label);
        EXPECT_EQ(poly->Rows(), 0);
        EXPECT_EQ(poly->Cols(), 0);
        EXPECT_TRUE(poly->Modules().isEmpty());
        // With no modules, just the two paddings of 1000 are left, and point 2 is moved to exactly
        // that distance.
        EXPECT_EQ(poly->BaseBarCodeWidth(), 2000);
        EXPECT_EQ(poly->GetPoint(2).bX() - poly->GetPoint(1).bX(), 2000);
        // Only the frame.
        EXPECT_EQ(PolySvg(*poly).size(), 1);
    }
}

// --- SVG

TEST(PolyTextSvg, FrameOnlyWithPenOrFill) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poText, {QStringLiteral("a")});
    poly->SetFilled(false);
    // With neither fill nor pen there is no frame, and the run is the only element.
    ASSERT_EQ(PolySvg(*poly).size(), 1);
    EXPECT_TRUE(PolySvg(*poly).front().startsWith("<text"));
    // A pen alone brings the frame back, and it is drawn first so that it lies under the text.
    poly->SetPenWidth(0.2f);
    EXPECT_TRUE(PolySvg(*poly).front().startsWith("<rect"));
}

TEST(PolyTextSvg, RunsStartAgainstTheirDirectionByTheAlignment) {
    struct Case {
        TQDXAngle angle;
        TQDXHorzAlign horz;
        double x1, y1, x2, y2;
    };
    // Runs 10 and 6 mm wide, anchored at (20, 20) mm; the 1 mm paddings move the anchor away
    // from the aligned edge. y is each run's baseline, its 3 mm ascent below the top-aligned
    // start before the turn about that start.
    const Case cases[] = {
        {TQDXAngle::ag0, TQDXHorzAlign::haCenter, 12, 24, 22, 24},
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, 21, 24, 31, 24},
        {TQDXAngle::ag90, TQDXHorzAlign::haRight, 21, 40, 21, 30},
        {TQDXAngle::ag180, TQDXHorzAlign::haLeft, 19, 22, 9, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle));
        TKindsLabel label;
        TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poText, {"a", "b"}, c.angle);
        poly->SetFilled(false);
        poly->SetPaddingX(1);
        poly->SetPaddingY(1);
        poly->SetHorzAlign(c.horz);
        // The run sizes are given by hand after the recalculation in MakeCoded, so the expected
        // positions do not depend on the fonts of the machine.
        poly->GetItem(1)->SetBaseSize(10000, 3000, 1000, 1);
        poly->GetItem(2)->SetBaseSize(6000, 3000, 1000, 1);
        const QStringList svg = PolySvg(*poly);
        ASSERT_EQ(svg.size(), 2);
        // Centred, the runs are 16 mm together and start 8 mm before the anchor: x = 12, then 22,
        // with y = 20 + 1 + 3 = 24. At ag90 and right-aligned the text runs upwards and ends 1 mm
        // below the anchor, so it starts at 20 + 1 + 16 = 37. With the ascent of 3 that gives y =
        // 40, and 10 mm further up 30.
        EXPECT_NEAR(Attr(svg[0], "x"), c.x1, 1e-3);
        EXPECT_NEAR(Attr(svg[0], "y"), c.y1, 1e-3);
        EXPECT_NEAR(Attr(svg[1], "x"), c.x2, 1e-3);
        EXPECT_NEAR(Attr(svg[1], "y"), c.y2, 1e-3);
        for (const QString& run : svg)
            EXPECT_TRUE(run.contains(" text-anchor=\"start\" ")) << run.toStdString();
        EXPECT_EQ(svg[0].contains("rotate(-"), c.angle != TQDXAngle::ag0);
    }
}

// Each run is an element of its own: the first carries the item's id, the others ids of their
// own.
TEST(PolyTextSvg, EveryRunHasAnIdOfItsOwn) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poText, {"a", "b", "c"});
    poly->SetFilled(false);
    QStringList elements, defs;
    // True asks for ids. An id may occur once in an XML document, so the later runs add their
    // number to the item's.
    poly->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    ASSERT_EQ(elements.size(), 3);
    const QString id = poly->GetID();
    EXPECT_TRUE(elements[0].startsWith(QStringLiteral("<text id=\"%1\" ").arg(id)));
    EXPECT_TRUE(elements[1].startsWith(QStringLiteral("<text id=\"%1-2\" ").arg(id)));
    EXPECT_TRUE(elements[2].startsWith(QStringLiteral("<text id=\"%1-3\" ").arg(id)));
    EXPECT_EQ(XmlError(elements), "");
}

TEST(PolyTextSvg, OneRectanglePerDarkModuleTurnedAboutTheAnchor) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakeCoded(label, TQDXPolyType::poQR, {QStringLiteral("HELLO")});
    poly->SetFilled(false);
    // Five letters fit the smallest QR code, version 1, which measures 21 by 21 modules.
    ASSERT_EQ(poly->Rows(), 21);
    // A dark module is stored as the value 1. The fill is off, so no frame is drawn and the number
    // of elements is the number of dark modules.
    const qsizetype dark = poly->Modules().count(char(1));
    const QStringList upright = PolySvg(*poly);
    ASSERT_EQ(upright.size(), dark);
    EXPECT_NEAR(Attr(upright[0], "width"), 0.3, 1e-4);
    EXPECT_NEAR(Attr(upright[0], "height"), 0.3, 1e-4);
    poly->SetAngle(TQDXAngle::ag180);
    const QStringList turned = PolySvg(*poly);
    ASSERT_EQ(turned.size(), dark);
    // Turned half round (20, 20): each module lands mirrored through the anchor.
    for (qsizetype i = 0; i < dark; ++i) {
        // A half turn about 20 sends x to 40 - x, and the right edge of a module becomes its left
        // one, which takes off the width of 0.3 as well: a module at 20 lands at 19.7. The order
        // of the elements has to stay the same for the index to pair them.
        EXPECT_NEAR(Attr(turned[i], "x"), 40 - Attr(upright[i], "x") - 0.3, 1e-3);
        EXPECT_NEAR(Attr(turned[i], "y"), 40 - Attr(upright[i], "y") - 0.3, 1e-3);
    }
}

TEST(PolyTextSvg, Code128AutomaticKeepsThePlanItsSvgChose) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
    poly->SetCodeType(TQDXBarType::btCODE128AUTO);
    poly->AddElement(QStringLiteral("123456"), QString());
    PolyRecalc(label);
    ASSERT_TRUE(poly->IsValid());
    // Clears the chosen plan, so at128c below can only come from the drawing. Six digits suit code
    // set C, which packs two into one symbol character. WriteSVG thus alters the item it draws.
    poly->SetE128Auto(TQDX128AutoType::at128None);
    EXPECT_EQ(PolySvg(*poly).size(), 2);
    EXPECT_EQ(poly->GetE128Auto(), TQDX128AutoType::at128c);
}

// --- read back by librsvg and ZXing-C++

TEST(PolyTextReaders, QrAndDataMatrixReadBackInEveryQuarterTurn) {
    // The texts cover digits alone, mixed ASCII, letters beyond ASCII and a longer code: 200
    // characters, in which "7/9" takes the place of the three at index 7.
    const QString texts[] = {QStringLiteral("0123456789"), QStringLiteral("Poly text 42!"),
                             QStringLiteral("Caf\u00E9 \u00C5ngstr\u00F6m"),
                             QString(200, QChar('x')).replace(7, 3, QStringLiteral("7/9"))};
    const std::pair<TQDXPolyType, ZXing::BarcodeFormat> kinds[] = {
        {TQDXPolyType::poQR, ZXing::BarcodeFormat::QRCode},
        {TQDXPolyType::poDataMatrix, ZXing::BarcodeFormat::DataMatrix}};
    for (const auto& [type, format] : kinds) {
        for (const QString& text : texts) {
            for (const TQDXAngle angle :
                 {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270}) {
                SCOPED_TRACE(testing::Message() << int(type) << " " << int(angle) << " "
                                                << text.left(12).toStdString());
                TKindsLabel label;
                // Split over two runs: the symbol holds the joined text.
                TQDXBasePoly* poly = MakeCoded(label, type, {text.left(4), text.mid(4)}, angle);
                poly->SetPaddingX(1);
                poly->SetPaddingY(1);
                const auto decoded = DecodeSvg(*poly, format);
                ASSERT_TRUE(decoded.has_value());
                // toStdString gives UTF-8, so the accented letters match only if the reader has
                // understood their encoding too.
                EXPECT_EQ(decoded->text, text.toStdString());
            }
        }
    }
}

TEST(PolyTextReaders, Gs1RunsWithIdentifiersReadAsGs1_128) {
    TKindsLabel label;
    TQDXBasePoly* poly = MakePoly(label, TQDXPolyType::poBarcode);
    poly->SetCodeType(TQDXBarType::btEAN128C);
    // Leaves the digits out of the drawing, so the reader sees the bars alone.
    poly->SetShowNumber(false);
    TQDXDataPoly* gtin = poly->AddElement(QStringLiteral("09501101530003"), QString());
    gtin->SetIA(QStringLiteral("01"));
    gtin->SetAddPar(true);
    TQDXDataPoly* lot = poly->AddElement(QStringLiteral("1234"), QString());
    lot->SetIA(QStringLiteral("10"));
    lot->SetAddPar(true);
    PolyRecalc(label);
    ASSERT_TRUE(poly->IsValid());
    const auto decoded = DecodeSvg(*poly, ZXing::BarcodeFormat::Code128);
    ASSERT_TRUE(decoded.has_value());
    // "]C1" is the symbology identifier of GS1-128, a Code 128 symbol that opens with the function
    // character FNC1. A plain Code 128 symbol would report "]C0".
    EXPECT_EQ(decoded->symbologyId, "]C1");
    // The parentheses are for people and are not encoded. The symbol holds 01 with its 14 digits
    // and then 10 with "1234"; the first value has a fixed length, so no separator is needed
    // between them.
    EXPECT_EQ(decoded->text, "0109501101530003101234");
}

} // namespace qdx::test

namespace qdx::test {

TEST(PolyTextInspector, RowsOfTheFrameBackgroundPaddingCodeAndAlignment) {
    TKindsLabel label;
    TQDXBasePoly* poly = TPolyKind::Sample(label);
    // Both sets go in with every bit on, and CheckProp takes away what the poly text does not
    // offer.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    poly->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iy1D, TQDXInsTypeBase::iyBack,
                                           TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyRadio,
                                           TQDXInsTypeBase::iyPadding,
                                           TQDXInsTypeBase::iyAlignHorzVert}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyPolyText});

    TJsonArray rows = TJsonArray::array();
    // Uses the sets as CheckProp has narrowed them, so the order of the two calls matters.
    poly->FillInspector(base, types, rows);
    std::vector<std::pair<int, int>> kinds;
    for (const auto& row : rows)
        kinds.emplace_back(row["Kind"].get<int>(), row["Type"].get<int>());
    const std::pair<int, int> code{2, Ord(TQDXInsType::iyPolyText)};
    // Kind 1 is a row from the base set and kind 2 one from the item's own set. The order is part
    // of the check: five code rows stand between the padding and the alignment. The ID and the
    // radius are in the base set but get no row of their own here.
    EXPECT_EQ(kinds,
              (std::vector<std::pair<int, int>>{{1, Ord(TQDXInsTypeBase::iyLayer)},
                                                {1, Ord(TQDXInsTypeBase::iy1D)},
                                                {1, Ord(TQDXInsTypeBase::iyBorder)},
                                                {1, Ord(TQDXInsTypeBase::iyBack)},
                                                {1, Ord(TQDXInsTypeBase::iyPadding)},
                                                code,
                                                code,
                                                code,
                                                code,
                                                code,
                                                {1, Ord(TQDXInsTypeBase::iyAlignHorzVert)}}));
    // The code rows carry the record source as stored.
    EXPECT_NE(rows.dump().find("\u00ACOrders"), std::string::npos);
}

} // namespace qdx::test

namespace qdx::test {

// The barcode's digits hang below its bars: it is placed from its top whatever the stored
// vertical alignment; the other types follow it.
TEST(PolyTextReference, BarcodeIsPlacedFromItsTopOthersByTheVerticalAlignment) {
    struct Case {
        TQDXPolyType type;
        TQDXAngle angle;
        bool top; // the reference lies on the top (ag0) or left (ag90) edge
    };
    const Case cases[] = {{TQDXPolyType::poBarcode, TQDXAngle::ag0, true},
                          {TQDXPolyType::poQR, TQDXAngle::ag0, false},
                          {TQDXPolyType::poBarcode, TQDXAngle::ag90, true},
                          {TQDXPolyType::poQR, TQDXAngle::ag90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << int(c.angle));
        TKindsLabel label;
        // The alignment goes in through the JSON because SetVertAlign would turn it into vaTop for
        // a barcode. This way the item really holds vaBottom when the reference is worked out.
        TJsonObject json = MakeCoded(label, c.type, {QStringLiteral("12")})->WriteJson();
        json["Angle"] = Ord(c.angle);
        json["HorzAlign"] = Ord(TQDXHorzAlign::haCenter);
        json["VertAlign"] = Ord(TQDXVertAlign::vaBottom);
        const TQDXBaseItem* read = label.ReadJsonItem(TQDXItemType::itPolyText, json);
        const TQDXRect b = read->BoundsRect();
        // Without a height the top and bottom edges would coincide, and the test could not tell
        // them apart.
        ASSERT_GT(b.Bottom - b.Top, 0);
        const double left = b.Left / 1000.0, right = b.Right / 1000.0;
        const double top = b.Top / 1000.0, bottom = b.Bottom / 1000.0;
        // This is the coordinate at right angles to the text: y when upright, x at ag90, where the
        // item's top has become its left edge and its bottom the right one.
        const double across =
            c.angle == TQDXAngle::ag0 ? (c.top ? top : bottom) : (c.top ? left : right);
        // With haCenter the reference lies halfway along the text, in x when upright and in y when
        // turned.
        const double along = c.angle == TQDXAngle::ag0 ? (left + right) / 2 : (top + bottom) / 2;
        // The two coordinates change places with the turn: a QR code at ag90 has its reference at
        // the right edge in x and at half the height in y.
        EXPECT_NEAR(read->GetRefX(1), c.angle == TQDXAngle::ag0 ? along : across, 1e-3);
        EXPECT_NEAR(read->GetRefY(1), c.angle == TQDXAngle::ag0 ? across : along, 1e-3);
    }
}

} // namespace qdx::test
