// The kinds that carry content (texts, codes, dimensions, marks, pictures, tables, links), each
// made as the tool bar makes it, with frames from none to wide, filled and not, and texts small
// and large, drawn through every output a user reaches them by. Each output, rasterised at the
// editor's scale, inks each case where the editor's fresh pass inks it.

#include "runtime/data/data.h"
#include "support/visual/kinds_made.h"
#include "support/visual/output_sheet.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/link.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

struct TContentStyle {
    float pen;
    bool filled;
};

const qdx::test::TKindMade& Made(const std::string& aName) {
    const auto kinds = qdx::test::KindsMade();
    const auto found = std::find_if(kinds.begin(), kinds.end(),
                                    [&](const auto& aKind) { return aName == aKind.fName; });
    return *found;
}

// A picture the run shares: two light bands on white. Its place and frame are what the cases
// compare: the outputs enlarge and reduce a picture's pixels each its own way (the PDF reader
// smooths them, the screen takes the nearest), which shows only at a picture's darker edges.
const QString& PictureFile() {
    static QTemporaryDir dir;
    static const QString file = [] {
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 80; y < 320; ++y)
            for (int x = 60; x < 540; ++x)
                picture.setPixel(x, y, y < 200 ? qRgb(225, 235, 250) : qRgb(250, 240, 220));
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        picture.save(path);
        return path;
    }();
    return file;
}

// aKind as the tool bar makes it, in aStyle, its texts in a metric face at aFontHeight (0: as
// made).
TOutputCase Styled(const std::string& aKind, TContentStyle aStyle, float aFontHeight = 0) {
    std::string name = aKind + " pen " + std::to_string(aStyle.pen) +
                       (aStyle.filled ? " filled" : "") + " font " + std::to_string(aFontHeight);
    return PlacedCase(std::move(name), [=](TQDXLabelVCL& aLabel) {
        // A picture shows the run's own file, from the run's own folder of pictures.
        if (aKind == "picture") aLabel.SetImageFolder(QFileInfo(PictureFile()).absolutePath());
        TQDXBaseItem* item =
            aKind == "picture"
                ? TQDXFactory::AddBaseImage(&aLabel, 10000, 10000, 30000, 20000, PictureFile())
                : Made(aKind).fMake(aLabel);
        item->SetPenWidth(aStyle.pen);
        if (auto* back = dynamic_cast<IQDXBack*>(item)) {
            back->SetFilled(aStyle.filled);
            back->SetBackColor(kLightFill);
        }
        if (auto* font = dynamic_cast<IQDXFont*>(item); font && aFontHeight > 0) {
            font->SetFontName(QStringLiteral("Liberation Sans"));
            font->SetFontHeight(aFontHeight);
        }
        // A whole code, check digit and all.
        if (auto* code = dynamic_cast<TQDXBarcode*>(item)) {
            code->SetCheckSum(true);
            code->CalcValues(2);
        }
    });
}

struct TContentPage {
    const char* name;
    std::vector<std::string> kinds;
    std::vector<TContentStyle> styles;
    std::vector<float> fontHeights = {0};
    TOutput reference = TOutput::otEditor;
    std::vector<TOutput> without = {};
};

