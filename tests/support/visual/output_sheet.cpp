/*
 * Lays drawing cases out in cells on one paper, renders that label through the editor, the
 * previews, the exports and the printers, and compares the pages cell by cell. Layout measures
 * each case on a scratch label, then fixes the cells and the page's pixel size. Draw takes one
 * output and returns a page of that size, or a null picture with the reason in fFailure. Compare
 * turns two pages into ink masks and counts what either has alone; ExpectEveryOutputAgrees turns
 * the counts into test failures. The outputs share one label, so each puts back or detaches what
 * would disturb the next.
 */
#include "support/visual/output_sheet.h"

#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/svg_sheet.h"
#include "support/visual/cups_queue.h"
#include "support/visual/gui.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"
#include "visual/print/printer_setup.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>

namespace qdx::vcl::test {

namespace {

// The label's base unit is a thousandth of a millimetre, which makes 25400 to the inch, the
// divisor Layout uses.
constexpr int64_t kBasePerMM = 1000;
// Around each case's drawing, so that neighbours' anti-aliasing never meets.
constexpr int64_t kCellMargin = 3 * kBasePerMM;
// Rows of cells are no wider than this.
constexpr int64_t kRowWidth = 480 * kBasePerMM;
// The paper's sides are whole multiples of this, 24 pixels at 96 dpi: every output's page then
// has the same whole number of pixels at any whole zoom.
constexpr int64_t kPaperStep = 6350;
// Where the scratch label measures a case.
constexpr int64_t kProbeAt = 1000 * kBasePerMM;

// Grey levels: solid ink (the pens' black), clear ink (a light fill), any ink at all (the
// faintest anti-aliased rim), and the ink whose box a cell's box is.
constexpr int kSolid = 128;
// Mask takes greys strictly below a level. This one must stay below kAnyInk, so that ink clear on
// one page still counts when the other page shows it fainter.
constexpr int kClearInk = 200;
// The gap to kClearInk is the tolerance: a pixel of 190 on one page is matched by one of 235 next
// to it on the other.
constexpr int kAnyInk = 240;
// Between the two levels above, so a rim of 230 counts as ink but does not widen a cell's box.
constexpr int kBoxInk = 224;

// The editor is not among them; ExpectEveryOutputAgrees puts it in front itself.
const std::array<TOutput, 8> kPaperOutputs{
    TOutput::otPreview,   TOutput::otPreviewWindow, TOutput::otPdfExport, TOutput::otPngExport,
    TOutput::otSvgExport, TOutput::otXpsExport,     TOutput::otPrint,     TOutput::otCupsPrint};
// Used in place of the full list when no editor zoom has the sheet's resolution. Both end as a PDF
// file that PdfPage turns into pixels.
const std::array<TOutput, 2> kPrinterOutputs{TOutput::otPdfExport, TOutput::otPrint};
// The editor's zooms, 50 % and 100 % to 500 %, with their resolutions.
constexpr std::array<std::pair<TQDXZoom, int>, 6> kEditorZooms{{{TQDXZoom::zm50, 48},
                                                                {TQDXZoom::zm100, 96},
                                                                {TQDXZoom::zm200, 192},
                                                                {TQDXZoom::zm300, 288},
                                                                {TQDXZoom::zm400, 384},
                                                                {TQDXZoom::zm500, 480}}};

// Takes exact matches alone: 96 gives zm100, while 300 gives nothing, which is how a sheet knows
// that it cannot be drawn on screen.
std::optional<TQDXZoom> EditorZoom(int aDpi) {
    for (const auto& [zoom, dpi] : kEditorZooms)
        if (dpi == aDpi) return zoom;
    return std::nullopt;
}

int64_t RoundUp(int64_t aValue, int64_t aStep) {
    // For values from zero up; a multiple stays as it is. A width of 480000 in steps of 6350 gives
    // (480000 + 6349) / 6350 = 76 steps, 482600.
    return (aValue + aStep - 1) / aStep * aStep;
}

void UsePaper(TQDXLabelVCL& aLabel, int64_t aWidth, int64_t aHeight) {
    // Label and paper get the same size and there is no left or top margin, so a place on the
    // label is the same place on the page and Layout can turn it into pixels with one factor.
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetPaperSizeMM(static_cast<float>(aWidth) / kBasePerMM,
                         static_cast<float>(aHeight) / kBasePerMM);
    sheet.SetLabelSizeMM(static_cast<float>(aWidth) / kBasePerMM,
                         static_cast<float>(aHeight) / kBasePerMM);
    sheet.SetNuHor(1);
    sheet.SetNuVer(1);
    sheet.SetMarLeft(0);
    sheet.SetMarTop(0);
}

// Runs the event loop until aSignal of aLabel reports an end (at most two minutes): whether it
// came and succeeded, and its error.
template <class TSignal>
std::pair<bool, QString> WaitForEnd(TQDXLabelVCL& aLabel, TSignal aSignal) {
    // The callers start the job first and connect only here, so the signal has to arrive through
    // the event loop; one sent from within the starting call would be missed.
    bool ended = false, ok = false;
    QString error;
    QEventLoop loop;
    const auto connection =
        QObject::connect(&aLabel, aSignal, [&](bool aOk, const QString& aError) {
            ended = true;
            ok = aOk;
            error = aError;
            loop.quit();
        });
    // The loop is the timer's context object: when this function returns, the loop is destroyed
    // and a timer still pending goes with it.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (!ended) loop.exec();
    // The handler refers to this function's locals, so it must not outlive them and meet the
    // signal of a later job.
    QObject::disconnect(connection);
    if (!ended) error = QStringLiteral("no end reported");
    return {ended && ok, error};
}

std::vector<uint8_t> Mask(const QImage& aGrey, int aBelow) {
    // One byte for each pixel, rows without padding, so that y * width + x finds the same pixel in
    // each mask of a page.
    std::vector<uint8_t> mask(static_cast<size_t>(aGrey.width()) * aGrey.height());
    for (int y = 0; y < aGrey.height(); ++y) {
        // Fetched row by row, since QImage pads its rows to four bytes. The picture must be 8-bit
        // grey, or the bytes would not be grey levels.
        const uchar* line = aGrey.constScanLine(y);
        uint8_t* out = mask.data() + static_cast<size_t>(y) * aGrey.width();
        for (int x = 0; x < aGrey.width(); ++x)
            out[x] = line[x] < aBelow ? 1 : 0;
    }
    return mask;
}

// aMask grown by one pixel in every direction, or with aShrunk shrunk by one (beyond the
// picture's edge counts as outside).
std::vector<uint8_t> Grown(const std::vector<uint8_t>& aMask, int aWidth, int aHeight,
                           bool aShrunk = false) {
    constexpr uint8_t edge = 0;
    // Growing asks for one set pixel among the neighbours, shrinking for all of them; with the
    // edge as 0, shrinking also clears the page's outermost pixels.
    const auto join = [aShrunk](uint8_t a, uint8_t b) -> uint8_t {
        return aShrunk ? a & b : a | b;
    };
    // Rows first, then columns over that result, which amounts to the full square of 3 by 3
    // pixels. Grown, one pixel becomes nine; shrunk, a line three pixels wide keeps its middle one
    // and a line of two vanishes.
    std::vector<uint8_t> rows(aMask.size()), grown(aMask.size());
    for (int y = 0; y < aHeight; ++y) {
        const uint8_t* in = aMask.data() + static_cast<size_t>(y) * aWidth;
        uint8_t* out = rows.data() + static_cast<size_t>(y) * aWidth;
        for (int x = 0; x < aWidth; ++x)
            out[x] = join(join(in[x], x > 0 ? in[x - 1] : edge), x + 1 < aWidth ? in[x + 1] : edge);
    }
    for (int y = 0; y < aHeight; ++y) {
        const size_t at = static_cast<size_t>(y) * aWidth;
        for (int x = 0; x < aWidth; ++x)
            grown[at + x] = join(join(rows[at + x], y > 0 ? rows[at - aWidth + x] : edge),
                                 y + 1 < aHeight ? rows[at + aWidth + x] : edge);
    }
    return grown;
}

} // namespace

// What a page inks, as the comparison reads it: the ink its boxes take, the clear ink (a light
// fill or darker), the body of its solid areas (a pen's inside, not a hairline's rim), and
// where it has any ink or solid ink within a pixel.
struct TOutputSheet::TInk {
    QSize size;
    // The masks share one layout, so an index into one is good for the others, and for another
    // page's as long as both sizes are equal.
    std::vector<uint8_t> box, clear, body, anyNear, solidNear;

