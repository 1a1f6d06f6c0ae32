/*
 * Checks the paragraph item's setters, recalculations, data binding, stored forms and SVG.
 * PlacePara or MakeGoldenPara puts an item on a TKindsLabel. The label defers recalculation, so
 * tests that count it call FlushPara first and then read the counter of TCountedPara. Line tables
 * and font metrics are set by hand, and the SVG expectations are worked out from those numbers.
 */
#include "kind_suite.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/items/paragraph.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPara = THeadless<TQDXBasePara>;

// A paragraph that counts the recalculations the label runs for it.
class TCountedPara : public TPara {
public:
    using TPara::TPara;
    // Runs the real calculation before counting, so the item behaves as a plain TPara and fCalcs
    // grows by one for each call.
    void CalcValues(int16_t aMode) override {
        TPara::CalcValues(aMode);
        ++fCalcs;
    }
    // Placing an item can already queue a calculation, so tests flush and then reset or remember
    // this before the edit they measure.
    int fCalcs = 0;
};

// Closes an update batch as the editor does after an edit: queued recalculations run.
void FlushPara(TKindsLabel& aLabel) {
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
}

// The corners are (10, 20) and (60, 40) mm in units of 0.001 mm, a box of 50 by 20 mm. For a label
// with a drawing scale, aScale multiplies the base coordinates: at 5 the first corner is (50000,
// 100000).
template <class TItem = TPara> TItem* PlacePara(TKindsLabel& aLabel, int64_t aScale = 1) {
    auto* para = new TItem(&aLabel, false);
    para->SetBase(1, 10000 * aScale, 20000 * aScale);
    para->SetBase(2, 60000 * aScale, 40000 * aScale);
    para->UpdateBounds();
    return para;
}

// Two lines of "Hello\r\nworld", as the wrap would store them, the second 4.8 mm lower.
const TxtLines kParaTwoLines{{1, 7, 0, 0}, {8, 5, 2000, 4800}};

TPara* MakeGoldenPara(TKindsLabel& aLabel) {
    TPara* para = PlacePara(aLabel);
    para->SetPenWidth(0.3f);
    para->SetFontName("DejaVu Sans");
    para->SetFontHeight(4);
    para->SetBold(true);
    para->SetFontColor(0xFF112233);
    para->SetBackColor(0x80FFFF00);
    para->SetPaddingX(1);
    para->SetPaddingY(0.5f);
    para->SetScaleX(1.5f);
    para->SetHorzAlign(TQDXHorzAlign::haCenter);
    para->SetVertAlign(TQDXVertAlign::vaBottom);
    para->SetBaseRadio(2000);
    para->SetIncHeight(true);
    para->SetText("Hello\r\nwor<l>d & co");
    // An entry holds a 1-based start, a length and the x and y offsets in base units. "Hello" with
    // its CR LF fills positions 1 to 7. The second line starts at 8 with 12 characters, so its
    // length of 13 reaches one past the end.
    para->SetTxtPoints({{1, 7, 0, 0}, {8, 13, 0, 4800}});
    para->SetFontMetrics(3200, 800, 400, 4800, 1.25);
    return para;
}

