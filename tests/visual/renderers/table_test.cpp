#include "json_record_visual.h"
#include "renderer_suite.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/table.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kTableDpi = 254; // 10 pixels a millimetre
constexpr TAlphaColor kRowBack = 0xFFFFE0A0;
constexpr TAlphaColor kGrid = 0xFF0000C0;
constexpr TAlphaColor kFrame = 0xFF008000;

// Every cell's height and font height in millimetres, one font for all.
void StyleCell(TQDXTableCell& aCell, float aHeight) {
    aCell.SetHeight(aHeight);
    aCell.SetFontHeight(std::min(aHeight, 3.0f));
    aCell.SetFontName(QStringLiteral("Liberation Sans"));
}

// A 60 × 50 mm table at (10, 10) mm: title 8, header 6, rows 5, footer 6 mm, columns "a" and
// "b" bound to the fields of the same names of the detail "lines".
TQDXTable* MakeTableItem(test::TVisualLabel& aLabel, int aColumns = 2) {
    // Room below the item for tables that grow with their rows.
    aLabel.Measure()->SetPaperSizeMM(210, 297);
    aLabel.Measure()->SetLabelSizeMM(100, 100);
    TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 10000, 10000, 60000, 50000);
    table->SetPenWidth(0.3f);
    table->SetColor(kFrame);
    table->SetGridColor(kGrid);
    table->SetDetail(QStringLiteral("lines"));
    TQDXBaseTitle* title = table->Title();
    title->SetVisible(true);
    title->SetHeight(8);
    title->SetFontName(QStringLiteral("Liberation Sans"));
    title->SetText(QStringLiteral("Order"));
    for (int i = 0; i < aColumns; ++i) {
        const QString name = QString(QChar(u'a' + i));
        TQDXColumn* column = table->AddColumn(name.toUpper(), name);
        StyleCell(*column->ColumnHead(), 6);
        StyleCell(*column->ColumnRow(), 5);
        StyleCell(*column->ColumnFoot(), 6);
        column->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    }
    table->CalcValues(0);
    return table;
}

// Master records, each with its own detail array "lines" of records {a, b}.
void UseOrders(test::TVisualLabel& aLabel, const std::vector<int>& aLineCounts) {
    QStringList orders;
    for (size_t o = 0; o < aLineCounts.size(); ++o) {
        QStringList lines;
        for (int i = 1; i <= aLineCounts[o]; ++i)
            lines << QStringLiteral(R"({"a": "o%1r%2", "b": %3})").arg(o + 1).arg(i).arg(i * 10);
        orders << QStringLiteral(R"({"id": %1, "lines": [%2]})").arg(o + 1).arg(lines.join(','));
    }
    test::UseVisualRecords(aLabel, orders.join(','));
}

std::vector<int32_t> LinePositions(const TQDXTable& aTable) {
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < aTable.GetLineCount(); ++i)
        positions.push_back(aTable.GetLinePos(i));
    return positions;
}

class TableRendererTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // The texts painted in aState, with their positions.
    std::vector<test::TPainted> Texts(TQDXTable& aTable, TQDXDrawState aState) {
        std::vector<test::TPainted> texts;
        for (const test::TPainted& p : fPass.Record(aTable, aState, kTableDpi))
            if (!p.fText.isEmpty()) texts.push_back(p);
        return texts;
    }
    QStringList TextList(TQDXTable& aTable, TQDXDrawState aState) {
        QStringList list;
        for (const test::TPainted& p : Texts(aTable, aState))
            list << p.fText;
        return list;
    }
    // The stroked lines of one colour, as device lines.
    std::vector<QRectF> Strokes(TQDXTable& aTable, TQDXDrawState aState, TAlphaColor aColor) {
        std::vector<QRectF> boxes;
        for (const test::TPainted& p : fPass.Record(aTable, aState, kTableDpi))
            if (p.fText.isEmpty() && p.fPen.style() != Qt::NoPen && p.fPen.color().rgba() == aColor)
                boxes.push_back(p.fTransform.map(p.fPath).boundingRect());
        return boxes;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(TableRendererTest, PrintLayoutFitsSixRowsAndCutsTheSeventh) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {9});
    table->FillData(false);
    EXPECT_EQ(table->PrintCount(), 6);
    // Title, header, six row bottoms k(i) = (i - 1) + 2, footer top and bottom.
    EXPECT_EQ(LinePositions(*table), (std::vector<int32_t>{8000, 14000, 19000, 24000, 29000, 34000,
                                                           39000, 44000, 44000, 50000}));
    const TQDXRowCol cut = table->GetColumn(1)->GetLineTxt(9);
    EXPECT_EQ(cut.aTxt, "o1r7");
    EXPECT_FALSE(cut.aPrint);
    EXPECT_TRUE(table->GetColumn(1)->GetLineTxt(8).aPrint);

    const QStringList printed = TextList(*table, dsPrint);
    EXPECT_TRUE(printed.contains("o1r6"));
    EXPECT_FALSE(printed.contains("o1r7"));
    EXPECT_EQ(table->GetDrawState(), dsLabel);
}

