// libFuzzer target: rich-text markup, the input as UTF-8. Every reader must take it alike: the
// caret positions count the plain text of the parse, a markup as it comes (from a file or a
// data field) and the same markup normalised, as the item stores it, show one plain text with
// each character in the same format, a normalised markup normalises to itself, and the item's
// binary and JSON records carry the markup through a save and a load to the same parse.

#include "fuzz_label.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/items/rich_text.h"
#include "runtime/items/rich_text_markup.h"
#include "runtime/items/rich_text_parser.h"
#include "support/rich_text_shown.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

using namespace qdx;
using TRich = THeadless<TQDXBaseRichText>;

// Mapping every position walks the markup once per position: longer inputs check the end only.
constexpr qsizetype kEveryPositionUpTo = 4096;
// A long input (the 10 MB text every target runs once) is only stored: each read of a record
// would parse it again.
constexpr qsizetype kRecordsUpTo = 65536;
constexpr int32_t kVersion = 3100;

void Check(bool aHolds) {
    if (!aHolds) std::abort();
}

void CheckCarets(const TQDXBaseRichText& aRich) {
    const auto length = static_cast<int32_t>(aRich.GetPlainText().size());
    const auto markup = static_cast<int32_t>(aRich.GetRichText().size());
    Check(aRich.RichPosToPlainPos(markup) == length);
    if (markup > kEveryPositionUpTo) return;
    int32_t previous = 0;
    for (int32_t k = 0; k <= length; ++k) {
        const int32_t at = aRich.PlainPosToRichPos(k);
        Check(at >= previous && at <= markup && aRich.RichPosToPlainPos(at) == k);
        previous = at;
    }
}

bool SameParse(const TQDXBaseRichText& a, const TQDXBaseRichText& b) {
    const auto& x = a.ParsedSegments();
    const auto& y = b.ParsedSegments();
    return a.Formats() == b.Formats() &&
           std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& s, const auto& t) {
               return s.Text == t.Text && s.FormatIdx == t.FormatIdx &&
                      s.IsLineBreak == t.IsLineBreak && s.HorzAlign == t.HorzAlign;
           });
}

// A copy of aRich read from its binary record.
TRich& ReadBack(TQDXBaseLabel& aLabel, const TQDXBaseRichText& aRich) {
    QByteArray record;
    TBinaryWriter writer(record);
    aRich.WriteData(writer);
    TBinaryReader reader(record);
    Check(reader.ReadInt32() == Ord(TQDXItemType::itRichText));
    auto* copy = new TRich(&aLabel, false);
    copy->Read(kVersion, reader, TQDXReadType::rdNormal);
    return *copy;
}

// A copy of aRich read from its JSON object, with aText for its markup when given.
TRich& ReadBack(TQDXBaseLabel& aLabel, const TQDXBaseRichText& aRich,
                const std::optional<QString>& aText) {
    TJsonObject json = aRich.WriteJson();
    if (aText) json["Text"] = aText->toStdString();
    auto* copy = new TRich(&aLabel, false);
    copy->ReadFromJson(kVersion, json);
    return *copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QString markup =
        QString::fromUtf8(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    fuzz::TFuzzLabel label;
    auto* stored = new TRich(&label, false);
    stored->SetText(markup);
    CheckCarets(*stored);
    if (markup.size() > kRecordsUpTo) return 0;
    // Stored again, the markup stays as it is.
    Check(NormalizeRichText(stored->GetRichText()) == stored->GetRichText());

    // The markup as it comes: a reader keeps the text as it was written.
    const TQDXBaseRichText& asItCame = ReadBack(label, *stored, markup);
    Check(asItCame.GetRichText() == markup);
    CheckCarets(asItCame);
    Check(asItCame.GetPlainText() == stored->GetPlainText());
    Check(test::ShownChars(markup) == test::ShownChars(stored->GetRichText()));

    // Both records read back to the same markup and parse.
    for (const TQDXBaseRichText* copy :
         {&ReadBack(label, *stored), &ReadBack(label, *stored, std::nullopt)})
        Check(copy->GetRichText() == stored->GetRichText() && SameParse(*copy, *stored));

    types::TRichTextParser::Parse(markup, types::TRichTextFormat{}, TQDXHorzAlign::haLeft);
    return 0;
}
