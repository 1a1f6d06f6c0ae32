#pragma once

// The records of a CSV file kept between reads: a preview beside the editor checks the data
// after every edit, and a file of many records is read again only when it may have changed.

#include "runtime/data/csv_reader.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qdx {

class TCsvRecords {
public:
    // The records of aFileName as ReadCsvLines gives them. The file is read again when its name,
    // the separator or quote or what the file system tells of its content (size, modification
    // and status change times) changed since the last read, and when that read came so soon after
    // the file's last modification that a second one could leave the same times.
    const QStringList& Read(const QString& aFileName, const TCsvSplitter& aSplitter);
    // Reads the file whether it changed or not.
    const QStringList& ReadAgain(const QString& aFileName, const TCsvSplitter& aSplitter);
    // Whether Read would read the file again.
    bool Stale(const QString& aFileName, const TCsvSplitter& aSplitter) const;
    // How many times the file was read: what was counted from one read holds until the next.
    uint64_t Reads() const { return fReads; }
    void Clear();

    // The file's metadata as far as it tells of the content; an absent file has none.
    struct TStamp {
        int64_t size = -1;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const TStamp&) const = default;
    };

private:
    QString fFileName;
    QChar fSep, fQuote;
    TStamp fStamp;
    bool fKept = false;
    QStringList fRecords;
    uint64_t fReads = 0;
};

} // namespace qdx
