/*
 * Calls the factory's static makers, and in the last test the label's own makers, and checks what
 * ends up in the document. A maker converts its arguments to base units, copies the values its
 * kind takes from the active layer and adds the item to the label, so units and layer values have
 * to be set before the call. Bad point lists, non-finite numbers and shapes beyond the range raise
 * EQDXError, and the item count must then be what it was. Cases run on a fresh label, which keeps
 * units, items and layer values from leaking between them. For items at the limits, a save, a load
 * and a second save have to give identical bytes.
 */
#include "support/visual/gui.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/point.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

using TPoints = std::vector<std::pair<int64_t, int64_t>>;

// Points are numbered from 1, so the loop runs up to and including NumPoints(). They are read in
// base units and in stored order, which makes a comparison of two lists check count, order and
// coordinates together.
TPoints PointsOf(const TQDXBaseItem& aItem) {
    TPoints points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i)
        points.emplace_back(aItem.GetPoint(i).bX(), aItem.GetPoint(i).bY());
    return points;
}

// The expected lists are in base units whatever the label's unit: 1 mm is 1000, 1 cm is 10000 and
// 1 inch is 25400, so 0.5 inch gives 12700. Makers that take a position and a size store the
// opposite corner, so x 1 and width 2 in inches give 25400 and 76200. Round shapes store their
// bounding box: centre 10000 and radius 2000 give 8000 and 12000.
TEST(FactoryTest, GivesThePointsInBaseOrLabelUnits) {
    struct TCase {
        const char* name;
        // Set on the label before the maker runs; the maker is given no unit of its own.
        TQDXUnits units;
        std::function<TQDXBaseItem*(TQDXLabelVCL&)> create;
        TPoints points;
    };
    const TCase cases[] = {
        {"base line",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 0, 0, 10000, 5000); },
         {{0, 0}, {10000, 5000}}},
        {"line in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddLine(&l, 0, 0, 1, 0.5f); },
         {{0, 0}, {25400, 12700}}},
        // Base units are never converted, whatever the label shows.
        {"base point on an inch label",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, -3, 7); },
         {{-3, 7}}},
        {"point in centimetres",
         TQDXUnits::unCM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddPoint(&l, 1.5f, 0.25f); },
         {{15000, 2500}}},
        {"base rectangle",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRectangle(&l, 0, 0, 10000, 5000); },
         {{0, 0}, {10000, 5000}}},
        {"rectangle in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddRectangle(&l, 0, 0, 1, 0.5f); },
         {{0, 0}, {25400, 12700}}},
        {"base polyline",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) {
             // The list is flat, x and y in turn, so six values make three points.
             return TQDXFactory::AddBasePolyLine(&l, {1, 2, 3, 4, 5, 6});
         },
         {{1, 2}, {3, 4}, {5, 6}}},
        {"Bezier in millimetres",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) {
             // Two points are enough for this maker, and its four values are scaled from
             // millimetres one by one.
             return TQDXFactory::AddBezier(&l, {1, 2, 3, 4});
         },
         {{1000, 2000}, {3000, 4000}}},
        {"polygon in label units, two points",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) {
             // Two points pass here, while AddBasePolygon refuses a list of the same length; the
             // two makers apply different minimums.
             return TQDXFactory::AddPolygon(&l, {1, 0, 0, 1});
         },
         {{1000, 0}, {0, 1000}}},
        {"base circle",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseCircle(&l, 10000, 10000, 2000); },
         {{8000, 8000}, {12000, 12000}}},
        {"circle on a diameter in cm",
         TQDXUnits::unCM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddCircle2P(&l, 0, 1, 2, 1); },
         {{0, 0}, {20000, 20000}}},
        {"circle through three points",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) {
             // The circle through these points has its centre at (1000, 0) and radius 1000. Its
             // box therefore starts at y -1000, above the points given.
             return TQDXFactory::AddBaseCircle3P(&l, 0, 0, 1000, 1000, 2000, 0);
         },
         {{0, -1000}, {2000, 1000}}},
        {"ellipse in millimetres",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddEllipse(&l, 10, 10, 3, 2); },
         {{7000, 8000}, {13000, 12000}}},
        {"sector on a diameter",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseSector2P(&l, 0, 0, 0, 4000, 0, 90); },
         {{-2000, 0}, {2000, 4000}}},
        {"rating marks in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddRank(&l, 1, 0, 2, 0.5f); },
         {{25400, 0}, {76200, 12700}}},
        {"base Nutri-Score",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseNutriScore(&l, 5, 6, 40000, 20000); },
         {{5, 6}, {40005, 20006}}},
        {"Nutri-Score in centimetres",
         TQDXUnits::unCM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddNutriScore(&l, 1, 1, 4, 2); },
         {{10000, 10000}, {50000, 30000}}},
        {"flowchart shape in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) {
             return TQDXFactory::AddFlow(&l, 0, 0, 1, 0.5f, TQDXFlowType::ftDocument);
         },
         {{0, 0}, {25400, 12700}}},
        {"base rich text",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRichText(&l, 5, 6, 40000, 20000); },
         {{5, 6}, {40005, 20006}}},
        {"rich text in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddRichText(&l, 1, 0, 2, 0.5f); },
         {{25400, 0}, {76200, 12700}}},
        {"arc's square box",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddArc(&l, 5, 5, 2, 0, 1); },
         {{3000, 3000}, {7000, 7000}}},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        // The unit must be in place before create, as the conversion takes place during that call.
        label.SetUnits(c.units);
        TQDXBaseItem* item = c.create(label);
        EXPECT_EQ(PointsOf(*item), c.points) << c.name;
        EXPECT_EQ(label.GetItemsCount(), 1) << c.name;
        // The item has to go into the document itself and not among the label's preview items.
        EXPECT_FALSE(label.GetPreviewCount() > 0) << c.name;
    }
}

