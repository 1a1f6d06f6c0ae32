#pragma once

#include "runtime/core/types.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/csv_reader.h"
#include "runtime/data/csv_records.h"
#include "runtime/data/data_owner.h"
#include "runtime/data/data_sources.h"
#include "runtime/data/json_source.h"
#include "runtime/data/val_list.h"

#include <QHashFunctions>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qdx {

class EQDXError;

class TBinaryReader;
class TBinaryWriter;

// The data merge engine of a label: the source entries, the selected source with its record
// cursor (a record may fill several labels), the value lists and questions, and their records in
// the document files.
class TQDXData {
public:
    explicit TQDXData(IQDXDataOwner* aOwner);
    ~TQDXData();
    TQDXData(const TQDXData&) = delete;
    TQDXData& operator=(const TQDXData&) = delete;

    IQDXDataOwner* GetOwner() const { return fOwner; }
    // The path a setting of the data, a question or a list is stored through: nothing when aValue
    // is what aField holds; else it is stored and the owner told (IQDXDataOwner::DataStored),
    // with aMarks when the document saves it. True when the value changed.
    template <class T, class V> bool Store(T& aField, V&& aValue, bool aMarks = true) {
        if (aField == aValue) return false;
        aField = std::forward<V>(aValue);
        Stored(aMarks);
        return true;
    }
    void Stored(bool aMarks) const;

    // Settings.
    TQDXDatasets& Datasets() { return fDatasets; }
    const TQDXDatasets& Datasets() const { return fDatasets; }
    void SetDatasets(const TQDXDatasets& aValue);
    QString Json() const { return fJson; }
    // Stores the text trimmed and rebuilds the JSON entries (raising "Not a valid JSON").
    void SetJson(const QString& aValue);
    TQDXDataType DataType() const { return fType; }
    bool LinkData() const { return fLinkData; }
    void SetLinkData(bool aValue);
    bool SaveJson() const { return fSaveJson; }
    void SetSaveJson(bool aValue);
    QString DataSel() const { return fDataSel; }
    void SetDataSel(const QString& aValue);
    // For documents that name a dataset before the host has configured its entries.
    void MigrateDataSel(const QString& aValue);
    QString FieldRepeat() const { return fFieldRepeat; }
    void SetFieldRepeat(const QString& aValue);
    QString CsvFileName() const { return fCsvFileName; }
    void SetCsvFileName(const QString& aValue);
    TQDXCsvSep CsvSep() const { return fCsvSep; }
    void SetCsvSep(TQDXCsvSep aValue);
    bool CsvHeader() const { return fCsvHeader; }
    void SetCsvHeader(bool aValue);
    TQDXCsvQuote CsvQuote() const { return fCsvQuote; }
    void SetCsvQuote(TQDXCsvQuote aValue);
    bool SetCsvData(const QString& aFile, bool aHasHeader, TQDXCsvSep aSep, TQDXCsvQuote aQuo);
    bool SetCsvField(int32_t aPos, TQDXFieldType aType);
    void Assign(const TQDXData& aSource);
    // The label's Clear: the link off, the JSON text and the CSV file name emptied directly, as the
    // setters would check the empty values and fail.
    void ClearSources();

    // Source checks: rebuild the CSV entry from the file's first record, the JSON entries from the
    // JSON text.
    bool CheckCsvFields();
    void CheckJson();

    // Lookups; captions compare ignoring the case of ASCII letters.
    IQDXDataset* CurrentDataset() const;
    int32_t GetCsvPos(const QString& aName) const;
    TQDXDatasetItem* GetDataset(const QString& aName) const;
    TQDXDetailItem* GetDetail(const QString& aName) const;

    // Value lists, 1-based by index; names are unique with letter case counting.
    TQDValList* CreateListVal();
    bool AddListVal(const QString& aValue);
    bool NameListExists(const QString& aName) const;
    TQDValList* GetListVal(const QString& aName) const;
    TQDValList* GetListVal(int32_t aIndex) const;
    int32_t GetNumListVal() const { return static_cast<int32_t>(fListVal.size()); }
    int32_t NumListVal() const { return GetNumListVal(); }
    bool DeleteList(int32_t aIndex);
    void ClearListVal() { fListVal.clear(); }

