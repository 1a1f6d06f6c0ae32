#pragma once

#include "runtime/data/data.h"
#include "support/temp_files.h"

#include <QString>
#include <utility>
#include <vector>

namespace qdx::test {

// Stands in for the label: the print settings the engine counts with, its editor mode, and a
// record of the counter resets and unbinds the engine asks for.
class TDataOwner : public IQDXDataOwner {
public:
    int32_t DataNumLabs() const override { return NumLabs; }
    int32_t DataRepetition() const override { return Repetition; }
    TQDXFillType DataFillType() const override { return FillType; }
    bool DataStoresPrompts() const override { return EditorMode == TQDXEditorMode::emLabelling; }
    void ResetDataCounters() override { ++CounterResets; }
    void UnbindData(TQDXFillType aFill, const QString& aName) override {
        Unbound.emplace_back(aFill, aName);
    }

    int32_t NumLabs = 1;
    int32_t Repetition = 1;
    TQDXFillType FillType = TQDXFillType::ftField;
    TQDXEditorMode EditorMode = TQDXEditorMode::emLabelling;
    int CounterResets = 0;
    std::vector<std::pair<TQDXFillType, QString>> Unbound;
};

} // namespace qdx::test
