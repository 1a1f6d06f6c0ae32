/*
 * Counts the labels that a dataset, JSON text or CSV file yields and moves the current position
 * through its records. Count dispatches on the source type to a Reset method, which loads the
 * source and sets the label total, the repeat of the first record and whether there is data.
 * First, Next and SetPos then move within what was loaded, with fPos as the record and fPosRepeat
 * as the copy of that record. Count ends by keeping a snapshot of its inputs, and Rewind counts
 * again only when that snapshot no longer matches. A count therefore has to come before any walk.
 */
#include "runtime/data/data.h"

#include "runtime/core/data_markers.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace qdx {

namespace {

// A CSV count column: text that is not an integer counts as 1.
int32_t CsvCount(const QString& aText) {
    bool ok = false;
    const int32_t value = aText.toInt(&ok);
    return ok ? value : 1;
}

// Keeps a dataset's bound controls disabled while the merge walks it.
class TControlsOff {
public:
    explicit TControlsOff(IQDXDataset& aDataset) : fDataset(aDataset) {
        fDataset.DisableControls();
    }
    // Runs on an exception too, so a field that throws during the walk cannot leave the controls
    // disabled.
    ~TControlsOff() { fDataset.EnableControls(); }
    // A copy would enable the controls a second time for a single disable.
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

private:
    IQDXDataset& fDataset;
};

} // namespace

const TJson& TQDXData::JsonRecords() const {
    return fJsonArray ? *fJsonArray : EmptyJsonArray();
}

bool TQDXData::CountingFill() const {
    return fOwner && IsCountingFill(fOwner->DataFillType());
}

// Gives the repeat of the dataset's current record and needs fDataset to be set. A field name the
// dataset lacks is cleared here, so the fixed repetition applies from then on and later callers
// see an empty name.
int32_t TQDXData::DatasetRepeat() {
    const int32_t repetition = fOwner ? fOwner->DataRepetition() : 1;
    if (fFieldRepeat.isEmpty()) return repetition;
    if (const IQDXDbField* field = fDataset->FindField(fFieldRepeat)) return field->AsInteger();
    fFieldRepeat.clear();
    return repetition;
}

// The repeat member of the JSON record at 0-based aIndex; a record without it fills no label.
int32_t TQDXData::JsonRepeat(int32_t aIndex) const {
    // The index is 0-based while the message below names the record 1-based: index 0 is reported
    // as record 1.
    const TJson& element = JsonRecords().at(static_cast<size_t>(aIndex));
    if (!element.is_object())
        throw EConvertError(TQDXMsg::GetErrorValue(QStringLiteral("JsonRecordAt")).arg(aIndex + 1));
    const auto member = element.find(fFieldRepeat.toStdString());
    return member == element.end() ? 0 : JsonToInt(*member);
}

// A negative column position means no repeat column, so the fixed repetition applies. A record too
// short for the column throws, whereas text that is not an integer counts as 1.
int32_t TQDXData::CsvRepeat() const {
    if (fPosCsvRepeat < 0) return fOwner ? fOwner->DataRepetition() : 1;
    if (fPosCsvRepeat >= fCsvFields.size())
        throw ERangeError(QStringLiteral("List index (%1) out of bounds").arg(fPosCsvRepeat));
    return CsvCount(fCsvFields[fPosCsvRepeat]);
}

// fPos is 1-based and includes the header record: with a header, the first data record has fPos 2
// and is fCsvFile[1]. Call this after each change of fPos, since CsvRepeat reads the fields split
// here.
void TQDXData::SplitCsvRecord() {
    // A file whose first record is missing (a header record alone) has no current record.
    fCsvFields =
        fPos >= 1 && fPos <= fCsvFile.size() ? fSplitter.Split(fCsvFile[fPos - 1]) : QStringList();
}

bool TQDXData::TCounted::operator==(const TCounted& aOther) const {
    // The JSON text is compared by its buffer first: one kept since the count is the same text.
    const bool sameJson = json.constData() == aOther.json.constData() || json == aOther.json;
    return type == aOther.type && dataSel == aOther.dataSel && fieldRepeat == aOther.fieldRepeat &&
           repetition == aOther.repetition && csvHeader == aOther.csvHeader &&
           csvReads == aOther.csvReads && sameJson && dataset == aOther.dataset;
}

