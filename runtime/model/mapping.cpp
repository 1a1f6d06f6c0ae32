/*
 * Turns typed coordinates into a grid of map tiles with pixel positions and request URLs, and
 * derives a drawing scale from the map's ground resolution. LoadMap parses and stores the centre,
 * converts it to UTM and lets BuildTileGrid fill fTiles and fScale, the ground metres per pixel.
 * ApplyScale later hands the matching scale to the owner's measure and clears fScale, so it acts
 * once per load. A successful load leaves fLoading set, and further loads are refused until
 * SetLoading(false).
 */
#include "runtime/model/mapping.h"

#include "runtime/core/errors.h"
#include "runtime/model/label.h"
#include "runtime/model/map_arithmetic.h"
#include "runtime/model/measure.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

namespace qdx {

namespace {

QString FixedTwo(double aValue) {
    return QString::number(aValue, 'f', 2);
}

// Numbers typed with a decimal comma, as the map dialog writes them; a decimal point is refused.
bool ParseCommaNumber(const QString& aText, double& aValue) {
    const QString text = aText.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('.'))) return false;
    bool ok = false;
    aValue = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(aValue);
}

} // namespace

TQDXMapping::TQDXMapping(TQDXBaseLabel* aOwner)
    : fOwner(aOwner),
      fChooseServer([] { return static_cast<int>(QRandomGenerator::global()->bounded(4)); }) {}

// Copies the settings of the map, not its last load: tiles, image size, pending scale and loading
// flag stay as they were. Only the degrees of the centre are taken, so its UTM values are not
// renewed until the next LoadMap. Endpoints, server chooser and MapProviders also stay the
// target's own.
void TQDXMapping::Assign(const TQDXMapping& aSource) {
    fProvider = aSource.fProvider;
    fCenter.Lat = aSource.fCenter.Lat;
    fCenter.Lon = aSource.fCenter.Lon;
    fZoom = aSource.fZoom;
    fMapApi = aSource.fMapApi;
    fShowCenter = aSource.fShowCenter;
}

void TQDXMapping::SetLatitude(double aValue) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(aValue >= -90 && aValue <= 90))
        throw EArgumentOutOfRangeException(
            QStringLiteral("Latitude must be between -90 and 90 degrees. Value: ") +
            FixedTwo(aValue));
    fCenter.Lat = aValue;
}

void TQDXMapping::SetLongitude(double aValue) {
    if (!(aValue >= -180 && aValue <= 180))
        throw EArgumentOutOfRangeException(
            QStringLiteral("Longitude must be between -180 and 180 degrees. Value: ") +
            FixedTwo(aValue));
    fCenter.Lon = aValue;
}

void TQDXMapping::SetZoom(int aValue) {
    if (aValue < 0 || aValue > 20)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Zoom must be between 0 and 20. Value: %1").arg(aValue));
    fZoom = aValue;
}

TQDXTileInfo TQDXMapping::GetTile(int aIndex) const {
    if (aIndex < 0 || aIndex >= fTiles.size())
        throw ERangeError(
            QStringLiteral("Index %1 out of range (0..%2)").arg(aIndex).arg(fTiles.size() - 1));
    return fTiles[aIndex];
}

