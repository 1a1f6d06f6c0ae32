/*
 * Exercises a package item whose sizes, drills and slots come from a small text notation of "name:
 * value" lines. The notation tests call the parser directly through ParseNotation, which turns its
 * exception into a string to compare. The item tests go through SetDat, SetStyle and FillData,
 * then look at the sizes, the stored error, reloaded records and the SVG. Style and notation
 * depend on each other: drill and slot lines are accepted only in the drill styles, so tests that
 * use them set the style first. A failed parse leaves the item in place with its text and an
 * error, and it is then drawn as a bare outline.
 */
#include "json_record.h"
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/items/package.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPackage = THeadless<TQDXBasePackage>;

// A 60 x 40 mm package at (5 mm, 6 mm).
TPackage* MakePackage(TKindsLabel& aLabel) {
    auto* package = new TPackage(&aLabel, false);
    Place(*package, {{5000, 6000}, {65000, 46000}});
    return package;
}

struct TPackageKind {
    using TClass = TPackage;
    static constexpr const char* kGolden = "package";
    // The drill style has to be set before the notation. A new package has the style poSolidDim,
    // under which SetDat would throw at the "d" line.
    static TPackage* Sample(TKindsLabel& aLabel) {
        TPackage* package = MakePackage(aLabel);
        package->SetStyle(TQDXPackageStyle::poPartDrillDim);
        package->SetDat(QStringLiteral("w: 600\nl: 400\nd: \"D1\", 50, 50, 8, 12\n"
                                       "s: \"S1\", 100, 200, 500, 200, 6, 10"));
        package->SetNameLength(QStringLiteral("length"));
        package->SetBoxColor(0xFF204060);
        package->SetData(TQDXFillType::ftNone, QStringLiteral("~Part"), QStringLiteral("0.0"));
        return package;
    }
    static std::vector<TChange<TPackage>> Changes() {
        return {
            {"line type", [](TPackage& p) { p.SetLineType(TQDLineType::ii22); }},
            {"filled", [](TPackage& p) { p.SetFilled(false); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Package, KindSuite, TPackageKind);

// The parse of aData under aStyle, or the message it raised.
struct TParsed {
    TPackageNotation Shape;
    QString Error;
};
TParsed ParseNotation(const QString& aData, TQDXPackageStyle aStyle) {
    TParsed parsed;
    // The result lives outside the try block, so what was parsed before the bad line can still be
    // checked. An exception of another type is not caught and fails the test.
    try {
        parsed.Shape.ParseData(aData, aStyle);
    } catch (const EWoodNotationError& e) {
        parsed.Error = e.Text();
    }
    return parsed;
}

TEST(Package, NewItemHasTheDefaults) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    EXPECT_EQ(package->ItemType(), TQDXItemType::itPackage);
    EXPECT_EQ(package->Style(), TQDXPackageStyle::poSolidDim);
    EXPECT_EQ(package->SizeWidth(), 50);
    EXPECT_EQ(package->SizeLength(), 40);
    EXPECT_EQ(package->SizeHeight(), 0);
    EXPECT_EQ(package->NameWidth(), "width");
    EXPECT_EQ(package->NameLength(), "lenght");
    EXPECT_EQ(package->NameHeight(), "height");
    EXPECT_EQ(package->GetFormat(), "0 mm");
    EXPECT_EQ(package->GetBaseFontHeightSizes(), 4000);
    EXPECT_EQ(package->GetBaseFontHeightBox(), 2500);
    EXPECT_EQ(package->BoxColor(), 0xFF808080u);
    EXPECT_EQ(package->FontColor(), 0xFF000000u);
    EXPECT_EQ(package->NumDrills(), 0);
    EXPECT_EQ(package->NumSlots(), 0);
    EXPECT_TRUE(package->NotationValid());
}

TEST(PackageNotation, SizesAndMessages) {
    // The drill message carries two zero-width spaces before "expected" and the slot message has
    // none. They don't show on screen, but the comparison is exact.
    const QString zwsp2 = QStringLiteral("\u200B\u200B");
    struct TCase {
        const char* Data;
        TQDXPackageStyle Style;
        float W, L, H;
        QString Error;
    };
    const TCase cases[] = {
        {"w: 600\nl: 400\nh: 300", TQDXPackageStyle::poSolidDim, 600, 400, 300, {}},
        {"w: 600\nl: 400\nh: 300", TQDXPackageStyle::poPartDrill, 600, 400, 0, {}},
        {"w:12,5\nl:1", TQDXPackageStyle::poSolidDim, 12.5f, 1, 0, {}},
        {"h: x\nw: 1\nl: 2", TQDXPackageStyle::poPartDrill, 1, 2, 0, {}},
        {"l: 4\nh: 3", TQDXPackageStyle::poSolidDim, 0, 4, 3, "The width needs to be defined (w)"},
        {"w: 4", TQDXPackageStyle::poSolidDim, 4, 0, 0, "The length has yet to be defined (l)"},
        {"w: 1\n\n  bad line ", TQDXPackageStyle::poSolidDim, 1, 0, 0,
         "Error on line 3: missing separator \":\" in \"bad line\""},
        {"w: 1\nW: 2", TQDXPackageStyle::poSolidDim, 1, 0, 0,
         "Error at line 2: unknown variable \"W\""},
        {"width: 2", TQDXPackageStyle::poSolidDim, 0, 0, 0,
         "Error at line 1: invalid width variable \"width\""},
        {": 2", TQDXPackageStyle::poSolidDim, 0, 0, 0, "Error on line 1: empty variable name"},
        {"l:", TQDXPackageStyle::poSolidDim, 0, 0, 0,
         "Error at line 1: empty value for variable \"l\""},
        {"w: 1\nl: 1\nd: \"A\", 1, 2, 3, 4", TQDXPackageStyle::poSolidDim, 1, 1, 0,
         "Error on line 3: drill variable \"d\" only allowed in drill styles"},
        {"s: \"A\", 1, 2, 3, 4, 5, 6", TQDXPackageStyle::psWireFrameDim, 0, 0, 0,
         "Error on line 1: slot variable \"s\" only allowed in drill styles"},
        {"d: \"A\", 10, 20, 5", TQDXPackageStyle::poPartDrill, 0, 0, 0,
         "Error on line 1: Drill point error: 4 numeric values " + zwsp2 + "expected, 3 found"},
        {"d: A, 10, 20, 5, 3", TQDXPackageStyle::poPartDrill, 0, 0, 0,
         "Error on line 1: Error in drill point format: closing quote missing"},
        {"d: A\"B, 10, 20, 5, 3", TQDXPackageStyle::poPartDrill, 0, 0, 0,
         "Error on line 1: Missing closing quote on drill point"},
        {"d: \"A\" 10, 20, 5, 3", TQDXPackageStyle::poPartDrill, 0, 0, 0,
         "Error on line 1: Error in drill point format: comma missing after name"},
        {"s: \"A\", 1, 2, 3", TQDXPackageStyle::poPartDrill, 0, 0, 0,
         "Error on line 1: Slot error: 6 numeric values expected 3 found"},
        {"w: 1\nh: x", TQDXPackageStyle::poSolidDim, 1, 0, 0,
         "Error on line 2: Error converting \"x\" to number in variable height"},
        {"w: inf", TQDXPackageStyle::poSolidDim, 0, 0, 0,
         "Error on line 1: Error converting \"inf\" to number in variable width"},
        {"w: 1,000.5", TQDXPackageStyle::poSolidDim, 0, 0, 0,
         "Error on line 1: Error converting \"1,000.5\" to number in variable width"},
        {"w: 0x10", TQDXPackageStyle::poSolidDim, 0, 0, 0,
         "Error on line 1: Error converting \"0x10\" to number in variable width"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        const TParsed parsed = ParseNotation(QString::fromUtf8(c.Data), c.Style);
        EXPECT_EQ(parsed.Error, c.Error);
        EXPECT_EQ(parsed.Shape.Width, c.W);
        EXPECT_EQ(parsed.Shape.Length, c.L);
        EXPECT_EQ(parsed.Shape.Height, c.H);
    }
}

TEST(PackageNotation, NumbersArePlainDecimalsWhateverTheLocale) {
    // A default-constructed QLocale holds the current default. That default is shared by the whole
    // process, so it is put back at the end to keep German from reaching later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ParseNumber(QStringLiteral(" -1,5e2 "), QStringLiteral("width")), -150.0);
    EXPECT_EQ(ParseNumber(QStringLiteral(".5"), QStringLiteral("width")), 0.5);
    // Beside plain garbage these cover a number too large for a double, an empty text and a space
    // used as a thousands separator, which is not skipped.
    for (const char* bad : {"nan", "1e999", "1.2.3", "", "1 000"})
        EXPECT_THROW(ParseNumber(QString::fromLatin1(bad), QStringLiteral("width")),
                     EWoodNotationError)
            << bad;
    QLocale::setDefault(previous);
}

TEST(PackageNotation, DrillsAndSlotsFollowTheFaceAndTheFarEdges) {
    const QString sizes = QStringLiteral("w: 100\nl: 50\n");
    const QString drill = QStringLiteral("d: \"A\", 10, 20, 5, 3\n");
    const QString slot = QStringLiteral("s: \"S\", 10, 20, 150, 80, 6, 2\n");
    const TParsed front =
        ParseNotation(sizes + drill + slot + drill, TQDXPackageStyle::poPartDrill);
    ASSERT_EQ(front.Error, "");
    ASSERT_EQ(front.Shape.DrillPoints.size(), 2);
    ASSERT_EQ(front.Shape.Slots.size(), 1);
    const TDrillPoint& d = front.Shape.DrillPoints[0];
    EXPECT_EQ(d.Name, "A");
    EXPECT_EQ(std::tuple(d.X, d.Y, d.Diameter, d.Depth), std::tuple(10.0, 20.0, 5.0, 3.0));
    const TSlot& s = front.Shape.Slots[0];
    // The far end (150, 80) is cut to the part's width and length, 100 and 50.
    EXPECT_EQ(std::tuple(s.X1, s.Y1, s.X2, s.Y2), std::tuple(10.0, 20.0, 100.0, 50.0));

    const TParsed back = ParseNotation(sizes + QStringLiteral("f: 1\n") + drill + slot,
                                       TQDXPackageStyle::poPartDrillDim);
    ASSERT_EQ(back.Error, "");
    EXPECT_TRUE(back.Shape.IsF1);
    // With f: 1 a drill is mirrored on both axes: 100 - 10 = 90 and 50 - 20 = 30.
    EXPECT_EQ(std::pair(back.Shape.DrillPoints[0].X, back.Shape.DrillPoints[0].Y),
              std::pair(90.0, 30.0));
    const TSlot& m = back.Shape.Slots[0];
    // A slot is mirrored along the width only, and before the cut: X2 becomes 100 - 150 = -50,
    // where cutting first would give 100 - 100 = 0. The cut works against the far edges alone, so
    // -50 stays, while Y2 goes from 80 to 50.
    EXPECT_EQ(std::tuple(m.X1, m.Y1, m.X2, m.Y2), std::tuple(90.0, 20.0, -50.0, 50.0));

    const TParsed failed =
        ParseNotation(sizes + drill + slot + QStringLiteral("q: 1"), TQDXPackageStyle::poPartDrill);
    EXPECT_NE(failed.Error, "");
    // An error on the last line also discards the drill and the slot that were read correctly
    // before it, unlike the sizes, which keep what was read.
    EXPECT_TRUE(failed.Shape.DrillPoints.isEmpty());
    EXPECT_TRUE(failed.Shape.Slots.isEmpty());
}

TEST(PackageNotation, FaceFlagIsSetOnlyByOne) {
    for (const auto& [value, set] :
         {std::pair{"1", true}, {"11", false}, {"0", false}, {"yes", false}}) {
        const TParsed parsed =
            ParseNotation(QStringLiteral("w:1\nl:1\nf: %1").arg(QLatin1String(value)),
                          TQDXPackageStyle::poSolidDim);
        EXPECT_EQ(parsed.Shape.IsF1, set) << value;
    }
}

TEST(Package, SetDatParsesOnlyANewTextAndSetStyleReparses) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetStyle(TQDXPackageStyle::poPartDrill);
    const QString data = QStringLiteral("w:100\nl:50\nd:\"A\",1,2,3,4");
    package->SetDat(data);
    ASSERT_EQ(package->NumDrills(), 1);
    package->SetSizeWidth(7);
    package->SetDat(data);
    EXPECT_EQ(package->SizeWidth(), 7) << "the same text is not parsed again";

    // The style is stored before the reparse throws, so the item stays in the new style, without
    // drills and with the error kept. Callers that catch this must not assume the old style is
    // still in force; returning to a drill style parses the same text again and clears the error.
    EXPECT_THROW(package->SetStyle(TQDXPackageStyle::poSolidDim), EWoodNotationError);
    EXPECT_EQ(package->Style(), TQDXPackageStyle::poSolidDim);
    EXPECT_EQ(package->NumDrills(), 0);
    EXPECT_FALSE(package->NotationValid());
    EXPECT_EQ(package->NotationError(),
              "Error on line 3: drill variable \"d\" only allowed in drill styles");
    package->SetStyle(TQDXPackageStyle::poPartDrillDim);
    EXPECT_TRUE(package->NotationValid());
    EXPECT_EQ(package->NumDrills(), 1);

    EXPECT_THROW(package->SetDat(QStringLiteral("w:1\nq:2")), EWoodNotationError);
    // The text is stored even though parsing it threw, so a user's faulty input is not lost.
    EXPECT_EQ(package->Data(), "w:1\nq:2");
    EXPECT_FALSE(package->NotationValid());
    package->SetDat(QString());
    EXPECT_TRUE(package->NotationValid());
    // The 1 comes from the failed text "w:1\nq:2": its width had reached the item before the
    // error, and clearing the text does not undo that.
    EXPECT_EQ(package->SizeWidth(), 1) << "an empty notation keeps the sizes";

    // An index below zero or one past the end gives an empty drill or slot and does not throw.
    EXPECT_EQ(package->GetDrillPoint(-1).Name, "");
    EXPECT_EQ(package->GetSlot(package->NumSlots()).X2, 0);
}

TEST(Package, FontHeightsRadiusAndLineTypeUndo) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetFontHeightSize(0.5f);
    EXPECT_EQ(package->GetBaseFontHeightSizes(), 1000);
    package->SetFontHeightSize(2);
    EXPECT_EQ(package->GetBaseFontHeightSizes(), 2000);
    Place(*package, {{0, 0}, {20000, 12000}});
    package->SetRadio(10);
    // The 10 mm asked for is cut to half the 12 mm height: 12000 / 2 = 6000.
    EXPECT_EQ(package->GetBaseRadio(), 6000);
    // Emptying the undo list first makes the check below measure just the two setters that follow.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    package->SetBoxColor(0xFF010203);
    package->SetStyle(TQDXPackageStyle::psWireFrameDim);
    EXPECT_TRUE(label.IsUndoEmpty()) << "only the line type records undo";
}

TEST(Package, UnfilledIsPickedOnItsBorderOnly) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetFilled(false);
    // (35000, 26000) is the centre of the item, 5000 + 60000 / 2 and 6000 + 40000 / 2. The next
    // point lies 100 units inside the left edge at 5000 and counts as the border.
    EXPECT_FALSE(package->Pick(35000, 26000, 500, false));
    EXPECT_TRUE(package->Pick(5100, 26000, 500, false));
    package->SetFilled(true);
    EXPECT_TRUE(package->Pick(35000, 26000, 500, false));
}

TEST(PackageRecords, BindingIsReadFromVersion3100) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetDat(QStringLiteral("w: 30\nl: 20"));
    package->SetData(TQDXFillType::ftNone, QStringLiteral("~Part"), QStringLiteral("0"));
    QByteArray record = Record(*package);
    // A 3099 record ends before the field name, the notation and the kind.
    const qsizetype tail = (1 + 4) + (1 + 11) + 2;
    // Cutting the tail off a current record imitates the old layout. The tail is a length byte and
    // the 4 characters of "Part", a length byte and the 11 of "w: 30\nl: 20", and 2 bytes of kind:
    // 5 + 12 + 2 = 19. Changing either text above means changing these numbers.
    const QByteArray old = record.left(record.size() - tail);
    for (const auto& [version, bytes, bound] :
         {std::tuple{3099, old, false}, std::tuple{3100, record, true}}) {
        TKindsLabel other;
        TBinaryReader reader(bytes);
        auto* read =
            static_cast<TQDXBasePackage*>(other.ReadItem(reader, version, TQDXReadType::rdNormal));
        EXPECT_EQ(read->FillName(), bound ? "Part" : "") << version;
        EXPECT_EQ(read->Data(), bound ? "w: 30\nl: 20" : "") << version;
        EXPECT_EQ(read->SizeWidth(), 30) << version;
        // Reaching the end shows that the reader took exactly the fields its version has. The
        // width is 30 in both rounds because it is stored apart from the notation.
        EXPECT_TRUE(reader.AtEnd()) << version;
    }
}

