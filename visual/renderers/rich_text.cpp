/*
 * Wraps marked-up text in base units and paints it on the screen canvas. CalcValues parses the
 * markup, has ScreenLayout break it into lines and stores the resulting draw segments on the item.
 * Draw does not wrap again: it turns the stored segments into pixels, so the line breaks are the
 * same at every zoom. For each paint, ScreenFonts makes fonts indexed by FormatIdx and
 * PlaceSegments makes places indexed by segment, and DrawRuns reads the two side by side.
 */
#include "visual/renderers/rich_text.h"

#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/model/label.h"
#include "visual/render/data_marker.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/text_box.h"

#include <QPainter>
#include <algorithm>

namespace qdx::vcl {

using enum TQDXAngle;

namespace {

// Width of aText set in aFormat, in base units, through the process-wide text metrics.
int32_t RichRunWidth(const QString& aText, const TRichTextFormat& aFormat) {
    int32_t ascent = 0, descent = 0, underline = 0, lineSize = 0;
    double ratio = 1;
    // Must come right before CalcTxtSize, which measures in the font set last; the layout moves
    // between formats from word to word.
    TQDXCalc::FontSettings(aFormat.FontName, aFormat.FontSize, aFormat.Bold, aFormat.Italic, ascent,
                           descent, underline, lineSize, ratio);
    return TQDXCalc::CalcTxtSize(aText);
}

// The measures of aFormat's font a draw segment keeps, in base units, at the em the screen
// gives it: the format's size times the item font's cell-to-em ratio aItemRatio.
struct TRichRunExtent {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t underline = 0;
    int32_t strikeOut = 0;
    int32_t rule = 0;
};

TRichRunExtent RichRunExtent(const TRichTextFormat& aFormat, double aItemRatio) {
    // The em goes in as base units, so the measures come out in them: size 6000 at ratio 0.8 is a
    // font of em 4800.
    const TScreenFont font(aFormat.FontName, aFormat.Bold, aFormat.Italic,
                           aFormat.FontSize * aItemRatio);
    const auto base = [](double aValue) { return static_cast<int32_t>(RoundHalfEven(aValue)); };
    return {base(font.Ascent()), base(font.Descent()), base(font.UnderlinePos()),
            base(font.StrikeOutPos()), base(font.LineWidth())};
}

// The word wrap of the screen: words and the blanks between them become draw segments, a word
// wider than the area stays whole on a line of its own, and the first line that no longer fits
// ends the layout.
class TRichScreenLayout {
public:
    TRichScreenLayout(const TRichTextFormats& aFormats, int64_t aWidth, int64_t aHeight,
                      int64_t aGap, double aItemRatio)
        : fFormats(aFormats), fWidth(aWidth), fHeight(aHeight), fGap(aGap) {
        // Measured once per format, so that Append only looks them up by FormatIdx and builds no
        // font for each word.
        fExtents.reserve(aFormats.size());
        for (const TRichTextFormat& format : aFormats)
            fExtents.push_back(RichRunExtent(format, aItemRatio));
    }