TEST_F(TableRendererTest, RowLinesWithoutHeaderOrTitleAndTheLastLineIsTheBottom) {
    struct Case {
        bool title, header, fixed;
        int32_t firstRowIndex, firstRowBottom, bottom;
    };
    // Three records of 5 mm rows; the footer is 6 mm.
    const Case cases[] = {
        {false, false, true, 0, 5000, 50000},  {true, false, true, 1, 13000, 50000},
        {false, true, true, 1, 11000, 50000},  {true, true, true, 2, 19000, 50000},
        {false, false, false, 0, 5000, 21000}, {true, false, false, 1, 13000, 29000},
        {true, true, false, 2, 19000, 35000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << c.header << c.fixed);
        test::TVisualLabel label;
        TQDXTable* table = MakeTableItem(label);
        table->Title()->SetVisible(c.title);
        table->SetFixedSize(c.fixed);
        for (int32_t col = 1; col <= 2; ++col)
            table->GetColumn(col)->ColumnHead()->SetVisible(c.header);
        UseOrders(label, {3});
        table->FillData(false);
        ASSERT_EQ(table->PrintCount(), 3);
        EXPECT_EQ(table->GetLinePos(c.firstRowIndex), c.firstRowBottom);
        EXPECT_EQ(table->GetLinePos(table->GetLineCount() - 1), c.bottom);
    }
}

TEST_F(TableRendererTest, EachRowLineLiesAtTheLowerBottomOfTheColumns) {
    TQDXTable* table = MakeTableItem(fLabel);
    table->GetColumn(1)->StorePercent(20);
    table->GetColumn(2)->StorePercent(80);
    // Row 1 of column "a" wraps in its narrow column; column "b" keeps the row height.
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"lines": [
        {"a": "one two three four five six", "b": 1}, {"a": "x", "b": 2}]})"));
    table->FillData(false);
    ASSERT_EQ(table->PrintCount(), 2);
    const int32_t tall = table->GetColumn(1)->GetLineTxt(3).aHeight;
    EXPECT_GT(tall, 5000);
    EXPECT_EQ(table->GetColumn(2)->GetLineTxt(3).aHeight, 5000);
    EXPECT_EQ(table->GetLinePos(2), 14000 + tall);
    EXPECT_EQ(table->GetLinePos(3), 14000 + tall + 5000);

    // The other way round: the second column's wrap sets the line.
    table->GetColumn(1)->StorePercent(80);
    table->GetColumn(2)->StorePercent(20);
    table->GetColumn(2)->SetField(QStringLiteral("a"));
    table->GetColumn(1)->SetField(QStringLiteral("b"));
    table->FillData(false);
    EXPECT_EQ(table->GetLinePos(2), 14000 + table->GetColumn(2)->GetLineTxt(3).aHeight);
}

TEST_F(TableRendererTest, FooterFollowsTheLastRowUnlessTheSizeIsFixed) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {3});
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        table->SetFixedSize(fixed);
        // Footer "3" under column a: its top is the last row's bottom (14 + 15 mm) or the
        // item's bottom less the footer (44 mm), below the table's top at 10 mm.
        const double top = 100 + 10 * (fixed ? 44 : 29);
        for (TQDXDrawState state : {dsPrint, dsPreview}) {
            if (state == dsPreview) table->FillData(false);
            double footerY = -1;
            for (const test::TPainted& p : Texts(*table, state))
                if (p.fText == "3") footerY = p.fTransform.map(p.fAt).y();
            EXPECT_GT(footerY, top) << Ord(state);
            EXPECT_LT(footerY, top + 60) << Ord(state);
        }
    }
}

