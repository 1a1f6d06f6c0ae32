// The editor's whole pass draws every kind the tool bar makes as it drew it before, whatever was
// drawn since on other targets: the item itself or another item of its kind, recorded at 300 dpi,
// printed on a 600 dpi page, exported on a 300 dpi page, or shown by a second editor zoomed in.

#include "editor_fixture.h"

#include "runtime/items/image.h"
#include "runtime/model/base_item.h"
#include "support/visual/kinds_made.h"
#include "support/visual/render_pass.h"
#include "visual/export/export_page.h"
#include "visual/print/print_pages.h"
#include "visual/render/draw.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

// Unity batches share anonymous namespaces: this file's names stay in one of its own.
namespace qdx::vcl::test::drawn_elsewhere {
namespace {

using qdx::test::KindParamName;
using qdx::test::KindsMade;
using qdx::test::TKindMade;

// Every item of aLabel drawn on a target outside the editor.
struct TElsewhere {
    const char* fName;
    std::function<void(TQDXLabelVCL&)> fDraw;
};

void Recorded(TQDXLabelVCL& aLabel) {
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        for (const TQDXDrawState state : {TQDXDrawState::dsEdit, TQDXDrawState::dsPrint}) {
            qdx::test::TRenderPass pass;
            pass.Record(*aLabel.GetItem(i), state, 300);
        }
}

// A page of the label's size at aDpi, each item printed on it or, with aPrint false, exported.
void OnAPage(TQDXLabelVCL& aLabel, int32_t aDpi, bool aPrint) {
    const auto pixels = [&](TQDXMeasureType aSide) {
        return static_cast<int>(aLabel.Measure()->GetSize(aSide, false) * aDpi / 25400) + 1;
    };
    QImage page(pixels(TQDXMeasureType::mtLabelWidth), pixels(TQDXMeasureType::mtLabelHeight),
                QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    TQDXDraw draw;
    if (aPrint) {
        SetupPrintDraw(draw, painter, {aDpi, aDpi, page.width(), page.height()}, aLabel);
    } else {
        TQDXExportPage sheet;
        sheet.dpi = aDpi;
        sheet.size = page.size();
        SetupExportDraw(draw, painter, sheet, aLabel, 0.0f);
    }
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i) {
        TQDXBaseItem* item = aLabel.GetItem(i);
        if (aPrint)
            item->PrintElement(draw);
        else
            item->DrawElement(draw);
    }
}

class DrawnElsewhereTest : public EditorTest, public testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        fEditor.resize(440, 360);
        Bind(100, 80);
        fOther.Measure()->SetLabelSizeMM(100, 80);
        fOtherEditor.resize(440, 360);
        fOtherEditor.Rulers()->SetVisible({});
        fOtherEditor.show();
    }

    // The second host's editor shows aLabel at twice the size and draws it whole.
    void ShownZoomed(TQDXLabelVCL& aLabel) {
        fOtherEditor.SetKestro(&aLabel);
        fOtherEditor.SetZoom(TQDXZoom::zm200);
        QCoreApplication::processEvents();
        FreshSurface(*fOtherEditor.BackEditor());
        fOtherEditor.SetKestro(nullptr);
    }

    const std::vector<TElsewhere> fElsewhere = {
        {"recorded at 300 dpi", Recorded},
        {"printed at 600 dpi", [](TQDXLabelVCL& aLabel) { OnAPage(aLabel, 600, true); }},
        {"exported at 300 dpi", [](TQDXLabelVCL& aLabel) { OnAPage(aLabel, 300, false); }},
        {"shown by a second editor zoomed in",
         [this](TQDXLabelVCL& aLabel) { ShownZoomed(aLabel); }},
    };

    TQDXLabelVCL fOther;
    TQDXEditor fOtherEditor;
};

TEST_P(DrawnElsewhereTest, TheEditorsNextWholePassDrawsTheItemAsBefore) {
    const TKindMade& kind = KindsMade()[GetParam()];
    const QImage empty = FreshSurface(Surface());
    // A picture made without a file shows nothing: both show a green one.
    QTemporaryDir pictures;
    const QString green = GreenPicture(pictures, {61, 43});
    fOther.SetImageFolder(pictures.path());
    for (TQDXLabelVCL* label : {&fLabel, &fOther})
        if (auto* picture = dynamic_cast<TQDXBaseImage*>(kind.fMake(*label)))
            picture->SetFileName(green);
    fLabel.CalcPending();
    fOther.CalcPending();
    QCoreApplication::processEvents();
    const QImage first = FreshSurface(Surface());
    ASSERT_NE(first, empty) << "the editor shows the item";
    for (const TElsewhere& elsewhere : fElsewhere)
        for (TQDXLabelVCL* drawn : {&fLabel, &fOther}) {
            SCOPED_TRACE(std::string(kind.fName) + (drawn == &fLabel ? " itself " : " another ") +
                         elsewhere.fName);
            elsewhere.fDraw(*drawn);
            const QImage again = FreshSurface(Surface());
            EXPECT_EQ(again, first) << DifferingPixels(again, first) << " pixels differ";
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawnElsewhereTest, testing::Range(size_t{0}, KindsMade().size()),
                         [](const testing::TestParamInfo<size_t>& aInfo) {
                             return KindParamName(aInfo.param);
                         });

} // namespace
} // namespace qdx::vcl::test::drawn_elsewhere
