/*
 * Checks the level gauge, a round item that shows a value as a share of its maximum, either as
 * fluid or as a radial arc. MakeLevel puts a gauge of known centre and radius on a label, and the
 * tests then drive its setters, picking, snapping, data filling, SVG output and inspector rows.
 * Lengths on the gauge are in thousandths of a millimetre, while SetCenterX, SetCenterY and the
 * SVG use millimetres. TLevelKind hands the same gauge to the checks shared by the item kinds. The
 * SVG tests compare the order of the drawn elements through Tags, and one renders the SVG to
 * pixels.
 */
#include "json_record.h"
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/data/data.h"
#include "runtime/items/level.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TLevel = THeadless<TQDXBaseLevel>;

// A gauge of radius aR mm about (aCx, aCy) mm.
TLevel* MakeLevel(TKindsLabel& aLabel, int64_t aCx = 30, int64_t aCy = 17, int64_t aR = 10) {
    // Centre and radius become the two corners of the bounding box. The defaults give (20, 7) to
    // (40, 27) mm, stored as 20000, 7000 and 40000, 27000.
    auto* level = new TLevel(&aLabel, false);
    Place(*level, {{(aCx - aR) * 1000, (aCy - aR) * 1000}, {(aCx + aR) * 1000, (aCy + aR) * 1000}});
    return level;
}

// The gauge as the shared suite sees it. Sample moves many properties off their defaults, so that
// a property lost on the way shows up as a difference. A change must set something the sample does
// not already hold, or it changes nothing: bold goes to false because the sample is bold.
struct TLevelKind {
    using TClass = TLevel;
    static constexpr const char* kGolden = "level";
    static TLevel* Sample(TKindsLabel& aLabel) {
        TLevel* level = MakeLevel(aLabel);
        level->SetLevelType(TQDXLevelType::ltRadialHorz);
        level->SetAngleGap(90);
        level->SetValue(30);
        level->SetText(QStringLiteral("Tank & co"));
        level->SetBold(true);
        level->SetFontHeight(4);
        // Fill type, field and format in that order. The format "0.0" asks for one decimal in the
        // shown percentage.
        level->SetData(TQDXFillType::ftNone, QStringLiteral("{Fill"), QStringLiteral("0.0"));
        return level;
    }
    static std::vector<TChange<TLevel>> Changes() {
        return {
            {"centre x", [](TLevel& l) { l.SetCenterX(25); }},
            {"centre y", [](TLevel& l) { l.SetCenterY(20); }},
            {"font colour", [](TLevel& l) { l.SetFontColor(0xFF0000FF); }},
            {"value colour", [](TLevel& l) { l.SetValueColor(0xFF00FF00); }},
            {"font name", [](TLevel& l) { l.SetFontName(QStringLiteral("DejaVu Sans")); }},
            {"bold", [](TLevel& l) { l.SetBold(false); }},
            {"italic", [](TLevel& l) { l.SetItalic(true); }},
            {"underline", [](TLevel& l) { l.SetUnderline(true); }},
            {"text", [](TLevel& l) { l.SetText(QStringLiteral("Oil")); }},
        };
    }
};

// The prefix has to be unique: the kind table test collects the part of the suite name before the
// slash and compares the number of different prefixes with the number of kinds. Without this line
// that test comes out one short.
INSTANTIATE_TYPED_TEST_SUITE_P(Level, KindSuite, TLevelKind);

// Pins what a gauge holds before any setter has run. The radius of 10000 is half the 20 mm box,
// and both texts read 50 because 50 of 100 is 50 percent and no caption is set.
TEST(Level, NewGaugeIsAGoldFluidAtHalf) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    EXPECT_EQ(level->ItemType(), TQDXItemType::itLevel);
    EXPECT_EQ(level->LevelType(), TQDXLevelType::ltFluidVert);
    EXPECT_EQ(level->Value(), 50.0f);
    EXPECT_EQ(level->Maximum(), 100.0f);
    EXPECT_EQ(level->GetValueColor(), 0xFFFFD700u);
    EXPECT_EQ(level->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(level->GetFontName(), "Arial");
    EXPECT_EQ(level->GetFontHeight(), 5.0f);
    EXPECT_EQ(level->GetText(), "");
    EXPECT_EQ(level->DText(), "50");
    EXPECT_EQ(level->PText(), "50");
    EXPECT_EQ(level->BaseRadio(), 10000);
    EXPECT_EQ(level->CenterPoint().X, 30000);
    EXPECT_EQ(level->CenterPoint().Y, 17000);
}

