#pragma once

// Code 128 and GS1-128: the code-set plan of the automatic types and the bar pattern of every
// Code 128 symbology. Helpers of TBarcode; pure functions.

#include "runtime/barcode/barcode1d.h"

#include <QByteArray>

namespace qdx {

bool IsCode128Type(TQDXBarType aType);

// The plan for a text of an automatic type (parentheses already removed); at128None when no
// plan fits.
TQDX128AutoType Choose128Plan(const QByteArray& aText, TQDXBarType aType);

// Start character, symbol characters, check character and stop. The plan is read only for the
// automatic types; a plan that the type cannot encode gives an empty pattern.
QByteArray Code128Pattern(const QByteArray& aText, TQDXBarType aType, TQDX128AutoType aPlan);

} // namespace qdx