// The layer differs from an item's defaults in every value, so that each copied one shows.
TEST(FactoryTest, CopiesOnlyTheKindsLayerValues) {
    // The colour is expected from the layer for every case here, the pen width only where penWidth
    // is true, and the line type for none.
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TQDXLabelVCL&)> create;
        // False means that the item keeps the default pen width although the layer has another
        // one.
        bool penWidth;
    };
    const TCase cases[] = {
        {"point", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, 0, 0); }, false},
        {"point in label units", [](TQDXLabelVCL& l) { return TQDXFactory::AddPoint(&l, 0, 0); },
         false},
        {"line", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 0, 0, 1, 1); }, true},
        {"line in label units",
         [](TQDXLabelVCL& l) { return TQDXFactory::AddLine(&l, 0, 0, 1, 1); }, true},
        {"arrow line",
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArrowLine(&l, 0, 0, 1, 1); }, true},
        {"arrow line in label units",
         [](TQDXLabelVCL& l) { return TQDXFactory::AddArrowLine(&l, 0, 0, 1, 1); }, true},
        {"dimension",
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDimRadial1(&l, 0, 0, 1000, 0); }, true},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        // The values are read from the active layer when the item is made, so they are all set
        // before create.
        TQDXLayer& layer = *label.GetActiveLayer();
        layer.SetColor(0xFF123456);
        layer.SetPenWidth(0.7f);
        layer.SetLineType(TQDLineType::ii0505);
        layer.SetUnderline(true);
        layer.SetFill(false);
        // A second label with an untouched layer supplies the default pen width. Reading it from a
        // point, rather than writing it as a number, lets the test follow a change of that
        // default.
        TQDXLabelVCL plain;
        const float defaultPen =
            plain.CreateItemOfType(TQDXItemType::itPoint, false)->GetPenWidth();
        // If the default were 0.7 as well, a copied and an uncopied pen width would look the same
        // and the point cases would prove nothing.
        ASSERT_NE(defaultPen, 0.7f);

        TQDXBaseItem* item = c.create(label);
        EXPECT_EQ(item->GetColor(), 0xFF123456u) << c.name;
        EXPECT_FLOAT_EQ(item->GetPenWidth(), c.penWidth ? 0.7f : defaultPen) << c.name;
        // Items that are not a TQDXLine skip this check. For those that are, the layer's ii0505
        // must not come through: the line stays solid.
        if (auto* line = dynamic_cast<TQDXLine*>(item)) {
            EXPECT_EQ(line->LineType(), TQDLineType::iiSolid) << c.name;
        }
    }
}

