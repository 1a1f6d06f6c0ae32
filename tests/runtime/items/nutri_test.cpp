/*
 * Exercises a nutrition score panel through its setters, data binding, stored records, JSON, SVG
 * and inspector rows. The tests put a panel on a label of their own, change it and compare what
 * comes back with fixed values. TNutriKind hands a filled-in sample and a few changes to the
 * shared KindSuite, and the TEST cases cover what is particular to this panel. Record offsets and
 * SVG element indices are written out as numbers, so a new field ahead of the letter or the gap,
 * or a new element ahead of the cells, moves them. Setters take millimetres, while boxes and
 * stored lengths count thousandths of one.
 */
#include "json_record.h"
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/items/nutri.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TNutri = THeadless<TQDXBaseNutri>;

// A 40 x 20 mm panel at (5 mm, 6 mm).
TNutri* MakeNutri(TKindsLabel& aLabel) {
    auto* nutri = new TNutri(&aLabel, false);
    Place(*nutri, {{5000, 6000}, {45000, 26000}});
    return nutri;
}

// Where the panel's own fields start in its record.
int NutriFieldsAt(const TNutri& aNutri) {
    // The qualified call bypasses the panel's own override, so the buffer holds the base class
    // fields alone and its size is their length. The 4 accounts for record bytes that this call
    // does not write.
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aNutri.TQDX2DItem::WriteData(writer);
    return 4 + static_cast<int>(bytes.size());
}

