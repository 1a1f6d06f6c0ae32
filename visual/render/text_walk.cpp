/*
 * Splits text into breaks, words and the spaces before them, and aligns finished lines vertically.
 * The walks in text_walk.h call SkipBreak on a break and ReadCandidate elsewhere, going on from
 * the index each gives back. AlignBoxLines runs after a walk, on the lines it stored.
 */
#include "visual/render/text_walk.h"

#include "runtime/core/units.h"

namespace qdx::vcl::detail {

qsizetype SkipBreak(const QString& aText, qsizetype aIndex, bool aAnyPair) {
    const QChar first = aText[aIndex++];
    if (aIndex < aText.size() && IsBreak(aText[aIndex]) && (aAnyPair || aText[aIndex] != first))
        ++aIndex;
    return aIndex;
}

// On a break character the word comes back empty and the index does not move, so callers step over
// breaks with SkipBreak first. A tab counts as part of a word.
TWord ReadWord(const QString& aText, qsizetype aIndex) {
    TWord word;
    word.fSpaces = aIndex;
    while (aIndex < aText.size() && aText[aIndex] == u' ')
        ++aIndex;
    word.fWord = aIndex;
    while (aIndex < aText.size() && aText[aIndex] != u' ' && !IsBreak(aText[aIndex]))
        ++aIndex;
    word.fEnd = aIndex;
    return word;
}

TCandidate ReadCandidate(const QString& aText, qsizetype aIndex, bool aFirstWord) {
    TCandidate next;
    next.fWord = ReadWord(aText, aIndex);
    const bool keepSpaces = aFirstWord && next.fWord.fWord > next.fWord.fSpaces;
    next.fFrom = keepSpaces ? next.fWord.fSpaces : next.fWord.fWord;
    next.fText = aText.mid(next.fFrom, next.fWord.fEnd - next.fFrom);
    return next;
}

void AlignBoxLines(TxtLines& aLines, int64_t aHeight, int64_t aLineHeight, int64_t aPadV,
                   TQDXVertAlign vAlign) {
    const auto n = static_cast<int64_t>(aLines.size());
    if (aHeight == 0 || n == 0) return;
    // A height of 1000, a padding of 50 and three lines of 200 give tops of 350, 550 and 750.
    // Centring adds 150 to the tops already set.
    if (vAlign == TQDXVertAlign::vaBottom) {
        for (int64_t k = 0; k < n; ++k)
            aLines[k].bY = aHeight - aLineHeight - aPadV - (n - 1 - k) * aLineHeight;
    } else if (vAlign == TQDXVertAlign::vaCenter) {
        const int64_t free = aHeight - 2 * aPadV - n * aLineHeight;
        if (free > 0)
            for (auto& line : aLines)
                line.bY += free / 2;
    }
}

int64_t LineHeight(int32_t aFontHeight, float aInter) {
    return ClampToInt32(RoundHalfEven(static_cast<double>(aFontHeight) * aInter));
}

} // namespace qdx::vcl::detail
