#pragma once

// The records of a CSV file kept between reads: a preview beside the editor checks the data
// after every edit, and a file of many records is read again only when it may have changed.

#include "runtime/data/csv_reader.h"
#include "runtime/data/file_stamp.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qdx {

class TCsvRecords {
public:
    // The records of aFileName as ReadCsvLines gives them. The file is read again when its name,
    // the separator or quote or what the file system tells of it (the file the name reaches, its
    // size, modification and status change times) changed since the last read, and when that
    // read came within the file system's time step of the file's last modification: a write after
    // it could leave the same times, so the records are not kept until a read comes later.
    const QStringList& Read(const QString& aFileName, const TCsvSplitter& aSplitter);
    // Reads the file whether it changed or not.
    const QStringList& ReadAgain(const QString& aFileName, const TCsvSplitter& aSplitter);
    // Whether Read would read the file again.
    bool Stale(const QString& aFileName, const TCsvSplitter& aSplitter) const;
    // How many times the file was read: what was counted from one read holds until the next.
    uint64_t Reads() const { return fReads; }
    void Clear();

private:
    QString fFileName;
    QChar fSep, fQuote;
    TFileStamp fStamp;
    bool fKept = false;
    QStringList fRecords;
    uint64_t fReads = 0;
};

} // namespace qdx