QString TQDXMapping::GetTileURL(int aX, int aY, int aZoom) const {
    const auto zxy = [&](const QString& aBase, const char* aPath) {
        return aBase + QString::fromLatin1(aPath).arg(aZoom).arg(aX).arg(aY);
    };
    // The key is appended after the arg calls because its encoded form can hold sequences such as
    // "%2F", which arg would take for a place marker. The mask holds any chooser result within 0
    // to 3: 5 becomes 1.
    const auto keyed = [&](const char* aLayer) {
        // The key goes in percent-encoded, so whatever it holds it stays one value.
        return fEndpoints.KeyedTiles.arg(fChooseServer() & 3) +
               QStringLiteral("/vt/lyrs=%1&hl=es&x=%2&y=%3&z=%4&key=")
                   .arg(QLatin1String(aLayer))
                   .arg(aX)
                   .arg(aY)
                   .arg(aZoom) +
               QString::fromLatin1(QUrl::toPercentEncoding(fMapApi));
    };
    switch (fProvider) {
    case TQDXMapProvider::mpCartoDB:
        return zxy(fEndpoints.Carto, "/light_all/%1/%2/%3.png");
    case TQDXMapProvider::mpCartoDark:
        return zxy(fEndpoints.Carto, "/dark_all/%1/%2/%3.png");
    case TQDXMapProvider::mpCartoVoyager:
        return zxy(fEndpoints.Carto, "/rastertiles/voyager/%1/%2/%3.png");
    case TQDXMapProvider::mpESRI:
        // This service takes the row before the column, so the shared zxy helper does not fit.
        return fEndpoints.ESRI +
               QStringLiteral("/ArcGIS/rest/services/World_Street_Map/MapServer/tile/%1/%2/%3")
                   .arg(aZoom)
                   .arg(aY)
                   .arg(aX);
    case TQDXMapProvider::mpOpenTopo:
        return zxy(fEndpoints.OpenTopo, "/%1/%2/%3.png");
    case TQDXMapProvider::mpSIGPAC:
        return GetWMTSURL(aX, aY, aZoom);
    case TQDXMapProvider::mpGoogleRoad:
        return keyed("m");
    case TQDXMapProvider::mpGoogleSatellite:
        return keyed("s");
    case TQDXMapProvider::mpGoogleTerrain:
        return keyed("p");
    case TQDXMapProvider::mpGoogleHybrid:
        return keyed("y");
    default: // street map, and the providers that borrow it
        return zxy(fEndpoints.OpenStreetMap, "/%1/%2/%3.png");
    }
}

