// The host program README.md shows: a sheet of labels whose text and EAN-13 are filled from
// the records of a CSV file, printed into a PDF, and its first page exported as PNG; with
// --preview it opens the print preview first.
//
//   host_quickstart <records.csv> <existing output folder> [--preview]
//
// README.md holds the lines between the README markers word for word; a test compares them.

// README:begin
#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QEventLoop>

using namespace qdx;
using namespace qdx::vcl;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments(); // records.csv, output folder, [--preview]
    const QString out = args.value(2);
    try {
        TQDXLabelVCL label; // lengths in millimetres

        // A4 with 5 rows (NuHor) and 2 columns (NuVer) of labels of 90 x 50 mm.
        TQDXMeasure& sheet = *label.Measure();
        sheet.SetPaperSizeMM(210, 297);
        sheet.SetLabelSizeMM(90, 50);
        sheet.SetNuHor(5);
        sheet.SetNuVer(2);
        sheet.SetMarLeft(10);
        sheet.SetMarTop(20);
        sheet.SetDiHor(10); // between the columns

        // Each record of the CSV file fills one label; its first line names the fields.
        TQDXData& data = *label.Data();
        data.SetCsvData(args.value(1), true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone);
        data.SetDataSel("CsvFile");
        data.SetLinkData(true);

        TQDXText* name = TQDXFactory::AddText(&label, 5, 5);
        name->SetFontHeight(5);
        name->SetData(TQDXFillType::ftField, "Name", {});
        TQDXBarcode* ean =
            TQDXFactory::AddBarcode(&label, 5, 15, "400000000001", TQDXBarType::btEAN13);
        ean->SetFontHeight(3);  // the label-unit forms take the layer's font, 10 mm
        ean->SetCheckSum(true); // the records hold 12 digits
        ean->SetData(TQDXFillType::ftField, "Number", {});

        if (args.contains("--preview") && !label.Preview()) return 1; // modal; false: refused

        // Print and export run on threads of their own and signal their end.
        QEventLoop loop;
        QString error;
        const auto finished = [&](bool aOk, const QString& aError) {
            error = aOk ? QString() : aError;
            loop.quit();
        };
        QObject::connect(&label, &TQDXLabelVCL::PrintFinished, &loop, finished);
        QObject::connect(&label, &TQDXLabelVCL::ExportFinished, &loop, finished);

        // Every record on Qt's PDF printer: the printer index after the installed queues.
        label.SetPdfFileName(out + "/labels.pdf");
        label.PrintInfo()->SetPrinterIndex(PrinterCount());
        label.Print();
        loop.exec();
        if (!error.isEmpty()) throw EQDXError(error);

        // Page 1 as a PNG; after the file: page, scale (1: 96 dpi), JPEG quality, check the
        // data first, transparent, fit to the items.
        label.ExportDoc(TQDXExport::exPNG, out + "/page1.png", 1, 1.0f, 90, true, false, false);
        loop.exec();
        if (!error.isEmpty()) throw EQDXError(error);
        return 0;
    } catch (const EQDXError& e) {
        qCritical("%s", qPrintable(e.Text()));
        return 1;
    }
}
// README:end
