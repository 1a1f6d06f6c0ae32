/*
 * Lays out, measures and draws text for callers that bring their own font or painter instead of
 * the font TQDXCalc keeps. The wrapping functions give a walk from text_walk.h their widths,
 * limits and line placement, run it, then adjust the stored tops for the vertical alignment. Lines
 * go into the caller's TxtLines, emptied first, as a 1-based start and a length. The drawing
 * functions leave wrapping and shortening to Qt.
 */
#include "visual/render/text_helpers.h"

#include "runtime/core/units.h"
#include "visual/render/draw.h"
#include "visual/render/fonts.h"
#include "visual/render/text_walk.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace qdx::vcl {

using namespace detail;

namespace {

int32_t Round32(double aValue) {
    return static_cast<int32_t>(RoundHalfEven(aValue));
}

// This box pads right-aligned lines only.
TQDXHorzAlign LeftAtEdge(TQDXHorzAlign hAlign) {
    // AlignX returns 0 for haJustify and the padding for haLeft, so the swap puts left-aligned
    // lines at x 0 while right-aligned ones still end at the padding.
    return hAlign == TQDXHorzAlign::haLeft ? TQDXHorzAlign::haJustify : hAlign;
}

// Without a primary screen 96 is used, which leaves the em in CalcTxtPts equal to fHeight.
double ScreenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

struct TSize {
    int32_t fWid, fAsc, fDes;
};

TSize Measure(const QString& aTxt, const QString& aFont, bool fB, bool fI, double aEm) {
    const TScaledMetrics metrics(aFont, fB, fI);
    return {Round32(metrics.Width(aTxt, aEm)), Round32(metrics.Ascent(aEm)),
            Round32(metrics.Descent(aEm))};
}

} // namespace

int32_t PrintTxtPoints(const QString& txt, const TQDXDraw& drw, TxtLines& fTxt, int32_t aHeight,
                       int32_t aWidth, float aLineHeight, TQDXHorzAlign hAlign,
                       TQDXVertAlign vAlign, bool aNoVAlign) {
    fTxt.clear();
    if (txt.isEmpty() || drw.aC == nullptr) return 0;
    const QFontMetricsF metrics(drw.aC->font(), drw.aC->device());
    const auto width = [&metrics](const QString& aText) {
        return aText.isEmpty() ? 0 : Round32(metrics.horizontalAdvance(aText));
    };
    // The lowest top at which a whole line still fits: a height of 100 and lines of 30 give 70, so
    // lines go at 0, 30 and 60.
    const float limit = static_cast<float>(aHeight) - aLineHeight;
    int32_t result = 0;

    TParagraphWalk<float> walk;
    walk.Width = [&width](const QString& aText) { return static_cast<float>(width(aText)); };
    walk.Full = [limit](float aY) { return aY > limit; };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, float aY) {
        const int32_t x = AlignX(hAlign, aWidth, width(aLine), 0);
        fTxt.push_back({static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst), x,
                        Round32(aY)});
        result = Round32(aY + aLineHeight);
    };
    walk.fLineHeight = aLineHeight;
    walk.fAvail = static_cast<float>(aWidth);
    const TWalkEnd end = walk.Run(txt);
    // Text that overflows or meets a word too wide keeps the tops from the walk, and the result is
    // the bottom of the last line placed, or 0 if there was none.
    if (end == TWalkEnd::weTooWide || aNoVAlign || end == TWalkEnd::weOverflow || fTxt.empty())
        return result;

    const auto n = static_cast<int32_t>(fTxt.size());
    // Two lines of 30 in a height of 100 go to 20 and 50 when centred, and to 40 and 70 at the
    // bottom. The result stays 60, since it was taken before the shift.
    if (vAlign == TQDXVertAlign::vaCenter) {
        const float free = static_cast<float>(aHeight) - static_cast<float>(n) * aLineHeight;
        if (free > 0)
            for (int32_t j = 0; j < n; ++j)
                fTxt[j].bY = Trunc(static_cast<double>(j) * aLineHeight + free / 2);
    } else if (vAlign == TQDXVertAlign::vaBottom) {
        float y = limit;
        for (int32_t j = n - 1; j >= 0; --j, y -= aLineHeight)
            fTxt[j].bY = Trunc(std::max(y, 0.0f));
    }
    return result;
}

