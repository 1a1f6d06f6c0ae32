#pragma once

// The two place searches of the map dialog. Each sends one GET request and waits for it in a
// local event loop, at most kGeocodingTimeoutMs and kGeocodingMaxReply bytes; a reply is believed
// only when it names a finite latitude and longitude within the globe's ranges.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qdx::vcl {

inline constexpr int kGeocodingTimeoutMs = 15000;
inline constexpr int64_t kGeocodingMaxReply = 1 << 20;

struct TGeocodeResult {
    bool fFound = false;
    double fLatitude = 0;
    double fLongitude = 0;
    // Why the request failed (network error, timeout, oversized reply, a body the JSON reader
    // refuses); empty for any other answer. Never holds the request's address.
    QString fError;
};

// The position a reply's body names, for each service; a body the JSON reader refuses sets
// fError.
void ReadOpenReply(const QByteArray& aBody, TGeocodeResult& aResult);
void ReadKeyedReply(const QByteArray& aBody, TGeocodeResult& aResult);

// aBase: the service's scheme and host. "/search?q=…&format=json&limit=1" with a User-Agent.
TGeocodeResult GeocodeOpen(const QString& aBase, const QString& aPlace);
// "/maps/api/geocode/json?address=…&key=…"; without a key nothing is sent.
TGeocodeResult GeocodeKeyed(const QString& aBase, const QString& aPlace, const QString& aKey);

} // namespace qdx::vcl
