/*
 * Checks how points and lines are painted in each draw state, and that both survive being written
 * and read back. Pass sets up fDrw for one state, runs Draw or Print on a recording device and
 * returns the recorded steps, from which the tests read pens and paths. The reading test instead
 * writes items to binary records and JSON and watches which of the label's counts grows. Traits
 * for the shared RendererSuite close the file.
 */
#include "renderer_suite.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/render/draw.h"
#include "visual/renderers/line.h"
#include "visual/renderers/point.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

// One pass on a recording device: Draw for the screen states, Print for dsPrint.
class RenderersTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // The result refers to the device's own list, which the next call clears, so a test must
    // finish with one pass before it starts another.
    const std::vector<test::TPainted>& Pass(TQDXBaseItem& aItem, TQDXDrawState aState, int32_t aDpi,
                                            int32_t aScale = 1) {
        fDevice.Clear();
        QPainter painter(&fDevice);
        fDrw.SetDpix(aDpi);
        fDrw.SetDpiy(aDpi);
        fDrw.SetDrawScale(aScale);
        // This call and ResetMatrix are given no resolution or scale, so they come after fDrw has
        // received both.
        fDrw.SetDashLengths();
        fDrw.ResetMatrix(aState);
        const bool print = aState == dsPrint;
        // Only one of the two painters is set for a pass, kC for Draw or aG for Print; the other
        // is null.
        fDrw.kC = print ? nullptr : &painter;
        fDrw.aG = print ? &painter : nullptr;
        if (print)
            aItem.Print(fDrw);
        else
            aItem.Draw(fDrw);
        painter.end();
        return fDevice.Painted();
    }

    test::TVisualLabel fLabel;
    test::TRecordingDevice fDevice{1000, 1000, 300};
    TQDXDraw fDrw;
};

TEST_F(RenderersTest, PointMarkIsAScaledCircleNeverPrinted) {
    TQDXBaseItem* point = fLabel.AddBasePoint(20000, 30000);
    point->SetPenWidth(0);
    point->SetColor(0xFF0000FFu);
    // The preview shows what prints: no point.
    EXPECT_TRUE(Pass(*point, dsPreview, 2540, 10).empty());
    // 100 pixels a millimetre at drawing scale 10: 500 base units are 50 µm, 5 pixels.
    const auto& painted = Pass(*point, dsExport, 2540, 10);
    ASSERT_EQ(painted.size(), 1u);
    const QRectF mark = painted[0].fPath.boundingRect();
    // A radius of 5 pixels gives a width of 10. The centre follows the same scale: 20 mm times 100
    // pixels, divided by 10, is 200.
    EXPECT_NEAR(mark.width(), 10, 1e-3);
    EXPECT_NEAR(mark.center().x(), 200, 1e-3);
    EXPECT_NEAR(mark.center().y(), 300, 1e-3);
    EXPECT_DOUBLE_EQ(painted[0].fPen.widthF(), 1.0);
    EXPECT_EQ(painted[0].fPen.color(), QColor(0, 0, 255));
    EXPECT_EQ(painted[0].fBrush.style(), Qt::NoBrush);

    EXPECT_TRUE(Pass(*point, dsPrint, 300).empty());
}

TEST_F(RenderersTest, LineDashesFollowStateAndLineType) {
    auto* line = static_cast<TQDXLine*>(fLabel.AddBaseLine(0, 0, 100000, 0));
    line->SetLineType(TQDLineType::ii41);
    line->SetPenWidth(0.2f);
    // The line stays selected in all three cases, yet only dsEdit expects other dashes than those
    // of the line type.
    line->SetState(TQDXItemState::isSelected);
    struct TCase {
        TQDXDrawState fState;
        QList<qreal> fPixels;
    };
    // 10 pixels a millimetre, a 2-pixel pen.
    const TCase cases[] = {{dsEdit, {12, 6}}, {dsPreview, {40, 10}}, {dsExport, {40, 10}}};
    for (const auto& c : cases) {
        const auto& painted = Pass(*line, c.fState, 254);
        ASSERT_EQ(painted.size(), 1u);
        const QPen& pen = painted[0].fPen;
        EXPECT_DOUBLE_EQ(pen.widthF(), 2.0);
        EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
        EXPECT_TRUE(painted[0].fAntiAlias);
        // QPen stores dashes in multiples of the pen width, so they are multiplied back: 20 and 5
        // with a 2-pixel pen are 40 and 10 pixels.
        QList<qreal> pixels;
        for (qreal dash : pen.dashPattern())
            pixels.append(dash * pen.widthF());
        EXPECT_EQ(pixels, c.fPixels) << Ord(c.fState);
        EXPECT_EQ(painted[0].fPath.boundingRect().width(), 1000);
    }
}

