/*
 * Checks the counters that number labels, and how a label finds and removes them. A counter joins
 * its label when constructed, is set up through setters or read from a binary or JSON record, and
 * then runs: Reset or MoveTo picks a label, Next goes on to the following one. The current number
 * and its text are kept apart from the stored settings, and the text is made only when the counter
 * runs. Items refer to a counter by name, so the removal tests also watch those bindings.
 */
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/counter.h"

#include "label_fixture.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace qdx;
using namespace qdx::test;

namespace {

// Counter texts follow the user's locale; the tests pin it and give it back.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    // Runs also when an ASSERT leaves a test early, so a pinned locale does not leak into the next
    // test.
    ~LocaleGuard() { QLocale::setDefault(fSaved); }

private:
    // Default construction copies the locale in force, and members are built before the
    // constructor body, so this holds the old default before setDefault replaces it.
    QLocale fSaved;
};

// An item that can be bound to data, as texts and barcodes are.
class TDataItem : public TTestItem, public IQDXData {
public:
    // The format starts as "0" and not empty, so that a removal which clears it can be seen.
    TDataItem(TQDXBaseLabel* aOwner, TQDXFillType aType, const QString& aName)
        : TTestItem(aOwner, TQDXItemType::itText), fType(aType), fName(aName),
          fFormat(QStringLiteral("0")) {}

    TQDXFillType FillType() const override { return fType; }
    QString FillName() const override { return fName; }
    QString SymFillName() const override { return QStringLiteral("@") + fName; }
    QString GetFormat() const override { return fFormat; }
    // Binding and unbinding both come through here and replace all three values at once.
    void SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) override {
        fType = aType;
        fName = aName;
        fFormat = aFormat;
    }

    TQDXFillType fType;
    QString fName;
    QString fFormat;
};

// Expects aFrom not above aTo. Each range setter pulls the other end along when they would cross:
// for 0 to 0, SetNumTo(0) lowers the default start of 1 to 0, and SetNumFrom(0) then changes
// nothing. The counter is not started; callers use Reset or MoveTo for that.
TQDXCounter* MakeCounter(TQDXBaseLabel& aLabel, int64_t aFrom, int64_t aTo, int32_t aStep,
                         int16_t aRepeat, const QString& aName = {}) {
    auto* c = new TQDXCounter(&aLabel);
    c->SetNumTo(aTo);
    c->SetNumFrom(aFrom);
    c->SetStep(aStep);
    c->SetRepeat(aRepeat);
    c->SetName(aName);
    return c;
}

// The first label shows the value that Reset gives, so Next is called one time fewer than there
// are labels. Next on the first pass would skip the starting value.
std::vector<int64_t> Labels(TQDXCounter& aCounter, int aLabels) {
    std::vector<int64_t> values;
    aCounter.Reset();
    for (int i = 0; i < aLabels; ++i) {
        if (i > 0) aCounter.Next();
        values.push_back(aCounter.Counter());
    }
    return values;
}

// The whole stored state as bytes, which lets two counters be compared in one check.
QByteArray Record(const TQDXCounter& aCounter) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aCounter.WriteData(writer);
    return bytes;
}

} // namespace

TEST(Counter, NewCounterHasItsDefaultsAndJoinsTheLabel) {
    TTestLabel label;
    auto* c = new TQDXCounter(&label);
    EXPECT_EQ(label.CounterCount(), 1);
    EXPECT_EQ(label.Counter(1), c);
    EXPECT_EQ(c->Owner(), &label);
    EXPECT_EQ(c->NumFrom(), 1);
    EXPECT_EQ(c->NumTo(), 100);
    EXPECT_EQ(c->Step(), 1);
    EXPECT_EQ(c->Repetition(), 1);
    EXPECT_EQ(c->Counter(), 1);
    // The label count and the text are not worked out by the constructor: the count is 0 until
    // CalcNumLabs stores it, and the text is empty until Reset makes it.
    EXPECT_EQ(c->NumLabs(), 0);
    EXPECT_TRUE(c->Value().isEmpty());
    EXPECT_FALSE(c->Active());

    c->Reset();
    EXPECT_EQ(c->Value(), QStringLiteral("1"));
    EXPECT_EQ(c->CalcNumLabs(), 100);
    EXPECT_EQ(c->NumLabs(), 100);
}

