#pragma once

// Setting an item's values from a fuzzing input.

#include "runtime/core/errors.h"

namespace qdx::fuzz {

// A setter may refuse a value (a package notation that does not parse, a length beyond the
// range, no number): the item keeps what it had, as it does for the inspector.
template <class F> void Refusable(F aSet) {
    try {
        aSet();
    } catch (const EQDXError&) {
    }
}

} // namespace qdx::fuzz
