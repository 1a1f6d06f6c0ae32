/*
 * Runs CheckPrintData on labels built in memory and checks what it leaves behind: the preview
 * copies of bound items, the answers stored from list and question prompts, and the error for a
 * page needing too many copies. Each label gets its sheet first, then its data sources and the
 * lines bound to them, and only then the check. Prompts are answered by a scripted double, so its
 * queues must be filled before the check that consumes them.
 */
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"

#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// The reference is taken before the move and stays usable because moving a unique_ptr does not
// move the object it owns. The label receives the ownership, so the script must not be used once
// the label is gone.
TScriptedPrompts& Script(TQDXLabelVCL& aLabel) {
    auto prompts = std::make_unique<TScriptedPrompts>();
    TScriptedPrompts& script = *prompts;
    aLabel.SetPrompts(std::move(prompts));
    return script;
}

// Supplies the counter to which lines from AddBaseLine are bound. Without it those lines have
// nothing to fill them and the check makes no copies.
void AddSerial(TQDXLabelVCL& aLabel) {
    auto* counter = new TQDXCounter(&aLabel);
    counter->SetName(QStringLiteral("Serial"));
}

TEST(CheckPrintDataTest, WithoutFillListsOrQuestionsMakesNoCopies) {
    qdx::test::UseGui();
    TPrintTestLabel label;
    UseFullSheet(label);
    // Bound to a counter the document lacks: nothing fills it.
    label.AddBaseLine(0, 0, 1000, 0);
    label.CheckPrintData();
    EXPECT_EQ(label.PrintInfo()->FillType(), TQDXFillType::ftNone);
    EXPECT_EQ(label.GetPreviewCount(), 0);
}

TEST(CheckPrintDataTest, DataBoundItemGetsOneCopyPerLabelPosition) {
    qdx::test::UseGui();
    TPrintTestLabel label;
    UseFullSheet(label);
    AddSerial(label);
    label.AddBaseLine(0, 0, 1000, 0);
    // Added by the same call as the first line, so it has the same binding; the missing lopPrint
    // is what leaves it out.
    TQDXBaseItem* unbound = label.AddBaseLine(0, 0, 1000, 0);
    unbound->SetOptions({TQDLayerOp::lopVisible}); // not printed: no copies
    // On a layer that does not print: no copies either.
    TQDXLayer* unprinted = label.AddLayer();
    unprinted->SetOptions({TQDLayerOp::lopVisible});
    label.AddBaseLine(0, 0, 1000, 0)->SetLayer(unprinted);
    // Hidden but printed: copies, as the preview shows what prints.
    TQDXBaseItem* hidden = label.AddBaseLine(0, 0, 1000, 0);
    hidden->SetOptions({TQDLayerOp::lopPrint});
    label.CheckPrintData();
    label.CheckPrintData(); // the previous copies go first
    // Two of the four lines qualify, each with 7 x 3 = 21 copies. Had the second check kept the
    // copies of the first, there would be 84.
    ASSERT_EQ(label.GetPreviewCount(), 42);
    int index = 1;
    // Copies are numbered from 1, item by item, then by row, then by column: the first line holds
    // 1 to 21, and its row 2, column 1 is number 4; the hidden line starts at 22.
    for (const TQDXBaseItem* copied : {label.GetItem(1), hidden})
        for (int16_t row = 1; row <= 7; ++row)
            for (int16_t column = 1; column <= 3; ++column, ++index) {
                const TQDXBaseItem* copy = label.GetPreviewItem(index);
                EXPECT_EQ(copy->InID(), copied->InID()) << index;
                EXPECT_EQ(copy->Row(), row) << index;
                EXPECT_EQ(copy->Col(), column) << index;
                EXPECT_TRUE(copy->FromPreview()) << index;
            }
}