TEST(Counter, NextRepeatsEachValueAndStaysOnTheLast) {
    struct Case {
        int64_t from, to;
        int32_t step;
        int16_t repeat;
        std::vector<int64_t> values;
    };
    // The lists run past the end where possible: 1 to 10 by 3 gives 1, 4, 7, 10 and then 10 again.
    // With a repetition of 2, each of 1 and 2 takes two labels before the counter stays on 2.
    const Case cases[] = {
        {1, 100, 1, 3, {1, 1, 1, 2, 2, 2}},
        {1, 3, 1, 1, {1, 2, 3, 3, 3, 3}},
        {1, 10, 3, 1, {1, 4, 7, 10, 10}},
        {1, 2, 1, 2, {1, 1, 2, 2, 2, 2}},
        {-3, 3, 2, 1, {-3, -1, 1, 3, 3}},
        // The last step would pass the 64-bit range: the counter stays where it is.
        {std::numeric_limits<int64_t>::max() - 1,
         std::numeric_limits<int64_t>::max(),
         5,
         1,
         {std::numeric_limits<int64_t>::max() - 1, std::numeric_limits<int64_t>::max() - 1}},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TQDXCounter* counter = MakeCounter(label, c.from, c.to, c.step, c.repeat);
        // The length of the expected list decides how many labels are run.
        EXPECT_EQ(Labels(*counter, static_cast<int>(c.values.size())), c.values)
            << c.from << ".." << c.to << " by " << c.step << " x" << c.repeat;
    }
}

TEST(Counter, TextsBeforeAndAfterFrameThePatternedValue) {
    // Each case sets its own locale inside this one, and its guard ends with the loop pass, so the
    // default returns to English between cases.
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* locale;
        const char* pattern;
        int64_t value;
        const char* before;
        const char* after;
        const char* text;
    };
    // Zeros set the least number of digits, so "0000" turns 7 into 0007, and an empty pattern
    // prints the plain number. Group and decimal signs come from the locale. After a semicolon
    // comes the form for negative numbers; it brings its own "minus ", so -3 prints without a
    // sign.
    const Case cases[] = {
        {"en_US", "0000", 7, "N-", "/A", "N-0007/A"},
        {"en_US", "", 7, "N-", "/A", "N-7/A"},
        {"en_US", "", -42, "", "", "-42"},
        {"en_US", "#,##0", 1234567, "", " pcs", "1,234,567 pcs"},
        {"de_DE", "#,##0", 1234567, "", "", "1.234.567"},
        {"de_DE", "0.00", 5, "", "", "5,00"},
        {"en_US", "\"No. \"000;\"minus \"0", -3, "", "", "minus 3"},
        // A pattern is never a printf directive.
        {"en_US", "%s%n 0", 9, "", "", "%s%n 9"},
    };
    for (const Case& c : cases) {
        const LocaleGuard locale{QLocale(QString::fromLatin1(c.locale))};
        TTestLabel label;
        // The range starts at the wanted value, so Reset alone is enough to show it.
        TQDXCounter* counter = MakeCounter(label, c.value, c.value + 10, 1, 1);
        counter->SetFormat(QString::fromUtf8(c.pattern));
        counter->SetTextBefore(QString::fromUtf8(c.before));
        counter->SetTextAfter(QString::fromUtf8(c.after));
        counter->Reset();
        EXPECT_EQ(counter->Value(), QString::fromUtf8(c.text)) << c.locale << " " << c.pattern;
    }
}