    // Takes words as long as they fit. With an area 100 wide, a blank of 5 and words of 40, 40 and
    // 30, the first ends at 40 and the second at 85; the third would reach 120, so it opens the
    // next line at 0.
    TRichTextDrawSegments Run(const TRichTextParsedSegments& aSegments) {
        const QString blank = QStringLiteral(" ");
        bool pendingBlank = false;
        // The run whose closing blank is pending: the blank keeps that run's format, so a
        // rule or background of the next run starts at its first word.
        const TRichTextParsedSegment* blankRun = nullptr;
        TQDXHorzAlign align = TQDXHorzAlign::haLeft;
        for (const TRichTextParsedSegment& s : aSegments) {
            const TRichTextFormat& f = Format(s);
            align = s.HorzAlign;
            const QStringList words = s.Text.split(QLatin1Char(' '));
            // A blank that closes a run waits for the next run's first word. If the two fit, the
            // blank is appended; if not, the line ends and the blank is dropped, so it neither
            // widens the old line nor indents the new one.
            if (pendingBlank && fX > 0) {
                const auto word = std::find_if(words.begin(), words.end(),
                                               [](const QString& w) { return !w.isEmpty(); });
                if (word != words.end() && fX + RichRunWidth(blank + *word, f) > fWidth) {
                    if (!EndLine(s)) return Done();
                } else {
                    Append(blank, *blankRun, RichRunWidth(blank, Format(*blankRun)));
                }
            }
            bool first = true;
            for (const QString& word : words) {
                // Neighbouring blanks split into empty words; skipping them folds the blanks
                // between two words of a run into one.
                if (word.isEmpty()) continue;
                // A first word without a leading blank gets no width test here: it either
                // continues the word before it or was tested with the pending blank above.
                if (fX > 0 && (!first || s.Text.startsWith(QLatin1Char(' ')))) {
                    if (fX + RichRunWidth(blank + word, f) <= fWidth)
                        Append(blank, s, RichRunWidth(blank, f));
                    else if (!EndLine(s))
                        return Done();
                }
                Append(word, s, RichRunWidth(word, f));
                first = false;
            }
            // Held back rather than appended, so a blank at the end of the text or before a line
            // break does not shift a centred or right-aligned line.
            pendingBlank = s.Text.endsWith(QLatin1Char(' '));
            if (pendingBlank) blankRun = &s;
            if (s.IsLineBreak) {
                // An empty line still gets a segment, so it keeps its height and the caret a
                // place on it; the first line is one such case.
                if (fLineStart == fOut.size()) Append(QString(), s, 0);
                // The line has at least one segment by now, so back() is its last one.
                fOut.back().IsLineBreak = true;
                pendingBlank = false;
                if (!EndLine(s)) return Done();
            }
        }
        // No EndLine follows the last line, so it is aligned here.
        AlignLine(align);
        return Done();
    }

private:
    const TRichTextFormat& Format(const TRichTextParsedSegment& s) const {
        return fFormats[static_cast<size_t>(s.FormatIdx)];
    }

    // Puts a segment at the current position and moves past it; whether it fits is for the caller
    // to test. The line grows to its largest font size: 6000 beside 9000 makes it 9000 high.
    void Append(const QString& aText, const TRichTextParsedSegment& s, int32_t aWidth) {
        const int32_t size = Format(s).FontSize;
        const TRichRunExtent& e = fExtents[static_cast<size_t>(s.FormatIdx)];
        fOut.push_back({aText, s.FormatIdx, fX, fY, aWidth, size, s.HorzAlign, false, e.ascent,
                        e.descent, e.underline, e.strikeOut, e.rule});
        fX += aWidth;
        fLineHeight = std::max(fLineHeight, size);
    }

    // Segments are laid from 0 and moved once the line's full width is known. The shift is added
    // to bX, so a line must pass through here just once.
    void AlignLine(TQDXHorzAlign aAlign) {
        int64_t sum = 0;
        for (size_t i = fLineStart; i < fOut.size(); ++i)
            sum += fOut[i].Width;
        const int64_t shift = RichLineStart<int64_t>(aAlign, fWidth, sum);
        for (size_t i = fLineStart; i < fOut.size(); ++i)
            fOut[i].bX += shift;
    }

    // False when the next line would not fit: the layout stops there.
    bool EndLine(const TRichTextParsedSegment& s) {
        // Aligned first, while fLineStart still marks the start of the line being closed.
        AlignLine(s.HorzAlign);
        fLineStart = fOut.size();
        fY += fLineHeight + fGap;
        fLineHeight = 0;
        fX = 0;
        // Tests the next line by the size of s alone. At size 6000, no gap and a height of 15000,
        // the second line needs 12000 and goes on; the third needs 18000 and stops the layout. The
        // first line is never tested.
        return !(fHeight > 0 && fHeight < fY + Format(s).FontSize);
    }

    // Moves the segments out, so a layout object serves for one Run.
    TRichTextDrawSegments Done() { return std::move(fOut); }

    const TRichTextFormats& fFormats;
    const int64_t fWidth;
    const int64_t fHeight;
    const int64_t fGap;
    std::vector<TRichRunExtent> fExtents;
    TRichTextDrawSegments fOut;
    int64_t fX = 0;
    int64_t fY = 0;
    int32_t fLineHeight = 0;
    size_t fLineStart = 0;
};

} // namespace

TQDXRichText::TQDXRichText(TQDXBaseLabel* aOwner) : TQDXRenderer(aOwner, false) {
    IniRichPara();
}

TQDXRichText::TQDXRichText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer)
    : TQDXRenderer(aOwner, aLayer, false) {
    IniRichPara();
}

