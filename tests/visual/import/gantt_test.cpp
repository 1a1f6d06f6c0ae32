/*
 * Feeds small task lists to the Gantt parser and importer and checks the numbers and the drawing
 * that come out. The parser tests read text into a tree of tasks and ask it for costs, durations
 * and date range. The drawing tests load the same kind of text onto a label and read the bars back
 * as paragraphs and the title as a text item. A load either replaces what the label shows or is
 * refused with a reason, and a refusal must leave the label as it was.
 */
#include "import_items.h"
#include "visual/import/gantt_import.h"
#include "visual/import/gantt_parser.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/text.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::vcl {
namespace {

using test::ItemsOf;
using test::PointOf;

// Dates are day first. The text ends in a line break so that a case can append another task line
// directly.
const QString kGanttPlan =
    QStringLiteral("Vornelisk:Gantt:My plan\n"
                   "-> T1 Design [StartDate:01-03-2024] [EndDate:05-03-2024] #FF00FF00\n");

// One drawn bar: its two corner points in base units, its fill and its caption. The defaulted
// comparison lets a whole vector of bars be checked at once.
struct TBarSeen {
    int64_t x1, y1, x2, y2;
    TAlphaColor fill;
    QString name;
    bool operator==(const TBarSeen&) const = default;
};

// GoogleTest finds this by its name and the argument's namespace, and prints bars readably when a
// comparison fails. The stream is shared, so the base goes back to decimal after the colour.
void PrintTo(const TBarSeen& b, std::ostream* os) {
    *os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ") " << std::hex
        << b.fill << std::dec << " '" << b.name.toStdString() << "'";
}

// The title is a text item and not a paragraph, so it does not turn up among the bars. The order
// is the label's own, which the expected lists rely on.
std::vector<TBarSeen> BarsOf(const TQDXLabelVCL& aLabel) {
    std::vector<TBarSeen> bars;
    for (const TQDXParagraph* p : ItemsOf<TQDXParagraph>(aLabel))
        bars.push_back({PointOf(*p, 1).first, PointOf(*p, 1).second, PointOf(*p, 2).first,
                        PointOf(*p, 2).second, p->GetBackColor(), p->GetText()});
    return bars;
}

// A day is 10000 units wide and a row 5000 high, with day 0 at x 4000 and the first row at y
// 12000. Design runs four days, so it ends at 4000 + 4 * 10000 = 44000. Build starts two days
// later, at 24000, one row down. The paper ends 5000 below the last bar: 17000 + 5000 = 22000 for
// one row, 27000 for two.
TEST(Gantt, TitleAndOneBarPerDatedTask) {
    struct TCase {
        const char* name;
        QString text;
        std::vector<TBarSeen> bars;
        int64_t paperHeight;
    };
    const TCase cases[] = {
        {"one task", kGanttPlan, {{4000, 12000, 44000, 17000, 0xFF00FF00, "Design"}}, 22000},
        {"a second two days later, opaque from six digits",
         kGanttPlan + "-> T2 Build [StartDate:03-03-2024] [EndDate:04-03-2024] #0000FF\n",
         {{4000, 12000, 44000, 17000, 0xFF00FF00, "Design"},
          {24000, 17000, 34000, 22000, 0xFF0000FF, "Build"}},
         27000},
        // A task whose start cannot be read has no row and does not move day 0.
        {"an unreadable start",
         QStringLiteral("-> T0 Early [StartDate:31-02-2024] [EndDate:01-03-2024]\n") + kGanttPlan,
         {{4000, 12000, 44000, 17000, 0xFF00FF00, "Design"}},
         22000},
        {"a missing end",
         kGanttPlan + "-> T2 Open [StartDate:01-01-2020]\n",
         {{4000, 12000, 44000, 17000, 0xFF00FF00, "Design"}},
         22000},
        {"subtasks are not drawn",
         kGanttPlan + "--> S1 Sub [StartDate:01-01-2020] [EndDate:02-01-2020]\n",
         {{4000, 12000, 44000, 17000, 0xFF00FF00, "Design"}},
         22000},
    };
    // The 2020 dates in the cases lie long before Design, so if an undrawn task counted towards
    // day 0, Design would move far to the right and the bar comparison would fail.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQDXLabelVCL label;
        EXPECT_TRUE(LoadGantt(&label, c.text));
        EXPECT_EQ(BarsOf(label), c.bars);
        EXPECT_EQ(test::PaperOf(label), std::make_pair(int64_t(120000), c.paperHeight));
        const auto titles = ItemsOf<TQDXText>(label);
        // Fatal, because the checks below index the first title.
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0]->GetText(), QStringLiteral("My plan"));
        EXPECT_EQ(PointOf(*titles[0], 1), std::make_pair(int64_t(4000), int64_t(4000)));
        EXPECT_FLOAT_EQ(titles[0]->GetFontHeight(), 8.0f);
        for (const TQDXParagraph* p : ItemsOf<TQDXParagraph>(label)) {
            EXPECT_EQ(p->GetHorzAlign(), TQDXHorzAlign::haLeft);
            EXPECT_EQ(p->GetVertAlign(), TQDXVertAlign::vaCenter);
            EXPECT_FLOAT_EQ(p->GetFontHeight(), 4.0f);
            EXPECT_EQ(p->GetFontName(), QStringLiteral("Verdana"));
        }
        EXPECT_EQ(label.Units(), TQDXUnits::unMM);
        EXPECT_FALSE(label.Update());
    }
}