TEST(CheckPrintDataTest, ListPromptsKeepThePreviousAnswerWhenCancelled) {
    qdx::test::UseGui();
    struct TCase {
        const char* name;
        // An empty optional plays the user cancelling the prompt.
        std::optional<QString> pick;
        bool hostFills;
        QString answer;
        QStringList offered;
    };
    const QStringList own{QStringLiteral("S"), QStringLiteral("M")};
    const QStringList host{QStringLiteral("XL")};
    const TCase cases[] = {
        {"picked", QStringLiteral("M"), false, QStringLiteral("M"), own},
        {"cancelled", std::nullopt, false, QStringLiteral("S"), own},
        {"host's choices", QStringLiteral("XL"), true, QStringLiteral("XL"), host},
    };
    for (const TCase& c : cases) {
        TPrintTestLabel label;
        UseSheet(label, 1, 2);
        TQDValList* list = label.Data()->CreateListVal();
        list->SetName(QStringLiteral("Sizes"));
        list->AssignValues(own);
        list->SetAnsText(QStringLiteral("S"));
        label.AddBaseLine(0, 0, 1000, 0)
            ->SetOptions({TQDLayerOp::lopVisible, TQDLayerOp::lopPrint});
        // Moves the line from its counter to the list, which makes the list active and so prompted
        // for.
        dynamic_cast<IQDXData*>(label.GetItem(1))->SetData(TQDXFillType::ftList, list->Name(), {});
        // The host's choices replace the list's own only when the handler reports them through
        // aFilled.
        label.OnGetListValues = [&](QObject*, const QString& aName, QStringList& aList,
                                    bool& aFilled) {
            EXPECT_EQ(aName, QStringLiteral("Sizes"));
            if (c.hostFills) aList = host;
            aFilled = c.hostFills;
        };
        TScriptedPrompts& script = Script(label);
        script.picks.push_back(c.pick);
        label.CheckPrintData();
        EXPECT_EQ(list->AnsText(), c.answer) << c.name;
        EXPECT_EQ(script.offered, c.offered) << c.name;
        // Lists alone make the copies, whatever the fill type.
        EXPECT_EQ(label.GetPreviewCount(), 2) << c.name;
    }
}

TEST(CheckPrintDataTest, QuestionsStoreTheTextDefaultButKeepTypedAnswersWhenCancelled) {
    qdx::test::UseGui();
    TPrintTestLabel label;
    UseSheet(label, 1, 1);
    TQDXData& data = *label.Data();
    // Each question gets a line bound to it, since a question that no item uses is not asked.
    // Items are numbered from 1, so the count is the index of the line just added.
    const auto ask = [&](const char* aName, TQDXAskType aType) {
        TQDAskField* field = data.CreateAskField();
        field->SetName(QString::fromLatin1(aName));
        field->SetQuestion(QStringLiteral("Which %1?").arg(QString::fromLatin1(aName)));
        field->SetAskType(aType);
        label.AddBaseLine(0, 0, 1000, 0);
        dynamic_cast<IQDXData*>(label.GetItem(label.GetItemsCount()))
            ->SetData(TQDXFillType::ftAsk, field->Name(), {});
        return field;
    };
    TQDAskField* text = ask("Lot", TQDXAskType::atText);
    TQDAskField* integer = ask("Count", TQDXAskType::atInteger);
    TQDAskField* number = ask("Weight", TQDXAskType::atNumber);
    TQDAskField* date = ask("Packed", TQDXAskType::atDateTime);
    // Earlier answers, distinct from the scripted ones, so that a cancelled prompt that overwrote
    // them would show.
    text->SetAnsText(QStringLiteral("A1"));
    integer->SetAnsInt(7);
    number->SetAnsNumber(1.5);
    date->SetAnsDateTime(45000.25);

    TScriptedPrompts& script = Script(label);
    // One entry for each of the two checks: the first is cancelled, the second answered.
    script.texts = {std::nullopt, QStringLiteral("B2")};
    script.integers = {std::nullopt, 9};
    script.numbers = {std::nullopt, 2.25};
    script.dates = {std::nullopt, 45001.5};

    label.CheckPrintData();
    EXPECT_EQ(script.caption, QStringLiteral("Which Lot?"));
    EXPECT_EQ(script.prompt, QStringLiteral("Answer:"));
    EXPECT_EQ(script.defaultText, QStringLiteral("A1"));
    EXPECT_EQ(text->AnsText(), QStringLiteral("A1"));
    EXPECT_EQ(integer->AnsInt(), 7);
    EXPECT_EQ(number->AnsNumber(), 1.5);
    EXPECT_EQ(date->AnsDateTime(), 45000.25);

    label.CheckPrintData();
    EXPECT_EQ(text->AnsText(), QStringLiteral("B2"));
    EXPECT_EQ(integer->AnsInt(), 9);
    EXPECT_EQ(number->AnsNumber(), 2.25);
    EXPECT_EQ(date->AnsDateTime(), 45001.5);
}

