// Every row the inspector shows for an item of each kind, edited in turn on that one item with the
// ends and the middle of a number's range, every entry of a list and one past it, both states of
// a switch: each edit the item takes leaves the bytes that a save and reload in either format and
// its Undo and Redo give, and each it refuses changes nothing.

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/edit_kept.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

// One edit of a row: where it goes and the value object the inspector sends.
struct TRowEdit {
    TQDXInsProp prop;
    int32_t kind, type, pos;
    TJsonObject value;
};

std::string Described(const TRowEdit& aEdit) {
    return "row " + std::to_string(aEdit.kind) + "/" + std::to_string(aEdit.type) + " prop " +
           std::to_string(static_cast<int>(aEdit.prop)) + " P" + std::to_string(aEdit.pos) + " " +
           aEdit.value.dump();
}

// The values a row's property is tried with. A list is walked from its first entry up to the
// first one refused, by the caller.
std::vector<TJsonObject> TriedValues(const TJsonObject& aRow, int aIndex, TQDXInsProp aProp) {
    const std::string n = std::to_string(aIndex);
    switch (aProp) {
    case TQDXInsProp::ipFloat:
    case TQDXInsProp::ipInt: {
        const double low = aRow.value("M" + n, 0.0), high = aRow.value("X" + n, 0.0);
        std::vector<TJsonObject> values;
        for (const double at : {high, low, (low + high) / 2}) {
            if (aProp == TQDXInsProp::ipInt)
                values.push_back({{"int", static_cast<int64_t>(at)}});
            else
                values.push_back({{"ext", at}});
        }
        return values;
    }
    case TQDXInsProp::ipBool:
        return {{{"bol", true}}, {{"bol", false}}};
    case TQDXInsProp::ipAlpha:
        return {{{"int", 128}}};
    default:
        return {};
    }
}

bool IsList(TQDXInsProp aProp) {
    return aProp == TQDXInsProp::ipList || aProp == TQDXInsProp::ipAlignHorz ||
           aProp == TQDXInsProp::ipAlignHorzVert;
}

class TKindEdits {
public:
    explicit TKindEdits(TQDXItemType aKind) {
        fLabel.Measure()->SetLabelSizeMM(100, 100);
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
        TQDXUpdateBatch batch(fLabel, true);
        TQDXBaseItem* item = CreateRenderer(&fLabel, aKind, false);
        item->SetBase(1, 10000, 10000);
        if (item->NumPoints() >= 2) item->SetBase(2, 40000, 30000);
        item->UpdateBounds();
        item->StateCalc();
    }

    // The rows the item shows now.
    TJsonArray Rows() {
        TQDXBaseItem* item = Item();
        auto base = TQDXInpectorBaseTypes::FromBits(~0u);
        auto types = TQDXInpectorTypes::FromBits(~0u);
        item->CheckProp(base, types);
        TJsonArray rows = TJsonArray::array();
        item->JsonInspector(base, types, rows);
        return rows;
    }

    // Applies the edit and checks what it left; false when the item refused it.
    bool Check(const TRowEdit& aEdit) {
        SCOPED_TRACE(Described(aEdit));
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(Item(), false);
        fLabel.SealUndo();
        const QByteArray before = test::SavedBytes(fLabel);
        try {
            fLabel.UpdateProp(aEdit.prop, aEdit.kind, aEdit.type, aEdit.pos, aEdit.value);
        } catch (const EQDXError&) {
            EXPECT_TRUE(test::SavedBytes(fLabel) == before)
                << "a refused edit changed the document";
            return false;
        }
        if (test::SavedBytes(fLabel) != before) test::ExpectEditKept<TQDXLabelVCL>(fLabel, before);
        return true;
    }

    TQDXBaseItem* Item() const { return fLabel.GetItem(1); }
    bool HasItem() const { return fLabel.GetItemsCount() == 1; }

private:
    TQDXLabelVCL fLabel;
};

class InspectorEditsKept : public ::testing::TestWithParam<TQDXItemType> {};

TEST_P(InspectorEditsKept, EveryRowLeavesWhatTheFileAndUndoKeep) {
    test::UseGui();
    TKindEdits edits(GetParam());
    const TJsonArray rows = edits.Rows();
    ASSERT_FALSE(rows.empty());
    for (const TJsonObject& row : rows) {
        for (int i = 1; i <= row.value("N", 0) && edits.HasItem(); ++i) {
            const auto prop = static_cast<TQDXInsProp>(row.value("Prop" + std::to_string(i), 0));
            TRowEdit edit{prop,
                          row.value("Kind", 0),
                          row.value("Type", 0),
                          row.value("P" + std::to_string(i), 0),
                          {}};
            if (IsList(prop)) {
                // Every entry, then the first one past the list; a list of names (fields,
                // fonts, details) sends texts and is left out.
                if (row.value("Value" + std::to_string(i), TJsonObject()).is_string()) continue;
                for (int32_t entry = 0; entry < 64; ++entry) {
                    edit.value = {{"int", entry}};
                    if (!edits.Check(edit)) break;
                }
                edit.value = {{"int", -1}};
                edits.Check(edit);
                continue;
            }
            for (const TJsonObject& value : TriedValues(row, i, prop)) {
                edit.value = value;
                edits.Check(edit);
            }
        }
    }
}

// Every kind a label makes on its own; a link needs the two items it joins (the linked moves
// test edits those).
std::vector<TQDXItemType> Kinds() {
    std::vector<TQDXItemType> kinds;
    for (int32_t k = Ord(TQDXItemType::itPoint); k <= Ord(TQDXItemType::itRichText); ++k)
        if (static_cast<TQDXItemType>(k) != TQDXItemType::itLink)
            kinds.push_back(static_cast<TQDXItemType>(k));
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, InspectorEditsKept, ::testing::ValuesIn(Kinds()),
                         [](const auto& aInfo) {
                             std::string name;
                             for (const QChar c : NameItem(aInfo.param))
                                 if (c.isLetterOrNumber()) name += static_cast<char>(c.unicode());
                             return name;
                         });

} // namespace
} // namespace qdx::vcl
