/*
 * Checks the exact text that TExSVG writes for the pieces of an SVG element: colours, dashes,
 * caps, text styles, numbers, unit suffixes, escaped text and ids. Most tests walk a table of
 * inputs and expected strings, so a changed digit, space or quote shows as a failure. Two tests go
 * further: one passes the pieces through an XML reader, and the last one builds the list from
 * AllFragments twice, before and after switching to a decimal comma. That last test changes
 * locales for the whole process and puts the saved ones back before its final comparison.
 */
#include "runtime/describe/svg.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

using namespace qdx;

namespace {

using U = TQDXUnits;
using E = TQDXExportSVG;

// Every fragment kind once, so that one call shows the whole output under some locale.
QStringList AllFragments() {
    // The order and the values are repeated as one joined literal in the locale test, so a change
    // here needs the same change there. For example, 12.345 with factor 2.5 is 30.8625 and appears
    // there as 30.86.
    return {TExSVG::GetLineColor(0x80FF8000u),
            TExSVG::GetFillColor(0x19000000u, true),
            TExSVG::GetLineStyle(TQDLineType::ii0505),
            TExSVG::GetDegAngle(static_cast<float>(std::numbers::pi / 3)),
            TExSVG::GetVal(1.5f, U::unMM),
            TExSVG::GetVal(1.25f, U::unINCH),
            TExSVG::GetVal(12.345f, 2.5f, E::svFactor),
            TExSVG::GetValUnit(0.25f, 1, U::unMM, E::svCurrentUnit),
            TExSVG::GetValUnit(2.5f, 3, U::unCM, E::svFactor),
            TExSVG::GetValUnit(1234567.5f, 1, U::unINCH, E::svCurUnitNoMed)};
}

} // namespace

