/*
 * Answers HTTP requests on a loopback port with the status and body set at that moment. The
 * constructor wires each accepted socket to Serve, which gathers bytes in the socket's "head"
 * property until the blank line arrives, then records the request and replies. The signals arrive
 * through the event loop of the stub's thread, so that loop must be running.
 */
#include "http_stub.h"

#include <QTcpSocket>

namespace qdx::test {

THttpStub::THttpStub() {
    fServer.listen(QHostAddress::LocalHost);
    connect(&fServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = fServer.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString THttpStub::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(fServer.serverPort());
}

void THttpStub::Serve(QTcpSocket* aSocket) {
    QByteArray head = aSocket->property("head").toByteArray() + aSocket->readAll();
    aSocket->setProperty("head", head);
    // A head may come in pieces: without its blank line it stays in the property for the next
    // readyRead.
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = head.left(end).split('\n');
    THttpRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.fMethod = first.value(0);
    request.fTarget = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.fHeaders.insert(lines[i].left(colon).trimmed().toLower(),
                                    lines[i].mid(colon + 1).trimmed());
    }
    Requests.append(request);
    aSocket->setProperty("head", QByteArray());
    aSocket->write("HTTP/1.1 " + QByteArray::number(fStatus) + " Stub\r\n" +
                   "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                   QByteArray::number(fBody.size()) + "\r\n\r\n" + fBody);
    aSocket->disconnectFromHost();
}

} // namespace qdx::test
