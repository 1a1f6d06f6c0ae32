#pragma once

// Kinds the runtime does not have yet, as far as the label and the editing engine reach them
// through their capability interfaces. Tests make them concrete with their own Draw and Print.

#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"


namespace qdx::test {

// A placed symbol: shows a library symbol of its document, found by GUID.
class TSymbolKind : public TQDXBaseItem, public IQDXSymbolShown {
public:
    TSymbolKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itSymbol, aPreview) {}

    QString Guid() const override { return fGuid; }
    TQDXBaseLibSymbol* Symbol() const override { return fSymbol; }
    void SetSymbol(TQDXBaseLibSymbol* aValue) override {
        if (aValue == fSymbol) return;
        fSymbol = aValue;
        fGuid = aValue->Guid();
        UpdateBounds();
    }

protected:
    QString fGuid;
    TQDXBaseLibSymbol* fSymbol = nullptr;
};

// A dimension: takes its look from a dimension style of its label, referred to by number.
class TDimKind : public TQDXBaseItem, public IQDXDimStyled {
public:
    TDimKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itDim, aPreview) {}

    int16_t IdDim() const override { return fIdDim; }
    TQDXDimStyle* DimStyle() const override { return fDimStyle; }
    void SetDimStyle(TQDXDimStyle* aValue) override;

protected:
    int16_t fIdDim = 0;
    TQDXDimStyle* fDimStyle = nullptr;
};

// An arrow line whose text may show its own measured length.
class TArrowLineKind : public TQDXBaseItem, public IQDXMeasured {
public:
    TArrowLineKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itArrowLine, aPreview) {}

    bool TextMeasure() const override { return fTextMeasure; }
    void SetTextMeasure(bool aValue) { fTextMeasure = aValue; }

protected:
    bool fTextMeasure = false;
};

} // namespace qdx::test
