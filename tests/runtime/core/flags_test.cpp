/*
 * Pins the numeric side of the flag sets and enumerations. A flag's bit is its enumerator's
 * ordinal, so inserting or reordering enumerators changes the bits of a set.
 */
#include "runtime/core/types.h"

#include <gtest/gtest.h>

using namespace qdx;

TEST(Flags, BitNIsOrdinalN) {
    TQDLayerOpts opts{TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable,
                      TQDLayerOp::lopExport};
    EXPECT_EQ(opts.ToBits(), 0x000Fu);
    opts.Include(TQDLayerOp::lopExportBack).Exclude(TQDLayerOp::lopPrint);
    // From 0x000F, bit 8 adds 0x0100 and dropping bit 1 takes away 0x0002, which leaves 0x010D.
    EXPECT_EQ(opts.ToBits(), 0x010Du);
    EXPECT_TRUE(opts.Contains(TQDLayerOp::lopExportBack));
    EXPECT_FALSE(opts.Contains(TQDLayerOp::lopPrint));
    EXPECT_EQ(TQDLayerOpts::FromBits(0x010D), opts);
}

TEST(Flags, SetOperations) {
    const TQDXLabelOptions defaults{TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo};
    const TQDXLabelOptions images{TQDXLabelOption::loBackImageLayer, TQDXLabelOption::loUndoRedo};
    // Only loUndoRedo is in both sets: the union fills bits 0 to 2, the intersection keeps the
    // shared flag and the difference drops it.
    EXPECT_EQ((defaults | images).ToBits(), 0x7u);
    EXPECT_EQ((defaults & images), TQDXLabelOptions(TQDXLabelOption::loUndoRedo));
    EXPECT_EQ((defaults - images), TQDXLabelOptions(TQDXLabelOption::loUniqueID));
    EXPECT_TRUE((defaults | images).ContainsAll(defaults));
    EXPECT_FALSE(defaults.ContainsAll(images));
    EXPECT_TRUE(defaults.ContainsAny(images));
    EXPECT_TRUE(TQDXLabelOptions().IsEmpty());
}

TEST(Flags, OrdinalsBeyondTheStoredWidthAreNeverSet) {
    TQDXLabelStateOptions states;
    // Ordinal 16 lies past the last bit this set stores. It has to be ignored, not wrapped round
    // onto a lower flag.
    states.Include(static_cast<TQDXLabelState>(16));
    EXPECT_TRUE(states.IsEmpty());
    states.Set(TQDXLabelState::lsPrint, true);
    EXPECT_EQ(states.ToBits(), 1u << 9);
}

TEST(Enumerations, StoredOrdinalsAndWidths) {
    // Checked at compile time, so a changed underlying type stops the build.
    static_assert(sizeof(TQDXItemType) == 4 && sizeof(TQDXAngle) == 4 && sizeof(TQDLineType) == 4);
    static_assert(sizeof(TQDXUnits) == 2 && sizeof(TQDXTermType) == 2 &&
                  sizeof(TQDXHorzAlign) == 2 && sizeof(TQDXFillType) == 2 &&
                  sizeof(TQDXEditorMode) == 2);
    EXPECT_EQ(Ord(TQDXItemType::itRichText), 29);
    EXPECT_EQ(Ord(TQDXItemType::itDim), 26);
    EXPECT_EQ(Ord(TQDLineType::ii411), 11);
    EXPECT_EQ(Ord(TQDXTermType::ttCross), 11);
    EXPECT_EQ(Ord(TQDXFillType::ftImg64), 10);
    EXPECT_EQ(Ord(TQDChange::chSelSymbol), 20);
    EXPECT_EQ(Ord(TQDXUnits::unYd), 6);
}
