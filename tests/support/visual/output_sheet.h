#pragma once

// One label laid out as a grid of cells, each holding what one case adds to it, drawn through
// every output a user reaches it by (the editor's fresh pass, the preview control, the preview
// window, the PDF, PNG and SVG exports and a print to Qt's PDF printer), each rasterised at the
// editor's scale; and each cell of an output compared with the editor's: where its ink lies and
// what it inks.

#include "visual/component/label_vcl.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qdx::vcl::test {

enum class TOutput : uint8_t {
    otEditor,
    otPreview,
    otPreviewWindow,
    otPdfExport,
    otPngExport,
    otSvgExport,
    otPrint
};

// A light fill for the cases, apart from their black pens in every output's grey.
constexpr TAlphaColor kLightFill = 0xFFF0A0A0;

// Every output but the editor, which the others are compared with.
std::span<const TOutput> PaperOutputs();
const char* OutputName(TOutput aOutput);

struct TOutputCase {
    std::string name;
    // Adds the case's items to aLabel with the top-left corner of their box at (aX, aY), base
    // units. The layout adds them once to a scratch label to measure where they draw.
    std::function<void(TQDXLabelVCL& aLabel, int64_t aX, int64_t aY)> add;
};

// A case whose items aAdd makes wherever it makes them (the tool bar's kinds of
// support/visual/kinds_made.h, say): they are moved together so that the top-left corner of
// their bounds comes to the cell's corner.
TOutputCase PlacedCase(std::string aName, std::function<void(TQDXLabelVCL& aLabel)> aAdd);

// How one cell of an output compares with the editor's: the boxes of their ink (empty without
// any), and the ink of either that the other does not match within the anti-aliased rim (solid
// or light ink with no ink at all within a pixel, the body of a solid area with no solid ink
// within a pixel).
struct TCellCompared {
    std::string name;
    QRect editor, other;
    int64_t onlyEditor = 0, onlyOther = 0;
    // The boxes agree within one pixel on each side and no ink is unmatched (but the odd pixel of
    // a glyph's hinting).
    bool Agrees() const;
    std::string Describe() const;
};

class TOutputSheet {
public:
    // aZoom: the editor's zoom (1 for 100 %), and so the scale every output is rasterised at,
    // 96 dpi times it.
    explicit TOutputSheet(std::vector<TOutputCase> aCases, int aZoom = 1);
    ~TOutputSheet();

    TQDXLabelVCL& Label() { return *fLabel; }
    int Dpi() const { return 96 * fZoom; }
    // The page through aOutput at Dpi(), the paper's size in pixels; a null image when the
    // output failed (its error in Failure()).
    QImage Draw(TOutput aOutput);
    const QString& Failure() const { return fFailure; }
    // Each case's cell of aOther against the reference page's (the editor's).
    std::vector<TCellCompared> Compare(const QImage& aEditor, const QImage& aOther) const;
    // The two pages laid over each other: ink both have in grey, the reference's (the editor's)
    // alone in red and the other's alone in blue.
    static QImage Overlay(const QImage& aEditor, const QImage& aOther);
    // The cell of aCase (an index into the cases) in page pixels.
    QRect Cell(size_t aCase) const { return fCells.at(aCase); }

private:
    void Layout(const std::vector<TOutputCase>& aCases);
    QImage DrawEditor();
    QImage DrawPreview(bool aWindow);
    QImage DrawExport(TQDXExport aType);
    QImage DrawSvg();
    QImage DrawPrint();
    QImage PdfPage(const QString& aFile);

    struct TInk;
    mutable std::shared_ptr<TInk> fEditorInk;
    mutable qint64 fEditorKey = 0;

    std::unique_ptr<TQDXLabelVCL> fLabel;
    int fZoom;
    QSize fPixels;
    std::vector<std::string> fNames;
    std::vector<QRect> fCells;
    QString fFailure;
};

// Draws aSheet through every output but aWithout and expects each case's cell of each to agree
// with aReference's: the editor's, or for kinds the editor shows as a design (a table's sample
// rows), the preview control's. Outputs a kind does not reach by design go in aWithout (a table
// writes no SVG). The overlay of an output that disagrees goes to
// $TMPDIR/qdx-outputs/<aName>_<output>.png; with QDX_OUTPUT_PAGES set every overlay does, and
// the pages themselves.
void ExpectEveryOutputAgrees(TOutputSheet& aSheet, const QString& aName,
                             TOutput aReference = TOutput::otEditor,
                             const std::vector<TOutput>& aWithout = {});

} // namespace qdx::vcl::test
