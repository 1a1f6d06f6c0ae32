/*
 * Paints the background picture of a label's first layer off screen and compares the inked
 * rectangle and single pixels with positions worked out from the margins. The fixture saves a
 * two-coloured picture, gives it to the layer and sets 5 mm margins; Paint then sends the label
 * through the print or the draw call, depending on the state. Tests that paint after replacing the
 * layer's bytes or removing its file first call SetNeedReadImg, so that the picture is read again.
 */
#include "runtime/core/binary_writer.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "support/visual/render_pass.h"
#include "visual/component/label_vcl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDLayerOp;

// 5 pixels a millimetre on both axes, at 127 dpi.
constexpr int32_t kBackDpi = 127;
// A base unit is a thousandth of a millimetre, so this is 0.005 pixels per unit: a 5 mm margin of
// 5000 units becomes 25 pixels.
constexpr double kBackPixelsPerBase = kBackDpi / 25400.0;

// Left half red, right half blue, so that a turn shows.
void SaveHalves(const QString& aPath) {
    // The 2:1 shape matches the 50 × 25 mm left inside the margins, so the picture fills that
    // frame without being distorted.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(aPath));
}

class BackImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fPicture = fDir.filePath(QStringLiteral("back.png"));
        SaveHalves(fPicture);
        fLabel.SetImageFolder(fDir.path());
        fLabel.Measure()->SetLabelSizeMM(60, 35);
        fLayer = fLabel.GetLayer(1);
        // Both the print and the export option are on, so that the picture shows on all four
        // targets until a test narrows them.
        fLayer->SetOptions({lopVisible, lopPrint, lopImage, lopPrintBack, lopExportBack});
        fLayer->SetFileImg(fPicture);
        SetMargins(5, 5, 5, 5);
    }

    // The values are in the label's current unit, so a test that changes the unit has to pass
    // converted numbers.
    void SetMargins(float aLeft, float aTop, float aRight, float aBottom) {
        fLayer->SetImgMarLeft(aLeft);
        fLayer->SetImgMarTop(aTop);
        fLayer->SetImgMarRight(aRight);
        fLayer->SetImgMarBottom(aBottom);
    }

    // The label at each offset, as a sheet pass places it; aDrawn counts the true answers.
    QImage Paint(TQDXDrawState aState, const std::vector<QPointF>& aAt, int aSize,
                 int* aDrawn = nullptr) {
        fPass.Setup(aState, kBackDpi);
        // Set after Setup, so that the pass holds exactly the factors the expected pixel positions
        // are computed from.
        fPass.fDrw.SetBDpix(kBackPixelsPerBase);
        fPass.fDrw.SetBDpiy(kBackPixelsPerBase);
        int drawn = 0;
        QImage out = fPass.Raster(
            [&](TQDXDraw& drw) {
                for (const QPointF& at : aAt) {
                    // Printing takes whole-number offsets and its own call, the other states take
                    // fractional ones. Only the draw call's answer is added up, so aDrawn stays 0
                    // for dsPrint.
                    if (aState == dsPrint) {
                        drw.SetDX(static_cast<int32_t>(at.x()));
                        drw.SetDY(static_cast<int32_t>(at.y()));
                        fLabel.PrintBackImage(drw);
                    } else {
                        drw.SetDSX(static_cast<float>(at.x()));
                        drw.SetDSY(static_cast<float>(at.y()));
                        drawn += fLabel.DrawBackImage(*drw.kC, drw);
                    }
                }
            },
            aSize);
        if (aDrawn != nullptr) *aDrawn = drawn;
        return out;
    }

    QTemporaryDir fDir;
    QString fPicture;
    TQDXLabelVCL fLabel;
    TQDXLayer* fLayer = nullptr;
    test::TRenderPass fPass;
};

TEST_F(BackImageTest, FillsTheLabelWithinItsMarginsOnEveryTarget) {
    for (TQDXDrawState state : {dsLabel, dsPreview, dsExport, dsPrint}) {
        const QImage out = Paint(state, {{0, 0}}, 320);
        // 50 × 25 mm at (5, 5) mm.
        EXPECT_EQ(test::InkBox(out), QRect(25, 25, 250, 125)) << Ord(state);
        // The frame runs from x = 25 to 275 and the colours meet at its middle, x = 150, so 60
        // lies well inside the red half and 240 inside the blue.
        EXPECT_EQ(out.pixel(60, 90), qRgb(255, 0, 0)) << Ord(state);
        EXPECT_EQ(out.pixel(240, 90), qRgb(0, 0, 255)) << Ord(state);
    }
}

