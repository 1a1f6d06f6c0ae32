#pragma once

// A data-bound item that, when filled, keeps the text its label gives for its binding, and a
// helper that places one preview copy of it in every cell of the sheet.

#include "label_fixture.h"

#include "runtime/model/measure.h"

#include <vector>

namespace qdx::test {

class TFillItem : public TKind<TQDXBaseItem>, public IQDXData {
public:
    TFillItem(TQDXBaseLabel* aOwner, TQDXFillType aFill, const QString& aName,
              bool aPreview = false)
        : TKind<TQDXBaseItem>(aOwner, TQDXItemType::itText, aPreview), fFill(aFill), fName(aName) {
        aIsData = true;
    }

    bool GetIsData() const override { return true; }
    void FillData(bool) override {
        fShown = QDXLab()->DataValue(fName, fFormat, fFill);
        ++fFills;
    }

    TQDXFillType FillType() const override { return fFill; }
    QString FillName() const override { return fName; }
    QString SymFillName() const override { return fName; }
    QString GetFormat() const override { return fFormat; }
    void SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) override {
        fFill = aType;
        fName = aName;
        fFormat = aFormat;
    }

    TQDXFillType fFill;
    QString fName;
    QString fFormat;
    QString fShown;
    int fFills = 0;
};

// One preview copy of a binding per cell, row by row; the result is indexed by
// (row - 1) * columns + column - 1.
inline std::vector<TFillItem*> PreviewCopies(TQDXBaseLabel& aLabel, TQDXFillType aFill,
                                             const QString& aName) {
    std::vector<TFillItem*> copies;
    for (int32_t row = 1; row <= aLabel.Measure()->Rows(); ++row)
        for (int32_t col = 1; col <= aLabel.Measure()->Columns(); ++col) {
            auto* copy = new TFillItem(&aLabel, aFill, aName, true);
            copy->PreviewPos(col, row);
            copies.push_back(copy);
        }
    return copies;
}

} // namespace qdx::test
