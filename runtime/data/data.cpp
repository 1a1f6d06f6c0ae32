/*
 * Keeps a label's data settings, the entries that describe its sources, and its value lists and
 * questions. A change to the CSV or JSON settings is stored first, then CheckCsvFields or
 * CheckJson rebuilds the matching entries in fDatasets, and only then is the owner told through
 * Stored, so that it finds the new entries. The selected source is kept as a caption, fDataSel,
 * which the lookups search for among the entries, while fType holds its kind. Lists and questions
 * are owned here and reached by name or by an index from 1.
 */
#include "runtime/data/data.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"

#include <QDir>
#include <QFile>

namespace qdx {

void TQDXData::Stored(bool aMarks) const {
    // The engine also works without an owner; changes then go unreported.
    if (fOwner != nullptr) fOwner->DataStored(aMarks);
}

TQDXData::TQDXData(IQDXDataOwner* aOwner) : fOwner(aOwner), fDatasets(aOwner) {}
TQDXData::~TQDXData() = default;

namespace {
// Blanks and every control character go, not only white space.
QString TrimControls(const QString& aText) {
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && aText[start].unicode() <= u' ')
        ++start;
    while (end > start && aText[end - 1].unicode() <= u' ')
        --end;
    return aText.mid(start, end - start);
}
} // namespace

// The host's datasets are its own: they are not saved with the document.
void TQDXData::SetDatasets(const TQDXDatasets& aValue) {
    fDatasets.Assign(aValue);
    Stored(false);
}

void TQDXData::SetJson(const QString& aValue) {
    // The stored text is trimmed but aValue is not yet, so the same text with blanks around it is
    // parsed again.
    if (aValue == fJson) return;
    fJson = TrimControls(aValue);
    CheckJson();
    Stored(true);
}

void TQDXData::SetLinkData(bool aValue) {
    Store(fLinkData, aValue);
}

void TQDXData::SetSaveJson(bool aValue) {
    Store(fSaveJson, aValue);
}

void TQDXData::SetFieldRepeat(const QString& aValue) {
    Store(fFieldRepeat, aValue);
}

void TQDXData::SetDataSel(const QString& aValue) {
    if (aValue == fDataSel) return;
    fDataSel = aValue;
    // The kind follows from the entry with this caption, so the entries must be in place before
    // the selection; with no match it becomes dtyNone.
    const TQDXDatasetItem* entry = GetDataset(aValue);
    fType = entry ? entry->DataType() : TQDXDataType::dtyNone;
    Stored(true);
}

void TQDXData::MigrateDataSel(const QString& aValue) {
    if (aValue == fDataSel) return;
    fDataSel = aValue;
    // The kind is set without a lookup, since SetDataSel would find no entry yet and store
    // dtyNone. The owner is not told.
    fType = TQDXDataType::dtyDataset;
}

void TQDXData::SetCsvFileName(const QString& aValue) {
    if (aValue == fCsvFileName) return;
    fCsvFileName = aValue;
    // The rebuild reads the file under the new setting, so this setter and the three below it
    // raise an error when the file does not exist.
    CheckCsvFields();
    Stored(true);
}

void TQDXData::SetCsvSep(TQDXCsvSep aValue) {
    if (aValue == fCsvSep) return;
    fCsvSep = aValue;
    CheckCsvFields();
    Stored(true);
}

void TQDXData::SetCsvHeader(bool aValue) {
    if (aValue == fCsvHeader) return;
    fCsvHeader = aValue;
    CheckCsvFields();
    Stored(true);
}

void TQDXData::SetCsvQuote(TQDXCsvQuote aValue) {
    if (aValue == fCsvQuote) return;
    fCsvQuote = aValue;
    CheckCsvFields();
    Stored(true);
}

EQDXError TQDXData::MissingFile(const QString& aFile) {
    return EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("NoFile")) + QStringLiteral(": ") +
                     QDir::toNativeSeparators(aFile));
}

void TQDXData::CheckCsvFile() {
    if (!QFile::exists(fCsvFileName)) {
        // Copied because the message needs the name after the member is cleared.
        const QString missing = fCsvFileName;
        fCsvFileName.clear();
        throw MissingFile(missing);
    }
}

// Assigns the members directly and not through their setters, so that the entry is rebuilt once,
// with all four settings in place, and the owner is told once. Unlike CsvSepChar, which reads
// scvNone as a semicolon, this method insists on a chosen separator.
bool TQDXData::SetCsvData(const QString& aFile, bool aHasHeader, TQDXCsvSep aSep,
                          TQDXCsvQuote aQuo) {
    fCsvFileName = aFile;
    CheckCsvFile();
    fCsvHeader = aHasHeader;
    fCsvQuote = aQuo;
    if (aSep == TQDXCsvSep::scvNone)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("NoSep")));
    fCsvSep = aSep;
    const bool checked = CheckCsvFields();
    Stored(true);
    return checked;
}

