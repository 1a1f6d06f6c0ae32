#pragma once

// Named paper sizes a sheet can take, with the printer paper codes.

#include <QString>
#include <array>
#include <cstdint>

namespace qdx {

struct TQDXPaperType {
    float wmm;     // width, millimetres
    float hmm;     // height, millimetres
    QString name;  // shown to users and stored as the sheet's paper name
    int16_t value; // printer paper code; 256 for a user-defined size
};

constexpr int QDxPaperCount = 27;
extern const std::array<TQDXPaperType, QDxPaperCount> QDxPapers;

// Row of the first user-defined paper (code 256), or -1.
int32_t UserPaperIndex();
// First row whose name matches ignoring case: its size goes to the out values and its code is
// returned. -1 and the out values untouched when no row matches.
int16_t GetPaperSize(const QString& aName, float& aWidth, float& aHeight);

} // namespace qdx