// The type argument of KindSuite, which finds these members by name: the class, the golden name, a
// sample and the changes to try on it.
struct TNutriKind {
    using TClass = TNutri;
    static constexpr const char* kGolden = "nutri";
    static TNutri* Sample(TKindsLabel& aLabel) {
        TNutri* nutri = MakeNutri(aLabel);
        nutri->SetValue(u'C');
        nutri->SetGap(0.5f);
        nutri->SetTitle(QStringLiteral("Score"));
        nutri->SetTitleAlign(TQDXHorzAlign::haCenter);
        nutri->SetDColor(0xFF102030);
        nutri->SetData(TQDXFillType::ftNone, QStringLiteral("{Grade"), QString());
        return nutri;
    }
    static std::vector<TChange<TNutri>> Changes() {
        return {
            {"filled", [](TNutri& n) { n.SetFilled(false); }},
            {"fill colour", [](TNutri& n) { n.SetBackColor(0x80FF0000); }},
            {"width", [](TNutri& n) { n.SetWidth(30); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Nutri, KindSuite, TNutriKind);

TEST(Nutri, NewPanelShowsGradeAWithTheTitleLeftAndTheGradeColours) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    EXPECT_EQ(nutri->ItemType(), TQDXItemType::itNutriScore);
    EXPECT_EQ(nutri->Value(), u'A');
    EXPECT_EQ(nutri->Margin(), 2.0f);
    EXPECT_EQ(nutri->Gap(), 0.0f);
    // Gap() gives back the stored 0 while GapValue() turns it into 1 mm, so the two are not
    // interchangeable.
    EXPECT_EQ(nutri->GapValue(), 1.0f);
    EXPECT_EQ(nutri->GetBaseRadio(), 5000);
    EXPECT_EQ(nutri->InnerRadio(), 1.0f);
    EXPECT_EQ(nutri->Title(), "NUTRI-SCORE");
    EXPECT_TRUE(nutri->ShowTitle());
    EXPECT_EQ(nutri->GetTitleAlign(), TQDXHorzAlign::haLeft);
    EXPECT_EQ(nutri->NutriType(), TQDXNutriType::ntStyle1);
    EXPECT_EQ(nutri->AColor(), 0xFF00862Du);
    EXPECT_EQ(nutri->EColor(), 0xFFFF0000u);
    EXPECT_EQ(nutri->ValueColor(), 0xFF90EE90u);
    EXPECT_EQ(nutri->FillName(), "");
    EXPECT_FALSE(nutri->BlackWhite());
}

TEST(Nutri, LettersOutsideAToEAndOtherIndicesGiveA) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    struct Case {
        char16_t set;
        char16_t want;
        int32_t index;
    };
    // Only capital A to E is kept, and anything else becomes A. The order proves it: 'c' follows
    // 'C' and 'F' follows 'B', so a setter that ignored bad input would leave the earlier letter
    // standing.
    for (const Case& c : {Case{u'C', u'C', 2}, Case{u'c', u'A', 0}, Case{u'E', u'E', 4},
                          Case{u'B', u'B', 1}, Case{u'F', u'A', 0}}) {
        nutri->SetValue(c.set);
        EXPECT_EQ(nutri->Value(), c.want) << char(c.set);
        EXPECT_EQ(nutri->ValChar(), c.index) << char(c.set);
    }
    for (const auto& [index, want] : {std::pair{3, u'D'}, {1, u'B'}, {7, u'A'}, {0, u'A'}}) {
        nutri->SetValChar(index);
        EXPECT_EQ(nutri->Value(), want) << index;
    }
}

TEST(Nutri, RadiiAreCutByTheBoxAndMillimetreLengthsIgnoreTheUnit) {
    TKindsLabel label;
    auto* nutri = new TNutri(&label, false);
    Place(*nutri, {{0, 0}, {6000, 20000}});
    nutri->SetInnerRadio(1);
    EXPECT_EQ(nutri->InnerRadio(), 0.5f);
    nutri->SetRadio(15);
    // Cut to half the 20 mm height, 20000 / 2 = 10000, although the box is only 6 mm wide.
    EXPECT_EQ(nutri->GetBaseRadio(), 10000);
    for (const TQDXUnits units : {TQDXUnits::unMM, TQDXUnits::unINCH}) {
        label.SetUnits(units);
        // The second round starts with the 1.5 of the first. Without this reset it would pass even
        // if the setter did nothing while the label is in inches.
        nutri->SetGap(0);
        nutri->SetGap(1.5f);
        // Type, letter and margin lie before the gap.
        const QByteArray gap = Record(*nutri).mid(NutriFieldsAt(*nutri) + 2 + 1 + 4);
        // The offset skips 2 bytes of type, 1 of letter and 4 of margin. The gap is stored in
        // whole thousandths, 1.5 mm as 1500, but stays 1.5 in the JSON, in both units.
        TBinaryReader reader(gap);
        EXPECT_EQ(reader.ReadInt32(), 1500);
        EXPECT_EQ(nutri->Gap(), 1.5f);
        EXPECT_EQ(nutri->WriteJson()["Gap"], 1.5);
    }
}

TEST(Nutri, BindingTakesTheIndicatorMarkers) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetData(TQDXFillType::ftNone, QStringLiteral("@Pages"), QStringLiteral("0.0"));
    EXPECT_EQ(nutri->FillName(), "Pages");
    EXPECT_EQ(nutri->SymFillName(), "@Pages");
    EXPECT_EQ(nutri->GetFormat(), "");
    nutri->SetData(TQDXFillType::ftCsv, QStringLiteral("=List"), QString());
    EXPECT_EQ(nutri->FillName(), "=List");
    label.Data()->SetLinkData(true);
    EXPECT_EQ(nutri->FillType(), TQDXFillType::ftCsv);
    // The list text for Unassign clears the binding even though ftCsv is passed with it: the type
    // reads back as ftNone.
    nutri->SetData(TQDXFillType::ftCsv, TQDXMsg::GetListValue(QStringLiteral("Unassign")),
                   QString());
    EXPECT_EQ(nutri->FillType(), TQDXFillType::ftNone);
    EXPECT_EQ(nutri->FillName(), "");
}

TEST(NutriFill, DataGivesItsFirstLetterUpperCasedOrA) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetData(TQDXFillType::ftNone, QStringLiteral("{Grade"), QString());
    for (const auto& [grade, want] :
         {std::pair{"b", u'B'}, {"z", u'A'}, {"E", u'E'}, {"", u'A'}, {"1", u'A'}}) {
        // Starting from D in each round shows that an A comes from the fill and is not left over.
        nutri->SetValue(u'D');
        UseJsonRecord(label, QStringLiteral(R"("Grade": "%1")").arg(QLatin1String(grade)));
        nutri->FillData(false);
        EXPECT_EQ(nutri->Value(), want) << grade;
    }
    label.Data()->SetLinkData(false);
    // With link data off the fill leaves the letter alone. The last record held "1", which turned
    // D into A above, so a D that stays shows that nothing was applied.
    nutri->SetValue(u'D');
    nutri->FillData(false);
    EXPECT_EQ(nutri->Value(), u'D');
}

