#pragma once

// dynamic_cast over many objects of a few classes, such as a pass over a document's items. A
// cast walks the class hierarchy and compares type names at every step; over thousands of items
// that was most of what such a pass cost. Within one complete class the target sits at a fixed
// distance from the source, so each class is cast once and its outcome (the distance, or a
// failure) remembered for the caster's life: a caster serves one pass.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qdx {

template <typename TTo> class TCastCache {
public:
    template <typename TFrom> TTo* operator()(TFrom* aFrom) {
        if (aFrom == nullptr) return nullptr;
        using TByte = std::conditional_t<std::is_const_v<TTo>, const char, char>;
        const std::type_info* type = &typeid(*aFrom);
        auto known = std::find_if(fKnown.begin(), fKnown.end(),
                                  [type](const TKnown& aKnown) { return aKnown.type == type; });
        if (known == fKnown.end()) {
            TTo* result = dynamic_cast<TTo*>(aFrom);
            fKnown.push_back({type, result != nullptr,
                              result == nullptr ? 0
                                                : reinterpret_cast<const char*>(result) -
                                                      reinterpret_cast<const char*>(aFrom)});
            return result;
        }
        if (!known->cast) return nullptr;
        return reinterpret_cast<TTo*>(reinterpret_cast<TByte*>(aFrom) + known->offset);
    }

private:
    struct TKnown {
        const std::type_info* type;
        bool cast;
        std::ptrdiff_t offset;
    };
    std::vector<TKnown> fKnown;
};

} // namespace qdx
