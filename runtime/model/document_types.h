#pragma once

#include <cstdint>

namespace qdx {

// The two formats a document is saved in (".eti" and ".json").
enum class TQDXExt : uint8_t { lfBin, lfJSON };

// What a page is exported to.
enum class TQDXExport : uint8_t { exPDF, exXPS, exBMP, exPNG, exGIF, exJPEG };

} // namespace qdx
