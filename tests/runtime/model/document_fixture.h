/*
 * Builds labels filled with values that differ from a new label's own, so that a part lost or
 * mixed up in saving and loading shows as a difference. A test creates the CSV file object, passes
 * its path to the fill function, and then turns the label into bytes to compare them with another
 * label's. The fill runs from the sheet to the items. Layers come before the items because the
 * items fetch their layer by number. The CSV object has to stay alive while its path is in use,
 * since its folder goes with it.
 */
#pragma once

// Documents with every part set away from its defaults, and what tests compare them by.

#include "label_fixture.h"
#include "part_fixture.h"

#include "runtime/core/binary_writer.h"
#include "runtime/data/data.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "runtime/symbols/lib_symbol.h"

#include <QFile>
#include <QTemporaryDir>

namespace qdx::test {

// The whole binary document as the label writes it, without dropping unused symbols.
inline QByteArray DocumentBytes(TQDXBaseLabel& aLabel) {
    // The label is taken by non-const reference because saving works on the label itself, not on a
    // copy.
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// Gives the label a symbol that has a GUID and no drawing elements. The GUID is set before the
// label receives the symbol. The symbol is not deleted here, and the returned pointer is for
// further changes while the label holds it.
inline TQDXBaseLibSymbol* AddTestSymbol(TQDXBaseLabel& aLabel, const QString& aGuid) {
    auto* symbol = new TQDXLibSymbol();
    symbol->SetGuid(aGuid);
    aLabel.AddSymbol(symbol, true);
    return symbol;
}

// Fills a document in the given mode: sheet, background, settings, print settings, data (a CSV
// source with its columns; value lists and questions in labelling mode), three layers, three
// dimension styles in the drawing modes, two counters, and a flowchart item, a point, a link,
// a line and a rectangle on the layers.
inline void FillDocument(TTestLabel& aLabel, TQDXEditorMode aMode, const QString& aCsvFile) {
    // The mode comes first, and the branches below test the same argument, so the parts filled in
    // always match the label's mode.
    aLabel.SetEditorModeField(aMode);
    TQDXMeasure& m = *aLabel.Measure();
    m.SetPaperSizeMM(297, 210);
    // The sizes, margins and gaps here end in halves or quarters, which a float holds exactly, so
    // rounding cannot blur a comparison.
    m.SetLabelSizeMM(70.5f, 36.25f);
    m.SetMarLeft(4.5f);
    m.SetMarTop(6.25f);
    m.SetNuHor(3);
    m.SetNuVer(5);
    m.SetDiHor(2.5f);
    m.SetDiVer(1.5f);
    m.SetLabelName(QStringLiteral("Shelf label"));
    // The letters ü and ï lie outside ASCII, so a text encoding that loses them shows up in the
    // author and the note.
    m.SetAuthor(QStringLiteral("Ana Müller"));
    m.SetNote(QStringLiteral("Note with ünïcode"));
    m.SetPaperName(QStringLiteral("A4"));
    m.SetFormat(QStringLiteral("0.00"));
    m.SetIncludeUnit(true);
    if (aMode == TQDXEditorMode::emDrawing) {
        m.SetDrawScale(5);
        m.SetPromoter(QStringLiteral("Promoter"));
        m.SetProject(QStringLiteral("Project"));
        m.SetTitle(QStringLiteral("Title"));
        m.SetDate(QStringLiteral("2026-12-14"));
        m.SetPlanNumber(7);
    }

    TQDXBackSurf& back = *aLabel.BackSurf();
    // The eight bytes of the two colours all differ, so swapped channels or swapped colours give a
    // different result.
    back.SetColor(0xFF102030);
    back.SetToColor(0x80405060);
    back.SetPrint(true);
    back.SetStyle(TQDXBackStyle::biQuarter);

    aLabel.Settings()->SetTermSize(4.5f);
    aLabel.Settings()->SetLinkGap(2.25f);
    aLabel.Settings()->SetTermColor(0xFF00FF00);
    aLabel.Settings()->SetFillTermColor(0xFF0000FF);

    TQDXBasePrintInfo& print = *aLabel.PrintInfo();
    print.SetLabs(12);
    print.SetRepetition(3);
    print.SetCopies(2);
    print.SetOrientation(TPrinterOrientation::poLandscape);

    TQDXData& data = *aLabel.Data();
    // Separator and quote style have to fit the file that TCsvFile writes, whose first row is
    // Name;Qty;Price. The repeat field set next is the second of those columns.
    data.SetCsvData(aCsvFile, true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqDoubleQuotes);
    data.SetFieldRepeat(QStringLiteral("Qty"));
    data.SetSaveJson(true);
    data.SetJson(QStringLiteral(R"({"rows": [{"a": 1}]})"));
    if (aMode == TQDXEditorMode::emLabelling) {
        data.AddListVal(QStringLiteral("Size"));
        // Value lists are numbered from 1, so this reaches the list just added as long as the
        // label had none before.
        data.GetListVal(1)->SetValuesText(QStringLiteral("S\nM\nL"));
        data.AddAskVal(QStringLiteral("City"));
    }

    // A new label already has layer 1. It is renamed here, and the two layers added below bring
    // the count to 3.
    TQDXLayer& base = *aLabel.GetLayer(1);
    base.SetName(QStringLiteral("Base"));
    base.SetColor(0xFF111111);
    for (const char* name : {"Marks", "Notes"}) {
        TQDXLayer* layer = aLabel.AddLayer();
        layer->SetName(QString::fromLatin1(name));
        layer->SetBackColor(0xFFEEDDCC);
        layer->SetFontName(QStringLiteral("DejaVu Sans"));
        layer->SetFontHeight(3.5f);
        layer->SetPenWidth(0.35f);
        layer->SetBold(true);
        layer->SetFill(true);
    }

    if (aMode == TQDXEditorMode::emDrawing) {
        // Style 1 exists from the start, like layer 1, so renaming it and creating two more gives
        // three styles in the order Plain, Bold, Small.
        aLabel.GetDimStyle(1)->SetName(QStringLiteral("Plain"));
        for (const char* name : {"Bold", "Small"}) {
            // The constructor enters the style in the label it is given, so there is no separate
            // call to add it. The counters below work the same way.
            auto* style = new TQDXDimStyle(&aLabel, QString::fromLatin1(name), 0xFF204060,
                                           0xFF406080, true, false);
            style->SetPrefix(QStringLiteral("~"));
            style->SetSuffix(QStringLiteral(" mm"));
            style->SetBold(true);
        }
    }

    for (int i = 1; i <= 2; ++i) {
        auto* counter = new TQDXCounter(&aLabel);
        counter->SetName(QStringLiteral("Counter%1").arg(i));
        // The values grow with the number, so swapped counters are noticed: the first runs from 10
        // to 1000 in steps of 2, the second from 20 to 2000 in steps of 3.
        counter->SetNumFrom(10 * i);
        counter->SetNumTo(1000 * i);
        counter->SetStep(i + 1);
        counter->SetTextBefore(QStringLiteral("No. "));
        counter->SetFormat(QStringLiteral("0000"));
    }

    TQDXBaseItem* flow = aLabel.AddBaseFlow(1000, 2000, 30000, 15000, TQDXFlowType::ftProcess);
    flow->SetLayer(aLabel.GetLayer(2));
    flow->SetColor(0xFFAA0000);
    TQDXBaseItem* point = aLabel.AddBasePoint(40000, 5000);
    point->SetLayer(aLabel.GetLayer(3));
    aLabel.AddLink(flow, point);
    auto* line = dynamic_cast<TQDXBaseLine*>(aLabel.AddBaseLine(0, 0, 50000, 30000));
    line->SetLineType(TQDLineType::ii11);
    line->SetLayer(aLabel.GetLayer(2));
    auto* rectangle =
        dynamic_cast<TQDXBaseRectangle*>(aLabel.AddBaseRectangle(5000, 6000, 20000, 10000));
    rectangle->SetBaseRadio(1500);
    rectangle->SetFilled(true);
    rectangle->SetBackColor(0xFFFFEE00);
    // No item uses this symbol. It still survives a binary save because it is the label's first; a
    // second unused one would be dropped.
    AddTestSymbol(aLabel, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
}

// A CSV file for the data sources, in a folder that lives as long as the object.
class TCsvFile {
public:
    // Writes a heading row and one record with Qty 4. The QFile closes when the constructor ends,
    // so the text is on disk before a test can ask for the path.
    TCsvFile() {
        fPath = fDir.filePath(QStringLiteral("items.csv"));
        QFile file(fPath);
        if (file.open(QIODevice::WriteOnly)) file.write("Name;Qty;Price\nBolt;4;0.25\n");
    }
    const QString& Path() const { return fPath; }
    QString Folder() const { return fDir.path(); }

private:
    // Removes the folder and its contents when destroyed, including documents that tests save next
    // to the CSV file.
    QTemporaryDir fDir;
    QString fPath;
};

} // namespace qdx::test
