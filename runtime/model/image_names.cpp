/*
 * Turns an image name and a folder into a path that stays inside that folder. Storing and reading
 * both go through ImageFilePath, which first turns down names with folder parts and then looks at
 * what is on disk.
 */
#include "runtime/model/image_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qdx {

bool IsPlainFileName(const QString& aName) {
    if (aName.isEmpty() || aName == QLatin1String(".") || aName == QLatin1String(".."))
        return false;
    for (QChar c : aName)
        if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0)) return false;
    return true;
}

QString ImageFilePath(const QString& aFolder, const QString& aName) {
    if (!IsPlainFileName(aName)) return QString();
    const QDir folder(aFolder);
    const QString path = folder.absoluteFilePath(aName);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one. The isSymLink test keeps such a link
    // from passing as an absent file, and isFile then refuses it.
    if (!info.exists() && !info.isSymLink()) return path;
    if (!info.isFile()) return QString();
    const QString canonicalFolder = QFileInfo(folder.absolutePath()).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    // The added slash keeps a sibling such as /a/img2 from matching the folder /a/img.
    if (canonicalFolder.isEmpty() || canonical.isEmpty() ||
        !canonical.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return path;
}

QString StoredImageName(const QString& aFolder, const QString& aName) {
    if (aName.isEmpty()) return aName;
    return ImageFilePath(aFolder, aName).isEmpty() ? QString() : aName;
}

QByteArray ReadImageFile(const QString& aFolder, const QString& aName) {
    const QString path = ImageFilePath(aFolder, aName);
    if (path.isEmpty()) return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

} // namespace qdx