    explicit TInk(const QImage& aPage) {
        const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
        size = grey.size();
        const int w = size.width(), h = size.height();
        box = Mask(grey, kBoxInk);
        clear = Mask(grey, kClearInk);
        const std::vector<uint8_t> solid = Mask(grey, kSolid);
        // Lines one or two pixels wide have no body, so they are judged by the clear ink alone.
        body = Grown(solid, w, h, true);
        solidNear = Grown(solid, w, h);
        anyNear = Grown(Mask(grey, kAnyInk), w, h);
    }
    // Where this ink is not matched by aOther's within the anti-aliased rim: clear ink with no
    // ink at all within a pixel, or the body of a solid area with no solid ink within a pixel
    // (the other shows a fill's colour over the pen).
    bool Unmatched(const TInk& aOther, size_t aAt) const {
        // Two tests, since the first passes too much. Where this page is black inside a thick line
        // and the other shows a fill of 210, the other has some ink (below 240) and the first test
        // is content; the second finds nothing below 128 nearby and reports it.
        return (clear[aAt] != 0 && aOther.anyNear[aAt] == 0) ||
               (body[aAt] != 0 && aOther.solidNear[aAt] == 0);
    }
};

namespace {

// aImage on white paper of aSize, in grey.
QImage OnPaper(const QImage& aImage, QSize aSize) {
    // Transparent parts of the picture come out white. Nothing is scaled: a row or column too many
    // is cut off and a missing one stays white, so pages of one sheet have equal sizes.
    QImage page(aSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, aImage);
    painter.end();
    return page;
}

} // namespace

std::span<const TOutput> PaperOutputs() {
    return kPaperOutputs;
}

std::span<const TOutput> PrinterOutputs() {
    return kPrinterOutputs;
}

const char* OutputName(TOutput aOutput) {
    // The names go into file names as well as messages, hence no spaces. There is no default case,
    // so a compiler can point out an output that was added without a name.
    switch (aOutput) {
    case TOutput::otEditor:
        return "editor";
    case TOutput::otPreview:
        return "preview";
    case TOutput::otPreviewWindow:
        return "preview_window";
    case TOutput::otPdfExport:
        return "pdf_export";
    case TOutput::otPngExport:
        return "png_export";
    case TOutput::otSvgExport:
        return "svg_export";
    case TOutput::otXpsExport:
        return "xps_export";
    case TOutput::otPrint:
        return "print";
    case TOutput::otCupsPrint:
        return "cups_print";
    }
    return "?";
}

TOutputCase PlacedCase(std::string aName, std::function<void(TQDXLabelVCL& aLabel)> aAdd,
                       std::vector<TOutput> aUnread) {
    // Turns an adder that draws wherever it likes into one that draws at a given corner: the items
    // are added, their common box is measured, and they are moved together.
    return {std::move(aName),
            [aAdd = std::move(aAdd)](TQDXLabelVCL& aLabel, int64_t aX, int64_t aY) {
                // Items are numbered from 1 and new ones go to the end, so those from before + 1
                // to the new count belong to this case.
                const int32_t before = aLabel.ItemsCount();
                aAdd(aLabel);
                // Both start at the largest value so that the first box replaces them. If nothing
                // was added, neither loop runs and the value is not used.
                int64_t left = std::numeric_limits<int64_t>::max(), top = left;
                for (int32_t i = before + 1; i <= aLabel.ItemsCount(); ++i) {
                    const TQDXRect bounds = aLabel.GetItem(i)->BoundsRect();
                    // Both sides are looked at, so a box whose Left is greater than its Right
                    // still gives its true left edge.
                    left = std::min({left, bounds.Left, bounds.Right});
                    top = std::min({top, bounds.Top, bounds.Bottom});
                }
                // One offset for the whole group keeps the items' places relative to each other:
                // with left at 12000 and aX at 15000, each moves by 3000.
                for (int32_t i = before + 1; i <= aLabel.ItemsCount(); ++i)
                    aLabel.GetItem(i)->BaseMove(aX - left, aY - top, 0, 0, TQDXMoveOpt::moAll,
                                                true);
            },
            std::move(aUnread)};
}

int64_t GlyphSlack(TOutput aOutput) {
    // The number of unmatched pixels a cell may have on either side and still agree.
    return aOutput == TOutput::otCupsPrint ? 6 : 2;
}

bool TCellCompared::Agrees(int64_t aGlyphs) const {
    // A negative onlyOther is the sign Compare leaves when the pages differ in size, so it fails
    // whatever the slack.
    if (onlyEditor > aGlyphs || onlyOther > aGlyphs || onlyOther < 0) return false;
    // An empty box has no edges worth comparing: two empty cells agree, one empty and one inked do
    // not.
    if (editor.isEmpty() || other.isEmpty()) return editor.isEmpty() == other.isEmpty();
    return std::abs(editor.left() - other.left()) <= 1 &&
           std::abs(editor.top() - other.top()) <= 1 &&
           std::abs(editor.right() - other.right()) <= 1 &&
           std::abs(editor.bottom() - other.bottom()) <= 1;
}

std::string TCellCompared::Describe() const {
    const auto box = [](const QRect& aBox) {
        std::ostringstream text;
        if (aBox.isEmpty())
            text << "no ink";
        else
            text << aBox.left() << "," << aBox.top() << " to " << aBox.right() << ","
                 << aBox.bottom();
        return text.str();
    };
    // Says reference rather than editor, as the first page may come from another output, for
    // instance the PDF export at a printer's resolution.
    std::ostringstream text;
    text << name << ": reference " << box(editor) << ", other " << box(other)
         << "; ink only in the reference " << onlyEditor << " px, only in the other " << onlyOther
         << " px";
    return text.str();
}

TOutputSheet::TOutputSheet(std::vector<TOutputCase> aCases, int aDpi)
    : fLabel(std::make_unique<TQDXLabelVCL>()), fDpi(aDpi) {
    qdx::test::UseGui();
    // A sheet at a printer's resolution reads back pages larger than Qt's guard allows.
    QImageReader::setAllocationLimit(0);
    Layout(aCases);
}

bool TOutputSheet::Read(size_t aCase, TOutput aOutput) const {
    // at() throws beyond the last case, so the extra entry Compare adds for the space between the
    // cells must not be asked for here.
    const std::vector<TOutput>& unread = fUnread.at(aCase);
    return std::find(unread.begin(), unread.end(), aOutput) == unread.end();
}

bool TOutputSheet::OnScreen() const {
    return EditorZoom(fDpi).has_value();
}

TOutputSheet::~TOutputSheet() = default;

void TOutputSheet::Layout(const std::vector<TOutputCase>& aCases) {
    // Each case drawn once on a scratch label: its reach around the corner it is placed at.
    TQDXLabelVCL probe;
    // The paper is twice kProbeAt wide and high, so cases start in its middle and have 1000 mm of
    // room on each side, also to the left of and above their corner.
    UsePaper(probe, 2 * kProbeAt, 2 * kProbeAt);
    std::vector<TQDXRect> reach;
    for (const TOutputCase& item : aCases) {
        const int32_t before = probe.ItemsCount();
        // In one batch, as a tool or a host adds and sets an item: its end lays the items out.
        probe.BeginUpdate(false);
        item.add(probe, kProbeAt, kProbeAt);
        probe.EndUpdate();
        // Starts as a point at the corner, so the corner counts as part of the reach, and a case
        // that adds nothing gets a cell of margins alone.
        TQDXRect drawn = TQDXRect::Create(kProbeAt, kProbeAt, kProbeAt, kProbeAt);
        for (int32_t i = before + 1; i <= probe.ItemsCount(); ++i) {
            const TQDXRect bounds = probe.GetItem(i)->DrawnBounds();
            drawn = TQDXRect::Create(
                std::min(drawn.Left, bounds.Left), std::min(drawn.Top, bounds.Top),
                std::max(drawn.Right, bounds.Right), std::max(drawn.Bottom, bounds.Bottom));
        }
        // Relative to the corner from here on. Left and Top are then zero or negative, negative
        // where the case draws beyond its corner.
        drawn.Offset(-kProbeAt, -kProbeAt);
        reach.push_back(drawn);
    }
    // Rows of cells, left to right.
    std::vector<std::pair<int64_t, int64_t>> corners;
    std::vector<TQDXRect> cells;
    int64_t x = 0, y = 0, rowHeight = 0, width = 0;
    for (const TQDXRect& drawn : reach) {
        const int64_t w = drawn.GetWidth() + 2 * kCellMargin;
        const int64_t h = drawn.GetHeight() + 2 * kCellMargin;
        // Without x > 0, a cell wider than a row would leave an empty row behind; as it is, it
        // gets a row of its own and the paper grows. With x at 400000, a cell of 100000 would end
        // at 500000, past 480000, and opens a new row.
        if (x > 0 && x + w > kRowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cells.push_back(TQDXRect::Create(x, y, x + w, y + h));
        // Subtracting the reach puts the ink, not the corner, at the margin: with drawn.Left at
        // -500 in a cell at x = 0, the corner goes to 3500 and the ink starts at 3000.
        corners.emplace_back(x + kCellMargin - drawn.Left, y + kCellMargin - drawn.Top);
        x += w;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
    }
    // A row's width at least: the preview window fits a narrower paper to its least width.
    const int64_t paperW = RoundUp(std::max<int64_t>(width, kRowWidth), kPaperStep);
    // One step is the least height, so that a sheet without cases still has a paper.
    const int64_t paperH = RoundUp(std::max<int64_t>(y + rowHeight, kPaperStep), kPaperStep);
    UsePaper(*fLabel, paperW, paperH);
    // Pixels for each base unit. At 96 dpi a paper 482600 wide becomes 482600 * 96 / 25400 = 1824
    // pixels, without a fraction.
    const double perBase = Dpi() / 25400.0;
    fPixels = QSize(static_cast<int>(std::lround(paperW * perBase)),
                    static_cast<int>(std::lround(paperH * perBase)));
    const auto px = [perBase](int64_t aBase) {
        return static_cast<int>(std::lround(aBase * perBase));
    };
    std::vector<std::pair<int32_t, int32_t>> items;
    // Batched like the scratch run, so that the items are laid out the same way as when they were
    // measured.
    fLabel->BeginUpdate(false);
    for (size_t i = 0; i < aCases.size(); ++i) {
        const int32_t before = fLabel->ItemsCount();
        aCases[i].add(*fLabel, corners[i].first, corners[i].second);
        items.emplace_back(before + 1, fLabel->ItemsCount());
        fNames.push_back(aCases[i].name);
        fUnread.push_back(aCases[i].unread);
        // QRect's corners are inclusive, hence the - 1. Neighbours round the same shared edge, so
        // cells in a row neither overlap nor leave a gap.
        fCells.push_back(QRect(QPoint(px(cells[i].Left), px(cells[i].Top)),
                               QPoint(px(cells[i].Right) - 1, px(cells[i].Bottom) - 1)));
    }
    fLabel->EndUpdate();
    // A second loop, since the bounds are final only after EndUpdate has laid the items out.
    for (const auto& [first, last] : items) {
        QRectF drawn;
        for (int32_t i = first; i <= last; ++i) {
            const TQDXRect b = fLabel->GetItem(i)->DrawnBounds();
            drawn |= QRectF(QPointF(b.Left * perBase, b.Top * perBase),
                            QPointF(b.Right * perBase, b.Bottom * perBase));
        }
        // Rounded outwards, so that a pixel touched in part belongs to the bounds: 10.2 to 20.1
        // becomes the pixels 10 to 20.
        fDrawn.push_back(QRect(QPoint(static_cast<int>(std::floor(drawn.left())),
                                      static_cast<int>(std::floor(drawn.top()))),
                               QPoint(static_cast<int>(std::ceil(drawn.right())) - 1,
                                      static_cast<int>(std::ceil(drawn.bottom())) - 1)));
    }
}

QImage TOutputSheet::Draw(TOutput aOutput) {
    // Cleared for each call, so Failure() speaks of the last page drawn.
    fFailure.clear();
    QImage page;
    const bool screen = aOutput == TOutput::otEditor || aOutput == TOutput::otPreview ||
                        aOutput == TOutput::otPreviewWindow;
    // The editor and the previews are drawn at the resolutions of the editor's zooms, so another
    // resolution is refused here, before DrawEditor reads the zoom's value.
    if (screen && !OnScreen()) {
        fFailure = QStringLiteral("the screen draws at no zoom of %1 dpi").arg(fDpi);
        return page;
    }
    switch (aOutput) {
    case TOutput::otEditor:
        page = DrawEditor();
        break;
    case TOutput::otPreview:
        page = DrawPreview(false);
        break;
    case TOutput::otPreviewWindow:
        page = DrawPreview(true);
        break;
    case TOutput::otPdfExport:
        page = DrawExport(TQDXExport::exPDF);
        break;
    case TOutput::otPngExport:
        page = DrawExport(TQDXExport::exPNG);
        break;
    case TOutput::otSvgExport:
        page = DrawSvg();
        break;
    case TOutput::otXpsExport:
        page = DrawExport(TQDXExport::exXPS);
        break;
    case TOutput::otPrint:
        page = DrawPrint();
        break;
    case TOutput::otCupsPrint:
        page = DrawCupsPrint();
        break;
    }
    if (page.isNull()) {
        // A reason set by the output itself is kept; this one fills in where none was given.
        if (fFailure.isEmpty()) fFailure = QStringLiteral("nothing drawn");
        return page;
    }
    return OnPaper(page, fPixels);
}

QImage TOutputSheet::DrawEditor() {
    TQDXEditor editor;
    // Rulers and grid lines would be read as ink that the other outputs do not have.
    editor.Rulers()->SetVisible({});
    editor.Grid()->SetStyle(TQDXGridDraw::gdNone);
    editor.SetKestro(fLabel.get());
    editor.SetZoom(EditorZoom(fDpi).value());
    // The extra 200 pixels each way leave room for what surrounds the page, so that the crop at
    // the end finds all of it.
    editor.resize(fPixels + QSize(200, 200));
    editor.show();
    TQDXBackEditor& surface = *editor.BackEditor();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Painted into a picture of the whole surface, so neither the screen nor a scroll position
        // has a part in the result.
        surface.Draw(painter, surface.rect());
    }
    // The page's corner within the surface, rounded to a whole pixel because the crop cannot start
    // between two.
    const QPoint corner(static_cast<int>(std::lround(surface.TranslateX())),
                        static_cast<int>(std::lround(surface.TranslateY())));
    // The sheet owns the label and goes on using it, so it is detached before the editor is
    // destroyed.
    editor.SetKestro(nullptr);
    return image.copy(QRect(corner, fPixels));
}

QImage TOutputSheet::DrawPreview(bool aWindow) {
    if (!aWindow) {
        TQDXPreview preview;
        preview.SetMargin(0);
        preview.SetLabel(fLabel.get());
        const int frame = 2 * preview.frameWidth();
        // The frame takes frameWidth() on each side, so the outer size is made larger by both and
        // the inside is as large as the page.
        preview.resize(fPixels + QSize(frame, frame));
        preview.show();
        // Lets the pending resize and paint events run, so that the back surface holds the page
        // when it is read.
        QApplication::processEvents();
        const QImage page = preview.BackSurface().copy(preview.PaperRect());
        preview.SetLabel(nullptr);
        return page;
    }
    TfPreview window;
    if (!window.Ini(fLabel.get())) {
        fFailure = QStringLiteral("the preview window refused the label");
        return {};
    }
    window.show();
    window.pageWidth()->click();
    // The control's client as wide as the paper and its margins, and high enough for all of it.
    TQDXPreview& preview = *window.Preview();
    // The window's own borders and bars are not known beforehand, so it is resized by what the
    // client lacks and measured again: a client of 900 where 1000 is wanted grows the window by
    // 100. Several rounds are allowed, as a resize can change the layout.
    for (int attempt = 0; attempt < 4; ++attempt) {
        QApplication::processEvents();
        const QSize client = preview.viewport()->size();
        const QSize wanted(fPixels.width() + 2 * preview.Margin(),
                           fPixels.height() + 2 * preview.Margin());
        // The width has to match exactly because the page is fitted to it; spare height does no
        // harm.
        if (client.width() == wanted.width() && client.height() >= wanted.height()) break;
        window.resize(window.size() + (wanted - client));
    }
    QApplication::processEvents();
    const QImage page = preview.BackSurface().copy(preview.PaperRect());
    window.close();
    return page;
}

QImage TOutputSheet::PdfPage(const QString& aFile) {
    QProcess tool;
    // Without an output name, pdftoppm writes the picture to its standard output, so no file has
    // to be found afterwards. Only the first page is asked for.
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(Dpi()), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), aFile});
    // waitForFinished also returns false when the tool could not be started, so a missing pdftoppm
    // ends here too.
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0) {
        fFailure = QStringLiteral("pdftoppm failed on ") + aFile;
        return {};
    }
    return QImage::fromData(tool.readAllStandardOutput(), "PPM");
}

