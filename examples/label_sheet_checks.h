#pragma once

// How the label sheet example checks the PDF it printed, with poppler's command-line tools
// and ZXing-C++ reading the barcodes back. Each check returns what it found wrong.

#include <QString>
#include <QStringList>

namespace qdx {
class TQDXMeasure;
}

namespace qdx::example {

// pdfinfo: aPages pages of aWidth x aHeight points (within 0.01 point).
QStringList CheckPages(const QString& aPdf, int aPages, double aWidth, double aHeight);

// The picture aFile is aWidth x aHeight pixels.
QStringList CheckPicture(const QString& aFile, int aWidth, int aHeight);

// pdftotext: page aPage holds the names of records aFirst to aLast.
QStringList CheckNames(const QString& aPdf, int aPage, int aFirst, int aLast);

// pdftoppm and ZXing: on page aPage, the first aLabels cells of aSheet hold the EAN-13 and the
// QR Code of records aFirst onwards, and the cells after them hold none.
QStringList CheckCodes(const QString& aPdf, int aPage, int aFirst, int aLabels,
                       const TQDXMeasure& aSheet);

// pdftoppm at 300 dpi: the ink of page 1 of aPrinted and of aExported has the same box, within
// 0.2 mm: the print puts the labels where the export does.
QStringList CheckSameInk(const QString& aPrinted, const QString& aExported);

} // namespace qdx::example
