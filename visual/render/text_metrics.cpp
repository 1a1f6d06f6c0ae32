/*
 * Keeps a current font for each thread and measures and wraps text with it. FontSettings has to
 * run first: it puts the font, its em and its line height into the shared state that CalcTxtSize
 * and CalcTxtPts then read. BitmapFontSettings fills a separate font in the same state for
 * CalcBitmapTxtPts, so neither replaces the other. Both wraps store lines during a walk and move
 * them for vertical alignment afterwards.
 */
#include "visual/render/text_metrics.h"

#include "runtime/core/units.h"
#include "visual/render/calc_state.h"
#include "visual/render/text_walk.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qdx::vcl {

using namespace detail;

namespace detail {

TCalcState& CalcState() {
    thread_local TCalcState state;
    return state;
}

int32_t TCalcState::Width(const QString& aText) const {
    if (!fMetrics) return 0;
    return ClampToInt32(RoundHalfEven(fMetrics->Width(aText, fEm)));
}

int32_t TCalcState::BitmapWidth(const QString& aText) const {
    if (!fBitmap || aText.isEmpty()) return 0;
    return ClampToInt32(RoundHalfEven(fBitmap->horizontalAdvance(aText)) * 10);
}

} // namespace detail

namespace {

// Makes the font current unless it already is; true when a new font was made.
void MakeCurrent(TCalcState& s, const QString& aFont, int32_t fHeight, bool fB, bool fI) {
    if (fHeight == s.fHe && fB == s.fBld && fI == s.fItl && aFont == s.fName) return;
    s.fMetrics = std::make_unique<TScaledMetrics>(aFont, fB, fI);
    ++s.fMade;
    const double cell = s.fMetrics->RefCell();
    // Scales the em so that ascent plus descent fill fHeight: if RefCell is 1.25 times RefEm, the
    // ratio is 0.8 and a height of 200 gives an em of 160. A cell of 0 cannot be divided by and
    // takes a ratio of 1.
    s.fRat = cell > 0 ? RefEm / cell : 1.0;
    s.fLh = fHeight;
    s.fEm = fHeight * s.fRat;
    s.fAsc = static_cast<int32_t>(RoundHalfEven(s.fMetrics->Ascent(s.fEm)));
    s.fDes = static_cast<int32_t>(RoundHalfEven(s.fMetrics->Descent(s.fEm)));
    // The cache key is written last, so if building the font throws, the old key still goes with
    // the old font.
    s.fHe = fHeight;
    s.fBld = fB;
    s.fItl = fI;
    s.fName = aFont;
}

} // namespace

// Clears the key and the stored metrics but not the font object or its em, so Width goes on with
// the old font until the next FontSettings, where any non-zero height misses the cache.
void TQDXCalc::Reset() {
    TCalcState& s = CalcState();
    s.fName.clear();
    s.fHe = 0;
    s.fBld = s.fItl = false;
    s.fAsc = s.fDes = s.fUnd = 0;
}

void TQDXCalc::FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc,
                            int32_t& oDes, int32_t& oUnd, int32_t& oLh, double& oRatio) {
    TCalcState& s = CalcState();
    MakeCurrent(s, aFont, fHeight, fB, fI);
    // Fonts made here are never underlined.
    s.fUnd = 0;
    oAsc = s.fAsc;
    oDes = s.fDes;
    oUnd = s.fUnd;
    oLh = s.fLh;
    oRatio = s.fRat;
}

void TQDXCalc::FontSettings(const QString& aTxt, const QString& aFont, int32_t fHeight, bool fB,
                            bool fI, int32_t& oAsc, int32_t& oDes, int32_t& oWid, double& oRatio) {
    TCalcState& s = CalcState();
    MakeCurrent(s, aFont, fHeight, fB, fI);
    oAsc = s.fAsc;
    oDes = s.fDes;
    oRatio = s.fRat;
    oWid = s.Width(aTxt);
}

int32_t TQDXCalc::CalcTxtSize(const QString& txt) {
    return CalcState().Width(txt);
}

// Reset leaves this count alone, and fonts made by BitmapFontSettings are not in it.
int32_t TQDXCalc::FontsMade() {
    return CalcState().fMade;
}