    // Questions, the same way.
    TQDAskField* CreateAskField();
    bool AddAskVal(const QString& aValue);
    bool NameAskExists(const QString& aName) const;
    TQDAskField* GetAskField(const QString& aName) const;
    TQDAskField* GetAskField(int32_t aIndex) const;
    int32_t GetNumQuestions() const { return static_cast<int32_t>(fListAsk.size()); }
    int32_t NumQuestions() const { return GetNumQuestions(); }
    bool DeleteAsk(int32_t aIndex);
    void ClearAskList() { fListAsk.clear(); }

    void ResetListAsk();
    bool HasList() const { return fHasList; }
    void SetHasList(bool aValue) { fHasList = aValue; }
    bool HasQuest() const { return fHasQuest; }
    void SetHasQuest(bool aValue) { fHasQuest = aValue; }

    // Cursor. Reset reads the source again and counts its labels, and the views show the records
    // read; ReadForRun does the same for a run, which shows what it reads itself. The views place
    // the cursor page by page: a move of it changes nothing they show.
    void Reset();
    void ReadForRun();
    // Reset where the source, its settings or its file changed since its labels were last
    // counted, the CSV records kept from the last read where the file did not change; otherwise
    // only First: nothing is read or walked again.
    void Rewind();
    // Whether the records may read otherwise than when they were last counted: the source, its
    // settings or its file changed since, or it is a host's dataset, which changes its records
    // without telling.
    bool RecordsMayDiffer() const;
    void First();
    void Next();
    void SetPos(int32_t aValue);
    bool IsValidData(TQDXFillType aFill, const QString& aName) const;
    int32_t Pos() const { return fPos; }
    int32_t Numlabels() const { return fNumlabels; }
    bool HasData() const { return fHasData; }
    // A run refused before it reads the source (a sheet beyond its paper) finds no records, as a
    // label opened with that sheet finds none until a run reads them; the next run counts them
    // again.
    void RunRefused() {
        fHasData = false;
        fCounted.reset();
    }

    // The current record as Reset and the cursor left it.
    IQDXDataset* MergeDataset() const { return fDataset; }
    const TJson& JsonData() const { return fJsonData; }
    // The records of the selected JSON source (an empty array when it has none).
    const TJson& JsonRecords() const;
    const QStringList& CsvFields() const { return fCsvFields; }
    std::vector<double>& CalcFoot() { return fCalcFoot; }

    // Values of the current record, of value lists and questions, detail records and footer
    // statistics. Numbers and dates are read and shown with the separators and names of aLocale.
    QString DataValue(const QString& aName, const QString& aFormat = QString(),
                      const QLocale& aLocale = QLocale()) const;
    bool DataGraphic(const QString& aName, QIODevice& aStream) const;
    QString DataList(const QString& aName) const;
    QString DataAsk(const QString& aName, const QString& aFormat,
                    const QLocale& aLocale = QLocale()) const;
    int32_t DataAskInt(const QString& aName) const;
    float DataAskNum(const QString& aName, const QLocale& aLocale = QLocale()) const;
    int32_t FirstDetail(const QString& aDetail);
    void NextDetail(const QString& aDetail);
    QString DataDetailValue(const QString& aDetail, const QString& aName, const QString& aFormat,
                            const QLocale& aLocale = QLocale()) const;
    QString GetDetailCalc(const QString& aDetail, const QString& aName, const QString& aFormat,
                          TQDXFooter aCalcType, const QLocale& aLocale = QLocale());
    // A hash of every value handed out above since BeginDigest, in its order: a view that fills
    // its data copies again learns whether they took what they took before.
    void BeginDigest() const { fDigest = 1; }
    uint64_t Digest() const { return fDigest; }
    // Which of the current record's labels is next, from 1; a jump to a page sets it.
    int32_t PosRepeat() const { return fPosRepeat; }
    void SetPosRepeat(int32_t aValue) { fPosRepeat = aValue; }

