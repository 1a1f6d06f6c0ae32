#include "runtime/data/ask_field.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/data/data_sources.h"

namespace qdx {

template <class T> void TQDAskField::SetShown(T& aField, const T& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    if (fOwner) fOwner->ShownChanged();
}

void TQDAskField::SetAnsText(const QString& aValue) {
    SetShown(fAnsText, aValue);
}

void TQDAskField::SetAnsInt(int32_t aValue) {
    SetShown(fAnsInt, aValue);
}

void TQDAskField::SetAnsDateTime(TDateTime aValue) {
    SetShown(fAnsDT, aValue);
}

void TQDAskField::SetAnsNumber(double aValue) {
    SetShown(fAnsNumber, aValue);
}

void TQDAskField::SetAskType(TQDXAskType aValue) {
    SetShown(fAskType, aValue);
}

void TQDAskField::SetName(const QString& aValue) {
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    if (fOwner) {
        for (int32_t i = 1; i <= fOwner->GetNumQuestions(); ++i) {
            const TQDAskField* other = fOwner->GetAskField(i);
            if (other != this && SameTextAscii(other->Name(), aValue))
                throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatName")));
        }
    }
    fName = aValue;
}

void TQDAskField::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(Ord(fAskType));
    aWriter.WriteString(fName);
    aWriter.WriteString(fQuestion);
}

void TQDAskField::ReadData(TBinaryReader& aReader) {
    fAskType = CheckedEnum(aReader.ReadInt16(), TQDXAskType::atDateTime, "question type");
    fName = aReader.ReadString();
    fQuestion = aReader.ReadString();
    fAnsText.clear();
    fAnsInt = 0;
    fAnsNumber = 0;
    fAnsDT = NowDateTime();
    fActive = false;
}

} // namespace qdx
