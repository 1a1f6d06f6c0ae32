// A 5 MB embedded picture: its JSON object written and read back (one Windows-1252 character a
// byte), and its SVG element with the picture as a base64 data URL.
#include "runtime/items/image.h"
#include "runtime/items/headless_items.h"
#include "support/label_stubs.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

constexpr qsizetype kPictureBytes = 5 * 1024 * 1024;

using TBenchLabel = test::THeadlessLabel;

// Every byte value, as a compressed picture looks to the encoders.
TQDXBaseImage* BigPicture(TBenchLabel& aLabel) {
    auto* image = new THeadless<TQDXBaseImage>(&aLabel, false);
    image->SetBase(1, 0, 0);
    image->SetBase(2, 40000, 30000);
    image->SetImgSize(2000, 1500);
    QByteArray bytes(kPictureBytes, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) & 0xFF);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    image->LoadStream(stream);
    return image;
}

void BM_JsonWrite(benchmark::State& aState) {
    TBenchLabel label;
    const TQDXBaseImage* image = BigPicture(label);
    for (auto _ : aState)
        benchmark::DoNotOptimize(image->WriteJson());
    aState.SetBytesProcessed(aState.iterations() * kPictureBytes);
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_JsonRead(benchmark::State& aState) {
    TBenchLabel label;
    const TJsonObject json = BigPicture(label)->WriteJson();
    auto* copy = new THeadless<TQDXBaseImage>(&label, false);
    for (auto _ : aState) {
        copy->ReadFromJson(3100, json);
        benchmark::DoNotOptimize(copy->Bytes().size());
    }
    aState.SetBytesProcessed(aState.iterations() * kPictureBytes);
}
BENCHMARK(BM_JsonRead)->Unit(benchmark::kMillisecond);

void BM_SvgDataUrl(benchmark::State& aState) {
    TBenchLabel label;
    TQDXBaseImage* image = BigPicture(label);
    for (auto _ : aState) {
        QStringList elements, defs;
        image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        benchmark::DoNotOptimize(elements);
    }
    aState.SetBytesProcessed(aState.iterations() * kPictureBytes);
}
BENCHMARK(BM_SvgDataUrl)->Unit(benchmark::kMillisecond);

} // namespace