int32_t DrawTextRect(QPainter& Canvas, const QRect& R, const QString& Text, TQDXHorzAlign hAlign,
                     TQDXVertAlign vAlign, bool aDraw, bool aGrow) {
    int flags = Qt::TextWordWrap | Qt::AlignTop;
    if (hAlign == TQDXHorzAlign::haCenter || hAlign == TQDXHorzAlign::haJustify)
        flags |= Qt::AlignHCenter;
    else if (hAlign == TQDXHorzAlign::haRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    const QRect measured = Canvas.boundingRect(QRect(R.left(), R.top(), R.width(), 0), flags, Text);
    QRect r(R.left(), R.top(), R.width(), measured.height());
    // Shorter text moves down inside R: a text of 40 in a height of 100 moves 30 when centred and
    // 60 at the bottom. Taller text has its rectangle cut at R's bottom unless aGrow is set, and
    // the returned height follows that.
    if (r.bottom() < R.bottom()) {
        const int diff = R.bottom() - r.bottom();
        if (vAlign == TQDXVertAlign::vaCenter) r.translate(0, diff / 2);
        if (vAlign == TQDXVertAlign::vaBottom) r.translate(0, diff);
    } else if (!aGrow) {
        r.setBottom(R.bottom());
    }
    if (aDraw) Canvas.drawText(r, flags, Text);
    return r.height();
}

int32_t DrawCenteredTextWithEllipsis(QPainter& Canvas, const QString& Text, const QRect& R) {
    const QFontMetrics metrics(Canvas.font(), Canvas.device());
    const QString shown = metrics.elidedText(Text, Qt::ElideRight, R.width());
    // R limits only the width: TextDontClip lets a font taller than R show in full, and the font's
    // height is returned whatever R's height is.
    Canvas.drawText(R, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
    return metrics.height();
}

float CalcTxtPoints(const QString& txt, const TQDXDraw& drw, const QFont& aFont, TxtLines& fTxt,
                    float aWidth, float aHeight, float aPadH, float aPadV, float aLineHeight,
                    TQDXHorzAlign hAlign, TQDXVertAlign vAlign) {
    fTxt.clear();
    if (txt.isEmpty() || drw.Dpix() == 0 || drw.Dpiy() == 0) return 0;
    const QFontMetricsF metrics(aFont);
    // 10 pixels at 254 dpi become 1000 base units. The test for a zero resolution above has to
    // stay ahead of these divisions.
    const auto toBaseX = [&drw](float aX) { return RoundHalfEven(aX * 25400.0 / drw.Dpix()); };
    const auto toBaseY = [&drw](float aY) { return RoundHalfEven(aY * 25400.0 / drw.Dpiy()); };

    TBoxWalk<float> walk;
    walk.Width = [&metrics](const QString& aText) {
        return static_cast<float>(metrics.horizontalAdvance(aText));
    };
    walk.Avail = [aWidth](float) { return aWidth; };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, float aY) {
        const float x = AlignX(hAlign, aWidth, walk.Width(aLine), aPadH);
        fTxt.push_back({static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst),
                        toBaseX(x), toBaseY(aY + aPadV)});
    };
    walk.fLineHeight = aLineHeight;
    walk.fHeight = aHeight;
    if (walk.Run(txt) == TWalkEnd::weTooWide) return 0;
    if (aHeight == 0) return walk.fY + aLineHeight;

    if (vAlign == TQDXVertAlign::vaCenter && aHeight > walk.fY + aLineHeight) {
        // fY is the top where the walk stopped, so one line height more is the bottom of the text:
        // two lines of 20 in a height of 100 leave 60 and move down 30.
        const int64_t shift = toBaseY((aHeight - walk.fY - aLineHeight) / 2);
        for (auto& line : fTxt)
            line.bY += shift;
    } else if (vAlign == TQDXVertAlign::vaBottom) {
        float y = aHeight - aLineHeight;
        for (auto line = fTxt.rbegin(); line != fTxt.rend(); ++line, y -= aLineHeight)
            line->bY = toBaseY(y);
    }
    return aHeight;
}

int32_t CalcTxtPts(const QString& txt, const QString& aFont, const TQDXDraw*, TxtLines& fTxt,
                   int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV, int32_t fHeight,
                   TQDXHorzAlign hAlign, TQDXVertAlign vAlign, bool fB, bool fI, int32_t& oAsc,
                   int32_t& oDes, int32_t& oUnd) {
    fTxt.clear();
    const TScaledMetrics metrics(aFont, fB, fI);
    // A height of 20 on a screen of 144 dpi gives an em of 30. The metrics are set before the
    // return for empty text, so callers get them even then.
    const double em = fHeight * ScreenDpiY() / 96.0;
    oAsc = Round32(metrics.Ascent(em));
    oDes = Round32(metrics.Descent(em));
    oUnd = 0;
    if (txt.isEmpty()) return 0;
    // Summed before rounding: 10.4, 3.4 and 0.4 give 14, where rounding each part first would give
    // 13.
    const int32_t lh = Round32(metrics.Ascent(em) + metrics.Descent(em) + metrics.Leading(em));
    const auto width = [&metrics, em](const QString& aText) {
        return Round32(metrics.Width(aText, em));
    };

    TBoxWalk<int64_t> walk;
    walk.Width = width;
    walk.Avail = [mWidth](int64_t) { return mWidth; };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, int64_t aY) {
        fTxt.push_back({static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst),
                        AlignX<int64_t>(LeftAtEdge(hAlign), mWidth, width(aLine), aPadH), aY});
    };
    walk.fLineHeight = lh;
    walk.fHeight = mHeight;
    walk.fPadV = aPadV;
    if (walk.Run(txt) == TWalkEnd::weTooWide) return 0;
    if (mHeight == 0) return ClampToInt32(walk.fY + lh);

    AlignBoxLines(fTxt, mHeight, lh, aPadV, vAlign);
    return mHeight;
}

void SizeBaseText(const QString& aTxt, const QString& aFont, bool fB, bool fI, int32_t fHeight,
                  int32_t& oWid, int32_t& oAsc, int32_t& oDes) {
    const TSize size = Measure(aTxt, aFont, fB, fI, fHeight);
    oWid = size.fWid;
    oAsc = size.fAsc;
    oDes = size.fDes;
}

void SizeText(const QString& aTxt, const QString& aFont, bool fB, bool fI, int32_t fHeight,
              int32_t& oWid, int32_t& oAsc, int32_t& oDes) {
    // The division drops the remainder, so 125 is measured at 12, and a width of 34.4 comes back
    // as 340.
    const TSize size = Measure(aTxt, aFont, fB, fI, fHeight / 10);
    oWid = size.fWid * 10;
    oAsc = size.fAsc * 10;
    oDes = size.fDes * 10;
}

} // namespace qdx::vcl
