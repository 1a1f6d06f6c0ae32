// Kinds whose look, not only their place, must be one on every route: the ink of the picture
// export (Draw, 300 dpi), of the print (Print through Qt's PDF printer, rasterised by poppler)
// and of the SVG (librsvg) lies within 0.17 mm of each other's, pixel by pixel, and weighs
// about the same. The pictures stay in $TMPDIR/qdx-route-look to be looked at.

#include "route_images.h"
#include "runtime/model/dim_style.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/line.h"
#include "visual/renderers/package.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"

#include <QDir>
#include <QPainter>
#include <functional>
#include <ostream>
#include <string>

namespace qdx::vcl::test {
namespace {

// 0.17 mm at 300 dpi.
constexpr int kReach = 2;
// Given both to the label's setup and to SvgImage, so that all routes yield images of one size.
// StrayInk counts every pixel as stray when the sizes differ.
constexpr float kLookPaperW = 80, kLookPaperH = 60;

// One label to compare. The name ends up in the test's name and in the picture files, so it has to
// be unique and made of letters, digits and underscores. fill adds the items to a label whose
// paper is already set; svg = false leaves the SVG out of the comparison.
struct TLookCase {
    std::string name;
    std::function<void(TQDXLabelVCL&)> fill;
    // A table writes no SVG.
    bool svg = true;
};

// Found by googletest through the argument's namespace; without it a failure would print the
// struct as raw bytes.
void PrintTo(const TLookCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

TQDXRichText* AddRich(TQDXLabelVCL& aLabel, const QString& aText) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 5000, 10000, 70000, 30000);
    rich->SetFontName(QStringLiteral("Liberation Sans"));
    rich->SetFontHeight(6);
    rich->SetPenWidth(0);
    rich->SetText(aText);
    // Laid out last, so that the layout sees the final font, pen and text.
    rich->CalcValues(1);
    return rich;
}

// A 400 x 200 pixel picture, dark on its left half: a turn shows where that half goes. Fine
// enough that librsvg's smoothing of the edge between the halves stays within a pixel.
const QTemporaryDir& HalfDarkPicture() {
    // Made on the first call and kept until the program ends, so the cases share one file. dir has
    // to stand before made, whose initialiser writes into it.
    static QTemporaryDir dir;
    static const bool made = [] {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The temporary painter ends with this statement, so painting is finished before the
        // picture is saved.
        QPainter(&picture).fillRect(0, 0, 200, 200, QColor(40, 40, 120));
        return picture.save(dir.filePath(QStringLiteral("half.png")));
    }();
    // Checked on each call, though the picture is written once: every case that uses a picture
    // that could not be saved reports it.
    EXPECT_TRUE(made);
    return dir;
}

// Builds the list without running any fill: googletest asks for the parameters when it registers
// the tests, before a fixture exists. Whatever needs the GUI or a label therefore belongs inside
// the lambdas, which SetUp calls after UseGui.
std::vector<TLookCase> LookCases() {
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
                             // Three points as x, y pairs: up from the lower left to the middle
                             // and down again, so the two end marks sit on slanted strokes and a
                             // wrongly turned mark shows. term is captured by value because the
                             // loop variable is gone when the lambda runs.
                             TQDXPolyLine* line = TQDXFactory::AddBasePolyLine(
                                 &aLabel, {15000, 40000, 40000, 15000, 65000, 40000});
                             line->SetPenWidth(0.4f);
                             line->SetFromType(term);
                             line->SetToType(term);
                             line->SetSizeFrom(4);
                             line->SetSizeTo(4);
                         }});
    // The legend's values right-aligned on the column's line, clear of the box beside it.
    cases.push_back({"package_sizes", [](TQDXLabelVCL& aLabel) {
                         TQDXPackage* package =
                             TQDXFactory::AddBasePackage(&aLabel, 5000, 8000, 60000, 45000);
                         package->SetPenWidth(0.3f);
                         package->SetStyle(TQDXPackageStyle::psWireFrameDim);
                         package->SetDat(QStringLiteral("w: 60\nl: 90\nh: 40"));
                         package->CalcValues(0);
                     }});
    cases.push_back(
        {"table_framed",
         [](TQDXLabelVCL& aLabel) {
             TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 10000, 10000, 60000, 40000);
             for (const char* field : {"sku", "qty", "lot"})
                 table->AddColumn(QString::fromLatin1(field).toUpper(), QString::fromLatin1(field));
             table->SetGridWidth(0.5f);
             table->SetPenWidth(0.8f);
             table->CalcValues(0);
         },
         false});
    // Open and crossed end marks, whose strokes have ends.
    cases.push_back({"bezier_marks", [](TQDXLabelVCL& aLabel) {
                         // Four points as x, y pairs. The two ends get different marks, so
                         // exchanged ends would show.
                         TQDXBezier* curve = TQDXFactory::AddBaseBezier(
                             &aLabel, {10000, 40000, 25000, 10000, 50000, 10000, 70000, 45000});
                         curve->SetFilled(false);
                         curve->SetPenWidth(0.5f);
                         curve->SetFromType(TQDXTermType::ttArrow);
                         curve->SetToType(TQDXTermType::ttCross);
                         curve->SetSizeFrom(4);
                         curve->SetSizeTo(4);
                     }});
    // The case name multiplies the ordinal by 90, so an ordinal of 1 reads picture_turned90.
    for (const TQDXAngle turn : {TQDXAngle::ag90, TQDXAngle::ag270})
        cases.push_back(
            {"picture_turned" + std::to_string(90 * Ord(turn)), [turn](TQDXLabelVCL& aLabel) {
                 aLabel.SetImageFolder(HalfDarkPicture().path());
                 TQDXImage* picture = TQDXFactory::AddBaseImage(
                     &aLabel, 20000, 10000, 40000, 40000,
                     HalfDarkPicture().filePath(QStringLiteral("half.png")));
                 // The picture is twice as wide as high and its box is square, so the fit and the
                 // turn together decide where the dark half lands.
                 picture->SetAspectRatio(true);
                 picture->SetAngle(turn);
             }});
    // A labelling design keeps its dimension styles out of its file: the private copies of the
    // print and the export still draw with the one the dimension has.
    cases.push_back({"dim_own_style", [](TQDXLabelVCL& aLabel) {
                         // The case means something in this mode alone. A failure here leaves just
                         // the lambda, but being fatal within SetUp it also keeps the test body
                         // from running.
                         ASSERT_EQ(aLabel.EditorMode(), TQDXEditorMode::emLabelling);
                         auto* style = new TQDXDimStyle(&aLabel, QStringLiteral("Heavy"),
                                                        0xFFFF0000, 0xFFFF0000, true, true);
                         style->SetHeadType(TQDXTermType::ttFillCircle);
                         style->SetHeadSize(5);
                         style->SetDimPenWidth(0.6f);
                         style->SetFontHeight(7);
                         TQDXFactory::AddBaseDim(&aLabel, 10000, 40000, 70000, 40000, 40000, 25000)
                             ->CalcValues(0);
                     }});
    return cases;
}