void TQDXRichText::IniRichPara() {
    fFontHeight = 6000;
    fInterline = 1.0f;
}

void TQDXRichText::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // Defaults go in before the record is read; set afterwards they would overwrite the height it
    // brought.
    IniRichPara();
    TQDXBaseRichText::ReadData(aVersion, aReader, aReadType);
}

// Either size can come out zero or negative when the padding is larger than the box; ScreenLayout
// and ScreenTextArea each deal with that in their own way.
void TQDXRichText::TextArea(int64_t& aWidth, int64_t& aHeight) const {
    const int64_t w = BaseScaleWidth() - 2 * int64_t{fPaddingX};
    const int64_t h = BaseScaleHeight() - 2 * int64_t{fPaddingY};
    const bool across = fAngle == ag90 || fAngle == ag270;
    // Turned a quarter, the text runs along the box's height.
    aWidth = across ? BaseScaleHeight() - 2 * int64_t{fPaddingY} : w;
    aHeight = across ? BaseScaleWidth() - 2 * int64_t{fPaddingX} : h;
}

TRichTextDrawSegments TQDXRichText::ScreenLayout() const {
    if (ParsedSegments().empty()) return {};
    int64_t W = 0, H = 0;
    TextArea(W, H);
    // Padding that leaves no area is ignored for the wrap, since the layout needs a positive width
    // to break lines and a positive height to stop at.
    if (W < 1) W = BaseScaleWidth();
    if (H < 1) H = BaseScaleHeight();
    // The extra space between lines, from how far the scale lies above 1: 1.5 at a font height of
    // 6000 adds 3000, 1 adds nothing, and less than 1 draws the lines together.
    const int64_t gap = RoundHalfEven((static_cast<double>(GetScaleX()) - 1) * fFontHeight);
    return TRichScreenLayout(Formats(), W, H, gap, MeasuredRatio()).Run(ParsedSegments());
}

// Works the ratio out into locals, so that ScreenLayout can stay const and does not depend on
// fRatio being up to date.
double TQDXRichText::MeasuredRatio() const {
    int32_t ascent = 0, descent = 0, underline = 0, lineSize = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, ascent, descent, underline,
                           lineSize, ratio);
    return ratio;
}

void TQDXRichText::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    // The parse takes the item's alignment and the text a binding shows, which their setters
    // store without parsing: the layout starts from the markup as the item holds it now.
    ParseRichText();
    // Stores the item font's measures, among them fRatio, from which ScreenEm sizes the screen
    // fonts.
    TQDXCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    // Comes last, because the layout reads the segments and formats the parse has just made.
    SetDrawSegments(ScreenLayout());
}

// --- screen

void TQDXRichText::ScreenTextArea(const TQDXDraw& drw, double& aWidth, double& aHeight) const {
    int64_t W = 0, H = 0;
    TextArea(W, H);
    // Kept at zero or above, as the size becomes the clip rectangle in Draw: padding of 3000 a
    // side in a box 5000 wide gives 0, not a negative width.
    aWidth = std::max(0.0, static_cast<double>(fOwner->GetDrawValue(W, drw.Dpix())));
    aHeight = std::max(0.0, static_cast<double>(fOwner->GetDrawValue(H, drw.Dpiy())));
}

double TQDXRichText::ScreenEm(const TQDXDraw& drw, const TRichTextFormat& aFormat) const {
    // Font sizes are thousandths of a millimetre: 6000 at 8 pixels per millimetre and a ratio of
    // 0.8 is an em of 38.4 pixels.
    return aFormat.FontSize / 1000.0 * drw.MMyToPto() * fRatio;
}

