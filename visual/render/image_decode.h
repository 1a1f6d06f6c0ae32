#pragma once

// Pictures decode through QImageReader with its allocation limit left in place, so that a small
// file that claims a huge size is refused instead of exhausting memory. Bytes that do not
// decode give a null image; callers draw nothing for it.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

QImage DecodeImage(const QByteArray& aBytes);

// The picture file aName of the label's image folder; null for a name that is not a plain file
// of that folder (see ImageFilePath), for a missing file and for one that does not decode.
QImage DecodeImageFile(const TQDXBaseLabel& aLabel, const QString& aName);

} // namespace qdx::vcl
