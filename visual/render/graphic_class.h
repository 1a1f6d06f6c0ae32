#pragma once

// A picture's kind from its first bytes, for the formats the component loads itself.

#include <cstdint>

class QIODevice;

namespace qdx::vcl {

enum class TQDXGraphicClass : uint8_t { gcNone, gcBitmap, gcJPEG, gcMetafile, gcIcon };

// False, with gcNone, for fewer than 44 bytes and for formats recognised without a kind of
// their own (TIFF, PNG, GIF).
bool FindGraphicClass(const uint8_t* aBuffer, int64_t aSize, TQDXGraphicClass& aClass);
// The bytes from the device's position on; the position is left where it was.
bool FindGraphicClass(QIODevice& aStream, TQDXGraphicClass& aClass);

} // namespace qdx::vcl
