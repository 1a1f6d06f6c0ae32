#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace qdx::vcl {
namespace {

// Every row makes, reads and reads from JSON one and the same class, of its own kind; the bits
// above the seventh of a stored number never change the row.
TEST(RendererTableTest, EachRowMakesAndReadsItsOwnClass) {
    int rows = 0;
    for (int32_t type = 0; type < 128; ++type) {
        const TRendererRow* row = RendererRow(type);
        EXPECT_EQ(RendererRow(type | 0x80), row) << type;
        EXPECT_EQ(RendererRow(type | 0x7F00), row) << type;
        if (row == nullptr) continue;
        ++rows;
        TQDXLabelVCL label;
        TQDXBaseItem* made = row->create(&label, false);
        ASSERT_EQ(static_cast<int32_t>(made->ItemType()), type);

        QByteArray record;
        TBinaryWriter writer(record);
        made->WriteData(writer);
        const QByteArray afterType = record.mid(4);
        TBinaryReader reader(afterType);
        TQDXBaseItem* read = row->read(&label, 3100, reader, TQDXReadType::rdNormal);
        TQDXBaseItem* fromJson = row->readFromJson(&label, 3100, made->WriteJson());
        EXPECT_EQ(typeid(*read), typeid(*made)) << type;
        EXPECT_EQ(typeid(*fromJson), typeid(*made)) << type;
        EXPECT_EQ(label.GetItemsCount(), 3) << type;
    }
    EXPECT_GE(rows, 2);
}

} // namespace
} // namespace qdx::vcl
