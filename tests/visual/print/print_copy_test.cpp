// The private copy a print or an export job works on shows the design as it is in every editor
// mode, whatever the mode leaves out of a stored file, and a stored file keeps its form.

#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/data/val_list.h"
#include "runtime/model/dim_style.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/print/print_copy.h"
#include "visual/renderers/dim.h"

#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr TAlphaColor kRed = 0xFFFF0000;

// A design in aMode with a second dimension style that its dimension takes, a value list and a
// question, each with a state the job must see.
class PrintCopyTest : public ::testing::TestWithParam<TQDXEditorMode> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        fDesign.SetEditorMode(GetParam());
        auto* style = new TQDXDimStyle(&fDesign, QStringLiteral("Red"), kRed, kRed, true, true);
        style->SetHeadType(TQDXTermType::ttFillCircle);
        style->SetHeadSize(5);
        TQDXFactory::AddBaseDim(&fDesign, 10000, 40000, 70000, 40000, 40000, 25000)->CalcValues(0);
        TQDXData& data = *fDesign.Data();
        TQDValList* list = data.CreateListVal();
        list->SetName(QStringLiteral("Size"));
        list->SetValuesText(QStringLiteral("S\nM\nL"));
        list->SetAnsText(QStringLiteral("M"));
        TQDAskField* ask = data.CreateAskField();
        ask->SetName(QStringLiteral("Batch"));
        ask->SetQuestion(QStringLiteral("Which batch?"));
        ask->SetAnsText(QStringLiteral("B-17"));
    }

    TQDXLabelVCL fDesign;
};

TEST_P(PrintCopyTest, CopyDrawsWithTheDesignsStylesListsAndQuestions) {
    const TQDXPrintCopy copy = MakePrintCopy(fDesign);
    TQDXLabelVCL& label = *copy.label;

    ASSERT_EQ(label.GetDimStylesCount(), fDesign.GetDimStylesCount());
    for (int32_t i = 1; i <= fDesign.GetDimStylesCount(); ++i) {
        EXPECT_EQ(label.GetDimStyle(i)->Name(), fDesign.GetDimStyle(i)->Name());
        EXPECT_EQ(label.GetDimStyle(i)->ID(), fDesign.GetDimStyle(i)->ID());
    }
    ASSERT_EQ(label.ItemsCount(), 1);
    const auto* dim = dynamic_cast<TQDXDim*>(label.GetItem(1));
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dim->DimStyle(), nullptr);
    EXPECT_EQ(dim->DimStyle()->Name(), QStringLiteral("Red"));
    EXPECT_EQ(dim->DimStyle()->DimColor(), kRed);
    EXPECT_EQ(dim->DimStyle()->HeadType(), TQDXTermType::ttFillCircle);

    const TQDXData& data = *label.Data();
    const TQDValList* list = data.GetListVal(QStringLiteral("Size"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ValuesText(), fDesign.Data()->GetListVal(1)->ValuesText());
    EXPECT_EQ(list->AnsText(), QStringLiteral("M"));
    const TQDAskField* ask = data.GetAskField(QStringLiteral("Batch"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->Question(), QStringLiteral("Which batch?"));
    EXPECT_EQ(ask->AnsText(), QStringLiteral("B-17"));
}

// What a mode leaves out of its file stays out of it, copies or not.
TEST_P(PrintCopyTest, StoredFileKeepsWhatItsModeStores) {
    QByteArray before;
    fDesign.SaveToStream(before);
    (void)MakePrintCopy(fDesign);
    QByteArray after;
    fDesign.SaveToStream(after);
    EXPECT_EQ(after, before);

    TQDXLabelVCL read;
    read.LoadFromStream(after);
    const bool drawing =
        GetParam() == TQDXEditorMode::emDrawing || GetParam() == TQDXEditorMode::emInteractive;
    EXPECT_EQ(read.GetDimStylesCount(), drawing ? 2 : 1);
    const bool labelling = GetParam() == TQDXEditorMode::emLabelling;
    EXPECT_EQ(read.Data()->GetNumListVal(), labelling ? 1 : 0);
    EXPECT_EQ(read.Data()->GetNumQuestions(), labelling ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintCopyTest,
                         ::testing::Values(TQDXEditorMode::emLabelling, TQDXEditorMode::emFlowChart,
                                           TQDXEditorMode::emDrawing,
                                           TQDXEditorMode::emInteractive),
                         [](const auto& aInfo) { return std::to_string(Ord(aInfo.param)); });

} // namespace
} // namespace qdx::vcl::test