TEST(PackageRecords, BrokenNotationLoadsWholeWithOneWarning) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    // The throw is expected and the item keeps its faulty text, so the label is saved with one
    // broken package and one good one.
    EXPECT_THROW(package->SetDat(QStringLiteral("w: 30\nl: oops")), EWoodNotationError);
    MakePackage(label)->SetDat(QStringLiteral("w: 3\nl: 2"));
    QByteArray bytes;
    label.SaveToStream(bytes);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json);
        TKindsLabel loaded;
        if (json)
            loaded.LoadFromJsonText(label.GetJsonString(false).toUtf8());
        else
            loaded.LoadFromStream(bytes);
        ASSERT_EQ(loaded.ItemsCount(), 2);
        auto* broken = dynamic_cast<TQDXBasePackage*>(loaded.GetItem(1));
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->Data(), "w: 30\nl: oops");
        EXPECT_FALSE(broken->NotationValid());
        EXPECT_TRUE(dynamic_cast<TQDXBasePackage*>(loaded.GetItem(2))->NotationValid());
        // Only the broken item adds a warning, and loading goes on to the item after it. Just the
        // end of the text is compared, which leaves the start of the message free to change.
        ASSERT_EQ(loaded.LoadWarnings().size(), 1);
        EXPECT_TRUE(loaded.LoadWarnings()[0].endsWith(
            "Error on line 2: Error converting \"oops\" to number in variable length"));
    }
}

