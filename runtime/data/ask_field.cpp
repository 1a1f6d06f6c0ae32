/*
 * Holds one question's name, text, type and answers, and reports changes to the TQDXData that owns
 * it. The setters pass through SetShown, which does nothing when the value stays the same.
 * ReadData assigns the fields directly, so loading a record tells the owner nothing.
 */
#include "runtime/data/ask_field.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/data/data_sources.h"

namespace qdx {

// The question and its type are saved with the document; its answers are the run's.
template <class T> void TQDAskField::SetShown(T& aField, const T& aValue, bool aStored) {
    if (aField == aValue) return;
    aField = aValue;
    if (fOwner) fOwner->Stored(aStored);
}

void TQDAskField::SetQuestion(const QString& aValue) {
    SetShown(fQuestion, aValue, true);
}

void TQDAskField::SetAnsText(const QString& aValue) {
    SetShown(fAnsText, aValue, false);
}

void TQDAskField::SetAnsInt(int32_t aValue) {
    SetShown(fAnsInt, aValue, false);
}

void TQDAskField::SetAnsDateTime(TDateTime aValue) {
    SetShown(fAnsDT, aValue, false);
}

void TQDAskField::SetAnsNumber(double aValue) {
    SetShown(fAnsNumber, aValue, false);
}

void TQDAskField::SetAskType(TQDXAskType aValue) {
    SetShown(fAskType, aValue, true);
}

void TQDAskField::SetName(const QString& aValue) {
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    if (fOwner) {
        for (int32_t i = 1; i <= fOwner->GetNumQuestions(); ++i) {
            const TQDAskField* other = fOwner->GetAskField(i);
            // Leaving out this question lets it change the letter case of its own name, say from
            // city to City, which would otherwise match itself.
            if (other != this && SameTextAscii(other->Name(), aValue))
                throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatName")));
        }
    }
    SetShown(fName, aValue, true);
}

void TQDAskField::WriteData(TBinaryWriter& aWriter) const {
    // ReadData takes these three values in the same order, so a change here needs the same change
    // there.
    aWriter.WriteInt16(Ord(fAskType));
    aWriter.WriteString(fName);
    aWriter.WriteString(fQuestion);
}

void TQDAskField::ReadData(TBinaryReader& aReader) {
    fAskType = CheckedEnum(aReader.ReadInt16(), TQDXAskType::atDateTime, "question type");
    fName = aReader.ReadString();
    fQuestion = aReader.ReadString();
    // The record holds no answers, so they start afresh, whatever this object held before; the
    // date starts at the present moment.
    fAnsText.clear();
    fAnsInt = 0;
    fAnsNumber = 0;
    fAnsDT = NowDateTime();
    fActive = false;
}

} // namespace qdx
