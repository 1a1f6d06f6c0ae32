/*
 * Throws the refusal behind ListEntry, with the rejected ordinal filled into the catalogue's text.
 */
#include "runtime/model/list_values.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"

namespace qdx {

void RefuseListEntry(int64_t aOrdinal) {
    throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("ListValue")).arg(aOrdinal));
}

} // namespace qdx
