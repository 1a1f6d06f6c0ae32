/*
 * Shows one item as a row of separately styled text runs, as a linear barcode or as a grid of
 * modules, chosen by fType. CalcValues measures the runs or prepares the code, and Draw paints
 * from those stored results: first the box from fBoundsRect, then the content. Print measures the
 * text or encodes the label's value again into locals, so the stored design stays as it was, and
 * sizes the box from that result. On screen runs and modules are turned with the canvas; on paper
 * their turned positions are worked out one by one.
 */
#include "visual/renderers/poly_text.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/datamatrix.h"
#include "runtime/items/qrcode.h"
#include "runtime/model/label.h"
#include "visual/render/barcode_draw.h"
#include "visual/render/colors.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/stroke_path.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/symbol_2d.h"
#include "visual/renderers/shared/text_box.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

// Dark modules as millimetre rectangles from the symbol's top-left corner, touching ones
// joined along their row.
std::vector<TRectF> PolyModuleMarks(const TQDXModuleGrid& aGrid, float aWidthMM, float aHeightMM) {
    // Modules are stored row by row, and only the value 1 makes a mark. The marks come in the unit
    // of the two sizes, which both callers scale by MMyToPto first. With a width of 0.5, columns 2
    // and 3 give 1.0 to 1.5 and 1.5 to 2.0, joined into 1.0 to 2.0.
    std::vector<TRectF> marks;
    for (int r = 0; r < aGrid.Rows; ++r)
        for (int c = 0; c < aGrid.Cols; ++c)
            if (aGrid.Modules.at(r * aGrid.Cols + c) == 1)
                marks.push_back(
                    {c * aWidthMM, r * aHeightMM, (c + 1) * aWidthMM, (r + 1) * aHeightMM});
    return JoinRuns(marks);
}

} // namespace

void TQDXPolyText::CalcValues(int16_t aMode) {
    TQDXBaseItem::CalcValues(aMode);
    if (fType == TQDXPolyType::poText) {
        CheckBarcode();
        for (const auto& run : fItems) {
            int32_t asc = 0, des = 0, und = 0, lh = 0;
            double ratio = 1;
            TQDXCalc::FontSettings(run->GetFontName(), run->GetBaseFontHeight(), run->GetBold(),
                                   run->GetItalic(), asc, des, und, lh, ratio);
            // CalcTxtSize is given no font, so it has to follow the FontSettings call of the same
            // run; swapped, a run would be measured in its predecessor's font.
            run->SetBaseSize(TQDXCalc::CalcTxtSize(run->GetResText()), asc, des, ratio);
        }
        UpdateBounds();
        return;
    }
    // Of these font values only fRatio outlives the call, for drawing and printing the barcode;
    // the locals just receive the rest. The module grids need no font and go straight to
    // PrepareCode.
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    if (fType == TQDXPolyType::poBarcode) {
        // The human-readable digits take the first run's font.
        const TQDXDataPoly* first = GetItem(1);
        if (first != nullptr)
            TQDXCalc::FontSettings(first->GetFontName(), first->GetBaseFontHeight(),
                                   first->GetBold(), first->GetItalic(), asc, des, und, lh, fRatio);
        else
            TQDXCalc::FontSettings(QStringLiteral("Arial"), 3000, false, false, asc, des, und, lh,
                                   fRatio);
    }
    PrepareCode();
}

// --- screen