// Three dashes or more put a task under the latest subtask, so S2 and S3 end up as siblings. A
// line whose parent level does not exist yet is dropped: the first X has no task above it, the
// second has T1 but no subtask. Leading blanks do not matter.
TEST(Gantt, TasksNestByTheirArrow) {
    TGanttParser parser;
    parser.Parse(QStringLiteral("Vornelisk:Gantt:\n"
                                "---> X orphan\n"
                                "-> T1 Top [Priority:high] [Risk:low] [Critical] [Duration:9]\n"
                                "---> X lost\n"
                                "--> S1 Sub\n"
                                "---> S2 SubSub\n"
                                "  ----> S3 Deeper\n"
                                "something else\n"));
    EXPECT_EQ(parser.Title, QString());
    ASSERT_EQ(parser.Elements.size(), 1u);
    const TGanttElement& top = *parser.Elements[0];
    EXPECT_EQ(top.Alias, QStringLiteral("T1"));
    EXPECT_EQ(top.Priority, QStringLiteral("high"));
    EXPECT_EQ(top.Risk, QStringLiteral("low"));
    EXPECT_TRUE(top.IsCritical);
    // The duration comes from the dates. T1 has none, so the written value 9 is not taken.
    EXPECT_EQ(top.Duration, 0);
    ASSERT_EQ(top.SubTasks.size(), 1u);
    EXPECT_EQ(top.SubTasks[0]->Name, QStringLiteral("Sub"));
    ASSERT_EQ(top.SubTasks[0]->SubTasks.size(), 2u);
    EXPECT_EQ(top.SubTasks[0]->SubTasks[0]->Alias, QStringLiteral("S2"));
    EXPECT_EQ(top.SubTasks[0]->SubTasks[1]->Alias, QStringLiteral("S3"));
}

TEST(Gantt, CostIsAPlainDecimalInEveryLocale) {
    // Holds the default locale so that it can be put back after the loop; it is process-wide and
    // would otherwise leak into later tests.
    const QLocale before;
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        TGanttParser parser;
        parser.Parse(QStringLiteral("-> T1 Top [Cost:10.5]\n--> S1 Sub [Cost:2.25]\n"
                                    "-> T2 Comma [Cost:10,5]"));
        // Amounts count ten-thousandths: 10.5 + 2.25 = 12.75 gives 127500. The subtask's cost is
        // included, and the one with a comma adds nothing, even where the comma is the locale's
        // decimal sign.
        EXPECT_EQ(parser.GetTotalCost(), 127500);
        EXPECT_EQ(parser.Elements[1]->Cost, 0);
    }
    QLocale::setDefault(before);
}

