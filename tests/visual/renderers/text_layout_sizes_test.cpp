// Every kind that lays out a text, at sizes of nothing, below nothing, of a micrometre and of
// hundreds of kilometres, with a word wider than any line and a font taller than the box: each
// edit, each load of a document holding it (binary and JSON) and each drawing and printing of it
// returns, and a shape without height takes no line.

#include "runtime/core/coord_range.h"
#include "runtime/core/interfaces.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/level.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

constexpr int64_t kAt = 20000;
// A case that takes this long has walked far more lines than any box holds: it would hang
// at sizes a little larger.
constexpr qint64 kHangMs = 10000;

struct TKind {
    std::string fName;
    std::function<TQDXBaseItem*(TQDXLabelVCL&, const QString&)> fMake;
};

std::vector<TKind> TextKinds() {
    std::vector<TKind> kinds;
    for (int type = 0; type <= Ord(TQDXFlowType::ftEnd); ++type)
        kinds.push_back({"flowchart shape " + std::to_string(type),
                         [type](TQDXLabelVCL& l, const QString& aText) {
                             TQDXFlow* flow = TQDXFactory::AddBaseFlow(
                                 &l, kAt, kAt, 26460, 16670, static_cast<TQDXFlowType>(type));
                             flow->SetText(aText);
                             return flow;
                         }});
    const auto texted = [](TQDXBaseItem* aItem, const QString& aText) {
        if (auto* text = dynamic_cast<IQDXText*>(aItem)) text->SetText(aText);
        if (auto* text = dynamic_cast<IQDXSText*>(aItem)) text->SetText(aText);
        return aItem;
    };
    kinds.push_back({"paragraph", [texted](TQDXLabelVCL& l, const QString& aText) {
                         return texted(TQDXFactory::AddBaseParagraph(&l, kAt, kAt, 40000, 20000),
                                       aText);
                     }});
    kinds.push_back({"rich text", [texted](TQDXLabelVCL& l, const QString& aText) {
                         return texted(TQDXFactory::AddBaseRichText(&l, kAt, kAt, 40000, 20000),
                                       QStringLiteral("<B>") + aText + QStringLiteral("</B>"));
                     }});
    kinds.push_back({"table", [](TQDXLabelVCL& l, const QString& aText) {
                         TQDXTable* table = TQDXFactory::AddBaseTable(&l, kAt, kAt, 60000, 30000);
                         table->AddColumn(aText, QString());
                         return table;
                     }});
    kinds.push_back({"poly text", [](TQDXLabelVCL& l, const QString& aText) {
                         TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&l, kAt, kAt);
                         poly->AddElement(aText, QString());
                         return poly;
                     }});
    kinds.push_back({"level", [texted](TQDXLabelVCL& l, const QString& aText) {
                         return texted(TQDXFactory::AddBaseLevel(&l, kAt, kAt, 15000), aText);
                     }});
    kinds.push_back({"package", [](TQDXLabelVCL& l, const QString& aText) {
                         TQDXPackage* package =
                             TQDXFactory::AddBasePackage(&l, kAt, kAt, 60000, 40000);
                         package->SetNameWidth(aText);
                         package->SetDat(QStringLiteral("w: 300\nl: 200\nh: 100"));
                         return package;
                     }});
    kinds.push_back({"text", [texted](TQDXLabelVCL& l, const QString& aText) {
                         return texted(TQDXFactory::AddBaseText(&l, kAt, kAt), aText);
                     }});
    kinds.push_back({"arrow line", [texted](TQDXLabelVCL& l, const QString& aText) {
                         return texted(TQDXFactory::AddBaseArrowLine(&l, kAt, kAt, 60000, 30000),
                                       aText);
                     }});
    kinds.push_back({"dimension", [](TQDXLabelVCL& l, const QString& aText) {
                         TQDXDim* dim =
                             TQDXFactory::AddBaseDim(&l, kAt, kAt, 50000, kAt, 30000, 30000);
                         dim->SetText(aText);
                         return dim;
                     }});
    kinds.push_back({"barcode", [](TQDXLabelVCL& l, const QString&) {
                         return TQDXFactory::AddBaseBarcode(&l, kAt, kAt, "590123412345",
                                                            TQDXBarType::btEAN13);
                     }});
    return kinds;
}

// Where the second point goes, from the first.
struct TSize {
    const char* fName;
    int64_t fDx, fDy;
};

// A quarter of the farthest a document's coordinate reaches: the points a kind derives from
// its own (a dimension's text, an arrow's wings) stay within reach too.
constexpr int64_t kHuge = kMaxCoord / 4;

const TSize kSizes[] = {
    {"no height", 26460, 0},
    {"no width", 0, 16670},
    {"nothing", 0, 0},
    {"negative", -26460, -16670},
    {"tiny", 1, 1},
    {"huge", kHuge, kHuge},
    {"huge and flat", kHuge, 1},
    {"thin and huge", 1, kHuge},
};

struct TLetters {
    const char* fName;
    const char* fText;
    float fFontMM;
};

const TLetters kLetters[] = {
    {"a word wider than any line", "https://example.com/qdx", 10},
    {"a font taller than the box", "a b\nc d", 500},
};

void SetFont(TQDXBaseItem& aItem, float aMM) {
    if (auto* font = dynamic_cast<IQDXFont*>(&aItem)) font->SetFontHeight(aMM);
}

