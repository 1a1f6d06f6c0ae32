/*
 * Converts between geographic coordinates, Web Mercator tiles and pixels, and UTM metres. Tile and
 * pixel positions both go through MercatorY, which PixelToCoordinate then inverts to turn a
 * picture position back into a latitude. That result also passes through ConvertToUTM, so two such
 * points can go straight to CalculateUTMDistance. Angles are degrees in TQDXCoordinate and radians
 * inside the formulas, and nothing is kept between calls.
 */
#include "runtime/model/map_arithmetic.h"

#include "runtime/core/errors.h"

#include <cmath>
#include <numbers>

namespace qdx {

namespace {

constexpr double kA = 6378137.0;
constexpr double kE2 = 0.00669438;
// Second eccentricity squared, derived from kE2 so that the forward and inverse series share one
// ellipsoid.
constexpr double kEp2 = kE2 / (1.0 - kE2);
constexpr double kK0 = 0.9996;
constexpr double kPi = std::numbers::pi;

double Rad(double aDeg) {
    return aDeg * kPi / 180.0;
}
double Deg(double aRad) {
    return aRad * 180.0 / kPi;
}

// Zones are six degrees wide, counted from 180 west: longitude 3 gives trunc(30.5) + 1 = 31.
// Longitude 180 would give 61, so the clamp keeps it in 60.
int UtmZone(double aLon) {
    const int zone = static_cast<int>(std::trunc((aLon + 180.0) / 6.0)) + 1;
    return zone < 1 ? 1 : (zone > 60 ? 60 : zone);
}

} // namespace

TQDXMapServiceType TMap::GetServiceType(TQDXMapProvider aProvider) {
    switch (aProvider) {
    case TQDXMapProvider::mpSIGPAC:
    case TQDXMapProvider::mpIGNBase:
    case TQDXMapProvider::mpIGNPNOA:
        return TQDXMapServiceType::mstWMTS;
    // A provider not listed above is treated as a plain tile server.
    default:
        return TQDXMapServiceType::mstTiles;
    }
}

// The result grows southwards from the top edge, in the unit of aWorldPixels: the equator gives
// log(1) = 0 and so half of it. LatLonToTile passes the tile count instead of pixels and gets a
// tile row.
double TMap::MercatorY(double aLat, double aWorldPixels) {
    const double phi = Rad(aLat);
    return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / kPi) / 2.0 * aWorldPixels;
}

bool TMap::LatLonToTile(double aLat, double aLon, int aZoom, int& aTileX, int& aTileY) {
    const double n = std::ldexp(1.0, aZoom);
    const double x = std::floor((aLon + 180.0) / 360.0 * n);
    const double y = std::floor(MercatorY(aLat, n));
    // Checked before the casts, because converting a non-finite or too large double to int is
    // undefined. The outputs stay untouched when this throws.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 2147483647.0 ||
        std::fabs(y) > 2147483647.0)
        throw EQDXError(QStringLiteral("Error converting coordinates: ") +
                        QStringLiteral("Invalid floating point operation"));
    aTileX = static_cast<int>(x);
    aTileY = static_cast<int>(y);
    return true;
}

TQDXCoordinate TMap::PixelToCoordinate(int aX, int aY, int aImgWidth, int aImgHeight, int aZoom,
                                       const TQDXCoordinate& aCenter) {
    const double world = std::ldexp(1.0, aZoom) * 256.0;
    const double px = (aCenter.Lon + 180.0) / 360.0 * world;
    const double py = MercatorY(aCenter.Lat, world);
    // aCenter lies at the middle of the picture. With zoom 1, width 512 and centre longitude 0, px
    // is 256, so pixel 0 gives gx = 0 and longitude -180.
    const double gx = aX - aImgWidth / 2.0 + px;
    const double gy = aY - aImgHeight / 2.0 + py;
    TQDXCoordinate result{};
    result.Lon = gx / world * 360.0 - 180.0;
    result.Lat = Deg(std::atan(std::sinh(kPi * (1.0 - 2.0 * gy / world))));
    ConvertToUTM(result);
    return result;
}

double TMap::CalculateScale(double aLatitude, int aImageWidth, int aZoom) {
    // Equatorial circumference shrunk by the latitude's cosine, over the world's width in pixels:
    // at the equator, width 256 and zoom 1 give about 78271.5 metres per pixel.
    return std::cos(Rad(aLatitude)) * 40075016.68557849 / (aImageWidth * std::ldexp(1.0, aZoom));
}

