#include "runtime/describe/svg.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <numbers>

using namespace qdx;

namespace {

using T = TQDXTermType;
constexpr float kPi = std::numbers::pi_v<float>;

// End (10, 10) reached from (0, 10), 3 mm, pen 0.5 mm, black line, white fill.
QString Term(T aType, float aSize = 3, int16_t aOpen = 8, float p2x = 0, float p2y = 10,
             bool aArc = false) {
    return TExSVG::DrawTerm(aType, TQDXExportSVG::svCurrentUnit, 10, 10, p2x, p2y, 0.5f, 1, aSize,
                            0xFF000000u, 0xFFFFFFFFu, aOpen, aArc);
}

bool ParsesAsXml(const QString& aFragment) {
    QXmlStreamReader xml(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\">") + aFragment +
                         QStringLiteral("</svg>"));
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

TEST(SvgTerminators, EveryKindWritesItsExactText) {
    const QString tail = R"( stroke="#000000" stroke-width="0.5"/>)";
    const QString left = R"(<line x1="8.50" y1="8.50" x2="11.50" y2="11.50" )" + tail;
    const QString right = R"(<line x1="11.50" y1="8.50" x2="8.50" y2="11.50" )" + tail;
    const QString rhombus = R"(<polygon points="10,8.50 11.50,10 10,11.50 8.50,10")";
    const std::pair<T, QString> cases[] = {
        {T::ttNone, ""},
        {T::ttCircle, R"(<circle cx="10" cy="10" r="1.50" fill="none" )" + tail},
        {T::ttFillCircle, R"(<circle cx="10" cy="10" r="1.50"  fill="#FFFFFF" )" + tail},
        // Wings at 22.5 degrees either side: 10 - 3 cos 22.5° and 10 ± 3 sin 22.5°.
        {T::ttArrow, R"(<line x1="10" y1="10" x2="7.23" y2="11.15" )" + tail + "\r\n" +
                         R"(<line x1="10" y1="10" x2="7.23" y2="8.85" )" + tail},
        {T::ttFillArrow, R"(<polygon points="10,10 7.23,11.15 7.23,8.85"  fill="#FFFFFF" )" + tail},
        {T::ttSquare, R"(<rect x="8.50" y="8.50" width="3" height="3"  fill="none" )" + tail},
        {T::ttFillSquare,
         R"(<rect x="8.50" y="8.50" width="3" height="3"  fill="#FFFFFF" )" + tail},
        {T::ttRhombus, rhombus + R"( fill="none" )" + tail},
        {T::ttFillRhombus, rhombus + R"(  fill="#FFFFFF" )" + tail},
        {T::ttLeftDia, left},
        {T::ttRightDia, right},
        {T::ttCross, left + "\r\n" + right},
    };
    for (const auto& [type, expected] : cases) {
        const QString text = Term(type);
        EXPECT_EQ(text, expected) << int(type);
        EXPECT_TRUE(ParsesAsXml(text)) << int(type);
    }
}

TEST(SvgTerminators, ArrowWingsAreTheTerminatorSize) {
    // An opening of 2 turns the wings square to the line, so the wing length reads directly; the
    // screen and the printer draw the size as it is, and so does the SVG.
    const std::pair<float, QString> cases[] = {
        {2.5f, "10,10 10,12.50 10,7.50"},
        {3.5f, "10,10 10,13.50 10,6.50"},
        {3.0f, "10,10 10,13 10,7"},
        {0.4f, "10,10 10,10.40 10,9.60"},
    };
    for (const auto& [size, points] : cases)
        EXPECT_TRUE(Term(T::ttFillArrow, size, 2).startsWith("<polygon points=\"" + points + "\""))
            << size << " " << Term(T::ttFillArrow, size, 2).toStdString();
}

TEST(SvgTerminators, ArcArrowFollowsTheTangentAngle) {
    // Tangent pointing down the sheet (+y): the wings open back upwards.
    EXPECT_TRUE(Term(T::ttFillArrow, 3, 8, kPi / 2, 1234, true)
                    .startsWith(R"(<polygon points="10,10 8.85,7.23 11.15,7.23")"));
    // The same direction given by a neighbouring point straight above the end.
    EXPECT_TRUE(Term(T::ttFillArrow, 3, 8, 10, 0)
                    .startsWith(R"(<polygon points="10,10 8.85,7.23 11.15,7.23")"));
}

TEST(SvgTerminators, OpeningOfZeroOrLessDrawsTheItemsArrow) {
    for (const T type : {T::ttArrow, T::ttFillArrow})
        for (const int16_t open : {int16_t(0), int16_t(-4)}) {
            const QString text = Term(type, 3, open);
            EXPECT_EQ(text, Term(type, 3, 8)) << open;
            EXPECT_FALSE(text.contains("NAN")) << open;
        }
}
