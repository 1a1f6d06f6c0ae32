#pragma once

// The character shown in front of a bound name, by the kind of binding.

#include "runtime/core/types.h"

#include <QString>

namespace qdx {

QString IncSymData(const QString& aName, TQDXFillType aFillType);

// Bindings whose labels are numbered by the counters: counters advance once a label.
bool IsCountingFill(TQDXFillType aFillType);

} // namespace qdx
