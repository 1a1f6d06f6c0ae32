#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Lets GoogleTest show Qt strings as text in failure messages.
inline void PrintTo(const QString& aText, std::ostream* aOut) {
    *aOut << '"' << aText.toStdString() << '"';
}
inline void PrintTo(const QByteArray& aBytes, std::ostream* aOut) {
    *aOut << "QByteArray(" << aBytes.size() << ": " << aBytes.toHex(' ').toStdString() << ")";
}