// Draws the item on the screen and prints it, each within the hang guard.
void DrawAndPrint(TQDXBaseItem& aItem) {
    test::TRenderPass pass;
    QElapsedTimer timer;
    timer.start();
    pass.Raster(aItem, TQDXDrawState::dsLabel, 64, 96);
    pass.Raster(aItem, TQDXDrawState::dsPrint, 64, 300);
    EXPECT_LT(timer.elapsed(), kHangMs) << "drawing and printing";
}

class TLayoutLabel {
public:
    TLayoutLabel() {
        test::UseGui();
        fLabel.Measure()->SetLabelSizeMM(100, 100);
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    }

    TQDXBaseItem* Made(const TKind& aKind, const TLetters& aLetters) {
        TQDXUpdateBatch batch(fLabel, true);
        TQDXBaseItem* item = aKind.fMake(fLabel, QString::fromLatin1(aLetters.fText));
        SetFont(*item, aLetters.fFontMM);
        return item;
    }

    // The second point moved as a host's setter moves it, laid out when the batch ends.
    void Resize(TQDXBaseItem& aItem, const TSize& aSize) {
        TQDXUpdateBatch batch(fLabel, true);
        aItem.SetBase(2, kAt + aSize.fDx, kAt + aSize.fDy);
        aItem.UpdateBounds();
        aItem.StateCalc();
    }

    TQDXLabelVCL fLabel;
};

TEST(TextLayoutSizes, EveryKindLaysOutEditsLoadsDrawsAndPrintsAtEverySize) {
    for (const TKind& kind : TextKinds())
        for (const TLetters& letters : kLetters)
            for (const TSize& size : kSizes) {
                SCOPED_TRACE(kind.fName + ", " + letters.fName + ", " + size.fName);
                TLayoutLabel edited;
                TQDXBaseItem* item = edited.Made(kind, letters);
                if (item->NumPoints() < 2) continue;
                QElapsedTimer timer;
                timer.start();
                edited.Resize(*item, size);
                EXPECT_LT(timer.elapsed(), kHangMs) << "the edit";
                DrawAndPrint(*item);
                const int64_t x2 = item->GetPoint(2).bX(), y2 = item->GetPoint(2).bY();

                QByteArray binary;
                edited.fLabel.SaveToStream(binary);
                const QByteArray json = edited.fLabel.GetJsonUtf8(false);
                for (const bool asJson : {false, true}) {
                    TLayoutLabel loaded;
                    timer.restart();
                    if (asJson)
                        loaded.fLabel.LoadFromJsonText(json);
                    else
                        loaded.fLabel.LoadFromStream(binary);
                    EXPECT_LT(timer.elapsed(), kHangMs) << (asJson ? "JSON" : "binary") << " load";
                    ASSERT_EQ(loaded.fLabel.GetItemsCount(), edited.fLabel.GetItemsCount());
                    TQDXBaseItem& back = *loaded.fLabel.GetItem(1);
                    EXPECT_EQ(back.GetPoint(2).bX(), x2);
                    EXPECT_EQ(back.GetPoint(2).bY(), y2);
                    DrawAndPrint(back);
                }
            }
}

// The shapes whose width changes with height hold no line when they have no height: a first
// word too wide for the top goes, and with it the text, at once.
TEST(TextLayoutSizes, AFlowchartShapeOfNoHeightTypedInTheInspectorTakesNoLine) {
    for (const TQDXFlowType type : {TQDXFlowType::ftTerminator, TQDXFlowType::ftDecision}) {
        SCOPED_TRACE(Ord(type));
        TLayoutLabel l;
        TQDXBaseItem* item = nullptr;
        {
            TQDXUpdateBatch batch(l.fLabel, true);
            auto* flow = TQDXFactory::AddBaseFlow(&l.fLabel, kAt, kAt, 26460, 16670, type);
            flow->SetText(QStringLiteral("https://example.com/qdx"));
            flow->SetFontHeight(10);
            item = flow;
        }
        l.fLabel.ClearSelection(false);
        l.fLabel.AddToSelection(item, false);
        QElapsedTimer timer;
        timer.start();
        l.fLabel.BeginCellEdit();
        l.fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight), 2,
                            {{"ext", 0.0}});
        l.fLabel.EndCellEdit();
        EXPECT_LT(timer.elapsed(), kHangMs);
        auto& flow = dynamic_cast<TQDXFlow&>(*item);
        EXPECT_EQ(flow.GetPoint(2).bY(), flow.GetPoint(1).bY());
        EXPECT_TRUE(flow.TxtPoints().empty());
        DrawAndPrint(flow);

        // A document holding the shape loads, and lays it out the same.
        for (const bool asJson : {false, true}) {
            TLayoutLabel loaded;
            QByteArray binary;
            l.fLabel.SaveToStream(binary);
            if (asJson)
                loaded.fLabel.LoadFromJsonText(l.fLabel.GetJsonUtf8(false));
            else
                loaded.fLabel.LoadFromStream(binary);
            auto& back = dynamic_cast<TQDXFlow&>(*loaded.fLabel.GetItem(1));
            EXPECT_EQ(back.GetPoint(2).bY(), back.GetPoint(1).bY());
            EXPECT_TRUE(back.TxtPoints().empty());
            DrawAndPrint(back);
        }
    }
}

} // namespace
} // namespace qdx::vcl
