#pragma once

// A map tile server on 127.0.0.1 run by the test in its own thread. Requests are held until
// HoldUpTo of them (or the Expected total) are in, then answered newest first, so that tiles
// arrive out of the order they were asked for. The listener may be a QSslServer.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QTcpServer>
#include <functional>
#include <memory>

class QTcpSocket;

namespace qdx::test {

struct TTileAnswer {
    int Status = 200;
    QByteArray Type;
    QByteArray Body;
};

// A 256 x 256 tile of one colour in aFormat ("PNG", "JPEG").
QByteArray TileBytes(QRgb aColour, const char* aFormat);

class TTileServer : public QObject {
public:
    explicit TTileServer(std::unique_ptr<QTcpServer> aServer = std::make_unique<QTcpServer>());

    // "http://127.0.0.1:<port>", or https for a TLS listener.
    QString Base() const;

    std::function<TTileAnswer(const QByteArray& aTarget)> Answer;
    // Path and query of every request, in arrival order, and of every answer in sending order.
    QList<QByteArray> Targets;
    QList<QByteArray> Answered;
    int HoldUpTo = 6;
    int Expected = 0;

private:
    void Read(QTcpSocket* aSocket);
    void Flush();

    std::unique_ptr<QTcpServer> fServer;
    QList<std::pair<QTcpSocket*, QByteArray>> fHeld;
};

} // namespace qdx::test