TEST_F(BackImageTest, QuarterTurnTurnsThePictureInTheSameFrame) {
    fLabel.RotateLeft();
    ASSERT_EQ(fLabel.Angle(), TQDXAngle::ag90);
    // The size is set again after the turn, so that the frame to fill is the same 50 × 25 mm as in
    // the unturned case.
    fLabel.Measure()->SetLabelSizeMM(60, 35);
    for (TQDXDrawState state : {dsLabel, dsPrint}) {
        const QImage out = Paint(state, {{0, 0}}, 320);
        EXPECT_EQ(test::InkBox(out), QRect(25, 25, 250, 125)) << Ord(state);
        // The picture's own frame is 25 mm wide and 50 mm high, turned counter-clockwise: its
        // left (red) half lies below, its right (blue) half above.
        EXPECT_EQ(out.pixel(150, 140), qRgb(255, 0, 0)) << Ord(state);
        // The frame runs from y = 25 to 150 with its middle near 87, so 140 samples the lower half
        // and 35 the upper.
        EXPECT_EQ(out.pixel(150, 35), qRgb(0, 0, 255)) << Ord(state);
    }
}

TEST_F(BackImageTest, LayerOptionsChooseTheTargets) {
    struct TCase {
        TQDLayerOpts options;
        bool label, preview, exported, printed;
    };
    // The label view needs only the visible and image options. lopPrintBack adds preview and
    // print, lopExportBack adds export, and without lopVisible nothing shows, whatever else is
    // set.
    const TCase cases[] = {
        {{lopVisible, lopImage, lopPrintBack}, true, true, false, true},
        {{lopVisible, lopImage, lopExportBack}, true, false, true, false},
        {{lopImage, lopPrintBack, lopExportBack}, false, false, false, false},
    };
    for (const TCase& c : cases) {
        fLayer->SetOptions(c.options);
        const std::pair<TQDXDrawState, bool> targets[] = {{dsLabel, c.label},
                                                          {dsPreview, c.preview},
                                                          {dsExport, c.exported},
                                                          {dsPrint, c.printed}};
        for (const auto& [state, shown] : targets) {
            int drawn = 0;
            const QImage out = Paint(state, {{0, 0}}, 320, &drawn);
            EXPECT_EQ(!test::InkBox(out).isEmpty(), shown) << Ord(state);
            // Paint does not count printed pictures, so for dsPrint the ink alone decides.
            if (state != dsPrint) {
                EXPECT_EQ(drawn == 1, shown) << Ord(state);
            }
        }
    }
}

TEST_F(BackImageTest, EverySheetPositionCarriesItsOwnCopy) {
    // A 3 × 2 sheet of 60 × 35 mm labels with 2 mm gaps.
    std::vector<QPointF> at;
    // The steps are (60 + 2) × 5 = 310 pixels across and (35 + 2) × 5 = 185 down; three columns
    // give the 930 pixels used below.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            at.emplace_back(col * 310, row * 185);
    for (TQDXDrawState state : {dsLabel, dsExport, dsPrint}) {
        const QImage out = Paint(state, at, 930);
        for (const QPointF& corner : at) {
            EXPECT_EQ(out.pixel(corner.toPoint() + QPoint(60, 90)), qRgb(255, 0, 0))
                << Ord(state) << " " << corner.x() << "," << corner.y();
            // Ten pixels in is still within the 25-pixel margin, so any alpha here would be paint
            // spilled out of a frame.
            EXPECT_EQ(qAlpha(out.pixel(corner.toPoint() + QPoint(10, 10))), 0) << Ord(state);
        }
    }
}

TEST_F(BackImageTest, MarginsInOtherUnitsLandWhereMillimetresDo) {
    // Taken before the unit changes, so the millimetre margins of the fixture are the reference.
    const QRect expected = test::InkBox(Paint(dsLabel, {{0, 0}}, 320));
    for (TQDXUnits units : {TQDXUnits::unM, TQDXUnits::unYd, TQDXUnits::unINCH}) {
        fLabel.SetUnits(units);
        // This is 5 mm expressed in the new unit, about 0.197 in inches. The way back through a
        // float may lose a little, hence the tolerance of one base unit.
        const float five = fLabel.GetVal(5000, true);
        SetMargins(five, five, five, five);
        EXPECT_NEAR(fLayer->BaseImgMarLeft(), 5000, 1) << Ord(units);
        EXPECT_EQ(test::InkBox(Paint(dsLabel, {{0, 0}}, 320)), expected) << Ord(units);
    }
}

