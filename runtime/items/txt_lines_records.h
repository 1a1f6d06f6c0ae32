#pragma once

// The stored form of a wrapped text's line table, shared by the kinds that keep the lines their
// renderer laid out: an Int32 count and per line txF, txT (Int32), bX, bY (Int64); in JSON the
// "TextPos" array.

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/txt_lines.h"
#include "runtime/describe/json_members.h"

#include <QString>

namespace qdx {

void WriteTxtLines(TBinaryWriter& aWriter, const TxtLines& aLines);
TxtLines ReadTxtLines(TBinaryReader& aReader);
TJsonArray TxtLinesJson(const TxtLines& aLines);
TxtLines ReadTxtLinesJson(const TJsonMembers& aJson);

// The characters of aText that aLine names, cut to the text: a line table left from an older
// text, or read from a damaged file, may point outside the current one.
QString TxtLineText(const QString& aText, const TQDXTxtInf& aLine);

} // namespace qdx
