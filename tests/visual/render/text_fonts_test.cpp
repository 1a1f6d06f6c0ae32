/*
 * Checks that measured widths match advances stored in a data file, and that threads can measure
 * at the same time without disturbing one another. ReadShaped turns the file into a sample text
 * and its total width, which the sizing functions must meet within half a percent.
 * MeasureParagraph runs the same work serially and on threads, so that the totals can be compared.
 */
#include "support/visual/gui.h"
#include "visual/render/fonts.h"
#include "visual/render/text_helpers.h"
#include "visual/render/text_metrics.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qdx::vcl {
namespace {

// The advances the shaper gives the committed sample at a 10000 em.
struct TShaped {
    QString fText;
    int64_t fWidth = 0;
};

TShaped ReadShaped() {
    QFile file(
        QDir(qEnvironmentVariable("QDX_TEST_DATA")).filePath("liberation_sans_advances.txt"));
    // A failed open does not stop here: the text stays empty and the width 0, and the caller's
    // ASSERT checks end the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    TShaped shaped;
    const QString all = QString::fromUtf8(file.readAll());
    shaped.fText = QRegularExpression("'([^']*)'").match(all).captured(1);
    // Leaves out the first line, so that a plus sign and digits there cannot enter the sum. In the
    // rest, +12 and +30 would add 42.
    const QString glyphs = all.section('\n', 1);
    auto it = QRegularExpression("\\+(\\d+)").globalMatch(glyphs);
    while (it.hasNext())
        shaped.fWidth += it.next().captured(1).toLongLong();
    return shaped;
}

TEST(TextFonts, ArialResolvesToLiberationSans) {
    test::UseGui();
    EXPECT_EQ(QFontInfo(MeasureFont(QStringLiteral("Arial"), false, false, 100)).family(),
              QStringLiteral("Liberation Sans"));
}

TEST(TextFonts, WidthsMatchTheDesignAdvances) {
    test::UseGui();
    const TShaped shaped = ReadShaped();
    ASSERT_EQ(shaped.fText, QStringLiteral("Hamburgefonstiv"));
    ASSERT_GT(shaped.fWidth, 0);

    int32_t wid = 0, asc = 0, des = 0;
    // This call and SizeText take 10000 as the em, the size of the stored advances, so the widths
    // compare unscaled.
    SizeBaseText(shaped.fText, QStringLiteral("Arial"), false, false, 10000, wid, asc, des);
    EXPECT_NEAR(wid, shaped.fWidth, shaped.fWidth * 0.005);
    SizeText(shaped.fText, QStringLiteral("Arial"), false, false, 10000, wid, asc, des);
    EXPECT_NEAR(wid, shaped.fWidth, shaped.fWidth * 0.005);

    // The cell height asked for is ascent + descent; the em is that times the ratio.
    double ratio = 0;
    TQDXCalc::FontSettings(shaped.fText, QStringLiteral("Arial"), 10000, false, false, asc, des,
                           wid, ratio);
    EXPECT_NEAR(wid, shaped.fWidth * ratio, shaped.fWidth * ratio * 0.005);
}

struct TMeasured {
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    TxtLines fLines;
};

TMeasured MeasureParagraph(const QString& aFont, bool aBold) {
    TMeasured m;
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 0;
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    // A new height each round sets the font again before measuring. If threads shared the current
    // font, one would measure with the other's and the totals would drift.
    for (int i = 0; i < 20; ++i) {
        TQDXCalc::FontSettings(aFont, 3000 + i, aBold, false, asc, des, und, lh, ratio);
        m.fWidth += TQDXCalc::CalcTxtSize(text);
        m.fHeight += TQDXCalc::CalcTxtPts(text, nullptr, m.fLines, 40000, 0, 0, 0,
                                          TQDXHorzAlign::haCenter, TQDXVertAlign::vaTop, 1.2f);
    }
    return m;
}

TEST(TextFonts, ThreadsMeasureApartWithTheSerialResults) {
    test::UseGui();
    const QString serif = QStringLiteral("Liberation Serif");
    const QString sans = QStringLiteral("Liberation Sans");
    const TMeasured serialSerif = MeasureParagraph(serif, false);
    const TMeasured serialSans = MeasureParagraph(sans, true);
    TMeasured threadSerif, threadSans;
    {
        // Each thread writes only its own result, and both join at the closing brace, before the
        // results are read.
        std::jthread a([&] { threadSerif = MeasureParagraph(serif, false); });
        std::jthread b([&] { threadSans = MeasureParagraph(sans, true); });
    }
    EXPECT_EQ(threadSerif.fWidth, serialSerif.fWidth);
    EXPECT_EQ(threadSerif.fHeight, serialSerif.fHeight);
    EXPECT_EQ(threadSans.fWidth, serialSans.fWidth);
    EXPECT_EQ(threadSans.fLines.size(), serialSans.fLines.size());
    // Were the two serial widths equal, a mix-up of the fonts could pass unseen.
    EXPECT_NE(serialSerif.fWidth, serialSans.fWidth);
}

} // namespace
} // namespace qdx::vcl