// The value is held between -1000 and the maximum, the maximum between 0 and 1000, and the gap
// between 0 and 270. Lowering the maximum pulls the value along: a maximum of 30 turns the initial
// 50 into 30, and -4 becomes 0 and takes the value to 0 too.
TEST(Level, ValueMaximumAndGapAreHeldInRange) {
    struct Case {
        const char* name;
        std::function<void(TLevel&)> apply;
        float value, maximum, angleGap;
    };
    const Case cases[] = {
        {"value 150", [](TLevel& l) { l.SetValue(150); }, 100, 100, 0},
        {"value -2000", [](TLevel& l) { l.SetValue(-2000); }, -1000, 100, 0},
        {"maximum 2000", [](TLevel& l) { l.SetMaximum(2000); }, 50, 1000, 0},
        {"maximum 30", [](TLevel& l) { l.SetMaximum(30); }, 30, 30, 0},
        {"maximum -4", [](TLevel& l) { l.SetMaximum(-4); }, 0, 0, 0},
        {"gap 300", [](TLevel& l) { l.SetAngleGap(300); }, 50, 100, 270},
        {"gap -5", [](TLevel& l) { l.SetAngleGap(-5); }, 50, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gauge for each case, since a limit left by one case would change the result of the
        // next.
        TKindsLabel label;
        TLevel* level = MakeLevel(label);
        c.apply(*level);
        EXPECT_EQ(level->Value(), c.value);
        EXPECT_EQ(level->Maximum(), c.maximum);
        EXPECT_EQ(level->AngleGap(), c.angleGap);
    }
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    // The font height has a lower limit of 1, so 0.4 is raised to it.
    level->SetFontHeight(0.4f);
    EXPECT_EQ(level->GetFontHeight(), 1.0f);
}

TEST(Level, DesignTextIsThePercentageOrTheCaption) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    // 25 of 50 is 50 percent, which the format "0.0" writes as 50.0. An empty format writes the
    // same percentage without decimals.
    level->SetData(TQDXFillType::ftNone, QString(), QStringLiteral("0.0"));
    level->SetMaximum(50);
    level->SetValue(25);
    EXPECT_EQ(level->DText(), "50.0");
    level->SetData(TQDXFillType::ftNone, QString(), QString());
    EXPECT_EQ(level->DText(), "50");
    // A maximum of 0 leaves nothing to take a percentage of. It is set first and pulls the value
    // down to 0; the -5 set afterwards is below the maximum and is kept.
    level->SetMaximum(0);
    level->SetValue(-5);
    EXPECT_EQ(level->DText(), "-5") << "without a maximum, the value itself";
    // A caption takes the place of the number in both the design text and the print text.
    level->SetText(QStringLiteral("Oil"));
    EXPECT_EQ(level->DText(), "Oil");
    EXPECT_EQ(level->PText(), "Oil");
}

TEST(Level, CentreIsKeptOnTheLabelAtItsDrawnSize) {
    // A 60 x 35 mm label.
    for (const int32_t scale : {1, 5}) {
        SCOPED_TRACE(scale);
        TKindsLabel label;
        // SetDrawScale also switches the label to drawing mode, so at scale 1 it is left out and
        // the label keeps the mode it started with.
        if (scale != 1) label.SetDrawScale(scale);
        TLevel* level = MakeLevel(label);
        // The centre stops one radius short of the edge, so the whole disc stays on the label. The
        // scale widens the label but not the gauge: at 5 the label is 300 mm wide and the centre
        // stops at 290 mm, at 1 it stops at 50 mm.
        level->SetCenterX(1000);
        EXPECT_EQ(level->BaseCenterX(), scale * 60000 - 10000);
        EXPECT_EQ(level->BaseRadio(), 10000);
        // The same rule at the top edge: a centre at 2 mm would put the disc partly outside, so it
        // moves to 10 mm, one radius down.
        level->SetCenterY(2);
        EXPECT_EQ(level->BaseCenterY(), 10000);
    }
}

