/*
 * Checks the SVG that TExSVG::Barcode writes for linear barcodes: bars, digits, escaping, scaling
 * and placement. Prepare turns the input into symbol text and bar pattern, a stub supplies the
 * drawing settings, and the returned body is parsed into TElement records. The symbol's path is
 * split into rectangles, so tests compare geometry and not path syntax. The last test renders
 * complete pictures with rsvg-convert and reads them back with ZXing, which ties the drawing to
 * the encoding.
 */
#include "runtime/barcode/barcode1d.h"
#include "runtime/core/cp1252.h"
#include "runtime/core/interfaces.h"
#include "runtime/describe/svg.h"
#include "support/svg_path_rects.h"
#include "zxing_decode.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace qdx;

namespace {

using B = TQDXBarType;
using ZXing::BarcodeFormat;

// The settings are public fields so that a test can change one between two draws. The code getters
// return empty arrays, because the symbol's text and pattern reach the exporter as arguments, and
// so do the paddings.
class TBarcodeStub : public IQDXBarcode {
public:
    // Tests compute with these defaults. The height of 10 puts the foot of the bars at 30 + 1 + 10
    // = 41, and the module width of 0.5 puts the first UPC-A digit at 22 - 0.5 = 21.5.
    float w = 0.5f, H = 10, g = 3, fontH = 3;
    TQDXHorzAlign align = TQDXHorzAlign::haLeft;
    TQDXAngle angle = TQDXAngle::ag0;
    bool show = true;
    B type = B::btEAN13;

    float GetBarWidth() const override { return w; }
    float GetBarHeight() const override { return H; }
    float GetPaddingX() const override { return 0; }
    float GetPaddingY() const override { return 0; }
    float GetFactor() const override { return g; }
    TQDXHorzAlign GetHorzAlign() const override { return align; }
    TQDXAngle GetAngle() const override { return angle; }
    float GetFontHeight() const override { return fontH; }
    bool GetShowNumber() const override { return show; }
    TQDXBarType GetBarType() const override { return type; }
    QByteArray GetCCode() const override { return {}; }
    QByteArray GetDrCode() const override { return {}; }
    QByteArray GetAnsiCode() const override { return {}; }
    QString GetFontName() const override { return QStringLiteral("Sans"); }
    // Returning the value unchanged keeps drawing coordinates in the units of the arguments, so
    // expected positions can be worked out by hand.
    float GetDrawValue(float aValue, int32_t) const override { return aValue; }
    int32_t GetPrintValue(float aValue, int32_t) const override { return int32_t(aValue); }
};

struct TSymbol {
    QByteArray code;    // prepared text
    QByteArray pattern; // bar pattern
};

// The order matters: FillBarPattern needs the prepared text and the same plan variable that
// PrepareBarcode was given. With the checksum on, the prepared text can be longer than the input,
// as when 590123412345 becomes 5901234123457.
TSymbol Prepare(B aType, const QByteArray& aText, bool aCheckSum, bool aShow) {
    QByteArray digitCtrl;
    TQDX128AutoType plan = TQDX128AutoType::at128None;
    TSymbol s;
    s.code = TBarcode::PrepareBarcode(aText, aType, aCheckSum, false, false, digitCtrl, plan);
    s.pattern = TBarcode::FillBarPattern(s.code, aType, plan, aShow, aCheckSum);
    return s;
}

struct TElement {
    QString name;
    std::map<QString, QString> attrs;
    QString text;
    // A missing attribute makes at() throw, which fails the test, so it can't pass for a zero.
    double Num(const char* aName) const { return attrs.at(QString::fromLatin1(aName)).toDouble(); }
};

// The elements of an SVG body; fails the test when the body is no well-formed XML.
std::vector<TElement> Elements(const QString& aBody) {
    // The body can hold several elements side by side, while XML allows one root, so it is wrapped
    // before parsing. The wrapper is left out of the result by its name.
    QXmlStreamReader xml(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\">") + aBody +
                         QStringLiteral("</svg>"));
    std::vector<TElement> out;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() != QLatin1String("svg")) {
            TElement e{xml.name().toString(), {}, {}};
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attrs[a.qualifiedName().toString()] = a.value().toString();
            out.push_back(e);
        } else if (xml.isCharacters() && !out.empty()) {
            // Text is appended because the reader may deliver it in pieces. It goes to the element
            // started last, which suits the flat body drawn here but would misplace text that
            // follows a nested element.
            out.back().text += xml.text();
        }
    }
    // This is an EXPECT because the ASSERT macros need a function returning void. After a syntax
    // error the elements read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// Document order is kept, and the tests rely on it when they address texts by index.
