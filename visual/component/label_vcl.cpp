#include "visual/component/label_vcl.h"

#include "runtime/core/binary_reader.h"
#include "runtime/model/update_batch.h"
#include "visual/dialogs/dialog_messages.h"

namespace qdx::vcl {

void TQDXLabelVCL::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    fDPIX = aDPIX;
    fDPIY = aDPIY;
}

void TQDXLabelVCL::LoadFromFile(const QString& aFileName) {
    LoadDocumentFile(aFileName);
}

TQDXBaseItem* TQDXLabelVCL::CreateFromStream(TBinaryReader& aReader, int32_t aVersion,
                                             TQDXReadType aReadType) {
    return ReadItemRecord(aReader, aVersion, aReadType);
}

void TQDXLabelVCL::CreateElementFromStream(const QByteArray& aStream) {
    TBinaryReader reader(aStream);
    const int32_t version = reader.ReadInt32();
    TQDXUpdateBatch batch(*this, true);
    CreateFromStream(reader, version, TQDXReadType::rdNormal);
}

void TQDXLabelVCL::PasteSelection() {
    // A copy the label refuses (one that would reach beyond the coordinates) is shown, not raised
    // into the host's slot; nothing of it stays.
    CatchAtEdge(nullptr, [this] { PasteCopyBuffer(); });
}

} // namespace qdx::vcl
