// The editor's picture of a mixed drawing, pixel for pixel, against images kept from the paint
// pass as it stood: how the pass reaches the painter may change, what the surface shows may not.

#include "editor_fixture.h"

#include "support/golden.h"
#include "support/visual/surface_grabs.h"
#include "visual/component/factory.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace qdx::vcl::test {
namespace {

QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return bytes;
}

// The areas the surface is asked to repaint.
class TPaintAreas : public QObject {
public:
    QRegion fPainted;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint)
            fPainted += static_cast<QPaintEvent*>(aEvent)->region();
        return QObject::eventFilter(aWatched, aEvent);
    }
};

class EditorPixelsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        fLabel.Measure()->SetLabelSizeMM(120, 80);
        fEditor.SetKestro(&fLabel);
        fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
        fEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
        // A grid of the bench's four kinds, then the round and turned cases.
        for (int i = 0; i < 48; ++i) {
            const float x = 4 + (i % 8) * 14.0f, y = 4 + (i / 8) * 11.0f;
            switch (i % 4) {
            case 0:
                TQDXFactory::AddLine(&fLabel, x, y, x + 11, y + 8);
                break;
            case 1:
                TQDXFactory::AddRectangle(&fLabel, x, y, 11, 8);
                break;
            case 2:
                TQDXFactory::AddCircle(&fLabel, x + 5.5f, y + 4, 3.7f);
                break;
            default:
                TQDXFactory::AddText(&fLabel, x, y)->SetText(QStringLiteral("T%1 ág").arg(i));
                break;
            }
        }
        TQDXCircle* filled = TQDXFactory::AddCircle(&fLabel, 60, 72, 5);
        filled->SetFilled(true);
        filled->SetBackColor(0xFF3080C0);
        TQDXFactory::AddEllipse(&fLabel, 80, 72, 8, 4);
        TQDXFactory::AddArc(&fLabel, 100, 72, 6, 0.3f, 2.5f);
        TQDXText* turned = TQDXFactory::AddText(&fLabel, 112, 60);
        turned->SetText(QStringLiteral("Turned"));
        turned->SetAngle(TQDXAngle::ag90);
        TQDXText* underlined = TQDXFactory::AddText(&fLabel, 4, 70);
        underlined->SetText(QStringLiteral("Underlined text"));
        underlined->SetUnderline(true);
        underlined->SetBold(true);
        fSelected = fLabel.GetItem(10);
        fLabel.SetSelection(fSelected, TQDXItemState::isSelected);
    }
    QImage Grab(const QRect& aArea) {
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        Surface().Draw(painter, aArea);
        return image;
    }
    void ExpectKept(const QString& aName, const QImage& aImage) {
        const QImage image = aImage.convertToFormat(QImage::Format_ARGB32);
        const QString name = QStringLiteral("golden/editor_pixels/%1.png").arg(aName);
        if (qdx::test::RegeneratingGoldens()) {
            qdx::test::ExpectGolden(name, Png(image));
            return;
        }
        const QImage golden =
            QImage::fromData(qdx::test::ReadGolden(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(golden.isNull()) << "missing golden " << name.toStdString();
        ASSERT_EQ(golden.size(), image.size());
        EXPECT_EQ(DifferingPixels(image, golden), 0) << name.toStdString();
    }
    TQDXBaseItem* fSelected = nullptr;
};

TEST_F(EditorPixelsTest, AtFullSizeTheDrawingKeepsItsPixels) {
    fEditor.SetZoom(TQDXZoom::zm100);
    ExpectKept(QStringLiteral("zoom100"), Grab(Surface().rect()));
}

TEST_F(EditorPixelsTest, FittedTheDrawingKeepsItsPixels) {
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    ExpectKept(QStringLiteral("fitted"), Grab(Surface().rect()));
}

// Circles and ellipses, filled or not, with translucent fills, dashed outlines, pens from none to
// wide, selected and marked as a reference, over the rectangles and texts they overlap.
TEST_F(EditorPixelsTest, OvalsInEveryStyleKeepTheirPixels) {
    fLabel.Measure()->SetLabelSizeMM(120, 150);
    const float pens[] = {0, 0.1f, 0.35f, 1.2f};
    const TAlphaColor colors[] = {0xFF000000, 0x80FF0000, 0xFF2060C0, 0x40008000};
    for (int i = 0; i < 32; ++i) {
        const float x = 8 + (i % 8) * 14.3f, y = 90 + (i / 8) * 14.7f;
        TQDXRoundItem* oval =
            i % 2 == 0
                ? static_cast<TQDXRoundItem*>(TQDXFactory::AddCircle(&fLabel, x, y, 2 + i % 5))
                : TQDXFactory::AddEllipse(&fLabel, x, y, 6, 2.5f + i % 3);
        oval->SetPenWidth(pens[i % 4]);
        oval->SetColor(colors[i % 4]);
        oval->SetLineType(static_cast<TQDLineType>(i % 12));
        oval->SetFilled(i % 3 != 0);
        oval->SetBackColor(colors[(i + 1) % 4]);
        if (i % 5 == 1) oval->SetState(TQDXItemState::isSelected);
        if (i % 7 == 3) oval->SetState(TQDXItemState::isRef);
    }
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    ExpectKept(QStringLiteral("ovals_fitted"), Grab(Surface().rect()));
    fEditor.SetZoom(TQDXZoom::zm250);
    fEditor.VertScroll()->setValue(fEditor.VertScroll()->maximum());
    ExpectKept(QStringLiteral("ovals_zoom250"), Grab(Surface().rect()));
}

// A repaint of part of the view, clipped to it as a paint event is, shows there what the whole
// pass shows, though it leaves out the items whose bounds miss the part.
TEST_F(EditorPixelsTest, APartOfTheViewShowsWhatTheWholePassShows) {
    fEditor.SetZoom(TQDXZoom::zm100);
    const QImage whole = Grab(Surface().rect());
    const TQDXRect b = fSelected->BoundsRect();
    const QRect around = QRect(QPoint(Surface().ScreenMMX(b.Left), Surface().ScreenMMY(b.Top)),
                               QPoint(Surface().ScreenMMX(b.Right), Surface().ScreenMMY(b.Bottom)))
                             .normalized()
                             .adjusted(-6, -6, 6, 6);
    for (const QRect& area :
         {around, QRect(0, 0, 120, 90), QRect(180, 40, 300, 25), QRect(440, 120, 60, 240)}) {
        SCOPED_TRACE(area.x());
        QImage part(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::black);
        {
            QPainter painter(&part);
            painter.setClipRect(area);
            Surface().Draw(painter, area);
        }
        EXPECT_EQ(DifferingPixels(part.copy(area), whole.copy(area)), 0);
    }
}

// A drag step repaints only around what it changed: painted there over the picture before the
// step, the view shows what a whole pass after the step shows.
TEST_F(EditorPixelsTest, ADragStepRepaintsAllItChangedAndLittleElse) {
    fEditor.SetZoom(TQDXZoom::zm100);
    fEditor.SetShowRefLines(true);
    struct TCase {
        const char* what;
        int32_t item;
        // Where the press takes the item: its top-left corner (a line's first end, a grip) or
        // the middle of its left side.
        bool corner;
        QPoint by;
    };
    for (const TCase& c :
         {TCase{"rectangle", 10, false, {7, 5}}, TCase{"circle", 11, false, {-6, 9}},
          TCase{"text", 12, false, {12, -4}}, TCase{"line end", 13, true, {9, 9}}}) {
        SCOPED_TRACE(c.what);
        TQDXBaseItem* item = fLabel.GetItem(c.item);
        fLabel.SetSelection(item, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
        const TQDXRect b = item->BoundsRect();
        const QPoint at(Surface().ScreenMMX(b.Left),
                        c.corner
                            ? Surface().ScreenMMY(b.Top)
                            : (Surface().ScreenMMY(b.Top) + Surface().ScreenMMY(b.Bottom)) / 2);
        const QImage before = Grab(Surface().rect());
        Surface().MouseDown(Qt::LeftButton, {}, at.x(), at.y());
        QCoreApplication::processEvents();
        TPaintAreas areas;
        Surface().installEventFilter(&areas);
        Surface().MouseMove(Qt::LeftButton, {}, at.x() + c.by.x(), at.y() + c.by.y());
        QCoreApplication::processEvents();
        Surface().removeEventFilter(&areas);
        ASSERT_NE(item->BoundsRect().Left + item->BoundsRect().Top, b.Left + b.Top);
        const QImage after = Grab(Surface().rect());
        QImage repainted = before;
        {
            QPainter painter(&repainted);
            painter.setClipRegion(areas.fPainted);
            Surface().Draw(painter, areas.fPainted);
        }
        EXPECT_EQ(DifferingPixels(repainted, after), 0);
        const QRect sheet = Surface().rect().adjusted(View().lRuler, View().tRuler, 0, 0);
        int64_t painted = 0;
        for (const QRect& part : areas.fPainted& sheet)
            painted += int64_t{part.width()} * part.height();
        EXPECT_LT(painted * 4, int64_t{sheet.width()} * sheet.height());
        Surface().MouseUp(Qt::LeftButton, {}, at.x() + c.by.x(), at.y() + c.by.y());
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace qdx::vcl::test