std::vector<TElement> Named(const std::vector<TElement>& aAll, const char* aName) {
    std::vector<TElement> out;
    for (const TElement& e : aAll)
        if (e.name == QLatin1String(aName)) out.push_back(e);
    return out;
}

// The bars of the symbol's path, one element each with the attributes a <rect> would have.
std::vector<TElement> Bars(const std::vector<TElement>& aAll) {
    // The rectangles go through QString::number, which keeps six significant digits by default, so
    // the exact comparisons in the tests work on coordinates rounded that way.
    std::vector<TElement> out;
    for (const TElement& path : Named(aAll, "path"))
        for (const QRectF& r : test::PathRects(path.attrs.at(QStringLiteral("d"))))
            out.push_back({QStringLiteral("rect"),
                           {{QStringLiteral("x"), QString::number(r.x())},
                            {QStringLiteral("y"), QString::number(r.y())},
                            {QStringLiteral("width"), QString::number(r.width())},
                            {QStringLiteral("height"), QString::number(r.height())}},
                           {}});
    return out;
}

QString Draw(const TBarcodeStub& aStub, const TSymbol& aSymbol, float aFactor = 1,
             TQDXExportSVG aExport = TQDXExportSVG::svCurrentUnit, float aPosX = 20,
             float aPosY = 30, float aPadX = 2, float aPadY = 1) {
    // The width is computed for a module of 1000 and then scaled, giving thousandths of a
    // millimetre. A symbol of 95 modules at 0.5 gives 47500, and the added 4000 equals the default
    // padding of 2 on both sides.
    const int32_t width = TBarcode::BarCodeWidth(aSymbol.pattern, 1000, aStub.g, true);
    const float moduleWidth = aStub.w;
    // The 0 before aExport is the text ascent. It stands for an unmeasured font, so the exporter
    // uses its own figure for the baseline.
    return TExSVG::Barcode(aStub, 0xFF000000u, int32_t(width * moduleWidth) + 4000, 1, aSymbol.code,
                           aSymbol.pattern, aFactor, aPosX, aPosY, aPadX, aPadY, 1.0, 0, aExport);
}

// Each pattern character describes one bar or space. Three kinds count as bars, and the comparison
// result is added as 0 or 1. FillBarData also reports a width, which plays no part in the count.
int BarCount(const QByteArray& aPattern) {
    int bars = 0;
    for (const char c : aPattern) {
        TQDXDrawWidth w = TQDXDrawWidth::dw1;
        TQDXDrawBar kind = TQDXDrawBar::dbW;
        TBarcode::FillBarData(c, w, kind);
        bars += kind == TQDXDrawBar::dbB || kind == TQDXDrawBar::dbB2 || kind == TQDXDrawBar::dbEB;
    }
    return bars;
}

} // namespace

// All bars share a single path, so the body has one element however many bars there are. The
// rectangles recovered from the path must match the bars of the pattern, which rules out merged or
// dropped ones.
TEST(SvgBarcode, HiddenDigitsGiveOnePathWithOneRectanglePerBar) {
    TBarcodeStub stub;
    stub.show = false;
    for (const auto& [type, text] : {std::pair{B::btEAN13, QByteArray("590123412345")},
                                     std::pair{B::btCODE39, QByteArray("CODE 39")}}) {
        stub.type = type;
        const TSymbol symbol = Prepare(type, text, type == B::btEAN13, false);
        const auto all = Elements(Draw(stub, symbol));
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].name, QStringLiteral("path"));
        EXPECT_EQ(int(Bars(all).size()), BarCount(symbol.pattern));
    }
}