struct TParaKind {
    using TClass = TPara;
    static constexpr const char* kGolden = "paragraph";
    static TPara* Sample(TKindsLabel& aLabel) { return MakeGoldenPara(aLabel); }
    // Each edit must give a value the sample does not have, or it would be no change: the sample
    // is bold, so bold goes off, while italic and underline go on.
    static std::vector<TChange<TPara>> Changes() {
        return {
            {"background colour", [](TPara& p) { p.SetBackColor(0xFF0000FF); }},
            {"filled", [](TPara& p) { p.SetFilled(false); }},
            {"font colour", [](TPara& p) { p.SetFontColor(0xFF00FF00); }},
            {"bold", [](TPara& p) { p.SetBold(false); }},
            {"italic", [](TPara& p) { p.SetItalic(true); }},
            {"underline", [](TPara& p) { p.SetUnderline(true); }},
            {"font name", [](TPara& p) { p.SetFontName("DejaVu Serif"); }},
            {"text", [](TPara& p) { p.SetText("other words"); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Paragraph, KindSuite, TParaKind);

TEST(Paragraph, NewOneStoresAnEmptyLineTableAndWritesItsFrameAlone) {
    TKindsLabel label;
    TPara* para = PlacePara(label);
    EXPECT_EQ(para->GetText(), "");
    EXPECT_EQ(para->GetFontName(), "Arial");
    EXPECT_EQ(para->BaseFontHeight(), 10000);
    EXPECT_EQ(para->GetFontColor(), 0xFF000000);
    EXPECT_EQ(para->GetScaleX(), 1.0f);
    EXPECT_EQ(para->GetPenWidth(), 0.0f);
    EXPECT_TRUE(para->GetFilled());
    EXPECT_EQ(para->GetBackColor(), 0xFFFFFFFF);
    EXPECT_FALSE(para->IncHeight() || para->DecHeight());
    EXPECT_EQ(para->GetID(), "Paragraph001");

    // The line table closes the record, and its count is a little-endian Int32. The first four
    // bytes are the item type, here 11.
    const QByteArray record = Record(*para);
    EXPECT_EQ(ToHex(record.right(4)), "00 00 00 00") << "line count 0 at the end";
    EXPECT_EQ(ToHex(record.left(4)), "0B 00 00 00");

    // The default fill alone makes the one rectangle; pen width 0 and the empty text add no
    // element.
    const QStringList svg = Svg(*para);
    ASSERT_EQ(svg.size(), 1);
    EXPECT_TRUE(svg[0].startsWith("<rect x=\"10\" y=\"20\" width=\"50\" height=\"20\" "))
        << svg[0].toStdString();
    EXPECT_TRUE(svg[0].contains(" fill=\"#FFFFFF\""));

    para->SetFilled(false);
    EXPECT_TRUE(Svg(*para).isEmpty()) << "no pen, no fill, no text: nothing";
}

// Millimetres times 1000, rounded, with a floor of 1000: 12.3456 gives 12345.6 and is stored as
// 12346, 1.0004 gives 1000, and 0.5 gives 500, which is raised to 1000.
TEST(Paragraph, FontHeightIsRoundedToBaseUnitsAndAtLeastOneMillimetre) {
    TKindsLabel label;
    auto* para = PlacePara<TCountedPara>(label);
    para->SetFontHeight(0.5f);
    EXPECT_EQ(para->BaseFontHeight(), 1000);
    para->SetFontHeight(12.3456f);
    EXPECT_EQ(para->BaseFontHeight(), 12346);
    para->SetFontHeight(1.0004f);
    EXPECT_EQ(para->BaseFontHeight(), 1000);
    FlushPara(label);
    const int calcs = para->fCalcs;
    EXPECT_GT(calcs, 0);
    // The value given before was 1.0004, a different float, yet both round to 1000. What counts as
    // a change is decided on the stored units.
    para->SetFontHeight(1.0f);
    FlushPara(label);
    EXPECT_EQ(para->fCalcs, calcs) << "1.0 is the stored 1000: no change";
}

// SetScaleX holds the interline factor and clamps it to 0.2 through 4, both limits included;
// Interline returns the same stored value.
TEST(Paragraph, InterlineFactorIsKeptWithinItsRange) {
    struct TCase {
        float value;
        float stored;
    };
    for (const TCase c : {TCase{5, 4.0f}, {0.1f, 0.2f}, {2.5f, 2.5f}, {4, 4.0f}, {0.2f, 0.2f}}) {
        TKindsLabel label;
        TPara* para = PlacePara(label);
        para->SetScaleX(c.value);
        EXPECT_EQ(para->GetScaleX(), c.stored) << c.value;
        EXPECT_EQ(para->Interline(), c.stored);
    }
}

// The factor comes back as the lower limit, neither the sample's 1.5 nor the 1.0 that a new
// paragraph starts with.
TEST(Paragraph, JsonWithoutInterlineLoadsTheLeastFactor) {
    TKindsLabel label;
    TJsonObject json = MakeGoldenPara(label)->WriteJson();
    json.erase("Interline");
    TKindsLabel other;
    auto* read = dynamic_cast<TPara*>(other.ReadJsonItem(TQDXItemType::itPara, json));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetScaleX(), 0.2f);
}

TEST(Paragraph, NegativePaddingIsStoredAsZero) {
    TKindsLabel label;
    TPara* para = PlacePara(label);
    // A positive value goes in first, so the 0 below shows that the negative one replaced it and
    // was not just ignored.
    para->SetPaddingX(2);
    para->SetPaddingX(-1);
    para->SetPaddingY(-0.5f);
    EXPECT_EQ(para->GetBasePadX(), 0);
    EXPECT_EQ(para->GetBasePadY(), 0);
}

TEST(Paragraph, OnlyANewBoxSizeAsksForTheTextToBeWrappedAgain) {
    TKindsLabel label;
    auto* para = PlacePara<TCountedPara>(label);
    FlushPara(label);
    para->fCalcs = 0;

    para->BaseMove(3000, -2000, 0, 0, TQDXMoveOpt::moAll, true);
    FlushPara(label);
    EXPECT_EQ(para->fCalcs, 0) << "a move keeps the box size";

    para->SetBaseWidth(para->BaseWidth() + 1);
    FlushPara(label);
    EXPECT_EQ(para->fCalcs, 1) << "one base unit wider";

    // While lsReading is set, a new size queues nothing, though the bounds still follow the
    // corner. The state is removed before the flush, so the unchanged count shows that no request
    // was kept for later.
    label.AddState(TQDXLabelState::lsReading);
    para->SetBaseX(2, para->GetPoint(2).bX() + 500);
    para->UpdateBounds();
    label.RemoveState(TQDXLabelState::lsReading);
    FlushPara(label);
    EXPECT_EQ(para->fCalcs, 1) << "the reader asks once it has read everything";
    EXPECT_EQ(para->BoundsRect().Right, para->GetPoint(2).bX());
}

TEST(Paragraph, StrikeoutRecordsNoUndoAndAsksForNoRecalculation) {
    TKindsLabel label;
    auto* para = PlacePara<TCountedPara>(label);
    // Empties the undo list after placing the item, so IsUndoEmpty below speaks of SetStrikeout
    // alone.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    FlushPara(label);
    para->fCalcs = 0;
    para->SetStrikeout(true);
    FlushPara(label);
    EXPECT_TRUE(para->IsStrikeOut());
    EXPECT_TRUE(para->Changed());
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(para->fCalcs, 0);
}

// The first character of the name picks the source: @ a counter, ~ a field. It is cut off, and the
// rest becomes both field name and text. A name without a marker keeps the given type, as "Column
// 3" does. The unassign entry clears the binding but leaves the text standing.
TEST(Paragraph, BindingByMarkedNameShowsTheNameUntilDataComes) {
    struct TCase {
        QString name;
        TQDXFillType type;
        TQDXFillType bound;
        QString field;
        QString text;
    };
    const QString unassign = TQDXMsg::GetListValue(QStringLiteral("Unassign"));
    const TCase cases[] = {
        {"@Visits", TQDXFillType::ftNone, TQDXFillType::ftCounter, "Visits", "Visits"},
        {"~Price", TQDXFillType::ftNone, TQDXFillType::ftField, "Price", "Price"},
        {"Column 3", TQDXFillType::ftCsv, TQDXFillType::ftCsv, "Column 3", "Column 3"},
        {unassign, TQDXFillType::ftField, TQDXFillType::ftNone, "", "Price"},
    };
    TKindsLabel label;
    TPara* para = PlacePara(label);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The unbinding case needs a binding to undo: "Price" is the text this one leaves, and
        // "old" is the format the next call replaces.
        if (c.bound == TQDXFillType::ftNone) para->SetData(TQDXFillType::ftNone, "~Price", "old");
        para->SetData(c.type, c.name, "#0.00");
        EXPECT_EQ(para->FillName(), c.field);
        EXPECT_EQ(para->GetFormat(), "#0.00") << "the format is taken also when unbinding";
        EXPECT_EQ(para->GetText(), c.text);
        QByteArray record = Record(*para);
        TKindsLabel other;
        auto* read = dynamic_cast<TPara*>(other.ReadRecord(record, TQDXReadType::rdNormal));
        EXPECT_EQ(read->FillName(), c.field);
        EXPECT_EQ(read->SymFillName().isEmpty(), c.bound == TQDXFillType::ftNone);
    }
}

TEST(Paragraph, LineTableSurvivesRecordsAndAPaste) {
    TKindsLabel label;
    TPara* para = MakeGoldenPara(label);
    para->SetTxtPoints(kParaTwoLines);
    // The four-iterator form of std::equal also fails when the two tables differ in length.
    const auto same = [](const TxtLines& a, const TxtLines& b) {
        return std::equal(
            a.begin(), a.end(), b.begin(), b.end(), [](const TQDXTxtInf& x, const TQDXTxtInf& y) {
                return x.txF == y.txF && x.txT == y.txT && x.bX == y.bX && x.bY == y.bY;
            });
    };
    TKindsLabel loaded;
    auto* read = dynamic_cast<TPara*>(loaded.ReadRecord(Record(*para), TQDXReadType::rdNormal));
    EXPECT_TRUE(same(read->TxtPoints(), kParaTwoLines));
    auto* json = dynamic_cast<TPara*>(loaded.ReadJsonItem(TQDXItemType::itPara, para->WriteJson()));
    EXPECT_TRUE(same(json->TxtPoints(), kParaTwoLines));
    // A paste into the label shifts the copy 2 mm to the right. The line offsets stay the same
    // because they count from the box, not from the label.
    auto* pasted = dynamic_cast<TPara*>(label.ReadRecord(Record(*para), TQDXReadType::rdPaste));
    EXPECT_TRUE(same(pasted->TxtPoints(), kParaTwoLines));
    EXPECT_EQ(pasted->GetPoint(1).bX(), para->GetPoint(1).bX() + 2000);
}

TEST(Paragraph, ReadingRefusesALineCountBeyondTheRecord) {
    TKindsLabel label;
    QByteArray record = Record(*PlacePara(label));
    // Swaps the closing line count 0 for FF FF FF 7F, which is 2147483647 in little-endian order,
    // with no line data behind it. The reader has to throw instead of taking the count at its
    // word.
    record.chop(4);
    record.append(QByteArray::fromHex("FFFFFF7F"));
    TKindsLabel other;
    EXPECT_ANY_THROW(other.ReadRecord(record, TQDXReadType::rdNormal));
}

// --- SVG

double ParaAttr(const QString& aElement, const QString& aName) {
    // The space before the name keeps "x" from matching inside "rx".
    const QRegularExpression re(QStringLiteral(" %1=\"([-0-9.]+)\"").arg(aName));
    const auto match = re.match(aElement);
    // A missing attribute gives a value far from every expected coordinate, so it cannot pass for
    // a position near 0.
    return match.hasMatch() ? match.captured(1).toDouble() : -1e9;
}

// Upright, the first baseline is at x = 10 + 1 and y = 20 + 0.5 + 3.2 = 23.7; the second adds (2,
// 4.8) and gives (13, 28.5). At ag90 the text starts at the lower left corner and runs upwards: x
// = 10 + 1 + 3.2 = 14.2 and y = 40 - 0.5 = 39.5, then (19, 37.5). The paddings keep to the axes of
// the drawn box and do not turn with the text.
TEST(ParagraphSvg, LinesStandAtTheTurnedOriginAtEveryDrawingScale) {
    struct TCase {
        TQDXAngle angle;
        // First and second line: x, y; the rotation is about them.
        double x1, y1, x2, y2;
    };
    // Box (10, 20)-(60, 40) mm drawn, paddings 1 and 0.5, ascent 3.2, second line at (2, 4.8).
    const TCase cases[] = {
        {TQDXAngle::ag0, 11, 23.7, 13, 28.5},
        {TQDXAngle::ag90, 14.2, 39.5, 19, 37.5},
        {TQDXAngle::ag180, 59, 36.3, 57, 31.5},
        {TQDXAngle::ag270, 55.8, 20.5, 51, 22.5},
    };
    // At scale 5 the label's drawing scale and the corners both grow fivefold, so the millimetres
    // drawn stay the same. Paddings, metrics and line offsets are given unscaled.
    for (const int64_t scale : {1, 5}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " turn " << Ord(c.angle));
            TKindsLabel label;
            label.SetDrawScale(static_cast<int32_t>(scale));
            TPara* para = PlacePara(label, scale);
            para->SetPaddingX(1);
            para->SetPaddingY(0.5f);
            para->SetFontHeight(4);
            para->SetFontMetrics(3200, 800, 400, 4800, 1.25);
            para->SetAngle(c.angle);
            // Five characters and the CR LF make 7, so the table written for "Hello" fits this
            // text as well.
            para->SetText("a<b&\"\r\nworld");
            para->SetTxtPoints(kParaTwoLines);
            para->SetFilled(false);
            const QStringList svg = Svg(*para);
            ASSERT_EQ(svg.size(), 2);
            EXPECT_EQ(XmlError(svg), "");
            EXPECT_NEAR(ParaAttr(svg[0], "x"), c.x1, 0.006);
            EXPECT_NEAR(ParaAttr(svg[0], "y"), c.y1, 0.006);
            EXPECT_NEAR(ParaAttr(svg[1], "x"), c.x2, 0.006);
            EXPECT_NEAR(ParaAttr(svg[1], "y"), c.y2, 0.006);
            EXPECT_TRUE(svg[0].contains(">a&lt;b&amp;&quot;</text>")) << svg[0].toStdString();
            EXPECT_TRUE(svg[1].endsWith(">world</text>"));
            EXPECT_TRUE(svg[0].contains(" font-size=\"5\" ")) << "4 mm times the ratio 1.25";
            const bool turned = c.angle != TQDXAngle::ag0;
            // Ord counts quarter turns, so ag270 looks for "rotate(-270". At ag0 no rotation may
            // be written.
            EXPECT_EQ(
                svg[1].contains(QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(c.angle))),
                turned);
        }
    }
}

