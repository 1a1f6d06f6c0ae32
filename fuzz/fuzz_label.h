#pragma once

// The label the loaders are fuzzed on: the item kinds the runtime has (points, lines,
// rectangles) and a plain kind for every other type number, as a host would supply them.

#include "runtime/items/headless_items.h"
#include "runtime/items/line.h"
#include "runtime/items/rectangle.h"
#include "support/label_stubs.h"

#include <QByteArray>
#include <cstdlib>

namespace qdx::fuzz {

class TPlainKind : public THeadless<TQDXBaseItem> {
public:
    TPlainKind(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
        : THeadless<TQDXBaseItem>(aOwner, aType, aPreview) {}
    void WriteSVG(QStringList&, QStringList&, TQDXExportSVG, float, bool) override {}
    TQDXBase CenterPoint() const override { return {}; }
    void CheckProp(TQDXInpectorBaseTypes&, TQDXInpectorTypes&) override {}
    void WriteData(TBinaryWriter& aWriter) const override {
        aWriter.WriteInt32(Ord(fItemType));
        TQDXBaseItem::WriteData(aWriter);
    }
};

class TFuzzLabel : public test::TVisualStubs<TQDXBaseLabel> {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        if (TQDXBaseItem* item = CreateHeadlessItem(this, aType, aPreview)) return item;
        const bool known =
            aType != TQDXItemType::itUndefined && Ord(aType) <= Ord(TQDXItemType::itRichText);
        return known ? new TPlainKind(this, aType, aPreview) : nullptr;
    }
    void CreateElementFromStream(const QByteArray&) override {}

    // A document to lose: two items, a second layer and an undo history.
    void Prepare() {
        auto* line = new THeadless<TQDXBaseLine>(this, false);
        line->SetBase(2, 40000, 20000);
        line->SetColor(0xFF336699);
        new THeadless<TQDXBaseRectangle>(this, false);
        AddLayer();
    }

    QByteArray Bytes() {
        QByteArray bytes;
        SaveToStream(bytes);
        return bytes;
    }
};

// A load that fails must leave the document as it was; one that succeeds must give a document
// that writes and reads back. Anything else is a finding.
template <class TLoad> void CheckLoad(TLoad&& aLoad) {
    TFuzzLabel label;
    label.Prepare();
    const QByteArray before = label.Bytes();
    try {
        aLoad(label);
    } catch (const EReadError&) {
        if (label.Bytes() != before || label.IsUndoEmpty()) std::abort();
        return;
    }
    const QByteArray loaded = label.Bytes();
    TFuzzLabel again;
    again.LoadFromStream(loaded);
    if (again.Bytes() != loaded) std::abort();
}

} // namespace qdx::fuzz
