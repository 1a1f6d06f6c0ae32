#pragma once

// What the file system tells of a file without reading it: which file a name reaches and the
// size and times of its content.

#include <QString>
#include <cstdint>

namespace qdx {

struct TFileStamp {
    // The file the name reaches after following links; a name swapped for another file, a link
    // or a file renamed over it, reaches another one.
    uint64_t device = 0;
    uint64_t inode = 0;
    // Where the name points when it is a symbolic link; empty otherwise.
    QString linkTarget;
    // -1 for a name that reaches no file.
    int64_t size = -1;
    // Nanoseconds since the epoch, as fine as the file system keeps them.
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool Exists() const { return size >= 0; }
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp FileStampOf(const QString& aFileName);

} // namespace qdx