TEST(ParagraphSvg, DamagedLineTableReadsOnlyWithinTheText) {
    TKindsLabel label;
    TPara* para = PlacePara(label);
    para->SetText("short");
    // The text has positions 1 to 5. A start of 0 reads from the first character and gives "sho";
    // {4, 99} is cut at the end and gives "rt"; a start of 40 and a length of -5 both give an
    // empty element.
    para->SetTxtPoints({{0, 3, 0, 0}, {4, 99, 0, 0}, {40, 2, 0, 0}, {2, -5, 0, 0}});
    const QStringList svg = Svg(*para);
    // The filled frame comes first, then one element for each entry, empty ones included.
    ASSERT_EQ(svg.size(), 5);
    EXPECT_TRUE(svg[1].endsWith(">sho</text>"));
    EXPECT_TRUE(svg[2].endsWith(">rt</text>"));
    EXPECT_TRUE(svg[3].endsWith("></text>"));
    EXPECT_TRUE(svg[4].endsWith("></text>"));
}

TEST(ParagraphSvg, FrameWidthAndRadiusAreMillimetresInAnyUnit) {
    TKindsLabel label;
    // With inches as the display unit, a conversion by 25.4 would show in either number.
    label.SetUnits(TQDXUnits::unINCH);
    TPara* para = PlacePara(label);
    para->SetPenWidth(0.5f);
    para->SetBaseRadio(2000);
    const QString frame = Svg(*para)[0];
    EXPECT_TRUE(frame.contains(" rx=\"2\" ")) << frame.toStdString();
    EXPECT_TRUE(frame.contains(" stroke-width=\"0.5\"")) << frame.toStdString();
}

