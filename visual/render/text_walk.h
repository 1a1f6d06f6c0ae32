#pragma once

// The line walks shared by the text measuring functions: words separated by spaces, breaks at
// CR and LF, leading spaces kept on a paragraph's first line and dropped after a wrap. Each
// caller supplies its own widths, limits and line placement.

#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"

#include <QString>
#include <functional>
#include <optional>

namespace qdx::vcl::detail {

inline bool IsBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The index after the break at aIndex. A CR LF or LF CR pair is one break; with aAnyPair any
// two break characters are.
qsizetype SkipBreak(const QString& aText, qsizetype aIndex, bool aAnyPair);

// A run of spaces and the word after it, either possibly empty.
struct TWord {
    qsizetype fSpaces = 0;
    qsizetype fWord = 0;
    qsizetype fEnd = 0;
};
TWord ReadWord(const QString& aText, qsizetype aIndex);

// The next word as a line takes it: with its leading spaces on a paragraph's first line.
struct TCandidate {
    TWord fWord;
    qsizetype fFrom = 0;
    QString fText;
};
TCandidate ReadCandidate(const QString& aText, qsizetype aIndex, bool aFirstWord);

// The left edge of a line of width w in a box: right alignment ends at the box's padding.
template <class N> N AlignX(TQDXHorzAlign hAlign, N aWidth, N w, N aPad) {
    switch (hAlign) {
    case TQDXHorzAlign::haCenter:
        return (aWidth - w) / 2;
    case TQDXHorzAlign::haRight:
        return aWidth - w - aPad;
    case TQDXHorzAlign::haJustify:
        return 0;
    default:
        return aPad;
    }
}

// Bottom alignment stacks the lines up from the bottom padding; centring splits the spare
// height evenly above and below them.
void AlignBoxLines(TxtLines& aLines, int64_t aHeight, int64_t aLineHeight, int64_t aPadV,
                   TQDXVertAlign vAlign);

// A font's line height times the interline factor, rounded half to even. The lines' tops are
// added up in 64 bits; a factor a file may hold stops the line height at the limits of 32 bits,
// and one that is not a number gives 0.
int64_t LineHeight(int32_t aFontHeight, float aInter);

enum class TWalkEnd { weDone, weOverflow, weTooWide };

// The paragraph walk: a line break always makes a line (an empty one too); a further word
// goes to the next line when one space and it do not fit after the line.
template <class N> struct TParagraphWalk {
    std::function<N(const QString&)> Width;
    // True when a line at this top no longer fits the box.
    std::function<bool(N aY)> Full;
    // A line of the text from aFirst (0-based) up to aEnd, whose own text is aLine.
    std::function<void(qsizetype aFirst, qsizetype aEnd, const QString& aLine, N aY)> Place;
    N fY = 0;
    N fLineHeight = 0;
    N fAvail = 0;

    TWalkEnd Run(const QString& aText) {
        qsizetype i = 0, lineStart = 0;
        QString line;
        bool firstWord = true;
        const auto append = [&](qsizetype aEnd) {
            Place(lineStart, aEnd, line, fY);
            lineStart = aEnd;
            firstWord = false;
        };
        while (i < aText.size()) {
            if (Full(fY)) return TWalkEnd::weOverflow;
            if (IsBreak(aText[i])) {
                i = SkipBreak(aText, i, false);
                append(i);
                line.clear();
                fY += fLineHeight;
                if (Full(fY)) return TWalkEnd::weOverflow;
                firstWord = true;
                continue;
            }
            const TCandidate next = ReadCandidate(aText, i, firstWord);
            const TWord& word = next.fWord;
            const qsizetype from = next.fFrom;
            const QString& candidate = next.fText;
            i = word.fEnd;
            if (candidate.isEmpty()) continue;
            if (line.isEmpty()) {
                if (Width(candidate) > fAvail) return TWalkEnd::weTooWide;
                line = candidate;
            } else if (Width(QStringLiteral(" ") + candidate) + Width(line) > fAvail) {
                append(from);
                line = candidate;
                fY += fLineHeight;
                if (Full(fY)) return TWalkEnd::weOverflow;
                continue;
            } else {
                line += aText.mid(word.fSpaces, word.fEnd - word.fSpaces);
            }
            firstWord = false;
        }
        if (!line.isEmpty()) {
            if (Full(fY)) return TWalkEnd::weOverflow;
            append(i);
        }
        return TWalkEnd::weDone;
    }
};

// The box walk of shapes and plain boxes: any two break characters are one break, a further
// word goes on when the line, one space and the word do not fit. aHeight 0 is unlimited.
template <class N> struct TBoxWalk {
    std::function<N(const QString&)> Width;
    // The width available to a line at this top.
    std::function<N(N aY)> Avail;
    std::function<void(qsizetype aFirst, qsizetype aEnd, const QString& aLine, N aY)> Place;
    // For a shape whose width changes with height: the top of the first line below aY that
    // takes a first word aWidth wide, none when the shape ends before. Unset for a box of one
    // width, where a first word too wide ends the walk.
    std::function<std::optional<N>(N aY, N aWidth)> Lower;
    N fY = 0;
    N fLineHeight = 0;
    N fHeight = 0;
    N fPadV = 0;

    bool Room() const { return fHeight == 0 || fY <= fHeight - fLineHeight - fPadV; }

    TWalkEnd Run(const QString& aText) {
        qsizetype i = 0, lineStart = 0;
        QString line;
        bool firstWord = true;
        N avail = Avail(fY);
        const auto place = [&](qsizetype aEnd) {
            Place(lineStart, aEnd, line, fY);
            lineStart = aEnd;
        };
        const auto nextLine = [&] {
            fY += fLineHeight;
            avail = Avail(fY);
        };
        while (i < aText.size() && Room()) {
            if (IsBreak(aText[i])) {
                i = SkipBreak(aText, i, true);
                if (fHeight == 0 || fY <= fHeight - fLineHeight) place(i);
                line.clear();
                nextLine();
                firstWord = true;
                continue;
            }
            const TCandidate next = ReadCandidate(aText, i, firstWord);
            const TWord& word = next.fWord;
            const qsizetype from = next.fFrom;
            const QString& candidate = next.fText;
            i = word.fEnd;
            if (line.isEmpty()) {
                const N wide = Width(candidate);
                if (wide > avail) {
                    if (!Lower) return TWalkEnd::weTooWide;
                    const std::optional<N> lower = Lower(fY, wide);
                    if (!lower) return TWalkEnd::weOverflow;
                    fY = *lower;
                    avail = Avail(fY);
                }
                line = candidate;
            } else if (Width(line + QStringLiteral(" ")) + Width(candidate) > avail) {
                if (fHeight == 0 || fY + fPadV < fHeight) place(from);
                line = candidate;
                nextLine();
            } else {
                line += aText.mid(word.fSpaces, word.fEnd - word.fSpaces);
            }
            firstWord = false;
        }
        if (!line.isEmpty() && (fHeight == 0 || fY <= fHeight - fLineHeight)) place(i);
        return Room() || i >= aText.size() ? TWalkEnd::weDone : TWalkEnd::weOverflow;
    }
};

} // namespace qdx::vcl::detail