// Takes a snapshot of what a count depends on. Only the members of the current source type are
// filled, so a new JSON text does not force a recount while the type is CSV.
TQDXData::TCounted TQDXData::Counted() const {
    TCounted counted;
    counted.type = fType;
    counted.dataSel = fDataSel;
    counted.fieldRepeat = fFieldRepeat;
    counted.repetition = fOwner ? fOwner->DataRepetition() : 1;
    switch (fType) {
    case TQDXDataType::dtyDataset:
        // Only the dataset's identity is kept, not its records, so a change inside the same
        // dataset leaves the snapshot equal.
        if (const TQDXDatasetItem* entry = GetDataset(fDataSel)) counted.dataset = entry->Dataset();
        break;
    case TQDXDataType::dtyJson:
        // QString shares its buffer on copy, so this costs no second text and lets the comparison
        // succeed on the pointer alone.
        counted.json = fJson;
        break;
    case TQDXDataType::dtyCsv:
        counted.csvHeader = fCsvHeader;
        counted.csvReads = fCsvRecords.Reads();
        break;
    default:
        break;
    }
    return counted;
}

// Tells whether the stored count can no longer be used. Unlinked data gives true each time,
// because its total comes from the owner and is not part of the snapshot. The test of fCounted
// stands before the comparison that dereferences it.
bool TQDXData::Counts() const {
    const bool csvChanged = fType == TQDXDataType::dtyCsv &&
                            fCsvRecords.Stale(fCsvFileName, TCsvSplitter(fCsvSep, fCsvQuote));
    return !fLinkData || !fCounted || csvChanged || !(*fCounted == Counted());
}

bool TQDXData::RecordsMayDiffer() const {
    if (!fLinkData || fType == TQDXDataType::dtyNone) return false;
    // A dataset may differ even when the snapshot matches, since the snapshot does not cover its
    // records.
    return fType == TQDXDataType::dtyDataset || Counts();
}

// Returns to the first record, at the cost of a recount only when an input changed. Passing false
// takes CSV records through Read instead of forcing ReadAgain.
void TQDXData::Rewind() {
    if (!Counts()) {
        First();
        return;
    }
    Count(false);
}

// Counts afresh with the CSV file read again, then tells the owner. The notice comes last so that
// the owner finds the new totals, and it is not sent if the count throws.
void TQDXData::Reset() {
    Count(true);
    if (fOwner != nullptr) fOwner->DataShownChanged();
}

// Does the same full read as Reset but leaves the owner without a notice.
void TQDXData::ReadForRun() {
    Count(true);
}

void TQDXData::Count(bool aReadAgain) {
    // Dropped before anything is loaded: if a Reset method throws, no snapshot remains and the
    // next Rewind counts again.
    fCounted.reset();
    fPos = 1;
    fNumlabels = 0;
    fPosRepeat = 1;
    fRecordRepeat = 1;
    fHasData = true;
    const int32_t repetition = fOwner ? fOwner->DataRepetition() : 1;
    if (!fLinkData || fType == TQDXDataType::dtyNone) {
        // Without a linked source the owner's own number of labels is the total. No snapshot is
        // kept on this path, and fHasData stays true.
        fNumlabels = fOwner ? fOwner->DataNumLabs() : 0;
        return;
    }
    switch (fType) {
    case TQDXDataType::dtyDataset:
        ResetDataset(repetition);
        break;
    case TQDXDataType::dtyJson:
        ResetJson(repetition);
        break;
    case TQDXDataType::dtyCsv:
        ResetCsv(repetition, aReadAgain);
        break;
    default:
        break;
    }
    // Taken after the reset, because the reset may clear fFieldRepeat. A snapshot from before
    // would still hold the old name, differ at the next Rewind and cause a needless recount.
    fCounted = Counted();
}

void TQDXData::ResetDataset(int32_t aRepetition) {
    const TQDXDatasetItem* entry = GetDataset(fDataSel);
    fDataset = entry ? entry->Dataset() : nullptr;
    if (!fDataset) {
        fHasData = false;
        return;
    }
    fDataset->First();
    // Has to precede the walk: it clears a repeat field the dataset lacks, so FieldByName below is
    // asked only for a name that was just found.
    fRecordRepeat = DatasetRepeat();
    {
        TControlsOff off(*fDataset);
        const IQDXDbField* field =
            fFieldRepeat.isEmpty() ? nullptr : &fDataset->FieldByName(fFieldRepeat);
        // Summed in 64 bits and clamped at the end, so large repeats cannot overflow the 32-bit
        // total. Records with repeats 2, 1 and 4 give 7 labels; with no repeat field and a
        // repetition of 3 they give 9.
        int64_t total = 0;
        for (; !fDataset->Eof(); fDataset->Next())
            total += field ? field->AsInteger() : aRepetition;
        fNumlabels = ClampToInt32(total);
        // The walk ends behind the last record, while fPos is 1, so the dataset is brought back to
        // match it.
        fDataset->First();
    }
    fHasData = fDataset->RecordCount() > 0;
}

