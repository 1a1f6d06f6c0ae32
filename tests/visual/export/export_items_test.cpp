/*
 * Checks which items reach an exported PNG by counting its dark pixels. Each test builds its own
 * label, and the shared Export helper writes it to a file and loads the picture back. One test
 * switches single options off on an item or its layer; the other exports a data-bound text in fit
 * mode.
 */
#include "export_fixture.h"
#include "runtime/data/data.h"
#include "runtime/items/text.h"
#include "runtime/model/base_item.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class ExportItems : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
    }

    // Fit exports go with page 0, the others with page 1. The outcome is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value. Every call writes the same
    // file.
    QImage Export(TQDXLabelVCL& aLabel, bool aFit) {
        const QString file = fDir.filePath(QStringLiteral("items.png"));
        const TExportEnd end = RunExport(
            aLabel, {.type = TQDXExport::exPNG, .file = file, .page = aFit ? 0 : 1, .fit = aFit});
        EXPECT_TRUE(end.ok) << end.error.toStdString();
        return QImage(file);
    }

    QTemporaryDir fDir;
};

TEST_F(ExportItems, OnlyItemsVisibleAndExportedOnThemselvesAndTheirLayerAreDrawn) {
    // Takes the options by value and returns the changed copy, so the result has to be set back on
    // the item or layer.
    const auto without = [](TQDLayerOpts aOptions, TQDLayerOp aOption) {
        aOptions.Exclude(aOption);
        return aOptions;
    };
    struct Case {
        const char* what;
        std::function<void(TQDXBaseItem&, TQDXLayer&)> change;
        bool drawn;
    };
    // Each case changes at most one option from the same starting point. Export and visibility
    // count on both the item and its layer, while the print option has no say in an export, so
    // that box is still drawn.
    const Case cases[] = {
        {"as made", [](TQDXBaseItem&, TQDXLayer&) {}, true},
        {"item not exported",
         [&](TQDXBaseItem& i, TQDXLayer&) {
             i.SetOptions(without(i.Options(), TQDLayerOp::lopExport));
         },
         false},
        {"item hidden",
         [&](TQDXBaseItem& i, TQDXLayer&) {
             i.SetOptions(without(i.Options(), TQDLayerOp::lopVisible));
         },
         false},
        {"layer not exported",
         [&](TQDXBaseItem&, TQDXLayer& l) {
             l.SetOptions(without(l.Options(), TQDLayerOp::lopExport));
         },
         false},
        {"layer hidden",
         [&](TQDXBaseItem&, TQDXLayer& l) {
             l.SetOptions(without(l.Options(), TQDLayerOp::lopVisible));
         },
         false},
        {"item not printed",
         [&](TQDXBaseItem& i, TQDXLayer&) {
             i.SetOptions(without(i.Options(), TQDLayerOp::lopPrint));
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh label per case keeps an option switched off in one from reaching the next.
        TQDXLabelVCL label;
        UsePaperLabel(label, 148, 210);
        TQDXLayer* layer = label.AddLayer();
        TQDXBaseItem* box = label.AddBaseRectangle(20000, 20000, 30000, 30000);
        box->SetPenWidth(2.0f);
        // The box must sit on the added layer, or the layer cases would change a layer without
        // items.
        box->SetLayer(layer);
        box->UpdateBounds();
        c.change(*box, *layer);
        // The box is the only item, so ink on the page means it was drawn.
        EXPECT_EQ(InkPixels(Export(label, false)) > 0, c.drawn) << c.what;
    }
}

// The design alone has no label position for a data copy: a bound item draws itself.
TEST_F(ExportItems, FitModeDrawsDataBoundItemsAsDesigned) {
    TQDXLabelVCL label;
    label.Data()->SetJson(QStringLiteral(R"({"r": [{"n": "Value"}]})"));
    label.Data()->SetDataSel(QStringLiteral("r"));
    label.Data()->SetLinkData(true);
    auto* text = dynamic_cast<TQDXBaseText*>(label.AddBaseText(10000, 10000));
    ASSERT_NE(text, nullptr);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftJson, QStringLiteral("n"), QString());
    text->UpdateBounds();
    label.CheckPrintData();
    // Guards the premise: the text must count as data-bound after the check, or the export would
    // only prove that plain text is drawn.
    ASSERT_TRUE(text->GetIsData());
    EXPECT_GT(InkPixels(Export(label, true)), 20);
}

} // namespace
} // namespace qdx::vcl::test