const std::vector<TContentPage>& ContentPages() {
    static const std::vector<TContentPage> pages{
        {"texts",
         {"text", "paragraph", "rich text", "poly text"},
         {{0, false}, {0.5f, false}, {0.5f, true}, {2, false}, {8, false}},
         {3, 10}},
        {"codes", {"barcode", "PDF417", "Data Matrix", "QR Code"}, {{0.5f, false}, {2, true}}},
        {"dimensions",
         {"dimension", "radius", "diameter", "angle"},
         {{0.1f, false}, {0.5f, false}, {2, false}},
         {3}},
        {"marks",
         {"rank", "Nutri-Score", "symbol", "picture"},
         {{0.5f, false}, {2, true}, {8, false}}},
        // The editor shows a table's design, with sample rows: the outputs show what prints. A
        // table writes no SVG.
        {"tables",
         {"table"},
         {{0.1f, false}, {1, true}},
         {0, 4},
         TOutput::otPreview,
         {TOutput::otEditor, TOutput::otSvgExport}},
        // A point marks the drawing in the editor and the exports; it never prints, so the
        // previews leave it out, and it writes no SVG.
        {"points",
         {"point"},
         {{0.1f, false}, {2, false}, {8, false}},
         {0},
         TOutput::otEditor,
         {TOutput::otPreview, TOutput::otPreviewWindow, TOutput::otPrint, TOutput::otCupsPrint,
          TOutput::otSvgExport}},
        {"links", {"flowchart shape with a link", "link"}, {{0.5f, false}, {4, true}}},
        // Pens wider than what they frame.
        {"widepens",
         {"text", "paragraph", "rich text", "poly text", "barcode", "QR Code", "dimension", "angle",
          "rank", "Nutri-Score", "symbol", "picture", "link"},
         {{15, false}, {40, true}}},
    };
    return pages;
}

// What a kind varies beyond its pen and fill: a rating's marks, a picture's frames, texts turned.
std::vector<TOutputCase> VariantCases() {
    std::vector<TOutputCase> cases;
    for (int type = 0; type <= Ord(TQDXRankType::rtRhombus); ++type)
        for (const float pen : {0.5f, 4.0f})
            cases.push_back(
                PlacedCase("rank type " + std::to_string(type) + " pen " + std::to_string(pen),
                           [=](TQDXLabelVCL& aLabel) {
                               auto* rank = dynamic_cast<TQDXRank*>(Made("rank").fMake(aLabel));
                               rank->SetPenWidth(pen);
                               rank->SetRankType(static_cast<TQDXRankType>(type));
                           }));
    // Pictures in each frame, thin and unfilled, wide and filled, rounded under a wide pen,
    // padded, and under a pen that covers the whole box.
    struct TPictureFrame {
        TContentStyle style;
        float radius, padding;
    };
    for (int frame = Ord(TQDXFrame::pfRectangle); frame <= Ord(TQDXFrame::pfCropCircle); ++frame)
        for (const TPictureFrame look :
             {TPictureFrame{{0.5f, false}, 0, 0}, TPictureFrame{{4, true}, 0, 0},
              TPictureFrame{{6, false}, 5, 2}, TPictureFrame{{25, false}, 0, 0}})
            cases.push_back(PlacedCase(
                "picture frame " + std::to_string(frame) + " pen " +
                    std::to_string(look.style.pen) + " radius " + std::to_string(look.radius),
                [=](TQDXLabelVCL& aLabel) {
                    aLabel.SetImageFolder(QFileInfo(PictureFile()).absolutePath());
                    TQDXImage* picture = TQDXFactory::AddBaseImage(&aLabel, 10000, 10000, 30000,
                                                                   20000, PictureFile());
                    picture->SetFrame(static_cast<TQDXFrame>(frame));
                    picture->SetPenWidth(look.style.pen);
                    picture->SetFilled(look.style.filled);
                    picture->SetBackColor(kLightFill);
                    picture->SetRadio(look.radius);
                    picture->SetPadding(look.padding);
                }));
    // A link of each way of running, made as the tools make it, dashed, thin and wide; no
    // corner falls on a dash's end, where the last rounding decides.
    for (int way = 0; way <= Ord(TQDLinkType::ltRoundCorner); ++way)
        for (const float pen : {0.5f, 3.0f})
            cases.push_back(
                {"link type " + std::to_string(way) + " pen " + std::to_string(pen),
                 [=](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                     TQDXFlow* from = TQDXFactory::AddBaseFlow(&aLabel, x + 2300, y + 12300, 20000,
                                                               10000, TQDXFlowType::ftProcess);
                     TQDXFlow* to = TQDXFactory::AddBaseFlow(&aLabel, x + 42000, y + 42000, 20000,
                                                             10000, TQDXFlowType::ftDecision);
                     const auto type = static_cast<TQDLinkType>(way);
                     TQDXLink* link = type == TQDLinkType::ltPolyline
                                          ? TQDXFactory::AddBasePolyLink(
                                                &aLabel, from->InID(), to->InID(), 2, 4, type,
                                                {x + 30000, y + 2000, x + 35000, y + 30000})
                                          : TQDXFactory::AddBaseLink(&aLabel, from->InID(),
                                                                     to->InID(), 2, 4, type);
                     link->SetPenWidth(pen);
                     link->SetLineType(static_cast<TQDLineType>(1 + way % Ord(TQDLineType::ii411)));
                     link->SetFromType(TQDXTermType::ttArrow);
                     link->SetToType(TQDXTermType::ttArrow);
                 },
                 kXpsUnread});
    for (const char* kind : {"text", "paragraph", "rich text", "poly text"})
        for (const TQDXAngle turn : {TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270})
            cases.push_back(PlacedCase(std::string(kind) + " turned " + std::to_string(Ord(turn)),
                                       [=](TQDXLabelVCL& aLabel) {
                                           TQDXBaseItem* item = Made(kind).fMake(aLabel);
                                           item->SetPenWidth(0.5f);
                                           if (auto* font = dynamic_cast<IQDXFont*>(item))
                                               font->SetFontHeight(4);
                                           item->SetAngle(turn);
                                       }));
    return cases;
}

