#include "runtime/core/binary_writer.h"
#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace qdx::vcl {
namespace {

// The document with aItem's stored type number replaced by aStored, binary and JSON.
QByteArray StreamStoring(TQDXBaseLabel& aLabel, const TQDXBaseItem& aItem, int32_t aStored) {
    QByteArray record;
    TBinaryWriter recordWriter(record);
    aItem.WriteData(recordWriter);
    QByteArray document;
    aLabel.SaveToStream(document);
    // The last item's record ends the document.
    QByteArray stored;
    TBinaryWriter typeWriter(stored);
    typeWriter.WriteInt32(aStored);
    return document.replace(document.size() - record.size(), 4, stored);
}

TJsonObject JsonStoring(TQDXBaseLabel& aLabel, int32_t aStored) {
    TJsonObject json = aLabel.GetJson();
    json["Items"][0]["Type"] = aStored;
    return json;
}

// The table only makes renderers: the component's readers fill them, so a document read from
// its binary form, from its JSON form and from the copy buffer holds the class the table made.
// Bits above the seventh of a stored type number never change the kind.
TEST(RendererTableTest, TheComponentReadsEachKindIntoTheClassItsRowMakes) {
    // Texts measure themselves while the document is read.
    qdx::test::UseGui();
    int rows = 0;
    for (int32_t number = 0; number < 128; ++number) {
        const auto type = static_cast<TQDXItemType>(number);
        const TRendererRow* row = RendererRow(type);
        if (row == nullptr) continue;
        ++rows;
        TQDXLabelVCL label;
        TQDXBaseItem* made = label.CreateItemOfType(type, false);
        ASSERT_EQ(made->ItemType(), type);
        const std::type_info& renderer = typeid(*made);

        for (const int32_t stored : {number, number | 0x80, number | 0x7F00}) {
            SCOPED_TRACE(stored);
            TQDXLabelVCL fromStream;
            fromStream.LoadFromStream(StreamStoring(label, *made, stored));
            ASSERT_EQ(fromStream.GetItemsCount(), 1);
            const TQDXBaseItem& streamed = *fromStream.GetItem(1);
            EXPECT_EQ(typeid(streamed), renderer);

            TQDXLabelVCL fromJson;
            fromJson.LoadFromJson(JsonStoring(label, stored));
            ASSERT_EQ(fromJson.GetItemsCount(), 1);
            const TQDXBaseItem& read = *fromJson.GetItem(1);
            EXPECT_EQ(typeid(read), renderer);
        }

        label.AddToSelection(made, false);
        label.CopySelection();
        label.PasteCopyBuffer();
        ASSERT_EQ(label.GetItemsCount(), 2);
        const TQDXBaseItem& pasted = *label.GetItem(2);
        EXPECT_EQ(typeid(pasted), renderer) << number;
    }
    EXPECT_GE(rows, 18);
}

TEST(RendererTableTest, EveryKindHasARowAndNoneIsUndefined) {
    EXPECT_EQ(RendererRow(TQDXItemType::itUndefined), nullptr);
    for (int32_t type = 1; type <= 127; ++type) {
        if (QLatin1String(ItemKind(static_cast<TQDXItemType>(type)).name) == QLatin1String("None"))
            continue;
        EXPECT_NE(RendererRow(static_cast<TQDXItemType>(type)), nullptr) << type;
    }
}

} // namespace
} // namespace qdx::vcl
