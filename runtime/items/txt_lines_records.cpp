/*
 * Converts a table of laid-out text lines to and from a binary stream and JSON, and cuts one
 * line's characters out of a text. Each writer has a reader that takes the same fields in the same
 * order or under the same keys, so the two must change together. The readers take positions as
 * they come; TxtLineText clamps them on use.
 */
#include "runtime/items/txt_lines_records.h"

#include <algorithm>

namespace qdx {

namespace {

// txF and txT Int32, bX and bY Int64.
constexpr qsizetype kLineBytes = 24;

} // namespace

void WriteTxtLines(TBinaryWriter& aWriter, const TxtLines& aLines) {
    aWriter.WriteInt32(static_cast<int32_t>(aLines.size()));
    for (const TQDXTxtInf& line : aLines) {
        aWriter.WriteInt32(line.txF);
        aWriter.WriteInt32(line.txT);
        aWriter.WriteInt64(line.bX);
        aWriter.WriteInt64(line.bY);
    }
}

TxtLines ReadTxtLines(TBinaryReader& aReader) {
    // The count goes through CheckCount with the 24 bytes a line takes before it sizes the vector.
    const int64_t count = aReader.CheckCount(aReader.ReadInt32(), kLineBytes);
    TxtLines lines(static_cast<size_t>(count));
    for (TQDXTxtInf& line : lines) {
        line.txF = aReader.ReadInt32();
        line.txT = aReader.ReadInt32();
        line.bX = aReader.ReadInt64();
        line.bY = aReader.ReadInt64();
    }
    return lines;
}

TJsonArray TxtLinesJson(const TxtLines& aLines) {
    TJsonArray lines = TJsonArray::array();
    for (const TQDXTxtInf& line : aLines)
        lines.push_back(
            {{"FromPos", line.txF}, {"ToPos", line.txT}, {"BaseX", line.bX}, {"BaseY", line.bY}});
    return lines;
}

TxtLines ReadTxtLinesJson(const TJsonMembers& aJson) {
    const TJsonArray& elements = aJson.Objects("TextPos");
    TxtLines lines;
    lines.reserve(elements.size());
    for (const TJsonObject& element : elements) {
        const TJsonMembers line = aJson.Element(element, "TextPos");
        lines.push_back({line.Int<int32_t>("FromPos"), line.Int<int32_t>("ToPos"),
                         line.Int<int64_t>("BaseX"), line.Int<int64_t>("BaseY")});
    }
    return lines;
}

QString TxtLineText(const QString& aText, const TQDXTxtInf& aLine) {
    const auto length = static_cast<int64_t>(aText.size());
    // txF counts from 1, mid from 0. In a text of 10 characters, txF 4 gives 3, while txF 12 stops
    // at 10 and leaves an empty line.
    const int64_t from = std::clamp<int64_t>(static_cast<int64_t>(aLine.txF) - 1, 0, length);
    // txT is used as a length, not an end position.
    const int64_t count = std::clamp<int64_t>(aLine.txT, 0, length - from);
    return aText.mid(from, count);
}

} // namespace qdx
