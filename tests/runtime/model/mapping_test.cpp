/*
 * Checks the map settings of a label: range checks, the grid of tiles that LoadMap lays out, the
 * request addresses of the providers, and the scale that a loaded map leaves pending. LoadMap
 * takes the centre as text, builds the tiles and sets the loading flag, which blocks further loads
 * until SetLoading(false). The pending scale can be read repeatedly through ScaleForPaper, while
 * ApplyScale uses it up.
 */
#include "label_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

// Turns an expected exception into its text so that it can be compared in one line. A call that
// does not throw gives a text that matches no expected message, and an exception of another kind
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& aCall) {
    try {
        aCall();
    } catch (const EQDXError& e) {
        return e.Text().toStdString();
    }
    return "no exception";
}

} // namespace

TEST(Mapping, Defaults) {
    TQDXMapping m;
    EXPECT_EQ(m.Provider(), TQDXMapProvider::mpOpenStreetMap);
    EXPECT_EQ(m.Zoom(), 1);
    EXPECT_TRUE(m.ShowCenter());
    EXPECT_FALSE(m.Loading());
    EXPECT_EQ(m.GetNumTiles(), 0);
    EXPECT_EQ(m.PendingScale(), 0);
}

// A refused value is reported with two decimals for degrees and leaves the stored one unchanged.
TEST(Mapping, RangeErrorsCarryTheirTexts) {
    TQDXMapping m;
    EXPECT_EQ(ErrorOf([&] { m.SetLatitude(91); }),
              "Latitude must be between -90 and 90 degrees. Value: 91.00");
    EXPECT_EQ(ErrorOf([&] { m.SetLongitude(-180.5); }),
              "Longitude must be between -180 and 180 degrees. Value: -180.50");
    EXPECT_EQ(ErrorOf([&] { m.SetZoom(21); }), "Zoom must be between 0 and 20. Value: 21");
    // With no tiles, the last valid index is 0 - 1, hence the range 0..-1 in the text.
    EXPECT_EQ(ErrorOf([&] { m.GetTile(0); }), "Index 0 out of range (0..-1)");
    EXPECT_EQ(m.Latitude(), 0);
    EXPECT_EQ(m.Zoom(), 1);
}

// At zoom 0 the world is a single tile. A picture of 300 by 200 pixels gets five columns and three
// rows, numbered row by row, so i / 5 is the row. Columns wrap around the world and repeat that
// tile, while the rows above and below it lie off the map and have no address.
TEST(Mapping, TileGridAtZoomZero) {
    TQDXMapping m;
    m.SetZoom(0);
    ASSERT_TRUE(m.LoadMap("0", "0", 300, 200));
    ASSERT_EQ(m.GetNumTiles(), 15);
    for (int i = 0; i < 15; ++i) {
        const TQDXTileInfo t = m.GetTile(i);
        if (i / 5 == 1)
            EXPECT_EQ(t.URL, "https://tile.openstreetmap.org/0/0/0.png") << i;
        else
            EXPECT_TRUE(t.URL.isEmpty()) << i;
    }
    // The centre tile sits so that the map centre is the picture centre.
    EXPECT_EQ(m.GetTile(7).X, 150 - 128);
    // Tile 7 is in the middle, and the centre 0, 0 lies at its pixel 128, 128. Its corner is
    // therefore at 22, -28, and tile 0 starts two tiles further left, at -490.
    EXPECT_EQ(m.GetTile(7).Y, 100 - 128);
    EXPECT_EQ(m.GetTile(0).X, 150 - 2 * 256 - 128);
    EXPECT_THROW(m.GetTile(15), ERangeError);
    // One pixel at zoom 0 on the equator covers this many metres, the circumference divided by
    // 256.
    EXPECT_NEAR(m.PendingScale(), 156543.03392, 1e-6);
    EXPECT_EQ(m.Center().UTM_Zone, 31);
}

// Longitude 179.9 at zoom 3 falls in column 359.9 / 360 * 8 = 7.998, so 7, the last one. Its
// eastern neighbour has to be 0 because column 8 does not exist.
TEST(Mapping, ColumnsWrapEastOf180) {
    TQDXMapping m;
    m.SetZoom(3);
    ASSERT_TRUE(m.LoadMap("10", "179,9", 256, 256));
    // Three columns: 6, 7, then 0 east of the date line.
    ASSERT_EQ(m.GetNumTiles(), 9);
    EXPECT_TRUE(m.GetTile(3).URL.endsWith("/3/6/3.png"));
    EXPECT_TRUE(m.GetTile(4).URL.endsWith("/3/7/3.png"));
    EXPECT_TRUE(m.GetTile(5).URL.endsWith("/3/0/3.png"));
}

