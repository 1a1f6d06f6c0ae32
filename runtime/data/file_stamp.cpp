/*
 * Builds a comparable stamp of a file from its status data alone, so a change can be noticed by
 * comparing two stamps without opening the file.
 */
#include "runtime/data/file_stamp.h"

#include <QByteArray>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace qdx {

namespace {

int64_t NanosecondsOf(const timespec& aTime) {
    return int64_t{aTime.tv_sec} * 1'000'000'000 + aTime.tv_nsec;
}

} // namespace

TFileStamp FileStampOf(const QString& aFileName) {
    const QByteArray path = QFile::encodeName(aFileName);
    struct stat status {};
    // A plain file costs one look; a link, its target and the file it reaches.
    if (::lstat(path.constData(), &status) != 0) return {};
    TFileStamp stamp;
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length > 0) stamp.linkTarget = QFile::decodeName(QByteArray(target, length));
        // Follows the link now, so the fields below describe the file it reaches. A link to
        // nothing returns the default stamp, without its target, and so counts as not existing.
        if (::stat(path.constData(), &status) != 0) return {};
    }
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modifiedNs = NanosecondsOf(status.st_mtim);
    stamp.changedNs = NanosecondsOf(status.st_ctim);
    return stamp;
}

} // namespace qdx
