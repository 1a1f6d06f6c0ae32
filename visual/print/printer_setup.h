#pragma once

// The printer a job prints on: an installed queue chosen by its index, or Qt's own PDF printer,
// set up for the sheet's paper.

#include <QString>
#include <cstdint>
#include <memory>

class QPrinter;

namespace qdx {
class TQDXMeasure;
}

namespace qdx::vcl {

// The installed queues, in the order that printer indexes count them.
int32_t PrinterCount();

// The printer at aIndex among the installed queues; aIndex equal to their count selects Qt's PDF
// printer writing aPdfFile when one is named. Nothing for any other index.
std::unique_ptr<QPrinter> MakePrinter(int32_t aIndex, const QString& aPdfFile);

// The paper, in whole tenths of a millimetre, as a full page without margins; copies above 0
// replace the driver's count.
void SetupPrinter(QPrinter& aPrinter, const TQDXMeasure& aSheet, int32_t aCopies);

} // namespace qdx::vcl
