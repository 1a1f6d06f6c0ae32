#pragma once

#include <QByteArray>
#include <QString>

namespace qdx {

// Picture names stored in documents are plain file names inside the label's image folder, so
// that a document cannot make the program open another file, a device or a FIFO.

// A name without any folder part: no '/', '\\' or ':', not "." or "..", no NUL.
bool IsPlainFileName(const QString& aName);

// The absolute path of aName inside aFolder, or empty when the name is not plain, when it names
// something other than a regular file, or when a link takes it out of the folder. A name whose
// file does not exist resolves to its path.
QString ImageFilePath(const QString& aFolder, const QString& aName);

// aName as a document keeps it, read from either format: unchanged when empty or when it
// resolves inside aFolder (whether or not this machine has the file), else empty.
QString StoredImageName(const QString& aFolder, const QString& aName);

// The whole content of the file aName inside aFolder, as ImageFilePath resolves it; empty when
// the name does not resolve or the file cannot be read.
QByteArray ReadImageFile(const QString& aFolder, const QString& aName);

} // namespace qdx
