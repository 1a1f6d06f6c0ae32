// The rich text's markup work on large inputs: parsing and normalising about 1 MB of markup, and
// the print layout of 10,000 to 40,000 words, which should grow linearly with the words.
#include "runtime/items/rich_text.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/rich_text_markup.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

// Words in changing formats, with doubled tags and line breaks for the normaliser to tidy.
QString Markup(int64_t aBytes) {
    // The bold inside bold and the underline inside underline are the redundant tags, and the
    // chunk ends in a raw line break beside its tagged ones.
    const QString chunk =
        QStringLiteral("plain words <B>bold <I>both</I></B> <B>again</B> <FS:12>big</FS> "
                       "<FC:FF0000>red</FC><BR><BR><C>centred <U><U>line</U></U>\r\n");
    QString text;
    // The loop below stops at the first whole chunk that reaches aBytes, so the text overshoots by
    // less than one chunk. Reserving that much more avoids reallocation, and no tag is cut in
    // half.
    text.reserve(aBytes + chunk.size());
    while (text.size() < aBytes)
        text += chunk;
    return text;
}

void BM_ParseMarkup(benchmark::State& aState) {
    const QString text = Markup(1 << 20);
    // Both outputs outlive the loop, so every iteration parses into the same two containers.
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    for (auto _ : aState) {
        ParseRichMarkup(text, TRichTextFormat{}, TQDXHorzAlign::haLeft, false, TRichTextDialect{},
                        formats, segments);
        benchmark::DoNotOptimize(segments.data());
    }
    aState.SetBytesProcessed(aState.iterations() * text.size());
}
BENCHMARK(BM_ParseMarkup)->Unit(benchmark::kMillisecond);

void BM_NormalizeMarkup(benchmark::State& aState) {
    const QString text = Markup(1 << 20);
    for (auto _ : aState)
        benchmark::DoNotOptimize(NormalizeRichText(text));
    aState.SetBytesProcessed(aState.iterations() * text.size());
}
BENCHMARK(BM_NormalizeMarkup)->Unit(benchmark::kMillisecond);

// Times the layout alone: the words are parsed once before the loop, and widths come from a
// formula instead of a font.
void BM_PrintLayout(benchmark::State& aState) {
    test::THeadlessLabel label;
    auto* rich = new THeadless<TQDXBaseRichText>(&label, false);
    QString words;
    // Every fiftieth word is bold, so 10,000 words hold 200 bold ones and the layout has to deal
    // with repeated format changes.
    for (int64_t i = 0; i < aState.range(0); ++i)
        words += i % 50 == 49 ? QStringLiteral("<B>word</B> ") : QStringLiteral("word ");
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    rich->ParseRichTextInto(words, formats, segments, true);
    // Each character counts as half the font size, so at size 12 the four letters of "word"
    // measure 4 * 12 / 2 = 24. The line breaks therefore do not depend on the fonts installed on
    // the machine.
    const TQDXMeasureTextFunc measure = [](const QString& aText, const TRichTextFormat& aFormat) {
        return static_cast<int32_t>(aText.size()) * aFormat.FontSize / 2;
    };
    TRichTextDrawSegments draw;
    for (auto _ : aState) {
        TQDXBaseRichText::CalcPrintLayout(segments, formats, draw, 100000, INT64_MAX / 4, 10000,
                                          1.2f, TQDXHorzAlign::haCenter, measure);
        benchmark::DoNotOptimize(draw.data());
    }
    aState.SetComplexityN(aState.range(0));
}
// Range adds the powers of the multiplier that lie between its two ends, not multiples of the
// lower end, so the sizes run are 10,000, 16,384, 32,768 and 40,000. The linear fit uses the size
// given to SetComplexityN.
BENCHMARK(BM_PrintLayout)->RangeMultiplier(2)->Range(10000, 40000)->Complexity(benchmark::oN);

} // namespace