// Texts in boxes smaller than their text, or than their font: each output keeps the text within
// its box as the screen does, and cuts what does not fit there.
std::vector<TOutputCase> SmallBoxCases() {
    struct TBox {
        int64_t width, height;
    };
    std::vector<TOutputCase> cases;
    for (const char* kind : {"paragraph", "rich text"})
        for (const TBox box : {TBox{3600, 5200}, TBox{12000, 4000}, TBox{2000, 2000}})
            for (const float height : {3.0f, 10.0f})
                for (const TQDXAngle turn : {TQDXAngle::ag0, TQDXAngle::ag90})
                    cases.push_back(PlacedCase(
                        std::string(kind) + " box " + std::to_string(box.width) + " x " +
                            std::to_string(box.height) + " font " + std::to_string(height) +
                            " turned " + std::to_string(Ord(turn)),
                        [=](TQDXLabelVCL& aLabel) {
                            const QString text = QStringLiteral("Hello <B>world</B>");
                            TQDX2DItem* item = nullptr;
                            if (std::string(kind) == "paragraph") {
                                auto* paragraph = TQDXFactory::AddBaseParagraph(
                                    &aLabel, 10000, 10000, box.width, box.height);
                                paragraph->SetText(text);
                                item = paragraph;
                            } else {
                                auto* rich = TQDXFactory::AddBaseRichText(&aLabel, 10000, 10000,
                                                                          box.width, box.height);
                                rich->SetText(text);
                                item = rich;
                            }
                            item->SetFilled(true);
                            item->SetBackColor(kLightFill);
                            dynamic_cast<IQDXFont&>(*item).SetFontHeight(height);
                            item->SetAngle(turn);
                        }));
    for (const float height : {3.0f, 10.0f})
        cases.push_back(PlacedCase(
            "flowchart shape small font " + std::to_string(height), [=](TQDXLabelVCL& aLabel) {
                TQDXFlow* shape = TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 6000, 4000,
                                                           TQDXFlowType::ftProcess);
                shape->SetText(QStringLiteral("Hello world"));
                shape->SetFontHeight(height);
            }));
    return cases;
}

TEST(ContentSmallBoxes, EveryOutputKeepsTheTextWhereTheEditorDoes) {
    TOutputSheet sheet(SmallBoxCases());
    ExpectEveryOutputAgrees(sheet, QStringLiteral("small_boxes"));
}

