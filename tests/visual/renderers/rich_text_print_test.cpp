/*
 * Records print passes of a rich text at 254 dpi and checks the texts, fonts, places and
 * background cells that reach the painter. A test lays out design markup, in some cases binds
 * records on top of it, and then reads the result through helpers that each run a fresh print pass
 * over the one item of the fixture. Printed runs and the item's stored segments are both reduced
 * to one string a line, so that print and screen layout can be compared directly. At the end the
 * rich text joins the tests shared by the renderers.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "rich_text_sample.h"
#include "runtime/core/units.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/rich_text.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace qdx::vcl {
namespace {

// Base units are thousandths of a millimetre, so 100 of them make one pixel here: 50000 stands at
// pixel 500.
constexpr int32_t kRichPrintDpi = 254; // 10 printer pixels a millimetre

// One printed text: where its turned top-left corner stands and which way it reads.
struct TPrintedRun {
    QString text;
    QPointF origin;
    // The page vector of one unit along the text. As y grows downwards, (0, -1) reads upwards.
    QPointF along;
    QFont font;
};

// A rich text 40 x 30 mm at (10, 10) mm, pixels 100 to 500 across and 100 to 400 down.
class RichTextPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fRich = AddSampleRichText(fLabel, 30000, 4);
    }

    // CalcValues has to follow SetText, since the tests read DrawSegments afterwards and expect
    // them to belong to the new markup.
    void Layout(const QString& aMarkup) {
        fRich->SetText(aMarkup);
        fRich->CalcValues(1);
    }
    // aRecords holds JSON objects parted by commas, without outer brackets. Tests call this after
    // Layout, so the item keeps its design segments while the print takes its text from the
    // current record.
    void Bind(const QString& aRecords) {
        test::UseVisualRecords(fLabel, aRecords);
        fRich->SetData(TQDXFillType::ftJson, QStringLiteral("value"), QString());
    }
    std::vector<TPrintedRun> Printed() {
        std::vector<TPrintedRun> runs;
        for (const test::TPainted& p : fPass.Record(*fRich, TQDXDrawState::dsPrint, kRichPrintDpi))
            if (!p.fText.isEmpty()) {
                // The painter's transform carries the place and the turn of a run. Mapping (0, 0)
                // gives its corner on the page, and subtracting that from the mapped (1, 0) leaves
                // the direction without the offset.
                const QPointF origin = p.fTransform.map(QPointF(0, 0));
                runs.push_back(
                    {p.fText, origin, p.fTransform.map(QPointF(1, 0)) - origin, p.fFont});
            }
        return runs;
    }
    // The words of each line, one blank apart: blanks leave no ink, so they print nothing.
    template <class TKey> static QStringList Joined(const std::map<TKey, QStringList>& aLines) {
        QStringList values;
        for (const auto& [key, words] : aLines)
            values << words.join(QLatin1Char(' '));
        return values;
    }
    // Printed lines at ag0: one origin y each.
    QStringList PrintedLines() {
        // The exact y is the key, so the runs of a line must share it to the last bit. The map
        // sorts the lines from top to bottom, and the words of a line keep the order in which they
        // were painted.
        std::map<double, QStringList> lines;
        for (const TPrintedRun& run : Printed())
            lines[run.origin.y()] << run.text;
        return Joined(lines);
    }
    QStringList ScreenLines() const {
        std::map<int64_t, QStringList> lines;
        // Segments of blanks alone are dropped here because the print has no run for them.
        // Otherwise the two lists could not be equal.
        for (const TRichTextDrawSegment& s : fRich->DrawSegments())
            if (!s.Text.trimmed().isEmpty()) lines[s.bY] << s.Text;
        return Joined(lines);
    }
    // The painted shapes with a brush, in painting order, each as its colour with alpha and its
    // bounding box in printer pixels after the turn.
    std::vector<std::pair<TAlphaColor, QRectF>> Fills() {
        std::vector<std::pair<TAlphaColor, QRectF>> fills;
        for (const test::TPainted& p : fPass.Record(*fRich, TQDXDrawState::dsPrint, kRichPrintDpi))
            if (p.fText.isEmpty() && p.fBrush.style() != Qt::NoBrush)
                fills.emplace_back(p.fBrush.color().rgba(),
                                   p.fTransform.map(p.fPath).boundingRect());
        return fills;
    }

    test::TVisualLabel fLabel;
    TQDXRichText* fRich = nullptr;
    test::TRenderPass fPass;
};

TEST_F(RichTextPrintTest, DesignTextPrintsTheScreensLineBreaks) {
    Layout(QStringLiteral("A design text of <B>several</B> words that wraps <I>twice</I> or more "
                          "inside the box<BR>and a line of its own"));
    const QStringList screen = ScreenLines();
    // The markup has a single line break, which alone gives two lines. More than three prove that
    // words wrapped too, so the comparison covers both kinds of break.
    ASSERT_GT(screen.size(), 3);
    EXPECT_EQ(PrintedLines(), screen);
}

TEST_F(RichTextPrintTest, DesignTextNeverLaidOutPrintsWithoutChangingTheItem) {
    fRich->SetText(QStringLiteral("not laid out yet"));
    // Emptying the segments stands for an item without a layout. The print has to work one out for
    // itself, and the last check shows that it does not store it in the item.
    fRich->SetDrawSegments({});
    EXPECT_EQ(PrintedLines(), (QStringList{"not laid out yet"}));
    EXPECT_TRUE(fRich->DrawSegments().empty());
}

TEST_F(RichTextPrintTest, BoundTextIsLaidOutPerLabelAndTheDesignLayoutStays) {
    Layout(QStringLiteral("design words"));
    // A copy, not a reference: it is compared with the item's segments after two records have
    // printed.
    const TRichTextDrawSegments design = fRich->DrawSegments();
    Bind(QStringLiteral(R"({"value": "first <B>record</B>"}, {"value": "second<BR>record"})"));
    EXPECT_EQ(PrintedLines(), (QStringList{"first record"}));
    fLabel.Data()->Next();
    EXPECT_EQ(PrintedLines(), (QStringList{"second", "record"}));
    // Stops the test on a different count, because the loop indexes both lists.
    ASSERT_EQ(fRich->DrawSegments().size(), design.size());
    for (size_t i = 0; i < design.size(); ++i) {
        EXPECT_EQ(fRich->DrawSegments()[i].Text, design[i].Text);
        EXPECT_EQ(fRich->DrawSegments()[i].bY, design[i].bY);
    }
}

TEST_F(RichTextPrintTest, BrokenMarkupOfARecordPrintsItsTextAndTheNextRecordPrints) {
    Layout(QStringLiteral("design"));
    Bind(QStringLiteral(R"({"value": "<B>a<"}, {"value": "<FS:x>b"})"));
    // Declared outside the macros so that the printed lines outlive the statements that must not
    // throw. Only the letter of each value is looked for, which leaves open how much of the broken
    // tag prints with it.
    QStringList first, second;
    ASSERT_NO_THROW(first = PrintedLines());
    fLabel.Data()->Next();
    ASSERT_NO_THROW(second = PrintedLines());
    EXPECT_TRUE(first.join(QString()).contains(QLatin1Char('a'))) << first.join('|').toStdString();
    EXPECT_TRUE(second.join(QString()).contains(QLatin1Char('b')))
        << second.join('|').toStdString();
}

TEST_F(RichTextPrintTest, IncHeightLetsABoundTextContinueToTheLabelsBottom) {
    // 15 mm high: pixels 100 to 250 down.
    fRich->SetBase(2, 50000, 25000);
    Layout(QStringLiteral("design"));
    Bind(QStringLiteral(R"({"value": "%1"})").arg(QStringLiteral("many words ").repeated(60)));
    // The label's height turned into printer pixels. It must exceed 300, or the grown text would
    // have no room to pass the check below.
    const double labelBottom = fLabel.GetPrintFromBase(
        fLabel.Measure()->GetSize(TQDXMeasureType::mtLabelHeight, false), kRichPrintDpi);
    ASSERT_GT(labelBottom, 300);
    // The bottom of the lowest printed run. An origin is the top of its text, so the font's height
    // is added. Each call prints anew and so sees the current IncHeight setting.
    const auto lowest = [this] {
        double bottom = 0;
        for (const TPrintedRun& run : Printed())
            bottom = std::max(bottom, run.origin.y() + QFontMetricsF(run.font).height());
        return bottom;
    };
    // One pixel is allowed for rounding, here and at the label's bottom.
    EXPECT_LE(lowest(), 250 + 1);
    fRich->SetIncHeight(true);
    const double grown = lowest();
    EXPECT_GT(grown, 300) << "two lines and more below the box";
    EXPECT_LE(grown, labelBottom + 1);
}

TEST_F(RichTextPrintTest, CellsPrintForEveryBackgroundButZero) {
    Layout(QStringLiteral("<BC:00000000>none</BC> <BC:FFFFFF>white</BC> <BC:FF0000>red</BC>"));
    // The blank before a run takes the run's format.
    std::set<TAlphaColor> colours;
    // A set of colours rather than a list of cells, since blanks may add cells of a colour already
    // there. White counts as a background in print, while the screen leaves it out.
    for (const auto& [colour, cell] : Fills())
        colours.insert(colour);
    EXPECT_EQ(colours, (std::set<TAlphaColor>{0xFFFFFFFF, 0xFFFF0000}));
}

TEST_F(RichTextPrintTest, UnderlinedAndStruckOutRunsPrintSo) {
    Layout(QStringLiteral("<U>under</U> <S>struck</S> plain"));
    std::map<QString, QFont> fonts;
    // In print the lines under and through a text are properties of the run's font, so no separate
    // strokes are looked for. A text that did not print would give a default font, which is
    // neither underlined nor struck out.
    for (const TPrintedRun& run : Printed())
        fonts[run.text] = run.font;
    EXPECT_TRUE(fonts[QStringLiteral("under")].underline());
    EXPECT_FALSE(fonts[QStringLiteral("under")].strikeOut());
    EXPECT_TRUE(fonts[QStringLiteral("struck")].strikeOut());
    EXPECT_FALSE(fonts[QStringLiteral("plain")].underline() ||
                 fonts[QStringLiteral("plain")].strikeOut());
}

// Paddings 1 mm across and 2 mm down: X0 110, X1 490, Y0 120, Y1 380.
TEST_F(RichTextPrintTest, QuarterTurnsPlaceOriginsAndCellsByTheirCorners) {
    fRich->SetPaddingX(1);
    fRich->SetPaddingY(2);
    // The origin is the padded box corner where reading starts, and it moves round the box with
    // the angle: at ag90 the text begins at the bottom left and runs up.
    const struct {
        TQDXAngle angle;
        QPointF origin;
        QPointF along;
    } cases[] = {
        {TQDXAngle::ag0, {110, 120}, {1, 0}},
        {TQDXAngle::ag90, {110, 380}, {0, -1}},
        {TQDXAngle::ag180, {490, 380}, {-1, 0}},
        {TQDXAngle::ag270, {490, 120}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Ord(c.angle));
        fRich->SetAngle(c.angle);
        Layout(QStringLiteral("<BC:FF0000>cell</BC>"));
        // With one segment and one run, the cell's length can be worked out from that segment's
        // width alone.
        ASSERT_EQ(fRich->DrawSegments().size(), 1u);
        const auto runs = Printed();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(runs[0].origin.x(), c.origin.x(), 1e-6);
        EXPECT_NEAR(runs[0].origin.y(), c.origin.y(), 1e-6);
        EXPECT_NEAR(runs[0].along.x(), c.along.x(), 1e-6);
        EXPECT_NEAR(runs[0].along.y(), c.along.y(), 1e-6);
        const auto fills = Fills();
        ASSERT_EQ(fills.size(), 1u);
        const QRectF cell = fills[0].second;
        // The width in base units becomes whole printer pixels: 8240 is 8.24 mm, thus 82.4 pixels,
        // which rounds to 82. The length must match exactly, while the size across comes from font
        // metrics and may differ by one.
        const int32_t w = static_cast<int32_t>(
            RoundHalfEven(fRich->DrawSegments()[0].Width / 1000.0 * kRichPrintDpi / 25.4));
        const double h =
            QFontMetricsF(runs[0].font).ascent() + QFontMetricsF(runs[0].font).descent();
        // The cell lies under the text: along it from the origin, w long, h across.
        switch (c.angle) {
        case TQDXAngle::ag0:
            EXPECT_EQ(cell.topLeft(), c.origin);
            EXPECT_EQ(cell.width(), w);
            EXPECT_NEAR(cell.height(), h, 1);
            break;
        case TQDXAngle::ag90:
            EXPECT_EQ(cell.bottomLeft(), c.origin);
            EXPECT_EQ(cell.height(), w);
            EXPECT_NEAR(cell.width(), h, 1);
            break;
        case TQDXAngle::ag180:
            EXPECT_EQ(cell.bottomRight(), c.origin);
            EXPECT_EQ(cell.width(), w);
            EXPECT_NEAR(cell.height(), h, 1);
            break;
        case TQDXAngle::ag270:
            EXPECT_EQ(cell.topRight(), c.origin);
            EXPECT_EQ(cell.height(), w);
            EXPECT_NEAR(cell.width(), h, 1);
            break;
        }
    }
}

// Describes the rich text to the shared suite: how to make a laid-out sample with an outline, and
// how to take its content away.
struct TRichTextRenderer {
    using TClass = TQDXRichText;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXRichText* rich = AddSampleRichText(aLabel, 20000, 4);
        rich->SetPenWidth(0.5f);
        rich->SetText(QStringLiteral("Keep <B>dry</B> and <U>away</U> from the sun"));
        // Lays the sample out before it is handed over, so that it already has segments.
        rich->CalcValues(1);
        return rich;
    }
    static void Empty(TClass& aItem) { aItem.SetText(QString()); }
};
// Runs the tests registered in RendererSuite on this type. A renderer of the table without such a
// line fails the test that compares the table with the suite.
INSTANTIATE_TYPED_TEST_SUITE_P(RichText, RendererSuite, TRichTextRenderer);

} // namespace
} // namespace qdx::vcl