// Text that cannot be read raises, while a readable centre outside the range only returns false.
// In both cases the loading flag stays off, so a later load is not blocked.
TEST(Mapping, LoadMapReadsDecimalCommasOnly) {
    TQDXMapping m;
    EXPECT_EQ(ErrorOf([&] { m.LoadMap("40.5", "-3,7", 100, 100); }),
              "error reading geographic coordinates");
    EXPECT_FALSE(m.Loading());
    EXPECT_TRUE(m.LoadMap("40,5", "-3,7", 100, 100));
    EXPECT_TRUE(m.Loading());
    EXPECT_DOUBLE_EQ(m.Latitude(), 40.5);
    // While the picture is being composed a second load changes nothing.
    EXPECT_FALSE(m.LoadMap("10", "10", 100, 100));
    EXPECT_DOUBLE_EQ(m.Latitude(), 40.5);
    // LoadMap does not clear the flag itself. Without this call the next load would return false
    // for being busy, not for its latitude.
    m.SetLoading(false);
    // A centre out of range: no exception, no load.
    EXPECT_FALSE(m.LoadMap("95", "0", 100, 100));
    EXPECT_FALSE(m.Loading());
}

// Column 7, row 9 and zoom 5 all differ, so a swapped pair shows up; the ESRI address, for one,
// puts the row before the column. A provider without a WMTS service gives an empty WMTS address,
// and the two IGN ones answer GetTileURL with the OpenStreetMap tile.
TEST(Mapping, RequestOfEachProvider) {
    struct Case {
        TQDXMapProvider provider;
        const char* tile;
        const char* wmts;
    } cases[] = {
        {TQDXMapProvider::mpOpenStreetMap, "https://tile.openstreetmap.org/5/7/9.png", ""},
        {TQDXMapProvider::mpCartoDB, "https://basemaps.cartocdn.com/light_all/5/7/9.png", ""},
        {TQDXMapProvider::mpCartoDark, "https://basemaps.cartocdn.com/dark_all/5/7/9.png", ""},
        {TQDXMapProvider::mpCartoVoyager,
         "https://basemaps.cartocdn.com/rastertiles/voyager/5/7/9.png", ""},
        {TQDXMapProvider::mpESRI,
         "https://server.arcgisonline.com/ArcGIS/rest/services/World_Street_Map/MapServer/tile/5/9/"
         "7",
         ""},
        {TQDXMapProvider::mpOpenTopo, "https://tile.opentopomap.org/5/7/9.png", ""},
        {TQDXMapProvider::mpHereMapsSatellite, "https://tile.openstreetmap.org/5/7/9.png", ""},
        {TQDXMapProvider::mpGoogleRoad, "https://mt2.google.com/vt/lyrs=m&hl=es&x=7&y=9&z=5&key=K1",
         ""},
        {TQDXMapProvider::mpGoogleSatellite,
         "https://mt2.google.com/vt/lyrs=s&hl=es&x=7&y=9&z=5&key=K1", ""},
        {TQDXMapProvider::mpGoogleTerrain,
         "https://mt2.google.com/vt/lyrs=p&hl=es&x=7&y=9&z=5&key=K1", ""},
        {TQDXMapProvider::mpGoogleHybrid,
         "https://mt2.google.com/vt/lyrs=y&hl=es&x=7&y=9&z=5&key=K1", ""},
        {TQDXMapProvider::mpSIGPAC,
         "https://sigpac.mapa.gob.es/sdg/wmts?layer=ortofotos&style=default&tilematrixset=EPSG3857&"
         "time=&Service=WMTS&Request=GetTile&Version=1.0.0&Format=image%2Fpng&TileMatrix=5&"
         "TileCol=7&TileRow=9",
         "https://sigpac.mapa.gob.es/sdg/wmts?layer=ortofotos&style=default&tilematrixset=EPSG3857&"
         "time=&Service=WMTS&Request=GetTile&Version=1.0.0&Format=image%2Fpng&TileMatrix=5&"
         "TileCol=7&TileRow=9"},
        {TQDXMapProvider::mpIGNBase, "https://tile.openstreetmap.org/5/7/9.png",
         "https://www.ign.es/wmts/ign-base?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&"
         "LAYER=IGNBaseTodo&STYLE=default&FORMAT=image%2Fpng&TILEMATRIXSET=GoogleMapsCompatible&"
         "TILEMATRIX=5&TILEROW=9&TILECOL=7"},
        {TQDXMapProvider::mpIGNPNOA, "https://tile.openstreetmap.org/5/7/9.png",
         "https://www.ign.es/wmts/pnoa-ma?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&"
         "LAYER=OI.OrthoimageCoverage&STYLE=default&FORMAT=image%2Fpng&"
         "TILEMATRIXSET=GoogleMapsCompatible&TILEMATRIX=5&TILEROW=9&TILECOL=7"},
    };
    TQDXMapping m;
    m.SetMapApi("K1");
    // Fixes the choice among the numbered Google hosts, so that the expected address always begins
    // with mt2.
    m.SetServerChooser([] { return 2; });
    for (const auto& c : cases) {
        m.SetProvider(c.provider);
        EXPECT_EQ(m.GetTileURL(7, 9, 5).toStdString(), c.tile);
        EXPECT_EQ(m.GetWMTSURL(7, 9, 5).toStdString(), c.wmts);
    }
}