QImage TOutputSheet::XpsPage(const QString& aFile) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("xpstopng"),
               {QStringLiteral("-r"), QString::number(Dpi()), aFile, prefix});
    // The tool chooses the rest of the file name after the prefix, so the folder is searched, and
    // the first name in order is taken. The exit code is read only once the tool has ended.
    const QStringList pages =
        tool.waitForFinished(120000) && tool.exitCode() == 0
            ? QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)
            : QStringList();
    if (pages.isEmpty()) {
        fFailure = QStringLiteral("xpstopng failed on ") + aFile;
        return {};
    }
    // Loaded into memory as it returns; the folder is deleted with dir.
    return QImage(dir.filePath(pages.first()));
}

QImage TOutputSheet::DrawExport(TQDXExport aType) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page"));
    // The PDF and XPS pages are the paper's size at any scale's resolution of their own; the
    // picture has as many pixels as the scale asks for.
    const bool picture = aType == TQDXExport::exPNG;
    // A sheet at twice kEditorDpi asks for scale 2. PDF and XPS stay at 1, as their resolution is
    // chosen later, when PdfPage or XpsPage turns them into pixels.
    const float scale = picture ? static_cast<float>(fDpi) / kEditorDpi : 1.0f;
    fLabel->ExportDoc(aType, file, 1, scale, 90, false, false, false);
    const auto [ok, error] = WaitForEnd(*fLabel, &TQDXLabelVCL::ExportFinished);
    if (!ok) {
        fFailure = error;
        return {};
    }
    if (aType == TQDXExport::exPDF) return PdfPage(file);
    if (aType == TQDXExport::exXPS) return XpsPage(file);
    // The file name has no ending to tell the format by, so it is named here.
    return QImage(file, "PNG");
}

