// Both readers of a record read all of a kind's fields before a pasted copy is placed, so a
// derived kind's own fields are as written and its copy lands by the paste offset.

#include "kinds_fixture.h"

#include "runtime/items/rich_text.h"
#include "runtime/items/sector.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TReadSector = THeadless<TQDXBaseSector>;
using TReadRich = THeadless<TQDXBaseRichText>;

// The parameter of the tests below: each runs once through the binary record and once through
// JSON.
enum class TReader { rBinary, rJson };

// A binary record is enough by itself, whereas the JSON reader has to be told the item type. Both
// read with rdPaste, which makes the result a placed copy and not a plain load.
TQDXBaseItem* PasteThrough(TReader aReader, TKindsLabel& aLabel, const TQDXBaseItem& aSource) {
    if (aReader == TReader::rBinary)
        return aLabel.ReadRecord(Record(aSource), TQDXReadType::rdPaste);
    return aLabel.ReadJsonItem(aSource.ItemType(), aSource.WriteJson(), TQDXReadType::rdPaste);
}

void ExpectPlacedByThePasteOffset(const TQDXBaseItem& aSource, const TQDXBaseItem& aPasted,
                                  int64_t aInc) {
    // The loop reads points of both items by number, so a difference in count has to stop it
    // first. ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(aPasted.NumPoints(), aSource.NumPoints());
    for (int32_t p = 1; p <= aSource.NumPoints(); ++p)
        EXPECT_EQ(aPasted.GetPoint(p), TQDXPto::DefineBase(aSource.GetPoint(p).bX() + aInc,
                                                           aSource.GetPoint(p).bY() + aInc))
            << "point " << p;
    // The bounds are compared apart from the points: a copy whose points moved while its rectangle
    // stayed behind would pass the loop above.
    const TQDXRect b = aSource.BoundsRect();
    EXPECT_EQ(aPasted.BoundsRect(),
              TQDXRect::Create(b.Left + aInc, b.Top + aInc, b.Right + aInc, b.Bottom + aInc));
}

// Holds no state of its own; the parameter alone chooses the reader.
class PastedRecord : public ::testing::TestWithParam<TReader> {};

TEST_P(PastedRecord, SectorKeepsItsAnglesAndLandsByTheOffset) {
    TKindsLabel label;
    auto* sector = new TReadSector(&label, false);
    Place(*sector, {{20000, 7000}, {40000, 27000}});
    // The start angle, the sweep and the turn all differ from one another, so fields read in the
    // wrong order cannot pass.
    sector->SetAngleStart(30);
    sector->SetAngleGap(120);
    sector->SetAngle(TQDXAngle::ag90);

    auto* pasted = dynamic_cast<TReadSector*>(PasteThrough(GetParam(), label, *sector));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->StartAngle(), 30.0f);
    EXPECT_EQ(pasted->SweepAngle(), 120.0f);
    EXPECT_EQ(pasted->GetAngle(), TQDXAngle::ag90);
    ExpectPlacedByThePasteOffset(*sector, *pasted, label.BaseMoveInc());
    // Pasting also selects the copy.
    EXPECT_TRUE(label.Selected(pasted));
}

TEST_P(PastedRecord, RichTextKeepsItsParsedTextAndLandsByTheOffset) {
    TKindsLabel label;
    auto* rich = new TReadRich(&label, false);
    rich->SetBase(1, 10000, 20000);
    rich->SetBase(2, 60000, 40000);
    // The corners are set one by one, so the bounds are brought up to date before the source's
    // rectangle is used for comparison.
    rich->UpdateBounds();
    // Bold, a colour, a line break and a tag after it give several segments with different formats
    // to compare.
    rich->SetText("<B>Hello</B> <FC:FF0000>red</FC><BR><C>next");

    auto* pasted = dynamic_cast<TReadRich*>(PasteThrough(GetParam(), label, *rich));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRichText(), rich->GetRichText());
    EXPECT_EQ(pasted->GetPlainText(), rich->GetPlainText());
    // Stops on a different number of segments, since the loop indexes both lists.
    ASSERT_EQ(pasted->ParsedSegments().size(), rich->ParsedSegments().size());
    for (size_t i = 0; i < rich->ParsedSegments().size(); ++i) {
        EXPECT_EQ(pasted->ParsedSegments()[i].Text, rich->ParsedSegments()[i].Text) << i;
        EXPECT_EQ(pasted->ParsedSegments()[i].FormatIdx, rich->ParsedSegments()[i].FormatIdx);
        EXPECT_EQ(pasted->ParsedSegments()[i].IsLineBreak, rich->ParsedSegments()[i].IsLineBreak);
    }
    ExpectPlacedByThePasteOffset(*rich, *pasted, label.BaseMoveInc());
    EXPECT_TRUE(label.Selected(pasted));
}

INSTANTIATE_TEST_SUITE_P(BothReaders, PastedRecord,
                         ::testing::Values(TReader::rBinary, TReader::rJson),
                         [](const auto& aInfo) {
                             // These become part of the test names, so they must be unique and
                             // made of letters, digits or underscores.
                             return aInfo.param == TReader::rBinary ? "Binary" : "Json";
                         });

} // namespace
} // namespace qdx::test
