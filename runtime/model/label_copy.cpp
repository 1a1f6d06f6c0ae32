// The copy buffer each label owns (not the system clipboard), and the inspector rows of the
// selection.

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"

namespace qdx {

void TQDXBaseLabel::CopySelection() {
    fMemCopy.clear();
    TBinaryWriter writer(fMemCopy);
    writer.WriteInt32(GetSelectionCount());
    for (const TQDXBaseItem* item : fSelection)
        item->WriteData(writer);
}

void TQDXBaseLabel::ReadSelection(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    for (TQDXBaseItem* item : fSelection)
        item->JsonInspector(aBase, aTypes, jA);
}

void TQDXBaseLabel::PasteCopyBuffer() {
    if (fMemCopy.isEmpty()) return;
    Clear(TQDXClearOpt::cleSelection, false);
    const int32_t before = GetItemsCount();
    BeginRead(true);
    try {
        TBinaryReader reader(fMemCopy);
        // The buffer has no version of its own: its records are those of the current one.
        const int64_t count = reader.CheckCount(reader.ReadInt32(), 1);
        for (int64_t i = 0; i < count; ++i)
            ReadItemRecord(reader, kDocVersion, TQDXReadType::rdPaste);
    } catch (...) {
        // Nothing half-pasted stays: the read recorded no undo, so the items simply go.
        ClearSelection(false);
        while (GetItemsCount() > before)
            FreeItem(fItems.back().get());
        EndRead(false);
        throw;
    }
    EndRead(false);
    RecordPasted(before);
    EndUpdateSelection();
}

// The read recorded nothing; the pasted items' creations are recorded as one step, so that
// undo takes exactly the copies away.
void TQDXBaseLabel::RecordPasted(int32_t aBefore) {
    const bool ownGroup = fIncUnReID;
    fIncUnReID = false;
    for (int32_t i = aBefore + 1; i <= GetItemsCount(); ++i)
        TQDXCreateCmd::AddCommand(GetItem(i));
    fIncUnReID = ownGroup;
    if (ownGroup) ++fUnReID;
}

} // namespace qdx
