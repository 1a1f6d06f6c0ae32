// The rich text on paper: a design text prints the screen's layout in printer pixels, a bound
// text is laid out again for each label with the printer's own font measures.

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "visual/render/colors.h"
#include "visual/render/painter_save.h"
#include "visual/render/print_text.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/text_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

using enum TQDXAngle;

namespace {

QFont RichPrintFont(const TQDXDraw& drw, const TRichTextFormat& aFormat, double aRatio) {
    QFont font = PrintFont(drw, aFormat.FontName, static_cast<float>(aFormat.FontSize / 1000.0),
                           aRatio, aFormat.Bold, aFormat.Italic, aFormat.Underline);
    font.setStrikeOut(aFormat.Strikeout);
    return font;
}

// One segment as it goes to paper: its line (the layout's bY), its offset across the text
// and its extent, in printer pixels.
struct TRichPrintRun {
    const TRichTextDrawSegment* segment;
    const TRichTextFormat* format;
    QFont font;
    double line;
    int32_t width;
    int32_t height;
    double ascent;
};

// The text area along and across the text in printer pixels; a text that grows with its
// content reaches to the label's edge.
template <class LabelSize>
void PrintTextExtent(TQDXAngle aAngle, bool aIncHeight, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2, int32_t padX, int32_t padY, const TQDXDraw& drw,
                     const LabelSize& labelSize, int32_t& W, int32_t& H) {
    W = x2 - x1 - 2 * padX, H = y2 - y1 - 2 * padY;
    switch (aAngle) {
    case ag0:
        if (aIncHeight) H = labelSize(TQDXMeasureType::mtLabelHeight, drw.Dpiy()) - y1 - 2 * padY;
        break;
    case ag90:
        W = y2 - y1 - 2 * padY;
        H = (aIncHeight ? labelSize(TQDXMeasureType::mtLabelWidth, drw.Dpix()) : x2) - x1 -
            2 * padX;
        break;
    case ag180:
        if (aIncHeight) H = y2 - 2 * padY;
        break;
    case ag270:
        W = y2 - y1 - 2 * padY;
        H = (aIncHeight ? x2 : x2 - x1) - 2 * padX;
        break;
    }
}

// The laid-out runs line by line inside the padded box X0..X1, Y0..Y1, turned by the angle.
void PrintRichLines(TQDXDraw& drw, const std::vector<TRichPrintRun>& runs, TQDXAngle aAngle,
                    int32_t W, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1) {
    for (size_t first = 0, end = 0; first < runs.size(); first = end) {
        int32_t lineWidth = 0;
        double lineAscent = 0;
        for (end = first; end < runs.size() && runs[end].segment->bY == runs[first].segment->bY;
             ++end) {
            lineWidth += runs[end].width;
            lineAscent = std::max(lineAscent, runs[end].ascent);
        }
        int32_t s = RichLineStart(runs[first].segment->HorzAlign, W, lineWidth);
        for (size_t i = first; i < end; ++i) {
            const TRichPrintRun& run = runs[i];
            // The runs of a line share its baseline, one largest ascent below its top.
            const auto L = static_cast<int32_t>(RoundHalfEven(run.line + lineAscent - run.ascent));
            const int32_t w = run.width, h = run.height;
            QRect cell;
            int32_t X = 0, Y = 0;
            switch (aAngle) {
            case ag0:
                X = X0 + s, Y = Y0 + L;
                cell = QRect(X, Y, w, h);
                break;
            case ag90:
                X = X0 + L, Y = Y1 - s;
                cell = QRect(X, Y - w, h, w);
                break;
            case ag180:
                X = X1 - s, Y = Y1 - L;
                cell = QRect(X - w, Y - h, w, h);
                break;
            case ag270:
                X = X1 - L, Y = Y0 + s;
                cell = QRect(X - h, Y, h, w);
                break;
            }
            if (run.format->BackColor != 0) {
                drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(run.format->BackColor)));
                FillRectInView(*drw.aG, cell, drw.aB);
            }
            const bool ruled = run.format->Underline || run.format->Strikeout;
            if (ruled || !run.segment->Text.trimmed().isEmpty())
                PrintText(drw, run.font, run.format->FontColor, X, Y, run.segment->Text,
                          Escapement(aAngle));
            s += w;
        }
    }
}

} // namespace