double TMap::CalculateUTMDistance(const TQDXCoordinate& aPoint1, const TQDXCoordinate& aPoint2) {
    // Eastings of different zones count from different meridians, so -1 marks a pair that cannot
    // be compared.
    if (aPoint1.UTM_Zone != aPoint2.UTM_Zone) return -1;
    return std::hypot(aPoint2.UTM_X - aPoint1.UTM_X, aPoint2.UTM_Y - aPoint1.UTM_Y);
}

void TMap::ConvertToUTM(TQDXCoordinate& aCoord) {
    const int zone = UtmZone(aCoord.Lon);
    // Central meridian of the zone: zone 31 gives 3 degrees east.
    const double lambda0 = Rad(6.0 * zone - 183.0);
    const double phi = Rad(aCoord.Lat);
    const double lambda = Rad(aCoord.Lon);
    const double e4 = kE2 * kE2, e6 = e4 * kE2;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    const double n = kA / std::sqrt(1.0 - kE2 * sinPhi * sinPhi);
    const double t = tanPhi * tanPhi;
    const double c = kEp2 * cosPhi * cosPhi;
    const double a = cosPhi * (lambda - lambda0);
    // Length of the meridian arc from the equator to phi.
    const double m = kA * ((1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                           (3 * kE2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                           (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) -
                           (35 * e6 / 3072) * std::sin(6 * phi));
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a, a6 = a5 * a;
    aCoord.UTM_Zone = zone;
    aCoord.UTM_X =
        kK0 * n *
            (a + (1 - t + c) * a3 / 6 + (5 - 18 * t + t * t + 72 * c - 58 * kEp2) * a5 / 120) +
        500000.0;
    aCoord.UTM_Y = kK0 * (m + n * tanPhi *
                                  (a2 / 2 + (5 - t + 9 * c + 4 * c * c) * a4 / 24 +
                                   (61 - 58 * t + t * t + 600 * c - 330 * kEp2) * a6 / 720));
    // Southern northings are offset to stay positive; the inverse must subtract the same amount.
    if (aCoord.Lat < 0) aCoord.UTM_Y += 10000000.0;
}

void TMap::UTMToGeographic(TQDXCoordinate& aCoord) {
    // UTM values don't tell the hemisphere, so Lat must already carry the right sign before it is
    // overwritten.
    UTMToGeographic(aCoord, aCoord.Lat < 0);
}

void TMap::UTMToGeographic(TQDXCoordinate& aCoord, bool aSouthern) {
    const int zone = aCoord.UTM_Zone < 1 ? 1 : (aCoord.UTM_Zone > 60 ? 60 : aCoord.UTM_Zone);
    const double x = aCoord.UTM_X - 500000.0;
    const double y = aSouthern ? aCoord.UTM_Y - 10000000.0 : aCoord.UTM_Y;
    const double lambda0 = Rad(6.0 * zone - 183.0);
    const double e4 = kE2 * kE2, e6 = e4 * kE2;
    const double mu = y / (kK0 * kA * (1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
    const double r = std::sqrt(1 - kE2);
    const double e1 = (1 - r) / (1 + r);
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    // Latitude whose meridian arc equals the northing; the terms in d below correct it for the
    // distance from the central meridian.
    const double phi1 = mu + (3 * e1 / 2 - 27 * e1_3 / 32) * std::sin(2 * mu) +
                        (21 * e1_2 / 16 - 55 * e1_4 / 32) * std::sin(4 * mu) +
                        (151 * e1_3 / 96) * std::sin(6 * mu) +
                        (1097 * e1_4 / 512) * std::sin(8 * mu);
    const double sin1 = std::sin(phi1), cos1 = std::cos(phi1), tan1 = std::tan(phi1);
    const double n1 = kA / std::sqrt(1 - kE2 * sin1 * sin1);
    const double t1 = tan1 * tan1;
    const double c1 = kEp2 * cos1 * cos1;
    const double r1 = kA * (1 - kE2) / std::pow(1 - kE2 * sin1 * sin1, 1.5);
    const double d = x / (n1 * kK0);
    const double d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d, d6 = d5 * d;
    const double lat =
        phi1 - (n1 * tan1 / r1) *
                   (d2 / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * kEp2) * d4 / 24 +
                    (61 + 90 * t1 + 298 * c1 + 45 * t1 * t1 - 252 * kEp2 - 3 * c1 * c1) * d6 / 720);
    const double lon =
        lambda0 + (d - (1 + 2 * t1 + c1) * d3 / 6 +
                   (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * kEp2 + 24 * t1 * t1) * d5 / 120) /
                      cos1;
    aCoord.Lat = Deg(lat);
    aCoord.Lon = Deg(lon);
}

} // namespace qdx
