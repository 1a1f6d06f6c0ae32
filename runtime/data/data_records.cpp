/*
 * Saves and loads the data engine's stored settings, as a binary record and as the "Data" object
 * of a JSON document. Each reader builds a complete TDataRecord and passes it to ApplyRecord,
 * where the settings are taken over. The binary form has no member names, so ReadData must read in
 * exactly the order WriteData writes. Value lists and questions are included only when
 * StoresPrompts says so, and it must give the same answer on writing and on reading. A new setting
 * has to be added to both writers, both readers, TDataRecord and ApplyRecord.
 */
#include "runtime/data/data.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"

namespace qdx {

namespace {

struct TCsvColumn {
    QString Caption;
    QString Name;
    TQDXFieldType Type = TQDXFieldType::ftString;
};

// toStdString encodes as UTF-8, the encoding the JSON text needs.
TJson::string_t Utf8(const QString& aText) {
    return aText.toStdString();
}

} // namespace

// An engine without an owner stores its prompts.
bool TQDXData::StoresPrompts() const {
    return !fOwner || fOwner->DataStoresPrompts();
}

// Removes the last CSV entry, if there is one, and adds an empty one at the end of the list. The
// result refers to the fields of that new entry, which the caller fills.
TQDXFields& TQDXData::ReplaceCsvEntry() {
    TQDXDatasetItem* last = LastCsvEntry();
    for (int32_t i = 0; i < fDatasets.Count(); ++i)
        if (fDatasets.GetItem(i) == last) {
            // The loop must stop here: the entry that last points to is gone and the later indexes
            // have shifted.
            fDatasets.Delete(i);
            break;
        }
    TQDXDatasetItem* entry = fDatasets.Add();
    entry->SetCaption(QStringLiteral("CsvFile"));
    entry->SetDataType(TQDXDataType::dtyCsv);
    return entry->Fields();
}

void TQDXData::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(Ord(fType));
    aWriter.WriteBool(fLinkData);
    aWriter.WriteString(fDataSel);
    aWriter.WriteString(fFieldRepeat);
    aWriter.WriteBool(fSaveJson);
    // The flag written just before tells the reader whether this text follows.
    if (fSaveJson) aWriter.WriteString(fJson);
    aWriter.WriteInt16(Ord(fCsvSep));
    aWriter.WriteInt16(Ord(fCsvQuote));
    aWriter.WriteString(fCsvFileName);
    aWriter.WriteBool(fCsvHeader);
    const TQDXDatasetItem* csv = LastCsvEntry();
    // Without a CSV entry a count of 0 is written, which the reader needs in any case.
    const int32_t columns = csv ? csv->Fields().Count() : 0;
    aWriter.WriteInt32(columns);
    for (int32_t i = 0; i < columns; ++i) {
        const TQDXFieldItem* field = csv->Fields().GetItem(i);
        aWriter.WriteString(field->Caption());
        aWriter.WriteString(field->Name());
        aWriter.WriteInt16(Ord(field->FieldType()));
    }
    // Nothing in the record marks that the prompts were left out. A reader whose StoresPrompts
    // differs would take the following bytes for something else.
    if (!StoresPrompts()) return;
    aWriter.WriteInt32(GetNumListVal());
    for (const auto& list : fListVal)
        list->WriteData(aWriter);
    aWriter.WriteInt32(GetNumQuestions());
    for (const auto& ask : fListAsk)
        ask->WriteData(aWriter);
}

// Both document readers fill one of these completely before anything is applied, so a damaged
// record leaves the engine as it was.
struct TQDXData::TDataRecord {
    TQDXDataType Type = TQDXDataType::dtyDataset;
    bool LinkData = false;
    QString DataSel;
    QString FieldRepeat;
    bool SaveJson = false;
    QString Json;
    TQDXCsvSep Sep = TQDXCsvSep::scvNone;
    TQDXCsvQuote Quote = TQDXCsvQuote::scqDoubleQuotes;
    QString CsvFileName;
    bool CsvHeader = true;
    std::vector<TCsvColumn> Columns;
    // Lists and questions are owned here until ApplyRecord moves them into the engine, so a failed
    // read frees them.
    std::vector<std::unique_ptr<TQDValList>> Lists;
    std::vector<std::unique_ptr<TQDAskField>> Asks;
};

