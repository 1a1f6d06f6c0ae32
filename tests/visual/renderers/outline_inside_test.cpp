// The kinds whose unfilled outline stays inside their box on screen keep it there whatever the
// pen: narrower than the box, as wide as the box is high, or wider. A pen that covers the box
// fills it instead of spiking past it at the corners.

#include "runtime/core/interfaces.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/image.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Unity batches share anonymous namespaces: this file's names stay in one of its own.
namespace qdx::vcl::outline_inside {
namespace {

// The box every case draws in: 30 × 20 mm at (60, 60) mm, on a 160 mm square at 10 pixels a
// millimetre, with room around it for anything that would reach out.
constexpr int32_t kDpi = 254;
constexpr int kSide = 1600;
const QRect kBox(600, 600, 300, 200);
constexpr int64_t kX = 60000, kY = 60000, kW = 30000, kH = 20000;

// The picture a framed picture shows.
QString GreenFile(const QTemporaryDir& aDir) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(40, 160, 90));
    const QString file = QDir(aDir.path()).filePath(QStringLiteral("green.png"));
    picture.save(file);
    return file;
}

struct TCase {
    const char* fName;
    std::function<TQDXBaseItem*(test::TVisualLabel&, const QString&)> fMake;
};

const TCase kCases[] = {
    {"rectangle", [](test::TVisualLabel& l,
                     const QString&) { return TQDXFactory::AddBaseRectangle(&l, kX, kY, kW, kH); }},
    {"rounded rectangle",
     [](test::TVisualLabel& l, const QString&) {
         TQDXRectangle* rectangle = TQDXFactory::AddBaseRectangle(&l, kX, kY, kW, kH);
         rectangle->SetRadio(4);
         return rectangle;
     }},
    {"paragraph", [](test::TVisualLabel& l,
                     const QString&) { return TQDXFactory::AddBaseParagraph(&l, kX, kY, kW, kH); }},
    {"rich text", [](test::TVisualLabel& l,
                     const QString&) { return TQDXFactory::AddBaseRichText(&l, kX, kY, kW, kH); }},
    {"framed picture",
     [](test::TVisualLabel& l, const QString& aFile) {
         TQDXImage* picture = TQDXFactory::AddBaseImage(&l, kX, kY, kW, kH, aFile);
         picture->SetFrame(TQDXFrame::pfRectangle);
         return picture;
     }},
    {"table",
     [](test::TVisualLabel& l, const QString&) {
         TQDXTable* table = TQDXFactory::AddBaseTable(&l, kX, kY, kW, kH);
         table->SetGridType(TQDXGrid::gtNone);
         return table;
     }},
    {"Nutri-Score",
     [](test::TVisualLabel& l, const QString&) {
         return TQDXFactory::AddBaseNutriScore(&l, kX, kY, kW, kH);
     }},
    {"package", [](test::TVisualLabel& l,
                   const QString&) { return TQDXFactory::AddBasePackage(&l, kX, kY, kW, kH); }},
};

class OutlineInsideTest : public testing::TestWithParam<TCase> {
protected:
    void SetUp() override { test::UseGui(); }
};

// Each side of the ink, as far as one anti-aliased pixel.
void ExpectSameReach(const QRect& aInk, const QRect& aExpected) {
    EXPECT_LE(std::abs(aInk.left() - aExpected.left()), 1) << aInk.left();
    EXPECT_LE(std::abs(aInk.top() - aExpected.top()), 1) << aInk.top();
    EXPECT_LE(std::abs(aInk.right() - aExpected.right()), 1) << aInk.right();
    EXPECT_LE(std::abs(aInk.bottom() - aExpected.bottom()), 1) << aInk.bottom();
}

TEST_P(OutlineInsideTest, TheScreenOutlineReachesNoFurtherThanTheBoxWhateverItsPen) {
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString file = GreenFile(pictures);
    // The item unfilled with aPen, drawn as the editor draws it.
    const auto drawn = [&](float aPen) {
        test::TVisualLabel label;
        label.Measure()->SetLabelSizeMM(160, 160);
        label.SetImageFolder(pictures.path());
        TQDXBaseItem* item = GetParam().fMake(label, file);
        dynamic_cast<IQDXBack&>(*item).SetFilled(false);
        dynamic_cast<IQDXStroke&>(*item).SetPenWidth(aPen);
        label.CalcPending();
        test::TRenderPass pass;
        return pass.Raster(*item, TQDXDrawState::dsLabel, kSide, kDpi);
    };
    // A thin pen reaches the box's edges (a kind's own content may reach further).
    const QRect thin = test::InkBox(drawn(2));
    ASSERT_TRUE(thin.contains(kBox.adjusted(1, 1, -1, -1))) << "the outline reaches the edges";
    // As wide as the box is high, as wide as it is long, and between the two.
    for (const float pen : {20.0f, 30.0f, 26.0f}) {
        SCOPED_TRACE("pen " + std::to_string(pen) + " mm");
        const QImage image = drawn(pen);
        ExpectSameReach(test::InkBox(image), thin);
        EXPECT_EQ(image.pixelColor(kBox.center()).alpha(), 255) << "the box's middle is covered";
    }
}

// The table insets its frame on paper too: a pen wider than the table fills it there as well.
TEST(OutlineInsidePrintTest, ATablesPrintedFrameReachesNoFurtherThanTheTable) {
    test::UseGui();
    for (const float pen : {2.0f, 20.0f, 26.0f}) {
        SCOPED_TRACE("pen " + std::to_string(pen) + " mm");
        test::TVisualLabel label;
        label.Measure()->SetLabelSizeMM(160, 160);
        TQDXTable* table = TQDXFactory::AddBaseTable(&label, kX, kY, kW, kH);
        table->SetGridType(TQDXGrid::gtNone);
        table->SetFilled(false);
        table->SetPenWidth(pen);
        label.CalcPending();
        test::TRenderPass pass;
        const QImage printed = pass.Raster(*table, TQDXDrawState::dsPrint, kSide, kDpi);
        ExpectSameReach(test::InkBox(printed), kBox);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutlineInsideTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& aInfo) {
                             std::string name = aInfo.param.fName;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace qdx::vcl::outline_inside
