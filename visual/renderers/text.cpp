/*
 * Measures, paints and prints one text item. CalcValues stores the font metrics and the width of
 * the text, then updates the bounds; Draw paints the box from those bounds and renews the width
 * itself while the item is being typed in. The box goes down before the glyphs, which are painted
 * in a moved and turned coordinate system whose origin is the top left of the text. Print does not
 * use the stored width or bounds: it measures Shown(fText) with the printer font, where the other
 * two work on dText.
 */
#include "visual/renderers/text.h"

#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "visual/render/data_marker.h"
#include "visual/render/print_text.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/text_box.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace qdx::vcl {

void TQDXText::MeasureFont() {
    TQDXCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fHeight, fRatio);
}

void TQDXText::CalcValues(int16_t aMode) {
    TQDXBaseItem::CalcValues(aMode);
    MeasureFont();
    // CalcTxtSize gets no font argument, so it has to follow MeasureFont, which passes this item's
    // font to TQDXCalc. The bounds are updated last so that they see the scaled width: a measured
    // 100 at fScaleX 1.5 is stored as 150.
    fWidth = TQDXCalc::CalcTxtSize(dText);
    if (fScaleX != 1) fWidth = static_cast<int32_t>(RoundHalfEven(fScaleX * fWidth));
    UpdateBounds();
}

bool TQDXText::EditedInPlace(const TQDXDraw& drw) const {
    // Only the editor draws the text being typed; a preview or an export of the same label
    // draws it in every label as it stands.
    const bool editor =
        drw.State() == TQDXDrawState::dsLabel || drw.State() == TQDXDrawState::dsEdit;
    const bool textAction =
        TAct::fCurAction == TQDXEdAction::eaText || TAct::fCurAction == TQDXEdAction::eaEdText;
    // The current action is shared by all items, so it cannot tell by itself which text is being
    // typed; the selection picks the item.
    return editor && textAction && State() == TQDXItemState::isSelected && fOwner->GetEditable();
}

void TQDXText::DrawBox(TQDXDraw& drw) {
    const TQDXRect b = fBoundsRect;
    const QRectF box(
        QPointF(DrawFromBaseX(b.Left, drw) + drw.DSX(), DrawFromBaseY(b.Top, drw) + drw.DSY()),
        QPointF(DrawFromBaseX(b.Right, drw) + drw.DSX(), DrawFromBaseY(b.Bottom, drw) + drw.DSY()));
    // A radius of 0 skips the conversion. Otherwise each axis uses its own resolution, so rx and
    // ry differ where Dpix and Dpiy do.
    const bool round = GetRadio() != 0;
    const double rx = round ? fOwner->GetDrawValue(GetRadio(), drw.Dpix()) : 0;
    const double ry = round ? fOwner->GetDrawValue(GetRadio(), drw.Dpiy()) : 0;
    DrawTextBox(drw, box, {fFill, fBackColor, GetPenWidth(), fColor, GetRadio()}, rx, ry, true);
}