TEST_F(TableRendererTest, TallTableOfManyRecordsStaysInsideItsArrays) {
    TQDXTable* table = TQDXFactory::AddBaseTable(&fLabel, 0, 0, 40000, 2000000);
    TQDXColumn* column = table->AddColumn(QStringLiteral("A"), QStringLiteral("a"));
    StyleCell(*column->ColumnRow(), 1);
    StyleCell(*column->ColumnHead(), 1);
    column->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    StyleCell(*column->ColumnFoot(), 1);
    table->SetDetail(QStringLiteral("lines"));
    table->CalcValues(0);
    UseOrders(fLabel, {200});
    table->FillData(false);
    EXPECT_EQ(table->PrintCount(), 200);
    EXPECT_EQ(table->GetLinePos(table->GetLineCount() - 1), 2000000);
    EXPECT_EQ(table->GetLinePos(200), 201000);
    EXPECT_EQ(TextList(*table, dsPrint).size(), 202u);
}

TEST_F(TableRendererTest, EditorShowsTheDesignLayout) {
    TQDXTable* table = MakeTableItem(fLabel, 8);
    for (int32_t c = 1; c <= 8; ++c) {
        TQDXColumn* column = table->GetColumn(c);
        column->ColumnFoot()->SetFooter(static_cast<TQDXFooter>(c));
        column->ColumnFoot()->SetFontHeight(1);
        column->ColumnRow()->SetFontHeight(1.5f);
    }
    // Each setter above asked for its own column alone: lay them all out.
    table->SetUpdate(-1);
    table->CalcValues(0);
    const QStringList texts = TextList(*table, dsLabel);
    EXPECT_EQ(texts.count("Order"), 1);
    for (const char* text :
         {"A", "H", "Col-01", "Col-02", "Col-08", "Count", "Minimum", "Mean", "Median"})
        EXPECT_EQ(texts.count(text), 1) << text;
    EXPECT_FALSE(texts.contains("Col-09"));

    // Lines: the title's, the header's, the empty rows' and the footer's; the bottom is the
    // frame's. Rows: (50 - 8 - 6 - 6) / 5 = 6.
    std::vector<double> horizontal;
    double top = 1e9;
    for (const QRectF& r : Strokes(*table, dsLabel, kGrid)) {
        if (r.height() < 0.5) horizontal.push_back(r.top());
        if (r.width() < 0.5) top = std::min(top, r.top());
    }
    EXPECT_EQ(horizontal.size(), 9u);
    EXPECT_NEAR(top, 180, 0.01); // vertical lines start under the 8 mm title
}

// A print, preview or export of the table, with records and without, leaves the design view as it
// was: its line count, frame and footer captions are the design's, not those of the rows filled.
TEST_F(TableRendererTest, ThePrintedRowsLeaveTheDesignViewAsItWas) {
    // Each painted text and outline with where it lies.
    const auto shown = [this](TQDXTable& aTable) {
        QStringList shapes;
        for (const test::TPainted& p : fPass.Record(aTable, dsLabel, kTableDpi)) {
            const QRectF box = p.fTransform.map(p.fPath).boundingRect();
            shapes << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(p.fText)
                          .arg(p.fAt.x())
                          .arg(box.left())
                          .arg(box.top())
                          .arg(box.width())
                          .arg(box.height());
        }
        return shapes;
    };
    for (const std::vector<int>& records : {std::vector<int>{}, std::vector<int>{3}})
        for (const TQDXDrawState between : {dsPrint, dsPreview, dsExport, dsEdit}) {
            SCOPED_TRACE(std::to_string(records.size()) + " records, state " +
                         std::to_string(Ord(between)));
            test::TVisualLabel label;
            TQDXTable* table = MakeTableItem(label);
            if (!records.empty()) UseOrders(label, records);
            const QStringList design = shown(*table);
            ASSERT_TRUE(design.filter(QStringLiteral("Count")).size() == 2) << "footer captions";
            fPass.Record(*table, between, kTableDpi);
            EXPECT_EQ(shown(*table), design);
        }
}

