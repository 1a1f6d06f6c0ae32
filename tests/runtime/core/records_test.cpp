/*
 * Exercises the small value records that drawing relies on: points, rectangles, reference and link
 * state, and drawing settings. TQDXPto holds integer base units, 1000 to the millimetre, and
 * converts them on access. Much of what is pinned concerns edges: half-open rectangles, ties
 * rounded to even, and unknown units or zero divisors that leave a value alone. Most records are
 * changed step by step, so later expectations depend on the calls before them.
 */
#include "runtime/core/draw_target.h"
#include "runtime/core/records.h"

#include <gtest/gtest.h>

using namespace qdx;

TEST(Pto, DisplayUnitAccess) {
    TQDXPto p;
    p.SetX(1.0f, TQDXUnits::unYd);
    // A yard is stored as 914000 base units, and reading uses the same factor, so 1.0 comes back
    // exactly.
    EXPECT_EQ(p.bX(), 914000);
    EXPECT_EQ(p.GetX(TQDXUnits::unYd), 1.0f);
    p.SetY(2.5f, TQDXUnits::unCM);
    EXPECT_EQ(p.bY(), 25000);
    EXPECT_EQ(p.GetY(static_cast<TQDXUnits>(99)), 25.0f); // unknown units read as mm

    const TQDXPto d = TQDXPto::Define(1.0f, 0.5f, TQDXUnits::unINCH);
    EXPECT_EQ(d.bX(), 25400);
    EXPECT_EQ(d.bY(), 12700);
}

TEST(Pto, UnknownUnitChangesNothing) {
    TQDXPto p = TQDXPto::DefineBase(7, 8);
    // This ordinal matches no enumerator. Writing with it must leave both coordinates alone,
    // unlike reading, which falls back to millimetres.
    const auto bogus = static_cast<TQDXUnits>(-3);
    p.SetX(1.0f, bogus);
    p.SetY(1.0f, bogus);
    p.SetValues(1.0f, 1.0f, bogus);
    p.Move(1.0f, 1.0f, bogus);
    EXPECT_TRUE(p.SamePto(7, 8));
}

TEST(Pto, MovesAndBaseOperations) {
    TQDXPto p = TQDXPto::DefineBase(1000, 2000);
    p.Move(1.0f, -0.5f, TQDXUnits::unMM);
    EXPECT_TRUE(p.SamePto(2000, 1500));
    p.BaseMove(-2000, 10);
    EXPECT_TRUE(p.SamePto(0, 1510));
    // 96 pixels at 96 dpi are one inch, hence 25400 units.
    EXPECT_EQ(p.SetDpIBaseX(96.0f, 96), 25400);
    EXPECT_EQ(p.SetDpIBaseY(1.0f, 0), 1510); // no resolution: kept
    p.Reset();
    EXPECT_TRUE(p.SamePto(0, 0));
    EXPECT_EQ(TQDXPto::GetDraw(12700, 1), 0); // 0.5 to even
    EXPECT_EQ(TQDXPto::GetDraw(25400, 300), 300);
}

TEST(Pto64, ArithmeticDistanceAngleCircle) {
    const TQDXPto64 a = TQDXPto64::Create(3, 4);
    EXPECT_EQ(a + TQDXPto64::Create(1, 1), TQDXPto64::Create(4, 5));
    EXPECT_EQ(a - a, TQDXPto64::Zero());
    EXPECT_TRUE((a - a).IsZero());
    EXPECT_EQ(a.Distance(TQDXPto64::Zero()), 5.0);
    EXPECT_FLOAT_EQ(TQDXPto64::Create(0, 10).Angle(TQDXPto64::Zero()), 1.5707964f);
    // The point (3, 4) lies exactly 5 from the origin, so a point on the circle itself counts as
    // inside.
    EXPECT_TRUE(TQDXPto64::PointInCircle(a, TQDXPto64::Zero(), 5));
    EXPECT_FALSE(TQDXPto64::PointInCircle(a, TQDXPto64::Zero(), 4));
}

