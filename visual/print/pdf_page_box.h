#pragma once

// Qt's PDF writers keep page sizes in whole points; the paper's size is seldom a whole number of
// points, so the page boxes they wrote are set to the exact size afterwards.

#include <QByteArray>
#include <QSizeF>

class QString;

namespace qdx::vcl {

// Replaces every page box of aWritten points in aPdf by one of aExact points, padded to the same
// length so that no offset in the file moves. Raises EQDXError when aPdf holds no such box.
void SetExactPageBoxes(QByteArray& aPdf, QSizeF aWritten, QSizeF aExact);

// The same for the PDF file aFile, rewritten whole or not at all.
void SetExactPageBoxes(const QString& aFile, QSizeF aWritten, QSizeF aExact);

} // namespace qdx::vcl
