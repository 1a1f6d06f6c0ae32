#pragma once

#include "runtime/core/records.h"
#include "runtime/model/map_types.h"

namespace qdx {

// Geographic arithmetic behind map backgrounds: WGS84 <-> UTM, Web-Mercator tiles, pixel
// positions and ground scale. Stateless.
class TMap {
public:
    static TQDXMapServiceType GetServiceType(TQDXMapProvider aProvider);
    static bool LatLonToTile(double aLat, double aLon, int aZoom, int& aTileX, int& aTileY);
    static TQDXCoordinate PixelToCoordinate(int aX, int aY, int aImgWidth, int aImgHeight,
                                            int aZoom, const TQDXCoordinate& aCenter);
    static double CalculateScale(double aLatitude, int aImageWidth, int aZoom);
    static double CalculateUTMDistance(const TQDXCoordinate& aPoint1,
                                       const TQDXCoordinate& aPoint2);
    static void ConvertToUTM(TQDXCoordinate& aCoord);
    // The northing alone cannot tell the hemisphere; a coordinate whose latitude is negative
    // (as ConvertToUTM left it south of the equator) is taken as southern.
    static void UTMToGeographic(TQDXCoordinate& aCoord);
    static void UTMToGeographic(TQDXCoordinate& aCoord, bool aSouthern);

    // Global Web-Mercator pixel of a latitude at zoom: shared by tiles, pixels and the map grid.
    static double MercatorY(double aLat, double aWorldPixels);
};

} // namespace qdx