// Takes over a fully read record. Most settings are overwritten, but some of the engine's present
// state is kept when the record has nothing to replace it.
void TQDXData::ApplyRecord(TDataRecord&& aRecord) {
    fType = aRecord.Type;
    fLinkData = aRecord.LinkData;
    fDataSel = aRecord.DataSel;
    fFieldRepeat = aRecord.FieldRepeat;
    fSaveJson = aRecord.SaveJson;
    // A record saved without its JSON text leaves the text already loaded in place.
    if (aRecord.SaveJson) fJson = aRecord.Json;
    fCsvSep = aRecord.Sep;
    fCsvQuote = aRecord.Quote;
    fCsvFileName = aRecord.CsvFileName;
    fCsvHeader = aRecord.CsvHeader;
    // A record without columns keeps the present CSV entry and its fields.
    if (!aRecord.Columns.empty()) {
        TQDXFields& fields = ReplaceCsvEntry();
        for (const TCsvColumn& column : aRecord.Columns) {
            TQDXFieldItem* field = fields.Add();
            field->SetCaption(column.Caption);
            field->SetName(column.Name);
            field->SetType(column.Type);
        }
    }
    // Lists and questions are appended to those the engine already holds; nothing is cleared here.
    for (auto& list : aRecord.Lists)
        fListVal.push_back(std::move(list));
    for (auto& ask : aRecord.Asks)
        fListAsk.push_back(std::move(ask));
}

// Reads the binary record in the order of WriteData. Any exception before the last line leaves the
// engine's settings untouched.
void TQDXData::ReadData(TBinaryReader& aReader) {
    TDataRecord r;
    // The second argument is the last enumerator and so the upper bound; adding a data type behind
    // it means changing this line and its twin in ReadJson.
    r.Type = CheckedEnum(aReader.ReadInt16(), TQDXDataType::dtyCsv, "data type");
    r.LinkData = aReader.ReadBool();
    r.DataSel = aReader.ReadString();
    r.FieldRepeat = aReader.ReadString();
    r.SaveJson = aReader.ReadBool();
    if (r.SaveJson) r.Json = aReader.ReadString();
    r.Sep = CheckedEnum(aReader.ReadInt16(), TQDXCsvSep::scvSpace, "CSV separator");
    r.Quote = CheckedEnum(aReader.ReadInt16(), TQDXCsvQuote::scqDoubleQuotes, "CSV quote");
    r.CsvFileName = aReader.ReadString();
    r.CsvHeader = aReader.ReadBool();
    // A column takes at least 4 bytes: one for each of its two strings and two for the Int16 type.
    // The count is checked against that size before the vector is resized to it.
    r.Columns.resize(static_cast<size_t>(aReader.CheckCount(aReader.ReadInt32(), 1 + 1 + 2)));
    for (TCsvColumn& column : r.Columns) {
        column.Caption = aReader.ReadString();
        column.Name = aReader.ReadString();
        column.Type = CheckedEnum(aReader.ReadInt16(), TQDXFieldType::ftBlobImg, "field type");
    }
    if (StoresPrompts()) {
        r.Lists.resize(static_cast<size_t>(aReader.CheckCount(aReader.ReadInt32(), 1 + 1)));
        for (auto& list : r.Lists) {
            // Built with this engine as its owner, though it joins fListVal only when the record
            // is applied.
            list = std::make_unique<TQDValList>(this);
            list->ReadData(aReader);
        }
        r.Asks.resize(static_cast<size_t>(aReader.CheckCount(aReader.ReadInt32(), 2 + 1 + 1)));
        for (auto& ask : r.Asks) {
            ask = std::make_unique<TQDAskField>(this);
            ask->ReadData(aReader);
        }
    }
    ApplyRecord(std::move(r));
}