TEST(Level, FilledDiscIsHitNearItsRimUnfilledOnlyOnItsOutline) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label, 70, 70, 60);
    // 41 mm right and down: outside the inscribed diamond, inside the circle.
    const int64_t x = 111000, y = 111000;
    // The point is about 58 mm from the centre, inside the radius of 60. The box corner tried next
    // is about 77.8 mm away, so testing the bounding box alone would wrongly count it as a hit.
    EXPECT_TRUE(level->Pick(x, y, 500, false));
    EXPECT_FALSE(level->Pick(125000, 125000, 500, false)) << "a box corner";
    // Unfilled, the distance to the rim decides. The first point is 2 mm from it, beyond the
    // tolerance of 0.5 mm, while the point at 129.8 mm is only 0.2 mm inside it.
    level->SetFilled(false);
    EXPECT_FALSE(level->Pick(x, y, 500, false));
    EXPECT_TRUE(level->Pick(129800, 70000, 500, false)) << "on the outline";
}

TEST(Level, SnapsToItsCentreOnly) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    TQDXRef ref;
    // The point is 200 and 100 units off the centre, a distance of about 224: within 300 but not
    // within 100. On a hit the reference receives the exact centre, not the point asked for.
    EXPECT_TRUE(level->CheckPoint(30200, 16900, 300, TQDXSnap::snCenter, ref));
    EXPECT_EQ(ref.bX, 30000);
    EXPECT_EQ(ref.bY, 17000);
    EXPECT_FALSE(level->CheckPoint(30200, 16900, 100, TQDXSnap::snCenter, ref));
    // Even the exact centre is refused when the snap asked for is an end point.
    EXPECT_FALSE(level->CheckPoint(30000, 17000, 300, TQDXSnap::snEnd, ref));
}

TEST(Level, TurningExchangesHorizontalAndVertical) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label, 20, 20, 10);
    for (const auto& [from, to] :
         {std::pair{TQDXLevelType::ltFluidHorz, TQDXLevelType::ltFluidVert},
          {TQDXLevelType::ltFluidVert, TQDXLevelType::ltFluidHorz},
          {TQDXLevelType::ltRadialHorz, TQDXLevelType::ltRadialVert}}) {
        // A turn either way exchanges the two directions, and the left turn has already done so.
        // The starting type is therefore set again before the right turn.
        level->SetLevelType(from);
        level->RotateLeft();
        EXPECT_EQ(level->LevelType(), to);
        level->SetLevelType(from);
        level->RotateRight();
        EXPECT_EQ(level->LevelType(), to);
    }
}

// A bound value skips the limits of SetValue: 80 against a maximum of 50 stays 80 and prints as
// 160 percent. It is kept apart from the gauge's own value, which remains 50.
TEST(LevelFill, DataValueIsShownInPercentWithoutClamps) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    level->SetMaximum(50);
    level->SetText(QStringLiteral("Oil"));
    level->SetData(TQDXFillType::ftNone, QStringLiteral("{Fill"), QString());
    UseJsonRecord(label, QStringLiteral(R"("Fill": 80)"));
    level->FillData(false);
    EXPECT_EQ(level->ValData(), 80.0f);
    EXPECT_EQ(level->PText(), "160") << "the caption is not consulted";
    EXPECT_EQ(level->Value(), 50.0f);
    // With the link off, filling again goes back to the gauge's own value, so the 80 from the
    // record does not linger.
    label.Data()->SetLinkData(false);
    level->FillData(false);
    EXPECT_EQ(level->ValData(), 50.0f);
}

// Cuts each element at its first blank, leaving only the opening such as "<circle". This lets a
// test compare which shapes are drawn, and in what order, without their attributes.
QStringList Tags(const QStringList& aSvg) {
    QStringList tags;
    for (const QString& e : aSvg)
        tags << e.section(QLatin1Char(' '), 0, 0);
    return tags;
}

