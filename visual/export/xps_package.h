#pragma once

// The package of a one-page fixed document: content types, the relationships from the package to
// its document sequence and from the page to its pictures, the sequence, the document, the page
// and the PNG pictures, zipped.

#include "visual/export/xps_page_content.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qdx::vcl {

struct TXpsPart {
    QString name; // within the zip, without the leading '/'
    QByteArray data;
};

// The parts of the package, [Content_Types].xml first.
QList<TXpsPart> XpsParts(const TXpsPageContent& aContent);

// The zipped parts; false with a reason in aError when the zip cannot be made.
bool ZipXpsParts(const QList<TXpsPart>& aParts, QByteArray& aZip, QString* aError);

} // namespace qdx::vcl