// Holds one filled label per case. The test body sends that same label through the three routes,
// so what they draw differs by route and not by input.
class RouteLook : public ::testing::TestWithParam<TLookCase> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        // The paper comes first, so that fill adds its items to a label of the final size.
        UsePaperLabel(fLabel, kLookPaperW, kLookPaperH);
        GetParam().fill(fLabel);
    }

    // Members are destroyed in reverse order, so the directory outlasts the label that was given
    // file names in it.
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(RouteLook, InkLiesOnTheSamePixelsOnEveryRoute) {
    // A case without SVG still goes through SvgImage and has its picture saved; just the
    // comparison below leaves it out.
    const QImage exported = ExportedImage(fLabel, fDir), printed = PrintedImage(fLabel, fDir),
                 svg = SvgImage(fLabel, kLookPaperW, kLookPaperH);
    // Outside fDir, which is removed with the fixture. The pictures are saved before the first
    // check, so a failing case leaves them too, and a later run writes over them.
    const QString keep = QDir::temp().filePath(QStringLiteral("qdx-route-look"));
    QDir().mkpath(keep);
    const QString stem = QDir(keep).filePath(QString::fromStdString(GetParam().name));
    exported.save(stem + QStringLiteral("-export.png"));
    printed.save(stem + QStringLiteral("-print.png"));
    svg.save(stem + QStringLiteral("-svg.png"));
    const QRect draw = InkBounds(exported);
    // The export is the reference for the other two routes. Blank images would agree with each
    // other, and the weight below would divide by zero.
    ASSERT_FALSE(draw.isEmpty());
    const double weight = InkWeight(exported);
    for (const auto& [route, image] : {std::pair("print", printed), std::pair("svg", svg)}) {
        SCOPED_TRACE(route);
        if (std::string(route) == "svg" && !GetParam().svg) continue;
        const QRect box = InkBounds(image);
        // Each edge may be off by 2 pixels: a box starting at 118 is compared with 120 and passes,
        // one at 117 fails.
        EXPECT_NEAR(box.left(), draw.left(), kReach);
        EXPECT_NEAR(box.top(), draw.top(), kReach);
        EXPECT_NEAR(box.right(), draw.right(), kReach);
        EXPECT_NEAR(box.bottom(), draw.bottom(), kReach);
        // Both directions are needed: the first finds ink the export does not have, the second
        // finds export ink that the route left out.
        EXPECT_EQ(StrayInk(image, exported, kReach), 0);
        EXPECT_EQ(StrayInk(exported, image, kReach), 0);
        // Rasterisers draw a hairline a little lighter or heavier, never at another width.
        EXPECT_NEAR(InkWeight(image) / weight, 1.0, 0.3);
    }
}

// The generator turns the case name into the test's suffix, so that one kind can be picked with a
// filter such as *rich_sizes.
INSTANTIATE_TEST_SUITE_P(Kinds, RouteLook, ::testing::ValuesIn(LookCases()),
                         [](const auto& aInfo) { return aInfo.param.name; });

} // namespace
} // namespace qdx::vcl::test
