#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

namespace qdx {

// Deeper nesting than any document or data source of the system needs. Copying and comparing a
// JSON value recurse once per level, so a deeper text could exhaust the stack after parsing.
inline constexpr int kJsonMaxDepth = 256;

// Parses aSize bytes of JSON text. Nesting beyond kJsonMaxDepth raises EReadError as soon as the
// parser reaches it, in both modes. Other faults raise nlohmann's parse error, or give a
// discarded value when aAllowExceptions is false, as nlohmann's parse does.
nlohmann::ordered_json ParseJsonText(const char* aText, std::size_t aSize,
                                     bool aAllowExceptions = true);

} // namespace qdx
