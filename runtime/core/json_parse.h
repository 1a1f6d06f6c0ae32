#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace qdx {

// Deeper nesting than any document or data source of the system needs. Copying and comparing a
// JSON value recurse once per level, so a deeper text could exhaust the stack after parsing.
inline constexpr int kJsonMaxDepth = 256;

// Parses aSize bytes of JSON text. Nesting beyond kJsonMaxDepth raises EReadError as soon as the
// parser reaches it, in both modes. Other faults raise nlohmann's parse error, or give a
// discarded value when aAllowExceptions is false, as nlohmann's parse does.
nlohmann::ordered_json ParseJsonText(const char* aText, std::size_t aSize,
                                     bool aAllowExceptions = true);

// Reads a JSON document whose top-level array member aMember may hold more objects than are
// worth building as one tree: ParseRest checks the whole text as ParseJsonText does and builds
// it without the objects in that array; ForEachObject then builds and hands on one of those
// objects at a time, in order. Where the member occurs more than once, its last value counts,
// as in ParseJsonText's tree.
class TJsonMemberStream {
public:
    TJsonMemberStream(const char* aText, std::size_t aSize, std::string aMember);

    // When the array is the document's last member and holds objects only, one pass does both:
    // aOnRest gets the rest as the array opens, aVisit each object as it closes. False, at
    // whatever point, for a text of any other shape; a text that is no JSON throws as in
    // ParseJsonText, and so does what the callbacks throw.
    bool ReadInOnePass(const std::function<void(const nlohmann::ordered_json&)>& aOnRest,
                       const std::function<void(const nlohmann::ordered_json&)>& aVisit) const;

    nlohmann::ordered_json ParseRest();
    void ForEachObject(const std::function<void(const nlohmann::ordered_json&)>& aVisit) const;

private:
    const char* fText;
    std::size_t fSize;
    std::string fMember;
    int fOccurrences = 0;
};

} // namespace qdx
