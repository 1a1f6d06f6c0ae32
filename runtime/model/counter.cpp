#include "runtime/model/counter.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/data/number_format.h"
#include "runtime/describe/json_members.h"
#include "runtime/model/label.h"

#include <QLocale>
#include <limits>

namespace qdx {

namespace {

// What the items bound to a counter show follows each of its settings; the range and the step
// also change how many labels a run of it takes.
struct TCounterStored {
    static constexpr TQDXPartStored<TQDXCounter> kShown{.reach = TQDXReach::rcBound};
    static constexpr TQDXPartStored<TQDXCounter> kCounted{.reach = TQDXReach::rcBound,
                                                          .then = &TQDXCounter::Recount};
};

} // namespace

namespace {

// A step below 1 would divide the label count by zero or make Next count away from NumTo
// without end, so every path that sets the step takes 1 instead.
int32_t ValidStep(int64_t aStep) {
    return aStep < 1 ? 1 : static_cast<int32_t>(aStep);
}

} // namespace

TQDXCounter::TQDXCounter(TQDXBaseLabel* aOwner) : fOwner(aOwner) {
    fOwner->AdoptCounter(this);
}

int32_t TQDXCounter::CalcNumLabs() {
    // Every value from NumFrom up to the last one Next reaches, so a step that does not divide
    // the range still counts its last value. Wide arithmetic: the range of two 64-bit values
    // times the repetition cannot overflow, and the 32-bit count saturates.
    const __int128 values = (static_cast<__int128>(fNumTo) - fNumFrom) / fStep + 1;
    const __int128 labels = values * fRepeat;
    constexpr __int128 lo = std::numeric_limits<int32_t>::min();
    constexpr __int128 hi = std::numeric_limits<int32_t>::max();
    fNumLabs = static_cast<int32_t>(labels < lo ? lo : labels > hi ? hi : labels);
    return fNumLabs;
}

void TQDXCounter::Reset() {
    fCounter = fNumFrom;
    fRepPos = 1;
    SetValue();
}

bool TQDXCounter::Advance() {
    if (fRepPos < fRepeat) {
        ++fRepPos;
        return false;
    }
    int64_t next = 0;
    // Past NumTo (or past the 64-bit range) the counter stays on its last value.
    if (__builtin_add_overflow(fCounter, static_cast<int64_t>(fStep), &next) || next > fNumTo)
        return false;
    fRepPos = 1;
    fCounter = next;
    return true;
}

void TQDXCounter::Next() {
    if (Advance()) SetValue();
}

void TQDXCounter::MoveTo(int64_t aNum) {
    fCounter = fNumFrom;
    fRepPos = 1;
    for (int64_t i = 1; i < aNum; ++i) {
        const int16_t pos = fRepPos;
        // Once neither the value nor the position moves, no further label changes anything.
        if (!Advance() && pos == fRepPos) break;
    }
    SetValue();
}

void TQDXCounter::SetValue() {
    QString number;
    if (fFormat.isEmpty())
        number = QString::number(fCounter);
    else
        number = FormatFloat(fFormat, static_cast<double>(fCounter),
                             TQDXFormatSettings::FromLocale(QLocale()));
    fValue = fTextBefore + number + fTextAfter;
}

void TQDXCounter::SetTextBefore(const QString& aValue) {
    fOwner->StorePart(*this, TCounterStored::kShown, fTextBefore, aValue);
}

void TQDXCounter::SetTextAfter(const QString& aValue) {
    fOwner->StorePart(*this, TCounterStored::kShown, fTextAfter, aValue);
}

void TQDXCounter::SetFormat(const QString& aValue) {
    fOwner->StorePart(*this, TCounterStored::kShown, fFormat, aValue);
}

void TQDXCounter::SetName(const QString& aValue) {
    fOwner->StorePart(*this, TCounterStored::kShown, fName, aValue);
}

void TQDXCounter::SetStep(int32_t aValue) {
    if (aValue == fStep) return;
    fOwner->ChangePart(*this, TCounterStored::kCounted, [&] { fStep = ValidStep(aValue); });
}

void TQDXCounter::SetRepeat(int16_t aValue) {
    if (aValue == fRepeat) return;
    fOwner->ChangePart(*this, TCounterStored::kCounted,
                       [&] { fRepeat = aValue < 1 ? int16_t{1} : aValue; });
}

void TQDXCounter::SetNumFrom(int64_t aValue) {
    if (aValue == fNumFrom) return;
    fOwner->ChangePart(*this, TCounterStored::kCounted, [&] {
        fNumFrom = aValue;
        if (fNumTo < fNumFrom) fNumTo = fNumFrom;
    });
}

void TQDXCounter::SetNumTo(int64_t aValue) {
    if (aValue == fNumTo) return;
    fOwner->ChangePart(*this, TCounterStored::kCounted, [&] {
        fNumTo = aValue;
        if (fNumFrom > fNumTo) fNumFrom = fNumTo;
    });
}

void TQDXCounter::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fName);
    aWriter.WriteInt64(fNumFrom);
    aWriter.WriteInt64(fNumTo);
    aWriter.WriteInt32(fStep);
    aWriter.WriteInt16(fRepeat);
    aWriter.WriteString(fFormat);
    aWriter.WriteString(fTextBefore);
    aWriter.WriteString(fTextAfter);
}

void TQDXCounter::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fName = aReader.ReadString();
    fNumFrom = aReader.ReadInt64();
    fNumTo = aReader.ReadInt64();
    fStep = ValidStep(aReader.ReadInt32());
    fRepeat = aReader.ReadInt16();
    fFormat = aReader.ReadString();
    fTextBefore = aReader.ReadString();
    fTextAfter = aReader.ReadString();
    CalcNumLabs();
}

void TQDXCounter::WriteJson(TJsonArray& aArray) const {
    TJsonObject json = TJsonObject::object();
    json["Name"] = fName.toStdString();
    json["NumFrom"] = fNumFrom;
    json["NumTo"] = fNumTo;
    json["Step"] = fStep;
    json["Repeat"] = fRepeat;
    json["Format"] = fFormat.toStdString();
    json["Before"] = fTextBefore.toStdString();
    json["After"] = fTextAfter.toStdString();
    aArray.push_back(std::move(json));
}

void TQDXCounter::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    TJsonMembers json(aJson, QStringLiteral("a counter"));
    fName = json.String("Name");
    json.SetRecord(QStringLiteral("counter \"%1\"").arg(fName));
    fNumFrom = json.Int<int64_t>("NumFrom");
    fNumTo = json.Int<int64_t>("NumTo");
    // A record without a step counts by one.
    fStep = json.Has("Step") ? ValidStep(json.Int<int32_t>("Step")) : 1;
    fRepeat = json.Int<int16_t>("Repeat");
    fFormat = json.String("Format");
    fTextBefore = json.String("Before");
    fTextAfter = json.String("After");
    CalcNumLabs();
}

} // namespace qdx
