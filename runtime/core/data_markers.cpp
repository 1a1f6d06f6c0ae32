/*
 * Puts the marker of a binding kind in front of a bound name and tells which kinds count labels.
 * The four kinds marked '@' are the same four that IsCountingFill accepts, so a new counting kind
 * has to be added to both switches.
 */
#include "runtime/core/data_markers.h"

namespace qdx {

// Base64 image fields have no marker of their own; they show their name alone, as ftNone does.
QString IncSymData(const QString& aName, TQDXFillType aFillType) {
    // There is no default case; a value without a case reaches the final return and shows the bare
    // name.
    switch (aFillType) {
    case TQDXFillType::ftField:
        return QLatin1Char('~') + aName;
    case TQDXFillType::ftCounter:
    case TQDXFillType::ftFieldCount:
    case TQDXFillType::ftJsonCount:
    case TQDXFillType::ftCsvCount:
        return QLatin1Char('@') + aName;
    case TQDXFillType::ftJson:
        return QLatin1Char('{') + aName;
    case TQDXFillType::ftCsv:
        return QLatin1Char('^') + aName;
    case TQDXFillType::ftAsk:
        return QLatin1Char('?') + aName;
    case TQDXFillType::ftList:
        return QLatin1Char('=') + aName;
    case TQDXFillType::ftNone:
    case TQDXFillType::ftImg64:
        break;
    }
    return aName;
}

bool IsCountingFill(TQDXFillType aFillType) {
    switch (aFillType) {
    case TQDXFillType::ftCounter:
    case TQDXFillType::ftFieldCount:
    case TQDXFillType::ftJsonCount:
    case TQDXFillType::ftCsvCount:
        return true;
    default:
        return false;
    }
}

} // namespace qdx