void TQDXPolyText::DrawBox(TQDXDraw& drw) const {
    const TQDXRect& b = fBoundsRect;
    const QRectF box(
        QPointF(DrawFromBaseX(b.Left, drw) + drw.DSX(), DrawFromBaseY(b.Top, drw) + drw.DSY()),
        QPointF(DrawFromBaseX(b.Right, drw) + drw.DSX(), DrawFromBaseY(b.Bottom, drw) + drw.DSY()));
    const bool round = GetRadio() != 0;
    const double rx = round ? fOwner->GetDrawValue(GetRadio(), drw.Dpix()) : 0;
    const double ry = round ? fOwner->GetDrawValue(GetRadio(), drw.Dpiy()) : 0;
    const bool framed = GetPenWidth() > 0;
    const double stroke = framed ? BasePtoY(GetPenWidth(), drw) : 0;
    // Fill and frame share one inset, so the fill never shows outside the frame's outer edge; a
    // pen as wide as the box fills it, and the box moved in, turned over, is no place to fill.
    const TOutlineInside inside = OutlineInside(box, stroke);
    const QRectF inner = inside.fAlong;
    // The paint in drw is shared between drawing calls, so dashes left by an earlier one would
    // break up this frame.
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    if (fFill && !inside.fCovers) {
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.fColor = fBackColor;
        drw.kP.Apply(*drw.kC);
        DrawPathInView(*drw.kC, BoxPath(inner, rx, ry));
    }
    if (!framed) return;
    // A pen that covers the box leaves no line to stroke along, so the whole box, without the
    // inset, takes the frame colour.
    if (inside.fCovers) {
        FillCoveredBox(drw, fColor, BoxPath(box, rx, ry));
        return;
    }
    drw.kP.fStyle = TPaintStyle::psStroke;
    drw.kP.fColor = fColor;
    drw.kP.fStrokeWidth = static_cast<float>(stroke);
    drw.kP.Apply(*drw.kC);
    DrawStroked(*drw.kC, BoxPath(inner, rx, ry));
}

void TQDXPolyText::DrawRuns(TQDXDraw& drw) const {
    QPainter& canvas = *drw.kC;
    const float mm = drw.MMyToPto();
    const float padX = GetPaddingX() * mm, padY = GetPaddingY() * mm;
    const auto px = [&](int64_t aBase) { return DrawFromBaseX(aBase * drw.DrawScale(), drw); };
    const QPointF p1 = ScreenPoint(GetPoint(1), drw);
    float x = static_cast<float>(p1.x()), y = static_cast<float>(p1.y());
    // Moves x and y from the item's point to the start of the row. This needs the width of all
    // runs together, and it settles only the horizontal alignment; the vertical one follows for
    // each run below.
    DrawPolyPos(x, y, padX, padY, px(RunsWidth()), fHorzAlign, fAngle);
    canvas.save();
    canvas.translate(x, y);
    TurnCanvas(canvas, fAngle);
    drw.kP.fIntervals.clear();
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fAntiAlias = true;
    double along = 0;
    for (const auto& run : fItems) {
        const TScreenFont font(run->GetFontName(), run->GetBold(), run->GetItalic(),
                               run->GetFontHeight() * mm * run->GetRatio());
        const double h = DrawFromBaseY(int64_t(run->BaseHeight()) * drw.DrawScale(), drw);
        // Each run is lifted by its own height, so runs of different sizes line up by their tops,
        // middles or bottoms. With h = 40 and padY = 5 the offset is 0 for top, -25 for centre and
        // -50 for bottom.
        double top = 0;
        if (fVertAlign == TQDXVertAlign::vaCenter)
            top = -h / 2 - padY;
        else if (fVertAlign == TQDXVertAlign::vaBottom)
            top = -h - 2 * padY;
        drw.kP.fColor = run->GetFontColor();
        drw.kP.Apply(canvas);
        canvas.setPen(QColor::fromRgba(run->GetFontColor()));
        font.DrawAtTop(canvas, run->GetResText(), along, top);
        // The step is the width CalcValues stored, not one measured on this canvas. As the canvas
        // is already turned, adding to along is enough at each angle.
        along += px(run->BaseWidth());
    }
    canvas.restore();
}