TEST(Rect, HalfOpenContainmentAndIntersection) {
    const TQDXRect r = TQDXRect::Create(0, 0, 10, 10);
    // The right edge is outside the rectangle, so x = 10 is out and 9 is in. Containing another
    // rectangle compares edges instead, which lets a rectangle contain itself.
    EXPECT_FALSE(r.Contains(int64_t{10}, int64_t{5}));
    EXPECT_TRUE(r.Contains(int64_t{9}, int64_t{5}));
    EXPECT_TRUE(r.Contains(r));
    EXPECT_FALSE(r.IntersectsWith(TQDXRect::Create(10, 0, 20, 10)));
    EXPECT_TRUE(r.IntersectsWith(TQDXRect::Create(9, 9, 20, 20)));

    // Starts with values other than zero, so that the miss below has something to clear.
    TQDXRect out = TQDXRect::Create(1, 1, 1, 1);
    EXPECT_FALSE(TQDXRect::IntersectRect(out, r, TQDXRect::Create(20, 20, 30, 30)));
    EXPECT_EQ(out, TQDXRect::Empty());
    EXPECT_TRUE(TQDXRect::IntersectRect(out, r, TQDXRect::Create(5, -5, 15, 5)));
    // The larger left and top and the smaller right and bottom win: max(0, 5), max(0, -5), min(10,
    // 15), min(10, 5).
    EXPECT_EQ(out, TQDXRect::Create(5, 0, 10, 5));
    EXPECT_EQ(r * TQDXRect::Create(5, -5, 15, 5), out);
}

TEST(Rect, UnionTakesAnEmptyFirstRectangleButSkipsAnEmptySecond) {
    const TQDXRect box = TQDXRect::Create(20, 20, 30, 30);
    TQDXRect out;
    EXPECT_TRUE(TQDXRect::UnionRect(out, TQDXRect::Empty(), box));
    // The empty first rectangle still contributes its corner at (0, 0), which stretches the result
    // to the origin. An empty second one is ignored, so the order of the arguments matters.
    EXPECT_EQ(out, TQDXRect::Create(0, 0, 30, 30));
    EXPECT_TRUE(TQDXRect::UnionRect(out, box, TQDXRect::Empty()));
    EXPECT_EQ(out, box);
    EXPECT_FALSE(TQDXRect::UnionRect(out, TQDXRect::Empty(), TQDXRect::Empty()));
    EXPECT_EQ(box + TQDXRect::Empty(), box);

    TQDXRect grown = box;
    grown.Union(TQDXRect::Create(0, 25, 5, 40));
    EXPECT_EQ(grown, TQDXRect::Create(0, 20, 30, 40));
}

TEST(Rect, SizesInflateOffsetNormalize) {
    TQDXRect r = TQDXRect::Create(TQDXPto64::Create(5, 6), 10, 20);
    EXPECT_EQ(r, TQDXRect::Create(5, 6, 15, 26));
    EXPECT_EQ(r.GetWidth(), 10);
    r.SetHeight(4);
    // Top stays and Bottom moves: 6 + 4 = 10.
    EXPECT_EQ(r.Bottom, 10);
    r.Inflate(1, 2);
    // Each edge moves outward, by 1 sideways and by 2 up and down, starting from (5, 6, 15, 10).
    EXPECT_EQ(r, TQDXRect::Create(4, 4, 16, 12));
    r.Offset(-4, 1);
    EXPECT_EQ(r.TopLeft(), TQDXPto64::Create(0, 5));
    r.EmptyRect();
    // EmptyRect writes -1 to all four edges, unlike the zeros of Empty(), and IsEmpty accepts this
    // form too.
    EXPECT_EQ(r, TQDXRect::Create(-1, -1, -1, -1));
    EXPECT_TRUE(r.IsEmpty());

    TQDXRect n = TQDXRect::Create(10, 20, 0, 5);
    n.NormalizeRect();
    EXPECT_EQ(n, TQDXRect::Create(0, 5, 10, 20));
}

TEST(BPoint, ArithmeticScalingAndTolerantEquality) {
    const TQDXBPoint p = TQDXBPoint::Valid(10, -5);
    EXPECT_TRUE(p.IsValid);
    EXPECT_FALSE(TQDXBPoint::InValid().IsValid);
    EXPECT_EQ(p + TQDXBPoint::Define(1, 1), TQDXBPoint::Define(11, -4));
    EXPECT_EQ(-p, TQDXBPoint::Define(-10, 5));
    EXPECT_EQ(p * 0.25f, TQDXBPoint::Define(2, -1)); // 2.5 and -1.25 to even / nearest
    EXPECT_EQ(0.5f * p, TQDXBPoint::Define(5, -2));  // -2.5 to even
    EXPECT_EQ(p / 4.0f, TQDXBPoint::Define(2, -1));

    // Dividing by zero returns the point as it was, including its validity, so an invalid point
    // does not turn valid.
    const TQDXBPoint unchanged = TQDXBPoint::InValid() / 0.0f;
    EXPECT_FALSE(unchanged.IsValid);
    EXPECT_EQ(p / 0.0f, p);
    // Equality ignores validity.
    EXPECT_EQ(TQDXBPoint(10, -5, false), p);
    EXPECT_NE(TQDXBPoint::Define(10, -4), p);
    const TQDXBPoint fromQt = QPoint(3, 4);
    EXPECT_EQ(fromQt, TQDXBPoint::Define(3, 4));
}

