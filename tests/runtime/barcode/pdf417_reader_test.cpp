/*
 * Symbols built by TPDF417::MakeSymbol are checked from two sides: ZXing has to read the text and
 * the level back from the drawn modules, and zint has to draw the same modules for the same text,
 * level and columns. Pdf417Rows turns the codewords into module rows for both checks, while
 * PeerRows runs zint and unpacks its bitmap into the same ModuleRows form. A last test repeats the
 * encoding on eight threads at once and compares the results with symbols made beforehand on one
 * thread.
 */
#include "pdf417_test_util.h"
#include "runtime/barcode/pdf417.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <thread>

using namespace qdx;
using qdx::test::DecodeModules;
using qdx::test::ModuleRows;
using qdx::test::Pdf417Rows;
using L = TQDXPdf417CorrectionLevel;

namespace {

// The peer's modules, one row of the symbol a line.
ModuleRows PeerRows(const QByteArray& aText, int aLevel, int aCols) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_PDF417;
    symbol->option_1 = aLevel;
    symbol->option_2 = aCols;
    // Codes below ZINT_ERROR are warnings and still leave a drawn symbol; from ZINT_ERROR on the
    // empty result makes the caller's comparison fail.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(aText.data()),
                        static_cast<int>(aText.size())) >= ZINT_ERROR)
        return {};
    ModuleRows rows;
    for (int r = 0; r < symbol->rows; ++r) {
        std::vector<bool> line;
        // zint packs eight modules into a byte, lowest bit first: module 10 of a row is bit 2 of
        // byte 1.
        for (int c = 0; c < symbol->width; ++c)
            line.push_back((symbol->encoded_data[r][c / 8] >> (c % 8)) & 1);
        rows.push_back(line);
    }
    return rows;
}

} // namespace

TEST(Pdf417Reader, ZXingReadsEverySymbolBackAtItsLevel) {
    struct Case {
        QByteArray text;
        L level;
        int16_t cols, rows;
        bool escapes;
        QByteArray expected;
    };
    // At two capitals a codeword, the 1700 letters of largest take 850; the length codeword and 64
    // for correction make 915, which still fits the 928.
    QByteArray longText, longDigits, largest;
    for (int i = 0; i < 1700; ++i)
        largest.append(char('A' + i % 26));
    for (int i = 0; i < 600; ++i)
        longText.append(char(32 + i % 95));
    for (int i = 0; i < 700; ++i)
        longDigits.append(char('0' + (i * 7) % 10));
    const Case cases[] = {
        {"PdfCode", L::Auto, 0, 0, false, "PdfCode"},
        {"A", L::Auto, 0, 0, false, "A"},
        {"12345678901234", L::Auto, 0, 0, false, "12345678901234"},
        {"1234567890123", L::Auto, 0, 0, false, "1234567890123"},
        {"AB12345678901234567C", L::Auto, 0, 0, false, "AB12345678901234567C"},
        {"Mixed: a=1; b=[2]; {c} ~ 'd' \"e\" @f #g", L::Level4, 0, 0, false,
         "Mixed: a=1; b=[2]; {c} ~ 'd' \"e\" @f #g"},
        {"lower UPPER lower 12 ;;; end.", L::Level0, 0, 0, false, "lower UPPER lower 12 ;;; end."},
        {"Fixed columns", L::Level3, 6, 0, false, "Fixed columns"},
        {"Fixed rows", L::Level1, 0, 20, false, "Fixed rows"},
        {"Both fixed", L::Level2, 5, 10, false, "Both fixed"},
        {"Strong", L::Level8, 0, 0, false, "Strong"},
        {longText, L::Auto, 0, 0, false, longText},
        {longDigits, L::Auto, 0, 0, false, longDigits},
        // 29 x 32: the 928 codewords of the largest symbol, 64 of them error correction
        {largest, L::Auto, 0, 0, false, largest},
        {"Largest fixed size", L::Level5, 29, 32, false, "Largest fixed size"},
        {"\\065BC \\\\ \\x7E", L::Auto, 0, 0, true, "ABC \\ ~"},
        // the reader keeps the sub-mode across an ECI, and starts Alpha after a text latch
        {"abc\\G000003def", L::Auto, 0, 0, true, "abcdef"},
        {"abc\\C900def", L::Auto, 0, 0, true, "abcdef"},
        {"A;;;\\C900;B", L::Auto, 0, 0, true, "A;;;;B"},
        {"\\065BC", L::Auto, 0, 0, false, "\\065BC"},
    };
    for (const auto& c : cases) {
        const auto s = TPDF417::MakeSymbol(c.text, c.level, c.cols, c.rows, c.escapes);
        SCOPED_TRACE(c.text.left(30).toStdString());
        ASSERT_EQ(s.Status, TPdf417Status::psOk);
        EXPECT_LE(s.XCount * s.YCount, 928);
        const auto decoded = DecodeModules(Pdf417Rows(s), ZXing::BarcodeFormat::PDF417, 2, 4);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->text, c.expected.toStdString());
        // The level comes from the finished symbol, not from the case, because Auto leaves the
        // choice to the encoder.
        EXPECT_EQ(decoded->ecLevel, std::to_string(s.ErrorLevel));
    }
}

TEST(Pdf417Reader, SymbolsMatchThePeersModules) {
    struct Case {
        QByteArray text;
        int level, cols;
    };
    // Level and columns are fixed in each case, so neither encoder is free to pick another shape.
    const Case cases[] = {
        {"PdfCode", 2, 3},
        {"HELLO WORLD", 3, 4},
        {"1234567890123456789012345678901234567890", 4, 5},
    };
    for (const auto& c : cases) {
        const auto s = TPDF417::MakeSymbol(c.text, static_cast<L>(c.level), c.cols, 0);
        ASSERT_EQ(s.Status, TPdf417Status::psOk);
        // One module row per symbol row, as PeerRows delivers them; the default height of 3 would
        // give three times as many lines.
        const ModuleRows ours = Pdf417Rows(s, 1);
        EXPECT_EQ(ours, PeerRows(c.text, c.level, c.cols)) << c.text.toStdString();
    }
}

TEST(Pdf417Threads, ConcurrentSymbolsGiveTheSequentialResults) {
    std::vector<QByteArray> texts;
    // Lengths and character classes differ from text to text: 0 has no letters and the digit 0, 7
    // has 63 letters and 8641975237. The LL is needed from i = 2 on, where 2469135782 no longer
    // fits a 32-bit int.
    for (int i = 0; i < 8; ++i)
        texts.push_back("Thread " + QByteArray::number(i) + " " + QByteArray(i * 9, char('a' + i)) +
                        QByteArray::number(i * 1234567891LL));
    std::vector<TPdf417Symbol> expected;
    for (const auto& t : texts)
        expected.push_back(TPDF417::MakeSymbol(t, L::Auto, 0, 0));

    // Each thread counts in its own element, so no lock is needed, and the counts are read after
    // the joins.
    std::vector<int> mismatches(texts.size(), 0);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the thread runs;
    // the vectors are captured by reference and outlive the threads.
    for (size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 50; ++round) {
                const auto s = TPDF417::MakeSymbol(texts[i], L::Auto, 0, 0);
                if (s.CodeWords != expected[i].CodeWords || s.XCount != expected[i].XCount ||
                    s.YCount != expected[i].YCount || s.ErrorLevel != expected[i].ErrorLevel)
                    ++mismatches[i];
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(mismatches, std::vector<int>(texts.size(), 0));
}
