#pragma once

#include "runtime/core/errors.h"

// A component whose lines are bound to data and log what they print, the prompts a test
// answers, and the sheet the print tests share.

#include "runtime/core/interfaces.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/print/prompts.h"
#include "visual/render/draw.h"
#include "visual/renderers/line.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <compare>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qdx::vcl::test {

// Where a bound line printed and the text of its binding there.
struct TPrintedLine {
    int32_t dx = 0;
    int32_t dy = 0;
    int64_t x = 0;
    QString value;
    bool operator==(const TPrintedLine&) const = default;
};

// Written on the print thread, read by the test once the job has ended.
class TPrintLog {
public:
    void Add(const TPrintedLine& aLine) {
        const std::lock_guard lock(fMutex);
        fLines.push_back(aLine);
    }
    std::vector<TPrintedLine> Lines() const {
        const std::lock_guard lock(fMutex);
        return fLines;
    }
    void Clear() {
        const std::lock_guard lock(fMutex);
        fLines.clear();
    }
    // From then on every line fails to print, as any error inside the page loop would.
    void FailPrinting() { fFail = true; }
    bool Failing() const { return fFail; }

private:
    mutable std::mutex fMutex;
    std::vector<TPrintedLine> fLines;
    std::atomic<bool> fFail{false};
};

// A line bound to the counter "Serial" (or whatever SetData names; the record keeps only the
// line, so copies of the document are bound to "Serial" again).
class TBoundLine : public TQDXLine, public IQDXData {
public:
    TBoundLine(TQDXBaseLabel* aOwner, bool aPreview, TPrintLog* aLog)
        : TQDXLine(aOwner, aPreview), fLog(aLog) {
        aIsData = true;
    }

    bool GetIsData() const override { return true; }
    TQDXFillType FillType() const override { return fFill; }
    QString FillName() const override { return fName; }
    QString SymFillName() const override { return fName; }
    QString GetFormat() const override { return {}; }
    void SetData(TQDXFillType aType, const QString& aName, const QString&) override {
        fFill = aType;
        fName = aName;
    }

    void Print(TQDXBaseDraw& aDraw) override {
        if (fLog && fLog->Failing()) throw EQDXError(QStringLiteral("The line cannot print"));
        TQDXLine::Print(aDraw);
        if (fLog)
            fLog->Add({aDraw.DX(), aDraw.DY(), GetPoint(1).bX(), QDXLab()->CounterValue(fName)});
    }

private:
    TPrintLog* fLog;
    TQDXFillType fFill = TQDXFillType::ftCounter;
    QString fName = QStringLiteral("Serial");
};

class TPrintTestLabel : public TQDXLabelVCL {
public:
    explicit TPrintTestLabel(std::shared_ptr<TPrintLog> aLog = std::make_shared<TPrintLog>())
        : fLog(std::move(aLog)) {}

    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        if (aType == TQDXItemType::itLine) return new TBoundLine(this, aPreview, fLog.get());
        return TQDXLabelVCL::CreateItemOfType(aType, aPreview);
    }
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        TQDXBaseItem* line = CreateItemOfType(TQDXItemType::itLine, false);
        line->SetBase(1, x1, y1);
        line->SetBase(2, x2, y2);
        line->UpdateBounds();
        return line;
    }
    std::unique_ptr<TQDXLabelVCL> NewPrintLabel() const override {
        return std::make_unique<TPrintTestLabel>(fLog);
    }
    TPrintLog& Log() { return *fLog; }

private:
    std::shared_ptr<TPrintLog> fLog;
};

// Answers from queues; an empty answer is a cancel. Records what was asked.
class TScriptedPrompts : public IQDXPrompts {
public:
    std::deque<std::optional<QString>> picks;
    std::deque<std::optional<QString>> texts;
    std::deque<std::optional<int32_t>> integers;
    std::deque<std::optional<double>> numbers;
    std::deque<std::optional<TDateTime>> dates;
    QStringList offered;
    QString caption, prompt, defaultText;

    std::optional<QString> PickFromList(const QString&, const QStringList& aChoices,
                                        const QString&) override {
        offered = aChoices;
        return Next(picks);
    }
    std::optional<QString> AskText(const QString& aCaption, const QString& aPrompt,
                                   const QString& aDefault) override {
        caption = aCaption;
        prompt = aPrompt;
        defaultText = aDefault;
        return Next(texts);
    }
    std::optional<int32_t> AskInteger(const TQDAskField&) override { return Next(integers); }
    std::optional<double> AskNumber(const TQDAskField&) override { return Next(numbers); }
    std::optional<TDateTime> AskDateTime(const TQDAskField&) override { return Next(dates); }

private:
    template <class T> static std::optional<T> Next(std::deque<std::optional<T>>& aQueue) {
        if (aQueue.empty()) return std::nullopt;
        std::optional<T> answer = aQueue.front();
        aQueue.pop_front();
        return answer;
    }
};

// Millimetres: A4 paper, labels of 60.3 x 40.7 with margins 10.1 (left) and 12.3 (top) and gaps
// 2.5 (horizontal) and 3.3 (vertical).
inline void UseSheet(TQDXLabelVCL& aLabel, int32_t aRows, int32_t aColumns) {
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetPaperSizeMM(210, 297);
    sheet.SetLabelSizeMM(60.3f, 40.7f);
    sheet.SetNuHor(aRows);
    sheet.SetNuVer(aColumns);
    sheet.SetMarLeft(10.1f);
    sheet.SetMarTop(12.3f);
    sheet.SetDiHor(2.5f);
    sheet.SetDiVer(3.3f);
}

// The sheet of UseSheet with 7 rows of 3 labels, 37.7 mm high so that the rows end at 296 mm,
// within A4.
inline void UseFullSheet(TQDXLabelVCL& aLabel) {
    UseSheet(aLabel, 7, 3);
    aLabel.Measure()->SetLabelSizeMM(60.3f, 37.7f);
}

// A label that cannot read lines back, and one whose print and export copies are such labels:
// a job or export of a design with a line fails making its copy.
class TNoLinesLabel : public TQDXLabelVCL {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        return aType == TQDXItemType::itLine ? nullptr
                                             : TQDXLabelVCL::CreateItemOfType(aType, aPreview);
    }
};

class TUnreadableCopyLabel : public TPrintTestLabel {
public:
    std::unique_ptr<TQDXLabelVCL> NewPrintLabel() const override {
        return std::make_unique<TNoLinesLabel>();
    }
};

struct TPrintEnd {
    bool finished = false;
    bool ok = false;
    QString error;
};

// Runs the event loop until aLabel reports the end of its job (at most a minute).
inline TPrintEnd WaitForPrint(TQDXLabelVCL& aLabel) {
    TPrintEnd end;
    QEventLoop loop;
    const auto connection = QObject::connect(&aLabel, &TQDXLabelVCL::PrintFinished,
                                             [&](bool aOk, const QString& aError) {
                                                 end = {true, aOk, aError};
                                                 loop.quit();
                                             });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!end.finished) loop.exec();
    QObject::disconnect(connection);
    return end;
}

} // namespace qdx::vcl::test