    // Records of the document files.
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(TBinaryReader& aReader);
    void WriteJson(TJson& aDocument) const;
    void ReadJson(const TJson& aData);

private:
    struct TDataRecord;
    // Whether Rewind counts the source again.
    bool Counts() const;
    // The values handed out, each taken into the digest.
    QString FieldValue(const QString& aName, const QString& aFormat, const QLocale& aLocale) const;
    bool Graphic(const QString& aName, QIODevice& aStream) const;
    QString AskValue(const QString& aName, const QString& aFormat, const QLocale& aLocale) const;
    int32_t AskInt(const QString& aName) const;
    float AskNumber(const QString& aName, const QLocale& aLocale) const;
    int32_t DetailCount(const QString& aDetail);
    QString DetailValue(const QString& aDetail, const QString& aName, const QString& aFormat,
                        const QLocale& aLocale) const;
    QString DetailStatistic(const QString& aDetail, const QString& aName, const QString& aFormat,
                            TQDXFooter aCalcType, const QLocale& aLocale);
    template <typename T> const T& Handed(const T& aValue) const {
        fDigest = (fDigest ^ qHash(aValue)) * 0x100000001B3ull;
        return aValue;
    }
    mutable uint64_t fDigest = 1;
    void ApplyRecord(TDataRecord&& aRecord);
    void RemoveEntries(TQDXDataType aType);
    TQDXDatasetItem* LastCsvEntry() const;
    // Replaces the last CSV entry by an empty one, as the document readers do.
    TQDXFields& ReplaceCsvEntry();
    void CheckCsvFile();
    // "File does not exist" with the name of the file it missed.
    static EQDXError MissingFile(const QString& aFile);
    int32_t DatasetRepeat();
    int32_t JsonRepeat(int32_t aIndex) const;
    int32_t CsvRepeat() const;
    void SplitCsvRecord();
    // Reset's work; without aReadAgain a CSV file's records kept from its last read are taken
    // while the file did not change.
    void Count(bool aReadAgain);
    // Its part for each kind of source: opens it, counts the labels it gives (each record
    // aRepetition times unless a field names its count) and whether it has records.
    void ResetDataset(int32_t aRepetition);
    void ResetJson(int32_t aRepetition);
    void ResetCsv(int32_t aRepetition, bool aReadAgain);
    // What Reset counted the labels of.
    struct TCounted {
        TQDXDataType type = TQDXDataType::dtyNone;
        QString dataSel;
        QString fieldRepeat;
        int32_t repetition = 0;
        bool csvHeader = false;
        uint64_t csvReads = 0;
        QString json;
        const IQDXDataset* dataset = nullptr;
        bool operator==(const TCounted& aOther) const;
    };
    TCounted Counted() const;
    bool CountingFill() const;
    bool StoresPrompts() const;
    const TJson& CurrentJsonRecord() const;
    const TJson& DetailArray(const TQDXDetailItem& aDetail) const;

    IQDXDataOwner* fOwner;
    TQDXDatasets fDatasets;
    QString fJson;
    TQDXDataType fType = TQDXDataType::dtyNone;
    bool fLinkData = false;
    bool fSaveJson = false;
    QString fDataSel;
    QString fFieldRepeat;
    std::vector<double> fCalcFoot;
    QString fCsvFileName;
    TQDXCsvSep fCsvSep = TQDXCsvSep::scvNone;
    bool fCsvHeader = true;
    TQDXCsvQuote fCsvQuote = TQDXCsvQuote::scqDoubleQuotes;
    std::vector<std::unique_ptr<TQDValList>> fListVal;
    std::vector<std::unique_ptr<TQDAskField>> fListAsk;
    int32_t fPos = 0;
    int32_t fPosRepeat = 0;
    int32_t fRecordRepeat = 0;
    int32_t fNumlabels = 0;
    TJson fJsonData;
    const TJson* fJsonArray = nullptr;
    IQDXDataset* fDataset = nullptr;
    // The records of the CSV file, which a quoted field with line breaks spans; fPos counts them.
    QStringList fCsvFile;
    TCsvRecords fCsvRecords;
    // Set by a count of a linked source that ran to its end.
    std::optional<TCounted> fCounted;
    QStringList fCsvFields;
    TCsvSplitter fSplitter;
    bool fHasList = false;
    bool fHasQuest = false;
    bool fHasData = false;
    int32_t fPosCsvRepeat = -1;
};

} // namespace qdx
