#pragma once

// A label whose data is one JSON record, linked and current, for the fills of bound kinds.

#include "kinds_fixture.h"

#include "runtime/data/data.h"

namespace qdx::test {

// aMembers is the record's members as JSON text, e.g. `"Grade": "b"`.
inline void UseJsonRecord(TKindsLabel& aLabel, const QString& aMembers) {
    TQDXData& data = *aLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [{%1}]})").arg(aMembers));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();
}

} // namespace qdx::test