TEST(Counter, TextFollowsTheValueOnlyWhenItChanges) {
    TTestLabel label;
    // With a repetition of 2 the labels show 1, 1, 2, 2, so the first Next keeps the value and the
    // second one changes it.
    TQDXCounter* counter = MakeCounter(label, 1, 2, 1, 2);
    counter->SetTextBefore(QStringLiteral("#"));
    counter->Reset();
    // Set while the counter runs: the text already made keeps its "#" until the value moves on to
    // 2.
    counter->SetTextBefore(QStringLiteral("No "));
    counter->Next(); // same value, second label: the text is not renewed
    EXPECT_EQ(counter->Value(), QStringLiteral("#1"));
    counter->Next();
    EXPECT_EQ(counter->Value(), QStringLiteral("No 2"));
}

TEST(Counter, MoveToGivesTheStateOfThatLabel) {
    {
        TTestLabel label;
        TQDXCounter* counter = MakeCounter(label, 1, 100, 1, 2);
        // Three labels come before the fourth, and at two labels a value that is one whole step: 1
        // + 1 = 2.
        counter->MoveTo(4);
        EXPECT_EQ(counter->Counter(), 2);
        EXPECT_EQ(counter->Value(), QStringLiteral("2"));
    }
    // Every label number agrees with a reset followed by that many labels, including past
    // the end, where the counter stays on its last value.
    struct Case {
        int64_t from, to;
        int32_t step;
        int16_t repeat;
    };
    // The second range gives 5, 9, 13 and 17, three times each, so it ends at label 12. The third
    // ends at label 3, and the first is still counting at label 30.
    for (const Case& c : {Case{1, 100, 1, 2}, Case{5, 20, 4, 3}, Case{1, 3, 1, 1}}) {
        TTestLabel label;
        TQDXCounter* walked = MakeCounter(label, c.from, c.to, c.step, c.repeat);
        TQDXCounter* moved = MakeCounter(label, c.from, c.to, c.step, c.repeat);
        walked->Reset();
        for (int n = 1; n <= 30; ++n) {
            if (n > 1) walked->Next();
            // MoveTo depends on the number alone, not on where the counter stood: the Next further
            // down has already taken it one label ahead.
            moved->MoveTo(n);
            ASSERT_EQ(moved->Counter(), walked->Counter()) << "label " << n;
            ASSERT_EQ(moved->Value(), walked->Value()) << "label " << n;
            // The position within the repetition matches too: the next label agrees.
            moved->Next();
            TQDXCounter* probe = MakeCounter(label, c.from, c.to, c.step, c.repeat);
            probe->MoveTo(n + 1);
            ASSERT_EQ(moved->Counter(), probe->Counter()) << "label " << n + 1;
            // Keeps the label's list from growing by one counter a round; the probe is not used
            // after this.
            label.RemoveCounter(probe);
        }
    }
    // Label numbers below 1 are treated as the first label.
    for (int64_t n : {int64_t{1}, int64_t{0}, int64_t{-5}}) {
        TTestLabel label;
        TQDXCounter* counter = MakeCounter(label, 7, 9, 1, 1);
        // Moves the counter away from its start, so that the 7 below can only come from MoveTo.
        counter->SetCounter(9);
        counter->MoveTo(n);
        EXPECT_EQ(counter->Counter(), 7) << n;
        EXPECT_EQ(counter->Value(), QStringLiteral("7")) << n;
    }
}

TEST(Counter, SettersKeepFromBelowToAndRepetitionPositive) {
    TTestLabel label;
    auto* c = new TQDXCounter(&label);
    // The end falls below the default start of 1, so the start follows it down to 0. One value is
    // left, and the label count is renewed without a call to CalcNumLabs.
    c->SetNumTo(0);
    EXPECT_EQ(c->NumFrom(), 0);
    EXPECT_EQ(c->NumTo(), 0);
    EXPECT_EQ(c->NumLabs(), 1);

    // The other direction: a start above the end lifts the end to 200.
    c->SetNumFrom(200);
    EXPECT_EQ(c->NumTo(), 200);
    EXPECT_EQ(c->NumLabs(), 1);

    for (int16_t r : {int16_t{0}, int16_t{-4}}) {
        // The 5 shows that a refused repetition is stored as 1 and does not leave the earlier
        // value in place.
        c->SetRepeat(5);
        c->SetRepeat(r);
        EXPECT_EQ(c->Repetition(), 1) << r;
    }
}