// The same symbol is drawn upright and turned, so bar i of one matches bar i of the other with
// width and height exchanged. The bars are turned by their coordinates, while each text carries a
// rotate transform.
TEST(SvgBarcode, QuarterTurnTurnsTheBarsAndRotatesEveryText) {
    TBarcodeStub stub;
    const TSymbol symbol = Prepare(B::btEAN13, "590123412345", true, true);
    const auto upright = Bars(Elements(Draw(stub, symbol)));
    stub.angle = TQDXAngle::ag90;
    const QString svg = Draw(stub, symbol);
    const auto all = Elements(svg);
    const auto turned = Bars(all);
    ASSERT_EQ(turned.size(), upright.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        EXPECT_EQ(turned[i].attrs.count("transform"), 0u);
        EXPECT_DOUBLE_EQ(turned[i].Num("width"), upright[i].Num("height")) << i;
        EXPECT_DOUBLE_EQ(turned[i].Num("height"), upright[i].Num("width")) << i;
    }
    const auto texts = Named(all, "text");
    ASSERT_EQ(texts.size(), 3u);
    // Left alignment: the texts turn about (aPosX, aPosY - padX + padX) = (20, 30).
    for (const TElement& t : texts)
        EXPECT_EQ(t.attrs.at("transform"), "rotate(-90 20 30) ");
    EXPECT_EQ(svg.count(R"( transform="rotate(-90 20 30) ")"), 3);
    // Joined in document order, the three texts give the twelve input digits followed by the check
    // digit 7.
    EXPECT_EQ(texts[0].text + texts[1].text + texts[2].text, "5901234123457");
}

// Eleven digits go in and the check digit 2 is added, so the number is split into 0, 36000, 29145
// and 2. The last text has no text-anchor, and SVG then starts it at its x.
TEST(SvgBarcode, UpcATextsAndTheLastStartAnchored) {
    TBarcodeStub stub;
    stub.type = B::btUPCA;
    const TSymbol symbol = Prepare(B::btUPCA, "03600029145", true, true);
    const auto texts = Named(Elements(Draw(stub, symbol)), "text");
    ASSERT_EQ(texts.size(), 4u);
    float t1 = 0, t2 = 0, t3 = 0;
    // Fills t1 to t3 with offsets from the start of the run. They are computed from the same
    // pattern and settings as the drawing, so the expected positions follow the symbol's layout.
    TBarcode::UPCAPos(symbol.pattern, stub.w, stub.g, t1, t2, t3);
    // The digits hang from the padded start of the run: aPosX + padX = 22; the first ends one
    // module (0.5) before the first bar.
    const std::pair<double, const char*> expected[] = {
        {21.5, "end"}, {22 + t1, "middle"}, {22 + t2, "middle"}, {22 + t3, nullptr}};
    const QStringList digits = {"0", "36000", "29145", "2"};
    // The tolerance of 0.006 admits coordinates rounded to two decimals, which can be off by
    // 0.005. The expected baseline is 41 + 3 * 1854 / 2048, about 43.72.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(texts[i].Num("x"), expected[i].first, 0.006) << i;
        EXPECT_EQ(texts[i].text, digits[int(i)]);
        if (expected[i].second)
            EXPECT_EQ(texts[i].attrs.at("text-anchor"), expected[i].second);
        else
            EXPECT_EQ(texts[i].attrs.count("text-anchor"), 0u);
        // On their alphabetic baseline: the bars' foot (posY + padY + H = 41) plus the ascent,
        // here unmeasured, so the common sans face's at em 3. No renderer is left to shift it.
        EXPECT_NEAR(texts[i].Num("y"), 41 + 3 * 1854.0 / 2048, 0.006) << i;
        EXPECT_EQ(texts[i].attrs.count("dominant-baseline"), 0u);
        EXPECT_EQ(texts[i].attrs.count("alignment-baseline"), 0u);
    }
    // A measured ascent stands as it is.
    const int32_t width = TBarcode::BarCodeWidth(symbol.pattern, 1000, stub.g, true);
    // Repeats the width calculation of Draw, which can't be used here because it passes an ascent
    // of 0. With 2.5 the baseline is 41 + 2.5 = 43.5.
    const auto run = int32_t(width * stub.w) + 4000;
    const auto measured =
        Named(Elements(TExSVG::Barcode(stub, 0xFF000000u, run, 1, symbol.code, symbol.pattern, 1,
                                       20, 30, 2, 1, 1.0, 2.5f, TQDXExportSVG::svCurrentUnit)),
              "text");
    ASSERT_EQ(measured.size(), 4u);
    EXPECT_NEAR(measured[0].Num("y"), 43.5, 0.006);
}

