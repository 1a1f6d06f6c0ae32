#include "runtime/core/json_parse.h"

#include "runtime/core/errors.h"

namespace qdx {

nlohmann::ordered_json ParseJsonText(const char* aText, std::size_t aSize, bool aAllowExceptions) {
    using TJson = nlohmann::ordered_json;
    // The callback sees each array and object as it opens, before its contents are read, so the
    // tree built so far is never deeper than the limit.
    const TJson::parser_callback_t limitDepth = [](int aDepth, TJson::parse_event_t aEvent,
                                                   TJson&) {
        if (aDepth >= kJsonMaxDepth && (aEvent == TJson::parse_event_t::object_start ||
                                        aEvent == TJson::parse_event_t::array_start))
            throw EReadError(
                QStringLiteral("The JSON text nests deeper than %1 levels").arg(kJsonMaxDepth));
        return true;
    };
    return TJson::parse(aText, aText + aSize, limitDepth, aAllowExceptions);
}

} // namespace qdx
