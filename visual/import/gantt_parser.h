#pragma once

// The project text of a bar chart: a title line and task lines with dates, colour and other
// properties; tasks nest under tasks by the length of their leading arrow.

#include "runtime/core/colors.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdx::vcl {

// Money in ten-thousandths of the unit.
using TCurrency = int64_t;

// Sums that stop at the largest or smallest amount instead of wrapping.
TCurrency AddCurrency(TCurrency a, TCurrency b);
// A plain decimal with "." whatever the locale, four decimals exact and more rounded half to
// even; a sign in front is allowed. Anything else (",", grouping, text) reads 0.
TCurrency ReadCurrency(const QString& aText);

class TGanttElement {
public:
    QString Alias;
    QString Name;
    // Invalid while missing or unreadable.
    QDate StartDate;
    QDate EndDate;
    // Whole days from start to end, never negative; 0 without both dates.
    int32_t Duration = 0;
    TAlphaColor Color = 0;
    int32_t AssignedPeople = 0;
    QString Responsible;
    int32_t Progress = 0;
    QString Priority;
    QString Risk;
    bool IsCritical = false;
    std::vector<std::unique_ptr<TGanttElement>> SubTasks;
    TCurrency Cost = 0;

    // Both dates readable: the task has a place on the time axis.
    bool HasDates() const { return StartDate.isValid() && EndDate.isValid(); }
    // The own cost plus that of every subtask, recursively.
    TCurrency GetTotalCost() const;
};

class TGanttParser {
public:
    // Adds to what the parser holds.
    void Parse(const QStringList& Input);
    void Parse(const QString& Input);
    // Kept for hosts that call it; reads nothing.
    void ParseMermaid(const QString& Input);
    // Whether a line, trimmed, is the title line.
    static bool IsTitleLine(const QString& aLine);

    QString Title;
    std::vector<std::unique_ptr<TGanttElement>> Elements;

    int32_t GetTotalDuration() const;
    TCurrency GetTotalCost() const;
    // Over the top-level tasks with both dates: the earliest start (31-12-9999 without any) and
    // the latest end (30-12-1899 without any).
    QDate GetMinStartDate() const;
    QDate GetMaxEndDate() const;
};

} // namespace qdx::vcl