TEST(Gantt, CurrencyReadsFourDecimalsAndRoundsTheRestHalfToEven) {
    constexpr TCurrency max = std::numeric_limits<TCurrency>::max();
    constexpr TCurrency min = std::numeric_limits<TCurrency>::min();
    // A fifth decimal of exactly one half goes to the even neighbour: 1.23455 is 12345.5 and
    // becomes 12346, while 1.23445 is 12344.5 and becomes 12344. Anything beyond the half rounds
    // up, so 1.234451 gives 12345. Text that is not a plain decimal reads as 0, and values too
    // large stop at the limits of the type.
    const std::pair<const char*, TCurrency> cases[] = {
        {"12.75", 127500},
        {"-2.5", -25000},
        {"+3", 30000},
        {".5", 5000},
        {"7.", 70000},
        {"1.23456", 12346},
        {"1.23455", 12346},
        {"1.23445", 12344},
        {"1.234451", 12345},
        {"1,5", 0},
        {"1,000.5", 0},
        {"1e3", 0},
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"99999999999999999999", max},
        {"-99999999999999999999", min},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadCurrency(QString::fromLatin1(text)), value) << text;
    // Sums stop at the limits too; a plain integer addition would overflow here.
    EXPECT_EQ(AddCurrency(max - 1, 5), max);
    EXPECT_EQ(AddCurrency(min + 1, -5), min);

    TGanttParser parser;
    parser.Parse(QStringLiteral("-> A a [Cost:99999999999999999999]\n-> B b [Cost:1]"));
    EXPECT_EQ(parser.GetTotalCost(), max);
}

TEST(Gantt, TotalsAndDateRange) {
    TGanttParser parser;
    // With no tasks the range is inverted, the start at a far future date and the end at an early
    // one, so the first real date replaces either.
    EXPECT_EQ(parser.GetMinStartDate(), QDate(9999, 12, 31));
    EXPECT_EQ(parser.GetMaxEndDate(), QDate(1899, 12, 30));
    parser.Parse(kGanttPlan + "-> T2 B [StartDate:2-3-2024] [EndDate:10-03-2024]\n"
                              "-> T3 Back [StartDate:10-03-2024] [EndDate:01-03-2024]");
    EXPECT_EQ(parser.Elements[2]->Duration, 0);
    // Design gives 4 days and B gives 8, from 2 to 10 March. Back ends before it starts and counts
    // 0 rather than -9, which would make the total 3.
    EXPECT_EQ(parser.GetTotalDuration(), 12);
    EXPECT_EQ(parser.GetMinStartDate(), QDate(2024, 3, 1));
    EXPECT_EQ(parser.GetMaxEndDate(), QDate(2024, 3, 10));
}

} // namespace
} // namespace qdx::vcl

namespace qdx::vcl {
namespace {

// Mended: a text in another chart's syntax was taken, and the drawing replaced by one empty
// title; it is refused now, naming the line it could not read, and the drawing stays.
TEST(Gantt, ATextWithoutADatedTaskIsRefusedAndTheDrawingStays) {
    struct TCase {
        const char* name;
        QString text;
        QString error;
    };
    const TCase cases[] = {
        {"another chart's syntax",
         QStringLiteral("gantt\n    title A plan\n    Design :a1, 2024-03-01, 4d\n"),
         QStringLiteral("No task with its dates can be read: line 1 is not one: gantt")},
        {"a title and an undated task",
         QStringLiteral("Vornelisk:Gantt:My plan\n\n-> T1 Design [StartDate:01-03-2024]\n"),
         QStringLiteral("No task with its dates can be read: line 3 is not one: -> T1 Design "
                        "[StartDate:01-03-2024]")},
        {"a title alone", QStringLiteral("Vornelisk:Gantt:My plan\n"),
         QStringLiteral("The text holds no task with its dates")},
        {"nothing", QString(), QStringLiteral("The text holds no task with its dates")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQDXLabelVCL label;
        // Centimetres differ from the millimetres a successful load sets, so a refusal that came
        // too late would show in the units as well as in the lost rectangle.
        label.SetUnits(TQDXUnits::unCM);
        label.AddBaseRectangle(10000, 10000, 30000, 20000);
        const auto paper = test::PaperOf(label);
        QString error;
        EXPECT_FALSE(LoadGantt(&label, c.text, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(label.ItemsCount(), 1);
        EXPECT_EQ(label.Units(), TQDXUnits::unCM);
        EXPECT_EQ(test::PaperOf(label), paper);
        EXPECT_FALSE(label.Update());
    }
    // Without a place for the reason the refusal is the answer alone.
    TQDXLabelVCL label;
    EXPECT_FALSE(LoadGantt(&label, QStringLiteral("gantt\n")));
    // The refused label still accepts a good plan afterwards.
    EXPECT_TRUE(LoadGantt(&label, kGanttPlan));
}

} // namespace
} // namespace qdx::vcl
