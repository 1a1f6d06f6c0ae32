#pragma once

// One label laid out as a grid of cells, each holding what one case adds to it, drawn through
// every output a user reaches it by (the editor's fresh pass, the preview control, the preview
// window, the PDF, PNG, SVG and XPS exports, a print to Qt's PDF printer and one to a CUPS
// queue), each rasterised at one resolution (the editor's scale, or a printer's); and each cell
// of an output compared with a reference output's: where its ink lies and what it inks.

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
    otXpsExport,
    otPrint,
    otCupsPrint
};

// A light fill for the cases, apart from their black pens in every output's grey.
constexpr TAlphaColor kLightFill = 0xFFF0A0A0;

// Every output but the editor, which the others are compared with.
std::span<const TOutput> PaperOutputs();
// What a sheet at a printer's resolution compares: the PDF export and the print to Qt's PDF
// printer, both read by the one rasteriser (poppler's), so that what differs is what they were
// given to draw. A CUPS queue's converter draws the page again its own way (its glyphs and its
// thinnest rules a pixel apart at that resolution), and is compared at the editor's scale.
std::span<const TOutput> PrinterOutputs();
const char* OutputName(TOutput aOutput);

struct TOutputCase {
    std::string name;
    // Adds the case's items to aLabel with the top-left corner of their box at (aX, aY), base
    // units. The layout adds them once to a scratch label to measure where they draw.
    std::function<void(TQDXLabelVCL& aLabel, int64_t aX, int64_t aY)> add;
    // Outputs whose reader here cannot show what the case draws: its cell is not compared there.
    std::vector<TOutput> unread = {};
};

// The unmatched pixels a cell of aOutput may have, all of them in glyphs: a CUPS queue's
// converter writes the fonts again as Type 3 outlines, which the reader draws unhinted, so that a
// letter's stems fall a pixel apart more often.
int64_t GlyphSlack(TOutput aOutput);

// What the XPS reader here (libgxps) cannot show: it ends every line flat, whatever its caps,
// and reads a dash pattern in the page's units rather than in pen widths as the format has it.
// A case with dashes or round or square ends leaves the XPS page uncompared.
inline const std::vector<TOutput> kXpsUnread{TOutput::otXpsExport};

// A case whose items aAdd makes wherever it makes them (the tool bar's kinds of
// support/visual/kinds_made.h, say): they are moved together so that the top-left corner of
// their bounds comes to the cell's corner.
TOutputCase PlacedCase(std::string aName, std::function<void(TQDXLabelVCL& aLabel)> aAdd,
                       std::vector<TOutput> aUnread = {});

// How one cell of an output compares with the editor's: the boxes of their ink (empty without
// any), and the ink of either that the other does not match within the anti-aliased rim (solid
// or light ink with no ink at all within a pixel, the body of a solid area with no solid ink
// within a pixel).
struct TCellCompared {
    std::string name;
    QRect editor, other;
    int64_t onlyEditor = 0, onlyOther = 0;
    // The boxes agree within one pixel on each side and no ink is unmatched but aGlyphs pixels:
    // two engines hint a glyph's stems apart by a pixel now and then, and the body of a letter's
    // stroke may miss by two pixels where nothing else does (GlyphSlack).
    bool Agrees(int64_t aGlyphs = 2) const;
    std::string Describe() const;
};

class TOutputSheet {
public:
    // aDpi: the resolution every output is rasterised at. At 96 dpi times a zoom of the editor's
    // (48 for 50 %, 96 for 100 %, up to 500 %) every output draws; at any other only
    // PrinterOutputs().
    explicit TOutputSheet(std::vector<TOutputCase> aCases, int aDpi = kEditorDpi);
    ~TOutputSheet();

    static constexpr int kEditorDpi = 96;

    TQDXLabelVCL& Label() { return *fLabel; }
    int Dpi() const { return fDpi; }
    // Whether the editor and the previews draw at Dpi().
    bool OnScreen() const;
    // The page through aOutput at Dpi(), the paper's size in pixels; a null image when the
    // output failed (its error in Failure()).
    QImage Draw(TOutput aOutput);
    const QString& Failure() const { return fFailure; }
    // Each case's cell of aOther against the reference page's (the editor's).
    std::vector<TCellCompared> Compare(const QImage& aEditor, const QImage& aOther) const;
    // The two pages laid over each other: ink both have in grey, the reference's (the editor's)
    // alone in red and the other's alone in blue.
    static QImage Overlay(const QImage& aEditor, const QImage& aOther);
    // Whether aCase's cell is compared on aOutput's page.
    bool Read(size_t aCase, TOutput aOutput) const;
    // The cell of aCase (an index into the cases) in page pixels.
    QRect Cell(size_t aCase) const { return fCells.at(aCase); }
    // The drawn bounds of aCase's items (TQDXBaseItem::DrawnBounds), in page pixels rounded
    // outward.
    QRect Drawn(size_t aCase) const { return fDrawn.at(aCase); }
    size_t Cases() const { return fCells.size(); }

private:
    void Layout(const std::vector<TOutputCase>& aCases);
    QImage DrawEditor();
    QImage DrawPreview(bool aWindow);
    QImage DrawExport(TQDXExport aType);
    QImage DrawSvg();
    QImage DrawPrint();
    QImage DrawCupsPrint();
    QImage PrintedPage(const QString& aFile);
    QImage PdfPage(const QString& aFile);
    QImage XpsPage(const QString& aFile);

    struct TInk;
    mutable std::shared_ptr<TInk> fEditorInk;
    mutable qint64 fEditorKey = 0;

    std::unique_ptr<TQDXLabelVCL> fLabel;
    int fDpi;
    QSize fPixels;
    std::vector<std::string> fNames;
    std::vector<std::vector<TOutput>> fUnread;
    std::vector<QRect> fCells;
    std::vector<QRect> fDrawn;
    QString fFailure;
};

// Draws aSheet through every output but aWithout and expects each case's cell of each to agree
// with aReference's: the editor's, or for kinds the editor shows as a design (a table's sample
// rows), the preview control's; on a sheet off the screen's resolutions, the PDF export's, and
// only the PrinterOutputs() are drawn. Outputs a kind does not reach by design go in aWithout (a
// table writes no SVG). The overlay of an output that disagrees goes to
// $TMPDIR/qdx-outputs/<aName>_<output>.png; with QDX_OUTPUT_PAGES set every overlay does, and
// the pages themselves.
void ExpectEveryOutputAgrees(TOutputSheet& aSheet, const QString& aName,
                             TOutput aReference = TOutput::otEditor,
                             const std::vector<TOutput>& aWithout = {});

} // namespace qdx::vcl::test
