// Kinds whose look, not only their place, must be one on every route: the ink of the picture
// export (Draw, 300 dpi), of the print (Print through Qt's PDF printer, rasterised by poppler)
// and of the SVG (librsvg) lies within 0.17 mm of each other's, pixel by pixel, and weighs
// about the same. The pictures stay in $TMPDIR/qdx-route-look to be looked at.

#include "route_images.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"

#include <QDir>
#include <functional>
#include <ostream>
#include <string>

namespace qdx::vcl::test {
namespace {

// 0.17 mm at 300 dpi.
constexpr int kReach = 2;
constexpr float kPaperW = 80, kPaperH = 60;

struct TLookCase {
    std::string name;
    std::function<void(TQDXLabelVCL&)> fill;
    // A table writes no SVG.
    bool svg = true;
};

void PrintTo(const TLookCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

TQDXRichText* AddRich(TQDXLabelVCL& aLabel, const QString& aText) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 5000, 10000, 70000, 30000);
    rich->SetFontName(QStringLiteral("Liberation Sans"));
    rich->SetFontHeight(6);
    rich->SetPenWidth(0);
    rich->SetText(aText);
    rich->CalcValues(1);
    return rich;
}

std::vector<TLookCase> Cases() {
    std::vector<TLookCase> cases;
    cases.push_back({"rich_sizes", [](TQDXLabelVCL& aLabel) {
                         AddRich(aLabel, QStringLiteral("Hx <FS:4>Hx</FS> <FS:9>Hx</FS> Hx"));
                     }});
    cases.push_back({"rich_rules", [](TQDXLabelVCL& aLabel) {
                         AddRich(aLabel, QStringLiteral("Ab <U>under</U> <S>struck</S>"));
                     }});
    cases.push_back({"rich_back", [](TQDXLabelVCL& aLabel) {
                         AddRich(aLabel,
                                 QStringLiteral("Ab <FS:9>Cd</FS> <BC:303030>back</BC> ef"));
                     }});
    cases.push_back({"dim_linear", [](TQDXLabelVCL& aLabel) {
                         TQDXFactory::AddBaseDim(&aLabel, 10000, 40000, 70000, 40000, 40000, 25000)
                             ->CalcValues(0);
                     }});
    cases.push_back({"dim_angle", [](TQDXLabelVCL& aLabel) {
                         TQDXFactory::AddBaseDimAngle(&aLabel, 10000, 50000, 70000, 50000, 10000,
                                                      50000, 60000, 15000, 45000, 35000)
                             ->CalcValues(0);
                     }});
    cases.push_back({"dash21", [](TQDXLabelVCL& aLabel) {
                         TQDXLine* line =
                             TQDXFactory::AddBaseLine(&aLabel, 10000, 30000, 68500, 30000);
                         line->SetPenWidth(0.5f);
                         line->SetLineType(TQDLineType::ii21);
                     }});
    cases.push_back(
        {"table_grid",
         [](TQDXLabelVCL& aLabel) {
             TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 10000, 10000, 60000, 40000);
             for (const char* field : {"sku", "qty"})
                 table->AddColumn(QString::fromLatin1(field).toUpper(), QString::fromLatin1(field));
             table->CalcValues(0);
         },
         false});
    cases.push_back({"rank_star", [](TQDXLabelVCL& aLabel) {
                         TQDXRank* rank =
                             TQDXFactory::AddBaseRank(&aLabel, 5000, 15000, 70000, 20000);
                         rank->SetRankType(TQDXRankType::rtStar);
                         rank->SetPenWidth(0.1f);
                         rank->SetMaximum(4);
                         rank->SetPosition(2);
                     }});
    cases.push_back({"flow_document", [](TQDXLabelVCL& aLabel) {
                         TQDXFlow* flow = TQDXFactory::AddBaseFlow(&aLabel, 15000, 12000, 40000,
                                                                   28000, TQDXFlowType::ftDocument);
                         flow->SetPenWidth(0.5f);
                     }});
    for (const TQDXTermType term : {TQDXTermType::ttCircle, TQDXTermType::ttSquare,
                                    TQDXTermType::ttRhombus, TQDXTermType::ttFillArrow})
        cases.push_back({"terminator" + std::to_string(Ord(term)), [term](TQDXLabelVCL& aLabel) {
                             TQDXPolyLine* line = TQDXFactory::AddBasePolyLine(
                                 &aLabel, {15000, 40000, 40000, 15000, 65000, 40000});
                             line->SetPenWidth(0.4f);
                             line->SetFromType(term);
                             line->SetToType(term);
                             line->SetSizeFrom(4);
                             line->SetSizeTo(4);
                         }});
    return cases;
}

class RouteLook : public ::testing::TestWithParam<TLookCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, kPaperW, kPaperH);
        GetParam().fill(fLabel);
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(RouteLook, InkLiesOnTheSamePixelsOnEveryRoute) {
    const QImage exported = ExportedImage(fLabel, fDir), printed = PrintedImage(fLabel, fDir),
                 svg = SvgImage(fLabel, kPaperW, kPaperH);
    const QString keep = QDir::temp().filePath(QStringLiteral("qdx-route-look"));
    QDir().mkpath(keep);
    const QString stem = QDir(keep).filePath(QString::fromStdString(GetParam().name));
    exported.save(stem + QStringLiteral("-export.png"));
    printed.save(stem + QStringLiteral("-print.png"));
    svg.save(stem + QStringLiteral("-svg.png"));
    const QRect draw = InkBounds(exported);
    ASSERT_FALSE(draw.isEmpty());
    const double weight = InkWeight(exported);
    for (const auto& [route, image] : {std::pair("print", printed), std::pair("svg", svg)}) {
        SCOPED_TRACE(route);
        if (std::string(route) == "svg" && !GetParam().svg) continue;
        const QRect box = InkBounds(image);
        EXPECT_NEAR(box.left(), draw.left(), kReach);
        EXPECT_NEAR(box.top(), draw.top(), kReach);
        EXPECT_NEAR(box.right(), draw.right(), kReach);
        EXPECT_NEAR(box.bottom(), draw.bottom(), kReach);
        EXPECT_EQ(StrayInk(image, exported, kReach), 0);
        EXPECT_EQ(StrayInk(exported, image, kReach), 0);
        // Rasterisers draw a hairline a little lighter or heavier, never at another width.
        EXPECT_NEAR(InkWeight(image) / weight, 1.0, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RouteLook, ::testing::ValuesIn(Cases()),
                         [](const auto& aInfo) { return aInfo.param.name; });

} // namespace
} // namespace qdx::vcl::test
