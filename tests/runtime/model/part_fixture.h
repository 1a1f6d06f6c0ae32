#pragma once

// A test label whose display unit, editor mode and host loading state tests set directly, and
// helpers for the records of the document's parts.

#include "label_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/describe/json_utils.h"

#include <string>
#include <vector>

namespace qdx::test {

class TPartLabel : public TTestLabel {
public:
    TPartLabel() = default;
    explicit TPartLabel(TQDXEditorMode aMode, TQDXUnits aUnits = TQDXUnits::unMM) {
        SetEditorModeField(aMode);
        fUnits = aUnits;
    }
    void SetUnitsField(TQDXUnits aValue) { fUnits = aValue; }
    void ClearModified() { RemoveState(TQDXLabelState::lsModified); }
};

template <typename TPart> QByteArray BinaryOf(const TPart& aPart) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aPart.WriteData(writer);
    return bytes;
}

inline std::vector<std::string> MemberNames(const TJsonObject& aObject) {
    std::vector<std::string> names;
    for (auto it = aObject.begin(); it != aObject.end(); ++it)
        names.push_back(it.key());
    return names;
}

} // namespace qdx::test
