/*
 * Downloads map tiles, checks each reply, paints the good ones on a white picture and writes it as
 * a PNG. Start lists its requests in fPending, TileFinished takes them off one by one, and the
 * empty list leads to Finish. A refused or failed tile only raises fFailed: the picture is stored
 * all the same, with its place left white.
 */
#include "visual/component/map_compose.h"

#include "runtime/core/msg.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>

namespace qdx::vcl {

namespace {

// A keyed request names the key in its address: only TLS or this machine may see it.
bool MayCarryKey(const QUrl& aUrl) {
    // QHostAddress reads literal addresses only, so the name localhost needs its own comparison.
    return aUrl.scheme() == QLatin1String("https") || QHostAddress(aUrl.host()).isLoopback() ||
           aUrl.host() == QLatin1String("localhost");
}

} // namespace

TMapComposition::TMapComposition(QNetworkAccessManager& aNet, int aWidth, int aHeight,
                                 bool aShowCenter, const QString& aFileName, TDone aDone)
    : fNet(aNet), fPicture(aWidth, aHeight, QImage::Format_RGB888), fShowCenter(aShowCenter),
      fFileName(aFileName), fDone(std::move(aDone)) {
    // A new QImage holds undefined pixels, and the places of missing tiles would show them.
    fPicture.fill(Qt::white);
}

TMapComposition::~TMapComposition() {
    // Disconnected first: abort() emits finished, which would call TileFinished and change
    // fPending during this loop.
    for (QNetworkReply* reply : std::as_const(fPending)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TMapComposition::Start(const QList<TTile>& aTiles) {
    for (const TTile& tile : aTiles) {
        // A tile without an address is left blank and does not count as failed.
        if (tile.URL.isEmpty()) continue;
        const QUrl url(tile.URL, QUrl::StrictMode);
        if (!url.isValid() || (tile.Keyed && !MayCarryKey(url))) {
            ++fFailed;
            continue;
        }
        QNetworkRequest request(url);
        // A stalled server ends as a failed reply, so it cannot keep fPending from emptying.
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = fNet.get(request);
        fPending.append(reply);
        // Aborting emits finished, so an oversized tile is counted as failed in TileFinished.
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 aReceived, qint64) {
            if (aReceived > kMaxTileBytes) reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, x = tile.X, y = tile.Y] { TileFinished(reply, x, y); });
    }
    // Nothing to wait for: the end still comes after the caller has returned.
    if (fPending.isEmpty()) QTimer::singleShot(0, this, [this] { Finish(); });
}

void TMapComposition::TileFinished(QNetworkReply* aReply, int aX, int aY) {
    fPending.removeOne(aReply);
    if (!PaintTile(*aReply, aX, aY)) ++fFailed;
    // Deleted later because the reply is still emitting the signal that led here.
    aReply->deleteLater();
    if (fPending.isEmpty()) Finish();
}

bool TMapComposition::PaintTile(QNetworkReply& aReply, int aX, int aY) {
    if (aReply.error() != QNetworkReply::NoError) return false;
    if (aReply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) return false;
    const QString type = aReply.header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    // A map service answers a bad request with an XML error document.
    if (type.contains(QLatin1String("xml")) || !type.contains(QLatin1String("image/")))
        return false;
    QByteArray format;
    if (type.contains(QLatin1String("image/png")))
        format = "png";
    else if (type.contains(QLatin1String("image/jpeg")))
        format = "jpeg";
    else
        return false;
    QByteArray body = aReply.readAll();
    if (body.size() > kMaxTileBytes) return false;
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QImage tile = reader.read();
    if (tile.isNull()) return false;
    QPainter painter(&fPicture);
    // What lies outside the picture is clipped: a 256-pixel tile at X = -56 shows its right 200
    // columns.
    painter.drawImage(aX, aY, tile);
    return true;
}

void TMapComposition::Finish() {
    // The block ends the painter before the picture is saved. At 600 x 400 the cross is centred on
    // (300, 200) and its arms reach 10 pixels each way.
    if (fShowCenter) {
        QPainter painter(&fPicture);
        painter.setPen(Qt::red);
        const int w = fPicture.width() / 2, h = fPicture.height() / 2;
        painter.drawLine(w - 10, h, w + 10, h);
        painter.drawLine(w, h - 10, w, h + 10);
    }
    // The target is replaced only by commit(), so a failed save leaves an earlier picture intact.
    QSaveFile file(fFileName);
    const bool ok = file.open(QIODevice::WriteOnly) && fPicture.save(&file, "PNG") && file.commit();
    // The done callback may destroy this object: nothing is touched after it.
    const TDone done = std::move(fDone);
    // ok speaks of the file alone: it can be true while fFailed counts missing tiles.
    done(ok, fFailed, ok ? QString() : TQDXMsg::GetErrorValue(QStringLiteral("MapStore")));
}

} // namespace qdx::vcl