// aPos counts columns from 0. The result is false for a negative position or when there is no CSV
// entry; a position past the last column changes nothing. CheckCsvFields sets each column back to
// ftString, so types are to be set after it has run.
bool TQDXData::SetCsvField(int32_t aPos, TQDXFieldType aType) {
    TQDXDatasetItem* entry = LastCsvEntry();
    if (aPos < 0 || !entry) return false;
    if (aPos < entry->Fields().Count() && entry->Fields().GetItem(aPos)->FieldType() != aType) {
        entry->Fields().GetItem(aPos)->SetType(aType);
        Stored(true);
    }
    return true;
}

// Copies the source entries and settings only: this object keeps its owner, value lists, questions
// and cursor, and the owner is not told.
void TQDXData::Assign(const TQDXData& aSource) {
    if (&aSource == this) return;
    fDatasets.Assign(aSource.fDatasets);
    fJson = aSource.fJson;
    fSaveJson = aSource.fSaveJson;
    fCsvFileName = aSource.fCsvFileName;
    fCsvHeader = aSource.fCsvHeader;
    fCsvSep = aSource.fCsvSep;
    fCsvQuote = aSource.fCsvQuote;
    fType = aSource.fType;
    fLinkData = aSource.fLinkData;
    fDataSel = aSource.fDataSel;
    fFieldRepeat = aSource.fFieldRepeat;
}

void TQDXData::ClearSources() {
    fLinkData = false;
    fJson.clear();
    fCsvFileName.clear();
    fCsvRecords.Clear();
}

void TQDXData::RemoveEntries(TQDXDataType aType) {
    // Runs from the end so that a deletion does not shift the entries still to be checked.
    for (int32_t i = fDatasets.Count() - 1; i >= 0; --i)
        if (fDatasets.GetItem(i)->DataType() == aType) fDatasets.Delete(i);
}

TQDXDatasetItem* TQDXData::LastCsvEntry() const {
    for (int32_t i = fDatasets.Count() - 1; i >= 0; --i)
        if (fDatasets.GetItem(i)->DataType() == TQDXDataType::dtyCsv) return fDatasets.GetItem(i);
    return nullptr;
}

// Returns true whenever it returns at all, as failures leave by exception. The file is checked
// before the old entry is removed, so a missing file leaves the entries as they were.
bool TQDXData::CheckCsvFields() {
    CheckCsvFile();
    RemoveEntries(TQDXDataType::dtyCsv);
    const TCsvSplitter splitter(fCsvSep, fCsvQuote);
    const QStringList records = fCsvRecords.Read(fCsvFileName, splitter);
    // An empty file has no first record to name the columns, so it ends up without a CSV entry.
    if (!records.isEmpty()) {
        TQDXDatasetItem* entry = fDatasets.Add();
        entry->SetCaption(TQDXMsg::GetDialogsValue(QStringLiteral("CsvFile")));
        entry->SetDataType(TQDXDataType::dtyCsv);
        const QStringList columns = splitter.Split(records.first());
        const QString prefix = TQDXMsg::GetPropValue(QStringLiteral("Field"));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // With a header, Name;City gives the fields Name and City; without one, the same
            // record gives the prefix followed by 1 and by 2. Name and caption are set alike, and
            // GetCsvPos searches the captions.
            const QString name = fCsvHeader ? columns[i] : prefix + QString::number(i + 1);
            TQDXFieldItem* field = entry->Fields().Add();
            field->SetName(name);
            field->SetCaption(name);
            field->SetType(TQDXFieldType::ftString);
        }
    }
    // A cursor left from before needs a new Reset, which takes the records just read.
    fCsvFile.clear();
    fCsvFields.clear();
    fCounted.reset();
    return true;
}

void TQDXData::CheckJson() {
    // Old entries go before parsing and both failures empty fJson, so the text and its entries
    // agree even after an exception.
    RemoveEntries(TQDXDataType::dtyJson);
    TJson root;
    try {
        root = ParseJsonData(fJson);
    } catch (const EReadError&) {
        fJson.clear();
        throw;
    }
    if (root.is_discarded()) {
        fJson.clear();
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("NoJson")));
    }
    AddJsonEntries(root, fDatasets);
}

TQDXDatasetItem* TQDXData::GetDataset(const QString& aName) const {
    for (int32_t i = 0; i < fDatasets.Count(); ++i)
        if (SameTextAscii(fDatasets.GetItem(i)->Caption(), aName)) return fDatasets.GetItem(i);
    return nullptr;
}

// Gives a dataset only when the selected source is of the dataset kind; for JSON, CSV or no
// selection it is null.
IQDXDataset* TQDXData::CurrentDataset() const {
    if (fDataSel.isEmpty() || fType != TQDXDataType::dtyDataset) return nullptr;
    const TQDXDatasetItem* entry = GetDataset(fDataSel);
    return entry ? entry->Dataset() : nullptr;
}