QImage TOutputSheet::DrawSvg() {
    QStringList elements, defs;
    // Each item writes its own SVG, in the label's order, and the sheet around them is made by
    // RenderSvgSheet rather than by ExportDoc.
    for (int32_t i = 1; i <= fLabel->ItemsCount(); ++i)
        fLabel->GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    const TQDXMeasure& sheet = *fLabel->Measure();
    const auto mm = [](int64_t aBase) {
        // Three decimals are enough to be exact, as one base unit is 0.001 mm: 482600 is written
        // 482.600.
        return QString::number(static_cast<double>(aBase) / kBasePerMM, 'f', 3);
    };
    return qdx::test::RenderSvgSheet(
        elements, defs, mm(sheet.GetSize(TQDXMeasureType::mtPaperWidth, false)),
        mm(sheet.GetSize(TQDXMeasureType::mtPaperHeight, false)), Dpi(), true);
}

QImage TOutputSheet::DrawPrint() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.pdf"));
    fLabel->SetPdfFileName(file);
    // Printers count from 0, as in DrawCupsPrint, so this index is the place after the last one,
    // and the print goes to the PDF file named above.
    fLabel->PrintInfo()->SetPrinterIndex(PrinterCount());
    fLabel->Print();
    const auto [ok, error] = WaitForEnd(*fLabel, &TQDXLabelVCL::PrintFinished);
    if (!ok) {
        fFailure = error;
        return {};
    }
    return PdfPage(file);
}

