/*
 * Turns project text into a tree of tasks, at most three levels deep, and totals their durations,
 * costs and date range. Each line is either the title, a task whose leading arrow gives its level,
 * or ignored. A task line is cut at its blanks into an arrow, an alias, a name and then properties
 * in any order. Parsed tasks are appended to Elements, which the totals walk afterwards. Amounts
 * are integers in ten-thousandths that stop at their limits.
 */
#include "visual/import/gantt_parser.h"

#include <QRegularExpression>
#include <limits>

namespace qdx::vcl {

namespace {

constexpr TCurrency kCurrencyMax = std::numeric_limits<TCurrency>::max();
constexpr TCurrency kCurrencyMin = std::numeric_limits<TCurrency>::min();
constexpr int kCurrencyDecimals = 4;

const QString kGanttTitle = QStringLiteral("Vornelisk:Gantt:");

// The text between the first ":" and the first "]" of a bracketed property (to the end when
// the bracket is missing).
QString GanttValue(const QString& aPiece) {
    const qsizetype colon = aPiece.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    const qsizetype close = aPiece.indexOf(QLatin1Char(']'), colon + 1);
    // A length of -1 makes mid take the rest of the string. In "[Cost:12.50]" the colon is at 5
    // and the bracket at 11, so five characters are taken.
    return aPiece.mid(colon + 1, close < 0 ? -1 : close - colon - 1);
}

// "dd-mm-yyyy"; an unreadable date leaves aDate as it was.
void ReadGanttDate(const QString& aValue, QDate& aDate) {
    const QDate date = QDate::fromString(aValue.trimmed(), QStringLiteral("d-M-yyyy"));
    if (date.isValid()) aDate = date;
}

// "#AARRGGBB", or "#RRGGBB" opaque; any other text leaves the colour.
void ReadGanttColor(const QString& aPiece, TAlphaColor& aColor) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{8}|[0-9A-Fa-f]{6})$"));
    const auto m = hex.match(aPiece);
    if (!m.hasMatch()) return;
    const QString digits = m.captured(1);
    const auto value = static_cast<TAlphaColor>(digits.toUInt(nullptr, 16));
    // Six digits get a full alpha byte, so "#FF8000" becomes 0xFFFF8000; eight digits already
    // carry their own.
    aColor = digits.size() == 6 ? (0xFF000000u | value) : value;
}

// Pieces were split at blanks, so a value ends at its first one: "[Risk:very high]" arrives as
// "[Risk:very" and gives "very", while "high]" matches nothing. When a property is repeated the
// later piece wins, except that an unreadable date or colour leaves the earlier value.
void ReadGanttProperty(const QString& aPiece, TGanttElement& aTask) {
    auto is = [&aPiece](const char* aStart) { return aPiece.startsWith(QLatin1String(aStart)); };
    if (is("[StartDate:"))
        ReadGanttDate(GanttValue(aPiece), aTask.StartDate);
    else if (is("[EndDate:"))
        ReadGanttDate(GanttValue(aPiece), aTask.EndDate);
    else if (is("#"))
        ReadGanttColor(aPiece, aTask.Color);
    else if (is("[Priority:"))
        aTask.Priority = GanttValue(aPiece);
    else if (is("[Risk:"))
        aTask.Risk = GanttValue(aPiece);
    else if (is("[Critical"))
        aTask.IsCritical = true;
    else if (is("[Cost:"))
        aTask.Cost = ReadCurrency(GanttValue(aPiece));
    // "[Duration:" is recomputed from the dates below; other pieces mean nothing.
}

std::unique_ptr<TGanttElement> ReadGanttTask(const QStringList& aPieces) {
    auto task = std::make_unique<TGanttElement>();
    // Piece 0 is the arrow, which therefore needs a blank after it. Missing pieces leave their
    // fields at the defaults.
    if (aPieces.size() > 1) task->Alias = aPieces[1];
    if (aPieces.size() > 2) task->Name = aPieces[2];
    for (qsizetype i = 3; i < aPieces.size(); ++i)
        ReadGanttProperty(aPieces[i], *task);
    if (task->HasDates()) {
        // The end day is not counted: 01-02-2024 to 05-02-2024 gives 4, and equal dates give 0. An
        // end before the start is held at 0.
        const qint64 days = task->StartDate.daysTo(task->EndDate);
        task->Duration =
            static_cast<int32_t>(std::clamp<qint64>(days, 0, std::numeric_limits<int32_t>::max()));
    }
    return task;
}

} // namespace

TCurrency AddCurrency(TCurrency a, TCurrency b) {
    TCurrency sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Only two amounts of the same sign can overflow, so the sign of b tells which limit was
    // passed.
    return b > 0 ? kCurrencyMax : kCurrencyMin;
}

