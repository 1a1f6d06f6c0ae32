#pragma once

#include <span>

namespace qdx {

// One built-in catalogue entry: the full key (group prefix included) and its English text.
struct TQDXMsgText {
    const char16_t* Key;
    const char16_t* Text;
};

// The built-in English texts in the order the catalogue adds them; no key occurs twice.
std::span<const TQDXMsgText> BuiltInMsgTexts();

} // namespace qdx
