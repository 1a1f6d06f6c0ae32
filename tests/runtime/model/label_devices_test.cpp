/*
 * Checks the conversion of lengths between a label's units, micrometres and device dots, for
 * screen and printer. The editor mode and the unit are fixed when the label is built and together
 * choose the scale; the resolution is passed with each call.
 */
#include "part_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using EditorMode = TQDXEditorMode;

TEST(LabelDevices, LengthsToDeviceUnitsAndBack) {
    struct Case {
        TQDXEditorMode mode;
        TQDXUnits units;
        float draw;      // GetDrawValue of 1 at 96 dpi
        int32_t print;   // GetPrintValue of 10 at 96 dpi
        float dataDraw;  // GetDataDrawValue of 96 at 96 dpi
        float dataPrint; // GetDataPrintValue of 96 at 96 dpi
    };
    // With centimetres at 96 dpi, 1 is 96 / 2.54 = 37.795 dots on the screen, 10 print as 377.95,
    // rounded to 378, and 96 dots read back as 2.54. Metres and feet give the same figures as
    // millimetres.
    const Case cases[] = {
        {EditorMode::emLabelling, TQDXUnits::unINCH, 96.0f, 960, 1.0f, 1.0f},
        {EditorMode::emLabelling, TQDXUnits::unCM, 37.795277f, 378, 2.54f, 2.54f},
        {EditorMode::emLabelling, TQDXUnits::unMM, 3.7795277f, 38, 25.4f, 25.4f},
        {EditorMode::emLabelling, TQDXUnits::unM, 3.7795277f, 38, 25.4f, 25.4f},
        {EditorMode::emLabelling, TQDXUnits::unFt, 3.7795277f, 38, 25.4f, 25.4f},
        // Drawings, flowcharts and interactive documents hand over millimetres, to the screen
        // and to the printer alike.
        {EditorMode::emDrawing, TQDXUnits::unINCH, 3.7795277f, 38, 25.4f, 25.4f},
        {EditorMode::emDrawing, TQDXUnits::unCM, 3.7795277f, 38, 25.4f, 25.4f},
        {EditorMode::emFlowChart, TQDXUnits::unINCH, 3.7795277f, 38, 25.4f, 25.4f},
        {EditorMode::emInteractive, TQDXUnits::unCM, 3.7795277f, 38, 25.4f, 25.4f},
    };
    for (const Case& c : cases) {
        const TPartLabel label(c.mode, c.units);
        const auto what = ::testing::Message() << "mode " << static_cast<int>(c.mode) << ", unit "
                                               << static_cast<int>(c.units);
        EXPECT_FLOAT_EQ(label.GetDrawValue(1.0f, 96), c.draw) << what;
        EXPECT_EQ(label.GetPrintValue(10.0f, 96), c.print) << what;
        EXPECT_FLOAT_EQ(label.GetDataDrawValue(96.0f, 96), c.dataDraw) << what;
        EXPECT_FLOAT_EQ(label.GetDataPrintValue(96, 96), c.dataPrint) << what;
        // Micrometres take neither the unit nor the mode.
        EXPECT_FLOAT_EQ(label.GetDrawValue(int64_t{25400}, 96), 96.0f) << what;
        // 12700 micrometres are half an inch, hence 150 dots at 300 dpi.
        EXPECT_EQ(label.GetPrintFromBase(12700, 300), 150) << what;
    }
}

TEST(LabelDevices, PrintedAndDrawnSizesAgree) {
    const TPartLabel drawing(EditorMode::emDrawing, TQDXUnits::unCM);
    // At 254 dpi a millimetre is 10 dots. The drawing takes 1 as a millimetre despite its
    // centimetre unit; the labelling document below takes it as a centimetre, 100 dots.
    EXPECT_EQ(drawing.GetPrintValue(1.0f, 254), 10);
    EXPECT_FLOAT_EQ(drawing.GetDrawValue(1.0f, 254), 10.0f);
    const TPartLabel label(EditorMode::emLabelling, TQDXUnits::unCM);
    EXPECT_EQ(label.GetPrintValue(1.0f, 254), 100);
}

TEST(LabelDevices, PrintRoundingSendsHalvesToEven) {
    const TPartLabel label(EditorMode::emLabelling, TQDXUnits::unINCH);
    // The exact products are 2.5, 3.5 and -2.5; rounding halves away from zero would give 3, 4 and
    // -3.
    EXPECT_EQ(label.GetPrintValue(0.5f, 5), 2);
    EXPECT_EQ(label.GetPrintValue(0.5f, 7), 4);
    EXPECT_EQ(label.GetPrintValue(-0.5f, 5), -2);
    // 1270 um at 10 dpi is 0.5 dots, 3810 um 1.5 dots.
    EXPECT_EQ(label.GetPrintFromBase(1270, 10), 0);
    EXPECT_EQ(label.GetPrintFromBase(3810, 10), 2);
}

} // namespace
} // namespace qdx::test
