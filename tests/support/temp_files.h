#pragma once

// Files of a test in a temporary folder that goes when the test ends.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace qdx::test {

class TTempFiles {
public:
    // Writes aBytes to a file of the folder and returns its path.
    QString Write(const QString& aName, const QByteArray& aBytes) {
        const QString path = fDir.filePath(aName);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(aBytes);
        return path;
    }
    QString Path(const QString& aName) const { return fDir.filePath(aName); }

private:
    QTemporaryDir fDir;
};

} // namespace qdx::test
