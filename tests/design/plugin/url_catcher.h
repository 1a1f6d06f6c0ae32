#pragma once

// Stands in for the desktop: records every address it is asked to open.

#include <QList>
#include <QObject>
#include <QUrl>

namespace qdx::test {

class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& aUrl) { Opened << aUrl; }
};

} // namespace qdx::test
