/*
 * Takes the label's background worker through destruction, an explicit stop and a clear, to check
 * that none is left running.
 */
#include "label_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qdx::test {
namespace {

// Run under AddressSanitizer and ThreadSanitizer: a worker left running would touch freed items.
TEST(LabelThread, DestroyingALabelStopsItsWorkerFirst) {
    for (int round = 0; round < 50; ++round) {
        auto label = std::make_unique<TTestLabel>();
        label->BeginRead(false);
        for (int i = 0; i < 20; ++i)
            label->AddItem();
        label->EndRead(false);
        // Even rounds also delete an item just before the label goes, so both sequences are tried.
        if (round % 2 == 0) label->DeleteItem(label->GetItem(1), true);
        label.reset();
    }
    SUCCEED();
}

TEST(LabelThread, TheWorkerIsDoneAfterTerminarThreadAndCanStartAgain) {
    TTestLabel label;
    label.AddItem();
    label.CheckIntersetions();
    label.TerminarThread();
    EXPECT_FALSE(label.ComputActive());
    // No TerminarThread follows this second start: Clear alone must leave nothing computing and no
    // intersections.
    label.CheckIntersetions();
    label.Clear(TQDXClearOpt::cleItems, false);
    EXPECT_FALSE(label.ComputActive());
    EXPECT_EQ(label.IntersectionCount(), 0);
}

} // namespace
} // namespace qdx::test
