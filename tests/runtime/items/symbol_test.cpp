/*
 * Checks symbols placed on a label: items that point to a shared definition and draw it at a base
 * point, turned and scaled. Helpers build a definition, hand it to the label and bind a placement
 * to it; the tests then read back corners, hits, JSON or SVG. Label positions are in thousandths
 * of a millimetre, so 20000 is 20 mm, while a definition uses the unit it was created with. With
 * base point P and the definition's insert point I, turning and scaling happen about P + I. SVG
 * output goes to two lists, definitions and elements, since placements can share a definition.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/items/symbol.h"
#include "runtime/symbols/lib_symbol.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::test {
namespace {

using TPlaced = THeadless<TQDXBaseSymbol>;

// A 10 mm box about its origin with a connection point on its right edge.
TQDXLibSymbol* AddBoxSymbol(TQDXBaseLabel& aLabel, float aInsertX = 0, float aInsertY = 0) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Box"), {}, {}, TQDXUnits::unMM, aInsertX,
                                           aInsertY);
    symbol->SetGuid(QStringLiteral("{5B0C-A1}"));
    symbol->Rectangle(-5, -5, 5, 5, 0).LinkPoint(5, 0);
    // The address is read before release() empties the smart pointer. From then on the label holds
    // the symbol and callers work with this plain pointer.
    TQDXLibSymbol* added = symbol.get();
    aLabel.AddSymbol(symbol.release(), true);
    return added;
}

// aX and aY are P, where the definition's origin lands while the placement is neither turned nor
// scaled. The definition may be bound before the label has taken it over, as several tests do,
// because release() leaves its address unchanged.
TPlaced* PlaceSymbol(TKindsLabel& aLabel, TQDXBaseLibSymbol* aSymbol, int64_t aX, int64_t aY) {
    auto* placed = new TPlaced(&aLabel, false);
    placed->SetBase(1, aX, aY);
    placed->SetSymbol(aSymbol);
    return placed;
}

// Prepare and Sample add the box under the same guid. A stored placement names its definition by
// that guid, so a label that reads one needs the box first.
struct TSymbolKindTraits {
    using TClass = TPlaced;
    static constexpr const char* kGolden = "symbol";
    static void Prepare(TKindsLabel& aLabel) { AddBoxSymbol(aLabel); }
    static TPlaced* Sample(TKindsLabel& aLabel) {
        TPlaced* placed = PlaceSymbol(aLabel, AddBoxSymbol(aLabel), 20000, 15000);
        // The setter takes degrees in spite of its name; AngleRad() answers in radians.
        placed->SetAngleRad(30);
        placed->SetScale(1.5f);
        return placed;
    }
    // Angle and scale keep no history.
    static std::vector<TChange<TPlaced>> Changes() { return {}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Symbol, KindSuite, TSymbolKindTraits);

// Counts the recalculations the label asks for.
class TCountingSymbol : public TPlaced {
public:
    using TPlaced::TPlaced;
    // Counts calls with mode 2 and ignores other modes. The base method is not called, so nothing
    // is really recalculated here.
    void CalcValues(int16_t aMode) override { fCalcs += aMode == 2; }
    int fCalcs = 0;
};

TEST(Symbol, ScaleIsHeldToItsRangeAndAnUnchangedOneAsksNoRecalculation) {
    TKindsLabel label;
    auto* placed = new TCountingSymbol(&label, false);
    // 0.05 rises to the lower limit 0.1 and 250 falls to the upper limit 100. The last pair leaves
    // the scale at 2.5, the value that the unchanged case below sets again.
    const std::pair<float, float> cases[] = {{0.05f, 0.1f}, {250, 100}, {2.5f, 2.5f}};
    for (const auto& [given, kept] : cases) {
        placed->SetScale(given);
        EXPECT_FLOAT_EQ(placed->Scale(), kept) << given;
    }
    { TQDXUpdateBatch settle(label, false); }
    // The batch above settles what the loop left pending. Clearing the counter before it closed
    // would let those calls count against the next check.
    placed->fCalcs = 0;
    {
        TQDXUpdateBatch batch(label, false);
        placed->SetScale(2.5f);
    }
    EXPECT_EQ(placed->fCalcs, 0);
    {
        TQDXUpdateBatch batch(label, false);
        placed->SetScale(3);
    }
    EXPECT_EQ(placed->fCalcs, 1);
}

TEST(Symbol, AngleTakesDegreesAndTurnsWithTheLabel) {
    TKindsLabel label;
    auto* placed = new TPlaced(&label, false);
    for (const float outside : {400.0f, -10.0f}) {
        // Starting from 90 shows that an angle outside the range is set to 0, neither kept at its
        // old value nor wrapped: 400 does not become 40.
        placed->SetAngleRad(90);
        placed->SetAngleRad(outside);
        EXPECT_EQ(placed->AngleRad(), 0.0f) << outside;
    }
    placed->SetAngleRad(90);
    EXPECT_FLOAT_EQ(placed->AngleRad(), static_cast<float>(std::numbers::pi / 2));
    EXPECT_NEAR(placed->GetAngleDeg(), 90, 1e-4);

    // Quarter turns do wrap, unlike SetAngleRad: 350 + 90 = 440 gives 80, and 80 - 90 = -10 gives
    // 350 again.
    placed->SetAngleRad(350);
    placed->RotateRight();
    EXPECT_NEAR(placed->GetAngleDeg(), 80, 1e-3);
    placed->RotateLeft();
    EXPECT_NEAR(placed->GetAngleDeg(), 350, 1e-3);
}

TEST(Symbol, CornersFollowTheScaleAboutTheInsertPoint) {
    TKindsLabel label;
    TPlaced* placed = PlaceSymbol(label, AddBoxSymbol(label), 20000, 20000);
    placed->SetScale(2);
    // Half the 10 mm box is 5 mm, doubled to 10 mm on either side of 20000. The corners run from
    // top left clockwise, and Corner() counts from 1, hence the i - 1 below.
    const TQDXBase expected[] = {{10000, 10000}, {30000, 10000}, {30000, 30000}, {10000, 30000}};
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(placed->Corner(i).X, expected[i - 1].X) << i;
        EXPECT_EQ(placed->Corner(i).Y, expected[i - 1].Y) << i;
    }
    EXPECT_EQ(placed->BoundsRect(), TQDXRect::Create(10000, 10000, 30000, 30000));
    // The values start at -1, so each one checked must have been written by CheckFit. The order is
    // left, right, top, bottom, not that of a rectangle.
    int64_t l = -1, r = -1, t = -1, b = -1;
    placed->CheckFit(l, r, t, b);
    EXPECT_EQ(std::vector<int64_t>({l, r, t, b}),
              std::vector<int64_t>({10000, 30000, 10000, 30000}));
}

TEST(Symbol, PickHitsOnlyTheTurnedBox) {
    TKindsLabel label;
    TPlaced* placed = PlaceSymbol(label, AddBoxSymbol(label), 20000, 20000);
    placed->SetAngleRad(45);
    // The diamond reaches 7071 from the centre along the axes; its bounds' corners are empty.
    EXPECT_TRUE(placed->Pick(20000 + 6000, 20000, 0, false));
    EXPECT_TRUE(placed->Pick(20000, 20000, 0, false));
    // The point lies inside the bounds, which reach about 27071, but 6000 + 6000 exceeds the
    // diamond's 7071. Even 100000 as the third argument does not turn this into a hit.
    EXPECT_FALSE(placed->Pick(20000 + 6000, 20000 + 6000, 100000, false));
    EXPECT_TRUE(placed->BoundsRect().Right > 20000 + 6000);
}

TEST(Symbol, LinksReachOneMillimetreOnBothAxes) {
    TKindsLabel label;
    TPlaced* placed = PlaceSymbol(label, AddBoxSymbol(label), 20000, 20000);
    // Index 51 is the definition's first connection point. It lies 5 mm right of the origin, so
    // 20000 + 5000.
    const TQDXBase link = placed->LinkPoint(51);
    ASSERT_EQ(link.X, 25000);
    ASSERT_EQ(link.Y, 20000);
    TQDLink hit;
    hit.PosFrom = -1;
    // The two axes are tested separately and the limit itself counts. At 1000 off on both, the
    // straight distance is about 1414, which a round reach of 1000 would miss.
    ASSERT_TRUE(placed->CheckLink(link.X + 1000, link.Y - 1000, hit));
    EXPECT_EQ(hit.ID, placed->InID());
    EXPECT_EQ(hit.PosFrom, 51);
    EXPECT_TRUE(hit.draw);
    EXPECT_EQ(std::pair(hit.bX, hit.bY), std::pair(25000, 20000));

    TQDLink missed;
    EXPECT_FALSE(placed->CheckLink(link.X + 1001, link.Y, missed));
    EXPECT_FALSE(placed->CheckLink(link.X, link.Y + 1001, missed));
    EXPECT_EQ(missed.ID, 0);

    TQDXRef ref;
    // The answer is the exact connection point and not the position asked about, 50 beside it.
    // snRefSymbol finds the insert point in the same way, while snEnd finds nothing on a symbol.
    EXPECT_TRUE(placed->CheckPoint(link.X + 50, link.Y, 100, TQDXSnap::snPoint, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), (std::pair<int64_t, int64_t>(25000, 20000)));
    EXPECT_TRUE(placed->CheckPoint(20050, 20000, 100, TQDXSnap::snRefSymbol, ref));
    EXPECT_FALSE(placed->CheckPoint(link.X, link.Y, 100, TQDXSnap::snEnd, ref));
}

TEST(Symbol, ALinkAtTheInsertPointStaysAtPPlusIAtAnyAngleAndScale) {
    TKindsLabel label;
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Off"), {}, {}, TQDXUnits::unMM, 3, -2);
    // The connection point coincides with the insert point (3, -2), the centre of turning and
    // scaling. It must therefore stay at 20000 + 3000 and 20000 - 2000 for every pair below.
    symbol->Line(0, 0, 6, 0).LinkPoint(3, -2);
    TPlaced* placed = PlaceSymbol(label, symbol.get(), 20000, 20000);
    label.AddSymbol(symbol.release(), true);
    for (const auto& [angle, scale] : {std::pair(0.0f, 1.0f), {45, 2}, {90, 0.5f}, {300, 7}}) {
        placed->SetAngleRad(angle);
        placed->SetScale(scale);
        EXPECT_EQ(placed->LinkPoint(51).X, 23000) << angle;
        EXPECT_EQ(placed->LinkPoint(51).Y, 18000) << angle;
    }
}

// SetSymbol is never called here. Bounds shrink to point 1, and picking, linking and snapping fail
// even exactly on that point, so callers need no separate check for a missing definition.
TEST(Symbol, UnboundIsAnEmptyBoxAtPointOne) {
    TKindsLabel label;
    auto* placed = new TPlaced(&label, false);
    placed->SetBase(1, 7000, 8000);
    placed->UpdateBounds();
    EXPECT_EQ(placed->BoundsRect(), TQDXRect::Create(7000, 8000, 7000, 8000));
    EXPECT_FALSE(placed->Pick(7000, 8000, 1000, false));
    TQDLink link;
    EXPECT_FALSE(placed->CheckLink(7000, 8000, link));
    TQDXRef ref;
    EXPECT_FALSE(placed->CheckPoint(7000, 8000, 1000, TQDXSnap::snRefSymbol, ref));
    QStringList elements, defs;
    placed->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    EXPECT_TRUE(elements.isEmpty());
    EXPECT_TRUE(defs.isEmpty());
}

TEST(Symbol, ReadScaleIsHeldToItsRange) {
    TKindsLabel label;
    // The hook adds the definition as reading begins. Without it the placement that is read would
    // have no symbol to bind to.
    label.OnReadBegun = [](TKindsLabel& aRead) { AddBoxSymbol(aRead); };
    TJsonObject json = PlaceSymbol(label, AddBoxSymbol(label), 1000, 1000)->WriteJson();
    for (const auto& [given, kept] : {std::pair(-1.0, 0.1f), {1000.0, 100.0f}, {2.0, 2.0f}}) {
        json["Scale"] = given;
        auto* read = static_cast<TPlaced*>(label.ReadJsonItem(TQDXItemType::itSymbol, json));
        EXPECT_FLOAT_EQ(read->Scale(), kept) << given;
    }
    json.erase("Scale");
    // A record without the key reads as the lower limit 0.1, not as 1, and the symbol still draws.
    auto* read = static_cast<TPlaced*>(label.ReadJsonItem(TQDXItemType::itSymbol, json));
    EXPECT_FLOAT_EQ(read->Scale(), 0.1f);
    EXPECT_NE(Svg(*read).join(QString()), "");
}

// A placement whose definition the document lacks draws nothing; the load names it.
TEST(Symbol, ALoadNamesAPlacementWithoutItsDefinition) {
    TKindsLabel label;
    label.OnReadBegun = [](TKindsLabel& aRead) { AddBoxSymbol(aRead); };
    TPlaced* sample = PlaceSymbol(label, AddBoxSymbol(label), 1000, 1000);
    sample->SetID(QStringLiteral("Valve"));
    TJsonObject json = sample->WriteJson();
    // The first read finds its definition and must not warn about the guid. The second differs in
    // its guid alone, so the warning comes from that.
    label.ReadJsonItem(TQDXItemType::itSymbol, json);
    EXPECT_FALSE(label.LoadWarnings().join(' ').contains(QStringLiteral("{5B0C-A1}")));

    json["Guid"] = "{0000-FF}";
    auto* read = static_cast<TPlaced*>(label.ReadJsonItem(TQDXItemType::itSymbol, json));
    EXPECT_EQ(read->Symbol(), nullptr);
    EXPECT_TRUE(
        label.LoadWarnings().contains(QStringLiteral("Symbol Valve: no definition {0000-FF}")))
        << label.LoadWarnings().join('\n').toStdString();
}

TEST(Symbol, MovesKeepEveryCornerOfTheTurnedBoxOnTheLabel) {
    TKindsLabel label;
    TPlaced* placed = PlaceSymbol(label, AddBoxSymbol(label), 20000, 20000);
    placed->SetAngleRad(45);
    int64_t dx = -100000, dy = 0;
    placed->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moAll);
    // The wanted move of -100000 is cut to the distance between the turned box and the label's
    // left edge: 20000 - 7071, so about -12929. Limiting by the unturned box would allow -15000
    // and push a corner off the label.
    EXPECT_EQ(dx, -placed->BoundsRect().Left);
}

// aDefs is passed in so that several placements can share one list. A definition already written
// there is not written again.
QStringList SymbolDefs(TQDXBaseItem& aItem, QStringList& aDefs) {
    QStringList elements;
    aItem.WriteSVG(elements, aDefs, TQDXExportSVG::svCurrentUnit, 1, false);
    return elements;
}

TEST(SymbolSvg, OneGroupPerDefinitionKeyedByItsGuid) {
    TKindsLabel label;
    TQDXLibSymbol* box = AddBoxSymbol(label);
    auto twin = TQDXLibSymbol::AddSymbol(QStringLiteral("Box"), {}, {}, TQDXUnits::unMM, 0, 0);
    // Both definitions are named Box, so the name cannot serve as the key. The guid holds quotes
    // and a space, which must become underscores in the group's id.
    twin->SetGuid(QStringLiteral("{\"q\" 2}"));
    twin->Text(0, 0, QStringLiteral("a<b & \"c\""), TQDXHorzAlign::haJustify, TQDXVertAlign::vaTop,
               0);
    TQDXLibSymbol* other = twin.get();
    label.AddSymbol(twin.release(), true);

    QStringList defs, elements;
    elements << SymbolDefs(*PlaceSymbol(label, box, 1000, 1000), defs)
             << SymbolDefs(*PlaceSymbol(label, box, 9000, 1000), defs)
             << SymbolDefs(*PlaceSymbol(label, other, 5000, 5000), defs);
    EXPECT_EQ(elements.size(), 3);
    // Two definitions give three entries apiece: the opening tag, the body and the closing tag.
    // That is why the second group opens at index 3, although three placements were written.
    EXPECT_EQ(defs.size(), 6);
    EXPECT_EQ(defs[0], "<g id=\"sym__5B0C_A1_\">");
    EXPECT_EQ(defs[3], "<g id=\"sym___q__2_\">");
    EXPECT_TRUE(defs[4].contains("a&lt;b &amp; &quot;c&quot;")) << defs[4].toStdString();
    EXPECT_EQ(XmlError(QStringList{"<defs>"} + defs + QStringList{"</defs>"} + elements), "");
}

// A placement scaled by 10 undoes the scale on an unscaled pen: 0.1 mm is written 0.01, not 0.0.
TEST(SymbolSvg, AThinPenOfAScaledPlacementKeepsItsWidth) {
    TKindsLabel label;
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("T"), {}, {}, TQDXUnits::unCM, 0, 0);
    symbol->ScalePen(false).LineWidth(0.1f).Line(0, 0, 2, 0);
    TPlaced* placed = PlaceSymbol(label, symbol.get(), 0, 0);
    label.AddSymbol(symbol.release(), true);
    placed->SetScale(10);
    QStringList defs;
    SymbolDefs(*placed, defs);
    EXPECT_TRUE(defs.join(' ').contains(QStringLiteral("stroke-width=\"0.01\"")))
        << defs.join(' ').toStdString();
}

TEST(SymbolSvg, PathAroundTwoJoinedLinesIsOneElement) {
    TKindsLabel label;
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("P"), {}, {}, TQDXUnits::unMM, 0, 0);
    // The lines between Path(true) and Path(false) are joined and closed with Z. The arc comes
    // after the path has ended, so it is written as a second path element.
    symbol->Filled(false)
        .Path(true)
        .Line(0, 0, 2, 0)
        .Line(2, 0, 2, 3)
        .Path(false)
        .Arc(0, 0, 1, 1, 2, 0);
    TPlaced* placed = PlaceSymbol(label, symbol.get(), 0, 0);
    label.AddSymbol(symbol.release(), true);
    QStringList defs;
    SymbolDefs(*placed, defs);
    ASSERT_EQ(defs.size(), 3);
    const QString body = defs[1];
    EXPECT_TRUE(body.startsWith("<path d=\" M0 0 L2 0 L2 3 Z\"  stroke=\"#000000\" fill=\"none\""))
        << body.toStdString();
    EXPECT_FALSE(body.contains("<line"));
    EXPECT_EQ(body.count("<path"), 2);
}

TEST(SymbolSvg, ArcsOfMoreThanHalfATurnTakeTheLargeArc) {
    TKindsLabel label;
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("A"), {}, {}, TQDXUnits::unMM, 0, 0);
    // From the top through the right and the bottom to the left: three quarters.
    symbol->Arc(0, -5, 5, 0, -5, 0).Arc(0, -5, 3.5355f, -3.5355f, 5, 0);
    TPlaced* placed = PlaceSymbol(label, symbol.get(), 0, 0);
    label.AddSymbol(symbol.release(), true);
    QStringList defs;
    SymbolDefs(*placed, defs);
    ASSERT_EQ(defs.size(), 3);
    // Both arcs run clockwise, so the flag searched for tells them apart by length alone: 1 for
    // the three quarters, 0 for the quarter from the top to the right.
    EXPECT_EQ(defs[1].count(" 0 1,"), 1) << defs[1].toStdString();
    EXPECT_EQ(defs[1].count(" 0 0,"), 1) << defs[1].toStdString();
}

TEST(SymbolSvg, RenderedTurnedAndScaledInkLandsAtTheLinkPoint) {
    TKindsLabel label;
    // A line from the insert point (3, 2) to the connection point (7, 2).
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("L"), {}, {}, TQDXUnits::unMM, 3, 2);
    symbol->LineWidth(1).Line(3, 2, 7, 2).LinkPoint(7, 2);
    TPlaced* placed = PlaceSymbol(label, symbol.get(), 20000, 20000);
    label.AddSymbol(symbol.release(), true);
    placed->SetAngleRad(90);
    placed->SetScale(2);
    const TQDXBase end = placed->LinkPoint(51);
    // Turned a quarter clockwise about P + I and doubled: 8 mm straight down from (23, 22).
    EXPECT_EQ(std::pair(end.X, end.Y), (std::pair<int64_t, int64_t>(23000, 30000)));

    QStringList defs;
    const QStringList use = SymbolDefs(*placed, defs);
    // The definitions are wrapped in defs, so ink can appear only through the element that uses
    // them.
    const QImage image =
        RenderSvg(QStringList{"<defs>"} + defs + QStringList{"</defs>"} + use, 40, 40);
    ASSERT_FALSE(image.isNull());
    // Opaque ink; another test of this program's batch has its own Inked for grey images.
    const auto inked = [&image](double aX, double aY) {
        return image.pixelColor(int(aX * kPxPerMM), int(aY * kPxPerMM)).alpha() > 128;
    };
    // The first two points lie on the turned line, which runs from (23, 22) to (23, 30). The third
    // is past its end, and the last would be inked if the line had not been turned.
    EXPECT_TRUE(inked(23, 29.7));
    EXPECT_TRUE(inked(23, 25));
    EXPECT_FALSE(inked(23, 31));
    EXPECT_FALSE(inked(27, 22)) << (use + defs).join('\n').toStdString();
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// A save between the delete and its undo drops the definition no item uses any more; the undo
// brings it back with the item, so the document saves as before the delete.
TEST(Symbol, UndoOfADeleteRestoresTheDefinitionWithTheItem) {
    TKindsLabel label;
    PlaceSymbol(label, AddBoxSymbol(label), 20000, 15000);
    // The first definition always stays: a second one is the one a save can drop.
    auto second = TQDXLibSymbol::AddSymbol(QStringLiteral("Dot"), {}, {}, TQDXUnits::unMM, 0, 0);
    second->SetGuid(QStringLiteral("{5B0C-B2}"));
    second->Circle(0, 0, 2);
    TQDXLibSymbol* dot = second.get();
    label.AddSymbol(second.release(), true);
    TPlaced* placed = PlaceSymbol(label, dot, 40000, 15000);
    QByteArray before;
    label.SaveToStream(before);

    label.DeleteItem(placed, true);
    QByteArray between;
    label.SaveToStream(between);
    // Shows that the save really dropped the definition. Otherwise the equal bytes at the end
    // would not prove that the undo restored it.
    EXPECT_EQ(label.GetSymbolCount(), 1);
    label.Undo();
    QByteArray after;
    label.SaveToStream(after);
    // Comparing hex text makes a mismatch readable in the test's output.
    EXPECT_EQ(ToHex(after), ToHex(before));
}

} // namespace
} // namespace qdx::test