// Screen, exports and paper draw the grid with one pen: the frame and the horizontal lines moved
// in by half their stroke, every line ending flat, so that nothing reaches past the frame.
TEST_F(TableRendererTest, EveryRouteInsetsLinesAndFrameByHalfTheStrokeAndEndsThemFlat) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {1});
    table->FillData(false);
    const double frameHalf = 0.3 * 10 / 2, gridHalf = 0.1 * 10 / 2;
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const std::vector<QRectF> frame = Strokes(*table, state, kFrame);
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_NEAR(frame[0].left(), 100 + frameHalf, 0.01) << Ord(state);
        EXPECT_NEAR(frame[0].right(), 700 - frameHalf, 0.01) << Ord(state);
        EXPECT_NEAR(frame[0].bottom(), 600 - frameHalf, 0.01) << Ord(state);
        for (const QRectF& r : Strokes(*table, state, kGrid))
            if (r.height() < 0.5) {
                EXPECT_NEAR(r.left(), 100 + gridHalf, 0.01) << Ord(state);
                EXPECT_NEAR(r.right(), 700 - gridHalf, 0.01) << Ord(state);
            }
        for (const test::TPainted& p : fPass.Record(*table, state, kTableDpi)) {
            if (!p.fText.isEmpty() || p.fPen.style() == Qt::NoPen || p.fPen.color().rgba() != kGrid)
                continue;
            EXPECT_EQ(p.fPen.capStyle(), Qt::FlatCap) << Ord(state);
        }
    }
}

TEST_F(TableRendererTest, RowBackgroundSpansHeaderBottomToFooterTop) {
    TQDXTable* table = MakeTableItem(fLabel);
    table->GetColumn(2)->ColumnRow()->SetFillBack(true);
    table->GetColumn(2)->ColumnRow()->SetBackColor(kRowBack);
    table->GetColumn(1)->ColumnHead()->SetVisible(false);
    table->CalcValues(0);
    for (TQDXDrawState state : {dsLabel, dsPrint}) {
        std::vector<QRectF> fills;
        for (const test::TPainted& p : fPass.Record(*table, state, kTableDpi))
            if (p.fText.isEmpty() && p.fBrush.style() != Qt::NoBrush &&
                p.fBrush.color().rgba() == kRowBack)
                fills.push_back(p.fTransform.map(p.fPath).boundingRect());
        ASSERT_EQ(fills.size(), 1u) << Ord(state);
        EXPECT_NEAR(fills[0].top(), 100 + 140, 0.01) << Ord(state);
        EXPECT_NEAR(fills[0].bottom(), 100 + 440, 0.01) << Ord(state);
        // The hidden header keeps its column's width: column b starts half-way.
        EXPECT_NEAR(fills[0].left(), 400, 0.01) << Ord(state);
        const QStringList texts = TextList(*table, state);
        EXPECT_FALSE(texts.contains("A")) << Ord(state);
        EXPECT_TRUE(texts.contains("B")) << Ord(state);
    }
}

TEST_F(TableRendererTest, AWordWiderThanItsColumnShowsNothing) {
    TQDXTable* table = MakeTableItem(fLabel);
    table->GetColumn(1)->ColumnRow()->SetText(QStringLiteral("Unbreakablywidewordinacolumn"));
    test::UseVisualRecords(fLabel,
                           QStringLiteral(R"({"lines": [{"a": "Unbreakablywidewordinacolumn"}]})"));
    table->FillData(false);
    EXPECT_EQ(table->GetColumn(1)->GetLineTxt(3).aHeight, 5000);
    EXPECT_TRUE(table->GetColumn(1)->GetLineTxt(3).aLines.empty());
    EXPECT_FALSE(TextList(*table, dsPrint).join(' ').contains("Unbreakably"));
}

TEST_F(TableRendererTest, NoRecordsShowTitleHeaderAndTheEmptySetsFooters) {
    TQDXTable* table = MakeTableItem(fLabel, 3);
    table->GetColumn(2)->ColumnFoot()->SetFooter(TQDXFooter::foSum);
    table->GetColumn(3)->ColumnFoot()->SetFooter(TQDXFooter::foMean);
    UseOrders(fLabel, {0});
    for (TQDXDrawState state : {dsPrint, dsPreview}) {
        table->FillData(false);
        EXPECT_EQ(table->PrintCount(), 0);
        EXPECT_EQ(TextList(*table, state), (QStringList{"Order", "A", "B", "C", "0", "0"}))
            << Ord(state);
    }
}