TEST(SmallRecords, MillimetresAtScaleAndRefLinePixels) {
    // Base units are divided by 1000 and then by the scale: 5000 / 1000 / 2 = 2.5. A scale of 0
    // gives 0 instead of a division by zero.
    EXPECT_EQ(TQDXBase::Create(5000, 2000).MMX(2), 2.5f);
    EXPECT_EQ(TQDXBase::Create(5000, 2000).MMY(1), 2.0f);
    EXPECT_EQ(TQDXBase::Create(5000, 2000).MMX(0), 0.0f);

    TQDXBaseDraw d;
    d.SetDpix(96);
    d.SetDpiy(96);
    d.SetDrawScale(1);
    TQDXRefLine line;
    line.SetBase1(25400, 0);
    line.SetBase2(0, 50800);
    EXPECT_EQ(line.DrawX1(d), 96.0f);
    EXPECT_EQ(line.DrawY2(d), 192.0f);
    line.Reset();
    EXPECT_EQ(line.bX1(), 0);
}

TEST(Ref, ResetFindAndSetLast) {
    TQDXRef ref;
    ref.draw = true;
    ref.Reset(false);
    EXPECT_TRUE(ref.draw); // kept when the flag is false
    // Until SetLast has run, SamePoint must not report a match, so the reset position cannot pass
    // for a repeated one.
    EXPECT_EQ(ref.lpX, -1);
    EXPECT_FALSE(ref.SamePoint());
    ref.Reset(true);
    EXPECT_FALSE(ref.draw);

    ref.bX = 100;
    ref.bY = 200;
    // Besides raising draw and link, this copies bX to lbX and takes over the type that was found.
    ref.FindRef(TQDRefType::rtyCross);
    EXPECT_TRUE(ref.draw);
    EXPECT_TRUE(ref.link);
    EXPECT_EQ(ref.lbX, 100);
    EXPECT_EQ(ref.fType, TQDRefType::rtyCross);

    ref.pX = 5;
    ref.pY = 6;
    // Records the current point as the last one and copies fType to oType, after which SamePoint
    // holds.
    ref.SetLast();
    EXPECT_TRUE(ref.drawed);
    EXPECT_EQ(ref.oType, TQDRefType::rtyCross);
    EXPECT_TRUE(ref.SamePoint());
}

TEST(Link, ResetAndSetPos) {
    TQDLink link;
    link.PosFrom = 3;
    link.PosTo = 4;
    link.draw = true;
    // With both arguments false the positions and draw survive, but bX is set back to -1 all the
    // same.
    link.Reset(false, false);
    EXPECT_EQ(link.PosFrom, 3);
    EXPECT_EQ(link.PosTo, 4);
    EXPECT_TRUE(link.draw);
    EXPECT_EQ(link.bX, -1);

    link.Reset(true, true);
    EXPECT_FALSE(link.draw);
    link.SetPos(1);
    link.SetPos(2);
    EXPECT_EQ(link.PosFrom, 1);
    EXPECT_EQ(link.PosTo, 2);
    // After a full reset the first SetPos fills PosFrom and later ones replace PosTo, so 7
    // overwrites 2 while the start stays 1.
    link.SetPos(7);
    EXPECT_EQ(link.PosFrom, 1);
    EXPECT_EQ(link.PosTo, 7);
}

TEST(DrawConf, ResetGivesBlackHairlinesOnWhiteAndArial) {
    TQDXDrawConf conf;
    // Raised beforehand, so the checks below prove that Reset clears them.
    conf.fRound = conf.fPath = true;
    conf.Reset();
    // The top byte is the alpha value, so both default colours are fully opaque.
    EXPECT_EQ(conf.fFColor, 0xFF000000u);
    EXPECT_EQ(conf.fBColor, 0xFFFFFFFFu);
    EXPECT_TRUE(conf.fFill);
    EXPECT_EQ(conf.fLinType, TQDLineType::iiSolid);
    EXPECT_EQ(conf.fPenWidth, 0.1f);
    EXPECT_FALSE(conf.fRound);
    EXPECT_FALSE(conf.fPath);
    EXPECT_EQ(conf.fFontName, "Arial");
    EXPECT_EQ(conf.fFontHeight, 5.0f);
    EXPECT_EQ(conf.fFontScale, 1.0f);

    conf.fScalePen = conf.fIniPath = true;
    // Ini also clears fScalePen and fIniPath, although neither is passed to it.
    conf.Ini(0x80112233u, 0, false, TQDLineType::ii411, 0.5f);
    EXPECT_FALSE(conf.fScalePen);
    EXPECT_FALSE(conf.fIniPath);
    EXPECT_EQ(conf.fLinType, TQDLineType::ii411);
    EXPECT_EQ(conf.fFontName, "Arial"); // font untouched by Ini
}
