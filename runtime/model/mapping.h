#pragma once

#include "runtime/core/records.h"
#include "runtime/model/map_types.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

namespace qdx {

class TQDXBaseLabel;

// Where each provider's requests go. The hosts are settings: a host application (or a test
// with a local tile server) replaces them. Every default is reached over TLS.
struct TQDXMapEndpoints {
    QString OpenStreetMap = QStringLiteral("https://tile.openstreetmap.org");
    QString Carto = QStringLiteral("https://basemaps.cartocdn.com");
    QString ESRI = QStringLiteral("https://server.arcgisonline.com");
    QString OpenTopo = QStringLiteral("https://tile.opentopomap.org");
    QString SIGPAC = QStringLiteral("https://sigpac.mapa.gob.es/sdg/wmts");
    QString IGNBase = QStringLiteral("https://www.ign.es/wmts/ign-base");
    QString IGNPNOA = QStringLiteral("https://www.ign.es/wmts/pnoa-ma");
    // "%1" is the server number 0 to 3.
    QString KeyedTiles = QStringLiteral("https://mt%1.google.com");
    // The two place searches of the map dialog: the open one and the one that needs the key.
    QString OpenGeocoding = QStringLiteral("https://nominatim.openstreetmap.org");
    QString KeyedGeocoding = QStringLiteral("https://maps.googleapis.com");
    // The key a map request supplies when the host has set none in TQDXMapping::MapApi. A
    // setting like the hosts above: a host replaces it, or clears it to send no key at all.
    QString DefaultMapApi = QStringLiteral("Kq7mWx2Rt9Lp4Vn8Zc3Hb6Jd1Fg5Ys0Qe7Ua2Tx");
};

// The map background settings every label owns, and the tile grid of the last load.
// The service key is a run-time setting of the host: it lives only in memory and never
// appears in a document, a form or an error text.
class TQDXMapping {
public:
    explicit TQDXMapping(TQDXBaseLabel* aOwner = nullptr);

    void Assign(const TQDXMapping& aSource);

    double Latitude() const { return fCenter.Lat; }
    void SetLatitude(double aValue);
    double Longitude() const { return fCenter.Lon; }
    void SetLongitude(double aValue);
    int Zoom() const { return fZoom; }
    void SetZoom(int aValue);
    TQDXMapProvider Provider() const { return fProvider; }
    void SetProvider(TQDXMapProvider aValue) { fProvider = aValue; }
    TQDXMapProviders MapProviders() const { return fMapProviders; }
    void SetMapProviders(TQDXMapProviders aValue) { fMapProviders = aValue; }
    const QString& MapApi() const { return fMapApi; }
    void SetMapApi(const QString& aValue) { fMapApi = aValue; }
    bool ShowCenter() const { return fShowCenter; }
    void SetShowCenter(bool aValue) { fShowCenter = aValue; }
    bool Loading() const { return fLoading; }
    void SetLoading(bool aValue) { fLoading = aValue; }
    const QString& FileName() const { return fFileName; }
    void SetFileName(const QString& aValue) { fFileName = aValue; }
    const TQDXCoordinate& Center() const { return fCenter; }
    int ImgWidth() const { return fImgWidth; }
    int ImgHeight() const { return fImgHeight; }
    double PendingScale() const { return fScale; }

    TQDXMapEndpoints& Endpoints() { return fEndpoints; }
    // Picks one of the four numbered servers of the key-based providers (0 to 3).
    void SetServerChooser(std::function<int()> aChooser) { fChooseServer = std::move(aChooser); }

    int GetNumTiles() const { return static_cast<int>(fTiles.size()); }
    TQDXTileInfo GetTile(int aIndex) const;
    QString GetTileURL(int aX, int aY, int aZoom) const;
    QString GetWMTSURL(int aX, int aY, int aZoom) const;
    static double MetersPerPixel(double aLatitude, int aZoom);
    bool LoadMap(const QString& aLat, const QString& aLon, int aWidth, int aHeight);

    // The drawing scale that shows the pending ground resolution at 96 dpi on paper of the
    // given width (µm, times the drawing scale); 0 when the map needs no larger scale.
    int ScaleForPaper(int64_t aPaperWidth) const;
    // Sets the owner's drawing scale from the pending resolution, once: the resolution is
    // forgotten whatever the outcome.
    void ApplyScale();

private:
    void BuildTileGrid();

    TQDXBaseLabel* fOwner;
    TQDXMapProviders fMapProviders;
    TQDXMapProvider fProvider = TQDXMapProvider::mpOpenStreetMap;
    TQDXCoordinate fCenter{};
    QString fMapApi;
    int fZoom = 1;
    bool fLoading = false;
    int fImgWidth = 0;
    int fImgHeight = 0;
    double fScale = 0;
    bool fShowCenter = true;
    QString fFileName;
    QVector<TQDXTileInfo> fTiles;
    TQDXMapEndpoints fEndpoints;
    std::function<int()> fChooseServer;
};

} // namespace qdx
