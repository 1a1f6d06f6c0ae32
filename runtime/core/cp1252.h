#pragma once

#include <QByteArray>
#include <QString>

namespace qdx {

// The 8-bit code page of the system's "ANSI" texts: Windows-1252, with the five bytes it leaves
// undefined mapped to the C1 controls of the same value so every byte round-trips.
QChar Cp1252ToChar(unsigned char aByte);
QString Cp1252ToString(const QByteArray& aBytes);

// A character the code page cannot hold becomes '?'.
QByteArray StringToCp1252(const QString& aText);

} // namespace qdx