TQDXDetailItem* TQDXData::GetDetail(const QString& aName) const {
    if (fDataSel.isEmpty()) return nullptr;
    for (int32_t i = 0; i < fDatasets.Count(); ++i) {
        const TQDXDatasetItem* entry = fDatasets.GetItem(i);
        // The search goes on past an entry that lacks the detail, so a later entry with the same
        // caption can still supply it, whereas GetDataset stops at the first match.
        if (!SameTextAscii(entry->Caption(), fDataSel)) continue;
        const TQDXDetails& details = entry->DataDetails();
        for (int32_t j = 0; j < details.Count(); ++j)
            if (SameTextAscii(details.GetItem(j)->Caption(), aName)) return details.GetItem(j);
    }
    return nullptr;
}

// The result counts from 0 and is the column's place in a split record, because CheckCsvFields
// adds one field per column in their order; -1 means not found.
int32_t TQDXData::GetCsvPos(const QString& aName) const {
    if (fDataSel.isEmpty()) return -1;
    for (int32_t i = 0; i < fDatasets.Count(); ++i) {
        const TQDXDatasetItem* entry = fDatasets.GetItem(i);
        if (!SameTextAscii(entry->Caption(), fDataSel)) continue;
        for (int32_t j = 0; j < entry->Fields().Count(); ++j)
            if (SameTextAscii(entry->Fields().GetItem(j)->Caption(), aName)) return j;
    }
    return -1;
}

// Value lists.

TQDValList* TQDXData::CreateListVal() {
    // The vector holds pointers, so a list keeps its address when others are added; it lives until
    // it is deleted or the lists are cleared.
    fListVal.push_back(std::make_unique<TQDValList>(this));
    return fListVal.back().get();
}

bool TQDXData::AddListVal(const QString& aValue) {
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    if (NameListExists(aValue)) return false;
    CreateListVal()->SetName(aValue);
    return true;
}

bool TQDXData::NameListExists(const QString& aName) const {
    for (const auto& list : fListVal)
        if (SameTextAscii(list->Name(), aName)) return true;
    return false;
}

TQDValList* TQDXData::GetListVal(const QString& aName) const {
    for (const auto& list : fListVal)
        if (SameTextAscii(list->Name(), aName)) return list.get();
    return nullptr;
}

TQDValList* TQDXData::GetListVal(int32_t aIndex) const {
    // With three lists, 1 to 3 are valid and reach elements 0 to 2; 0 and 4 give null.
    if (aIndex < 1 || aIndex > GetNumListVal()) return nullptr;
    return fListVal[static_cast<size_t>(aIndex - 1)].get();
}

bool TQDXData::DeleteList(int32_t aIndex) {
    const TQDValList* list = GetListVal(aIndex);
    if (!list) return false;
    // Must come before the erase, which destroys the list and the name passed here.
    if (fOwner) fOwner->UnbindData(TQDXFillType::ftList, list->Name());
    fListVal.erase(fListVal.begin() + (aIndex - 1));
    return true;
}

// Questions.

TQDAskField* TQDXData::CreateAskField() {
    fListAsk.push_back(std::make_unique<TQDAskField>(this));
    return fListAsk.back().get();
}

bool TQDXData::AddAskVal(const QString& aValue) {
    // Both checks come before CreateAskField, because SetName raises on such names when the
    // question is already in fListAsk, and a nameless one would stay behind.
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    if (NameAskExists(aValue)) return false;
    CreateAskField()->SetName(aValue);
    return true;
}

bool TQDXData::NameAskExists(const QString& aName) const {
    for (const auto& ask : fListAsk)
        if (SameTextAscii(ask->Name(), aName)) return true;
    return false;
}

TQDAskField* TQDXData::GetAskField(const QString& aName) const {
    for (const auto& ask : fListAsk)
        if (SameTextAscii(ask->Name(), aName)) return ask.get();
    return nullptr;
}

TQDAskField* TQDXData::GetAskField(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumQuestions()) return nullptr;
    return fListAsk[static_cast<size_t>(aIndex - 1)].get();
}

bool TQDXData::DeleteAsk(int32_t aIndex) {
    const TQDAskField* ask = GetAskField(aIndex);
    if (!ask) return false;
    // As in DeleteList, the owner unbinds by name while the question still exists.
    if (fOwner) fOwner->UnbindData(TQDXFillType::ftAsk, ask->Name());
    fListAsk.erase(fListAsk.begin() + (aIndex - 1));
    return true;
}

// Clears the marks on the lists and questions together with the two flags, so that nothing found
// in use by an earlier print check stays marked.
void TQDXData::ResetListAsk() {
    for (const auto& list : fListVal)
        list->SetActive(false);
    for (const auto& ask : fListAsk)
        ask->SetActive(false);
    fHasList = false;
    fHasQuest = false;
}

} // namespace qdx
