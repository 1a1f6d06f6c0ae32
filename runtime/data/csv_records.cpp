#include "runtime/data/csv_records.h"

#include <chrono>

namespace qdx {

namespace {

// The coarsest step in which file systems keep modification times (FAT's two seconds; ext4 with
// small inodes and many network shares keep whole seconds): two writes within one step may leave
// the same times, so a read within it of the file's last modification proves nothing afterwards.
constexpr int64_t kTimeStepNs = 2'000'000'000;

} // namespace

bool TCsvRecords::Stale(const QString& aFileName, const TCsvSplitter& aSplitter) const {
    return !fKept || aFileName != fFileName || aSplitter.Separator() != fSep ||
           aSplitter.Quote() != fQuote || FileStampOf(aFileName) != fStamp;
}

const QStringList& TCsvRecords::Read(const QString& aFileName, const TCsvSplitter& aSplitter) {
    return Stale(aFileName, aSplitter) ? ReadAgain(aFileName, aSplitter) : fRecords;
}

const QStringList& TCsvRecords::ReadAgain(const QString& aFileName, const TCsvSplitter& aSplitter) {
    Clear();
    // Both taken before the read: a write during or after it leaves another stamp, or one whose
    // time is not before the read's step.
    const int64_t readNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    const TFileStamp stamp = FileStampOf(aFileName);
    fRecords = ReadCsvLines(aFileName, aSplitter);
    ++fReads;
    fFileName = aFileName;
    fSep = aSplitter.Separator();
    fQuote = aSplitter.Quote();
    fStamp = stamp;
    fKept = readNs - stamp.modifiedNs > kTimeStepNs;
    return fRecords;
}

void TCsvRecords::Clear() {
    fKept = false;
    fRecords.clear();
    fFileName.clear();
    fStamp = {};
}

} // namespace qdx
