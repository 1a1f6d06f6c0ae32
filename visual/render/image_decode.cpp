/*
 * Decodes pictures from memory or from a label's image folder, both through one reader.
 */
#include "visual/render/image_decode.h"

#include "runtime/model/image_names.h"
#include "runtime/model/label.h"

#include <QBuffer>
#include <QImageReader>

namespace qdx::vcl {

QImage DecodeImage(const QByteArray& aBytes) {
    if (aBytes.isEmpty()) return QImage();
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    // With no format named, the reader detects it from the content of the buffer, which must
    // already be open.
    QImageReader reader(&buffer);
    return reader.read();
}

QImage DecodeImageFile(const TQDXBaseLabel& aLabel, const QString& aName) {
    if (aName.isEmpty()) return QImage();
    return DecodeImage(ReadImageFile(aLabel.GetAbsoluteImagePath(), aName));
}

} // namespace qdx::vcl
