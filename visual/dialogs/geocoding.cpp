/*
 * Looks up the coordinates of a place through one of two web services. GeocodeOpen and
 * GeocodeKeyed build the query, FetchGeocoding sends it and blocks until the reply ends, and the
 * matching Read function digs the position out of the JSON. Every failure leaves fFound false;
 * those with a reason to tell also fill fError. Each call has its own network manager, so no state
 * is kept between searches.
 */
#include "visual/dialogs/geocoding.h"

#include "runtime/core/json_parse.h"
#include "runtime/core/msg.h"

#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <memory>

namespace qdx::vcl {

namespace {

using TGeoJson = nlohmann::ordered_json;

// The services answer numbers as JSON numbers or as text; either must be a finite number.
bool GeoNumber(const TGeoJson& aValue, double aLimit, double& aResult) {
    // aResult is written only on success, so a caller's value survives a refusal.
    double value = 0;
    if (aValue.is_number()) {
        value = aValue.get<double>();
    } else if (aValue.is_string()) {
        bool ok = false;
        value = QString::fromStdString(aValue.get<std::string>()).trimmed().toDouble(&ok);
        if (!ok) return false;
    } else {
        return false;
    }
    if (!std::isfinite(value) || value < -aLimit || value > aLimit) return false;
    aResult = value;
    return true;
}

void TakePosition(const TGeoJson& aLat, const TGeoJson& aLon, TGeocodeResult& aResult) {
    double lat = 0, lon = 0;
    // Both numbers must pass before a field is written, so a result never holds half a position.
    if (!GeoNumber(aLat, 90, lat) || !GeoNumber(aLon, 180, lon)) return;
    aResult.fFound = true;
    aResult.fLatitude = lat;
    aResult.fLongitude = lon;
}

const TGeoJson* GeoMember(const TGeoJson& aObject, const char* aName) {
    // Null stands for a missing member and for a value that is no object, a discarded one
    // included. The pointer leads into aObject, so callers keep the parsed JSON in a local while
    // they use it.
    if (!aObject.is_object()) return nullptr;
    const auto it = aObject.find(aName);
    return it == aObject.end() ? nullptr : &*it;
}

QString NetworkErrorText(QNetworkReply::NetworkError aError) {
    // The enumeration's name: the reply's own text would repeat the request's address.
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(aError);
    // valueToKey gives null for a value the enumeration does not list; the bare number is shown
    // then.
    return key != nullptr ? QString::fromLatin1(key)
                          : QStringLiteral("NetworkError %1").arg(aError);
}

// The body of a 200 reply; fError set when the request failed on the way, both empty for any
// other status.
QByteArray FetchGeocoding(const QUrl& aUrl, bool aUserAgent, QString& aError) {
    QNetworkAccessManager manager;
    QNetworkRequest request(aUrl);
    request.setTransferTimeout(kGeocodingTimeoutMs);
    if (aUserAgent)
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          QStringLiteral("QDXLabelComponents/1.0 (place search)"));
    // Declared after the manager and so destroyed before it. The manager is the reply's parent and
    // would otherwise delete it first, leaving this pointer to delete it again.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool oversized = false;
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 aReceived, qint64 aTotal) {
                         // The total is -1 when the server names no length, so the received bytes
                         // are tested too. A declared length above 1048576 stops the transfer
                         // early; abort() also ends the wait through finished.
                         if (aReceived > kGeocodingMaxReply || aTotal > kGeocodingMaxReply) {
                             oversized = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would never quit.
    // User input is held back meanwhile, so a click cannot start a second search or close the
    // dialog during the wait.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Must precede the status test: an aborted reply may already carry status 200 with only part
    // of its body.
    if (oversized) {
        aError = TQDXMsg::GetErrorValue(QStringLiteral("ReplyTooLarge")).arg(kGeocodingMaxReply);
        return {};
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A valid status means the server answered. Anything but 200, a 404 for example, counts as
    // "not found" and not as an error.
    if (status.isValid()) {
        if (status.toInt() != 200) return {};
        return reply->readAll();
    }
    // The transfer timeout cancels the reply, which gives this code. An abort for size has already
    // returned above, so the two are not confused.
    aError = reply->error() == QNetworkReply::OperationCanceledError
                 ? QStringLiteral("TimeoutError")
                 : NetworkErrorText(reply->error());
    return {};
}

// The reply's JSON text, or a discarded value when it is not JSON. A text the reader refuses
// outright (nested too deep) is told as the request's errors are.
TGeoJson ParseReply(const QByteArray& aBody, QString& aError) {
    try {
        return ParseJsonText(aBody.constData(), static_cast<size_t>(aBody.size()), false);
    } catch (const std::exception& e) {
        aError = QString::fromUtf8(e.what());
        return TGeoJson(TGeoJson::value_t::discarded);
    }
}

QUrl ServiceUrl(const QString& aBase, const QString& aPath, const QUrlQuery& aQuery) {
    QUrl url(aBase);
    // Appends to the base's own path: a base ending in "/geo" leads to "/geo/search".
    url.setPath(url.path() + aPath);
    url.setQuery(aQuery);
    return url;
}

// The platform's URL encoding: everything but the unreserved characters is escaped, commas and
// blanks included.
QString GeoEncoded(const QString& aText) {
    // "Rue A, 5" becomes "Rue%20A%2C%205", and "é" its UTF-8 bytes "%C3%A9". The result is plain
    // ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(aText));
}

} // namespace

void ReadOpenReply(const QByteArray& aBody, TGeocodeResult& aResult) {
    const TGeoJson json = ParseReply(aBody, aResult.fError);
    // A discarded value is no array either, so an unreadable body ends here. Only the first entry
    // is used, in line with the query's limit of 1.
    if (!json.is_array() || json.empty()) return;
    const TGeoJson* lat = GeoMember(json.front(), "lat");
    const TGeoJson* lon = GeoMember(json.front(), "lon");
    if (lat != nullptr && lon != nullptr) TakePosition(*lat, *lon, aResult);
}

void ReadKeyedReply(const QByteArray& aBody, TGeocodeResult& aResult) {
    // Follows results[0].geometry.location; each step passes a null on, so a level that is absent
    // ends as "not found".
    const TGeoJson json = ParseReply(aBody, aResult.fError);
    const TGeoJson* results = GeoMember(json, "results");
    if (results == nullptr || !results->is_array() || results->empty()) return;
    const TGeoJson* geometry = GeoMember(results->front(), "geometry");
    const TGeoJson* location = geometry != nullptr ? GeoMember(*geometry, "location") : nullptr;
    const TGeoJson* lat = location != nullptr ? GeoMember(*location, "lat") : nullptr;
    const TGeoJson* lng = location != nullptr ? GeoMember(*location, "lng") : nullptr;
    if (lat != nullptr && lng != nullptr) TakePosition(*lat, *lng, aResult);
}

TGeocodeResult GeocodeOpen(const QString& aBase, const QString& aPlace) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), GeoEncoded(aPlace));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    TGeocodeResult result;
    const QByteArray body =
        FetchGeocoding(ServiceUrl(aBase, QStringLiteral("/search"), query), true, result.fError);
    // Also runs after a failed fetch: the body is empty then, so no position is taken from it.
    ReadOpenReply(body, result);
    return result;
}

TGeocodeResult GeocodeKeyed(const QString& aBase, const QString& aPlace, const QString& aKey) {
    TGeocodeResult result;
    // Returns the default result: not found, with no error text.
    if (aKey.isEmpty()) return result;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), GeoEncoded(aPlace));
    query.addQueryItem(QStringLiteral("key"), GeoEncoded(aKey));
    const QByteArray body = FetchGeocoding(
        ServiceUrl(aBase, QStringLiteral("/maps/api/geocode/json"), query), false, result.fError);
    ReadKeyedReply(body, result);
    return result;
}

} // namespace qdx::vcl
