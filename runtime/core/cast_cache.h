#pragma once

// dynamic_cast over many objects of a few classes, such as a pass over a document's items. A
// cast that fails walks the whole class hierarchy and compares type names at every step; over
// thousands of items that was most of what such a pass cost. The classes a cast failed for are
// remembered for the caster's life, so a caster serves one pass.

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace qdx {

template <typename TTo> class TCastCache {
public:
    template <typename TFrom> TTo* operator()(TFrom* aFrom) {
        if (aFrom == nullptr) return nullptr;
        const std::type_info* type = &typeid(*aFrom);
        if (std::find(fFailed.begin(), fFailed.end(), type) != fFailed.end()) return nullptr;
        TTo* result = dynamic_cast<TTo*>(aFrom);
        if (result == nullptr) fFailed.push_back(type);
        return result;
    }

private:
    std::vector<const std::type_info*> fFailed;
};

} // namespace qdx