// An ID that contains "pascal" has the text drawn as source code: the comment line turns green,
// and keywords become bold wherever they occur, inside comments and longer words too.
TEST(ParagraphSvg, SourceCodeMarkerColoursCommentsAndBoldsKeywords) {
    TKindsLabel label;
    TPara* para = PlacePara(label);
    para->SetID("unit_pascal_1");
    const QString text = QStringLiteral("  // x begin\nxbeginy\ntodo\nconstructor\nplain");
    para->SetText(text);
    TxtLines lines;
    // Starts are 1-based and lengths count the newline: "  // x begin" has 12 characters, so the
    // entries begin with {1, 13} and the next starts at 14.
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        // The last line has no newline, so indexOf gives -1; the end of the text stands in for it
        // and also ends the loop.
        if (end < 0) end = text.size();
        lines.push_back({static_cast<int32_t>(from + 1), static_cast<int32_t>(end - from + 1)});
        from = end + 1;
    }
    para->SetTxtPoints(lines);
    para->SetFilled(false);
    const QStringList svg = Svg(*para);
    ASSERT_EQ(svg.size(), 5);
    EXPECT_EQ(XmlError(svg), "");
    const QString bold = QStringLiteral("<tspan font-weight=\"bold\">");
    EXPECT_TRUE(svg[0].contains(" fill=\"#008000\"")) << svg[0].toStdString();
    EXPECT_TRUE(svg[0].endsWith(">  // x " + bold + "begin</tspan></text>"));
    EXPECT_TRUE(svg[1].contains(" fill=\"#000000\""));
    EXPECT_TRUE(svg[1].endsWith(">x" + bold + "begin</tspan>y</text>"));
    EXPECT_TRUE(svg[2].endsWith(">" + bold + "to</tspan>" + bold + "do</tspan></text>"))
        << svg[2].toStdString();
    // "const" and "to" are keywords inside "constructor" as well.
    EXPECT_TRUE(svg[3].endsWith(">" + bold + bold + "const</tspan>ruc" + bold +
                                "to</tspan>r</tspan></text>"))
        << svg[3].toStdString();
    EXPECT_TRUE(svg[4].endsWith(">plain</text>"));

    para->SetID("Pascal");
    EXPECT_FALSE(Svg(*para)[2].contains(bold)) << "the marker word is case-sensitive";
}

} // namespace
} // namespace qdx::test
