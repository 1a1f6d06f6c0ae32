#include "visual/import/gantt_import.h"

#include "runtime/core/interfaces.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "visual/import/gantt_parser.h"
#include "visual/import/import_items.h"

#include <QRegularExpression>
#include <algorithm>

namespace qdx::vcl {

namespace {

constexpr int64_t kGanttMargin = 4000;
constexpr int64_t kGanttTitleHeight = 8000;
constexpr int64_t kGanttRowHeight = 5000;
constexpr int64_t kGanttDayWidth = 10000;
constexpr float kGanttPaperWidthMM = 120.0f;

// Why a text with no dated top-level task is refused: the first line that is neither blank, the
// title nor a subtask, by its number from 1 (a dated task would have been drawn).
QString GanttRefusal(const QString& aGantt) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = aGantt.split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || TGanttParser::IsTitleLine(line) ||
            line.startsWith(QLatin1String("-->")))
            continue;
        return TQDXMsg::GetErrorValue(QStringLiteral("GanttLine")).arg(i + 1).arg(line);
    }
    return TQDXMsg::GetErrorValue(QStringLiteral("GanttNoTask"));
}

} // namespace

bool LoadGantt(TQDXBaseLabel* aOwner, const QString& aGantt, QString* aError) {
    TGanttParser parser;
    parser.Parse(aGantt);
    const bool drawable = std::any_of(parser.Elements.begin(), parser.Elements.end(),
                                      [](const auto& aTask) { return aTask->HasDates(); });
    if (!drawable) {
        if (aError != nullptr) *aError = GanttRefusal(aGantt);
        return false;
    }
    TQDXUpdateBatch batch(*aOwner, true);
    aOwner->SetUnits(TQDXUnits::unMM);
    aOwner->Clear(TQDXClearOpts{TQDXClearOpt::cleAll}, true);

    // Styled after the clear, which keeps only the first layer: the style lands on the layer
    // that is active when the items are made.
    TQDXLayer& layer = *aOwner->GetActiveLayer();
    layer.SetColor(0xFF000000);
    layer.SetPenWidth(0.1f);
    layer.SetFontName(QStringLiteral("Verdana"));
    layer.SetFontColor(0xFF000000);

    TQDXBaseItem* title = aOwner->AddBaseText(kGanttMargin, kGanttMargin);
    if (auto* font = dynamic_cast<IQDXFont*>(title)) font->SetFontHeight(8.0f);
    if (auto* text = dynamic_cast<IQDXText*>(title)) text->SetText(parser.Title);

    layer.SetFontHeight(4.0f);
    int64_t y = kGanttMargin + kGanttTitleHeight;
    const QDate day0 = parser.GetMinStartDate();
    for (const auto& task : parser.Elements) {
        // A task without both dates has no place on the axis.
        if (!task->HasDates()) continue;
        const int64_t x1 = kGanttMargin + kGanttDayWidth * day0.daysTo(task->StartDate);
        const int64_t width = kGanttDayWidth * task->Duration;
        TQDXBaseItem* bar = AddTextBox(*aOwner, x1, y, width, kGanttRowHeight, task->Name,
                                       TQDXHorzAlign::haLeft, TQDXVertAlign::vaCenter);
        if (auto* back = dynamic_cast<IQDXBack*>(bar)) back->SetBackColor(task->Color);
        y += kGanttRowHeight;
    }
    y += kGanttRowHeight;
    aOwner->Measure()->SetPaperSizeMM(kGanttPaperWidthMM, float(y) / 1000.0f);
    return true;
}

} // namespace qdx::vcl
