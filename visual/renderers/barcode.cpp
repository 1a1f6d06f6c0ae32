/*
 * Draws a barcode from the encoding stored in the item and prints it from one made for the value
 * of the label at hand. CalcValues refreshes the font metrics and the design encoding that Draw
 * shows, with a cross in place of a code that is not valid. Print still takes the font ratio from
 * the item but keeps its own bars in fPrinted, reused from label to label until the value or a
 * setting they depend on changes. On both devices the background goes down before the bars.
 */
#include "visual/renderers/barcode.h"

#include "runtime/core/cp1252.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "visual/render/barcode_draw.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/line_types.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"

#include <QPainter>
#include <exception>

namespace qdx::vcl {

namespace {

QRectF ScreenBounds(const TQDXRect& b, const TQDXDraw& drw) {
    return QRectF(
        QPointF(DrawFromBaseX(b.Left, drw) + drw.DSX(), DrawFromBaseY(b.Top, drw) + drw.DSY()),
        QPointF(DrawFromBaseX(b.Right, drw) + drw.DSX(), DrawFromBaseY(b.Bottom, drw) + drw.DSY()));
}

} // namespace

void TQDXBarcode::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    // In other modes the metrics and the encoding stay as they were.
    if (aMode != 1 && aMode != 2) return;
    TQDXCalc::FontSettings(fFontName, fFontHeight, false, false, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    EncodeCode();
}

void TQDXBarcode::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseBarcode::ReadData(aVersion, aReader, aReadType);
    // Of the read types only a paste encodes here, and it does so before UpdatePoints, which runs
    // for every type.
    if (aReadType == TQDXReadType::rdPaste) CalcValues(2);
    UpdatePoints();
}

void TQDXBarcode::DrawInvalid(TQDXDraw& drw) {
    drw.kP.fColor = 0xFFFF0000;
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(0.1f, drw);
    drw.kP.fStyle = TPaintStyle::psStroke;
    AdjustLineType(drw, TQDLineType::ii0505, State());
    drw.kP.fAntiAlias = true;
    drw.kP.Apply(*drw.kC);
    const QRectF box = ScreenBounds(fBoundsRect, drw);
    DrawLineInView(*drw.kC, box.topLeft(), box.bottomRight());
    DrawLineInView(*drw.kC, box.topRight(), box.bottomLeft());
}

void TQDXBarcode::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    if (!fIsValid) {
        DrawInvalid(drw);
        return;
    }
    if (fFill) {
        // kP carries over from what was drawn before, so dashes left by another item's line are
        // cleared before the fill.
        drw.kP.fIntervals.clear();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.fAntiAlias = true;
        drw.kP.fColor = fBackColor;
        drw.kP.Apply(*drw.kC);
        DrawRectInView(*drw.kC, ScreenBounds(fBoundsRect, drw));
    }
    DrawBarcode(drw, *this, GetPoint(1), fColor, fBoundsRect.Right - fBoundsRect.Left,
                fBoundsRect.Bottom - fBoundsRect.Top, fRatio);
    if (aIsData && drw.State() == TQDXDrawState::dsLabel)
        DrawData(drw, fOwner->GetDrawValue(GetRefX(1), drw.Dpix()) + drw.DSX(),
                 fOwner->GetDrawValue(GetRefY(1), drw.Dpiy()) + drw.DSY());
}

void TQDXBarcode::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // A value that fails to encode costs this label its barcode, never the print job.
    try {
        PrintValue(drw);
    } catch (const std::exception&) {
    }
}

void TQDXBarcode::PrintValue(TQDXDraw& drw) {
    // A value from a record is turned into the single-byte code page the encoder is given; a fixed
    // one uses the item's stored code as it is.
    const QByteArray code = FromRecord() ? StringToCp1252(Shown(QString())) : fCode;
    // Whatever the encoding or the width below reads must be in the key, or a change to it would
    // print the old bars. Padding, colours and angle are left out because they are applied anew on
    // each print.
    const TPrintKey key{code,        fCodeType, fCheckSum, fIgnoreParentheses,
                        fShowNumber, fBarWidth, fFactor};
    if (!fPrinted || !(fPrinted->fKey == key)) {
        // Emptied first, so that an exception while encoding leaves no bars of an earlier value
        // behind, and the next label tries again.
        fPrinted.reset();
        TPrintedBars bars;
        bars.fKey = key;
        bars.fValid = TBarcode::IsValidCode(code, fCodeType, fCheckSum, fIgnoreParentheses);
        if (bars.fValid) {
            QByteArray digitCtrl;
            TQDX128AutoType plan = TQDX128AutoType::at128None;
            bars.fPrepared = TBarcode::PrepareBarcode(code, fCodeType, fCheckSum,
                                                      fIgnoreParentheses, false, digitCtrl, plan);
            // The three steps feed one another: preparing the code yields the text and the plan
            // the pattern is built from, and the width is taken from the pattern.
            bars.fPattern =
                TBarcode::FillBarPattern(bars.fPrepared, fCodeType, plan, fShowNumber, fCheckSum);
            bars.fWidth = TBarcode::BarCodeWidth(bars.fPattern, fBarWidth, fFactor, true);
        }
        fPrinted = std::move(bars);
    }
    // A refused value is remembered too, so repeats are not checked again. It prints nothing,
    // neither background nor the cross the screen shows.
    if (!fPrinted->fValid) return;
    const QByteArray& prepared = fPrinted->fPrepared;
    const QByteArray& pattern = fPrinted->fPattern;
    // Measured locally: the item's own width stays the design symbol's.
    const int64_t width =
        (static_cast<int64_t>(fPrinted->fWidth) + 2LL * fPaddingX) * drw.DrawScale();
    if (fFill) {
        // Bars 10 high with padding 1 and a number 3 high give a background of 10 + 2 + 3 = 15.
        float mm = GetBarHeight() + 2 * GetPaddingY();
        if (fShowNumber) mm += GetFontHeight();
        const QPointF a = PrintPoint(GetPoint(1), drw);
        TRectF back{static_cast<float>(a.x()), static_cast<float>(a.y()),
                    static_cast<float>(a.x() + PrintFromBaseX(width, drw)),
                    static_cast<float>(a.y()) + GetDrawValue(mm, drw.Dpiy())};
        // The rectangle is built with its top left corner at point 1, and only then adjusted for
        // the alignment and angle.
        AdjustRect(back, fHorzAlign, TQDXVertAlign::vaTop, fAngle);
        FillRectInView(*drw.aG,
                       QRectF(QPointF(back.Left, back.Top), QPointF(back.Right, back.Bottom)),
                       QColor::fromRgba(AlphaColorToGPColor(fBackColor)));
    }
    PrintBarcode(drw, *this, GetPoint(1), fColor, static_cast<int32_t>(width), 0, fRatio, prepared,
                 pattern, &fDigits);
}

} // namespace qdx::vcl