void TQDXData::ResetJson(int32_t aRepetition) {
    // Points into fJsonData, so it is cleared before that value is replaced and would otherwise
    // dangle.
    fJsonArray = nullptr;
    fJsonData = ParseJsonData(fJson);
    if (fJsonData.is_discarded()) {
        fHasData = false;
        return;
    }
    // fDataSel names the member that holds the records. If it is absent or not an array,
    // fJsonArray stays null and JsonRecords gives an empty array, which counts as no data.
    const auto source = fJsonData.find(fDataSel.toStdString());
    if (source != fJsonData.end() && source->is_array()) fJsonArray = &*source;
    const TJson& records = JsonRecords();
    const auto count = static_cast<int32_t>(records.size());
    fRecordRepeat = aRepetition;
    // The first record alone decides whether the repeat member is used. Repeats of 3, missing and
    // 2 give 3 + 0 + 2 = 5 labels. If the first record lacks the member, the name is cleared, and
    // three records at a repetition of 4 give 12.
    if (!fFieldRepeat.isEmpty() && count > 0) {
        const TJson& first = records.front();
        if (first.is_object() && first.contains(fFieldRepeat.toStdString()))
            fRecordRepeat = JsonRepeat(0);
        else
            fFieldRepeat.clear();
    }
    int64_t total = 0;
    if (fFieldRepeat.isEmpty()) {
        total = int64_t{count} * aRepetition;
    } else {
        for (int32_t i = 0; i < count; ++i)
            total += JsonRepeat(i);
    }
    fNumlabels = ClampToInt32(total);
    fHasData = count > 0;
}

// Loads the file and counts its labels. Without a repeat column the total is records times
// repetition; with one, each record is split and its count added.
void TQDXData::ResetCsv(int32_t aRepetition, bool aReadAgain) {
    fPosCsvRepeat = -1;
    fCsvFile.clear();
    fCsvFields.clear();
    if (!QFile::exists(fCsvFileName)) {
        // Set before the throw, so that IsValidData reports no field data after a missing file.
        fHasData = false;
        throw MissingFile(fCsvFileName);
    }
    fSplitter = TCsvSplitter(fCsvSep, fCsvQuote);
    fCsvFile = aReadAgain ? fCsvRecords.ReadAgain(fCsvFileName, fSplitter)
                          : fCsvRecords.Read(fCsvFileName, fSplitter);
    if (fCsvHeader) fPos = 2;
    if (!fFieldRepeat.isEmpty()) fPosCsvRepeat = GetCsvPos(fFieldRepeat);
    // An empty file with fCsvHeader set gives -1 here, hence the floor of 0 in the product below.
    // Ten records with a header at a repetition of 3 give 9 * 3 = 27 labels.
    const auto dataRecords = static_cast<int32_t>(fCsvFile.size()) - (fCsvHeader ? 1 : 0);
    // Splits the first data record, whose fields CsvRepeat needs a few lines below.
    SplitCsvRecord();
    if (fPosCsvRepeat < 0) {
        fRecordRepeat = aRepetition;
        fNumlabels = ClampToInt32(int64_t{std::max(dataRecords, 0)} * aRepetition);
    } else if (dataRecords > 0) {
        fRecordRepeat = CsvRepeat();
        int64_t total = 0;
        for (qsizetype i = fCsvHeader ? 1 : 0; i < fCsvFile.size(); ++i) {
            const QStringList fields = fSplitter.Split(fCsvFile[i]);
            // A short record anywhere in the file stops the count. No snapshot exists yet at that
            // point, so the next Rewind tries again.
            if (fPosCsvRepeat >= fields.size())
                throw ERangeError(
                    QStringLiteral("List index (%1) out of bounds").arg(fPosCsvRepeat));
            total += CsvCount(fields[fPosCsvRepeat]);
        }
        fNumlabels = ClampToInt32(total);
    }
    // Judged by labels and not by records: a file whose repeat column adds up to 0 has no data.
    fHasData = fNumlabels > 0;
}