int32_t TQDXCalc::CalcTxtPts(const QString& txt, const TQDXDraw*, TxtLines& fTxt, int32_t mWidth,
                             int32_t mHeight, int32_t aPadH, int32_t aPadV, TQDXHorzAlign hAlign,
                             TQDXVertAlign vAlign, float Inter) {
    fTxt.clear();
    if (txt.isEmpty()) return 0;
    const TCalcState& s = CalcState();
    const int64_t lh = LineHeight(s.fLh, Inter);
    // A document may store any padding: one beyond half a kilometre lays out no text, and the
    // room between the paddings is found in 64 bits.
    constexpr int32_t kPadLimit = 1 << 29;
    if (std::max(std::abs(int64_t{aPadH}), std::abs(int64_t{aPadV})) > kPadLimit) return mHeight;
    const int64_t room = int64_t{mWidth} - 2 * int64_t{aPadH};
    // A width of 1000 with paddings of 100 leaves 800. A negative room, or one past 32 bits, falls
    // back to the whole width.
    const int32_t avail = room < 0 || room > std::numeric_limits<int32_t>::max()
                              ? mWidth
                              : static_cast<int32_t>(room);

    TParagraphWalk<int64_t> walk;
    walk.Width = [&s](const QString& aText) { return s.Width(aText); };
    // With a height of 1000, lines of 200 and a padding of 50 the last top allowed is 750. A
    // height of 0 or less sets no limit.
    walk.Full = [&](int64_t aY) { return mHeight > 0 && aY > mHeight - lh - aPadV; };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, int64_t aY) {
        const int64_t w = s.Width(aLine);
        int64_t x = aPadH;
        if (hAlign == TQDXHorzAlign::haCenter) x = (mWidth - w) / 2;
        if (hAlign == TQDXHorzAlign::haRight) x = mWidth - w - aPadH;
        fTxt.push_back(
            {static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst), x, aY});
    };
    walk.fY = aPadV;
    walk.fLineHeight = lh;
    walk.fAvail = avail;
    const TWalkEnd end = walk.Run(txt);
    if (end == TWalkEnd::weTooWide) return 0;

    if (mHeight > 0 && !fTxt.empty() && end == TWalkEnd::weDone && vAlign != TQDXVertAlign::vaTop) {
        const int64_t asc = s.fAsc, des = s.fDes;
        const int64_t h = asc + des > 0 ? asc + des : lh;
        const int64_t total = static_cast<int64_t>(fTxt.size() - 1) * lh + h;
        int64_t top = aPadV;
        if (vAlign == TQDXVertAlign::vaCenter) {
            const int64_t free = mHeight - 2 * int64_t{aPadV} - total;
            if (free > 0) top = free / 2 + aPadV;
        } else {
            top = std::max(mHeight - aPadV - total, int64_t{aPadV});
        }
        for (size_t k = 0; k < fTxt.size(); ++k)
            fTxt[k].bY = top + static_cast<int64_t>(k) * lh;
    }
    // fY began at the top padding, so one line and aPadV more give the height with both paddings.
    return mHeight != 0 ? mHeight : ClampToInt32(walk.fY + lh + aPadV);
}

void TQDXCalc::BitmapFontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                                  int32_t& oAsc, int32_t& oDes, int32_t& oUnd) {
    TCalcState& s = CalcState();
    // The division truncates: 125 gives 12 pixels, and CalcBitmapTxtPts then steps its lines by
    // 120.
    s.fBitmapHeight = fHeight / 10;
    s.fBitmap = std::make_unique<QFontMetricsF>(
        MeasureFont(aFont, fB, fI, std::abs(s.fBitmapHeight), true));
    oAsc = static_cast<int32_t>(RoundHalfEven(s.fBitmap->ascent())) * 10;
    oDes = static_cast<int32_t>(RoundHalfEven(s.fBitmap->descent())) * 10;
    oUnd = 0;
}

int32_t TQDXCalc::CalcBitmapTxtPts(const QString& txt, const TQDXDraw*, TxtLines& fTxt,
                                   int32_t mWidth, int32_t mHeight, int32_t PadH, int32_t PadV,
                                   TQDXHorzAlign hAlign, TQDXVertAlign vAlign) {
    fTxt.clear();
    if (txt.isEmpty()) return 0;
    const TCalcState& s = CalcState();
    const int64_t lh = 10 * std::abs(int64_t{s.fBitmapHeight});

    TBoxWalk<int64_t> walk;
    walk.Width = [&s](const QString& aText) { return s.BitmapWidth(aText); };
    walk.Avail = [mWidth](int64_t) { return mWidth; };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, int64_t aY) {
        const int64_t x = AlignX<int64_t>(hAlign, mWidth, s.BitmapWidth(aLine), PadH);
        fTxt.push_back(
            {static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst), x, aY + PadV});
    };
    walk.fLineHeight = lh;
    walk.fHeight = mHeight;
    walk.fPadV = PadV;
    if (walk.Run(txt) == TWalkEnd::weTooWide) return 0;

    // Place has already added PadV, and centring adds half the free height to that: two lines of
    // 200 in a height of 1000 with a padding of 50 move from 50 and 250 to 300 and 500.
    AlignBoxLines(fTxt, mHeight, lh, PadV, vAlign);
    return mHeight != 0 ? mHeight : ClampToInt32(walk.fY + lh);
}

} // namespace qdx::vcl
