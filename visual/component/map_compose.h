#pragma once

// One map picture being composed: the tiles are fetched at once over the component's network
// client, painted where the grid puts them in whatever order they arrive, and the picture is
// stored once the last reply is judged. Destroying it aborts what is still in flight and
// reports nothing.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace qdx::vcl {

class TMapComposition : public QObject {
public:
    struct TTile {
        QString URL;
        int X = 0;
        int Y = 0;
        bool Keyed = false;
    };
    // aDone(ok, failed tiles, error text): called once, after the picture is stored or not.
    using TDone = std::function<void(bool aOk, int aFailed, const QString& aError)>;

    TMapComposition(QNetworkAccessManager& aNet, int aWidth, int aHeight, bool aShowCenter,
                    const QString& aFileName, TDone aDone);
    ~TMapComposition() override;

    void Start(const QList<TTile>& aTiles);

    // The largest reply a tile may have.
    static constexpr qint64 kMaxTileBytes = 4 * 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 20000;

private:
    void TileFinished(QNetworkReply* aReply, int aX, int aY);
    bool PaintTile(QNetworkReply& aReply, int aX, int aY);
    void Finish();

    QNetworkAccessManager& fNet;
    QImage fPicture;
    bool fShowCenter;
    QString fFileName;
    TDone fDone;
    QList<QNetworkReply*> fPending;
    int fFailed = 0;
};

} // namespace qdx::vcl