TEST(FactoryTest, FlowsTakeTheirKindAndTheLayersFontAndLinksItsStroke) {
    TQDXLabelVCL label;
    TQDXLayer& layer = *label.GetActiveLayer();
    layer.SetColor(0xFF123456);
    layer.SetBackColor(0xFF654321);
    layer.SetPenWidth(0.7f);
    layer.SetFontName(QStringLiteral("DejaVu Serif"));
    layer.SetFontHeight(7);
    layer.SetFontColor(0xFF00FF00);
    layer.SetBold(true);
    layer.SetItalic(true);
    layer.SetUnderline(true);
    // Made after the layer is filled in, since the flow takes colours, pen and font from it at
    // this moment. The kind comes from the argument.
    TQDXFlow* flow = TQDXFactory::AddBaseFlow(&label, 0, 0, 20000, 10000, TQDXFlowType::ftEnd);
    EXPECT_EQ(flow->FlowType(), TQDXFlowType::ftEnd);
    EXPECT_EQ(flow->GetColor(), 0xFF123456u);
    EXPECT_EQ(flow->GetBackColor(), 0xFF654321u);
    EXPECT_FLOAT_EQ(flow->GetPenWidth(), 0.7f);
    EXPECT_EQ(flow->GetFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_FLOAT_EQ(flow->GetFontHeight(), 7);
    EXPECT_EQ(flow->GetFontColor(), 0xFF00FF00u);
    EXPECT_TRUE(flow->GetBold());
    EXPECT_TRUE(flow->GetItalic());
    EXPECT_FALSE(flow->GetUnderline()) << "the layer's underline stays with the layer";

    // Placed to the right of the first flow with the same top. With millimetres as the label unit
    // it spans 40000 to 60000 across and 0 to 10000 down, level with the first one's 0 to 10000.
    TQDXFlow* other = TQDXFactory::AddFlow(&label, 40, 0, 20, 10, TQDXFlowType::ftProcess);
    // The link names its ends by item id, so both flows have to be in the label before it is made.
    TQDXLink* link = TQDXFactory::AddBaseLink(&label, flow->InID(), other->InID(), 7, 15,
                                              TQDLinkType::ltLeftRightTopBottom);
    EXPECT_EQ(link->GetColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(link->GetPenWidth(), 0.7f);
    EXPECT_EQ(link->LinkType(), TQDLinkType::ltLeftRightTopBottom);
    // FromItem and ToItem give the ends as IQDXLink, so the flows are cast to that interface
    // before the pointers are compared. The order matters too: the first id is the start and the
    // second the end.
    EXPECT_EQ(link->FromItem(), dynamic_cast<IQDXLink*>(flow));
    EXPECT_EQ(link->ToItem(), dynamic_cast<IQDXLink*>(other));
    // Both ends level: the elbow is routed straight.
    EXPECT_EQ(link->GetNumLinkPoints(), 0);
    EXPECT_EQ(label.GetItemsCount(), 3);
}

// Calls the check directly with bare counts, so its limits and the order of its tests can be seen
// without a label. The minimum is tested before evenness: 5 values with a minimum of 6 report too
// few points, while 7 pass the minimum and then fail as an odd number.
TEST(FactoryTest, PointListsAreCheckedBeforeAnythingIsMade) {
    struct TCase {
        // Counts single coordinates, not points: 4 stands for two points.
        std::size_t count;
        // Also in coordinates, so 6 means three points. Zero sets no lower bound, and then even an
        // empty list is accepted.
        std::size_t minimum;
        const char* error; // nullptr: accepted
    };
    const TCase cases[] = {
        {5, 0, "Need even number of values"},
        {4, 0, nullptr}, // the label-unit polygon: two points
        {4, 6, "Polygon needs at leat three points"},
        {5, 6, "Polygon needs at leat three points"},
        {7, 6, "Need even number of values"},
        {6, 6, nullptr},
        {0, 0, nullptr},
    };
    for (const TCase& c : cases) {
        const auto check = [&] { TQDXFactory::CheckPointValues(c.count, c.minimum); };
        if (c.error == nullptr) {
            EXPECT_NO_THROW(check()) << c.count << " of " << c.minimum;
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW because the message matters: it tells which
        // of the two tests refused the list.
        try {
            check();
            ADD_FAILURE() << c.count << " of " << c.minimum << " passed";
        } catch (const EQDXError& e) {
            // The whole text is compared, so any change to the message has to be made here as
            // well.
            EXPECT_EQ(e.Text(), QString::fromUtf8(c.error));
        }
    }
}

// The kinds are held as TQDX2DItem, the base through which line colour, back colour and pen width
// are read alike. Several use boxes of one unit, as only the copied values count here and not the
// geometry.
TEST(FactoryTest, ShapesTakeTheLayersFillAndSectorsTheirAngles) {
    TQDXLabelVCL label;
    TQDXLayer& layer = *label.GetActiveLayer();
    layer.SetColor(0xFF123456);
    layer.SetBackColor(0xFF654321);
    layer.SetPenWidth(0.7f);
    // Three points, the fewest AddBasePolygon takes. The order of this list matters further down,
    // where the sector is fetched by its index.
    TQDX2DItem* items[] = {TQDXFactory::AddBasePolygon(&label, {0, 0, 1, 0, 1, 1}),
                           TQDXFactory::AddBaseRectangle(&label, 0, 0, 1, 1),
                           TQDXFactory::AddBaseEllipse(&label, 0, 0, 1, 1),
                           TQDXFactory::AddBaseSector(&label, 0, 0, 1000, 30, 45),
                           TQDXFactory::AddBaseRank(&label, 0, 0, 1, 1),
                           TQDXFactory::AddRank(&label, 0, 0, 1, 1),
                           TQDXFactory::AddBaseNutriScore(&label, 0, 0, 1, 1),
                           TQDXFactory::AddNutriScore(&label, 0, 0, 1, 1)};
    for (TQDX2DItem* item : items) {
        EXPECT_EQ(item->GetColor(), 0xFF123456u) << Ord(item->ItemType());
        EXPECT_EQ(item->GetBackColor(), 0xFF654321u) << Ord(item->ItemType());
        EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.7f) << Ord(item->ItemType());
    }
    // The static cast is unchecked and relies on AddBaseSector being the fourth entry. Inserting
    // an item before it means changing this index.
    auto* sector = static_cast<TQDXSector*>(items[3]);
    EXPECT_FLOAT_EQ(sector->StartAngle(), 30);
    // The last argument is a sweep and not an end angle: 30 and 45 describe a sector that ends at
    // 75.
    EXPECT_FLOAT_EQ(sector->SweepAngle(), 45);
}

// The layer's font reaches the rich text's base format, so the parsed runs carry it.
TEST(FactoryTest, RichTextTakesTheLayersBoxAndFontIntoItsBaseFormat) {
    TQDXLabelVCL label;
    TQDXLayer& layer = *label.GetActiveLayer();
    layer.SetColor(0xFF123456);
    layer.SetBackColor(0xFF654321);
    layer.SetPenWidth(0.7f);
    layer.SetFontName(QStringLiteral("Liberation Serif"));
    // Comes back as FontSize 3500 in the parsed format, which counts in thousandths of the layer's
    // height unit.
    layer.SetFontHeight(3.5f);
    layer.SetFontColor(0xFF00AA00);
    layer.SetBold(true);
    layer.SetItalic(true);
    // Runs the same checks on the maker in base units and on the one in label units, so that
    // neither can miss a layer value the other copies.
    for (TQDXRichText* rich : {TQDXFactory::AddBaseRichText(&label, 0, 0, 1000, 1000),
                               TQDXFactory::AddRichText(&label, 0, 0, 1, 1)}) {
        EXPECT_EQ(rich->GetColor(), 0xFF123456u);
        EXPECT_EQ(rich->GetBackColor(), 0xFF654321u);
        EXPECT_FLOAT_EQ(rich->GetPenWidth(), 0.7f);
        // The text is set after the item was made, so the run can only get the font if the maker
        // stored it in the base format and not just in existing runs.
        rich->SetText(QStringLiteral("run"));
        // Plain text without formatting gives a single run. This is an assertion because the next
        // statement reads element 0.
        ASSERT_EQ(rich->ParsedSegments().size(), 1u);
        // A run does not hold its font; it holds an index into the item's list of formats.
        const TRichTextFormat& format =
            rich->Formats()[static_cast<size_t>(rich->ParsedSegments()[0].FormatIdx)];
        EXPECT_EQ(format.FontName, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(format.FontSize, 3500);
        EXPECT_EQ(format.FontColor, 0xFF00AA00u);
        EXPECT_TRUE(format.Bold);
        EXPECT_TRUE(format.Italic);
        EXPECT_FALSE(format.Underline);
    }
}

// The first two lists have an odd number of values, 5 and 3. The third is even but has only two
// points, which is below the polygon's minimum of three.
TEST(FactoryTest, BadPointListsMakeNothing) {
    TQDXLabelVCL label;
    EXPECT_THROW(TQDXFactory::AddBasePolyLine(&label, {1, 2, 3, 4, 5}), EQDXError);
    EXPECT_THROW(TQDXFactory::AddBezier(&label, {1, 2, 3}), EQDXError);
    EXPECT_THROW(TQDXFactory::AddBasePolygon(&label, {0, 0, 1, 1}), EQDXError);
    // Checked once after the three refusals, so an item left behind by any of them would show.
    EXPECT_EQ(label.GetItemsCount(), 0);
}

// Each case has a single NaN or infinity among otherwise usable arguments, so the refusal can be
// put down to that value. Centres, sizes, list entries and angles all have to be covered, with one
// common message.
TEST(FactoryTest, NumbersThatAreNotFiniteMakeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, std::function<void(TQDXLabelVCL&)>> cases[] = {
        {"arc start", [&](TQDXLabelVCL& l) { TQDXFactory::AddBaseArc(&l, 0, 0, 1000, nan, 90); }},
        {"arc end", [&](TQDXLabelVCL& l) { TQDXFactory::AddArc(&l, 1, 1, 1, 0, inf); }},
        {"sector start",
         [&](TQDXLabelVCL& l) { TQDXFactory::AddBaseSector(&l, 0, 0, 1000, nan, 45); }},
        {"sector sweep",
         [&](TQDXLabelVCL& l) { TQDXFactory::AddBaseSector3P(&l, 0, 0, 9, 0, 0, 9, 0, -inf); }},
        {"circle centre", [&](TQDXLabelVCL& l) { TQDXFactory::AddCircle(&l, nan, 1, 1); }},
        {"rectangle height", [&](TQDXLabelVCL& l) { TQDXFactory::AddRectangle(&l, 1, 1, 1, inf); }},
        {"polyline point",
         [&](TQDXLabelVCL& l) {
             // The bad value sits in the second point, after a good first one, so a polyline added
             // before its whole list was checked would be caught by the item count.
             TQDXFactory::AddPolyLine(&l, {0, 0, nan, 1});
         }},
        {"dimension angle",
         [&](TQDXLabelVCL& l) { TQDXFactory::AddBaseDimRadial1(&l, 0, 0, 1000, nan); }},
    };
    for (const auto& [name, make] : cases) {
        TQDXLabelVCL label;
        try {
            make(label);
            ADD_FAILURE() << name << " was made";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), "A coordinate, size or angle is not a finite number") << name;
        }
        // A throw alone is not enough: an item added before the check would still be in the label.
        EXPECT_EQ(label.GetItemsCount(), 0) << name;
    }
    // The sector's own setters keep the angles they had.
    TQDXLabelVCL label;
    // Unlike the makers, the setters below ignore a non-finite angle without throwing; an
    // exception here would fail the test.
    TQDXSector* sector = TQDXFactory::AddBaseSector(&label, 0, 0, 1000, 30, 45);
    sector->SetAngleStart(nan);
    sector->SetAngleGap(inf);
    EXPECT_FLOAT_EQ(sector->StartAngle(), 30);
    EXPECT_FLOAT_EQ(sector->SweepAngle(), 45);
}

// Two limits apply: coordinates reach from -2 * kHalf to 2 * kHalf inclusive, and a rectangle or
// ellipse may be at most 2^31 - 1 units wide or high. The refused cases go just past one of them
// or far beyond, and the accepted ones below touch them.
TEST(FactoryTest, ShapesBeyondTheCoordinateRangeOrTheSizesMakeNothing) {
    constexpr int64_t kHalf = 500'000'000'000; // half the coordinate range
    // Held as int64_t so that kTall + 1 is really 2^31 and does not wrap. For the ellipse, kTall /
    // 2 + 1 is 1073741824, and twice that half width is again 2^31.
    constexpr int64_t kTall = std::numeric_limits<int32_t>::max();
    // The three points almost in line rise by 1 over a half chord of 5e11, so the radius is about
    // (5e11 * 5e11 + 1) / 2, or 1.25e23. That is beyond the range and beyond int64_t too, although
    // each point given is well inside.
    const std::pair<const char*, std::function<void(TQDXLabelVCL&)>> refused[] = {
        {"circle through points almost in line",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseCircle3P(&l, -kHalf, 0, 0, 1, kHalf, 0); }},
        {"arc through points almost in line",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseArc(&l, -kHalf, 0, 0, 1, kHalf, 0); }},
        {"sector through points almost in line",
         [](TQDXLabelVCL& l) {
             // The points define the circle and the last two arguments are the angles; the angles
             // are ordinary here, so only the radius can cause the refusal.
             TQDXFactory::AddBaseSector3P(&l, -kHalf, 0, 0, 1, kHalf, 0, 0, 90);
         }},
        {"circle past the edge",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseCircle(&l, kHalf, 0, kHalf + 1); }},
        {"arc past the edge",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseArc(&l, 0, kHalf, 2 * kHalf, 0, 90); }},
        {"rectangle 2^31 high",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseRectangle(&l, 0, 0, 1000, kTall + 1); }},
        {"ellipse 2^31 wide",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseEllipse(&l, 0, 0, kTall / 2 + 1, 10); }},
        {"line past the edge",
         [](TQDXLabelVCL& l) { TQDXFactory::AddBaseLine(&l, 0, 0, 2 * kHalf + 1, 0); }},
        {"huge radius",
         [](TQDXLabelVCL& l) {
             // Twice this radius does not fit in int64_t. The maker has to refuse it all the same,
             // and not be misled by a size that wrapped round.
             TQDXFactory::AddBaseCircle(&l, 0, 0, std::numeric_limits<int64_t>::max());
         }},
    };
    for (const auto& [name, make] : refused) {
        TQDXLabelVCL label;
        try {
            make(label);
            ADD_FAILURE() << name << " was made";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), "The item would reach beyond the coordinate range") << name;
        }
        EXPECT_EQ(label.GetItemsCount(), 0) << name;
    }

    // Just inside, each is made and read back as it was saved.
    TQDXLabelVCL label;
    // The height is exactly 2^31 - 1, one less than the refused rectangle.
    TQDXFactory::AddBaseRectangle(&label, 0, 0, 1000, kTall);
    // kTall / 2 rounds down to 1073741823, so the diameter is 2147483646 and still fits.
    TQDXFactory::AddBaseCircle(&label, kHalf, 0, kTall / 2);
    // The centre is 1000 to the right of the range's left end and the radius is 1000, so the box
    // touches the end without passing it.
    TQDXFactory::AddBaseArc(&label, -2 * kHalf, 0, -2 * kHalf + 1000, 1000, -2 * kHalf + 2000, 0);
    TQDXFactory::AddBaseArc(&label, 0, 0, 1, 1, 2, 2); // in line: the empty arc, as before
    // Runs from one end of the range to the other, so both ends are inclusive.
    TQDXFactory::AddBaseLine(&label, -2 * kHalf, 0, 2 * kHalf, 0);
    // The empty arc counts as an item as well; loading and comparing would say little if one of
    // the five were missing.
    ASSERT_EQ(label.GetItemsCount(), 5);
    QByteArray saved;
    label.SaveToStream(saved);
    TQDXLabelVCL loaded;
    ASSERT_NO_THROW(loaded.LoadFromStream(saved));
    QByteArray again;
    loaded.SaveToStream(again);
    // Comparing the bytes covers every saved value at once, including those no getter here reads.
    EXPECT_EQ(again, saved);
}