// What the screen and the printer draw at the maximum, in their order: a fluid gauge is one disc
// of the value's colour under its outline, a radial one its whole arc over its background; the
// caption comes last.
TEST(Level, SvgAtTheMaximumIsWhatTheScreenShows) {
    TKindsLabel label;
    TLevel* fluid = MakeLevel(label);
    fluid->SetLevelType(TQDXLevelType::ltFluidHorz);
    fluid->SetValue(100);
    const QStringList full = Svg(*fluid);
    ASSERT_EQ(Tags(full), (QStringList{"<circle", "<circle", "<text"}))
        << full.join('\n').toStdString();
    // The first circle is the fluid and the second the outline. The outline must have no fill,
    // since it is drawn later and would cover the fluid.
    EXPECT_TRUE(full[0].contains(QStringLiteral("fill=\"#FFD700\""))) << full[0].toStdString();
    EXPECT_TRUE(full[1].contains(QStringLiteral("fill=\"none\"")));

    TLevel* radial = MakeLevel(label);
    radial->SetLevelType(TQDXLevelType::ltRadialVert);
    // With no gap the arc at the maximum closes into a full circle, the case that needs two arc
    // commands in the path.
    radial->SetAngleGap(0);
    radial->SetValue(100);
    const QStringList arc = Svg(*radial);
    ASSERT_EQ(Tags(arc), (QStringList{"<circle", "<path", "<text"}))
        << arc.join('\n').toStdString();
    EXPECT_FALSE(arc[0].contains(QStringLiteral("#FFD700"))) << arc[0].toStdString();
    // A whole turn, in two halves: an SVG arc back to its start draws nothing.
    EXPECT_EQ(arc[1].count(QStringLiteral(" A")), 2) << arc[1].toStdString();
    EXPECT_EQ(XmlError(arc), "");
}

// The caption is what the gauge draws: its value until a text is set, escaped.
TEST(Level, SvgCaptionIsTheShownTextEscaped) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    const QStringList value = Svg(*level);
    // At 50 percent the fluid is only part of the disc, so it needs a path of its own between the
    // background circle and the outline.
    ASSERT_EQ(Tags(value), (QStringList{"<circle", "<path", "<circle", "<text"}));
    EXPECT_TRUE(value[3].endsWith(">50</text>")) << value[3].toStdString();
    EXPECT_EQ(level->DText(), "50");
    level->SetText(QStringLiteral("A & B <1>"));
    level->SetAngle(TQDXAngle::ag90);
    const QStringList svg = Svg(*level);
    ASSERT_EQ(Tags(svg), (QStringList{"<circle", "<path", "<circle", "<text"}));
    EXPECT_TRUE(svg[3].endsWith(">A &amp; B &lt;1&gt;</text>")) << svg[3].toStdString();
    // The text turns about the gauge's centre, 30 and 17 in millimetres. The angle is negative
    // because positive SVG angles turn clockwise on the screen.
    EXPECT_TRUE(svg[3].contains(QStringLiteral("transform=\"rotate(-90 30 17)\"")));
    EXPECT_EQ(XmlError(svg), "");
}

// Values and maxima a file may hold: the gauge shows empty or full, never a broken path.
TEST(Level, SvgOfStoredValuesOutsideTheGauge) {
    TKindsLabel label;
    // Reading starts a fresh document: what is read goes to a label of its own.
    TKindsLabel reader;
    TLevel* level = MakeLevel(label);
    level->SetText(QStringLiteral("x"));
    // A fluid gauge shows its disc (full or not) under its outline; a radial one its background
    // and, for a value above 0, its arc: all of it without a maximum, none below 0.
    struct Case {
        const char* name;
        double value, maximum;
        QStringList fluidTags, radialTags;
        bool full;
    };
    const QStringList outlined{"<circle", "<circle", "<text"};
    const QStringList arc{"<circle", "<path", "<text"}, noArc{"<circle", "<text"};
    const Case cases[] = {
        {"above", 150, 100, outlined, arc, true},
        {"below", -10, 100, outlined, noArc, false},
        {"no maximum", 10, 0, outlined, arc, false},
        {"negative maximum", 10, -5, outlined, noArc, false},
    };
    for (const TQDXLevelType type : {TQDXLevelType::ltFluidVert, TQDXLevelType::ltRadialHorz}) {
        const bool fluid = type == TQDXLevelType::ltFluidVert;
        level->SetLevelType(type);
        // Taken after the type is set, so the JSON carries it. Value and maximum are then
        // overwritten in the JSON itself, because the setters would limit them: 150 would arrive
        // as 100.
        TJsonObject json = level->WriteJson();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            json["Value"] = c.value;
            json["Maximum"] = c.maximum;
            // The cast also checks the class, as CreateItem falls back to a TTestItem for a type
            // it cannot make.
            auto* read = dynamic_cast<TLevel*>(reader.ReadJsonItem(TQDXItemType::itLevel, json));
            ASSERT_NE(read, nullptr);
            const QStringList svg = Svg(*read);
            EXPECT_EQ(Tags(svg), fluid ? c.fluidTags : c.radialTags)
                << svg.join('\n').toStdString();
            // The first circle has the value's colour only when a fluid gauge is full. Otherwise
            // it is the background, and a radial gauge shows its value in the path.
            EXPECT_EQ(svg[0].contains(QStringLiteral("#FFD700")), fluid && c.full);
        }
        // Only the binary record can hold a value that is not a number; JSON could not carry
        // it, so the read fails naming the member.
        QByteArray record = Record(*level);
        // Value, maximum, caption "x", empty field and format, fill type, angle gap.
        record.replace(record.size() - 18, 4, QByteArray::fromHex("0000C07F"));
        // The value sits 18 bytes before the end only while the caption is one letter and the
        // field and format are empty; longer texts would shift it. Four bytes replace four, so the
        // record keeps its length and the read fails on the value itself.
        try {
            reader.ReadRecord(record, TQDXReadType::rdNormal);
            ADD_FAILURE() << "a value that is not a number was read";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Text().contains(QStringLiteral("value"))) << e.Text().toStdString();
        }
    }
}

