#pragma once

// The frame the component's controls (editor, preview) draw around themselves.

#include <cstdint>

namespace qdx::vcl {

enum class TQDXBorderStyle : uint8_t { bsNone, bsSingle };

} // namespace qdx::vcl