QImage TOutputSheet::DrawCupsPrint() {
    TSharedCups& cups = SharedCups();
    if (!cups.problem.isEmpty()) {
        fFailure = QStringLiteral("no CUPS queue: ") + cups.problem;
        return {};
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    fLabel->PrintInfo()->SetPrinterIndex(static_cast<int32_t>(names.indexOf(kCupsQueue)));
    // The queue names its file after the job; the printers' settings stay the label's own. The
    // queue's folder is the user's: the process's number keeps a run's file from another's.
    const QString title =
        QStringLiteral("qdx-output-sheet-%1").arg(QCoreApplication::applicationPid());
    const QString kept = fLabel->Measure()->LabelName();
    fLabel->Measure()->SetLabelName(title);
    // Noted before printing, so that TakeCupsPdf can tell this job's file from those already
    // there.
    const QSet<QString> before = PdfFilesBefore(CupsPdfOutput(), title);
    fLabel->Print();
    const auto [ok, error] = WaitForEnd(*fLabel, &TQDXLabelVCL::PrintFinished);
    // Put back before the result is looked at, so that a failed print does not leave the job's
    // title on the shared label.
    fLabel->Measure()->SetLabelName(kept);
    if (!ok) {
        fFailure = error;
        return {};
    }
    // PrintFinished tells only that the label is done; the queue still has to write the file. The
    // daemon is shared and its completed jobs add up, so the third print waits for three, and any
    // other job sent to this queue must raise the counter as well.
    if (!cups.daemon.WaitForCompletedJobs(++cups.jobs)) {
        fFailure = QString::fromUtf8(cups.daemon.fLog.right(600));
        return {};
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.pdf"));
    const QString taken = TakeCupsPdf(before, title, file);
    // TakeCupsPdf answers with a problem's text, so empty means that the file is in place.
    if (!taken.isEmpty()) {
        fFailure = taken;
        return {};
    }
    return PdfPage(file);
}

std::vector<TCellCompared> TOutputSheet::Compare(const QImage& aEditor,
                                                 const QImage& aOther) const {
    // The editor's page is compared with every other output's: its ink is read once.
    if (!fEditorInk || fEditorKey != aEditor.cacheKey()) {
        // cacheKey() stays the same for copies of one picture and changes when its pixels do, so
        // the kept ink is read again just for another page. The members are written in a const
        // method, so one sheet must not be compared from two threads.
        fEditorInk = std::make_shared<TInk>(aEditor);
        fEditorKey = aEditor.cacheKey();
    }
    const TInk& editor = *fEditorInk;
    const TInk other(aOther);
    std::vector<TCellCompared> cells(fNames.size() + 1);
    for (size_t i = 0; i < fNames.size(); ++i)
        cells[i].name = fNames[i];
    cells.back().name = "between the cells";
    // Pixels cannot be paired across two sizes, so each cell gets the -1 that Agrees refuses.
    if (other.size != editor.size) {
        for (TCellCompared& cell : cells)
            cell.onlyOther = -1;
        return cells;
    }
    const int w = editor.size.width(), h = editor.size.height();
    // Which cell each pixel belongs to; the last entry takes what lies between them.
    std::vector<uint16_t> owner(static_cast<size_t>(w) * h, static_cast<uint16_t>(fNames.size()));
    for (size_t i = 0; i < fCells.size(); ++i) {
        // Cut to the page, so that a cell rounded past its edge cannot write beyond the buffer.
        const QRect cell = fCells[i] & QRect(0, 0, w, h);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            std::fill_n(owner.begin() + static_cast<ptrdiff_t>(y) * w + cell.left(), cell.width(),
                        static_cast<uint16_t>(i));
    }
    struct TBox {
        // Starts inside out, so that the first pixel sets all four sides; a box still inside out
        // at the end had no ink.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        void Add(int x, int y) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        QRect Rect() const {
            return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        }
    };
    std::vector<TBox> boxE(cells.size()), boxO(cells.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * w + x;
            const uint16_t i = owner[at];
            if (editor.box[at] != 0) boxE[i].Add(x, y);
            if (other.box[at] != 0) boxO[i].Add(x, y);
            // Asked both ways, as ink is missing on either side. A line one pixel wide at column
            // 10 on one page and 11 on the other counts nothing; at 12 it is out of reach and
            // counts on both sides.
            cells[i].onlyEditor += editor.Unmatched(other, at) ? 1 : 0;
            cells[i].onlyOther += other.Unmatched(editor, at) ? 1 : 0;
        }
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].editor = boxE[i].Rect();
        cells[i].other = boxO[i].Rect();
    }
    return cells;
}

