#pragma once

#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TQDXBaseLabel;

// Numbers the labels of a print run: from NumFrom to NumTo by Step, each value on Repetition
// labels in a row, shown as TextBefore + the value (plain, or through the number pattern
// Format) + TextAfter. Items bind to it by Name.
class TQDXCounter {
public:
    // Appends the new counter to aOwner's counter list, which owns it from then on. The label
    // count and the text are computed only by CalcNumLabs and Reset.
    explicit TQDXCounter(TQDXBaseLabel* aOwner);

    TQDXCounter(const TQDXCounter&) = delete;
    TQDXCounter& operator=(const TQDXCounter&) = delete;

    TQDXBaseLabel* Owner() const { return fOwner; }

    int32_t CalcNumLabs();
    void Reset();
    void Next();
    // The state of label aNum (1-based) of the run; 1 or less gives the reset state.
    void MoveTo(int64_t aNum);
    // Renews Value from the current value.
    void SetValue();

    QString TextBefore() const { return fTextBefore; }
    void SetTextBefore(const QString& aValue);
    QString TextAfter() const { return fTextAfter; }
    void SetTextAfter(const QString& aValue);
    int32_t Step() const { return fStep; }
    void SetStep(int32_t aValue);
    int16_t Repetition() const { return fRepeat; }
    void SetRepeat(int16_t aValue);
    int64_t Counter() const { return fCounter; }
    void SetCounter(int64_t aValue) { fCounter = aValue; }
    int64_t NumFrom() const { return fNumFrom; }
    void SetNumFrom(int64_t aValue);
    int64_t NumTo() const { return fNumTo; }
    void SetNumTo(int64_t aValue);
    QString Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    QString Name() const { return fName; }
    void SetName(const QString& aValue);
    int32_t NumLabs() const { return fNumLabs; }
    QString Value() const { return fValue; }
    // Set by the print check for the counters that printable items use.
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonArray& aArray) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);
    // What follows a stored setting's change: the labels a run of it takes counted again.
    void Recount() { CalcNumLabs(); }

private:
    // One label further without renewing the text; true when the value moved on.
    bool Advance();

    TQDXBaseLabel* fOwner;
    int64_t fNumFrom = 1;
    int64_t fNumTo = 100;
    int16_t fRepeat = 1;
    int32_t fStep = 1;
    QString fTextBefore;
    QString fTextAfter;
    QString fFormat;
    QString fName;
    int64_t fCounter = 1;
    int16_t fRepPos = 0;
    QString fValue;
    int32_t fNumLabs = 0;
    bool fActive = false;
};

} // namespace qdx
