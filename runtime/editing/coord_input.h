#pragma once

// A coordinate or value typed on the keyboard while drawing, instead of picked with the pointer.
// The integer variant is the editor's; the float variant serves host applications.

#include <QChar>
#include <QString>
#include <cstdint>

namespace qdx {

struct TQDXInputI {
    // The numbers typed, in the label's display unit: a point's coordinates or one value.
    float X = 0.0f;
    float Y = 0.0f;
    float V = 0.0f;
    // The same in base units: 64 bits, as a drawing at a large scale reaches far beyond 32.
    int64_t BX = -1;
    int64_t BY = -1;
    int64_t BV = -1;
    // Origin of relative entries: the last point entered, -1 when there is none.
    int64_t OBX = -1;
    int64_t OBY = -1;
    int64_t OBV = -1;
    // Pixel positions of BX, BY and BV on the editor.
    int32_t OSX = -1;
    int32_t OSY = -1;
    int32_t OSV = -1;
    bool Relative = false;
    bool Polar = false;
    bool Ok = false;

    void Reset() { *this = TQDXInputI{}; }
};

struct TQDXInputS {
    float X = 0.0f;
    float Y = 0.0f;
    float V = 0.0f;
    int32_t BX = -1;
    int32_t BY = -1;
    int32_t BV = -1;
    int64_t OBX = -1;
    int64_t OBY = -1;
    int64_t OBV = -1;
    float OSX = -1.0f;
    float OSY = -1.0f;
    float OSV = -1.0f;
    bool Relative = false;
    bool Polar = false;
    bool Ok = false;

    void Reset() { *this = TQDXInputS{}; }
};

// Whether aKey may be inserted at the caret aPos (characters before the caret) of an entry text.
// It rules on the minus sign only and refuses every other key: a minus belongs only to relative
// entries ("@" in front), once per coordinate.
bool ValidInputKey(const QString& aText, QChar aKey, int32_t aPos);

} // namespace qdx