void TQDXText::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const TScreenFont font(fKeptShape, fFontName, fBold, fItalic,
                           GetFontHeight() * drw.MMyToPto() * fRatio, fScaleX);
    const double A = font.Ascent(), D = font.Descent();
    // Each draw replaces the ascent and descent left by MeasureFont with those of the screen font,
    // converted from pixels to base units.
    fAscent = drw.BaseValueY(static_cast<float>(A));
    fDescent = drw.BaseValueY(static_cast<float>(D));
    const auto w = static_cast<float>(font.Width(dText));
    const auto H = static_cast<float>(A + D);
    const float padX = fOwner->GetDrawValue(GetPaddingX(), drw.Dpix());
    const float padY = fOwner->GetDrawValue(GetPaddingY(), drw.Dpiy());
    const TQDXPto& p1 = GetPoint(1);
    const bool editing = EditedInPlace(drw);
    float x = 0, y = 0;
    if (editing) {
        fChanged = true;
        si.setHeight(static_cast<int>(std::abs(std::lround(A)) + std::abs(std::lround(D))));
        const bool before = !drw.aTxt.isEmpty() && drw.aPos > 0;
        // The caret stands after the first aPos characters: with aTxt "Hello" and aPos 2 its
        // distance is the width of "He". Empty text or position 0 puts it at the text start.
        si.setWidth(before ? static_cast<int>(RoundHalfEven(font.Width(drw.aTxt.left(drw.aPos))))
                           : 0);
        DrawTxtPos(x, y, p1.DrawX(drw), p1.DrawY(drw), padX, padY, w, H, fHorzAlign, fVertAlign,
                   fAngle);
        // Laid out again only when the width it draws differs from the one it holds: every pass
        // and every measure of its drawing would report a change of the item otherwise.
        const auto width = drw.BaseValueX(w);
        if (width != fWidth || fHeight == 0) {
            fWidth = width;
            // A zero height means the font metrics were not loaded yet, and the bounds need them
            // first.
            if (fHeight == 0) MeasureFont();
            UpdateBounds();
        }
        fChanged = false;
    } else {
        DrawTxtPos(x, y, p1.DrawX(drw) + drw.DSX(), p1.DrawY(drw) + drw.DSY(), padX, padY, w, H,
                   fHorzAlign, fVertAlign, fAngle);
    }
    DrawBox(drw);
    if (!editing && IsData() && drw.State() == TQDXDrawState::dsLabel)
        DrawData(drw, GetRefX(1) * drw.MMyToPto() + drw.DSX(),
                 GetRefY(1) * drw.MMyToPto() + drw.DSY());

    // Only the transform, the anti-aliasing and, when set, the clip change below, and each is put
    // back as it was: cheaper than saving and restoring the painter's whole state for every
    // text. Pen and brush stay as the paint left them; every drawing applies its own.
    QPainter& canvas = *drw.kC;
    const QTransform was = canvas.worldTransform();
    const bool smooth = canvas.testRenderHint(QPainter::Antialiasing);
    QTransform at = was;
    // Moving before turning makes the text rotate about its own corner (x, y). From here on,
    // coordinates run from 0 to w along the text and from 0 to H down it.
    at.translate(x, y);
    TurnTransform(at, fAngle);
    canvas.setWorldTransform(at);
    drw.kP.fColor = fFontColor;
    // kP belongs to the draw object, so intervals set by an earlier drawing would carry over to
    // the underline.
    drw.kP.fIntervals.clear();
    if (fUnderline) {
        const double u = H - std::abs(fPosUnderline);
        drw.kP.fCap = Qt::FlatCap;
        drw.kP.fStrokeWidth = 1;
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fAntiAlias = false;
        drw.kP.Apply(canvas);
        DrawLineInView(canvas, QPointF(0, u), QPointF(w, u));
    } else {
        drw.kP.fAntiAlias = true;
    }
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.ApplyGlyphs(canvas);
    const bool clip = !editing && drw.State() == TQDXDrawState::dsLabel && DispWidthLimited();
    if (clip) {
        // The visible window of width d lies where the alignment holds the text. With w 100 and d
        // 60 it starts at 40 for right alignment, at 20 for centred text and at 0 for left.
        const double d = fOwner->GetDrawValue(static_cast<int64_t>(fDispWidth), drw.Dpix());
        double left = 0;
        if (fHorzAlign == TQDXHorzAlign::haRight)
            left = w - d;
        else if (fHorzAlign != TQDXHorzAlign::haLeft)
            left = (w - d) / 2;
        canvas.save();
        // Set under the turned transform, so the window turns with the text. Only the width is
        // meant to cut: the height reaches from 2 * A above the top to well below the descent.
        // Intersecting keeps a narrower clip already on the canvas.
        canvas.setClipRect(QRectF(left, -2 * A, d, 4 * A + D), Qt::IntersectClip);
    }
    font.DrawAtTop(canvas, dText);
    if (clip) canvas.restore();
    // The caret uses the size put into si earlier in this pass and, still under the text's
    // transform, leans with it.
    if (editing && drw.aFocused) {
        drw.kP.fColor = 0xFFFF0000;
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fStrokeWidth = 1;
        drw.kP.Apply(canvas);
        DrawLineInView(canvas, QPointF(si.width(), 0), QPointF(si.width(), si.height()));
    }
    canvas.setWorldTransform(was);
    canvas.setRenderHint(QPainter::Antialiasing, smooth);
}

void TQDXText::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr && drw.aC == nullptr) return;
    const QString text = Shown(fText);
    const QFont font =
        PrintFont(drw, fFontName, GetFontHeight(), fRatio, fBold, fItalic, fUnderline);
    // Measured unscaled and then scaled, so tw is the width on paper: 200 at fScaleX 0.5 gives
    // 100.
    const auto tw = static_cast<int32_t>(RoundHalfEven(PrintTextWidth(drw, font, text) * fScaleX));
    const int32_t th = PrintTextHeight(drw, font);
    const TQDXDrawState state = drw.State();
    drw.ResetMatrix(state);
    const TQDXPto& p1 = GetPoint(1);
    const auto px = static_cast<int32_t>(p1.PrintX(drw)), py = static_cast<int32_t>(p1.PrintY(drw));
    const int32_t padX = fOwner->GetPrintValue(GetPaddingX(), drw.Dpix());
    const int32_t padY = fOwner->GetPrintValue(GetPaddingY(), drw.Dpiy());
    if (GetPenWidth() > 0 || fFill) {
        TQDXRect r{px, py, px + fOwner->GetPrintValue(2 * GetPaddingX(), drw.Dpix()) + tw,
                   py + fOwner->GetPrintValue(2 * GetPaddingY(), drw.Dpiy()) + th};
        // Until here the rectangle simply extends right and down from the item's point; this fits
        // it to the alignment and angle used for the text below.
        AdjustRect(r, fHorzAlign, fVertAlign, fAngle);
        const QRectF box(QPointF(double(r.Left + drw.DX()), double(r.Top + drw.DY())),
                         QPointF(double(r.Right + drw.DX()), double(r.Bottom + drw.DY())));
        PrintTextBox(drw, box, {fFill, fBackColor, GetPenWidth(), fColor, GetRadio()}, true);
    }
    int32_t x = 0, y = 0;
    PrintTxtPos(x, y, px, py, padX, padY, tw, th, fHorzAlign, fVertAlign, fAngle);
    if (fScaleX == 1) {
        PrintText(drw, font, fFontColor, drw.DX() + x, drw.DY() + y, text, Escapement(fAngle));
        return;
    }
    // The matrix carries both scale and position, so the text itself is printed at 0, 0; an offset
    // passed to PrintText would be scaled too. The reset afterwards keeps the scale from reaching
    // later items.
    drw.xM = QTransform(fScaleX, 0, 0, 1, drw.DX() + x, drw.DY() + y);
    PrintText(drw, font, fFontColor, 0, 0, text, Escapement(fAngle));
    drw.ResetMatrix(state);
}

} // namespace qdx::vcl
