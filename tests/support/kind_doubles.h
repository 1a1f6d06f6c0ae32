#pragma once

// The names model and editing tests knew the capability kinds by while the kinds were doubles;
// the real kinds stand behind them now.

#include "runtime/items/dim.h"
#include "runtime/items/symbol.h"

namespace qdx::test {

using TSymbolKind = TQDXBaseSymbol;
using TDimKind = TQDXBaseDim;

} // namespace qdx::test