// The key is percent-encoded as a single value. Left as it is, its & would end the key and its z=0
// would become a second zoom parameter.
TEST(Mapping, KeyCannotAddParameters) {
    TQDXMapping m;
    m.SetProvider(TQDXMapProvider::mpGoogleRoad);
    m.SetServerChooser([] { return 0; });
    m.SetMapApi("k&z=0/../x?y#");
    EXPECT_EQ(m.GetTileURL(1, 2, 3).toStdString(),
              "https://mt0.google.com/vt/lyrs=m&hl=es&x=1&y=2&z=3&key=k%26z%3D0%2F..%2Fx%3Fy%23");
}

TEST(Mapping, ScaleForPaper) {
    TQDXMapping m;
    EXPECT_EQ(m.ScaleForPaper(210000), 0); // nothing pending
    m.SetZoom(0);
    ASSERT_TRUE(m.LoadMap("0", "0", 256, 256));
    // 156543.03392 m a pixel at 96 dpi: round(156543.03392 * 96 * 1e6 / 25400), whatever the paper.
    EXPECT_EQ(m.ScaleForPaper(210000), 591658711);
    // Asking for the scale does not use it up, so the second call still has an answer.
    EXPECT_EQ(m.ScaleForPaper(2970000), 591658711);
}

// The copy takes what the user can set, including the centre that LoadMap read from text. The
// tiles and the loading flag belong to the load in progress and stay behind, so the copy is free
// to load its own map.
TEST(Mapping, AssignCopiesSettingsNotWorkingState) {
    TQDXMapping a, b;
    a.SetZoom(0);
    a.SetMapApi("key");
    a.SetProvider(TQDXMapProvider::mpESRI);
    a.SetShowCenter(false);
    ASSERT_TRUE(a.LoadMap("10", "20", 100, 100));
    b.Assign(a);
    EXPECT_EQ(b.Provider(), TQDXMapProvider::mpESRI);
    EXPECT_DOUBLE_EQ(b.Latitude(), 10);
    EXPECT_DOUBLE_EQ(b.Longitude(), 20);
    EXPECT_EQ(b.Zoom(), 0);
    EXPECT_EQ(b.MapApi(), "key");
    EXPECT_FALSE(b.ShowCenter());
    EXPECT_EQ(b.GetNumTiles(), 0);
    EXPECT_FALSE(b.Loading());
}

// At zoom 17 on the equator a pixel is 1.19433 m: at 96 dpi that is a scale of 1:4514.
TEST(Mapping, ApplyScaleSetsTheDrawingScaleOnce) {
    // Only a drawing takes over the map's scale. In labelling mode the drawing scale stays at 1,
    // but the pending scale is cleared all the same.
    for (const auto& [mode, expected] :
         {std::pair{TQDXEditorMode::emDrawing, 4514}, std::pair{TQDXEditorMode::emLabelling, 1}}) {
        qdx::test::TTestLabel label;
        label.SetEditorModeField(mode);
        TQDXMapping& map = *label.Mapping();
        map.SetZoom(17);
        ASSERT_TRUE(map.LoadMap("0", "0", 256, 256));
        map.ApplyScale();
        EXPECT_EQ(label.Measure()->DrawScale(), expected);
        EXPECT_EQ(map.PendingScale(), 0);
        // Put back to 1 so that a second application would show up as 4514.
        label.Measure()->SetDrawScale(1);
        map.ApplyScale(); // nothing pending any more
        EXPECT_EQ(label.Measure()->DrawScale(), 1);
    }
}
