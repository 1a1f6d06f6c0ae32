/*
 * Answers tile requests over plain HTTP or TLS through the signals of the sockets, so the thread's
 * event loop must run for anything to be served. Read gathers one request head per connection and
 * queues its target; Flush turns the queue into replies through the test's Answer callback.
 */
#include "tile_server.h"

#include <QBuffer>
#include <QImage>
#include <QSslServer>
#include <QTcpSocket>

namespace qdx::test {

QByteArray TileBytes(QRgb aColour, const char* aFormat) {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, aFormat, 95);
    return bytes;
}

TTileServer::TTileServer(std::unique_ptr<QTcpServer> aServer) : fServer(std::move(aServer)) {
    // No port is given, so the system picks a free one, which Base reads back.
    fServer->listen(QHostAddress::LocalHost);
    connect(fServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = fServer->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        }
    });
}

QString TTileServer::Base() const {
    const bool tls = dynamic_cast<const QSslServer*>(fServer.get()) != nullptr;
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(fServer->serverPort());
}

void TTileServer::Read(QTcpSocket* aSocket) {
    // A head may arrive in pieces, so each socket carries its own unfinished bytes in a property
    // until the blank line comes.
    const QByteArray head = aSocket->property("head").toByteArray() + aSocket->readAll();
    aSocket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) return;
    aSocket->setProperty("head", head.mid(end + 4));
    // From "GET /3/4.png HTTP/1.1" the second word, "/3/4.png", is kept.
    const QByteArray target = head.left(head.indexOf('\n')).split(' ').value(1);
    Targets.append(target);
    fHeld.append({aSocket, target});
    // With HoldUpTo 6 and Expected 8, the sixth request flushes six and the eighth the last two,
    // which could not fill a batch. With Expected at 0 each request is answered at once.
    if (fHeld.size() >= HoldUpTo || Targets.size() >= Expected) Flush();
}

void TTileServer::Flush() {
    while (!fHeld.isEmpty()) {
        const auto [socket, target] = fHeld.takeLast();
        const TTileAnswer answer = Answer ? Answer(target) : TTileAnswer{404, "text/plain", {}};
        Answered.append(target);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.Status) + " Tile\r\n";
        if (!answer.Type.isEmpty()) reply += "Content-Type: " + answer.Type + "\r\n";
        // The connection stays open after a reply, so the client needs the length to find the end
        // of the body.
        reply += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n\r\n";
        socket->write(reply + answer.Body);
    }
}

} // namespace qdx::test
