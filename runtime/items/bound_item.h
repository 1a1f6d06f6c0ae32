#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/data_binding.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"

#include <QString>

namespace qdx {

// What every kind bound to a data source entry shares: the binding, the data flag, the binding
// getters and setter, and the value it shows. The merge (FillData) and every renderer's Print
// take the value from Shown, so preview, export and print show the same record value.
template <class TBase> class TQDXBound : public TBase, public IQDXData {
public:
    using TBase::TBase;

    // Bound to an entry, and the current record holds it as a source of the stored kind.
    bool GetIsData() const override;

    // IQDXData
    TQDXFillType FillType() const override;
    QString FillName() const override { return fBinding.fField; }
    QString SymFillName() const override { return fBinding.SymName(); }
    QString GetFormat() const override { return fBinding.fFormat; }
    void SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) override;

    const TQDXBinding& Binding() const { return fBinding; }

protected:
    // The markers a bound name may start with.
    virtual TQDXMarkerSet BindingMarkers() const { return TQDXMarkerSet::msText; }
    // False for kinds that keep no format: the format SetData is given is dropped.
    virtual bool BindingFormatted() const { return true; }
    // After SetData stored the binding and the data flag; aOldFormat is the format before.
    virtual void BindingSet(const QString& aOldFormat) { (void)aOldFormat; }

    // Bound to an entry, and the current record holds it as a source of the kind the merge sees.
    bool FromRecord() const;
    // The current record's value of the entry, formatted, when FromRecord; else aOwn.
    QString Shown(const QString& aOwn) const;
    // The current record's value read as a whole number when FromRecord; else aOwn.
    int32_t ShownInt(int32_t aOwn) const;

    TQDXBinding fBinding;
};

extern template class TQDXBound<TQDXBaseItem>;
extern template class TQDXBound<TQDX2DItem>;

using TQDXBoundItem = TQDXBound<TQDXBaseItem>;
using TQDXBound2DItem = TQDXBound<TQDX2DItem>;

} // namespace qdx