// The letter field of a record: a letter outside A to E, or a damaged UTF-8 sequence, reads as A
// and leaves the fields after it in place.
TEST(Nutri, StoredLetterOutsideAToEReadsAsA) {
    TKindsLabel label;
    // Reading starts a fresh document: what is read goes to a label of its own.
    TKindsLabel reader;
    TNutri* nutri = MakeNutri(label);
    nutri->SetValue(u'D');
    nutri->SetTitle(QStringLiteral("T"));
    const QByteArray record = Record(*nutri);
    const int at = NutriFieldsAt(*nutri) + 2;
    ASSERT_EQ(record[at], 'D');
    for (const QByteArray& letter :
         {QByteArray("x"), QByteArray("\xC3\x89"), QByteArray("\xE2\x82\xAC")}) {
        // One byte gives way to one, two or three. The reader has to consume the whole UTF-8
        // sequence as one letter, since stopping after its first byte would shift the title that
        // follows.
        QByteArray changed = record;
        changed.replace(at, 1, letter);
        auto* read = dynamic_cast<TNutri*>(reader.ReadRecord(changed, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Value(), u'A') << letter.toHex().toStdString();
        EXPECT_EQ(read->Title(), "T");
    }

    TJsonObject json = nutri->WriteJson();
    // Loading does not upper-case: "e" gives A here, whereas FillData turns "b" into B.
    for (const char* value : {"x", "", "e"}) {
        json["Value"] = value;
        auto* read = dynamic_cast<TNutri*>(reader.ReadJsonItem(TQDXItemType::itNutriScore, json));
        EXPECT_EQ(read->Value(), u'A') << value;
    }
    json.erase("Value");
    auto* read = dynamic_cast<TNutri*>(reader.ReadJsonItem(TQDXItemType::itNutriScore, json));
    EXPECT_EQ(read->Value(), u'A');
}

// The letters of the cell texts, in the order they are written, and whether the last is larger.
QString CellLetters(const QStringList& aSvg) {
    // The > directly before a single letter keeps the title out, as NUTRI-SCORE has more than one
    // character between its tags.
    static const QRegularExpression letter(QStringLiteral(">([A-E])</text>$"));
    QString letters;
    for (const QString& element : aSvg) {
        const auto m = letter.match(element);
        if (m.hasMatch()) letters += m.captured(1);
    }
    return letters;
}

QString Attribute(const QString& aElement, const char* aName) {
    // The space ahead of the name keeps "width" from matching inside "stroke-width". An absent
    // attribute gives an empty string, because a failed match captures nothing.
    const QRegularExpression re(QStringLiteral(" %1=\"([^\"]*)\"").arg(QLatin1String(aName)));
    return re.match(aElement).captured(1);
}

TEST(Nutri, SvgWritesTheSelectedCellLastAndGrown) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetShowTitle(false);
    for (const auto& [value, order] :
         {std::pair{u'E', "ABCDE"}, {u'B', "ACDEB"}, {u'A', "BCDEA"}}) {
        nutri->SetValue(value);
        const QStringList svg = Svg(*nutri);
        // One panel element and five cells of two elements each, shape then letter: 1 + 5 * 2 =
        // 11. Cells sit at odd indices, letters at the even index after, and the selected cell at
        // 9 and 10. SVG paints in document order, so being last lets its grown edges cover the
        // neighbours.
        ASSERT_EQ(svg.size(), 11);
        EXPECT_EQ(CellLetters(svg), order);
        // The inner area is 36 x 16 mm less 1 mm a side: cells of 34 / 5 = 6.8 mm, the selected
        // one grown by 1 mm a side.
        EXPECT_EQ(Attribute(svg[1], "width"), "6.80");
        EXPECT_EQ(Attribute(svg[9], "width"), "8.80");
        // Letters are 2 mm smaller than their cell: 8.8 - 2 = 6.8 and 6.8 - 2 = 4.8.
        EXPECT_EQ(Attribute(svg[10], "font-size"), "6.80") << "the grown cell's letter is larger";
        EXPECT_EQ(Attribute(svg[2], "font-size"), "4.80");
    }
}

TEST(Nutri, SvgBlackAndWhiteColours) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetValue(u'B');
    nutri->SetBackColor(0xFF336699);
    nutri->SetBlackWhite(true);
    const QStringList svg = Svg(*nutri);
    // The visible title takes index 1 and moves the cells up by one. They run A, C, D, E, B, which
    // puts A at 2 and B at 10.
    ASSERT_EQ(svg.size(), 12);
    EXPECT_EQ(Attribute(svg[0], "fill"), "#FFFFFF");
    EXPECT_EQ(Attribute(svg[0], "stroke"), "#000000");
    EXPECT_EQ(Attribute(svg[1], "fill"), "#000000") << "title";
    EXPECT_EQ(Attribute(svg[2], "fill"), "#FFFFFF") << "cell A";
    EXPECT_EQ(Attribute(svg[2], "stroke"), "#000000");
    EXPECT_EQ(Attribute(svg[3], "fill"), "#000000") << "letter A";
    EXPECT_EQ(Attribute(svg[10], "fill"), "#000000") << "selected cell B";
    EXPECT_EQ(Attribute(svg[10], "stroke-width"), "0");
    EXPECT_EQ(Attribute(svg[11], "fill"), "#FFFFFF") << "letter B";
}

