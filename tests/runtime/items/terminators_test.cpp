/*
 * Tests the two line ends of an open line item: the defaults it takes from the label's settings,
 * the size limits, undo and redo, and the assignment of stored values. A minimal item joins the
 * common item base with the terminator part and lives on a label that counts undo steps. The tests
 * compare that count before and after a call, so what a setter records is checked beside what it
 * stores. Sizes go in as millimetres and are held as integer thousandths.
 */
#include "kinds_fixture.h"

#include "runtime/items/terminators.h"
#include "runtime/model/settings.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qdx;
using namespace qdx::test;

namespace {

// An open line kind as the polyline and its relatives build one.
class TTermItem : public TKind<TQDXBaseItem>, public TQDXTerminators {
public:
    explicit TTermItem(TQDXBaseLabel* aOwner)
        : TKind<TQDXBaseItem>(aOwner, TQDXItemType::itPolyLine, false), TQDXTerminators(this) {
        // Runs in the constructor body, once both bases exist, and records the two starting sizes
        // as undo steps of their own.
        IniTerminators();
    }
};

} // namespace

TEST(Terminators, NewItemTakesTheSettingsAndRecordsBothSizes) {
    TKindsLabel label;
    label.Settings()->SetFillTermColor(0xFF102030u);
    label.Settings()->SetTermSize(3.5f);
    // Taken before the item is built, because construction itself records three steps.
    const size_t before = label.UndoCount();
    auto* item = new TTermItem(&label);
    // The cast starts from the base item pointer, so it is a run-time lookup of the interface, not
    // a conversion settled at compile time.
    IQDXSTerm* term = dynamic_cast<IQDXSTerm*>(static_cast<TQDXBaseItem*>(item));
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term->GetFromType(), TQDXTermType::ttNone);
    EXPECT_EQ(term->GetToType(), TQDXTermType::ttNone);
    EXPECT_EQ(term->GetFromColor(), 0xFF102030u);
    EXPECT_EQ(term->GetToColor(), 0xFF102030u);
    EXPECT_EQ(term->BaseSizeFrom(), 3500);
    EXPECT_EQ(term->GetSizeTo(), 3.5f);
    // Its creation and the two sizes.
    EXPECT_EQ(label.UndoCount(), before + 3);
}

TEST(Terminators, SizesAreComparedThenClamped) {
    struct TCase {
        float mm;
        int32_t stored;
        bool recorded;
    };
    // From a stored 500 (0.5 mm); what the clamp gives back the stored size is no change.
    const TCase cases[] = {
        {60, 50000, true},  {0, 500, false},         {0.2f, 500, false},
        {0.5f, 500, false}, {12.3456f, 12346, true}, {50, 50000, true},
    };
    TKindsLabel label;
    auto* item = new TTermItem(&label);
    for (const TCase& c : cases) {
        // Puts both ends back to 500 for each row. The count is read after this, so the resets do
        // not pass for a recorded change.
        item->SetBaseSizeFrom(500);
        item->SetBaseSizeTo(500);
        const size_t before = label.UndoCount();
        item->SetSizeFrom(c.mm);
        EXPECT_EQ(item->BaseSizeFrom(), c.stored) << c.mm;
        // Checked before SetSizeTo runs, so the row's recorded flag speaks for the from end alone.
        EXPECT_EQ(label.UndoCount() > before, c.recorded) << c.mm;
        item->SetSizeTo(c.mm);
        EXPECT_EQ(item->BaseSizeTo(), c.stored) << c.mm;
    }
    // The base setters clamp the same way.
    item->SetBaseSizeFrom(70000);
    EXPECT_EQ(item->BaseSizeFrom(), 50000);
    item->SetBaseSizeTo(-5);
    EXPECT_EQ(item->BaseSizeTo(), 500);
}

TEST(Terminators, EveryChangeUndoesAndRedoes) {
    TKindsLabel label;
    auto* item = new TTermItem(&label);
    struct TStep {
        const char* name;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const TStep steps[] = {
        {"from type", [&] { item->SetFromType(TQDXTermType::ttFillArrow); },
         [&] { return item->GetFromType() == TQDXTermType::ttFillArrow; }},
        {"to type", [&] { item->SetToType(TQDXTermType::ttCross); },
         [&] { return item->GetToType() == TQDXTermType::ttCross; }},
        {"from colour", [&] { item->SetFromColor(0xFF00FF00u); },
         [&] { return item->GetFromColor() == 0xFF00FF00u; }},
        {"to colour", [&] { item->SetToColor(0x80000000u); },
         [&] { return item->GetToColor() == 0x80000000u; }},
        {"from size", [&] { item->SetSizeFrom(7); }, [&] { return item->BaseSizeFrom() == 7000; }},
        {"to size", [&] { item->SetSizeTo(9); }, [&] { return item->BaseSizeTo() == 9000; }},
    };
    // The steps share one item and each ends redone, so later steps run on top of earlier ones.
    // Each has to touch a property of its own with a value it does not hold yet, or the check
    // after the undo fails.
    for (const TStep& s : steps) {
        const size_t before = label.UndoCount();
        s.change();
        ASSERT_TRUE(s.changed()) << s.name;
        EXPECT_EQ(label.UndoCount(), before + 1) << s.name;
        s.change(); // the same value again records nothing
        EXPECT_EQ(label.UndoCount(), before + 1) << s.name;
        label.Undo();
        EXPECT_FALSE(s.changed()) << s.name;
        label.Redo();
        EXPECT_TRUE(s.changed()) << s.name;
    }
}

// Sizes are held to the setters' range, as both readers hold them; the rest is kept as read.
TEST(Terminators, StoredValuesAreKeptAsReadSizesWithinTheSettersRange) {
    TKindsLabel label;
    auto* item = new TTermItem(&label);
    const size_t before = label.UndoCount();
    // 100 is raised to 500 and 90000 cut to 50000, while the colours 1 and 2 pass unchanged. None
    // of it adds an undo step.
    item->AssignStored(TQDXTermType::ttCircle, TQDXTermType::ttSquare, 1, 2, 100, 90000);
    EXPECT_EQ(item->BaseSizeFrom(), 500);
    EXPECT_EQ(item->BaseSizeTo(), 50000);
    EXPECT_EQ(item->GetFromColor(), 1u);
    EXPECT_EQ(item->GetToType(), TQDXTermType::ttSquare);
    EXPECT_EQ(label.UndoCount(), before);
}
