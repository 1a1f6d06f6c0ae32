/*
 * Checks a label's settings: two terminator colours and two lengths, the terminator size and the
 * link gap. Each length is read as a float and as a whole base number, a thousand times larger at
 * drawing scale 1. The tests send values in through setters, JSON, binary records and assignment,
 * then compare the base numbers or the bytes written back. Each test builds its own label, so no
 * state passes between them.
 */
#include "part_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/model/measure.h"
#include "runtime/model/settings.h"
#include "support/hex.h"

#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

TEST(Settings, Defaults) {
    TPartLabel label;
    const TQDXSettings& s = *label.Settings();
    EXPECT_FLOAT_EQ(s.TermSize(), 2.5f);
    EXPECT_FLOAT_EQ(s.LinkGap(), 5.0f);
    EXPECT_EQ(s.TermColor(), 0xFF000000u);
    EXPECT_EQ(s.FillTermColor(), 0xFFFFFFFFu);
    EXPECT_EQ(s.BaseLinkGap(), 5000);
}

struct SizeCase {
    float termSize;
    int32_t termBase;
    float linkGap;
    int32_t gapBase;
};

TEST(Settings, Limits) {
    // Sizes become whole thousandths, then are raised to the minimum of 500 or 0: 0.2 gives 200
    // and ends as 500, a gap of 0.0004 rounds to 0, and 7.25 stays 7250.
    const SizeCase cases[] = {
        {0.2f, 500, -3, 0}, {0.0004f, 500, 0.0004f, 0}, {7.25f, 7250, 1.5f, 1500}};
    for (const SizeCase& c : cases) {
        TPartLabel label;
        label.Settings()->SetTermSize(c.termSize);
        label.Settings()->SetLinkGap(c.linkGap);
        EXPECT_EQ(label.Settings()->BaseTermSize(), c.termBase) << c.termSize;
        EXPECT_EQ(label.Settings()->BaseLinkGap(), c.gapBase) << c.linkGap;
    }
}

// What is no number, an infinity or a length beyond 32 bits is refused and changes nothing.
TEST(Settings, SizesBeyondTheLengthsAreRefused) {
    TPartLabel label;
    TQDXSettings& s = *label.Settings();
    // 2147483.75 times 1000 is 2147483750, just past the 32-bit maximum of 2147483647. -1e20 is
    // refused too, although a small negative such as -3 is only raised to the minimum.
    for (const float refused : {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), 2147483.75f, -1e20f}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(s.SetTermSize(refused), EArgumentOutOfRangeException);
        EXPECT_THROW(s.SetLinkGap(refused), EArgumentOutOfRangeException);
        EXPECT_EQ(s.BaseTermSize(), 2500);
        EXPECT_EQ(s.BaseLinkGap(), 5000);
    }
}

TEST(Settings, SizesReadBackAsTypedAtAnyDrawingScale) {
    TPartLabel label(TQDXEditorMode::emDrawing);
    label.Measure()->SetDrawScale(10);
    TQDXSettings& s = *label.Settings();
    s.SetLinkGap(5);
    s.SetTermSize(3);
    EXPECT_FLOAT_EQ(s.LinkGap(), 5.0f);
    EXPECT_FLOAT_EQ(s.TermSize(), 3.0f);
    // The base value carries the scale: 5 * 1000 * 10. Reading the size divides the scale out
    // again.
    EXPECT_EQ(s.BaseLinkGap(), 50000);

    TJsonObject doc = TJsonObject::object();
    s.WriteJson(doc);
    // JSON holds the base value over 1000 with the scale left in, so a reader needs the same scale
    // to get 5 back.
    EXPECT_EQ(doc["Settings"]["LinkGap"].get<double>(), 50.0);
    TPartLabel other(TQDXEditorMode::emDrawing);
    other.Measure()->SetDrawScale(10);
    other.Settings()->ReadJson(3100, doc["Settings"]);
    EXPECT_EQ(other.Settings()->BaseLinkGap(), 50000);
    EXPECT_FLOAT_EQ(other.Settings()->TermSize(), 3.0f);
}

TEST(Settings, ColourChangesRepaint) {
    TPartLabel label;
    TRecorder view(TQDDestUpdate::duEditor);
    label.Attach(&view);
    view.fGot.clear();
    // This is the default colour, and setting an equal value must not notify the view.
    label.Settings()->SetTermColor(0xFF000000);
    EXPECT_TRUE(view.fGot.empty());
    label.Settings()->SetTermColor(0xFF102030);
    label.Settings()->SetFillTermColor(0xFF405060);
    EXPECT_EQ(view.Count(TQDChange::chPaint), 2);
}

// Both readers hold the sizes to the setters' minimums, so both formats read a record alike.
TEST(Settings, BinaryRecordReadsWithinTheSettersLimits) {
    TPartLabel label;
    // Two colours and two lengths of four bytes each, low byte first: C4 09 is 2500 and 88 13 is
    // 5000.
    EXPECT_EQ(ToHex(BinaryOf(*label.Settings())),
              ToHex(FromHex("00 00 00 FF FF FF FF FF C4 09 00 00 88 13 00 00")));

    // The lengths here are 100 and -1, both under the minimums, so they read as 500 and 0.
    const QByteArray small = FromHex("01 02 03 04 05 06 07 08 64 00 00 00 FF FF FF FF");
    TBinaryReader reader(small);
    label.Settings()->ReadData(3100, reader);
    EXPECT_EQ(label.Settings()->TermColor(), 0x04030201u);
    EXPECT_EQ(label.Settings()->FillTermColor(), 0x08070605u);
    EXPECT_EQ(label.Settings()->BaseTermSize(), 500);
    EXPECT_EQ(label.Settings()->BaseLinkGap(), 0);
    EXPECT_EQ(ToHex(BinaryOf(*label.Settings())),
              ToHex(FromHex("01 02 03 04 05 06 07 08 F4 01 00 00 00 00 00 00")));
}

TEST(Settings, JsonOrderAndMissingMembers) {
    TPartLabel label;
    TJsonObject doc = TJsonObject::object();
    label.Settings()->WriteJson(doc);
    EXPECT_EQ(doc["Settings"].dump(),
              R"({"TermColor":{"R":0,"G":0,"B":0,"A":255},)"
              R"("FillTermColor":{"R":255,"G":255,"B":255,"A":255},"TermSize":2.5,"LinkGap":5.0})");

    // Missing members do not keep the former values: both colours become 0, not the defaults.
    label.Settings()->ReadJson(3100, TJsonObject::object());
    EXPECT_EQ(label.Settings()->TermColor(), 0u);
    EXPECT_EQ(label.Settings()->FillTermColor(), 0u);
    // A missing terminator size is the setter's minimum of 0.5 mm, as the binary reader has it.
    EXPECT_EQ(label.Settings()->BaseTermSize(), 500);
    EXPECT_EQ(label.Settings()->BaseLinkGap(), 0);
}

TEST(Settings, AssignCopiesWithoutLimits) {
    TPartLabel a;
    // The lengths are 500 and 20, which the reader takes unchanged, so the copy must write these
    // same bytes.
    const QByteArray small = FromHex("01 00 00 00 02 00 00 00 F4 01 00 00 14 00 00 00");
    TBinaryReader reader(small);
    a.Settings()->ReadData(3100, reader);
    TPartLabel b;
    b.Settings()->Assign(*a.Settings());
    EXPECT_EQ(ToHex(BinaryOf(*b.Settings())), ToHex(small));
}

} // namespace
} // namespace qdx::test
