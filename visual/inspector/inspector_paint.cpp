// Painting of the inspector: everything goes to the back image first and reaches the screen in
// one copy; an edit redraws only its own cell.

#include "visual/inspector/inspector.h"

#include "runtime/core/units.h"
#include "runtime/data/number_format.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/settings.h"
#include "visual/component/label_vcl.h"
#include "visual/inspector/inspector_rows.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace qdx::vcl {

namespace {

// Draws the property rows into fBackSurf and the in-place box into fBackEdit; paintEvent copies
// both to the viewport, the box on top. Draw walks the rows, DrawProp works out a property's cell
// from numbered keys such as "Value1" or "TV2", and DrawValue paints by kind. Two members carry
// state between these steps: DrawProp sets fCellRect before DrawListValue reads it, and DrawTitle
// sets fTitleAlign, which list values use as well. DrawTerminator, FittingFont and similar helpers
// are free functions that other code can share.
const QColor kGrey(0x80, 0x80, 0x80);

// A missing key or a value that is not a string gives an empty text, so a row that holds a number
// can be asked without a type error.
QString ValueText(const TJsonObject& aRow, const std::string& aKey) {
    const auto it = aRow.find(aKey);
    if (it == aRow.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

// aKey names the row's format pattern, such as "F1", and not the value. Without a pattern the
// general form is used; both forms take their settings from the default locale.
QString FormatRowFloat(const TJsonObject& aRow, const std::string& aKey, double aValue) {
    const QString pattern = ValueText(aRow, aKey);
    const TQDXFormatSettings settings = TQDXFormatSettings::FromLocale(QLocale());
    if (pattern.isEmpty()) return FloatToStrGeneral(aValue, settings);
    return FormatFloat(pattern, aValue, settings);
}

// Shrinks a copy of the font step by step until the text fits: 12 pixels, then 11, then 10, or 9
// points, then 8.5. At a size of 1 it stops, even if the text is still too wide, so the loop ends
// for a width of zero too.
QFont FittingFont(const QFont& aFont, const QString& aText, double aWidth) {
    QFont font = aFont;
    while (QFontMetricsF(font).horizontalAdvance(aText) > aWidth) {
        // A font set in points reports a pixelSize of -1, so it falls through to the branch that
        // works in points.
        if (font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
        else if (font.pixelSize() <= 0 && font.pointSizeF() > 1)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        else
            break;
    }
    return font;
}

// Values kept as numbers come back empty here; callers that need a position read the integer
// themselves.
QString RowText(const TJsonObject& aRow, const std::string& aKey) {
    return ValueText(aRow, aKey);
}

// Gives the left edge of a button, counted from 0. If ScalePos changes nothing and aRightGap is
// 14, the gap c is 160 / 4 = 40 and the three buttons start at 40, 102 and 164.
int AlignButtonX(TQDXInsProp aKind, int aButton, int32_t aRightGap, int32_t aDPI) {
    if (aKind == TQDXInsProp::ipAlignHorz) {
        const int c = ScalePos((174 - aRightGap) / 4, aDPI);
        return c + aButton * (ScalePos(22, aDPI) + c);
    }
    // Three horizontal buttons, a further gap, then three vertical ones on the same step.
    const int e = ScalePos((108 - aRightGap) / 8, aDPI);
    // With aRightGap 12 and no scaling, e is 96 / 8 = 12: the first three buttons start at 12, 46
    // and 80, the vertical ones at 126, 160 and 194.
    return e + aButton * (ScalePos(22, aDPI) + e) + (aButton >= 3 ? e : 0);
}

// Rows are drawn again only when fFullRedraw is set; otherwise the images are copied as they are.
// While there is no back image the flag stays set, so the redraw is made once one exists.
void TQDXBaseInspector::paintEvent(QPaintEvent* aEvent) {
    (void)aEvent;
    if (fFullRedraw && !fBackSurf.isNull()) {
        fFullRedraw = false;
        fBackSurf.fill(fBackColor);
        if (fJsonA.empty())
            fComboList->hide();
        else
            Draw(-1, -1);
    }
    QPainter screen(viewport());
    screen.drawImage(0, 0, fBackSurf);
    if (fEdit.fEditing && !fBackEdit.isNull()) screen.drawImage(fEdit.fX, fEdit.fY, fBackEdit);
}

// Only asks for a repaint: paintEvent makes the copy later, and several requests may be merged
// into one.
void TQDXBaseInspector::CopyToScreen() {
    viewport()->update();
}

// An aRow of -1 means the rows from fTopIndex down, and an aProp of -1 means the whole row. A row
// above fTopIndex is not reached, so asking for it paints nothing.
void TQDXBaseInspector::Draw(int32_t aRow, int32_t aProp) {
    if (fBackSurf.isNull()) return;
    QPainter p(&fBackSurf);
    p.setRenderHint(QPainter::Antialiasing);
    float posy = 0;
    for (int32_t r = fTopIndex; r < static_cast<int32_t>(fJsonA.size()); ++r) {
        const TJsonObject& row = fJsonA[r];
        // Row heights arrive already scaled to this screen.
        const int h = row.value("H", 0);
        // A row that does not fit whole ends the pass: in an image 300 high, a row of 40 that
        // starts at 280 is left out along with those below it.
        if (posy + h > fBackSurf.height()) break;
        if (aRow == -1 || aRow == r) {
            const int n = row.value("N", 0);
            for (int i = 1; i <= n; ++i) {
                if (aProp != -1 && aProp != i) continue;
                // The last argument is true only when one property of one row is asked for; its
                // title is then left as it stands.
                DrawProp(p, row, i, posy, aRow != -1 && aProp != -1);
            }
        }
        if (aRow == -1) {
            p.setPen(QPen(kGrey, 1));
            p.drawLine(QPointF(2, posy + h - 2), QPointF(fBackSurf.width() - 2, posy + h - 2));
        }
        if (aRow == r) break;
        // Skipped rows add their height too, since the position of the wanted row is the sum of
        // those above it.
        posy += h;
    }
    p.end();
    // A full pass runs inside paintEvent, which copies the image itself. Asking for a repaint
    // there would call for another paint event.
    if (aRow != -1) CopyToScreen();
}

void TQDXBaseInspector::DrawProp(QPainter& p, const TJsonObject& aRow, int aIndex, float aPosY,
                                 bool aCellOnly) {
    const std::string k = std::to_string(aIndex);
    // Only the low seven bits are the kind: 0x83 gives 3. TypeChar masks the number in the same
    // way.
    const auto kind = static_cast<TQDXInsProp>(aRow.value("Prop" + k, 0) & 0x7F);
    const auto col = static_cast<TQDXInsCol>(aRow.value("C" + k, 0));
    // ShowList places its combo box with the same column functions, so a change here must be made
    // there as well.
    const QRectF cell(XPosCtrl(col, kind, fSize24), aPosY + aRow.value("TV" + k, 0),
                      WidthCtrl(col, kind, fSize24), HeightCtrl(kind, fDPIY));
    // An offset of 0 is a valid title position, so -1 stands for a property without a title.
    const int title = aRow.value("T" + k, -1);
    if (aCellOnly) {
        // The old value is still in the image when a single cell is redrawn, and new text would be
        // drawn over it. A full pass starts on an image that paintEvent has just filled.
        p.fillRect(cell, fBackColor);
    } else if (title >= 0) {
        DrawTitle(p, aRow, k, col, aPosY + title);
    }
    // DrawListValue gets no cell argument and takes it from here, so this must come before
    // DrawValue.
    fCellRect = cell;
    DrawValue(p, aRow, aIndex, kind, cell, aPosY, aPosY + title);
}

// The title of a property, at aTop: aligned as the row says, its font shrunk to fit.
void TQDXBaseInspector::DrawTitle(QPainter& p, const TJsonObject& aRow, const std::string& k,
                                  TQDXInsCol aCol, float aTop) {
    // A missing key counts as 0, so the title goes left. A number other than 0 or 1 keeps the
    // alignment of the title drawn before.
    const int at = aRow.value("AT" + k, 0);
    if (at == 0) fTitleAlign = Qt::AlignLeft;
    if (at == 1) fTitleAlign = Qt::AlignHCenter;
    const QString caption = RowText(aRow, "Name" + k);
    const float width = WidthTitle(aCol, fSize24);
    p.setFont(FittingFont(ftb, caption, width));
    p.setPen(fTitleColor);
    p.drawText(QRectF(XPosTitle(aCol, fSize24), aTop, width, ScalePos(14, fDPIY)),
               fTitleAlign | Qt::AlignVCenter, caption);
}

// The value of a property in its cell, and the buttons that go with it; aTitleTop is where the
// row's title starts.
void TQDXBaseInspector::DrawValue(QPainter& p, const TJsonObject& aRow, int aIndex,
                                  TQDXInsProp aKind, const QRectF& aCell, float aPosY,
                                  float aTitleTop) {
    const std::string k = std::to_string(aIndex);
    p.setFont(ft);
    p.setPen(fValueColor);
    const int w = fBackSurf.width();
    // aX and aY are already in screen pixels while aW is not: the width is scaled in here, so
    // callers pass plain numbers such as 22.
    const auto button = [&](float aX, float aY, float aW, const QString& aCaption) {
        DrawButton(p, QRectF(aX, aY, ScalePos(static_cast<int>(aW), fDPIX), ScalePos(20, fDPIY)),
                   aCaption);
    };
    // This may be the end of the row. Number cases test for that and for the type first, and a
    // value that fails the test leaves the cell blank.
    const auto value = aRow.find("Value" + k);
    switch (aKind) {
    case TQDXInsProp::ipText:
    case TQDXInsProp::ipCode:
        p.drawText(aCell, Qt::AlignLeft | Qt::AlignVCenter, RowText(aRow, "Value" + k));
        break;
    case TQDXInsProp::ipFloat:
        if (value != aRow.end() && value->is_number())
            p.drawText(aCell, Qt::AlignCenter, FormatRowFloat(aRow, "F" + k, value->get<double>()));
        break;
    case TQDXInsProp::ipInt:
        if (value != aRow.end() && value->is_number())
            p.drawText(aCell, Qt::AlignCenter, QString::number(value->get<int64_t>()));
        break;
    case TQDXInsProp::ipAlpha:
        // The value is read as a whole number before the pattern is applied, so 12.7 would be
        // shown as 12.
        if (value != aRow.end() && value->is_number())
            p.drawText(aCell, Qt::AlignCenter,
                       FormatRowFloat(aRow, "F" + k, static_cast<double>(value->get<int64_t>())));
        break;
    case TQDXInsProp::ipColor:
        // The alpha is kept, so a half-transparent colour blends with the background under it.
        if (value != aRow.end() && value->is_number())
            p.fillRect(aCell, QColor::fromRgba(static_cast<QRgb>(value->get<int64_t>())));
        break;
    case TQDXInsProp::ipBool:
        // Only a real boolean true gives a tick; a missing value or the number 1 shows an empty
        // box.
        DrawCheckBox(p, aCell, value != aRow.end() && value->is_boolean() && value->get<bool>());
        break;
    case TQDXInsProp::ipImage: {
        // The fill comes before the text and the buttons, which it would otherwise wipe out. It is
        // as wide as the image and starts at fLeftGap, so the part beyond the right edge is
        // clipped.
        p.fillRect(QRectF(fLeftGap, aPosY, w, aRow.value("H" + k, 0)), fBackColor);
        p.drawText(aCell, Qt::AlignLeft | Qt::AlignVCenter, RowText(aRow, "Value" + k));
        const float y = aTitleTop + ScalePos(2, fDPIY);
        // This button starts 48 from the right edge and is 24 wide, which brings it up to the
        // "..." button that starts at 24.
        if (fOptions.Contains(TQDInspectorOption::ioSelMapImage))
            button(w - ScalePos(48, fDPIX), y, 24, QStringLiteral("M"));
        button(w - ScalePos(24, fDPIX), y, 22, QStringLiteral("..."));
        break;
    }
    case TQDXInsProp::ipList:
        DrawListValue(p, aRow, aIndex);
        break;
    case TQDXInsProp::ipMemo:
        // The area to clear comes from the row's own "L", "TV", "W" and "H" numbers and not from
        // the cell, which holds the text alone.
        p.fillRect(QRectF(fLeftGap + aRow.value("L" + k, 0), aPosY + aRow.value("TV" + k, 0),
                          aRow.value("W" + k, 0), aRow.value("H" + k, 0)),
                   fBackColor);
        p.drawText(aCell, Qt::AlignLeft | Qt::AlignVCenter, RowText(aRow, "Value" + k));
        button(w - ScalePos(24, fDPIX), aTitleTop + ScalePos(2, fDPIY), 22, QStringLiteral("..."));
        break;
    case TQDXInsProp::ipTable:
    case TQDXInsProp::ipPolyText:
        p.fillRect(aCell, fBackColor);
        button(w - ScalePos(24, fDPIX), aTitleTop + ScalePos(6, fDPIY), 22, QStringLiteral("..."));
        break;
    case TQDXInsProp::ipAlignHorz:
    case TQDXInsProp::ipAlignHorzVert: {
        p.fillRect(aCell, fBackColor);
        const float y = aTitleTop + ScalePos(2, fDPIY);
        // The two choices are read from "Value1" and "Value2" whatever aIndex is, and a missing
        // one counts as 0, the first button of its group.
        const int horz = aRow.value("Value1", 0), vert = aRow.value("Value2", 0);
        const int count = aKind == TQDXInsProp::ipAlignHorz ? 3 : 6;
        // Buttons 0 to 2 are horizontal, 3 to 5 vertical. Button 4 is thus vertical kind 1 and
        // looks pressed when vert is 1.
        for (int b = 0; b < count; ++b) {
            const bool vertical = b >= 3;
            DrawAlignButton(p, QPointF(AlignButtonX(aKind, b, fRightGap, fDPIX), y), vertical,
                            b % 3, (vertical ? vert : horz) == b % 3);
        }
        break;
    }
    default:
        break;
    }
}

// The fill takes away an earlier tick. In a cell 20 by 20 at the origin the tick runs from (2, 10)
// down to (6, 18) and up to (14, 2).
void TQDXBaseInspector::DrawCheckBox(QPainter& p, const QRectF& aCell, bool aChecked) {
    p.fillRect(aCell, fBackColor);
    p.setPen(QPen(fCheckBorder, 1));
    p.drawRect(aCell);
    if (!aChecked) return;
    p.setPen(QPen(fCheckLine, 2));
    p.drawPolyline(QPolygonF({QPointF(aCell.left() + 2, aCell.top() + 10),
                              QPointF(aCell.left() + 6, aCell.bottom() - 2),
                              QPointF(aCell.right() - 6, aCell.top() + 2)}));
}

// Leaves its own pen and font in the painter, so a caller that draws more text afterwards must set
// them again.
void TQDXBaseInspector::DrawButton(QPainter& p, const QRectF& aRect, const QString& aCaption) {
    p.fillRect(aRect, fButColor);
    p.setPen(QPen(kGrey, 1));
    p.drawRect(aRect);
    p.setPen(fCapButColor);
    p.setFont(ft);
    p.drawText(aRect, Qt::AlignCenter, aCaption);
}

// aKind picks from tables of three, so it must be 0, 1 or 2; DrawValue ensures this with b % 3.
// Both directions are scaled by fDPIX, which keeps the proportions of the button and its lines.
void TQDXBaseInspector::DrawAlignButton(QPainter& p, QPointF aAt, bool aVertical, int aKind,
                                        bool aSelected) {
    const auto s = [this](int v) { return static_cast<qreal>(ScalePos(v, fDPIX)); };
    const QRectF box(aAt, QSizeF(s(22), s(20)));
    p.fillRect(box, aSelected ? fButPresColor : fButColor);
    p.setPen(QPen(kGrey, 1));
    p.drawRect(box);
    p.setPen(QPen(aSelected ? fCapButPresColor : fCapButColor, 1));
    const auto line = [&](int x1, int y1, int x2, int y2) {
        p.drawLine(aAt + QPointF(s(x1), s(y1)), aAt + QPointF(s(x2), s(y2)));
    };
    if (!aVertical) {
        line(4, 4, 18, 4);
        line(4, 16, 18, 16);
        // The outer lines stay put and the middle one moves: 4 to 12 at the left, 8 to 14 in the
        // centre, 10 to 18 at the right.
        static constexpr int from[] = {4, 8, 10}, to[] = {12, 14, 18};
        line(from[aKind], 10, to[aKind], 10);
    } else {
        static constexpr int first[] = {4, 8, 12};
        line(4, first[aKind], 18, first[aKind]);
        line(4, first[aKind] + 4, 18, first[aKind] + 4);
    }
}

void TQDXBaseInspector::DrawListValue(QPainter& p, const TJsonObject& aRow, int aIndex) {
    const std::string k = std::to_string(aIndex);
    const int listKind = aRow.value("List" + k, 0);
    const auto list = static_cast<TQDListProp>(listKind);
    const auto value = aRow.find("Value" + k);
    const int index = value != aRow.end() && value->is_number_integer() ? value->get<int>() : -1;
    const QRectF cell = fCellRect;
    // The dashes remain when a layer or dimension style number lies outside the label's list, or
    // when there is no label.
    QString text = QStringLiteral("---");
    switch (list) {
    case TQDListProp::lpLayer:
        // The row counts from 0 and GetLayer from 1, so the last valid index is the count less
        // one.
        if (fBaseLab && index >= 0 && index < fBaseLab->GetLayersCount())
            text = fBaseLab->GetLayer(index + 1)->Name();
        break;
    case TQDListProp::lpDimStyle:
        if (fBaseLab && index >= 0 && index < fBaseLab->GetDimStylesCount())
            text = fBaseLab->GetDimStyle(index + 1)->Name();
        break;
    case TQDListProp::lpFont:
    case TQDListProp::lpDetail:
    case TQDListProp::lpField:
    case TQDListProp::lpFieldImg:
    case TQDListProp::lpFieldInt:
    case TQDListProp::lpFieldNum:
    case TQDListProp::lpFieldTxt:
    case TQDListProp::lpMasterDetail:
        // These rows hold the name itself, so a missing value gives an empty cell and not the
        // dashes.
        text = RowText(aRow, "Value" + k);
        break;
    case TQDListProp::lpTerm: {
        // A terminator is a drawing and no text, so this case returns before the drawText at the
        // end.
        if (!fBaseLab) return;
        const QRectF box(cell.left(), cell.top(), cell.width(),
                         HeightCtrl(TQDXInsProp::ipBool, fDPIY));
        DrawTerminator(p, box, static_cast<TQDXTermType>(index),
                       QColor::fromRgba(fBaseLab->Settings()->TermColor()),
                       QColor::fromRgba(fBaseLab->Settings()->FillTermColor()));
        return;
    }
    default:
        // Numbers past the last known kind draw nothing, under the same limit that stops ShowList
        // from opening a list for them.
        if (listKind > static_cast<int>(TQDListProp::lpBoxStyle)) return;
        text = ItemList(list, index);
        break;
    }
    p.setPen(fValueColor);
    p.setFont(ft);
    p.drawText(cell, fTitleAlign | Qt::AlignVCenter, text);
}

// Paints the box anew from fEdit: text, caret and, for numbers, the two step arrows. Key handlers
// call it after changing the text or caret, as nothing else here brings fBackEdit up to date.
void TQDXBaseInspector::DrawEdit() {
    if (fBackEdit.isNull()) return;
    const bool selected = fEdit.fSel;
    fBackEdit.fill(selected ? fSelColor : fEditColor);
    QPainter p(&fBackEdit);
    p.setFont(fEditFont);
    p.setPen(selected ? fSelTextColor : fValueColor);
    const QFontMetricsF metrics(fEditFont);
    // drawText at a point takes the baseline, so the ascent is added to put the top of the text at
    // 2.
    p.drawText(QPointF(2, 2 + metrics.ascent()), fEdit.sVal);
    // A selected text shows its caret at the end. The clamp is needed because InsertAtCaret leaves
    // fPos one past the end after replacing a selection: "ab" gives 3, drawn as 2.
    const int pos = selected ? static_cast<int>(fEdit.sVal.size())
                             : std::clamp(fEdit.fPos, 0, static_cast<int>(fEdit.sVal.size()));
    const qreal x = pos == 0 ? 0 : metrics.horizontalAdvance(fEdit.sVal.left(pos));
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(QPointF(x + 1, 2), QPointF(x + 1, fEdit.fH - 2));
    if (fEdit.fType == TQDXInputType::intFloat || fEdit.fType == TQDXInputType::intInt) {
        const int w = fEdit.fW, h = fEdit.fH;
        const int q = ScalePos(h / 4, fDPIX), half = ScalePos(h / 2, fDPIX);
        p.setPen(fArrowColor);
        p.setBrush(fArrowColor);
        // For a box 60 wide and 20 high, without scaling, the upper triangle has its tip at (55,
        // 2) and its base from (50, 8) to (58, 8). The lower one mirrors it with its tip at (55,
        // 18).
        p.drawPolygon(QPolygonF(
            {QPointF(w - q, 2), QPointF(w - 2, h / 2 - 2), QPointF(w - half, h / 2 - 2)}));
        p.drawPolygon(QPolygonF(
            {QPointF(w - q, h - 2), QPointF(w - 2, h / 2 + 2), QPointF(w - half, h / 2 + 2)}));
    }
    p.end();
    CopyToScreen();
}

// Draws one line-end glyph, centred across the cell and sized by its height alone: a cell 20 high
// gives a glyph of 16. The list cells and the drop-down entries both use it, so a change of shape
// shows in both.
void DrawTerminator(QPainter& p, const QRectF& aCell, TQDXTermType aType, const QColor& aPen,
                    const QColor& aFill) {
    const qreal s = aCell.height() - 4;
    const qreal cx = aCell.left() + aCell.width() / 2;
    const qreal y0 = aCell.top();
    p.setPen(QPen(aPen, 1));
    // Open shapes set an empty brush on purpose, so a brush left in the painter cannot fill them.
    const auto filled = [&](bool aFilled) { p.setBrush(aFilled ? QBrush(aFill) : Qt::NoBrush); };
    const QRectF square(cx - s / 2, y0 + 2, s, s);
    const QPolygonF arrow(
        {QPointF(cx, y0 + 2), QPointF(cx - s / 2, y0 + s), QPointF(cx + s / 2, y0 + s)});
    const QPolygonF rhombus({QPointF(cx, y0 + 1), QPointF(cx - s / 2, y0 + s / 2 + 1),
                             QPointF(cx, y0 + s), QPointF(cx + s / 2, y0 + s / 2 + 1)});
    switch (aType) {
    case TQDXTermType::ttCircle:
    case TQDXTermType::ttFillCircle:
        filled(aType == TQDXTermType::ttFillCircle);
        p.drawEllipse(square);
        break;
    case TQDXTermType::ttArrow:
        // The open arrow is two strokes from the tip with no base line; the filled one is the
        // closed triangle.
        p.drawLine(arrow[0], arrow[1]);
        p.drawLine(arrow[0], arrow[2]);
        break;
    case TQDXTermType::ttFillArrow:
        filled(true);
        p.drawPolygon(arrow);
        break;
    case TQDXTermType::ttSquare:
    case TQDXTermType::ttFillSquare:
        filled(aType == TQDXTermType::ttFillSquare);
        p.drawRect(square);
        break;
    case TQDXTermType::ttRhombus:
    case TQDXTermType::ttFillRhombus:
        filled(aType == TQDXTermType::ttFillRhombus);
        p.drawPolygon(rhombus);
        break;
    case TQDXTermType::ttLeftDia:
        p.drawLine(QPointF(cx - s / 2, y0 + 2), QPointF(cx + s / 2, y0 + s));
        break;
    case TQDXTermType::ttRightDia:
        p.drawLine(QPointF(cx + s / 2, y0 + 2), QPointF(cx - s / 2, y0 + s));
        break;
    case TQDXTermType::ttCross:
        p.drawLine(QPointF(cx - s / 2, y0 + 2), QPointF(cx + s / 2, y0 + s));
        p.drawLine(QPointF(cx + s / 2, y0 + 2), QPointF(cx - s / 2, y0 + s));
        break;
    case TQDXTermType::ttNone:
        break;
    }
    // The brush is cleared for whoever draws next: drawRect in DrawButton and DrawCheckBox sets no
    // brush, so a leftover one would cover their fill.
    p.setBrush(Qt::NoBrush);
}

} // namespace qdx::vcl
