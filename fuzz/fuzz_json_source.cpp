// libFuzzer target: the JSON data source, from the text through every source, its repeat member,
// its records, their values and their details.

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/data/data_fixture.h"

#include <QCoreApplication>

namespace {

using namespace qdx;

// Every field of aEntry on the current record, plain and through a number and a date pattern.
void ReadFields(const TQDXData& aData, const TQDXDataItem& aEntry, const QString& aDetail) {
    for (int32_t f = 0; f < aEntry.Fields().Count(); ++f) {
        const QString name = aEntry.Fields().GetItem(f)->Name();
        for (const QString& format :
             {QString(), QStringLiteral("#,##0.00"), QStringLiteral("dd/mm/yyyy")}) {
            try {
                if (aDetail.isEmpty())
                    aData.DataValue(name, format);
                else
                    aData.DataDetailValue(aDetail, name, format);
            } catch (const EQDXError&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    test::TDataOwner owner;
    TQDXData data(&owner);
    try {
        data.SetJson(
            QString::fromUtf8(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    } catch (const EQDXError&) {
        return 0;
    }
    for (int32_t d = 0; d < data.Datasets().Count(); ++d) {
        const TQDXDatasetItem& entry = *data.Datasets().GetItem(d);
        data.SetDataSel(entry.Caption());
        data.SetLinkData(true);
        // Each field in turn counts the labels of a record, as a repeat member would.
        for (int32_t r = -1; r < entry.Fields().Count(); ++r) {
            data.SetFieldRepeat(r < 0 ? QString() : entry.Fields().GetItem(r)->Name());
            try {
                data.Reset();
                for (int step = 0; step < 8 && data.HasData(); ++step) {
                    ReadFields(data, entry, QString());
                    for (int32_t t = 0; t < entry.DataDetails().Count(); ++t) {
                        const TQDXDetailItem& detail = *entry.DataDetails().GetItem(t);
                        data.FirstDetail(detail.Caption());
                        ReadFields(data, detail, detail.Caption());
                        data.NextDetail(detail.Caption());
                    }
                    data.Next();
                }
            } catch (const EQDXError&) {
            }
        }
    }
    return 0;
}