// The label count covers every value Next produces, times the repetition, and does not wrap.
TEST(Counter, LabelCountCoversTheLastValue) {
    struct Case {
        int64_t from, to;
        int32_t step;
        int16_t repeat;
        int32_t count;
    };
    constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
    // The count is the number of whole steps plus one, times the repetition: 1 to 100 by 3 has 99
    // / 3 = 33 steps, so 34 labels, or 68 when repeated twice. A step of 20 over 1 to 10 still
    // leaves the first value. The limit must apply after the repetition too: 1,000,000,001 values
    // fit in 32 bits, three times as many do not. In the last row even the distance between the
    // ends exceeds a signed 64-bit number.
    const Case cases[] = {
        {1, 100, 3, 1, 34},
        {1, 100, 1, 1, 100},
        {1, 100, 1, 3, 300},
        {1, 100, 3, 2, 68},
        {0, 0, 1, 1, 1},
        {1, 10, 20, 1, 1},
        {1, 10, 5, 1, 2},
        {0, 3'000'000'000, 1, 1, int32Max},
        {0, 1'000'000'000, 1, 3, int32Max},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 1, 1, int32Max},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TQDXCounter* counter = MakeCounter(label, c.from, c.to, c.step, c.repeat);
        EXPECT_EQ(counter->CalcNumLabs(), c.count) << c.from << ".." << c.to << " by " << c.step;
        EXPECT_EQ(counter->NumLabs(), c.count);
    }

    // 1 to 100 by 3: the 34th label prints 100.
    TTestLabel label;
    TQDXCounter* counter = MakeCounter(label, 1, 100, 3, 1);
    // Ties the count to the run: 33 steps of 3 from 1 end exactly on 100, with 97 one label
    // earlier. A count one short would stop at 97.
    const std::vector<int64_t> values = Labels(*counter, counter->CalcNumLabs());
    EXPECT_EQ(values.back(), 100);
    EXPECT_EQ(values[values.size() - 2], 97);
}

// A step of 0 or less would divide by zero or count away from the end: every path stores 1.
TEST(Counter, StepBelowOneIsRefusedOnEveryPath) {
    for (int32_t step : {0, -1, -3, std::numeric_limits<int32_t>::min()}) {
        TTestLabel label;
        auto* set = new TQDXCounter(&label);
        // A valid step first, so that the 1 below cannot be a default that was never changed. The
        // count follows as well: 100 labels, where a step of 7 would give 15.
        set->SetStep(7);
        set->SetStep(step);
        EXPECT_EQ(set->Step(), 1) << step;
        EXPECT_EQ(set->NumLabs(), 100) << step;

        auto* source = new TQDXCounter(&label);
        QByteArray bytes;
        TBinaryWriter writer(bytes);
        // Written by hand in the order ReadData expects: name, start, end, step, repetition, then
        // three empty texts for format, before and after. The setter cannot be used here, because
        // it would already turn the step into 1.
        writer.WriteString(QStringLiteral("S"));
        writer.WriteInt64(1);
        writer.WriteInt64(10);
        writer.WriteInt32(step);
        writer.WriteInt16(1);
        for (int i = 0; i < 3; ++i)
            writer.WriteString(QString());
        TBinaryReader reader(bytes);
        source->ReadData(3100, reader);
        EXPECT_EQ(source->Step(), 1) << step;
        EXPECT_EQ(source->NumLabs(), 10) << step;
        EXPECT_EQ(Labels(*source, 3), (std::vector<int64_t>{1, 2, 3})) << step;

        auto* json = new TQDXCounter(&label);
        json->ReadJson(3100,
                       TJsonObject{{"NumFrom", 1}, {"NumTo", 10}, {"Step", step}, {"Repeat", 1}});
        EXPECT_EQ(json->Step(), 1) << step;
    }

    TTestLabel label;
    auto* json = new TQDXCounter(&label);
    // An absent step reads as 0 and is therefore raised to 1 as well, which gives five labels for
    // 1 to 5.
    json->ReadJson(3100,
                   TJsonObject{{"Name", "No step"}, {"NumFrom", 1}, {"NumTo", 5}, {"Repeat", 1}});
    EXPECT_EQ(json->Step(), 1);
    EXPECT_EQ(json->NumLabs(), 5);
}

TEST(Counter, BinaryRecordIsByteExactAndReadsBack) {
    TTestLabel label;
    TQDXCounter* c = MakeCounter(label, 5, 500, 5, 2, QStringLiteral("Serial"));
    c->SetFormat(QStringLiteral("000"));
    c->SetTextBefore(QStringLiteral("A"));
    c->SetTextAfter(QStringLiteral("\u00e9"));
    // Numbers are stored low byte first, so 500, or 1F4 in hex, begins with F4 01. Texts begin
    // with their length in bytes, not characters: the single accented letter takes two.
    const QByteArray golden = FromHex("06 53 65 72 69 61 6C"     // "Serial"
                                      " 05 00 00 00 00 00 00 00" // from
                                      " F4 01 00 00 00 00 00 00" // to
                                      " 05 00 00 00"             // step
                                      " 02 00"                   // repetition
                                      " 03 30 30 30"             // format
                                      " 01 41"                   // before
                                      " 02 C3 A9");              // after, UTF-8
    EXPECT_EQ(ToHex(Record(*c)), ToHex(golden));

    // Straight into the fields, without the setters' checks; the run state is not stored.
    auto* read = new TQDXCounter(&label);
    // A value outside the defaults of a fresh run, to show further down that reading leaves the
    // current number alone.
    read->SetCounter(42);
    TBinaryReader reader(golden);
    read->ReadData(3100, reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read->Name(), QStringLiteral("Serial"));
    EXPECT_EQ(read->NumFrom(), 5);
    EXPECT_EQ(read->NumTo(), 500);
    EXPECT_EQ(read->Step(), 5);
    EXPECT_EQ(read->Repetition(), 2);
    EXPECT_EQ(read->Format(), QStringLiteral("000"));
    EXPECT_EQ(read->TextBefore(), QStringLiteral("A"));
    EXPECT_EQ(read->TextAfter(), QStringLiteral("\u00e9"));
    // Reading works out the count itself: 495 / 5 + 1 = 100 values, twice each.
    EXPECT_EQ(read->NumLabs(), 200);
    EXPECT_EQ(read->Counter(), 42);

    // A reader trusts the values: from above to stays as stored.
    QByteArray reversed;
    TBinaryWriter writer(reversed);
    writer.WriteString(QString());
    writer.WriteInt64(9);
    writer.WriteInt64(3);
    writer.WriteInt32(1);
    writer.WriteInt16(1);
    for (int i = 0; i < 3; ++i)
        writer.WriteString(QString());
    TBinaryReader reversedReader(reversed);
    read->ReadData(3100, reversedReader);
    EXPECT_EQ(read->NumFrom(), 9);
    EXPECT_EQ(read->NumTo(), 3);

    // Cuts off the two bytes of the last text but leaves its length of 2, so the reader runs out
    // of data inside the record.
    const QByteArray shortened = golden.left(golden.size() - 2);
    TBinaryReader cut(shortened);
    EXPECT_THROW(read->ReadData(3100, cut), EReadError);
}

TEST(Counter, JsonRecordHasItsMembersInOrderAndReadsBack) {
    TTestLabel label;
    // The end lies beyond 32 bits and the start is negative, so both must pass through JSON as
    // signed 64-bit numbers.
    TQDXCounter* c = MakeCounter(label, -2, 6'000'000'000, 4, 3, QStringLiteral("Lot"));
    c->SetFormat(QStringLiteral("#,##0"));
    c->SetTextBefore(QStringLiteral("L"));
    c->SetTextAfter(QStringLiteral("\u00fc"));
    TJsonArray array = TJsonArray::array();
    c->WriteJson(array);
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(array.dump(),
              "[{\"Name\":\"Lot\",\"NumFrom\":-2,\"NumTo\":6000000000,\"Step\":4,"
              "\"Repeat\":3,\"Format\":\"#,##0\",\"Before\":\"L\",\"After\":\"\u00fc\"}]");

    auto* read = new TQDXCounter(&label);
    read->ReadJson(3100, TJsonArray::parse(array.dump())[0]);
    EXPECT_EQ(Record(*read), Record(*c));
    // Both counts stop at the 32-bit limit: 1,500,000,001 values times 3 is far above it.
    EXPECT_EQ(read->NumLabs(), c->CalcNumLabs());

    // Missing members read as 0 or empty, the repetition included.
    auto* empty = new TQDXCounter(&label);
    empty->ReadJson(3100, TJsonObject::object());
    EXPECT_EQ(empty->NumFrom(), 0);
    EXPECT_EQ(empty->NumTo(), 0);
    EXPECT_EQ(empty->Repetition(), 0);
    EXPECT_TRUE(empty->Name().isEmpty());
    EXPECT_TRUE(empty->Format().isEmpty());

    // In order: a text where a number belongs, a number where a text belongs, a repetition too
    // large for 16 bits, a fraction, and an end above the signed 64-bit range. None of them is
    // converted or cut to fit.
    for (const char* bad : {R"({"NumFrom": "1"})", R"({"Name": 5})", R"({"Repeat": 70000})",
                            R"({"Step": 1.5})", R"({"NumTo": 18446744073709551615})"})
        EXPECT_THROW(read->ReadJson(3100, TJsonObject::parse(bad)), EReadError) << bad;
}

TEST(LabelCounters, IndexesOutsideTheListGiveNone) {
    TTestLabel label;
    auto* first = new TQDXCounter(&label);
    auto* second = new TQDXCounter(&label);
    EXPECT_EQ(label.CounterCount(), 2);
    EXPECT_EQ(label.Counter(1), first);
    EXPECT_EQ(label.Counter(2), second);
    // Positions count from 1, so 0 is outside and 3 is the first position after two counters.
    EXPECT_EQ(label.Counter(0), nullptr);
    EXPECT_EQ(label.Counter(3), nullptr);
    EXPECT_EQ(label.Counter(-1), nullptr);
}

TEST(LabelCounters, NamesCompareIgnoringAsciiCaseOnly) {
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    TTestLabel label;
    TQDXCounter* serial = MakeCounter(label, 3, 9, 1, 1, QStringLiteral("Serial"));
    TQDXCounter* accented = MakeCounter(label, 1, 9, 1, 1, QStringLiteral("\u00e9t\u00e9"));
    // Only this counter is started. The accented one has no text yet, so its lookup by value gives
    // an empty string although it is found.
    serial->Reset();

    struct Case {
        QString name;
        TQDXCounter* found;
    };
    // The T folds to lower case, but the accented capitals do not, so the fourth name matches and
    // the fifth does not. Trailing blanks count, and an empty name finds nothing.
    const Case cases[] = {
        {QStringLiteral("SERIAL"), serial},
        {QStringLiteral("serial"), serial},
        {QStringLiteral("Serial"), serial},
        {QStringLiteral("\u00e9T\u00e9"), accented},
        {QStringLiteral("\u00c9T\u00c9"), nullptr},
        {QStringLiteral("Serial "), nullptr},
        {QString(), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label.FindCounter(c.name), c.found) << c.name.toStdString();
        // With no counter to leave out, CounterName must agree with FindCounter on whether the
        // name is taken.
        EXPECT_EQ(label.CounterName(c.name, nullptr), c.found != nullptr) << c.name.toStdString();
        EXPECT_EQ(label.CounterValue(c.name), c.found ? c.found->Value() : QString())
            << c.name.toStdString();
    }
    EXPECT_EQ(label.CounterValue(QStringLiteral("SERIAL")), QStringLiteral("3"));

    // The counter itself does not count as another one with the name.
    EXPECT_FALSE(label.CounterName(QStringLiteral("serial"), serial));
    EXPECT_TRUE(label.CounterName(QStringLiteral("serial"), accented));
    // A second counter with the same name apart from case: now the name is taken even when the
    // first is left out of the search.
    MakeCounter(label, 1, 2, 1, 1, QStringLiteral("SERIAL"));
    EXPECT_TRUE(label.CounterName(QStringLiteral("serial"), serial));
    // The first in list order answers.
    EXPECT_EQ(label.FindCounter(QStringLiteral("serial")), serial);
}

// Items bound to a counter by any letter case of its name are bound to it, and are unbound
// when it goes; other bindings stay.
TEST(LabelCounters, RemoveCounterUnbindsTheItemsBoundToIt) {
    TTestLabel label;
    TQDXCounter* serial = MakeCounter(label, 1, 9, 1, 1, QStringLiteral("Serial"));
    TQDXCounter* batch = MakeCounter(label, 1, 9, 1, 1, QStringLiteral("Batch"));
    auto* exact = new TDataItem(&label, TQDXFillType::ftCounter, QStringLiteral("Serial"));
    auto* upper = new TDataItem(&label, TQDXFillType::ftCounter, QStringLiteral("SERIAL"));
    auto* other = new TDataItem(&label, TQDXFillType::ftCounter, QStringLiteral("Batch"));
    // Has the name of the counter but is bound to a field, so a removal that compared names alone
    // would wrongly unbind it.
    auto* field = new TDataItem(&label, TQDXFillType::ftField, QStringLiteral("Serial"));
    // Has no data binding at all; the removal must pass over such items.
    auto* plain = label.AddItem();

    EXPECT_TRUE(label.RemoveCounter(serial));
    EXPECT_EQ(label.CounterCount(), 1);
    EXPECT_EQ(label.Counter(1), batch);
    EXPECT_EQ(label.FindCounter(QStringLiteral("Serial")), nullptr);
    for (TDataItem* item : {exact, upper}) {
        EXPECT_EQ(item->fType, TQDXFillType::ftNone);
        EXPECT_TRUE(item->fName.isEmpty());
        EXPECT_TRUE(item->fFormat.isEmpty());
    }
    EXPECT_EQ(other->fType, TQDXFillType::ftCounter);
    EXPECT_EQ(other->fName, QStringLiteral("Batch"));
    EXPECT_EQ(field->fType, TQDXFillType::ftField);
    EXPECT_EQ(field->fName, QStringLiteral("Serial"));
    // Removing a counter changes bindings only: all five items stay in the label.
    EXPECT_EQ(label.GetItemsCount(), 5);
    (void)plain;

    // A counter of another label, or one already gone, is not in the list.
    TTestLabel otherLabel;
    // Belongs to another label, so the call must return false and leave this label's list as it
    // was.
    auto* foreign = new TQDXCounter(&otherLabel);
    EXPECT_FALSE(label.RemoveCounter(foreign));
    EXPECT_FALSE(label.RemoveCounter(nullptr));
    EXPECT_EQ(label.CounterCount(), 1);
}

// With two counters whose names differ only in letter case, items bind to the first; removing
// the second leaves them bound.
TEST(LabelCounters, RemoveCounterLeavesItemsThatBindToAnotherCounter) {
    TTestLabel label;
    TQDXCounter* first = MakeCounter(label, 1, 9, 1, 1, QStringLiteral("Serial"));
    TQDXCounter* second = MakeCounter(label, 1, 9, 1, 1, QStringLiteral("SERIAL"));
    auto* item = new TDataItem(&label, TQDXFillType::ftCounter, QStringLiteral("serial"));
    // The name "serial" still finds the first counter, so the binding has to stay although it also
    // matches the removed name.
    EXPECT_TRUE(label.RemoveCounter(second));
    EXPECT_EQ(item->fType, TQDXFillType::ftCounter);
    EXPECT_EQ(label.FindCounter(item->fName), first);
    // Now no counter with that name is left, and the same item loses its binding.
    EXPECT_TRUE(label.RemoveCounter(first));
    EXPECT_EQ(item->fType, TQDXFillType::ftNone);
}