// Builds a WMTS GetTile request from the same column, row and zoom numbers the plain tile URLs
// use. A provider without a case here gets an empty string.
QString TQDXMapping::GetWMTSURL(int aX, int aY, int aZoom) const {
    const QString z = QString::number(aZoom), x = QString::number(aX), y = QString::number(aY);
    // "image%2Fpng" is given encoded: the services expect the slash escaped.
    const QString png = QStringLiteral("image%2Fpng");
    QUrl url;
    QUrlQuery query;
    switch (fProvider) {
    case TQDXMapProvider::mpSIGPAC:
        url = QUrl(fEndpoints.SIGPAC);
        query.setQueryItems({{"layer", "ortofotos"},
                             {"style", "default"},
                             {"tilematrixset", "EPSG3857"},
                             {"time", ""},
                             {"Service", "WMTS"},
                             {"Request", "GetTile"},
                             {"Version", "1.0.0"},
                             {"Format", png},
                             {"TileMatrix", z},
                             {"TileCol", x},
                             {"TileRow", y}});
        break;
    case TQDXMapProvider::mpIGNBase:
    case TQDXMapProvider::mpIGNPNOA: {
        const bool base = fProvider == TQDXMapProvider::mpIGNBase;
        url = QUrl(base ? fEndpoints.IGNBase : fEndpoints.IGNPNOA);
        query.setQueryItems({{"SERVICE", "WMTS"},
                             {"REQUEST", "GetTile"},
                             {"VERSION", "1.0.0"},
                             {"LAYER", base ? "IGNBaseTodo" : "OI.OrthoimageCoverage"},
                             {"STYLE", "default"},
                             {"FORMAT", png},
                             {"TILEMATRIXSET", "GoogleMapsCompatible"},
                             {"TILEMATRIX", z},
                             {"TILEROW", y},
                             {"TILECOL", x}});
        break;
    }
    default:
        return {};
    }
    // Replaces any query the configured endpoint already carries.
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

double TQDXMapping::MetersPerPixel(double aLatitude, int aZoom) {
    // 156543.03392 is the metres per pixel at the equator at zoom 0 with 256-pixel tiles. Each
    // zoom level halves it, and the cosine shrinks it towards the poles: zoom 1 at latitude 0
    // gives about 78271.5.
    return std::cos(aLatitude * 0.017453292519943295) * 156543.03392 / std::ldexp(1.0, aZoom);
}

bool TQDXMapping::LoadMap(const QString& aLat, const QString& aLon, int aWidth, int aHeight) {
    if (fLoading) return false;
    double lat = 0, lon = 0;
    if (!ParseCommaNumber(aLat, lat) || !ParseCommaNumber(aLon, lon))
        throw EConvertError(QStringLiteral("error reading geographic coordinates"));
    // Set only once both texts have parsed, so the exception above leaves the flag clear; a value
    // out of range clears it again below.
    fLoading = true;
    try {
        SetLatitude(lat);
        SetLongitude(lon);
    } catch (const EArgumentOutOfRangeException&) {
        fLoading = false;
        return false;
    }
    fImgWidth = aWidth;
    fImgHeight = aHeight;
    // Needs both degrees in place, so it follows the two setters.
    TMap::ConvertToUTM(fCenter);
    BuildTileGrid();
    return true;
}

void TQDXMapping::BuildTileGrid() {
    const int n = 1 << fZoom;
    const double world = n * 256.0;
    const double px = (fCenter.Lon + 180.0) / 360.0 * world;
    const double py = TMap::MercatorY(fCenter.Lat, world);
    const int cx = static_cast<int>(std::floor(px / 256));
    const int cy = static_cast<int>(std::floor(py / 256));
    // Together with the -128 below, this starts the centre's tile as far left of the image middle
    // as the centre lies inside that tile, which puts the centre on the middle. Longitude 0 at
    // zoom 1 gives px 256, cx 1 and ox 128, so the tile's left edge falls at fImgWidth / 2.
    const int ox = static_cast<int>(std::nearbyint(128 - (px - 256.0 * cx)));
    const int oy = static_cast<int>(std::nearbyint(128 - (py - 256.0 * cy)));
    // Tiles to cover the image plus two spare, as the centre's tile is rarely aligned with it,
    // then raised to an odd count so that equally many lie on either side. 600 pixels give 3 + 2 =
    // 5; 800 give 4 + 2 = 6, raised to 7.
    int columns = (std::max(fImgWidth, 0) + 255) / 256 + 2;
    int rows = (std::max(fImgHeight, 0) + 255) / 256 + 2;
    columns += columns % 2 == 0;
    rows += rows % 2 == 0;
    const bool wmts = TMap::GetServiceType(fProvider) == TQDXMapServiceType::mstWMTS;
    fTiles.clear();
    fTiles.reserve(columns * rows);
    for (int dy = -(rows / 2); dy <= rows / 2; ++dy)
        for (int dx = -(columns / 2); dx <= columns / 2; ++dx) {
            // Columns wrap round the globe. The second modulo is needed because % keeps the sign:
            // with n = 2, column -3 gives -1, then 1. Longitude 180 gives column n, which wraps to
            // 0.
            const int x = ((cx + dx) % n + n) % n;
            const int y = cy + dy;
            TQDXTileInfo tile;
            tile.X = fImgWidth / 2 + 256 * dx + ox - 128;
            tile.Y = fImgHeight / 2 + 256 * dy + oy - 128;
            // Rows do not wrap. Beyond the poles a tile keeps its place in the grid but has an
            // empty URL.
            if (y >= 0 && y < n)
                tile.URL = wmts ? GetWMTSURL(x, y, fZoom) : GetTileURL(x, y, fZoom);
            fTiles.append(tile);
        }
    fScale = MetersPerPixel(fCenter.Lat, fZoom);
}

int TQDXMapping::ScaleForPaper(int64_t aPaperWidth) const {
    if (fScale == 0) return 0;
    // a is the paper width in metres, b the ground metres its pixels cover at 96 dpi. Their ratio
    // depends on fScale alone: 1 metre per pixel gives about 3780. A paper of width 0 makes both 0
    // and returns before the division.
    const double a = aPaperWidth / 1000000.0;
    const double b = aPaperWidth * 96.0 / 25400.0 * fScale;
    if (std::fabs(a - b) > 0.01 && a < b) return static_cast<int>(std::nearbyint(b / a));
    return 0;
}

void TQDXMapping::ApplyScale() {
    if (fScale == 0) return;
    if (fOwner && fOwner->Measure()) {
        TQDXMeasure* sheet = fOwner->Measure();
        // The width passed already includes the current drawing scale, but it cancels out in the
        // ratio, so an earlier scale does not build up in the new one.
        const int scale = ScaleForPaper(sheet->GetSize(TQDXMeasureType::mtPaperWidth, true));
        if (scale > 0) sheet->SetDrawScale(scale);
    }
    fScale = 0;
}

} // namespace qdx
