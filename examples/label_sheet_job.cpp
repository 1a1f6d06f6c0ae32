#include "label_sheet_job.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/text.h"

#include <QEventLoop>
#include <QSaveFile>

namespace qdx::example {

TArticle Article(int aNumber) {
    return {QStringLiteral("Article %1").arg(aNumber, 4, 10, QLatin1Char('0')),
            QStringLiteral("400%1").arg(aNumber, 9, 10, QLatin1Char('0')),
            QStringLiteral("https://example.com/a/%1").arg(aNumber)};
}

QString Ean13(const QString& aTwelveDigits) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += aTwelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return aTwelveDigits + QString::number((10 - sum % 10) % 10);
}

bool WriteArticles(const QString& aCsvFile, int aCount) {
    QByteArray csv = "Name;Number;Url\n";
    for (int i = 1; i <= aCount; ++i) {
        const TArticle article = Article(i);
        csv += QStringLiteral("%1;%2;%3\n").arg(article.name, article.number, article.url).toUtf8();
    }
    QSaveFile file(aCsvFile);
    return file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit();
}

void BuildLabelSheet(vcl::TQDXLabelVCL& aLabel, const QString& aCsvFile) {
    // Millimetres. Rows are counted by NuHor, columns by NuVer; the horizontal gap lies between
    // columns.
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetLabelName(QStringLiteral("Article labels"));
    sheet.SetPaperSizeMM(210, 297);
    sheet.SetLabelSizeMM(63.5f, 38.1f);
    sheet.SetNuHor(kRows);
    sheet.SetNuVer(kColumns);
    sheet.SetMarLeft(7.2f);
    sheet.SetMarTop(15.1f);
    sheet.SetDiHor(2.5f);
    sheet.SetDiVer(0);

    TQDXData& data = *aLabel.Data();
    // A missing file raises, naming it; an empty one gives no CSV source to select.
    data.SetCsvData(aCsvFile, true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone);
    if (data.GetDataset(QStringLiteral("CsvFile")) == nullptr)
        throw EQDXError(QStringLiteral("%1 holds no records").arg(aCsvFile));
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);

    // Base units are micrometres. A field binding reads whichever source the data selects.
    vcl::TQDXText* name = vcl::TQDXFactory::AddBaseText(&aLabel, 4000, 3000);
    name->SetFontHeight(4);
    name->SetData(TQDXFillType::ftField, QStringLiteral("Name"), {});

    vcl::TQDXBarcode* ean = vcl::TQDXFactory::AddBaseBarcode(&aLabel, 1000, 11000, "400000000001",
                                                             TQDXBarType::btEAN13);
    // The records hold twelve digits: the symbol adds the check digit.
    ean->SetCheckSum(true);
    ean->SetBarWidth(kEanModuleMM);
    ean->SetBarHeight(16);
    ean->SetData(TQDXFillType::ftField, QStringLiteral("Number"), {});

    vcl::TQDXQRCode* qr = vcl::TQDXFactory::AddBaseQRCode(&aLabel, 41000, 9000,
                                                          QStringLiteral("https://example.com"));
    qr->SetBarWidth(0.5f);
    qr->SetBarHeight(0.5f);
    qr->SetData(TQDXFillType::ftField, QStringLiteral("Url"), {});
}

namespace {

// Runs aStart and the event loop until aLabel emits aFinished(bool ok, QString error); the
// error, or empty when the run went well.
template <class TFinished, class TStart>
QString RunToEnd(vcl::TQDXLabelVCL& aLabel, TFinished aFinished, const TStart& aStart) {
    QString error = QStringLiteral("The run did not end");
    QEventLoop loop;
    QObject::connect(&aLabel, aFinished, &loop, [&](bool aOk, const QString& aError) {
        error = aOk ? QString() : aError;
        loop.quit();
    });
    aStart();
    loop.exec();
    return error;
}

} // namespace

QString PrintToPdf(vcl::TQDXLabelVCL& aLabel, const QString& aPdfFile) {
    // The printer index after the installed queues is Qt's PDF printer.
    aLabel.SetPdfFileName(aPdfFile);
    aLabel.PrintInfo()->SetPrinterIndex(vcl::PrinterCount());
    return RunToEnd(aLabel, &vcl::TQDXLabelVCL::PrintFinished, [&] { aLabel.Print(); });
}

QString ExportFirstPage(vcl::TQDXLabelVCL& aLabel, TQDXExport aType, const QString& aFile) {
    // Checking the data starts the run afresh, on page 1.
    constexpr int32_t kPage = 1;
    constexpr uint16_t kJpegQuality = 90;
    return RunToEnd(aLabel, &vcl::TQDXLabelVCL::ExportFinished, [&] {
        aLabel.ExportDoc(aType, aFile, kPage, 1.0f, kJpegQuality, true, false, false);
    });
}

} // namespace qdx::example