// A table with a title, a header, four rows of the label's record and a totals row, at a thin and
// a wide grid; the grid's rules under the title and the header and over the totals are lines of
// their own.
TOutputCase TotalledTable(float aGrid) {
    return PlacedCase("table with totals grid " + std::to_string(aGrid), [=](TQDXLabelVCL& aLabel) {
        TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 10000, 10000, 60000, 45000);
        table->SetDetail(QStringLiteral("lines"));
        table->Title()->SetVisible(true);
        table->Title()->SetText(QStringLiteral("Order"));
        table->Title()->SetHeight(6);
        table->SetGridType(TQDXGrid::gtBoth);
        table->SetGridWidth(aGrid);
        table->SetPenWidth(aGrid);
        for (const char* field : {"sku", "qty"}) {
            TQDXColumn* column =
                table->AddColumn(QString::fromLatin1(field).toUpper(), QString::fromLatin1(field));
            for (TQDXTableCell* cell : std::initializer_list<TQDXTableCell*>{
                     column->ColumnHead(), column->ColumnRow(), column->ColumnFoot()}) {
                cell->SetHeight(5);
                cell->SetFontHeight(3);
                cell->SetFontName(QStringLiteral("Liberation Sans"));
            }
        }
        table->GetColumn(1)->ColumnFoot()->SetFooter(TQDXFooter::foCount);
        table->GetColumn(2)->ColumnFoot()->SetFooter(TQDXFooter::foSum);
        table->CalcValues(0);
    });
}

// The editor shows a table's design, with sample rows: the outputs show what prints. A table
// writes no SVG. On paper at a printer's resolution too, where a rule a pixel wider shows.
TEST(ContentTables, EveryOutputRulesATableAsThePreviewDoes) {
    for (const int dpi : {TOutputSheet::kEditorDpi, 300}) {
        TOutputSheet sheet({TotalledTable(0.1f), TotalledTable(0.5f)}, dpi);
        // One label's record, whose four detail lines the tables list.
        TQDXData& data = *sheet.Label().Data();
        data.SetJson(QStringLiteral(
            R"({"r": [{"lines": [{"sku": "A1", "qty": 10}, {"sku": "B2", "qty": 20},)"
            R"( {"sku": "C3", "qty": 30}, {"sku": "D4", "qty": 40}]}]})"));
        data.SetDataSel(QStringLiteral("r"));
        data.SetLinkData(true);
        data.Reset();
        // As a print or the preview window checks the data before its first page.
        sheet.Label().CheckPrintData();
        ExpectEveryOutputAgrees(sheet, QStringLiteral("totalled_tables_%1").arg(dpi),
                                TOutput::otPreview, {TOutput::otEditor, TOutput::otSvgExport});
    }
}

TEST(ContentVariants, EveryOutputInksWhereTheEditorDoes) {
    TOutputSheet sheet(VariantCases());
    ExpectEveryOutputAgrees(sheet, QStringLiteral("variants"));
}

class ContentOutputs : public ::testing::TestWithParam<size_t> {};

TEST_P(ContentOutputs, EveryOutputInksWhereTheEditorDoes) {
    const TContentPage& page = ContentPages().at(GetParam());
    std::vector<TOutputCase> cases;
    for (const std::string& kind : page.kinds)
        for (const TContentStyle& style : page.styles)
            for (const float height : page.fontHeights)
                cases.push_back(Styled(kind, style, height));
    TOutputSheet sheet(std::move(cases));
    ExpectEveryOutputAgrees(sheet, QString::fromLatin1(page.name), page.reference, page.without);
}

INSTANTIATE_TEST_SUITE_P(Contents, ContentOutputs,
                         ::testing::Range<size_t>(0, ContentPages().size()),
                         [](const auto& aInfo) { return ContentPages().at(aInfo.param).name; });

} // namespace
} // namespace qdx::vcl::test