void TQDXPolyText::DrawModules(TQDXDraw& drw) const {
    if (fGrid.Rows == 0 || fGrid.Modules.isEmpty()) return;
    QPainter& canvas = *drw.kC;
    const float mm = drw.MMyToPto();
    const TQDXRect& b = fBoundsRect;
    const QPointF p1 = ScreenPoint(GetPoint(1), drw);
    float x = 0, y = 0;
    DrawPos(x, y, static_cast<float>(p1.x()), static_cast<float>(p1.y()), GetPaddingX() * mm,
            GetPaddingY() * mm, DrawFromBaseX(b.Right, drw) - DrawFromBaseX(b.Left, drw),
            DrawFromBaseY(b.Bottom, drw) - DrawFromBaseY(b.Top, drw), fHorzAlign, fVertAlign,
            fAngle);
    drw.kP.fIntervals.clear();
    // Blended edges would leave pale lines between neighbouring rows of modules, so they are drawn
    // with hard edges.
    drw.kP.fAntiAlias = false;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fColor = fColor;
    drw.kP.Apply(canvas);
    canvas.save();
    canvas.translate(x, y);
    TurnCanvas(canvas, fAngle);
    for (const TRectF& m : PolyModuleMarks(fGrid, GetBarWidth() * mm, GetBarHeight() * mm))
        DrawRectInView(canvas, QRectF(QPointF(m.Left, m.Top), QPointF(m.Right, m.Bottom)));
    canvas.restore();
}

void TQDXPolyText::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    // The box goes first because its fill would cover the content. An invalid barcode or an empty
    // grid still leaves the box on screen.
    DrawBox(drw);
    switch (fType) {
    case TQDXPolyType::poText:
        DrawRuns(drw);
        break;
    case TQDXPolyType::poBarcode:
        if (fIsValid)
            DrawBarcode(drw, *this, GetPoint(1), fColor, fBoundsRect.Right - fBoundsRect.Left,
                        fBoundsRect.Bottom - fBoundsRect.Top, fRatio);
        break;
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
        DrawModules(drw);
        break;
    }
}

// --- paper

void TQDXPolyText::PrintBox(TQDXDraw& drw, const QRectF& aBox) const {
    const bool framed = GetPenWidth() > 0;
    if (!fFill && !framed) return;
    const double d = GetRadio() > 0 ? GetDrawRadio() * drw.MMyToPto() : 0;
    // Fill and frame share the screen's inset, so the frame stays inside the box on paper too.
    const double stroke = framed ? drw.DrawBasePtoX(GetPenWidth()) : 0;
    const TOutlineInside inside = OutlineInside(aBox, stroke);
    const QPainterPath path = BoxPath(inside.fAlong, d, d);
    if (fFill && !inside.fCovers)
        FillPathInView(*drw.aG, path, QColor::fromRgba(AlphaColorToGPColor(fBackColor)));
    if (!framed) return;
    if (inside.fCovers) {
        FillPathInView(*drw.aG, BoxPath(aBox, d, d), QColor::fromRgba(AlphaColorToGPColor(fColor)));
        return;
    }
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fColor)));
    drw.aP.setStyle(Qt::SolidLine);
    SetQPenWidth(drw.aP, stroke);
    StrokeAlike(*drw.aG, path, drw.aP);
}

