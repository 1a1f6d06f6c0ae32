#pragma once

// Data for bound renderers: JSON records, linked, on the first one.

#include "runtime/data/data.h"
#include "runtime/model/label.h"

#include <QString>

namespace qdx::test {

// aRecords is the records as JSON objects separated by commas.
inline void UseVisualRecords(TQDXBaseLabel& aLabel, const QString& aRecords) {
    TQDXData& data = *aLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [%1]})").arg(aRecords));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();
}

} // namespace qdx::test
