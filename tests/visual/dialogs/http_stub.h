#pragma once

// A one-reply-at-a-time HTTP server on 127.0.0.1 for the dialogs' network requests. It runs in
// the test's own thread: the request's local event loop serves it. Every request is kept and
// answered with the status and body set last.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

namespace qdx::test {

struct THttpRequest {
    QByteArray fMethod;
    QByteArray fTarget;                    // path and query, as sent
    QMap<QByteArray, QByteArray> fHeaders; // names in lower case
};

class THttpStub : public QObject {
public:
    THttpStub();

    // "http://127.0.0.1:<port>"
    QString Base() const;
    void Reply(int aStatus, const QByteArray& aBody) {
        fStatus = aStatus;
        fBody = aBody;
    }

    QList<THttpRequest> Requests;

private:
    void Serve(QTcpSocket* aSocket);

    QTcpServer fServer;
    int fStatus = 200;
    QByteArray fBody;
};

} // namespace qdx::test
