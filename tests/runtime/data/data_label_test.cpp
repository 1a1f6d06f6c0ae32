/*
 * Checks TQDXData inside a label, where the effects reach real items and the label's own settings.
 * Deleting a list or question has to unbind the items that use it, emptying the label has to clear
 * the sources, and the editor mode decides what WriteData stores. The data object comes from the
 * label through Data().
 */
#include "data_fixture.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/model/label_fixture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// An item bound to a value list or question by name.
class TBoundItem : public TTestItem, public IQDXData {
public:
    TBoundItem(TQDXBaseLabel* aOwner, TQDXFillType aFill, const QString& aName)
        : TTestItem(aOwner, TQDXItemType::itText), fFill(aFill), fName(aName) {}

    TQDXFillType FillType() const override { return fFill; }
    QString FillName() const override { return fName; }
    QString SymFillName() const override { return fName; }
    QString GetFormat() const override { return QString(); }
    // Overwrites both the type and the name, so the tests can read from the item whether it was
    // unbound.
    void SetData(TQDXFillType aType, const QString& aName, const QString&) override {
        fFill = aType;
        fName = aName;
    }

    TQDXFillType fFill;
    QString fName;
};

TEST(DataLabel, DeletingAQuestionUnbindsItemsWithItsExactName) {
    TTestLabel label;
    TQDXData& data = *label.Data();
    data.AddAskVal(QStringLiteral("City"));
    data.AddListVal(QStringLiteral("City"));
    auto* exact = new TBoundItem(&label, TQDXFillType::ftAsk, QStringLiteral("City"));
    auto* otherCase = new TBoundItem(&label, TQDXFillType::ftAsk, QStringLiteral("city"));
    auto* list = new TBoundItem(&label, TQDXFillType::ftList, QStringLiteral("City"));
    ASSERT_TRUE(data.DeleteAsk(1));
    // Unbinding needs the same kind and the same spelling. The question item "city" stays bound
    // although name lookups ignore case, and the list item "City" stays until its own list is
    // deleted.
    EXPECT_EQ(exact->FillType(), TQDXFillType::ftNone);
    EXPECT_EQ(exact->FillName(), "");
    EXPECT_EQ(otherCase->FillType(), TQDXFillType::ftAsk);
    EXPECT_EQ(list->FillType(), TQDXFillType::ftList);
    ASSERT_TRUE(data.DeleteList(1));
    EXPECT_EQ(list->FillType(), TQDXFillType::ftNone);
}

TEST(DataLabel, ClearEmptiesTheSourcesWithoutFailing) {
    TTestLabel label;
    TTempFiles files;
    TQDXData& data = *label.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"a": 1}]})"));
    data.SetCsvData(files.Write("a.csv", "A\n"), true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone);
    data.SetLinkData(true);
    data.AddListVal(QStringLiteral("L"));
    data.AddAskVal(QStringLiteral("Q"));
    // Naming a missing CSV file is an error, but emptying the name here must not raise one.
    EXPECT_NO_THROW(label.New());
    EXPECT_FALSE(data.LinkData());
    EXPECT_EQ(data.Json(), "");
    EXPECT_EQ(data.CsvFileName(), "");
    label.Clear({TQDXClearOpt::cleValList, TQDXClearOpt::cleAskList}, false);
    EXPECT_EQ(data.NumListVal(), 0);
    EXPECT_EQ(data.NumQuestions(), 0);
}

TEST(DataLabel, EditorModeDecidesWhetherListsAreStored) {
    TTestLabel label;
    TQDXData& data = *label.Data();
    data.AddListVal(QStringLiteral("L"));
    QByteArray labelling;
    TBinaryWriter w1(labelling);
    data.WriteData(w1);
    // Only the mode changes between the two writes, so the difference in size is what drawing mode
    // leaves out: 4 bytes for the list count, 2 for "L", 1 for the empty text and 4 for the
    // question count, 11 in all.
    label.SetEditorModeField(TQDXEditorMode::emDrawing);
    QByteArray drawing;
    TBinaryWriter w2(drawing);
    data.WriteData(w2);
    // The list count and the list record (Int32 1, "L", "") and the question count go.
    EXPECT_EQ(labelling.size() - drawing.size(), 4 + 2 + 1 + 4);
}

TEST(DataLabel, LinkOffCountsThePrintSettingsLabels) {
    TTestLabel label;
    // Nothing has been linked on this label, so Reset takes the count from its print settings.
    label.Data()->Reset();
    EXPECT_EQ(label.Data()->Numlabels(), 1);
    EXPECT_FALSE(label.Data()->IsValidData(TQDXFillType::ftCounter, QString()));
}

} // namespace
} // namespace qdx::test