// A preview or an export that no merge filled: the empty set is laid out as print lays it.
TEST_F(TableRendererTest, WithoutRecordsEveryRouteDrawsFrameHeaderAndGrid) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {0});
    for (TQDXDrawState state : {dsExport, dsPreview, dsPrint}) {
        const std::vector<QRectF> frame = Strokes(*table, state, kFrame);
        ASSERT_EQ(frame.size(), 1u) << Ord(state);
        // The frame of the whole 50 mm box.
        EXPECT_NEAR(frame[0].height(), 500, 4) << Ord(state);
        EXPECT_GE(Strokes(*table, state, kGrid).size(), 3u) << Ord(state);
        EXPECT_EQ(TextList(*table, state), (QStringList{"Order", "A", "B", "0", "0"}))
            << Ord(state);
    }
}

// The padding is kept once on each side: a right-aligned value ends one padding before the
// column's right edge and a centred one keeps its middle.
TEST_F(TableRendererTest, CellPaddingIsKeptOnceOnEachSide) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {1});
    const auto firstLine = [&](float aPad, TQDXHorzAlign aAlign) {
        table->SetPaddingX(aPad);
        table->SetPaddingY(aPad);
        table->GetColumn(1)->ColumnRow()->SetHorzAlign(aAlign);
        table->GetColumn(1)->ColumnRow()->SetVertAlign(TQDXVertAlign::vaCenter);
        table->FillData(false);
        const TQDXRowCol row = table->GetColumn(1)->GetLineTxt(3);
        EXPECT_EQ(row.aLines.size(), 1u);
        return row.aLines.empty() ? TQDXTxtInf{} : row.aLines.front();
    };
    const TQDXTxtInf right = firstLine(0, TQDXHorzAlign::haRight);
    const TQDXTxtInf rightPadded = firstLine(1, TQDXHorzAlign::haRight);
    EXPECT_EQ(right.bX - rightPadded.bX, 1000);
    const TQDXTxtInf centre = firstLine(0, TQDXHorzAlign::haCenter);
    const TQDXTxtInf centrePadded = firstLine(1, TQDXHorzAlign::haCenter);
    EXPECT_EQ(centrePadded.bX, centre.bX);
}

// 1,241,514,250 base units each side: twice that leaves 32 bits. The cells lay out no text
// rather than text far outside the table.
TEST_F(TableRendererTest, APaddingBeyondTheBoxLaysOutNoText) {
    TQDXTable* table = MakeTableItem(fLabel);
    UseOrders(fLabel, {1});
    table->SetPaddingX(1241514.25f);
    table->FillData(false);
    EXPECT_TRUE(table->GetColumn(1)->GetLineTxt(3).aLines.empty());
    EXPECT_TRUE(table->GetColumn(1)->GetLineTxt(2).aLines.empty());
}

// Looked at once: the design view and a printed record, at 300 dpi.
TEST_F(TableRendererTest, RendersToPng) {
    TQDXTable* table = MakeTableItem(fLabel, 3);
    table->GetColumn(2)->ColumnRow()->SetFillBack(true);
    table->GetColumn(2)->ColumnRow()->SetBackColor(kRowBack);
    UseOrders(fLabel, {4});
    const QString dir = QDir::temp().filePath(QStringLiteral("qdx-table"));
    QDir().mkpath(dir);
    for (TQDXDrawState state : {dsLabel, dsPrint}) {
        if (state == dsPrint) table->FillData(false);
        const QImage image = fPass.Raster(*table, state, 900, 300);
        EXPECT_FALSE(test::InkBox(image).isEmpty());
        image.save(QDir(dir).filePath(QStringLiteral("table-%1.png").arg(Ord(state))));
    }
}

struct TTableRenderer {
    using TClass = TQDXTable;
    static TClass* Sample(test::TVisualLabel& aLabel) { return MakeTableItem(aLabel); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Table, RendererSuite, TTableRenderer);

} // namespace
} // namespace qdx::vcl