void TQDXData::WriteJson(TJson& aDocument) const {
    TJson data = TJson::object();
    // Enumerations are stored as their ordinals in both forms, so reordering the enumerators would
    // change the meaning of saved documents.
    data["DataType"] = Ord(fType);
    data["LinkData"] = fLinkData;
    data["DataSource"] = Utf8(fDataSel);
    data["FieldRepeat"] = Utf8(fFieldRepeat);
    data["SaveJson"] = fSaveJson;
    if (fSaveJson) data["DataJson"] = Utf8(fJson);
    data["CsvFileName"] = Utf8(fCsvFileName);
    data["CsvHeader"] = fCsvHeader;
    data["CsvSeparator"] = Ord(fCsvSep);
    data["CsvQuote"] = Ord(fCsvQuote);
    TJson fields = TJson::array();
    if (const TQDXDatasetItem* csv = LastCsvEntry())
        for (int32_t i = 0; i < csv->Fields().Count(); ++i) {
            const TQDXFieldItem* field = csv->Fields().GetItem(i);
            TJson item = TJson::object();
            item["Name"] = Utf8(field->Name());
            item["Caption"] = Utf8(field->Caption());
            item["FieldType"] = Ord(field->FieldType());
            fields.push_back(std::move(item));
        }
    data["CsvFields"] = std::move(fields);
    // The two prompt arrays are left out altogether when prompts are not stored, and ReadJson
    // looks for them under the same condition.
    if (StoresPrompts()) {
        TJson lists = TJson::array();
        for (const auto& list : fListVal)
            lists.push_back(
                TJson{{"Name", Utf8(list->Name())}, {"Values", Utf8(list->ValuesText())}});
        data["ValList"] = std::move(lists);
        TJson asks = TJson::array();
        for (const auto& ask : fListAsk)
            asks.push_back(TJson{{"AskType", Ord(ask->AskType())},
                                 {"Name", Utf8(ask->Name())},
                                 {"Question", Utf8(ask->Question())}});
        data["ListAsk"] = std::move(asks);
    }
    // Attached only once the object is complete.
    aDocument["Data"] = std::move(data);
}

// Expects the "Data" object itself, not the whole document. Members are found by name, so the
// order of reading is free here, unlike in ReadData.
void TQDXData::ReadJson(const TJson& aData) {
    const TJsonMembers data(aData, QStringLiteral("Data"));
    TDataRecord r;
    // Every ordinal as the binary reader takes it: refused outside its enumeration.
    r.Type = data.Enum("DataType", TQDXDataType::dtyCsv);
    r.Sep = data.Enum("CsvSeparator", TQDXCsvSep::scvSpace);
    r.Quote = data.Enum("CsvQuote", TQDXCsvQuote::scqDoubleQuotes);
    for (const TJson& item : data.Objects("CsvFields")) {
        const TJsonMembers field(item, QStringLiteral("a CSV field"));
        // Positional initialisation: the values must follow the order of members in TCsvColumn,
        // which is caption, name, type.
        r.Columns.push_back({field.String("Caption"), field.String("Name"),
                             field.Enum("FieldType", TQDXFieldType::ftBlobImg)});
    }
    if (StoresPrompts()) {
        for (const TJson& item : data.Objects("ValList")) {
            const TJsonMembers object(item, QStringLiteral("a value list"));
            auto list = std::make_unique<TQDValList>(this);
            list->ReadName(object.String("Name"));
            list->SetValuesText(object.String("Values"));
            r.Lists.push_back(std::move(list));
        }
        for (const TJson& item : data.Objects("ListAsk")) {
            const TJsonMembers object(item, QStringLiteral("a question"));
            auto ask = std::make_unique<TQDAskField>(this);
            ask->SetAskType(object.Enum("AskType", TQDXAskType::atDateTime));
            ask->ReadName(object.String("Name"));
            ask->SetQuestion(object.String("Question"));
            r.Asks.push_back(std::move(ask));
        }
    }
    r.LinkData = data.Bool("LinkData");
    r.DataSel = data.String("DataSource");
    r.FieldRepeat = data.String("FieldRepeat");
    r.SaveJson = data.Bool("SaveJson");
    // Read only with the flag set, because WriteJson omits the member otherwise.
    if (r.SaveJson) r.Json = data.String("DataJson");
    r.CsvFileName = data.String("CsvFileName");
    r.CsvHeader = data.Bool("CsvHeader");
    // The engine's settings change only here, after each member has been read and checked.
    ApplyRecord(std::move(r));
}

} // namespace qdx