QImage TOutputSheet::Overlay(const QImage& aEditor, const QImage& aOther) {
    const QImage editor = aEditor.convertToFormat(QImage::Format_Grayscale8);
    const QImage other = aOther.convertToFormat(QImage::Format_Grayscale8);
    QImage overlay(editor.size(), QImage::Format_RGB32);
    overlay.fill(Qt::white);
    // Pages of two sizes cannot be laid over each other, so the result stays blank.
    if (other.size() != editor.size()) return overlay;
    for (int y = 0; y < editor.height(); ++y) {
        const uchar* e = editor.constScanLine(y);
        const uchar* o = other.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < editor.width(); ++x) {
            // No tolerance of a pixel here: a shift that Compare accepts still shows as a red edge
            // (ink of the first page alone) and a blue one (the second alone). Grey is solid ink
            // on both, pale grey the faint rest.
            const bool inE = e[x] < kSolid, inO = o[x] < kSolid;
            if (inE && inO)
                out[x] = qRgb(110, 110, 110);
            else if (inE)
                out[x] = qRgb(230, 30, 30);
            else if (inO)
                out[x] = qRgb(30, 70, 230);
            else if (e[x] < kAnyInk || o[x] < kAnyInk)
                out[x] = qRgb(225, 225, 225);
        }
    }
    return overlay;
}

