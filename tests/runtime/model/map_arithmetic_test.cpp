/*
 * Checks the map arithmetic against values that can be worked out by hand and against a table of
 * reference points. The functions are static and keep their results in the coordinate passed in,
 * in output arguments or in the returned value, so the tests need no map object. A coordinate
 * holds degrees and UTM values side by side, and a conversion fills one set from the other.
 */
#include "runtime/core/errors.h"
#include "runtime/model/map_arithmetic.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

// The braces zero the UTM fields, which stay unset until a conversion fills them.
TQDXCoordinate LatLon(double aLat, double aLon) {
    TQDXCoordinate c{};
    c.Lat = aLat;
    c.Lon = aLon;
    return c;
}

} // namespace

TEST(MapArithmetic, ServiceTypes) {
    for (int p = 0; p < kMapProviderCount; ++p) {
        const auto provider = static_cast<TQDXMapProvider>(p);
        const bool wmts = provider == TQDXMapProvider::mpSIGPAC ||
                          provider == TQDXMapProvider::mpIGNBase ||
                          provider == TQDXMapProvider::mpIGNPNOA;
        EXPECT_EQ(TMap::GetServiceType(provider),
                  wmts ? TQDXMapServiceType::mstWMTS : TQDXMapServiceType::mstTiles)
            << p;
    }
}

// Column and row are rounded down. At zoom 10, longitude -0.12 gives 179.88 / 360 * 1024 = 511.66,
// so column 511. A point on a tile edge belongs to the tile east and south of it, as 0, 0 at zoom
// 1 shows.
TEST(MapArithmetic, LatLonToTile) {
    struct Case {
        double lat, lon;
        int zoom, x, y;
    } cases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 1, 1}, {51.5, -0.12, 10, 511, 340}, {-33.9, 151.2, 5, 29, 19}};
    for (const auto& c : cases) {
        // No case expects -1, so an output that was never written fails.
        int x = -1, y = -1;
        EXPECT_TRUE(TMap::LatLonToTile(c.lat, c.lon, c.zoom, x, y));
        EXPECT_EQ(x, c.x) << c.lat << "," << c.lon;
        EXPECT_EQ(y, c.y) << c.lat << "," << c.lon;
    }
}

TEST(MapArithmetic, LatLonToTileOfNoNumberRaises) {
    int x = 0, y = 0;
    try {
        TMap::LatLonToTile(std::nan(""), 0, 3, x, y);
        FAIL() << "no exception";
    } catch (const EQDXError& e) {
        EXPECT_TRUE(e.Text().startsWith("Error converting coordinates: ")) << e.what();
    }
}

TEST(MapArithmetic, CentrePixelIsTheCentre) {
    const TQDXCoordinate centre = LatLon(40.4168, -3.7038);
    const TQDXCoordinate c = TMap::PixelToCoordinate(400, 300, 800, 600, 12, centre);
    EXPECT_NEAR(c.Lat, centre.Lat, 1e-9);
    EXPECT_NEAR(c.Lon, centre.Lon, 1e-9);
    // The result carries UTM values too: (180 - 3.7038) / 6 rounds down to 29, and zones count
    // from 1.
    EXPECT_EQ(c.UTM_Zone, 30);
    // One pixel east at zoom 0 is 360/256 degrees of longitude.
    EXPECT_NEAR(TMap::PixelToCoordinate(129, 128, 256, 256, 0, LatLon(0, 0)).Lon, 360.0 / 256,
                1e-9);
}

TEST(MapArithmetic, ScaleAndDistance) {
    EXPECT_NEAR(TMap::CalculateScale(0, 256, 0), 40075016.68557849 / 256, 1e-6);
    // Each zoom level halves the metres per pixel, and so does the cosine of 60 degrees: 256 * 2 *
    // 2 = 1024.
    EXPECT_NEAR(TMap::CalculateScale(60, 256, 1), 40075016.68557849 / 1024, 1e-6);
    TQDXCoordinate a{}, b{};
    a.UTM_Zone = b.UTM_Zone = 30;
    a.UTM_X = 1000;
    a.UTM_Y = 2000;
    b.UTM_X = 1003;
    b.UTM_Y = 2004;
    EXPECT_DOUBLE_EQ(TMap::CalculateUTMDistance(a, b), 5);
    // Eastings are measured from each zone's own central meridian, so points in different zones
    // have no plain distance and the result is -1.
    b.UTM_Zone = 31;
    EXPECT_EQ(TMap::CalculateUTMDistance(a, b), -1);
}

TEST(MapArithmetic, UtmWorkedValues) {
    // Longitude 3 is the central meridian of zone 31, where the easting is 500000 by definition.
    TQDXCoordinate c = LatLon(0, 3);
    TMap::ConvertToUTM(c);
    EXPECT_EQ(c.UTM_Zone, 31);
    EXPECT_NEAR(c.UTM_X, 500000, 1e-6);
    EXPECT_NEAR(c.UTM_Y, 0, 1e-6);

    TQDXCoordinate back{};
    back.UTM_Zone = 31;
    back.UTM_X = 500000;
    TMap::UTMToGeographic(back);
    EXPECT_NEAR(back.Lat, 0, 1e-9);
    EXPECT_NEAR(back.Lon, 3, 1e-9);

    // Zones stay within 1 to 60 at both ends of the longitude range.
    for (const auto& [lon, zone] : {std::pair{-180.0, 1}, {180.0, 60}, {179.99, 60}}) {
        TQDXCoordinate e = LatLon(10, lon);
        TMap::ConvertToUTM(e);
        EXPECT_EQ(e.UTM_Zone, zone) << lon;
    }
}

// Reference values from GeographicLib (gen_utm_reference.sh); both directions agree within 1 mm,
// and a southern point converts back with its false northing removed.
TEST(MapArithmetic, UtmAgreesWithAnIndependentImplementation) {
    // The name is relative, so the test must run in the directory that holds the table.
    QFile file(QStringLiteral("utm_reference.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int rows = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        // The fields are latitude, longitude, zone, easting and northing. A short row has to stop
        // the test before the indexing below.
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        TQDXCoordinate c = LatLon(f[0].toDouble(), f[1].toDouble());
        TMap::ConvertToUTM(c);
        EXPECT_EQ(c.UTM_Zone, f[2].toInt()) << line.toStdString();
        EXPECT_NEAR(c.UTM_X, f[3].toDouble(), 0.001) << line.toStdString();
        EXPECT_NEAR(c.UTM_Y, f[4].toDouble(), 0.001) << line.toStdString();

        TQDXCoordinate inverse{};
        inverse.UTM_Zone = f[2].toInt();
        inverse.UTM_X = f[3].toDouble();
        inverse.UTM_Y = f[4].toDouble();
        // A northing alone does not tell the hemisphere, so the sign of the latitude is passed
        // along.
        TMap::UTMToGeographic(inverse, f[0].startsWith('-'));
        TQDXCoordinate again = inverse;
        TMap::ConvertToUTM(again);
        EXPECT_NEAR(again.UTM_X, inverse.UTM_X, 0.001) << line.toStdString();
        EXPECT_NEAR(again.UTM_Y, inverse.UTM_Y, 0.001) << line.toStdString();
        // A difference of 1e-8 degrees of latitude is about 1 mm on the ground.
        EXPECT_NEAR(inverse.Lat, f[0].toDouble(), 1e-8) << line.toStdString();
        ++rows;
    }
    // Guards against an empty or cut-off table, with which the loop would pass without checking
    // much.
    EXPECT_GT(rows, 100);
}