TEST(Level, RenderedHorizontalFluidFillsTheBottomQuarter) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label, 20, 20, 10);
    level->SetLevelType(TQDXLevelType::ltFluidHorz);
    level->SetValue(25);
    level->SetBackColor(0xFF0000FF);
    level->SetPenWidth(0);
    // The image covers 40 by 40 mm, which leaves 10 mm around the gauge on each side.
    const QImage image = RenderSvg(Svg(*level), 40, 40);
    ASSERT_FALSE(image.isNull());
    // Takes a position in millimetres and drops the alpha byte, so the result compares directly
    // with a plain RGB number.
    const auto colour = [&](double x, double y) {
        return image.pixelColor(int(x * kPxPerMM), int(y * kPxPerMM)).rgb() & 0xFFFFFF;
    };
    // The surface lies 5 mm below the centre, a quarter of the diameter above the bottom.
    for (const double y : {25.7, 27.0, 29.0})
        EXPECT_EQ(colour(20, y), 0xFFD700u) << y;
    // The fluid has to reach sideways too. At 26.5 mm the disc is about 7.6 mm wide on either side
    // of the centre, so points 4 mm out are well inside it.
    for (const double x : {16.0, 24.0})
        EXPECT_EQ(colour(x, 26.5), 0xFFD700u) << x;
    for (const double y : {11.0, 20.0, 24.3})
        EXPECT_EQ(colour(20, y), 0x0000FFu) << y;
}

TEST(Level, InspectorRows) {
    TKindsLabel label;
    TLevel* level = MakeLevel(label);
    // Starting with all bits set shows what CheckProp takes away: only the groups a gauge supports
    // remain, and FillInspector then builds its rows from them.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    level->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iyFont, TQDXInsTypeBase::iy2D,
                                           TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyBorder,
                                           TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyData,
                                           TQDXInsTypeBase::iyCenter}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyLevel});
    TJsonArray rows = TJsonArray::array();
    level->FillInspector(base, types, rows);
    std::vector<int> levelRows;
    // Counts the rows whose values were compared. Without it the test would pass even if the
    // centre or border row were absent, since the loop would simply find nothing to check.
    int checked = 0;
    for (const auto& row : rows) {
        // Kind and type are compared together because base groups and item groups are separate
        // enumerations, whose numbers may coincide.
        if (row["Kind"] == kKindItem && row["Type"] == Ord(TQDXInsType::iyLevel))
            levelRows.push_back(row["N"].get<int>());
        if (row["Kind"] == kKindBase && row["Type"] == Ord(TQDXInsTypeBase::iyCenter)) {
            ++checked;
            EXPECT_EQ(row["Value1"], 30.0);
            EXPECT_EQ(row["Value2"], 17.0);
        }
        if (row["Kind"] == kKindBase && row["Type"] == Ord(TQDXInsTypeBase::iyBorder)) {

            ++checked;
            EXPECT_EQ(row["Value3"], 10.0) << "the radius joins the border row";
        }
    }
    EXPECT_EQ(levelRows.size(), 2u);
    EXPECT_EQ(checked, 2);
}

} // namespace
} // namespace qdx::test
