#pragma once

// Pieces from which the row builders assemble inspector rows. Every property is written in one
// member order: Prop, List, P, C, Name, Value, then the editor's number members (F, FE, M, X, I),
// then the placement (T, AT, TV) and the box (L, W, H) where a builder gives one.

#include "runtime/describe/inspector_types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <optional>
#include <string>

namespace qdx::rows {

// "T" of a property whose caption is not drawn; a marker, so it is never scaled.
inline constexpr int kNoCaption = -1;
// Leaves "AT" out (readers count a missing one as 0).
inline constexpr int kNoAlign = -1;

// Built by appending: GCC 12 at -O3 takes "P" + std::to_string(...) for an overlapping copy
// (-Wrestrict) in some callers.
inline std::string Key(const char* aKey, int aIndex) {
    std::string key(aKey);
    key += std::to_string(aIndex);
    return key;
}

// A size designed at 96 dpi, at the process-wide inspector density.
int32_t Px(int32_t aSize);

// Single-precision values are written as they are, widened to double.
inline TJsonObject Float(float aValue) {
    return static_cast<double>(aValue);
}

// Appends a row object to the array and returns it. The reference is valid until the next
// append to the same array.
TJsonObject& NewRow(TJsonArray& jA, int aKind, int aType, int aCount, int aHeight);

// Editor, list, number, column, caption and value of property aIndex.
void Head(TJsonObject& aRow, int aIndex, TQDXInsProp aProp, int32_t aPos, TQDXInsCol aCol,
          const QString& aName, TJsonObject aValue, std::optional<TQDListProp> aList = {});

// Caption offset, caption alignment and control offset of property aIndex.
void Place(TJsonObject& aRow, int aIndex, int aTop = 0, int aAlign = 1, int aCtrlTop = 12);

// Number members of a number box in the order F, FE, M, X, I; a null format leaves F and FE out,
// a step of 0 leaves I out.
void NumBox(TJsonObject& aRow, int aIndex, const char* aFormat, double aMin, double aMax,
            double aStep);

// The caption of a word of the group "Properties".
QString Caption(const char* aWord);

// Whole properties with their caption word: head, number members where the editor has them,
// and the usual placement (TextProp leaves the placement to the caller).
void TextProp(TJsonObject& aRow, int aIndex, TQDXInsProp aProp, int32_t aPos, TQDXInsCol aCol,
              const char* aWord, const QString& aValue, std::optional<TQDListProp> aList = {});
void BoolProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
              bool aValue);
void ListProp(TJsonObject& aRow, int aIndex, TQDListProp aList, int32_t aPos, TQDXInsCol aCol,
              const char* aWord, int aValue);
void FloatProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
               float aValue, const char* aFormat, double aMin, double aMax, double aStep);

// Number members of an alpha box: three digits from 0 to 255, no step.
void AlphaBox(TJsonObject& aRow, int aIndex);

// An integer member of a row; 0 when it is missing, not a number, or the row is not an object.
int64_t IntMember(const TJsonObject& aRow, const char* aKey);

} // namespace qdx::rows