std::vector<TScreenFont> TQDXRichText::ScreenFonts(const TQDXDraw& drw) const {
    std::vector<TScreenFont> fonts;
    fonts.reserve(Formats().size());
    for (const TRichTextFormat& format : Formats())
        fonts.emplace_back(format.FontName, format.Bold, format.Italic, ScreenEm(drw, format));
    // A layout made before the markup last changed may name formats it no longer has: they are
    // drawn in the base format until the next layout.
    for (const TRichTextDrawSegment& segment : DrawSegments())
        while (static_cast<size_t>(segment.FormatIdx) >= fonts.size()) {
            // Fills the list up to the index the segment names, so that PlaceSegments and DrawRuns
            // can index it unchecked. With two formats and a segment naming index 4, three fonts
            // are added.
            const TRichTextFormat format = FormatOf(segment);
            fonts.emplace_back(format.FontName, format.Bold, format.Italic, ScreenEm(drw, format));
        }
    return fonts;
}

// Gives each segment its pixel place, in the order of DrawSegments. Only widths and line tops are
// taken from the layout; x is added up again from the converted widths, so neighbouring segments
// meet without gaps or overlaps.
std::vector<TQDXRichText::TPlacedSegment>
TQDXRichText::PlaceSegments(const TQDXDraw& drw, const std::vector<TScreenFont>& aFonts) const {
    const TRichTextDrawSegments& segments = DrawSegments();
    double available = 0, height = 0;
    ScreenTextArea(drw, available, height);
    std::vector<TPlacedSegment> placed(segments.size());
    const auto font = [&](size_t i) -> const TScreenFont& {
        return aFonts[static_cast<size_t>(segments[i].FormatIdx)];
    };
    const auto width = [&](size_t i) {
        return static_cast<double>(fOwner->GetDrawValue(int64_t{segments[i].Width}, drw.Dpix()));
    };
    for (size_t first = 0, end = 0; first < segments.size(); first = end) {
        double lineWidth = 0, ascent = 0, descent = 0;
        // Segments with the same bY form one line. Its greatest ascent sets a common baseline:
        // ascents of 20 and 30 under a top of 100 both stand on 130.
        for (end = first; end < segments.size() && segments[end].bY == segments[first].bY; ++end) {
            lineWidth += width(end);
            ascent = std::max(ascent, std::abs(font(end).Ascent()));
            descent = std::max(descent, std::abs(font(end).Descent()));
        }
        const double start = RichLineStart(segments[first].HorzAlign, available, lineWidth);
        const double top = fOwner->GetDrawValue(segments[first].bY, drw.Dpiy());
        double x = start;
        for (size_t i = first; i < end; ++i) {
            placed[i] = {x, width(i), top, top + ascent, ascent + descent, start};
            x += placed[i].width;
        }
    }
    return placed;
}

void TQDXRichText::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const bool round = GetRadio() != 0;
    DrawTextBox(
        drw, ScreenBox(*this, drw), {fFill, fBackColor, GetPenWidth(), fColor, GetDrawRadio()},
        round ? drw.GetDrawX(GetBaseRadio()) : 0, round ? drw.GetDrawY(GetBaseRadio()) : 0, false);
    if (IsData() && drw.State() == TQDXDrawState::dsLabel)
        DrawData(drw, GetRefX(1) * drw.MMyToPto() + drw.DSX(),
                 GetRefY(1) * drw.MMyToPto() + drw.DSY());
    // The box and the data marker are drawn by now, so an item without text still shows them.
    // Leaving before save() also keeps save and restore paired.
    if (fText.isEmpty() || DrawSegments().empty()) return;

    QPainter& canvas = *drw.kC;
    canvas.save();
    const QPointF p1 = ScreenPoint(GetPoint(1), drw), p2 = ScreenPoint(GetPoint(2), drw);
    const auto pad = [&](int32_t aPadding, int32_t aDpi) {
        return static_cast<double>(fOwner->GetDrawValue(int64_t{aPadding}, aDpi));
    };
    const int32_t dx = drw.Dpix(), dy = drw.Dpiy();
    // Moves the origin to the corner where the turned text begins, such as point 1 at ag0 and
    // point 2 at ag180. This comes before TurnCanvas, so the offsets run along the screen's axes
    // and not the text's.
    switch (fAngle) {
    case ag0:
        canvas.translate(p1.x() + pad(fPaddingX, dx), p1.y() + pad(fPaddingY, dy));
        break;
    case ag90:
        canvas.translate(p1.x() + pad(fPaddingY, dx), p2.y() - pad(fPaddingX, dy));
        break;
    case ag180:
        canvas.translate(p2.x() - pad(fPaddingX, dx), p2.y() - pad(fPaddingY, dy));
        break;
    case ag270:
        canvas.translate(p2.x() - pad(fPaddingY, dx), p1.y() + pad(fPaddingX, dy));
        break;
    }
    TurnCanvas(canvas, fAngle);
    double width = 0, height = 0;
    ScreenTextArea(drw, width, height);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // Set after the turn, so it follows the text's direction. It cuts off words wider than the
    // area, which the layout leaves whole, and keeps within any clip already set.
    canvas.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);

    // The fonts come first, since PlaceSegments needs their ascents and descents to find each
    // line's baseline.
    const std::vector<TScreenFont> fonts = ScreenFonts(drw);
    const std::vector<TPlacedSegment> placed = PlaceSegments(drw, fonts);
    DrawRuns(drw, fonts, placed);

    const bool textAction =
        TAct::fCurAction == TQDXEdAction::eaEdText || TAct::fCurAction == TQDXEdAction::eaRichText;
    // Selection and caret use the same turned and clipped canvas as the text, so they must be
    // drawn before restore(). Equal ends mean nothing is selected.
    if (textAction && State() == TQDXItemState::isSelected && fOwner->GetEditable()) {
        if (drw.aSelStart != drw.aSelEnd) DrawSelectionHighlight(drw, drw.aSelStart, drw.aSelEnd);
        if (drw.aFocused) DrawCaretAtPosition(drw, drw.aPos);
    }
    canvas.restore();
}