TEST(Nutri, SvgTitleIsEscapedAndLeftOutWhenHidden) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetTitle(QStringLiteral("Fat & <Sugar>"));
    QStringList svg = Svg(*nutri);
    EXPECT_EQ(XmlError(svg), "");
    ASSERT_EQ(svg.size(), 12);
    EXPECT_TRUE(svg[1].endsWith(">Fat &amp; &lt;Sugar&gt;</text>")) << svg[1].toStdString();
    // 36 x 16 mm inner area: a title 16 / 3 - 1 mm high hanging from its top-left corner, its
    // baseline one Arial ascent (4.33 × 1854 / 2048) below.
    EXPECT_EQ(Attribute(svg[1], "x"), "7");
    EXPECT_EQ(Attribute(svg[1], "y"), "11.92");
    EXPECT_EQ(Attribute(svg[1], "font-size"), "4.33");
    nutri->SetShowTitle(false);
    svg = Svg(*nutri);
    EXPECT_EQ(svg.size(), 11);
    EXPECT_EQ(svg.filter(QStringLiteral("Sugar")).size(), 0);
}

TEST(Nutri, ShallowRowGetsCellsAsDeepAsItCentredAlongIt) {
    TKindsLabel label;
    auto* nutri = new TNutri(&label, false);
    Place(*nutri, {{5000, 6000}, {65000, 16000}});
    nutri->SetShowTitle(false);
    // The row is 54 x 4 mm from (8, 9): cells of 4 mm, the five of them 20 mm long from x = 25.
    const QStringList svg = Svg(*nutri);
    ASSERT_EQ(svg.size(), 11);
    // A new panel has A selected, so A is drawn last and index 1 is cell B, one cell beyond the
    // row's start: 8 + (54 - 20) / 2 = 25, then 25 + 4 = 29.
    EXPECT_TRUE(
        svg[1].startsWith(QStringLiteral("<rect x=\"29\" y=\"9\" width=\"4\" height=\"4\"")))
        << svg[1].toStdString();
    EXPECT_TRUE(
        svg[9].startsWith(QStringLiteral("<rect x=\"24\" y=\"8\" width=\"6\" height=\"6\"")))
        << svg[9].toStdString();
}

TEST(Nutri, RenderedPanelShowsTheGradeColourInItsGrownCell) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetValue(u'C');
    nutri->SetShowTitle(false);
    // Cells of 6.8 mm from x = 8 mm: C spans 21.6 to 28.4, grown 20.6 to 29.4, so that it covers
    // 1 mm of each neighbour.
    const QImage image = RenderSvg(Svg(*nutri), 50, 30);
    ASSERT_FALSE(image.isNull());
    const auto colour = [&](double x, double y) {
        return image.pixelColor(int(x * kPxPerMM), int(y * kPxPerMM)).rgb() & 0xFFFFFF;
    };
    // Ungrown, 20.9 would lie in cell B (14.8 to 21.6) and 29.1 in cell D (28.4 to 35.2). Points
    // near cell edges also keep clear of the letters.
    EXPECT_EQ(colour(20.9, 16), 0xFFC800u) << "the grown cell covers cell B's edge";
    EXPECT_EQ(colour(29.1, 16), 0xFFC800u) << "and cell D's";
    EXPECT_EQ(colour(15.5, 16), 0x5BBF00u) << "cell B";
}

TEST(Nutri, InspectorRows) {
    TKindsLabel label;
    TNutri* nutri = MakeNutri(label);
    nutri->SetValue(u'D');
    // Both sets start with their bits on because CheckProp narrows what it is given. Starting from
    // empty sets would hide which groups the panel really offers.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    nutri->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iy2D, TQDXInsTypeBase::iyBack,
                                           TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                                           TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyData,
                                           TQDXInsTypeBase::iyWidthHeight}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyNutriScore});
    TJsonArray rows = TJsonArray::array();
    nutri->FillInspector(base, types, rows);
    std::vector<std::pair<int, int>> groups;
    for (const auto& row : rows)
        groups.emplace_back(row["Kind"].get<int>(), row["Type"].get<int>());
    const auto count = [&](int aKind, int aType) {
        return std::count(groups.begin(), groups.end(), std::pair{aKind, aType});
    };
    EXPECT_EQ(count(kKindItem, Ord(TQDXInsType::iyNutriScore)), 5);
    EXPECT_EQ(count(kKindBase, Ord(TQDXInsTypeBase::iyData)), 1);
    EXPECT_EQ(count(kKindBase, Ord(TQDXInsTypeBase::iyAngle)), 1);
    EXPECT_EQ(count(kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight)), 1);
    int checked = 0;
    for (const auto& row : rows) {
        if (row["Kind"] == kKindBase && row["Type"] == Ord(TQDXInsTypeBase::iyData)) {

            ++checked;
            EXPECT_EQ(row["Value2"], 3) << "the letter D by its index";
        }
        if (row["Kind"] == kKindBase && row["Type"] == Ord(TQDXInsTypeBase::iyBorder)) {

            ++checked;
            EXPECT_EQ(row["Value3"], 5.0) << "the panel radius joins the border row";
        }
    }
}

} // namespace
} // namespace qdx::test