TRichTextDrawSegments TQDXRichText::PrintLayout(TQDXDraw& drw, const QString& aText, int32_t W,
                                                int32_t H, TRichTextFormats& aFormats) {
    const double ratio = MeasuredRatio();
    const double unit = drw.MMyToPto() * ratio;
    TRichTextParsedSegments parsed;
    TRichTextDrawSegments segments;
    ParseRichTextInto(aText, aFormats, parsed, true);
    const auto measureRun = [this, &drw, unit, ratio](const QString& aRun,
                                                      const TRichTextFormat& aFormat) {
        QFont font = PrintFont(drw, aFormat.FontName, static_cast<float>(aFormat.FontSize / 1000.0),
                               ratio, aFormat.Bold, aFormat.Italic, false);
        return static_cast<int32_t>(
            RoundHalfEven(fPrintMeasures.Width(drw, font, aRun) / unit * 1000));
    };
    const auto toLayout = [unit](int32_t aPixels) {
        return static_cast<int64_t>(std::trunc(aPixels * 1000.0 / unit));
    };
    CalcPrintLayout(parsed, aFormats, segments, toLayout(W), toLayout(H), fFontHeight, GetScaleX(),
                    fHorzAlign, measureRun);
    return segments;
}

void TQDXRichText::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aC == nullptr || drw.aG == nullptr || drw.MMyToPto() <= 0) return;
    // A record without the entry leaves the design text, as the data merge does.
    const bool bound = FromRecord();
    const QString text = Shown(fText);

    const TQDXPto &p1 = GetPoint(1), &p2 = GetPoint(2);
    const auto x1 = static_cast<int32_t>(p1.PrintX(drw)), y1 = static_cast<int32_t>(p1.PrintY(drw));
    const auto x2 = static_cast<int32_t>(p2.PrintX(drw)), y2 = static_cast<int32_t>(p2.PrintY(drw));
    const int32_t padX = drw.PrintBasePtoX(GetPaddingX()), padY = drw.PrintBasePtoY(GetPaddingY());
    const TQDXMeasure& measure = *fOwner->Measure();
    const auto labelSize = [&](TQDXMeasureType aType, int32_t aDpi) {
        return fOwner->GetPrintFromBase(measure.GetSize(aType, false), aDpi);
    };
    // Along and across the text.
    int32_t W = 0, H = 0;
    PrintTextExtent(fAngle, fIncHeight, x1, y1, x2, y2, padX, padY, drw, labelSize, W, H);

    // A design text prints the screen's word wrap, a bound one is wrapped again with the
    // printer's measures. Both are laid out here for this label, from the item's current
    // values: printing leaves the item as it is, and a layout still waiting for its
    // recalculation cannot print stale lines.
    const bool screen = !bound;
    const double ratio = MeasuredRatio();
    const double unit = drw.MMyToPto() * ratio;
    TRichTextFormats formats;
    const TRichTextDrawSegments segments =
        screen ? ScreenLayout() : PrintLayout(drw, text, W, H, formats);
    const TRichTextFormats& runFormats = screen ? Formats() : formats;

    std::vector<TRichPrintRun> runs;
    runs.reserve(segments.size());
    for (const TRichTextDrawSegment& segment : segments) {
        const TRichTextFormat& format = runFormats[static_cast<size_t>(segment.FormatIdx)];
        QFont font = RichPrintFont(drw, format, ratio);
        const int32_t height = fPrintMeasures.Height(drw, font);
        const double ascent = fPrintMeasures.Ascent(drw, font);
        if (screen) {
            const auto width = static_cast<int32_t>(
                RoundHalfEven(fOwner->GetDrawValue(int64_t{segment.Width}, drw.Dpix())));
            runs.push_back({&segment, &format, font, segment.bY / 1000.0 * drw.MMyToPto(), width,
                            height, ascent});
        } else {
            const auto width =
                static_cast<int32_t>(std::lround(fPrintMeasures.Width(drw, font, segment.Text)));
            runs.push_back(
                {&segment, &format, font, segment.bY / 1000.0 * unit, width, height, ascent});
        }
    }

    drw.ResetMatrix(drw.State());
    if (GetPenWidth() > 0 || fFill) {
        const QRectF box(QPointF(double(x1 + drw.DX()), double(y1 + drw.DY())),
                         QPointF(double(x2 + drw.DX()), double(y2 + drw.DY())));
        PrintTextBox(drw, box, {fFill, fBackColor, GetPenWidth(), fColor, GetDrawRadio()}, false);
    }
    drw.aC->setBrush(Qt::NoBrush);

    const int32_t X0 = x1 + drw.DX() + padX, X1 = x2 + drw.DX() - padX;
    const int32_t Y0 = y1 + drw.DY() + padY, Y1 = y2 + drw.DY() - padY;
    // The text stays within its padded box, as on screen, where a word too long for it is cut.
    const TPainterSave saved(*drw.aG);
    drw.aG->setClipRect(QRectF(QPointF(X0, Y0), QPointF(std::max(X0, X1), std::max(Y0, Y1))),
                        Qt::IntersectClip);
    PrintRichLines(drw, runs, fAngle, W, X0, X1, Y0, Y1);
}

} // namespace qdx::vcl
