/*
 * Checks the value lists and questions that TQDXData keeps by name. Both are added and deleted
 * through the data object, found by a position from 1 or by name in any letter case, and renamed
 * on the object that the lookup returns. Names must be filled in and unique within their kind. A
 * deletion tells the owner to unbind the name, and the fake owner records that in Unbound.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

class Lists : public ::testing::Test {
protected:
    // Returns the text of the error the action raises, or an empty text if it raises none. Only
    // EQDXError is caught, so an exception of another type still fails the test.
    static QString ErrorOf(const std::function<void()>& aAction) {
        try {
            aAction();
        } catch (const EQDXError& e) {
            return e.Text();
        }
        return QString();
    }

    test::TDataOwner owner;
    TQDXData data{&owner};
};

TEST_F(Lists, ValuesIgnoreLetterCase) {
    ASSERT_TRUE(data.AddListVal(QStringLiteral("Colour")));
    TQDValList* list = data.GetListVal(1);
    list->AddValue(QStringLiteral("red"));
    // A value that differs only in case is dropped without an error, and the first spelling is
    // kept. The accented pair below shows that this comparison also covers letters outside ASCII.
    list->AddValue(QStringLiteral("Red"));
    list->AddValue(QString::fromUtf8("Été"));
    list->AddValue(QString::fromUtf8("ÉTÉ"));
    EXPECT_EQ(list->Values(), QStringList({"red", QString::fromUtf8("Été")}));
    EXPECT_TRUE(list->DeleteValue(QStringLiteral("RED")));
    EXPECT_FALSE(list->DeleteValue(QStringLiteral("blue")));
    EXPECT_EQ(list->Values(), QStringList({QString::fromUtf8("Été")}));
}

TEST_F(Lists, NamesAreUniqueIgnoringLetterCase) {
    // Every lookup ignores ASCII case, so a name differing only in case would be unreachable.
    EXPECT_TRUE(data.AddListVal(QStringLiteral("size")));
    EXPECT_FALSE(data.AddListVal(QStringLiteral("Size")));
    EXPECT_TRUE(data.AddListVal(QStringLiteral("width")));
    EXPECT_EQ(data.NumListVal(), 2);
    EXPECT_EQ(data.GetListVal(QStringLiteral("SIZE")), data.GetListVal(1));
    EXPECT_TRUE(data.NameListExists(QStringLiteral("SIZE")));
    EXPECT_FALSE(data.NameListExists(QStringLiteral("height")));
    // Positions run from 1 to the count, here 2; one outside that range gives null and no error.
    EXPECT_EQ(data.GetListVal(0), nullptr);
    EXPECT_EQ(data.GetListVal(3), nullptr);

    EXPECT_TRUE(data.AddAskVal(QStringLiteral("city")));
    EXPECT_FALSE(data.AddAskVal(QStringLiteral("City")));
    EXPECT_TRUE(data.NameAskExists(QStringLiteral("CITY")));
    EXPECT_EQ(data.GetAskField(QStringLiteral("CITY")), data.GetAskField(1));
    EXPECT_EQ(data.GetAskField(2), nullptr);
}

TEST_F(Lists, NameErrors) {
    data.AddListVal(QStringLiteral("A"));
    data.AddListVal(QStringLiteral("B"));
    data.AddAskVal(QStringLiteral("Q1"));
    data.AddAskVal(QStringLiteral("Q2"));
    TQDValList* list = data.GetListVal(2);
    TQDAskField* ask = data.GetAskField(2);
    struct Case {
        std::function<void()> action;
        const char* error;
    };
    // The second list, B, and the second question, Q2, are renamed to the name of the first in
    // both spellings, so a check that respected case would let "a" and "q1" through.
    const Case cases[] = {{[&] { list->SetName(QString()); }, "The text cannot be empty"},
                          {[&] { list->SetName(QStringLiteral("A")); }, "The name must be unique"},
                          {[&] { ask->SetName(QString()); }, "The text cannot be empty"},
                          {[&] { list->SetName(QStringLiteral("a")); }, "The name must be unique"},
                          {[&] { ask->SetName(QStringLiteral("Q1")); }, "The name must be unique"},
                          {[&] { ask->SetName(QStringLiteral("q1")); }, "The name must be unique"},
                          {[&] { data.AddListVal(QString()); }, "The text cannot be empty"},
                          {[&] { data.AddAskVal(QString()); }, "The text cannot be empty"}};
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.action), QString::fromLatin1(c.error));
    // A refused rename or addition must leave the names and the counts as they were.
    EXPECT_EQ(list->Name(), "B");
    EXPECT_EQ(ask->Name(), "Q2");
    EXPECT_EQ(data.NumListVal(), 2);
    EXPECT_EQ(data.NumQuestions(), 2);
    // Renaming to its own name, in any letter case, is allowed.
    list->SetName(QStringLiteral("B"));
    list->SetName(QStringLiteral("b"));
    EXPECT_EQ(list->Name(), "b");
}

TEST_F(Lists, DeletingUnbindsItemsByExactName) {
    data.AddAskVal(QStringLiteral("city"));
    data.AddAskVal(QStringLiteral("Town"));
    data.AddListVal(QStringLiteral("Size"));
    EXPECT_FALSE(data.DeleteAsk(0));
    EXPECT_FALSE(data.DeleteAsk(3));
    EXPECT_TRUE(data.DeleteAsk(2));
    EXPECT_TRUE(data.DeleteList(1));
    // Four deletions were tried, but the two with positions outside the range returned false and
    // did not reach the owner.
    ASSERT_EQ(owner.Unbound.size(), 2u);
    EXPECT_EQ(owner.Unbound[0], std::make_pair(TQDXFillType::ftAsk, QStringLiteral("Town")));
    EXPECT_EQ(owner.Unbound[1], std::make_pair(TQDXFillType::ftList, QStringLiteral("Size")));
    EXPECT_EQ(data.NumQuestions(), 1);
    // The remaining question keeps position 1, as the one deleted came after it.
    EXPECT_EQ(data.GetAskField(1)->Name(), "city");
    EXPECT_EQ(data.NumListVal(), 0);
}

TEST_F(Lists, ResetListAskClearsActiveFlags) {
    data.AddListVal(QStringLiteral("L"));
    data.AddAskVal(QStringLiteral("Q"));
    data.GetListVal(1)->SetActive(true);
    data.GetAskField(1)->SetActive(true);
    data.SetHasList(true);
    data.SetHasQuest(true);
    // The entries themselves stay; only their active flags and the two flags on the data object
    // are switched off.
    data.ResetListAsk();
    EXPECT_FALSE(data.GetListVal(1)->Active());
    EXPECT_FALSE(data.GetAskField(1)->Active());
    EXPECT_FALSE(data.HasList());
    EXPECT_FALSE(data.HasQuest());
}

TEST_F(Lists, NewQuestionStartsEmptyAtTheMomentOfCreation) {
    // The clock is read before and after the creation, since the exact moment cannot be known; the
    // stored time has to lie between the two readings.
    const TDateTime before = NowDateTime();
    data.AddAskVal(QStringLiteral("Q"));
    const TQDAskField* ask = data.GetAskField(1);
    EXPECT_EQ(ask->AskType(), TQDXAskType::atText);
    EXPECT_EQ(ask->AnsText(), "");
    EXPECT_EQ(ask->AnsInt(), 0);
    EXPECT_EQ(ask->AnsNumber(), 0.0);
    EXPECT_GE(ask->AnsDateTime(), before);
    EXPECT_LE(ask->AnsDateTime(), NowDateTime());
    EXPECT_FALSE(ask->Active());
}

} // namespace