void TQDXRichText::DrawRuns(TQDXDraw& drw, const std::vector<TScreenFont>& aFonts,
                            const std::vector<TPlacedSegment>& aPlaced) {
    QPainter& canvas = *drw.kC;
    TQDXPaint& paint = drw.kP;
    const TRichTextDrawSegments& segments = DrawSegments();
    for (size_t i = 0; i < segments.size(); ++i) {
        const TRichTextDrawSegment& segment = segments[i];
        const TRichTextFormat format = FormatOf(segment);
        const TScreenFont& font = aFonts[static_cast<size_t>(segment.FormatIdx)];
        const TPlacedSegment& at = aPlaced[i];
        const double ascent = font.Ascent(), descent = font.Descent();
        const double left = at.x, right = at.x + at.width;
        paint.fIntervals.clear();
        paint.fAntiAlias = true;
        paint.fStyle = TPaintStyle::psFill;
        // Zero and opaque white count as no background, so the item's own fill shows through
        // behind such runs.
        if (format.BackColor != 0 && format.BackColor != 0xFFFFFFFF) {
            paint.fColor = format.BackColor;
            paint.Apply(canvas);
            DrawRectInView(canvas, QRectF(QPointF(left, at.baseline - ascent),
                                          QPointF(right, at.baseline + descent)));
        }
        paint.fColor = format.FontColor;
        if (format.Underline || format.Strikeout) {
            // Where and how thick the printer's font draws its rules.
            paint.fStrokeWidth = static_cast<float>(font.LineWidth());
            paint.fStyle = TPaintStyle::psStroke;
            paint.fCap = Qt::FlatCap;
            paint.Apply(canvas);
            const auto rule = [&](double y) {
                DrawLineInView(canvas, QPointF(left, y), QPointF(right, y));
            };
            if (format.Underline) rule(at.baseline + font.UnderlinePos());
            if (format.Strikeout) rule(at.baseline - font.StrikeOutPos());
            // Back to filling for the text, as the rules switched the shared paint to stroking.
            paint.fStyle = TPaintStyle::psFill;
        }
        paint.Apply(canvas);
        // QPainter takes the colour of text from its pen, so the pen is set after Apply, just
        // before the text is drawn.
        canvas.setPen(QColor::fromRgba(format.FontColor));
        // Blank segments have no glyphs to draw, but they have had their background and rules
        // above, which keeps an underline unbroken between words.
        if (!segment.Text.trimmed().isEmpty())
            font.DrawAtTop(canvas, segment.Text, left, at.baseline - ascent);
    }
}

} // namespace qdx::vcl
