// What a drag step repaints: the pixels its change may reach, so that moving one item among
// thousands repaints a few hundred pixels instead of the whole view.

#include "runtime/core/records.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QRect>
#include <QRegion>
#include <algorithm>

namespace qdx::vcl {

QRect TQDXBackEditor::ItemArea(const TQDXBaseItem& aItem) const {
    return BoundsArea(aItem.BoundsRect());
}

QRect TQDXBackEditor::BoundsArea(const TQDXRect& aBounds) const {
    const TQDXRect& b = aBounds;
    if (b.Left == b.Right && b.Top == b.Bottom) return rect();
    // Pens, caps, arrow heads and data marks reach a little past an item's bounds.
    constexpr int kReach = kItemReach;
    return QRect(QPoint(ScreenMMX(b.Left), ScreenMMY(b.Top)),
                 QPoint(ScreenMMX(b.Right), ScreenMMY(b.Bottom)))
        .normalized()
        .adjusted(-kReach, -kReach, kReach, kReach);
}

QRegion TQDXBackEditor::DragArea() const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || fToolbarVisible) return rect();
    QRegion area;
    for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
        area += ItemArea(*label->GetSelection(i));
    for (int32_t i = 1; i <= label->GetLinksCount(); ++i)
        area += ItemArea(*label->GetLink(i));
    // A grip is at most a cross of SizeRef or a disc of SizePoint about its point, with its
    // anti-aliased edge; a frame grip runs to its second point.
    const int grip = std::max({fEditor->SizeRef(), fEditor->SizePoint(), 6}) + 2;
    const auto around = [&](int x1, int y1, int x2, int y2, int aMargin) {
        area += QRect(QPoint(x1, y1), QPoint(x2, y2))
                    .normalized()
                    .adjusted(-aMargin, -aMargin, aMargin, aMargin);
    };
    for (int32_t i = 1; i <= label->GetSelPointCount(); ++i) {
        const TQDSelectionValue point = label->GetSelPoint(i);
        const int x = CoordDX(true, point.X1), y = CoordDY(true, point.Y1);
        around(x, y, x, y, grip);
        if (point.SelType == TQDXSelType::stRect || point.SelType == TQDXSelType::stRefLine) {
            const int x2 = CoordDX(true, point.X2), y2 = CoordDY(true, point.Y2);
            around(x2, y2, x2, y2, grip);
            if (point.SelType == TQDXSelType::stRect) around(x, y, x2, y2, 2);
        }
    }
    for (int32_t i = 1; i <= label->NumRefLines(); ++i) {
        const TQDXRefLine line = label->GetRefLine(i);
        around(ScreenMMX(line.bX1()), ScreenMMY(line.bY1()), ScreenMMX(line.bX2()),
               ScreenMMY(line.bY2()), 3);
    }
    if (fRef.draw) around(fRef.pX, fRef.pY, fRef.pX, fRef.pY, 8);
    if (fEditor->fBitText) area += rText.toAlignedRect().adjusted(-2, -2, 2, 2);
    // The rulers mark the selection's extent.
    const TQDXDimScroll& d = fDScroll;
    area += QRect(0, 0, d.lRuler, height());
    area += QRect(width() - d.rRuler, 0, d.rRuler, height());
    area += QRect(0, 0, width(), d.tRuler);
    area += QRect(0, height() - d.bRuler, width(), d.bRuler);
    return WithinView(area);
}

QRegion TQDXBackEditor::WithinView(const QRegion& aArea) const {
    // Thousands of parts cost more to clip to and to test every item against than the view.
    constexpr int kMostParts = 256;
    if (aArea.rectCount() > kMostParts) return aArea.boundingRect() & rect();
    return aArea & rect();
}

} // namespace qdx::vcl
