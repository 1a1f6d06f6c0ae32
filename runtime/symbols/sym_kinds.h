#pragma once

// The element kinds of a symbol definition: their stored code, their JSON "Type" and the class
// that reads each form.

#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TQDXBaseLibSymbol;

// Numbered as stored in files.
enum class TQDXSymEle : int32_t {
    syPenW,
    syFill,
    syRoundCap,
    syScalePen,
    syFColor,
    syBColor,
    syLineType,
    syFontColor,
    syFontHeight,
    syFontName,
    syFontBold,
    syFontItalic,
    syFontUnderline,
    syLine,
    syCircle,
    syEllipse,
    syRectangle,
    syPolyline,
    syArc,
    syText,
    syBezier,
    syPath,
    sySector,
    syFontScale
};

struct TQDXSymKind {
    TQDXSymEle Code;
    const char* JsonType;
    bool (*MakeSym)(int32_t aVersion, const TJsonObject& aJson, TQDXBaseLibSymbol* aOwner);
    void (*Read)(TQDXBaseLibSymbol* aOwner, int32_t aVersion, TBinaryReader& aReader);
};

// Null for a code no kind has.
const TQDXSymKind* SymKindOf(int64_t aCode);
// Null for a "Type" no kind has; letter case does not matter.
const TQDXSymKind* SymKindOf(const QString& aJsonType);

} // namespace qdx