TEST(SvgFragments, ColoursWithOpacity) {
    // The colour holds its opacity in the top byte, followed by red, green and blue. Both expected
    // texts begin with a space, so they can be appended directly after an element name or another
    // attribute.
    struct TCase {
        TAlphaColor colour;
        const char* stroke;
        const char* fill;
    };
    // The opacity attribute is left out at 0xFF alone. 0xFE is 254/255 = 0.996, which rounds to
    // 1.0 but is still written. 0x0D is 13/255 = 0.051 and gives 0.1.
    const TCase cases[] = {
        {0xFF000000u, R"( stroke="#000000")", R"( fill="#000000")"},
        {0xFFFF8000u, R"( stroke="#FF8000")", R"( fill="#FF8000")"},
        {0xFE0A0B0Cu, R"( stroke="#0A0B0C" stroke-opacity="1.0")",
         R"( fill="#0A0B0C" fill-opacity="1.0")"},
        {0x80ABCDEFu, R"( stroke="#ABCDEF" stroke-opacity="0.5")",
         R"( fill="#ABCDEF" fill-opacity="0.5")"},
        {0x00FFFFFFu, R"( stroke="#FFFFFF" stroke-opacity="0.0")",
         R"( fill="#FFFFFF" fill-opacity="0.0")"},
        {0x0D123456u, R"( stroke="#123456" stroke-opacity="0.1")",
         R"( fill="#123456" fill-opacity="0.1")"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TExSVG::GetLineColor(c.colour), c.stroke);
        EXPECT_EQ(TExSVG::GetFillColor(c.colour, true), c.fill);
        // Without filling, the colour and its opacity play no part: even the opaque rows give
        // "none".
        EXPECT_EQ(TExSVG::GetFillColor(c.colour, false), R"( fill="none")");
    }
}

TEST(SvgFragments, DashArrayOfEachLineType) {
    // Indexed by the numeric value of the line type. Entry 0 stands for the solid line and is not
    // read by the loop, because a solid line writes no attribute at all.
    const char* const dashes[] = {"",    "0.5 0.5", "1",   "2 1", "1 2", "2 2",
                                  "3 1", "3 3",     "4 1", "4 2", "4 4", "4 1 1 1"};
    EXPECT_EQ(TExSVG::GetLineStyle(TQDLineType::iiSolid), "");
    // The bound equals the length of dashes, so a new line type needs a new entry and a higher
    // bound together.
    for (int type = 1; type < 12; ++type)
        EXPECT_EQ(TExSVG::GetLineStyle(static_cast<TQDLineType>(type)),
                  QStringLiteral(" stroke-dasharray=\"%1\" ").arg(dashes[type]));
    // A line type read from a damaged file still gives a valid (solid) line.
    EXPECT_EQ(TExSVG::GetLineStyle(static_cast<TQDLineType>(40)), "");
}

TEST(SvgFragments, CapsAndTextStyles) {
    // Cap texts carry a space at both ends, unlike the colour texts.
    EXPECT_EQ(TExSVG::GetCap(true), R"( stroke-linecap="round" )");
    EXPECT_EQ(TExSVG::GetCap(false), R"( stroke-linecap="butt" )");
    struct TCase {
        bool bold, italic, underline;
        const char* text;
    };
    // All eight combinations, with weight, slant and underline written in that order. Each
    // non-empty text starts with a quote that closes the attribute before it and leaves its own
    // last value open. The quote that the surrounding text writes next then fits both a styled and
    // a plain text.
    const TCase cases[] = {
        {false, false, false, ""},
        {false, false, true, R"(" text-decoration="underline)"},
        {false, true, false, R"(" font-style="italic)"},
        {false, true, true, R"(" font-style="italic" text-decoration="underline)"},
        {true, false, false, R"(" font-weight="bold)"},
        {true, false, true, R"(" font-weight="bold" text-decoration="underline)"},
        {true, true, false, R"(" font-weight="bold" font-style="italic)"},
        {true, true, true,
         R"(" font-weight="bold" font-style="italic" text-decoration="underline)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TExSVG::GetTextStyle(c.bold, c.italic, c.underline), c.text);
}

TEST(SvgFragments, NumberTexts) {
    using TText = std::function<QString()>;
    // Each call is wrapped in a function so that overloads with different parameters share one
    // table. GetVal multiplies by the factor under svFactor and svFactorPx and ignores it
    // otherwise: 12.5 with factor 2 gives 25 or 12.50. Whole results lose their decimals, and
    // -0.001 loses its sign when it rounds to zero. GetValUnit adds the suffix under svCurrentUnit
    // and svFactor but not under the other two modes. Half a foot is 0.5 × 304.8 = 152.4 mm.
    const std::vector<std::pair<TText, const char*>> cases = {
        {[] { return TExSVG::GetVal(12.5f, 2, E::svFactor); }, "25"},
        {[] { return TExSVG::GetVal(12.5f, 2, E::svFactorPx); }, "25"},
        {[] { return TExSVG::GetVal(12.5f, 2, E::svCurrentUnit); }, "12.50"},
        {[] { return TExSVG::GetVal(12.5f, 2, E::svCurUnitNoMed); }, "12.50"},
        {[] { return TExSVG::GetVal(-3.25f, 1, E::svCurrentUnit); }, "-3.25"},
        {[] { return TExSVG::GetVal(-7, 1, E::svCurrentUnit); }, "-7"},
        {[] { return TExSVG::GetVal(0.1f, 3, E::svFactor); }, "0.30"},
        // The test for a whole value comes before the rounding.
        {[] { return TExSVG::GetVal(2.999f, 1, E::svCurrentUnit); }, "3.00"},
        {[] { return TExSVG::GetVal(-0.001f, 1, E::svCurrentUnit); }, "0.00"},
        {[] { return TExSVG::GetVal(0.125f, 1, E::svCurrentUnit); }, "0.13"},
        {[] { return TExSVG::GetVal(1e9f, 1, E::svCurrentUnit); }, "1000000000"},
        {[] { return TExSVG::GetVal(1.5f, U::unMM); }, "1.50"},
        {[] { return TExSVG::GetVal(1.5f, U::unINCH); }, "1.500"},
        {[] { return TExSVG::GetVal(0.0625f, U::unYd); }, "0.063"},
        {[] { return TExSVG::GetVal(3, U::unCM); }, "3"},
        {[] { return TExSVG::GetValUnit(0.1f, 7, U::unMM, E::svCurUnitNoMed); }, "0.1"},
        {[] { return TExSVG::GetValUnit(1, 7, U::unMM, E::svCurUnitNoMed); }, "1"},
        {[] { return TExSVG::GetValUnit(3, 7, U::unMM, E::svCurrentUnit); }, "3mm"},
        {[] { return TExSVG::GetValUnit(0.35f, 2, U::unMM, E::svFactor); }, "0.7mm"},
        {[] { return TExSVG::GetValUnit(0.25f, 2, U::unMM, E::svFactorPx); }, "0.50"},
        {[] { return TExSVG::GetValUnit(0.5f, 1, U::unINCH, E::svCurrentUnit); }, "0.50in"},
        {[] { return TExSVG::GetValUnit(0.5f, 1, U::unINCH, E::svCurUnitNoMed); }, "0.50"},
        {[] { return TExSVG::GetValUnit(1.25f, 2, U::unCM, E::svFactor); }, "2.50cm"},
        {[] { return TExSVG::GetValUnit(1.25f, 2, U::unYd, E::svFactorPx); }, "2.50"},
        {[] { return TExSVG::GetValUnit(0, 2, U::unMM, E::svCurrentUnit); }, "0mm"},
        {[] { return TExSVG::GetValUnit(0, 2, U::unINCH, E::svFactor); }, "0in"},
        {[] { return TExSVG::GetValUnit(0, 2, U::unCM, E::svCurrentUnit); }, "0cm"},
        {[] { return TExSVG::GetValUnit(0, 2, U::unCM, E::svCurUnitNoMed); }, "0"},
        {[] { return TExSVG::GetValUnit(0, 2, U::unMM, E::svFactorPx); }, "0"},
        // SVG has no such length units: these lengths are written in millimetres.
        {[] { return TExSVG::GetValUnit(0.25f, 1, U::unDM, E::svCurrentUnit); }, "25mm"},
        {[] { return TExSVG::GetValUnit(0.5f, 1, U::unFt, E::svCurUnitNoMed); }, "152.4"},
        {[] { return TExSVG::GetDegAngle(static_cast<float>(std::numbers::pi / 2)); }, "90.0"},
        {[] { return TExSVG::GetDegAngle(static_cast<float>(-std::numbers::pi / 4)); }, "-45.0"},
        {[] { return TExSVG::GetDegAngle(0); }, "0.0"},
        {[] { return TExSVG::GetDegAngle(1); }, "57.3"},
    };
    // The index is printed because a wrapped call has no readable form in a failure message.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first(), cases[i].second) << "case " << i;
}

TEST(SvgFragments, UnitSuffixesBothWays) {
    // These suffixes must survive both directions. They include dm and ft, although GetValUnit
    // writes such lengths in millimetres.
    const std::pair<U, const char*> units[] = {{U::unMM, "mm"}, {U::unINCH, "in"}, {U::unCM, "cm"},
                                               {U::unDM, "dm"}, {U::unM, "m"},     {U::unFt, "ft"},
                                               {U::unYd, "yd"}};
    for (const auto& [unit, suffix] : units) {
        EXPECT_EQ(TExSVG::GetUnit(unit), suffix);
        EXPECT_EQ(TExSVG::GetUnit(QString::fromLatin1(suffix)), unit);
    }
    // Reading ignores case but compares the whole text without trimming, so " cm" and "inch" are
    // both unknown. Unknown and empty texts fall back to millimetres.
    const std::pair<const char*, U> texts[] = {{"MM", U::unMM},  {"Yd", U::unYd}, {"IN", U::unINCH},
                                               {"px", U::unMM},  {"", U::unMM},   {" cm", U::unMM},
                                               {"inch", U::unMM}};
    for (const auto& [text, unit] : texts)
        EXPECT_EQ(TExSVG::GetUnit(QString::fromLatin1(text)), unit) << '"' << text << '"';
}

TEST(SvgFragments, EscapesTheFiveXmlCharactersAndDropsForbiddenControls) {
    // Escaping is not idempotent: "&amp;" becomes "&amp;amp;", so it must be applied once, to raw
    // text. Tab, carriage return and line feed are kept, as XML 1.0 allows them, while the other
    // control characters are dropped. QStringLiteral takes its length from the array, which keeps
    // the embedded null character in the input.
    const std::pair<QString, QString> cases[] = {
        {"a<b & c>", "a&lt;b &amp; c&gt;"},
        {R"(say "hi")", "say &quot;hi&quot;"},
        {"it's", "it&apos;s"},
        {"plain text 123", "plain text 123"},
        {"", ""},
        {"&amp;", "&amp;amp;"},
        {QStringLiteral(u"tab\there\r\nnext"), QStringLiteral(u"tab\there\r\nnext")},
        {QStringLiteral(u"a\u0000b\u0001c\u001Fd\u0008e"), "abcde"},
        {QStringLiteral(u"Größe ½ €"), QStringLiteral(u"Größe ½ €")},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(TExSVG::ScapeText(text), escaped) << text.toStdString();
}

TEST(SvgFragments, HostileTextAndIdCannotChangeTheDocument) {
    const QString text = QStringLiteral(u"</text><script>alert('x')</script><text a=\"\u0001");
    const QString id = QStringLiteral(u"Line 001\" onload=\"alert(1)\" x='");
    EXPECT_EQ(TExSVG::GetID(id), R"( id="Line001&quot;onload=&quot;alert(1)&quot;x=&apos;" )");

    // A real XML reader sees one element with exactly the id and text that went in.
    const QString svg = QStringLiteral("<svg><text") + TExSVG::GetID(id) + QStringLiteral(">") +
                        TExSVG::ScapeText(text) + QStringLiteral("</text></svg>");
    QXmlStreamReader xml(svg);
    QStringList elements;
    QString readId, readText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            elements << xml.name().toString();
            if (xml.name() == QLatin1String("text")) {
                readId = xml.attributes().value("id").toString();
                // A quote that ended the id value early would turn onload into a second attribute,
                // which this count would show.
                EXPECT_EQ(xml.attributes().size(), 1);
            }
        } else if (xml.isCharacters()) {
            // Appended rather than assigned, because the reader may deliver one text in several
            // pieces.
            readText += xml.text();
        }
    }
    // The lists below mean something only if the reader reached the end, so a parse error stops
    // the test here.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(elements, QStringList({"svg", "text"}));
    // The reader has already decoded the entities, so plain quotes come back; just the spaces
    // removed by GetID are missing.
    EXPECT_EQ(readId, QStringLiteral("Line001\"onload=\"alert(1)\"x='"));
    EXPECT_EQ(readText, QStringLiteral(u"</text><script>alert('x')</script><text a=\""));
}

TEST(SvgFragments, SameTextsUnderADecimalCommaLocale) {
    // Taken before any switch and pinned to a literal, so that two equally wrong results cannot
    // pass as equal.
    const QStringList expected = AllFragments();
    EXPECT_EQ(expected.join('|'),
              R"( stroke="#FF8000" stroke-opacity="0.5"| fill="#000000" fill-opacity="0.1"|)"
              R"( stroke-dasharray="0.5 0.5" |60.0|1.50|1.250|30.86|0.3mm|7.50cm|1234567.50)");

    // Both the C library's locale and Qt's default one are switched to a decimal comma.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A default-constructed QLocale copies the current default, so this must come before
    // setDefault.
    const QLocale savedQt;
    QTemporaryDir dir;
    bool cLocale = false;
    // Locale names differ between systems. Once one is accepted, the short circuit keeps the later
    // names from being tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        cLocale = cLocale || std::setlocale(LC_ALL, name) != nullptr;
    if (!cLocale && dir.isValid() &&
        QProcess::execute("localedef",
                          {"-i", "de_DE", "-f", "UTF-8", dir.filePath("de_DE.UTF-8")}) == 0) {
        // A locale built for this test only, when the system has none with a comma.
        qputenv("LOCPATH", QFile::encodeName(dir.path()));
        // LOCPATH has to be set before this call, because the C library looks for the locale's
        // files during it.
        cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Written to the test report, since without a C locale that uses a comma the test covers the
    // Qt default alone.
    RecordProperty("CLocaleWithComma", cLocale ? "yes" : "no");
    if (cLocale) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    // Collected while both switches are in force and compared after they are undone.
    const QStringList underComma = AllFragments();

    QLocale::setDefault(savedQt);
    std::setlocale(LC_ALL, saved.c_str());
    qunsetenv("LOCPATH");
    EXPECT_EQ(underComma, expected);
}
