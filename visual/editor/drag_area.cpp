// What a step that changes the selection repaints: the pixels its change may reach, so that
// moving one item among thousands repaints a few hundred pixels instead of the whole view.

#include "runtime/core/records.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace qdx::vcl {

QRect TQDXBackEditor::ItemArea(const TQDXBaseItem& aItem) const {
    const TQDXRect b = aItem.BoundsRect();
    // An item whose bounds are a point has not laid itself out yet: it may draw anywhere.
    if (b.Left == b.Right && b.Top == b.Bottom) return rect();
    // Measured at each ask: a kept measure misses what changes an item's drawing unnoted (a
    // picture's outline while it is not selected came out stale on the sheet).
    return DrawnArea(aItem.DrawnBounds());
}

int TQDXBackEditor::MarkReach() const {
    // Anti-aliased edges, hairlines and the rounding to pixels, and what the drawing measured at
    // zoom 1 may leave to the zoomed pass: a few of its pixels (a glyph hinted to them, the
    // data mark drawn about its point) are as many times more on the screen.
    return 3 + static_cast<int>(std::ceil(5 * Zoom()));
}

QRect TQDXBackEditor::DrawnArea(const TQDXRect& aDrawn) const {
    // Clipped to the view first (and a reach around it), so that the conversion stays in range
    // however far the drawing reaches.
    const int reach = MarkReach();
    const int64_t x1 = BaseMMX(-reach), x2 = BaseMMX(width() + reach);
    const int64_t y1 = BaseMMY(-reach), y2 = BaseMMY(height() + reach);
    const int64_t left = std::max({std::min(aDrawn.Left, aDrawn.Right), std::min(x1, x2)});
    const int64_t right = std::min({std::max(aDrawn.Left, aDrawn.Right), std::max(x1, x2)});
    const int64_t top = std::max({std::min(aDrawn.Top, aDrawn.Bottom), std::min(y1, y2)});
    const int64_t bottom = std::min({std::max(aDrawn.Top, aDrawn.Bottom), std::max(y1, y2)});
    if (left > right || top > bottom) return {};
    return QRect(QPoint(ScreenMMX(left), ScreenMMY(top)),
                 QPoint(ScreenMMX(right), ScreenMMY(bottom)))
        .normalized()
        .adjusted(-reach, -reach, reach, reach);
}

QRegion TQDXBackEditor::SelectionArea() const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return rect();
    QRegion area;
    // A text edited in place draws its caret and selection within its box, beyond its glyphs.
    const bool inPlace = EditingInPlace();
    for (int32_t i = 1; i <= label->GetSelectionCount(); ++i) {
        const TQDXBaseItem& item = *label->GetSelection(i);
        area += ItemArea(item);
        if (inPlace) area += DrawnArea(item.BoundsRect());
    }
    for (int32_t i = 1; i <= label->GetLinksCount(); ++i)
        area += ItemArea(*label->GetLink(i));
    // The reference lines are drawn on the sheet.
    for (int32_t i = 1; i <= label->NumRefLines(); ++i) {
        const TQDXRefLine line = label->GetRefLine(i);
        area += QRect(QPoint(ScreenMMX(line.bX1()), ScreenMMY(line.bY1())),
                      QPoint(ScreenMMX(line.bX2()), ScreenMMY(line.bY2())))
                    .normalized()
                    .adjusted(-3, -3, 3, 3);
    }
    return WithinView(area);
}

QRegion TQDXBackEditor::Reselected(const std::vector<TQDXBaseItem*>& aWas) const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return {};
    std::vector<TQDXBaseItem*> now;
    for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
        now.push_back(label->GetSelection(i));
    std::vector<TQDXBaseItem*> was = aWas, changed;
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    std::set_symmetric_difference(was.begin(), was.end(), now.begin(), now.end(),
                                  std::back_inserter(changed));
    QRegion area;
    for (const TQDXBaseItem* item : changed) {
        const std::optional<TQDXRect> drawn = label->ItemDrawnBefore(*item);
        if (!drawn) return rect();
        area += DrawnArea(*drawn) | ItemArea(*item);
    }
    return WithinView(area);
}

QRegion TQDXBackEditor::DragArea(const QRegion& aSelection) const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || fToolbarVisible) return rect();
    QRegion area = aSelection;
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
