// The names that the inspector and the table and poly-text editors offer for binding, each with
// the marker that the items' binding setters read the source kind from.

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"

#include <initializer_list>

namespace qdx {

namespace {

// Builds the lists of names on offer, writing into a list the caller passes in. The Get methods
// first empty that list, then most append captions from the source currently selected in fData,
// and some go on to counters, list values and questions. A one-character marker in front of a name
// tells what kind of thing it is. With no source selected the source's fields are left out, while
// counters, list values and questions do not depend on the selection.
const QChar kDatasetMark = QLatin1Char('~');
const QChar kSourceMark = QLatin1Char('{');
const QChar kCounterMark = QLatin1Char('@');
const QChar kListMark = QLatin1Char('=');
const QChar kAskMark = QLatin1Char('?');
const QChar kBase64Mark = QLatin1Char('6');
const QChar kBlobMark = QLatin1Char('[');
const QChar kMasterMark = QChar(0x00AC); // ¬
const QChar kDetailMark = QLatin1Char(':');

// A CSV column is a plain field like a dataset's: chosen, it binds as a field (the JSON sign
// would bind it as a JSON path).
QChar SourceMark(TQDXDataType aType) {
    return aType == TQDXDataType::dtyDataset || aType == TQDXDataType::dtyCsv ? kDatasetMark
                                                                              : kSourceMark;
}

// Without aMark the bare name is returned, so the caller then cannot tell the kind from the text.
QString Marked(bool aMark, QChar aMarker, const QString& aName) {
    return aMark ? aMarker + aName : aName;
}

bool OneOf(TQDXFieldType aType, std::initializer_list<TQDXFieldType> aTypes) {
    for (const TQDXFieldType type : aTypes)
        if (type == aType) return true;
    return false;
}

// An item that is bound gets "-Unassign-" first; choosing it removes the binding.
void StartList(QStringList& aList, const QString& aData) {
    // Whatever the list held before is dropped. aData, the present binding, is only tested for
    // being empty; its text is not used.
    aList.clear();
    if (!aData.isEmpty())
        aList.append(QLatin1Char('-') + TQDXMsg::GetListValue(QStringLiteral("Unassign")) +
                     QLatin1Char('-'));
}

// The selected source: none while no caption is selected.
const TQDXDatasetItem* SelectedSource(const TQDXData& aData) {
    return aData.DataSel().isEmpty() ? nullptr : aData.GetDataset(aData.DataSel());
}

// Fields of the selected source whose type is one of aTypes (all for an empty set), marked by
// the source's kind when aMark is set.
void AddFields(QStringList& aList, const TQDXData& aData, bool aMark,
               std::initializer_list<TQDXFieldType> aTypes) {
    const TQDXDatasetItem* source = SelectedSource(aData);
    if (!source) return;
    // Fields are counted from 0, whereas questions and list values are counted from 1.
    for (int32_t i = 0; i < source->Fields().Count(); ++i) {
        const TQDXFieldItem* field = source->Fields().GetItem(i);
        if (aTypes.size() > 0 && !OneOf(field->FieldType(), aTypes)) continue;
        aList.append(Marked(aMark, SourceMark(source->DataType()), field->Caption()));
    }
}

// Adds captions without markers; it serves the fields of a detail.
void AddFieldsBare(QStringList& aList, const TQDXFields& aFields) {
    for (int32_t i = 0; i < aFields.Count(); ++i)
        aList.append(aFields.GetItem(i)->Caption());
}

// The question marker is added whatever the caller's IncSymbol says, as there is no parameter to
// turn it off.
void AddQuestions(QStringList& aList, const TQDXData& aData,
                  std::initializer_list<TQDXAskType> aTypes) {
    for (int32_t i = 1; i <= aData.NumQuestions(); ++i) {
        const TQDAskField* ask = aData.GetAskField(i);
        // An empty type set starts as wanted, so every question passes; otherwise one matching
        // type is enough.
        bool wanted = aTypes.size() == 0;
        for (const TQDXAskType type : aTypes)
            wanted = wanted || ask->AskType() == type;
        if (wanted) aList.append(kAskMark + ask->Name());
    }
}

} // namespace

void TQDXBaseLabel::GetDataFields(QStringList& List, const QString& aData, bool AddCounters,
                                  bool OnlyBlob, bool OnlyBool, bool RemoveBlob) const {
    // The filters are part of the callers' contract but narrow nothing.
    (void)OnlyBlob;
    (void)OnlyBool;
    (void)RemoveBlob;
    StartList(List, aData);
    // Here names are always marked, since lists of several kinds follow one another: fields,
    // counters if asked for, list values, then questions.
    AddFields(List, *fData, true, {});
    if (AddCounters)
        for (const auto& counter : fCounters)
            List.append(kCounterMark + counter->Name());
    for (int32_t i = 1; i <= fData->NumListVal(); ++i)
        List.append(kListMark + fData->GetListVal(i)->Name());
    AddQuestions(List, *fData, {});
}

// Lists only the two image field types. The marker shows how the image is stored, not the kind of
// source: a Base64 field Photo becomes "6Photo", a blob field "[Photo".
void TQDXBaseLabel::GetImgFields(QStringList& List, const QString& aData, bool IncSymbol) const {
    StartList(List, aData);
    const TQDXDatasetItem* source = SelectedSource(*fData);
    if (!source) return;
    for (int32_t i = 0; i < source->Fields().Count(); ++i) {
        const TQDXFieldItem* field = source->Fields().GetItem(i);
        if (field->FieldType() == TQDXFieldType::ftBase64)
            List.append(Marked(IncSymbol, kBase64Mark, field->Caption()));
        else if (field->FieldType() == TQDXFieldType::ftBlobImg)
            List.append(Marked(IncSymbol, kBlobMark, field->Caption()));
    }
}

// Offers whole-number sources only. With IncSymbol a dataset field Qty, a counter Serial and an
// integer question Copies give "~Qty", "@Serial" and "?Copies"; without it the first two lose
// their marker and the question keeps it.
void TQDXBaseLabel::GetIntFields(QStringList& List, const QString& aData, bool IncSymbol,
                                 bool AddCounters) const {
    StartList(List, aData);
    AddFields(List, *fData, IncSymbol, {TQDXFieldType::ftInt, TQDXFieldType::ftInt64});
    if (AddCounters)
        for (const auto& counter : fCounters)
            List.append(Marked(IncSymbol, kCounterMark, counter->Name()));
    AddQuestions(List, *fData, {TQDXAskType::atInteger});
}

// Like GetIntFields, but float fields and number questions are let in as well.
void TQDXBaseLabel::GetNumFields(QStringList& List, const QString& aData, bool IncSymbol,
                                 bool AddCounters) const {
    StartList(List, aData);
    AddFields(List, *fData, IncSymbol,
              {TQDXFieldType::ftInt, TQDXFieldType::ftInt64, TQDXFieldType::ftFloat});
    if (AddCounters)
        for (const auto& counter : fCounters)
            List.append(Marked(IncSymbol, kCounterMark, counter->Name()));
    AddQuestions(List, *fData, {TQDXAskType::atInteger, TQDXAskType::atNumber});
}

// Fields must be strings, but questions of every type are offered, as the empty set filters none.
void TQDXBaseLabel::GetTxtFields(QStringList& List, const QString& aData, bool IncSymbol) const {
    StartList(List, aData);
    AddFields(List, *fData, IncSymbol, {TQDXFieldType::ftString});
    AddQuestions(List, *fData, {});
}

// Starts from a plain clear, so no unassign entry appears. Each detail is marked by its own data
// type, which may differ from that of the source.
void TQDXBaseLabel::GetDetails(QStringList& List, bool IncSymbol) const {
    List.clear();
    const TQDXDatasetItem* source = SelectedSource(*fData);
    if (!source) return;
    const TQDXDetails& details = source->DataDetails();
    for (int32_t i = 0; i < details.Count(); ++i) {
        const TQDXDetailItem* detail = details.GetItem(i);
        List.append(Marked(IncSymbol, SourceMark(detail->DataType()), detail->Caption()));
    }
}

void TQDXBaseLabel::GetDataDetails(QStringList& List, const QString& aData, bool IncSymbol) const {
    StartList(List, aData);
    if (fData->DataSel().isEmpty()) return;
    // The selected caption goes in first, before the source is looked up, so it is listed even
    // when the lookup gives null. A source Orders with a detail Lines gives "¬Orders" and
    // ":Lines".
    List.append(Marked(IncSymbol, kMasterMark, fData->DataSel()));
    const TQDXDatasetItem* source = SelectedSource(*fData);
    if (!source) return;
    const TQDXDetails& details = source->DataDetails();
    for (int32_t i = 0; i < details.Count(); ++i)
        List.append(Marked(IncSymbol, kDetailMark, details.GetItem(i)->Caption()));
}

// dName is looked up as given, so it must come without a marker. An unknown detail leaves just the
// start of the list.
void TQDXBaseLabel::GetDetailFields(QStringList& List, const QString& aData,
                                    const QString& dName) const {
    StartList(List, aData);
    if (const TQDXDetailItem* detail = fData->GetDetail(dName))
        AddFieldsBare(List, detail->Fields());
}

// Takes a marked name as GetDataDetails makes it with IncSymbol, and the first character decides
// the branch. IncSymbol and ExcludeImg act on the master's fields; a detail's fields are listed
// bare and unfiltered.
void TQDXBaseLabel::GetMasterDetailFields(QStringList& List, const QString& dSymName,
                                          bool IncSymbol, bool ExcludeImg) const {
    List.clear();
    if (fData->DataSel().isEmpty()) return;
    // Only the marker is read here: the fields come from the current selection, and the name after
    // it is not compared.
    if (dSymName.startsWith(kMasterMark)) {
        const TQDXDatasetItem* source = SelectedSource(*fData);
        if (!source) return;
        for (int32_t i = 0; i < source->Fields().Count(); ++i) {
            const TQDXFieldItem* field = source->Fields().GetItem(i);
            const TQDXFieldType type = field->FieldType();
            const bool image = type == TQDXFieldType::ftBase64 || type == TQDXFieldType::ftBlobImg;
            if (image && ExcludeImg) continue;
            // The image markers take precedence over the source's, so a Base64 field of a dataset
            // gets "6" and not "~".
            const QChar mark = type == TQDXFieldType::ftBase64    ? kBase64Mark
                               : type == TQDXFieldType::ftBlobImg ? kBlobMark
                                                                  : SourceMark(source->DataType());
            List.append(Marked(IncSymbol, mark, field->Caption()));
        }
        return;
    }
    // Drops the marker before the lookup: ":Lines" becomes "Lines". A name passed without a marker
    // would lose its first letter.
    if (const TQDXDetailItem* detail = fData->GetDetail(dSymName.mid(1)))
        AddFieldsBare(List, detail->Fields());
}

} // namespace qdx