// The raw text is searched for the entities first, and the parsed text then shows that a reader
// gets the original characters back.
TEST(SvgBarcode, CodeTextIsEscaped) {
    TBarcodeStub stub;
    stub.type = B::btCODE128B;
    const TSymbol symbol = Prepare(B::btCODE128B, "R&D <1>", false, true);
    const QString svg = Draw(stub, symbol);
    EXPECT_TRUE(svg.contains(">R&amp;D &lt;1&gt;</text>")) << svg.toStdString();
    const auto texts = Named(Elements(svg), "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "R&D <1>");
}

// Positions as well as sizes have to double with factor 2. Applying the factor twice would give
// four times the value, and skipping the position would shift the symbol.
TEST(SvgBarcode, OutputFactorScalesBarsOnce) {
    TBarcodeStub stub;
    stub.type = B::btCODE39;
    const TSymbol symbol = Prepare(B::btCODE39, "FACTOR", false, true);
    for (const TQDXExportSVG type : {TQDXExportSVG::svFactor, TQDXExportSVG::svFactorPx}) {
        const auto once = Bars(Elements(Draw(stub, symbol, 1, type)));
        const auto twice = Bars(Elements(Draw(stub, symbol, 2, type)));
        ASSERT_EQ(once.size(), twice.size());
        for (size_t i = 0; i < once.size(); ++i)
            for (const char* attr : {"x", "y", "width", "height"})
                EXPECT_DOUBLE_EQ(twice[i].Num(attr), 2 * once[i].Num(attr)) << i << attr;
    }
}

TEST(SvgBarcode, OriginFollowsTurnAndAlignment) {
    // Anchor (50, 60), padding (2, 1), extent 40 mm: where the first bar's top-left corner ends
    // up after the turn; the first bar of a Code 39 symbol is one module wide.
    TBarcodeStub stub;
    stub.type = B::btCODE39;
    stub.show = false;
    stub.w = 1;
    const TSymbol symbol = Prepare(B::btCODE39, "A", false, false);
    using A = TQDXAngle;
    using H = TQDXHorzAlign;
    // Traced for left alignment: upright, the corner is (50 + 2, 60 + 1). At 90 degrees x is 50 +
    // 1 and y is 60 - 2 - 1 = 57, the last 1 being the bar's width. At 180 it is 50 - 2 - 1 = 47
    // and 60 - 1 - 10 = 49, and at 270 it is 50 - 1 - 10 = 39 and 60 + 2. Centre and right
    // alignment shift the corner along the run by 20 and 40.
    struct TCase {
        A angle;
        H align;
        double left, top;
    };
    const TCase cases[] = {
        {A::ag0, H::haLeft, 52, 61},    {A::ag0, H::haCenter, 32, 61},
        {A::ag0, H::haRight, 12, 61},   {A::ag90, H::haLeft, 51, 57},
        {A::ag90, H::haCenter, 51, 77}, {A::ag90, H::haRight, 51, 97},
        {A::ag180, H::haLeft, 47, 49},  {A::ag180, H::haCenter, 67, 49},
        {A::ag270, H::haLeft, 39, 62},  {A::ag270, H::haRight, 39, 22},
    };
    for (const TCase& c : cases) {
        stub.angle = c.angle;
        stub.align = c.align;
        const auto rects =
            Bars(Elements(TExSVG::Barcode(stub, 0xFF000000u, 40000, 1, symbol.code, symbol.pattern,
                                          1, 50, 60, 2, 1, 1, 0, TQDXExportSVG::svCurrentUnit)));
        // Stops the test when no bar was drawn, since the next lines read the first rectangle.
        ASSERT_FALSE(rects.empty());
        EXPECT_DOUBLE_EQ(rects[0].Num("x"), c.left) << int(c.angle) << "/" << int(c.align);
        EXPECT_DOUBLE_EQ(rects[0].Num("y"), c.top) << int(c.angle) << "/" << int(c.align);
    }
}

// Every symbology the reader knows, in every quarter turn: rendered by librsvg, read by ZXing.
TEST(SvgBarcode, RenderedSymbolsDecodeInEveryTurn) {
    struct TCase {
        B type;
        QByteArray text;
        bool checkSum;
        BarcodeFormat format;
    };
    // Interleaved 2 of 5 encodes digits in pairs, so its seven digits rely on the check digit to
    // make the count even.
    const TCase cases[] = {
        {B::btEAN13, "590123412345", true, BarcodeFormat::EAN13},
        {B::btEAN8, "9638507", true, BarcodeFormat::EAN8},
        {B::btUPCA, "03600029145", true, BarcodeFormat::UPCA},
        {B::btUPCE0, "0425261", true, BarcodeFormat::UPCE},
        {B::btCODE39, "CODE-39 $/+%.", false, BarcodeFormat::Code39},
        {B::btCODE93, "CODE 93-$/+%.", false, BarcodeFormat::Code93},
        {B::btCODE128B, "R&D <128>", false, BarcodeFormat::Code128},
        {B::btEAN128C, "0112345678901231", false, BarcodeFormat::Code128},
        {B::btCODABAR, "123-$:/.+45", false, BarcodeFormat::Codabar},
        {B::btINTER_25, "1234567", true, BarcodeFormat::ITF},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBarcodeStub stub;
    stub.w = 0.4f;
    stub.H = 12;
    stub.align = TQDXHorzAlign::haCenter;
    for (const TCase& c : cases) {
        stub.type = c.type;
        stub.show = true;
        const TSymbol symbol = Prepare(c.type, c.text, c.checkSum, true);
        // The module width is given directly as 400, which is 0.4 mm in thousandths, so no further
        // scaling follows. No padding is added, in line with the zeros passed to Barcode.
        const int32_t run = int32_t(TBarcode::BarCodeWidth(symbol.pattern, 400, stub.g, true));
        for (const TQDXAngle angle :
             {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270}) {
            SCOPED_TRACE(c.text.toStdString() + " turn " + std::to_string(int(angle)));
            stub.angle = angle;
            // Centre alignment at (60, 60) keeps the run centred on the middle of the 120 mm
            // picture in all four turns, so no turn pushes the bars over an edge.
            const QString body =
                TExSVG::Barcode(stub, 0xFF000000u, run, 1, symbol.code, symbol.pattern, 1, 60, 60,
                                0, 0, 1, 0, TQDXExportSVG::svCurrentUnit);
            // Called only for its check that the body is well-formed. The returned elements are
            // not needed.
            Elements(body);
            const QString svgPath = dir.filePath("code.svg"), pngPath = dir.filePath("code.png");
            QFile file(svgPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The viewBox maps one user unit to one millimetre. The white rectangle is needed
            // because uncovered areas would be transparent in the PNG and would not give the
            // reader a light background.
            file.write((R"(<svg xmlns="http://www.w3.org/2000/svg" width="120mm" height="120mm" )"
                        R"(viewBox="0 0 120 120"><rect width="120" height="120" fill="#FFFFFF"/>)" +
                        body + "</svg>")
                           .toUtf8());
            // Closing writes the buffered text to disk before the other process opens the file.
            file.close();
            // 127 dots per inch are exactly 5 pixels per millimetre, so a 0.4 mm module is 2
            // pixels wide and the picture measures 600 by 600. A converter that can't be started
            // returns a negative code and also fails here.
            ASSERT_EQ(QProcess::execute(QDX_RSVG_CONVERT, {"--dpi-x", "127", "--dpi-y", "127",
                                                           "--output", pngPath, svgPath}),
                      0);
            // The conversion gives one byte per pixel. QImage may pad its lines, so the decoder is
            // given bytesPerLine along with the width.
            const QImage image = QImage(pngPath).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_FALSE(image.isNull());
            const auto decoded = test::DecodeImage(image.constBits(), image.width(), image.height(),
                                                   int(image.bytesPerLine()), c.format);
            ASSERT_TRUE(decoded.has_value());
            // The result is compared with the prepared text and not with the input, because the
            // prepared text includes an added check digit. Its bytes are converted from code page
            // 1252 to UTF-8 to match the decoder's string.
            EXPECT_EQ(decoded->text, Cp1252ToString(symbol.code).toStdString());
        }
    }
}
