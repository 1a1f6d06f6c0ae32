#pragma once

#include "runtime/core/types.h"
#include "runtime/data/date_time.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXData;
class TBinaryReader;
class TBinaryWriter;

// A question put to the user before a print; items bound to it show the answer.
class TQDAskField {
public:
    explicit TQDAskField(TQDXData* aOwner) : fOwner(aOwner), fAnsDT(NowDateTime()) {}

    QString Name() const { return fName; }
    // Raises "The text cannot be empty" or "The name must be unique" (another question of the
    // same engine with this name, ASCII letter case ignored); the old name stays then.
    void SetName(const QString& aValue);
    // The document readers store names without checking them.
    void ReadName(const QString& aValue) { fName = aValue; }
    QString Question() const { return fQuestion; }
    void SetQuestion(const QString& aValue);
    QString AnsText() const { return fAnsText; }
    void SetAnsText(const QString& aValue);
    int32_t AnsInt() const { return fAnsInt; }
    void SetAnsInt(int32_t aValue);
    TDateTime AnsDateTime() const { return fAnsDT; }
    void SetAnsDateTime(TDateTime aValue);
    double AnsNumber() const { return fAnsNumber; }
    void SetAnsNumber(double aValue);
    TQDXAskType AskType() const { return fAskType; }
    void SetAskType(TQDXAskType aValue);
    bool Active() const { return fActive; }
    // Set by the print check for the questions that printable items use.
    void SetActive(bool aValue) { fActive = aValue; }

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(TBinaryReader& aReader);

private:
    // Sets aField to aValue and tells the owner's views, which show the answer.
    template <class T> void SetShown(T& aField, const T& aValue, bool aStored);
    TQDXData* fOwner;
    QString fName;
    QString fQuestion;
    QString fAnsText;
    int32_t fAnsInt = 0;
    TDateTime fAnsDT;
    double fAnsNumber = 0;
    TQDXAskType fAskType = TQDXAskType::atText;
    bool fActive = false;
};

} // namespace qdx