// What the editor's drawing tools make, through the label's makers, at the edge of the
// coordinate range: each is made and saves and reloads byte for byte, or is refused with the
// document and its undo history as they were.
TEST(FactoryTest, EachMakerAtTheRangeEdgeMakesAReadableItemOrNothing) {
    qdx::test::UseGui();
    constexpr int64_t kEdge = kMaxCoord;
    struct TCase {
        const char* name;
        // Takes the base label, where these makers are declared; the loop passes it a
        // TQDXLabelVCL.
        std::function<TQDXBaseItem*(TQDXBaseLabel&)> make;
        // Chooses the branch below: true expects an item that survives a reload, false expects the
        // exception and an unchanged document.
        bool made;
    };
    const TCase cases[] = {
        {"line to the edge", [](TQDXBaseLabel& l) { return l.AddBaseLine(0, 0, kEdge, 0); }, true},
        {"rectangle to the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseRectangle(kEdge - 1000, 0, 1000, 1000); }, true},
        {"rectangle past the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseRectangle(kEdge - 1000, 0, 1001, 1000); }, false},
        {"polyline to the edge",
         [](TQDXBaseLabel& l) {
             // Both coordinates of the last point lie on the edge, which is still allowed.
             return l.AddBasePolyLine({0, 0, kEdge, kEdge});
         },
         true},
        {"polyline past the edge",
         [](TQDXBaseLabel& l) {
             return l.AddBasePolyLine({0, 0, kEdge + 1, 0});
         },
         false},
        {"polygon past the edge",
         [](TQDXBaseLabel& l) {
             // Passes the negative end, so the lower limit is checked as well as the upper one.
             return l.AddBasePolygon({0, 0, 10, 0, 0, -kEdge - 1});
         },
         false},
        {"bezier past the edge",
         [](TQDXBaseLabel& l) {
             // Only the third of the four points is out of range while both ends are inside, so
             // every point in the list counts and not just the ends.
             return l.AddBaseBezier({0, 0, 5, 5, 10, kEdge + 1, 20, 0});
         },
         false},
        {"rich text to the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseRichText(kEdge - 5000, 0, 5000, 5000); }, true},
        {"rich text past the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseRichText(kEdge - 5000, 0, 5001, 5000); }, false},
        {"text near the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseText(kEdge - 1'000'000, kEdge - 1'000'000); },
         true},
        // What a kind places from its content stops at the range's end.
        {"text growing past the edge", [](TQDXBaseLabel& l) { return l.AddBaseText(kEdge, kEdge); },
         true},
        {"barcode near the edge",
         [](TQDXBaseLabel& l) {
             return l.AddBaseBarcode(kEdge - 1'000'000, 0, QByteArrayLiteral("123456"),
                                     TQDXBarType::btCODE39);
         },
         true},
        {"barcode growing past the edge",
         [](TQDXBaseLabel& l) {
             // The start leaves 1000 units, 1 mm, for the whole code, against 1000000 in the case
             // before. It is made nevertheless, because the width comes from the content and not
             // from the caller.
             return l.AddBaseBarcode(kEdge - 1000, 0, QByteArrayLiteral("123456"),
                                     TQDXBarType::btCODE39);
         },
         true},
        {"QR code growing past the edge",
         [](TQDXBaseLabel& l) {
             // The same for the height: the code starts 1000 units before the lower end of the
             // range.
             return l.AddBaseQRCode(0, kEdge - 1000, QStringLiteral("QRCode"));
         },
         true},
        {"flow shape past the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseFlow(0, kEdge, 1000, 1, TQDXFlowType::ftProcess); },
         false},
        {"table past the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseTable(-kEdge, 0, -1, 1000); }, false},
        {"dimension to the edge",
         [](TQDXBaseLabel& l) {
             return l.AddBaseDim(kEdge - 20000, 0, kEdge - 10000, 0, kEdge - 15000, 5000);
         },
         true},
        {"dimension whose lines pass the edge",
         [](TQDXBaseLabel& l) {
             // None of the coordinates given passes the edge, the largest being kEdge itself. The
             // refusal comes from the lines the dimension places around them, so checking the
             // arguments alone would not be enough.
             return l.AddBaseDim(0, kEdge - 1000, 10000, kEdge - 1000, 5000, kEdge);
         },
         false},
        {"sector past the edge",
         [](TQDXBaseLabel& l) { return l.AddBaseSector(0, kEdge - 10, 11, 0, 360); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQDXLabelVCL label;
        // Gives the document some content and one undo step, so that a refusal which damages
        // either can be noticed.
        label.AddBaseLine(0, 0, 1000, 1000);
        QByteArray before;
        label.SaveToStream(before);
        // Closes the line's step. Without it, changes made by the next call could join that step,
        // and the single undo below would no longer tell the two apart.
        label.SealUndo();
        if (!c.made) {
            try {
                c.make(label);
                ADD_FAILURE() << "made";
            } catch (const EQDXError& e) {
                EXPECT_EQ(e.Text(), "The item would reach beyond the coordinate range");
            }
            QByteArray after;
            label.SaveToStream(after);
            // Comparing the saved bytes also finds changes that leave the number of items the
            // same.
            EXPECT_EQ(after, before);
            // One undo takes back the line made before: the refusal left no step of its own.
            label.Undo();
            // Had the refused call recorded a step, Undo would have taken back that one and the
            // line would still be here, giving a count of 1.
            EXPECT_EQ(label.GetItemsCount(), 0);
            continue;
        }
        // The maker runs once, inside the assertion, and its item stays in the label next to the
        // first line, so both are saved.
        ASSERT_NE(c.make(label), nullptr);
        QByteArray saved;
        label.SaveToStream(saved);
        TQDXLabelVCL loaded;
        ASSERT_NO_THROW(loaded.LoadFromStream(saved));
        QByteArray again;
        loaded.SaveToStream(again);
        // For text or codes cut at the edge, this also shows that the corner which was stored
        // comes out the same after loading, and does not move with each save.
        EXPECT_EQ(again, saved);
    }
}

} // namespace

} // namespace qdx::vcl