namespace {

// What the editor inks of each case lies within its items' drawn bounds, but for the editor's
// own rim of a pixel (the smoothing) that the bounds leave to the editor.
void ExpectDrawnBoundsHoldTheInk(const TOutputSheet& aSheet,
                                 const std::vector<TCellCompared>& aCells) {
    // Stops at the cases, as the last entry of aCells has no items and so no bounds.
    for (size_t i = 0; i < aSheet.Cases(); ++i) {
        const QRect ink = aCells[i].editor;
        // One pixel more on each side: bounds of 10 to 20 accept ink from 9 to 21.
        const QRect drawn = aSheet.Drawn(i).adjusted(-1, -1, 1, 1);
        EXPECT_TRUE(ink.isEmpty() || drawn.contains(ink))
            << aCells[i].name << ": the editor inks " << ink.left() << "," << ink.top() << " to "
            << ink.right() << "," << ink.bottom() << " beyond the drawn bounds " << drawn.left()
            << "," << drawn.top() << " to " << drawn.right() << "," << drawn.bottom();
    }
}

} // namespace

void ExpectEveryOutputAgrees(TOutputSheet& aSheet, const QString& aName, TOutput aReference,
                             const std::vector<TOutput>& aWithout) {
    const QDir folder(QDir::temp().filePath(QStringLiteral("qdx-outputs")));
    folder.mkpath(QStringLiteral("."));
    // Being set is enough, whatever the value; the pages are then saved even when they agree.
    const bool pages = qEnvironmentVariableIsSet("QDX_OUTPUT_PAGES");
    std::vector<TOutput> outputs{TOutput::otEditor};
    outputs.insert(outputs.end(), PaperOutputs().begin(), PaperOutputs().end());
    if (!aSheet.OnScreen()) {
        outputs.assign(PrinterOutputs().begin(), PrinterOutputs().end());
        // The reference has to be an output this sheet can draw, so an editor reference gives way
        // to the PDF export at a printer's resolution.
        if (std::find(outputs.begin(), outputs.end(), aReference) == outputs.end())
            aReference = TOutput::otPdfExport;
    }
    const QImage reference = aSheet.Draw(aReference);
    // Ends this function alone: the calling test goes on unless it checks for a fatal failure.
    ASSERT_FALSE(reference.isNull()) << aSheet.Failure().toStdString();
    if (pages)
        reference.save(folder.filePath(aName + QLatin1Char('_') +
                                       QLatin1String(OutputName(aReference)) +
                                       QStringLiteral(".png")));
    bool boundsChecked = false;
    for (const TOutput output : outputs) {
        if (output == aReference ||
            std::find(aWithout.begin(), aWithout.end(), output) != aWithout.end())
            continue;
        const QImage page = aSheet.Draw(output);
        ASSERT_FALSE(page.isNull()) << OutputName(output) << ": " << aSheet.Failure().toStdString();
        const QString name = aName + QLatin1Char('_') + QLatin1String(OutputName(output));
        bool agrees = true;
        const std::vector<TCellCompared> cells = aSheet.Compare(reference, page);
        for (size_t i = 0; i < cells.size(); ++i) {
            const TCellCompared& cell = cells[i];
            // The index is tested first because the entry for the space between the cells has no
            // case to ask; that entry is judged for each output compared.
            if (i < aSheet.Cases() && !aSheet.Read(i, output)) continue;
            const bool cellAgrees = cell.Agrees(GlyphSlack(output));
            EXPECT_TRUE(cellAgrees) << OutputName(output) << " against " << OutputName(aReference)
                                    << ", " << cell.Describe();
            agrees = agrees && cellAgrees;
        }
        // Once is enough, since the reference's boxes do not depend on the page compared with it;
        // the check is for the editor's ink and is skipped for another reference.
        if (!boundsChecked && aReference == TOutput::otEditor) {
            boundsChecked = true;
            ExpectDrawnBoundsHoldTheInk(aSheet, cells);
        }
        if (!agrees || pages)
            TOutputSheet::Overlay(reference, page)
                .save(folder.filePath(name + QStringLiteral(".png")));
        if (pages) page.save(folder.filePath(name + QStringLiteral("_page.png")));
    }
}

} // namespace qdx::vcl::test
