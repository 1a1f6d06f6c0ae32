#pragma once

namespace qdx {

// The digits the numeric modes of the symbologies take: ASCII only, whatever the locale.
constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace qdx
