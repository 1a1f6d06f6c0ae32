#include "runtime/data/ask_field.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/data/data_sources.h"

namespace qdx {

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
