// Arcs and sectors as a real SVG renderer draws them: the ink must lie on the part of the circle
// the item means, which the path's arc flags decide.

#include "kind_suite.h"

#include "runtime/items/sector.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int32_t kInkPxPerMM = 10;

// The elements on a white 60 mm square, rendered at 10 pixels per millimetre, in grey levels.
QImage Render(const QStringList& aElements) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath("item.svg"), pngPath = dir.filePath("item.png");
    QFile file(svgPath);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write((R"(<svg xmlns="http://www.w3.org/2000/svg" width="60mm" height="60mm" )"
                R"(viewBox="0 0 60 60"><rect width="60" height="60" fill="#FFFFFF"/>)" +
                aElements.join(QString()) + "</svg>")
                   .toUtf8());
    file.close();
    if (QProcess::execute(QDX_RSVG_CONVERT,
                          {"--dpi-x", "254", "--dpi-y", "254", "--output", pngPath, svgPath}) != 0)
        return {};
    return QImage(pngPath).convertToFormat(QImage::Format_Grayscale8);
}

// Whether the pixel at (aX, aY) millimetres is dark.
bool Inked(const QImage& aImage, double aX, double aY) {
    return qGray(aImage.pixel(int(aX * kInkPxPerMM), int(aY * kInkPxPerMM))) < 128;
}

// Circle around (30, 30) mm with radius 20 mm.
constexpr int64_t kC = 30000, kR = 20000;

std::pair<int64_t, int64_t> At(double aAngle) {
    return {kC + std::llround(kR * std::cos(aAngle)), kC + std::llround(kR * std::sin(aAngle))};
}

TEST(RoundInk, ArcsOfBothSensesAreDrawnThroughTheirMiddle) {
    for (const double sweep : {kPi / 2, -kPi / 2, 1.5 * kPi, -1.5 * kPi}) {
        SCOPED_TRACE(sweep);
        TKindsLabel label;
        const double start = 0.3;
        const auto [x1, y1] = At(start);
        const auto [x2, y2] = At(start + sweep / 2);
        const auto [x3, y3] = At(start + sweep);
        auto* arc = new TArc(&label, x1, y1, x2, y2, x3, y3, false);
        arc->SetPenWidth(1);
        const QImage image = Render(Svg(*arc));
        ASSERT_FALSE(image.isNull());
        const TQDXBase mid = arc->CenterPoint();
        const double mx = mid.X / 1000.0, my = mid.Y / 1000.0;
        EXPECT_TRUE(Inked(image, mx, my));
        EXPECT_FALSE(Inked(image, 60 - mx, 60 - my));
    }
}

TEST(RoundInk, SectorsFillTheirSlice) {
    struct Case {
        float sweep;
        bool oppositeOutside;
    };
    // The point opposite the middle of a 359.9 degree slice lies in its hair-thin gap.
    for (const Case& c : {Case{90, true}, Case{270, true}, Case{359.9f, false}}) {
        SCOPED_TRACE(c.sweep);
        TKindsLabel label;
        auto* sector = new THeadless<TQDXBaseSector>(&label, false);
        Place(*sector, {{kC - kR, kC - kR}, {kC + kR, kC + kR}});
        sector->SetAngleStart(20);
        sector->SetAngleGap(c.sweep);
        sector->SetBackColor(0xFF000000);
        const QImage image = Render(Svg(*sector));
        ASSERT_FALSE(image.isNull());
        const double mid = (20 + c.sweep / 2) * kPi / 180;
        const double half = kR / 2000.0;
        EXPECT_TRUE(Inked(image, 30 + half * std::cos(mid), 30 + half * std::sin(mid)));
        if (c.oppositeOutside) {
            EXPECT_FALSE(Inked(image, 30 - half * std::cos(mid), 30 - half * std::sin(mid)));
        }
    }
}

} // namespace
} // namespace qdx::test