TEST(CheckPrintDataTest, InactiveListsAndQuestionsAreNotAsked) {
    qdx::test::UseGui();
    TPrintTestLabel label;
    UseSheet(label, 1, 1);
    label.Data()->CreateListVal()->SetName(QStringLiteral("Unused"));
    TQDAskField* question = label.Data()->CreateAskField();
    question->SetName(QStringLiteral("Unasked"));
    TScriptedPrompts& script = Script(label);
    script.picks.push_back(QStringLiteral("x"));
    script.texts.push_back(QStringLiteral("y"));
    label.CheckPrintData();
    // Nothing is bound to the list or the question, so the scripted answers must still be queued.
    EXPECT_EQ(script.picks.size(), 1u);
    EXPECT_EQ(script.texts.size(), 1u);
}

// Each bound item has a copy in every cell of a page; a page needing more copies than are kept
// is refused before any is made, the copies of the previous check dropped.
TEST(CheckPrintDataTest, APageOfMoreCopiesThanAreKeptIsRefused) {
    qdx::test::UseGui();
    struct TCase {
        int32_t rows, columns;
        int32_t copies; // 0: refused
    };
    // With two bound items, 128 x 256 = 32768 labels need exactly the 65536 copies allowed, and
    // 32769 labels need 65538. The last grid has 184466814016 labels, a count beyond 32 bits.
    const TCase cases[] = {{128, 256, 65536}, {1, 32769, 0}, {429496, 429496, 0}};
    for (const TCase& c : cases) {
        TPrintTestLabel label;
        UseSheet(label, 1, 2);
        AddSerial(label);
        label.AddBaseLine(0, 0, 1000, 0);
        label.AddBaseLine(0, 0, 1000, 0);
        // Leaves 2 items x 2 cells = 4 copies, so that a refusal has earlier copies to drop.
        label.CheckPrintData();
        ASSERT_EQ(label.GetPreviewCount(), 4);

        TQDXMeasure& sheet = *label.Measure();
        // With no margins or gaps, 429496 labels of 5 mm take 2147480 mm and still fit. The grid
        // must fit its paper, or the refusal would not be about the copies.
        sheet.SetPaperSizeMM(2147483, 2147483);
        sheet.SetLabelSizeMM(5, 5);
        sheet.SetMarLeft(0);
        sheet.SetMarTop(0);
        sheet.SetDiHor(0);
        sheet.SetDiVer(0);
        // SetNuHor takes the number of rows and SetNuVer the number of columns, as the last copy's
        // Row and Col confirm below.
        sheet.SetNuHor(c.rows);
        sheet.SetNuVer(c.columns);
        ASSERT_TRUE(sheet.GridBeyondPaper().isEmpty()) << c.rows << " x " << c.columns;
        // Widened before multiplying, as the largest grid would overflow int32_t.
        const int64_t labels = int64_t{c.rows} * c.columns;
        try {
            label.CheckPrintData();
            // Reached only when the check did not throw, so a case expecting a refusal fails here.
            ASSERT_NE(c.copies, 0) << labels << " labels were to be refused";
            ASSERT_EQ(label.GetPreviewCount(), c.copies) << labels << " labels";
            const TQDXBaseItem* last = label.GetPreviewItem(label.GetPreviewCount());
            EXPECT_EQ(last->Row(), c.rows);
            EXPECT_EQ(last->Col(), c.columns);
        } catch (const EQDXError& e) {
            EXPECT_EQ(c.copies, 0) << labels << " labels refused";
            EXPECT_EQ(e.Text(),
                      QStringLiteral("A page of %1 labels cannot be filled with data: its 2 "
                                     "items bound to data would need more than 65536 "
                                     "copies")
                          .arg(labels));
            EXPECT_EQ(label.GetPreviewCount(), 0) << labels << " labels";
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
