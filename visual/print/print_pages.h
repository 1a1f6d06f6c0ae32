#pragma once

// What a print job does between beginning and ending its document: the render context for the
// printer and the walk over pages, rows and columns. Both work on any paint device, so that the
// walk can be followed on a recording device as well as on a printer.

#include <QPen>
#include <cstdint>
#include <functional>

class QPainter;

namespace qdx::vcl {

class TQDXDraw;
class TQDXLabelVCL;

// The device resolution and the page in device pixels.
struct TQDXPrintPage {
    int32_t dpiX = 0;
    int32_t dpiY = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Readies aPainter (cleared white, anti-aliased, no brush) and fills aDraw for printing
// aLabel's sheet on it.
void SetupPrintDraw(TQDXDraw& aDraw, QPainter& aPainter, const TQDXPrintPage& aPage,
                    const TQDXLabelVCL& aLabel);

// Device offset of a label cell: (margin + (cell - 1) x (size + gap)) at aDpi, rounded.
int32_t CellOffset(int64_t aMargin, int32_t aCell, int64_t aSize, int64_t aGap, int32_t aDpi);

// Prints every label position left to print, from the print settings' current page and label
// and first row and column on, advancing those counters and the data; aNewPage starts each page
// after the first.
void PrintPages(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, const std::function<void()>& aNewPage);

} // namespace qdx::vcl
