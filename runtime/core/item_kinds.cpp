#include "runtime/core/item_kinds.h"

#include <array>

namespace qdx {

namespace {

struct TItemKind {
    const char* name;
    int16_t points;
};

// By item type ordinal.
constexpr std::array<TItemKind, 30> ItemKinds = {{
    {"Undefined", 1}, {"Point", 1},      {"Line", 2},        {"ArrowLine", 4}, {"Polyline", 0},
    {"Arc", 2},       {"Rectangle", 2},  {"Polygon", 0},     {"Circle", 2},    {"Ellipse", 2},
    {"Text", 2},      {"Paragraph", 2},  {"Barcode", 2},     {"PDF417", 2},    {"DataMatrix", 2},
    {"QRCode", 2},    {"Image", 2},      {"FlowDiagram", 2}, {"Link", 1},      {"Table", 2},
    {"Polytext", 2},  {"Rank", 2},       {"NutriScore", 2},  {"Level", 2},     {"Symbol", 3},
    {"Bezier", 0},    {"Dimension", 10}, {"Sector", 2},      {"Package", 2},   {"RichText", 2},
}};

const TItemKind* Find(TQDXItemType aType) {
    const auto i = Ord(aType);
    return i >= 0 && static_cast<size_t>(i) < ItemKinds.size() ? &ItemKinds[i] : nullptr;
}

} // namespace

QString NameItem(TQDXItemType aType) {
    const TItemKind* kind = Find(aType);
    return QString::fromLatin1(kind ? kind->name : "None");
}

int16_t NumPointsItem(TQDXItemType aType) {
    const TItemKind* kind = Find(aType);
    return kind ? kind->points : 1;
}

} // namespace qdx
