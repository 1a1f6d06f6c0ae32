/*
 * Turns FindField's nullptr into an exception naming dataset and field, so callers can use the
 * reference untested.
 */
#include "runtime/data/dataset.h"

#include "runtime/core/errors.h"

namespace qdx {

const IQDXDbField& IQDXDataset::FieldByName(const QString& aName) const {
    if (const IQDXDbField* field = FindField(aName)) return *field;
    throw EQDXError(QStringLiteral("%1: Field '%2' not found").arg(Name(), aName));
}

} // namespace qdx
