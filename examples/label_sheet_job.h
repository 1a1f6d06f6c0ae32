#pragma once

// The merge job of the label sheet example, shared with its benchmark: a CSV of articles, a
// 3 x 7 A4 sheet of labels bound to it, and the whole run printed into one PDF.

#include "runtime/model/document_types.h"

#include <QString>

namespace qdx::vcl {
class TQDXLabelVCL;
}

namespace qdx::example {

// Record aNumber (1-based) of the articles file.
struct TArticle {
    QString name;   // "Article 0001"
    QString number; // twelve digits; the EAN-13 adds its check digit
    QString url;    // what the QR Code holds
};
TArticle Article(int aNumber);

// The EAN-13 of a twelve-digit article number, check digit included.
QString Ean13(const QString& aTwelveDigits);

// Writes aCount articles with a header line "Name;Number;Url"; false when the file cannot be
// written.
bool WriteArticles(const QString& aCsvFile, int aCount);

// Labels per sheet: 3 columns by 7 rows.
constexpr int kColumns = 3;
constexpr int kRows = 7;
// The EAN-13's module width in millimetres.
constexpr float kEanModuleMM = 0.33f;

// A common A4 sheet of 21 labels of 63.5 x 38.1 mm, each with the article's name as text, its
// number as EAN-13 and its URL as QR Code, bound to the records of aCsvFile.
void BuildLabelSheet(vcl::TQDXLabelVCL& aLabel, const QString& aCsvFile);

// Prints every record on Qt's PDF printer into aPdfFile through the print thread and waits for
// the end; the job's error, or empty when it printed.
QString PrintToPdf(vcl::TQDXLabelVCL& aLabel, const QString& aPdfFile);

// Exports the run's first page, with its records, as aType into aFile through the export
// thread at scale 1 and waits for the end; the export's error, or empty when it wrote the file.
QString ExportFirstPage(vcl::TQDXLabelVCL& aLabel, TQDXExport aType, const QString& aFile);

} // namespace qdx::example