TEST_F(RenderersTest, LinePrintsInWholePixelsAndLeavesThePenSolid) {
    auto* line = static_cast<TQDXLine*>(fLabel.AddBaseLine(1000, 2000, 11000, 2000));
    line->SetLineType(TQDLineType::ii22);
    line->SetPenWidth(0.5f);
    line->SetColor(0x80FF0000u);
    // The offset must show up in the printed path: x starts at 10 + 7 = 17. The round cap is set
    // so that the flat one found later has to come from printing the line.
    fDrw.SetDX(7);
    fDrw.aP.setCapStyle(Qt::RoundCap);
    const auto& painted = Pass(*line, dsPrint, 254);
    ASSERT_EQ(painted.size(), 1u);
    const QPen& pen = painted[0].fPen;
    // Dashes of 20 pixels, or 2 mm, divided by the 5-pixel pen.
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{4, 4}));
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_DOUBLE_EQ(pen.widthF(), 5.0);
    EXPECT_EQ(pen.color(), QColor(255, 0, 0, 128));
    EXPECT_EQ(painted[0].fPath.boundingRect(), QRectF(17, 20, 100, 0));
    // aP outlives the pass, so a dash pattern left in it could carry over to whatever is printed
    // next.
    EXPECT_EQ(fDrw.aP.style(), Qt::SolidLine);

    // A dashed hairline prints with the pattern of a one-pixel pen.
    line->SetPenWidth(0);
    // The dashes keep their 20 pixels; counted in widths of one pixel instead of five, the pattern
    // becomes 20 rather than 4.
    EXPECT_EQ(Pass(*line, dsPrint, 254)[0].fPen.dashPattern(), (QList<qreal>{20, 20}));
}

// Writes one item into a byte array, in the form that ReadItemRecord takes back.
QByteArray RecordOf(const TQDXBaseItem& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aItem.WriteData(writer);
    return bytes;
}

TEST_F(RenderersTest, ReadersMakeItemsOrPreviewCopies) {
    TQDXBaseItem* point = fLabel.AddBasePoint(1000, 2000);
    TQDXBaseItem* line = fLabel.AddBaseLine(0, 0, 5000, 5000);
    const QByteArray pointRecord = RecordOf(*point);
    const QByteArray lineRecord = RecordOf(*line);
    const int32_t items = fLabel.GetItemsCount();

    struct TCase {
        TQDXReadType fType;
        int32_t fItems, fPreview;
    };
    // The item and preview columns are what each read adds, not totals. After all three, the
    // previews stand at 2 and the items at 4 more than at the start.
    const TCase cases[] = {{TQDXReadType::rdPreview, 0, 2},
                           {TQDXReadType::rdNormal, 2, 0},
                           {TQDXReadType::rdPaste, 2, 0}};
    int32_t wantItems = items, wantPreview = 0;
    for (const auto& c : cases) {
        // A read batch that keeps the items already there.
        fLabel.BeginRead(true);
        // New readers in each round start again at the beginning of the same records.
        TBinaryReader pointReader(pointRecord);
        auto* readPoint =
            dynamic_cast<TQDXPoint*>(fLabel.ReadItemRecord(pointReader, 3100, c.fType));
        TBinaryReader lineReader(lineRecord);
        auto* readLine = dynamic_cast<TQDXLine*>(fLabel.ReadItemRecord(lineReader, 3100, c.fType));
        fLabel.EndRead(false);
        wantItems += c.fItems;
        wantPreview += c.fPreview;
        EXPECT_EQ(fLabel.GetItemsCount(), wantItems) << Ord(c.fType);
        EXPECT_EQ(fLabel.GetPreviewCount(), wantPreview) << Ord(c.fType);
        // The null checks wait until EndRead has run, so a failed read cannot leave the test with
        // the batch still open.
        ASSERT_NE(readPoint, nullptr);
        ASSERT_NE(readLine, nullptr);
        // Only the distance between the end points is compared, so a copy placed elsewhere would
        // still pass.
        EXPECT_EQ(readLine->GetPoint(2).bX() - readLine->GetPoint(1).bX(), 5000);
        EXPECT_EQ(readPoint->ItemType(), TQDXItemType::itPoint);
    }

    auto* fromJson =
        dynamic_cast<TQDXLine*>(fLabel.ReadJsonItem(TQDXItemType::itLine, line->WriteJson()));
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(fromJson->GetPoint(2).bY(), 5000);
    // The JSON line joins the label's items, not its previews, and needs no read batch around it.
    EXPECT_EQ(fLabel.GetItemsCount(), wantItems + 1);
}

// Renderer suite samples.
struct TPointRenderer {
    using TClass = TQDXPoint;
    // Tells the suite that an empty print is right for this kind, in line with the point test
    // above.
    static constexpr bool kNotPrinted = true;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return TQDXFactory::AddBasePoint(&aLabel, 20000, 20000);
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Point, RendererSuite, TPointRenderer);

struct TLineRenderer {
    using TClass = TQDXLine;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXLine* line = TQDXFactory::AddBaseLine(&aLabel, 10000, 10000, 50000, 30000);
        line->SetPenWidth(0.5f);
        line->SetColor(0xFF102030);
        return line;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Line, RendererSuite, TLineRenderer);

} // namespace
} // namespace qdx::vcl
