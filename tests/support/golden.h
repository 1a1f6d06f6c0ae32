#pragma once

// Golden files of a test folder (QDX_TEST_DATA). Run the tests with QDX_REGENERATE_GOLDEN set to
// write what the code produces now instead of comparing; review the change before committing it.

#include <QByteArray>
#include <QString>

namespace qdx::test {

bool RegeneratingGoldens();
QString GoldenPath(const QString& aRelative);
// The file's bytes; empty when it is missing.
QByteArray ReadGolden(const QString& aRelative);

// Bytes kept as hex text: a "#" starts a comment that runs to the end of the line, so a record
// can be laid out one field per line with what the field holds.
QByteArray ParseHexText(const QByteArray& aText);
QByteArray ReadGoldenHex(const QString& aRelative);

// Compare aActual with the golden file, or write it when regenerating. The hex form keeps the
// file's layout and comments as long as the record keeps its length.
void ExpectGolden(const QString& aRelative, const QByteArray& aActual);
void ExpectGoldenHex(const QString& aRelative, const QByteArray& aActual);

} // namespace qdx::test
