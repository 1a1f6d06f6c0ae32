#include "runtime/data/csv_records.h"

#include <QDateTime>
#include <QFileInfo>

namespace qdx {

namespace {

// File times advance in steps of the system's timer tick (a few milliseconds): a read closer than
// this to the file's last write may miss a second write within the same step.
constexpr int64_t kTimeStepMs = 20;

TCsvRecords::TStamp StampOf(const QString& aFileName) {
    const QFileInfo info(aFileName);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch(),
            info.metadataChangeTime().toMSecsSinceEpoch()};
}

} // namespace

bool TCsvRecords::Stale(const QString& aFileName, const TCsvSplitter& aSplitter) const {
    return !fKept || aFileName != fFileName || aSplitter.Separator() != fSep ||
           aSplitter.Quote() != fQuote || StampOf(aFileName) != fStamp;
}

const QStringList& TCsvRecords::Read(const QString& aFileName, const TCsvSplitter& aSplitter) {
    return Stale(aFileName, aSplitter) ? ReadAgain(aFileName, aSplitter) : fRecords;
}

const QStringList& TCsvRecords::ReadAgain(const QString& aFileName, const TCsvSplitter& aSplitter) {
    Clear();
    // Taken before the read: a write during it leaves another stamp, and the next check reads.
    const TStamp stamp = StampOf(aFileName);
    fRecords = ReadCsvLines(aFileName, aSplitter);
    ++fReads;
    fFileName = aFileName;
    fSep = aSplitter.Separator();
    fQuote = aSplitter.Quote();
    fStamp = stamp;
    fKept = QDateTime::currentMSecsSinceEpoch() - stamp.modified > kTimeStepMs;
    return fRecords;
}

void TCsvRecords::Clear() {
    fKept = false;
    fRecords.clear();
    fFileName.clear();
    fStamp = {};
}

} // namespace qdx
