/*
 * Compares the XPS text made from Qt numbers, colours, transforms and painter paths with exact
 * expected bytes. The tests share only the process's default locale, which the first one changes
 * and then sets to C.
 */
#include "visual/export/xps_markup.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

TEST(XpsMarkupTest, NumbersKeepThreeDecimalsWithAPointWhateverTheLocale) {
    // German writes 2.5 as 2,5, so a formatter that follows the default locale would fail here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Zeros that end the decimals go while those of 1000 stay, and -0.0004 rounds to zero and must
    // lose its sign too.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},       {2.5, "2.5"},          {1000, "1000"},       {0.12345, "0.123"},
        {-0.0004, "0"}, {-12.3456, "-12.346"}, {1122.52, "1122.52"}, {793.7007874, "793.701"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(XpsNumber(value), QByteArray(text)) << value;
    QLocale::setDefault(QLocale::c());
}

TEST(XpsMarkupTest, ColoursAreAlphaFirstInUpperCaseHex) {
    EXPECT_EQ(XpsColor(QColor(255, 0, 0, 128)), "#80FF0000");
    // QColor is opaque without an alpha argument, hence FF; 10 becomes 0A because a channel takes
    // two digits.
    EXPECT_EQ(XpsColor(QColor(10, 171, 205)), "#FF0AABCD");
    // Colours in other models are written as sRGB.
    EXPECT_EQ(XpsColor(QColor::fromHsv(0, 255, 255)), "#FFFF0000");
}

TEST(XpsMarkupTest, MatrixListsTheAffinePartRowByRow) {
    QTransform transform(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(XpsMatrix(transform), "1,2,3,4,5,6");
    EXPECT_EQ(XpsMatrix(QTransform().rotate(90).scale(0.32, 0.32)), "0,0.32,-0.32,0,0,0");
    // Three decimals of 96/72 would move a point at 3000 pixels by a whole unit.
    EXPECT_EQ(XpsMatrix(QTransform(96.0 / 72, 0, 0, 96.0 / 72, 10.12345, 0)),
              "1.333333,0,0,1.333333,10.123,0");
}

TEST(XpsMarkupTest, PathDataClosesReturningSubpathsAndKeepsTheFillRule) {
    QPainterPath rect;
    // addRect ends with a line back to 1,2; that return to the start is what brings the Z.
    rect.addRect(1, 2, 3, 4);
    QPainterPath open(QPointF(0, 0));
    open.lineTo(10, 0);
    open.lineTo(10, 10);
    QPainterPath curve(QPointF(0, 0));
    curve.cubicTo(1, 2, 3, 4.5, 5, 6);
    curve.setFillRule(Qt::WindingFill);
    // Closing is decided per subpath: the square returns to 0,0 and gets its Z, the line after it
    // stays open.
    QPainterPath two;
    two.addRect(0, 0, 1, 1);
    two.moveTo(5, 5);
    two.lineTo(6, 5);
    const std::pair<QPainterPath, const char*> cases[] = {
        {rect, "F0 M 1,2 L 4,2 L 4,6 L 1,6 L 1,2 Z"},
        {open, "F0 M 0,0 L 10,0 L 10,10"},
        {curve, "F1 M 0,0 C 1,2 3,4.5 5,6"},
        {two, "F0 M 0,0 L 1,0 L 1,1 L 0,1 L 0,0 Z M 5,5 L 6,5"},
        {QPainterPath(), ""},
    };
    for (const auto& [path, data] : cases)
        EXPECT_EQ(XpsPathData(path), QByteArray(data)) << data;
}

} // namespace
} // namespace qdx::vcl::test