// Goes back to the first record of what the last count loaded, without parsing or reading the
// source again. It also sets the repeat of that record, which Next needs to know when to leave it.
void TQDXData::First() {
    fPos = 1;
    fPosRepeat = 1;
    fRecordRepeat = 1;
    if (fLinkData) {
        const int32_t repetition = fOwner ? fOwner->DataRepetition() : 1;
        switch (fType) {
        case TQDXDataType::dtyDataset:
            if (fDataset) {
                fDataset->First();
                fRecordRepeat = DatasetRepeat();
            }
            break;
        case TQDXDataType::dtyJson:
            fRecordRepeat = repetition;
            if (!fFieldRepeat.isEmpty() && !JsonRecords().empty()) {
                const TJson& first = JsonRecords().front();
                if (first.is_object() && first.contains(fFieldRepeat.toStdString()))
                    fRecordRepeat = JsonRepeat(0);
            }
            break;
        case TQDXDataType::dtyCsv:
            if (fCsvHeader) fPos = 2;
            SplitCsvRecord();
            // With only a header, fPos is 2 and the file has one record. There are no fields to
            // look into, so the repeat is 1 instead of an index error.
            fRecordRepeat = fPos > fCsvFile.size() ? 1 : CsvRepeat();
            break;
        default:
            break;
        }
    }
    if (CountingFill() && fOwner) fOwner->ResetDataCounters();
}

// Steps by one label. With a repeat of 3, two calls raise fPosRepeat from 1 to 3 and the third
// moves to the next record and sets it back to 1. At the last record the position stays there and
// its copies begin again; the end is not reported to the caller.
void TQDXData::Next() {
    if (!fLinkData) return;
    if (fPosRepeat < fRecordRepeat) {
        ++fPosRepeat;
        return;
    }
    const int32_t repetition = fOwner ? fOwner->DataRepetition() : 1;
    switch (fType) {
    case TQDXDataType::dtyDataset:
        if (!fDataset) return;
        if (!fDataset->Eof()) {
            fDataset->Next();
            // At the last record the dataset stays where it is and only reports its end.
            if (!fDataset->Eof()) ++fPos;
        }
        fRecordRepeat = fFieldRepeat.isEmpty() ? repetition : DatasetRepeat();
        break;
    case TQDXDataType::dtyJson:
        if (fPos < static_cast<int32_t>(JsonRecords().size())) ++fPos;
        if (JsonRecords().empty()) return;
        fRecordRepeat = fFieldRepeat.isEmpty() ? repetition : JsonRepeat(fPos - 1);
        break;
    case TQDXDataType::dtyCsv:
        // fPos and the size both include the header, so they compare directly.
        if (fPos < fCsvFile.size()) {
            ++fPos;
            SplitCsvRecord();
        }
        // Still true only when there is no data record, where CsvRepeat would have no field to
        // read.
        if (fPos > fCsvFile.size()) return;
        fRecordRepeat = CsvRepeat();
        break;
    default:
        return;
    }
    fPosRepeat = 1;
}

// Jumps to the first copy of record aValue, counted from 1. A value outside the source is ignored
// and the position stays as it was.
void TQDXData::SetPos(int32_t aValue) {
    if (!fLinkData) return;
    switch (fType) {
    case TQDXDataType::dtyDataset:
        if (!fDataset || aValue < 1 || aValue > fDataset->RecordCount()) return;
        fDataset->SetRecNo(aValue);
        fPos = aValue;
        break;
    case TQDXDataType::dtyJson:
        if (aValue < 1 || aValue > static_cast<int32_t>(JsonRecords().size())) return;
        fPos = aValue;
        break;
    case TQDXDataType::dtyCsv: {
        const int32_t header = fCsvHeader ? 1 : 0;
        if (aValue < 1 || aValue > fCsvFile.size() - header) return;
        // Callers count data records only: with a header, aValue 1 becomes fPos 2.
        fPos = aValue + header;
        SplitCsvRecord();
        break;
    }
    default:
        return;
    }
    fPosRepeat = 1;
}

// Tells whether an item bound with aFill to aName has something to show. Questions and lists are
// looked up by name, while fields depend on the last count alone.
bool TQDXData::IsValidData(TQDXFillType aFill, const QString& aName) const {
    switch (aFill) {
    case TQDXFillType::ftCounter:
        return CountingFill();
    case TQDXFillType::ftAsk:
        return NameAskExists(aName);
    case TQDXFillType::ftList:
        return NameListExists(aName);
    case TQDXFillType::ftField:
    case TQDXFillType::ftJson:
    case TQDXFillType::ftCsv:
    case TQDXFillType::ftImg64:
        return fHasData;
    default:
        return false;
    }
}

} // namespace qdx
