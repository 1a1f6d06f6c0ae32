#include "runtime/core/json_parse.h"

#include "runtime/core/errors.h"

namespace qdx {

namespace {

using TJson = nlohmann::ordered_json;

// The plain tree builder with a count of the open arrays and objects: a container is refused as
// it opens, so the tree built so far is never deeper than the limit. (The library's callback
// parser would do the same, but it scans every sibling when a value closes, which made a long
// array of objects cost quadratic time.)
class TDepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<TJson> {
public:
    using TBase = nlohmann::detail::json_sax_dom_parser<TJson>;
    using TBase::TBase;

    bool start_object(std::size_t aElements) {
        Enter();
        return TBase::start_object(aElements);
    }
    bool end_object() {
        --fDepth;
        return TBase::end_object();
    }
    bool start_array(std::size_t aElements) {
        Enter();
        return TBase::start_array(aElements);
    }
    bool end_array() {
        --fDepth;
        return TBase::end_array();
    }

private:
    void Enter() {
        if (++fDepth > kJsonMaxDepth)
            throw EReadError(
                QStringLiteral("The JSON text nests deeper than %1 levels").arg(kJsonMaxDepth));
    }

    int fDepth = 0;
};

} // namespace

nlohmann::ordered_json ParseJsonText(const char* aText, std::size_t aSize, bool aAllowExceptions) {
    TJson result;
    TDepthLimitedSax sax(result, aAllowExceptions);
    TJson::sax_parse(aText, aText + aSize, &sax);
    if (sax.is_errored()) return TJson(TJson::value_t::discarded);
    return result;
}

} // namespace qdx