TCurrency ReadCurrency(const QString& aText) {
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = plain.match(aText.trimmed());
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0) return 0;
    const bool negative = m.captured(1) == QLatin1String("-");
    const QString fraction = m.captured(3);
    // The amount in ten-thousandths, its magnitude held at the largest amount.
    const QString digits =
        m.captured(2) + fraction.left(kCurrencyDecimals).leftJustified(kCurrencyDecimals, '0');
    uint64_t magnitude = 0;
    // The negative range reaches one further than the positive one.
    const uint64_t limit = negative ? uint64_t(kCurrencyMax) + 1 : uint64_t(kCurrencyMax);
    for (const QChar d : digits) {
        // Tested before multiplying, so the next step can neither pass the limit nor wrap.
        if (magnitude > (limit - uint64_t(d.digitValue())) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + uint64_t(d.digitValue());
    }
    // Half to even on what lies past the fourth decimal.
    const QString rest = fraction.mid(kCurrencyDecimals);
    if (!rest.isEmpty() && magnitude < limit) {
        const int first = rest[0].digitValue();
        const bool tail = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // "1.00005" is a tie on the even 10000 and stays; "1.00015" is a tie on the odd 10001 and
        // becomes 10002; "1.000051" lies past the tie and becomes 10001.
        if (first > 5 || (first == 5 && (tail || magnitude % 2 == 1))) ++magnitude;
    }
    // The magnitude of the smallest amount does not fit a positive TCurrency, so it is returned
    // directly instead of being negated.
    if (negative) return magnitude == limit ? kCurrencyMin : -static_cast<TCurrency>(magnitude);
    return static_cast<TCurrency>(magnitude);
}

TCurrency TGanttElement::GetTotalCost() const {
    TCurrency total = Cost;
    for (const auto& sub : SubTasks)
        total = AddCurrency(total, sub->GetTotalCost());
    return total;
}

void TGanttParser::Parse(const QString& Input) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    Parse(Input.split(lineBreak));
}

void TGanttParser::Parse(const QStringList& Input) {
    // Points to a task owned by Elements and stays valid as the vector grows, since only the
    // owning pointers move. It starts null on each call, so a subtask at the head of a new text
    // does not attach to tasks of an earlier one.
    TGanttElement* current = nullptr;
    for (const QString& raw : Input) {
        const QString line = raw.trimmed();
        if (line.startsWith(kGanttTitle)) {
            Title = line.mid(kGanttTitle.size());
            continue;
        }
        // No arrow is the beginning of another, so the order of the tests is free; three and four
        // hyphens both mean the third level.
        const int depth = line.startsWith(QLatin1String("->"))      ? 1
                          : line.startsWith(QLatin1String("-->"))   ? 2
                          : line.startsWith(QLatin1String("--->"))  ? 3
                          : line.startsWith(QLatin1String("---->")) ? 3
                                                                    : 0;
        if (depth == 0) continue;
        auto task = ReadGanttTask(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        if (depth == 1) {
            current = task.get();
            Elements.push_back(std::move(task));
        } else if (depth == 2 && current) {
            // A subtask joins the latest top-level task, a third-level one the latest subtask of
            // that task. With no such parent the line is dropped.
            current->SubTasks.push_back(std::move(task));
        } else if (depth == 3 && current && !current->SubTasks.empty()) {
            current->SubTasks.back()->SubTasks.push_back(std::move(task));
        }
    }
}

bool TGanttParser::IsTitleLine(const QString& aLine) {
    // Tests the same prefix as Parse, so the refusal message of LoadGantt skips exactly the lines
    // that Parse takes as titles.
    return aLine.trimmed().startsWith(kGanttTitle);
}

void TGanttParser::ParseMermaid(const QString& Input) {
    Q_UNUSED(Input);
}

int32_t TGanttParser::GetTotalDuration() const {
    // Summed in 64 bits and capped at the end. Only top-level tasks count, and tasks that overlap
    // in time each add their full length.
    int64_t total = 0;
    for (const auto& task : Elements)
        total += task->Duration;
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

TCurrency TGanttParser::GetTotalCost() const {
    TCurrency total = 0;
    for (const auto& task : Elements)
        total = AddCurrency(total, task->GetTotalCost());
    return total;
}

QDate TGanttParser::GetMinStartDate() const {
    // Any earlier start replaces this value. LoadGantt uses the result as day 0 of its axis and
    // makes sure beforehand that a dated task exists.
    QDate result(9999, 12, 31);
    for (const auto& task : Elements)
        if (task->HasDates() && task->StartDate < result) result = task->StartDate;
    return result;
}

QDate TGanttParser::GetMaxEndDate() const {
    QDate result(1899, 12, 30);
    for (const auto& task : Elements)
        if (task->HasDates() && task->EndDate > result) result = task->EndDate;
    return result;
}

} // namespace qdx::vcl
