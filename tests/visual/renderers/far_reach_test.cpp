// Every kind drawn sixty times its size, so that it reaches thousands of pixels beyond a small
// picture: on the screen and on the printer, the picture the renderers paint through the view's
// cut against the same calls recorded whole and played back on the raster engine.

#include "runtime/model/base_item.h"
#include "support/visual/flat_paths.h"
#include "support/visual/gui.h"
#include "support/visual/kinds_made.h"
#include "support/visual/recording_device.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"
#include "visual/render/view_clip.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

constexpr int kView = 200;
constexpr double kScale = 60;
constexpr int32_t kDpi = 96;

class FarReachTest : public ::testing::TestWithParam<size_t> {};

// The pass of aItem on aPainter at kDpi, scaled by aScale about aAt (pixels of the unscaled
// pass) onto the middle of the picture.
void Pass(TQDXBaseItem& aItem, TQDXDrawState aState, QPainter& aPainter, const QPointF& aAt,
          double aScale) {
    TQDXDraw drw;
    drw.SetDpix(kDpi);
    drw.SetDpiy(kDpi);
    drw.SetDrawScale(1);
    drw.SetMMyToPto(kDpi / 25.4f);
    drw.SetDashLengths();
    drw.ResetMatrix(aState);
    aPainter.setRenderHint(QPainter::Antialiasing);
    QTransform onView;
    onView.translate(kView / 2.0, kView / 2.0);
    onView.scale(aScale, aScale);
    onView.translate(-aAt.x(), -aAt.y());
    aPainter.setTransform(onView);
    if (aState == TQDXDrawState::dsPrint) {
        drw.aG = drw.aC = &aPainter;
        drw.xPage = aPainter.transform();
        aItem.PrintElement(drw);
    } else {
        drw.kC = &aPainter;
        aItem.Draw(drw);
    }
}

// What a recording device kept, painted on the raster engine call by call: every shape whole.
QImage Replayed(const std::vector<test::TPainted>& aPainted) {
    QImage image(kView, kView, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const test::TPainted& p : aPainted) {
        painter.setTransform(p.fTransform);
        painter.setRenderHint(QPainter::Antialiasing, p.fAntiAlias);
        painter.setPen(p.fPen);
        painter.setBrush(p.fBrush);
        if (p.fText.isEmpty()) {
            // What the view cuts, its curves as lines within a hundredth of a pixel: the engine
            // strokes a curve thousands of pixels across, with a pen sixty times as wide, a pixel
            // or more away from it, and the cut's pieces of it far nearer.
            TRasterView view;
            const bool far = FindRasterView(painter, view) &&
                             FarBeyond(view, p.fPath.controlPointRect(), p.fPen.widthF() * kScale);
            painter.drawPath(far ? test::Flattened(p.fPath, p.fTransform) : p.fPath);
        } else {
            painter.setFont(p.fFont);
            painter.drawText(p.fAt, p.fText);
        }
    }
    return image;
}

QImage Blank() {
    QImage image(kView, kView, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The pixels of one picture that no pixel of the other matches within a pixel of it, both ways:
// an edge moved by less than a pixel (a cut line's end rounded otherwise, a curve followed
// otherwise, unsmoothed pixels flipping on it) counts nothing, ink missing or added does.
int Unmatched(const QImage& a, const QImage& b) {
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    int unmatched = 0;
    for (const auto& [from, to] : {std::pair{&ga, &gb}, std::pair{&gb, &ga}})
        for (int y = 0; y < kView; ++y)
            for (int x = 0; x < kView; ++x) {
                const int value = from->constScanLine(y)[x];
                if (value == to->constScanLine(y)[x]) continue;
                bool matched = false;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kView - 1) && !matched;
                     ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kView - 1); ++nx)
                        matched = matched || std::abs(value - to->constScanLine(ny)[nx]) <= 48;
                unmatched += matched ? 0 : 1;
            }
    return unmatched;
}

// Where aItem's pass inks at its own size: the first, the middle and the last inked pixel in
// reading order, edges of its drawing that outlines and fills run off from.
std::vector<QPointF> InkedPoints(TQDXBaseItem& aItem, TQDXDrawState aState) {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Pass(aItem, aState, painter, QPointF(kView / 2.0, kView / 2.0), 1);
    }
    std::vector<QPointF> inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) inked.emplace_back(x + 0.5, y + 0.5);
    if (inked.empty()) return {};
    return {inked.front(), inked[inked.size() / 2], inked.back()};
}

TEST_P(FarReachTest, CutPassInksTheViewAsTheWholeCalls) {
    test::UseGui();
    const test::TKindMade& kind = test::KindsMade()[GetParam()];
    TQDXLabelVCL label;
    TQDXBaseItem* item = kind.fMake(label);
    item->CalcValues(0);
    for (const TQDXDrawState state : {TQDXDrawState::dsLabel, TQDXDrawState::dsPrint}) {
        // A picture without its image shows nothing; some kinds print nothing without data.
        const std::vector<QPointF> inked = InkedPoints(*item, state);
        for (const QPointF& at : inked) {
            QImage cut = Blank();
            {
                QPainter painter(&cut);
                Pass(*item, state, painter, at, kScale);
            }
            test::TRecordingDevice recorded(kView, kView, kDpi);
            {
                QPainter painter(&recorded);
                Pass(*item, state, painter, at, kScale);
            }
            EXPECT_EQ(Unmatched(cut, Replayed(recorded.Painted())), 0)
                << kind.fName << " at " << at.x() << ", " << at.y()
                << (state == TQDXDrawState::dsPrint ? ", printed" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarReachTest, ::testing::Range(size_t{0}, test::KindsMade().size()),
                         [](const auto& aInfo) { return test::KindParamName(aInfo.param); });

} // namespace
} // namespace qdx::vcl
