/*
 * Holds a named list of texts and the choice made from it, and reports changes to the owning
 * engine. A new name or value text reaches the owner as Stored(true) and a new choice as
 * Stored(false), in each case only when the value differs. AddValue, DeleteValue and ReadData
 * report nothing. A list without an owner works too and skips the reports and the check for
 * repeated names.
 */
#include "runtime/data/val_list.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/csv_reader.h"
#include "runtime/data/data.h"
#include "runtime/data/data_sources.h"

#include <QLocale>
#include <utility>

namespace qdx {

// A choice is the run's, not the document's.
void TQDValList::SetAnsText(const QString& aValue) {
    if (aValue == fAnsText) return;
    fAnsText = aValue;
    if (fOwner) fOwner->Stored(false);
}

namespace {
bool SameTextLocale(const QString& aA, const QString& aB) {
    const QLocale locale = QLocale::system();
    return locale.toLower(aA) == locale.toLower(aB);
}
} // namespace

void TQDValList::SetName(const QString& aValue) {
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    if (fOwner) {
        // The engine counts its lists from 1. Skipping this list lets it be given its own name
        // again.
        for (int32_t i = 1; i <= fOwner->GetNumListVal(); ++i) {
            const TQDValList* other = fOwner->GetListVal(i);
            if (other != this && SameTextAscii(other->Name(), aValue))
                throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatName")));
        }
    }
    // Comes after the checks, so an empty name raises even on a list that has no name yet.
    if (aValue == fName) return;
    fName = aValue;
    if (fOwner) fOwner->Stored(true);
}

void TQDValList::AddValue(const QString& aValue) {
    for (const QString& value : fValues)
        if (SameTextLocale(value, aValue)) return;
    // The first spelling stays: with "Total" present, "TOTAL" is dropped.
    fValues.append(aValue);
}

bool TQDValList::DeleteValue(const QString& aValue) {
    for (qsizetype i = 0; i < fValues.size(); ++i)
        if (SameTextLocale(fValues[i], aValue)) {
            // Removal shifts the later indexes, so the loop must end here; a second match would
            // stay.
            fValues.removeAt(i);
            return true;
        }
    return false;
}

QString TQDValList::ValuesText() const {
    QString text;
    for (const QString& value : fValues)
        text += value + QStringLiteral("\r\n");
    return text;
}

void TQDValList::SetValuesText(const QString& aText) {
    QStringList values = SplitTextLines(aText);
    if (values == fValues) return;
    fValues = std::move(values);
    if (fOwner) fOwner->Stored(true);
}

void TQDValList::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fName);
    aWriter.WriteString(ValuesText());
}

// Reads in the order WriteData writes, name first. fAnsText is not part of the data and keeps its
// value.
void TQDValList::ReadData(TBinaryReader& aReader) {
    fName = aReader.ReadString();
    fValues = SplitTextLines(aReader.ReadString());
    fActive = false;
}

} // namespace qdx