void TQDXPolyText::PrintRuns(TQDXDraw& drw) const {
    const float mm = drw.MMyToPto();
    const float padX = GetPaddingX() * mm, padY = GetPaddingY() * mm;
    const auto pixels = [&](int64_t aBase) {
        return static_cast<float>(PrintFromBaseX(aBase * drw.DrawScale(), drw));
    };
    // The whole row is measured before anything is printed, since alignment depends on its full
    // size. Paddings of 10 and 5 with runs of 120 by 30 and 80 by 45 give a width of 220 and a
    // height of 55. Runs with valid data are measured in the printer's font, the others keep their
    // design width.
    float width = 2 * padX, height = 0;
    for (const auto& run : fItems) {
        height = std::max(height, pixels(run->BaseHeight()));
        if (run->HasValidData()) {
            const QFont font =
                PrintFont(drw, run->GetFontName(), run->GetFontHeight(), run->GetRatio(),
                          run->GetBold(), run->GetItalic(), run->GetUnderline());
            width += static_cast<float>(PrintTextWidth(drw, font, run->GetResText()));
        } else {
            width += pixels(run->BaseWidth());
        }
    }
    height += 2 * padY;
    const QPointF a = PrintPoint(GetPoint(1), drw);
    float sx = static_cast<float>(a.x()), sy = static_cast<float>(a.y());
    TRectF r{sx, sy, sx + width, sy + height};
    // Changes both the box r and the text start sx, sy, so rounding to whole pixels waits until
    // after it.
    AdjustRectPos(r, padX, padY, fHorzAlign, fVertAlign, fAngle, sx, sy);
    PrintBox(drw, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    auto x = static_cast<int32_t>(std::lround(sx)), y = static_cast<int32_t>(std::lround(sy));
    const auto boxHeight = static_cast<int32_t>(std::lround(height));
    for (const auto& run : fItems) {
        const QFont font = PrintFont(drw, run->GetFontName(), run->GetFontHeight(), run->GetRatio(),
                                     run->GetBold(), run->GetItalic(), run->GetUnderline());
        const QString text = run->GetResText();
        auto h = static_cast<int32_t>(std::lround(pixels(run->BaseHeight())));
        // A centred run moves by half its height, 45 pixels giving 22 in whole numbers. The move
        // goes towards the top of the letters: up at ag0, left at ag90, down at ag180 and right at
        // ag270.
        if (fVertAlign == TQDXVertAlign::vaCenter) h /= 2;
        // The shift is made on copies, because x and y carry the row's position on to the next
        // run, which has a height of its own.
        int32_t tx = x, ty = y;
        if (fVertAlign != TQDXVertAlign::vaTop) {
            switch (fAngle) {
            case TQDXAngle::ag0:
                ty -= h;
                break;
            case TQDXAngle::ag90:
                if (fVertAlign == TQDXVertAlign::vaCenter)
                    tx -= h;
                else if (h < boxHeight)
                    tx -= PrintTextHeight(drw, font);
                break;
            case TQDXAngle::ag180:
                ty += h;
                break;
            case TQDXAngle::ag270:
                tx += h;
                break;
            }
        }
        PrintText(drw, font, run->GetFontColor(), tx, ty, text, Escapement(fAngle));
        // Each run is measured as printed, so the next one starts where its text ends. The
        // rounding is done per run and can add up to half a pixel each time.
        const auto advance = static_cast<int32_t>(std::lround(PrintTextWidth(drw, font, text)));
        switch (fAngle) {
        case TQDXAngle::ag0:
            x += advance;
            break;
        case TQDXAngle::ag90:
            y -= advance;
            break;
        case TQDXAngle::ag180:
            x -= advance;
            break;
        case TQDXAngle::ag270:
            y += advance;
            break;
        }
    }
}

void TQDXPolyText::PrintCode1D(TQDXDraw& drw) const {
    // Locals only: the item keeps the design's code, pattern and width.
    const QByteArray code = GetIsData() ? StringToCp1252(GetCode()) : fCode;
    // Leaving before PrintBox means that a value the code type cannot hold prints neither bars nor
    // box, while the screen keeps the box.
    if (!TBarcode::IsValidCode(code, fCodeType, fCheckSum, true)) return;
    QByteArray digitCtrl;
    TQDX128AutoType plan = f128Auto;
    const QByteArray prepared =
        TBarcode::PrepareBarcode(code, fCodeType, fCheckSum, true, true, digitCtrl, plan);
    const QByteArray pattern =
        TBarcode::FillBarPattern(prepared, fCodeType, plan, fShowNumber, fCheckSum);
    // Summed in 64 bits, so a large padding does not wrap before the scale is applied. Bars 30000
    // wide with a padding of 2000 make 34000, which is then multiplied by the drawing scale.
    const int64_t width =
        (static_cast<int64_t>(TBarcode::BarCodeWidth(pattern, fBarWidth, fFactor, true)) +
         2LL * fPaddingX) *
        drw.DrawScale();
    // A bar height of 15 mm, paddings of 2 mm and digits of 3 mm make a box 22 mm high; without
    // the digits it is 19 mm.
    float mm = GetBarHeight() + 2 * GetPaddingY();
    if (fShowNumber) mm += GetFontHeight();
    const QPointF a = PrintPoint(GetPoint(1), drw);
    TRectF r{static_cast<float>(a.x()), static_cast<float>(a.y()),
             static_cast<float>(a.x() + PrintFromBaseX(width, drw)),
             static_cast<float>(a.y()) + mm * drw.MMyToPto()};
    AdjustRect(r, fHorzAlign, TQDXVertAlign::vaTop, fAngle);
    PrintBox(drw, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    PrintBarcode(drw, *this, GetPoint(1), fColor, static_cast<int32_t>(width), 0, fRatio, prepared,
                 pattern);
}

void TQDXPolyText::PrintModules(TQDXDraw& drw) const {
    // The label's own symbol in locals; a value that does not encode prints nothing.
    const auto grid = EncodeForPrint([&] {
        // QR takes the value as text together with the chosen encoding, Data Matrix takes it as
        // ANSI bytes.
        return fType == TQDXPolyType::poQR ? TQDXBaseQRCode::Symbol(GetCode(), fEncoding)
                                           : TQDXBaseDataMatrix::Symbol(GetAnsiCode());
    });
    if (!grid || !grid->Error.isEmpty() || grid->Rows == 0) return;
    const float mm = drw.MMyToPto();
    const float w = (GetBarWidth() * grid->Cols + 2 * GetPaddingX()) * mm;
    const float h = (GetBarHeight() * grid->Rows + 2 * GetPaddingY()) * mm;
    const QPointF a = PrintPoint(GetPoint(1), drw);
    const TPointF anchor{static_cast<float>(a.x()), static_cast<float>(a.y())};
    TRectF r{anchor.X, anchor.Y, anchor.X + w, anchor.Y + h};
    AdjustRect(r, fHorzAlign, fVertAlign, fAngle);
    PrintBox(drw, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    float x = 0, y = 0;
    // Asks for the position as if the item were not turned, although r above was adjusted with
    // fAngle. The loop below turns each cell about the anchor, so passing fAngle here would apply
    // the angle twice.
    DrawPos(x, y, anchor.X, anchor.Y, GetPaddingX() * mm, GetPaddingY() * mm, w, h, fHorzAlign,
            fVertAlign, TQDXAngle::ag0);
    QPainter& g = *drw.aG;
    // The hint belongs to a painter that others draw with too, so its old value is kept and put
    // back after the last cell.
    const bool smooth = g.testRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::Antialiasing, false);
    drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(fColor)));
    for (const TRectF& m : PolyModuleMarks(*grid, GetBarWidth() * mm, GetBarHeight() * mm)) {
        TRectF cell{x + m.Left, y + m.Top, x + m.Right, y + m.Bottom};
        // A quarter turn leaves a rectangle's sides parallel to the axes, so the turned cell can
        // still be filled as a plain rectangle.
        if (fAngle != TQDXAngle::ag0) TDraw2D::Rotate(cell, anchor, fAngle);
        FillRectInView(g, QRectF(QPointF(cell.Left, cell.Top), QPointF(cell.Right, cell.Bottom)),
                       drw.aB);
    }
    g.setRenderHint(QPainter::Antialiasing, smooth);
}

void TQDXPolyText::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // One label's value that fails to encode costs that label its code, never the print job.
    try {
        // Each branch prints its own box, because the size depends on what this label holds; Draw
        // can paint one box for all types from the stored bounds.
        switch (fType) {
        case TQDXPolyType::poText:
            PrintRuns(drw);
            break;
        case TQDXPolyType::poBarcode:
            PrintCode1D(drw);
            break;
        case TQDXPolyType::poQR:
        case TQDXPolyType::poDataMatrix:
            PrintModules(drw);
            break;
        }
    } catch (const std::exception&) {
    }
}

} // namespace qdx::vcl