TEST(PackageFill, RecordValueReplacesTheNotationAndABadOneDoesNotStopTheFill) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetData(TQDXFillType::ftNone, QStringLiteral("{Part"), QString());
    label.Data()->SetLinkData(true);
    // In the raw string the \n is two characters, an escape that the JSON parser turns into the
    // line break between notation lines.
    UseJsonRecord(label, QStringLiteral(R"("Part": "w: 8\nl: 6\nh: 4")"));
    package->FillData(false);
    EXPECT_EQ(package->SizeHeight(), 4);
    UseJsonRecord(label, QStringLiteral(R"("Part": "w: 8\nz: 6")"));
    // SetDat throws on such a text, but a fill reports it as a load warning, so one bad record
    // does not stop the others. The earlier good fill added no warning.
    EXPECT_NO_THROW(package->FillData(false));
    EXPECT_EQ(package->Data(), "w: 8\nz: 6");
    EXPECT_FALSE(package->NotationValid());
    EXPECT_EQ(label.LoadWarnings().size(), 1);
}

// --- SVG

TEST(PackageSvg, ElementCountsPerStyle) {
    struct TCase {
        TQDXPackageStyle Style;
        const char* Data;
        qsizetype Count;
    };
    // The counts include the outline. Dimensions raise the wire frame box from 16 to 22 elements
    // and the part from 5 to 7, and without a height the same wire frame needs only 4.
    const TCase cases[] = {
        {TQDXPackageStyle::poSolidDim, "w:50\nl:40\nh:30", 13},
        {TQDXPackageStyle::psWireFrameNoDim, "w:50\nl:40\nh:30", 16},
        {TQDXPackageStyle::psWireFrameNoDim, "w:50\nl:40", 4},
        {TQDXPackageStyle::psWireFrameDim, "w:50\nl:40\nh:30", 22},
        {TQDXPackageStyle::poSolidNoDim, "w:50\nl:40", 4},
        {TQDXPackageStyle::poPartDrill,
         "w:50\nl:40\nd:\"a\",5,5,2,1\nd:\"b\",45,35,2,1\ns:\"s\",5,20,45,20,3,1", 5},
        {TQDXPackageStyle::poPartDrillDim,
         "w:50\nl:40\nd:\"a\",5,5,2,1\nd:\"b\",45,35,2,1\ns:\"s\",5,20,45,20,3,1", 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        TKindsLabel label;
        TPackage* package = MakePackage(label);
        package->SetStyle(c.Style);
        package->SetDat(QString::fromLatin1(c.Data));
        const QStringList elements = Svg(*package);
        EXPECT_EQ(elements.size(), c.Count) << elements.join('\n').toStdString();
        EXPECT_FALSE(RenderSvg(elements, 70, 50).isNull());
        for (const QString& e : elements)
            EXPECT_FALSE(WritesNaN(e));
    }
}

TEST(PackageSvg, SizesCaptionsAndDegenerateParts) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetDat(QStringLiteral("w:50\nl:40\nh:30"));
    package->SetNameWidth(QStringLiteral("a<b>&\"c\""));
    const QString all = Svg(*package).join('\n');
    EXPECT_TRUE(all.contains(QLatin1String(">50 mm</text>"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String(">a&lt;b&gt;&amp;&quot;c&quot;</text>")))
        << all.toStdString();

    package->SetDat(QString());
    // The notation was emptied first, which is valid and keeps the sizes, so the setters alone
    // decide here. Zero, negative and NaN sizes each leave just the outline, with no NaN reaching
    // the SVG.
    for (const auto& [w, l] : {std::pair{0.0f, 40.0f}, {50.0f, -1.0f}, {NAN, 40.0f}}) {
        package->SetSizeWidth(w);
        package->SetSizeLength(l);
        const QStringList elements = Svg(*package);
        EXPECT_EQ(elements.size(), 1) << w << " " << l;
        EXPECT_FALSE(WritesNaN(elements.join(' ')));
    }

    package->SetDat(QStringLiteral("w:1\nl:1\nh:-50"));
    EXPECT_EQ(Svg(*package).size(), 1) << "a box without extent shows the outline alone";

    EXPECT_THROW(package->SetDat(QStringLiteral("w:5\nl")), EWoodNotationError);
    EXPECT_EQ(Svg(*package).size(), 1) << "an invalid notation shows the outline alone";
}

TEST(PackageSvg, DrillsLandOnThePartCorners) {
    TKindsLabel label;
    TPackage* package = MakePackage(label);
    package->SetStyle(TQDXPackageStyle::poPartDrill);
    package->SetDat(QStringLiteral("w:50\nl:40\nd:\"a\",0,0,4,1\nd:\"b\",50,40,4,1"));
    const QStringList elements = Svg(*package);
    // Outline, part and two drill circles. The part is scaled by 36 / 40 = 0.9, giving 50 * 0.9 =
    // 45 mm of width, and centred in the window: 7 + (56 - 45) / 2 = 12.5.
    ASSERT_EQ(elements.size(), 4);
    const QImage image = RenderSvg(elements, 70, 50);
    ASSERT_FALSE(image.isNull());
    // The window is the item less 2 mm on each side: 56 x 36 mm at (7, 8); the part 45 x 36 at
    // (12.5, 8). A drill circle of radius 2 mm round each corner.
    EXPECT_TRUE(Inked(image, 12.5 + 2, 44));
    EXPECT_TRUE(Inked(image, 57.5, 8 + 2));
}

} // namespace
} // namespace qdx::test