// Printed at 300 dpi across and 600 down, every vertical length uses the vertical factor.
TEST_F(BackImageTest, PrintedMarginsFollowEachAxisResolution) {
    // Four different margins, so that two swapped sides cannot go unnoticed.
    SetMargins(5, 4, 3, 10);
    fPass.Setup(dsPrint, 300);
    const double fx = 300 / 25400.0, fy = 600 / 25400.0;
    // Recording the painted path instead of pixels allows a comparison far below one pixel.
    const auto painted = fPass.Record(
        [&](TQDXDraw& drw) {
            drw.SetBDpix(fx);
            drw.SetBDpiy(fy);
            fLabel.PrintBackImage(drw);
        },
        dsPrint, 300);
    ASSERT_EQ(painted.size(), 1u);
    // The path is in its own coordinates; its transform takes it to device pixels, where the
    // margins are checked.
    const QRectF box = painted[0].fTransform.mapRect(painted[0].fPath.boundingRect());
    // The expected edges are about 59.06 left, 94.49 top, 673.23 right and 590.55 bottom. A
    // vertical margin scaled by the horizontal factor would be off by half.
    EXPECT_NEAR(box.left(), 5000 * fx, 1e-3);
    EXPECT_NEAR(box.top(), 4000 * fy, 1e-3);
    EXPECT_NEAR(box.right(), (60000 - 3000) * fx, 1e-3);
    EXPECT_NEAR(box.bottom(), (35000 - 10000) * fy, 1e-3);
}

TEST_F(BackImageTest, EmbeddedLayerCarriesTheFileBytesAndDrawsWithoutTheFile) {
    QFile file(fPicture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray own = file.readAll();
    file.close();
    // The layer holds the file's bytes as they are, not a picture encoded anew.
    EXPECT_EQ(fLayer->ImageBytes(), own);

    // Documents that name the file with no bytes, binary and JSON.
    fLayer->SetImageBytes(QByteArray());
    QByteArray record;
    TBinaryWriter writer(record);
    fLayer->WriteData(writer);
    TJsonArray layers = TJsonArray::array();
    fLayer->WriteJson(layers);
    for (bool json : {false, true}) {
        // Emptied before each read, so the bytes found afterwards can only have come from reading
        // the document.
        fLayer->SetImageBytes(QByteArray());
        // With the flag cleared first, the check below shows that fetching the bytes while reading
        // does not count as a change by the user.
        fLabel.RemoveState(TQDXLabelState::lsModified);
        if (json) {
            fLayer->ReadJson(TQDXBaseLabel::kDocVersion, layers[0]);
        } else {
            TBinaryReader reader(record);
            fLayer->ReadData(TQDXBaseLabel::kDocVersion, reader);
        }
        EXPECT_EQ(fLayer->ImageBytes(), own) << json;
        EXPECT_FALSE(fLabel.Modified()) << json;
    }

    // From here on the bytes held by the layer are the only source of the picture.
    ASSERT_TRUE(QFile::remove(fPicture));
    fLabel.SetNeedReadImg(true);
    EXPECT_EQ(test::InkBox(Paint(dsLabel, {{0, 0}}, 320)), QRect(25, 25, 250, 125));
    EXPECT_EQ(test::InkBox(Paint(dsPrint, {{0, 0}}, 320)), QRect(25, 25, 250, 125));
    EXPECT_EQ(fLayer->ImageBytes(), own);
}

TEST_F(BackImageTest, BytesThatDoNotDecodeShowNothing) {
    fLayer->SetImageBytes("not a picture");
    fLabel.SetNeedReadImg(true);
    // Starts at 1, so that the 0 expected below has to come from Paint.
    int drawn = 1;
    EXPECT_TRUE(test::InkBox(Paint(dsLabel, {{0, 0}}, 320, &drawn)).isEmpty());
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(test::InkBox(Paint(dsPrint, {{0, 0}}, 320)).isEmpty());
}

} // namespace
} // namespace qdx::vcl
