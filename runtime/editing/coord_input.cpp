#include "runtime/editing/coord_input.h"

namespace qdx {

bool ValidInputKey(const QString& aText, QChar aKey, int32_t aPos) {
    if (aKey != QLatin1Char('-')) return false;
    const qsizetype length = aText.size();
    if (length == 0 || aText.at(0) != QLatin1Char('@')) return false;
    // 1-based position of the first comma, 0 without one.
    const qsizetype comma = aText.indexOf(QLatin1Char(',')) + 1;
    // The first coordinate already carries its sign.
    if (length >= 2 && aText.at(1) == QLatin1Char('-') && (aPos < comma || comma == 0))
        return false;
    // The second coordinate already carries its sign. Without a comma the character tested is
    // the leading "@", so this never refuses then.
    if (aPos > 0 && comma < length && aText.at(comma) == QLatin1Char('-')) return false;
    return true;
}

} // namespace qdx
