#include "runtime/data/data.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"

namespace qdx {

namespace {

struct TCsvColumn {
    QString Caption;
    QString Name;
    TQDXFieldType Type = TQDXFieldType::ftString;
};

template <typename E> E CheckedEnum(int64_t aValue, E aLast, const char* aWhat) {
    if (aValue < 0 || aValue > static_cast<int64_t>(Ord(aLast)))
        throw EReadError(QStringLiteral("Invalid %1 %2").arg(QLatin1String(aWhat)).arg(aValue));
    return static_cast<E>(aValue);
}

QString JsonText(const TJson& aObject, const char* aName) {
    const auto it = aObject.find(aName);
    return it != aObject.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                  : QString();
}

int64_t JsonInt(const TJson& aObject, const char* aName) {
    const auto it = aObject.find(aName);
    return it != aObject.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

bool JsonBool(const TJson& aObject, const char* aName) {
    const auto it = aObject.find(aName);
    return it != aObject.end() && it->is_boolean() && it->get<bool>();
}

const TJson& JsonArray(const TJson& aObject, const char* aName) {
    static const TJson empty = TJson::array();
    const auto it = aObject.find(aName);
    return it != aObject.end() && it->is_array() ? *it : empty;
}

const TJson& JsonObject(const TJson& aValue) {
    static const TJson empty = TJson::object();
    return aValue.is_object() ? aValue : empty;
}

TJson::string_t Utf8(const QString& aText) {
    return aText.toStdString();
}

} // namespace

bool TQDXData::InLabelling() const {
    return !fOwner || fOwner->DataEditorMode() == TQDXEditorMode::emLabelling;
}

TQDXFields& TQDXData::ReplaceCsvEntry() {
    TQDXDatasetItem* last = LastCsvEntry();
    for (int32_t i = 0; i < fDatasets.Count(); ++i)
        if (fDatasets.GetItem(i) == last) {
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
    if (fSaveJson) aWriter.WriteString(fJson);
    aWriter.WriteInt16(Ord(fCsvSep));
    aWriter.WriteInt16(Ord(fCsvQuote));
    aWriter.WriteString(fCsvFileName);
    aWriter.WriteBool(fCsvHeader);
    const TQDXDatasetItem* csv = LastCsvEntry();
    const int32_t columns = csv ? csv->Fields().Count() : 0;
    aWriter.WriteInt32(columns);
    for (int32_t i = 0; i < columns; ++i) {
        const TQDXFieldItem* field = csv->Fields().GetItem(i);
        aWriter.WriteString(field->Caption());
        aWriter.WriteString(field->Name());
        aWriter.WriteInt16(Ord(field->FieldType()));
    }
    if (!InLabelling()) return;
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
    std::vector<std::unique_ptr<TQDValList>> Lists;
    std::vector<std::unique_ptr<TQDAskField>> Asks;
};

void TQDXData::ApplyRecord(TDataRecord&& aRecord) {
    fType = aRecord.Type;
    fLinkData = aRecord.LinkData;
    fDataSel = aRecord.DataSel;
    fFieldRepeat = aRecord.FieldRepeat;
    fSaveJson = aRecord.SaveJson;
    if (aRecord.SaveJson) fJson = aRecord.Json;
    fCsvSep = aRecord.Sep;
    fCsvQuote = aRecord.Quote;
    fCsvFileName = aRecord.CsvFileName;
    fCsvHeader = aRecord.CsvHeader;
    if (!aRecord.Columns.empty()) {
        TQDXFields& fields = ReplaceCsvEntry();
        for (const TCsvColumn& column : aRecord.Columns) {
            TQDXFieldItem* field = fields.Add();
            field->SetCaption(column.Caption);
            field->SetName(column.Name);
            field->SetType(column.Type);
        }
    }
    for (auto& list : aRecord.Lists)
        fListVal.push_back(std::move(list));
    for (auto& ask : aRecord.Asks)
        fListAsk.push_back(std::move(ask));
}

void TQDXData::ReadData(TBinaryReader& aReader) {
    TDataRecord r;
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
    r.Columns.resize(static_cast<size_t>(aReader.CheckCount(aReader.ReadInt32(), 1 + 1 + 2)));
    for (TCsvColumn& column : r.Columns) {
        column.Caption = aReader.ReadString();
        column.Name = aReader.ReadString();
        column.Type = CheckedEnum(aReader.ReadInt16(), TQDXFieldType::ftBlobImg, "field type");
    }
    if (InLabelling()) {
        r.Lists.resize(static_cast<size_t>(aReader.CheckCount(aReader.ReadInt32(), 1 + 1)));
        for (auto& list : r.Lists) {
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
    if (InLabelling()) {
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
    aDocument["Data"] = std::move(data);
}

void TQDXData::ReadJson(const TJson& aData) {
    const TJson& data = JsonObject(aData);
    TDataRecord r;
    r.Type = CheckedEnum(JsonInt(data, "DataType"), TQDXDataType::dtyCsv, "data type");
    r.Sep = CheckedEnum(JsonInt(data, "CsvSeparator"), TQDXCsvSep::scvSpace, "CSV separator");
    r.Quote = CheckedEnum(JsonInt(data, "CsvQuote"), TQDXCsvQuote::scqDoubleQuotes, "CSV quote");
    for (const TJson& item : JsonArray(data, "CsvFields")) {
        const TJson& field = JsonObject(item);
        r.Columns.push_back(
            {JsonText(field, "Caption"), JsonText(field, "Name"),
             CheckedEnum(JsonInt(field, "FieldType"), TQDXFieldType::ftBlobImg, "field type")});
    }
    if (InLabelling()) {
        for (const TJson& item : JsonArray(data, "ValList")) {
            const TJson& object = JsonObject(item);
            auto list = std::make_unique<TQDValList>(this);
            list->ReadName(JsonText(object, "Name"));
            list->SetValuesText(JsonText(object, "Values"));
            r.Lists.push_back(std::move(list));
        }
        for (const TJson& item : JsonArray(data, "ListAsk")) {
            const TJson& object = JsonObject(item);
            auto ask = std::make_unique<TQDAskField>(this);
            ask->SetAskType(
                CheckedEnum(JsonInt(object, "AskType"), TQDXAskType::atDateTime, "question type"));
            ask->ReadName(JsonText(object, "Name"));
            ask->SetQuestion(JsonText(object, "Question"));
            r.Asks.push_back(std::move(ask));
        }
    }
    r.LinkData = JsonBool(data, "LinkData");
    r.DataSel = JsonText(data, "DataSource");
    r.FieldRepeat = JsonText(data, "FieldRepeat");
    r.SaveJson = JsonBool(data, "SaveJson");
    if (r.SaveJson) r.Json = JsonText(data, "DataJson");
    r.CsvFileName = JsonText(data, "CsvFileName");
    r.CsvHeader = JsonBool(data, "CsvHeader");
    ApplyRecord(std::move(r));
}

} // namespace qdx
