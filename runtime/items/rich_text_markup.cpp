// Reading the rich-text markup: tags, tokens and the parse into formats and runs.

#include "runtime/items/rich_text_markup.h"

#include <algorithm>

namespace qdx {

namespace {

// Changes ASCII letters only, so the length stays the same; QString::toUpper can lengthen a text,
// as with "ß".
QString AsciiUpper(const QString& aText) {
    QString text = aText;
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return text;
}

bool IsBreak(QChar aChar) {
    return aChar == QLatin1Char('\r') || aChar == QLatin1Char('\n');
}

// A colour value: six digits are RGB and opaque, anything else ARGB as written. False when the
// value is no hexadecimal number.
bool HexColor(const QString& aValue, TAlphaColor& aColor) {
    bool ok = false;
    const QString digits = aValue.size() == 6 ? QStringLiteral("FF") + aValue : aValue;
    const uint32_t color = digits.toUInt(&ok, 16);
    // aColor is written only on success, so a tag with an unreadable colour leaves the format's
    // colour as it was.
    if (ok) aColor = color;
    return ok;
}

// In millimetre mode "5" gives 5000 and "100" gives 100000, while "101" is already taken as base
// units and stays 101. Without that mode the number is used as written.
int32_t FontSize(const QString& aValue, int32_t aCurrent, bool aInMM) {
    bool ok = false;
    int32_t size = aValue.toInt(&ok);
    if (!ok) size = aCurrent;
    if (aInMM && size >= 1 && size <= 100) size *= 1000;
    return size;
}

// Walks the markup once, gathering characters in fRun under the current format and alignment. A
// tag first sends the gathered text out as a segment and only then changes the state, so text
// keeps the look it was written under. Style tags nest through fStack; alignment does not.
class TMarkupParser {
public:
    TMarkupParser(const TRichTextFormat& aBase, TQDXHorzAlign aAlign,
                  const TRichTextDialect& aDialect, TRichTextFormats& aFormats,
                  TRichTextParsedSegments& aSegments)
        : fFormat(aBase), fDefaultAlign(aAlign), fAlign(aAlign), fDialect(aDialect),
          fFormats(aFormats), fSegments(aSegments) {}

    // Formats are registered only here, when a segment needs one, so a format that no segment was
    // shown in does not enter the list. The run may be empty: a break on an empty line still needs
    // its segment.
    void Emit(bool aLineBreak) {
        fSegments.push_back({fRun, FindOrAddFormat(fFormats, fFormat), aLineBreak, fAlign});
        fRun.clear();
    }

    void Apply(const QString& aName, const QString& aValue) {
        if (aName == QLatin1String("L")) {
            fAlign = TQDXHorzAlign::haLeft;
        } else if (aName == QLatin1String("C")) {
            fAlign = TQDXHorzAlign::haCenter;
        } else if (aName == QLatin1String("R")) {
            fAlign = TQDXHorzAlign::haRight;
        } else if (aName == QLatin1String("/L") || aName == QLatin1String("/C") ||
                   aName == QLatin1String("/R")) {
            // Goes back to the alignment the parse started with, not to the one before the tag:
            // after "<C><R>x</R>" the text is no longer centred unless that was the default.
            fAlign = fDefaultAlign;
        } else if (ClosesFormat(aName)) {
            // Closing tags are not matched by name: each restores the latest saved format.
            if (!fStack.empty()) {
                // In "<B><I>x</B>y" the "/B" undoes the "I", so y is still bold but no longer
                // italic.
                fFormat = fStack.back();
                fStack.pop_back();
            }
        } else {
            ApplyStyle(aName, aValue);
        }
    }

    void ApplyStyle(const QString& aName, const QString& aValue) {
        if (!OpensFormat(aName)) return;
        // Saved even when the value turns out unreadable and the format stays the same; otherwise
        // the closing tag would restore an outer format too early.
        fStack.push_back(fFormat);
        fFormat = StyledFormat(fFormat, aName, aValue, fDialect);
    }

    void Run(const QString& aText, bool aDropBreaks) {
        const auto length = static_cast<int32_t>(aText.size());
        for (int32_t i = 0; i < length;) {
            const TRichTextToken token = ReadRichToken(aText, i, fDialect);
            i = token.End;
            switch (token.Kind) {
            case TRichTextTokenKind::tkChar:
                fRun.append(aText.at(token.Start));
                break;
            case TRichTextTokenKind::tkEscape:
                fRun.append(QLatin1Char('<'));
                break;
            case TRichTextTokenKind::tkLineEnd:
                // The break sits on the segment that holds the text: "ab", LF, "cd" gives "ab"
                // with a break, then "cd". When breaks are dropped the run simply goes on, as
                // "abcd".
                if (!aDropBreaks) Emit(true);
                break;
            case TRichTextTokenKind::tkBreak:
                // Unlike a line end, a "BR" tag gets an empty segment of its own after the text,
                // and it breaks the line even when aDropBreaks is set.
                if (!fRun.isEmpty()) Emit(false);
                Emit(true);
                break;
            case TRichTextTokenKind::tkTag:
                if (!fRun.isEmpty()) Emit(false);
                Apply(token.Name, token.Value);
                break;
            }
        }
        // Text after the last tag or break is still waiting in fRun. Markup that ends in a break
        // adds no empty segment here.
        if (!fRun.isEmpty()) Emit(false);
    }

private:
    TRichTextFormat fFormat;
    TQDXHorzAlign fDefaultAlign;
    TQDXHorzAlign fAlign;
    TRichTextDialect fDialect;
    std::vector<TRichTextFormat> fStack;
    QString fRun;
    TRichTextFormats& fFormats;
    TRichTextParsedSegments& fSegments;
};

} // namespace

// Compares exactly, so the name must already be upper-cased, as ExtractTag delivers it.
bool OpensFormat(const QString& aName) {
    static const QString kStyles[] = {
        QStringLiteral("B"),  QStringLiteral("I"),  QStringLiteral("U"),  QStringLiteral("S"),
        QStringLiteral("FN"), QStringLiteral("FS"), QStringLiteral("FC"), QStringLiteral("BC")};
    return std::find(std::begin(kStyles), std::end(kStyles), aName) != std::end(kStyles);
}

TRichTextFormat StyledFormat(const TRichTextFormat& aFormat, const QString& aName,
                             const QString& aValue, const TRichTextDialect& aDialect) {
    TRichTextFormat next = aFormat;
    if (aName == QLatin1String("B"))
        next.Bold = true;
    else if (aName == QLatin1String("I"))
        next.Italic = true;
    else if (aName == QLatin1String("U"))
        next.Underline = true;
    else if (aName == QLatin1String("S"))
        next.Strikeout = true;
    else if (aName == QLatin1String("FN"))
        next.FontName = aValue;
    else if (aName == QLatin1String("FS"))
        next.FontSize = FontSize(aValue, aFormat.FontSize, aDialect.SizeInMM);
    else if (aName == QLatin1String("FC"))
        HexColor(aValue, next.FontColor);
    else if (aName == QLatin1String("BC"))
        HexColor(aValue, next.BackColor);
    return next;
}

// "/B" passes, while "/L" and "/BR" do not, because the name after the slash must be a style tag.
bool ClosesFormat(const QString& aName) {
    return aName.startsWith(QLatin1Char('/')) && OpensFormat(aName.mid(1));
}

bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue,
                const TRichTextDialect& aDialect) {
    const auto length = static_cast<int32_t>(aText.size());
    // The bounds are tested before the character is read; the outputs stay untouched on failure.
    if (aPos < 1 || aPos > length || aText.at(aPos - 1) != QLatin1Char('<')) return false;
    int32_t i = aPos; // 0-based, just after the "<"
    const bool closing = i < length && aText.at(i) == QLatin1Char('/');
    if (closing) ++i;
    const auto separates = [&](QChar c) {
        return c == QLatin1Char(':') || (aDialect.EqualsSeparates && c == QLatin1Char('='));
    };
    const int32_t nameStart = i;
    // Only a separator or ">" ends the name, so a tag left open takes in the rest of the text,
    // line ends and further "<" included.
    while (i < length && !separates(aText.at(i)) && aText.at(i) != QLatin1Char('>'))
        ++i;
    aName = AsciiUpper(aText.mid(nameStart, i - nameStart));
    if (closing) aName.prepend(QLatin1Char('/'));
    aValue.clear();
    if (i < length && separates(aText.at(i))) {
        // Only the first separator splits: "<FN:a:b>" has the value "a:b".
        const int32_t valueStart = ++i;
        while (i < length && aText.at(i) != QLatin1Char('>'))
            ++i;
        aValue = aText.mid(valueStart, i - valueStart);
    }
    if (i < length) ++i; // the ">"
    // Back to a 1-based position. In "<FS:5>x" with aPos 1, i ends at 6 and aPos becomes 7, which
    // is the "x". A tag without its ">" leaves aPos one past the text's length.
    aPos = i + 1;
    return true;
}

TRichTextToken ReadRichToken(const QString& aText, int32_t aPos, const TRichTextDialect& aDialect) {
    TRichTextToken token;
    token.Start = aPos;
    // Each token covers at least one character, which is what lets the loops over the markup end.
    token.End = aPos + 1;
    const QChar c = aText.at(aPos);
    if (c == QLatin1Char('<')) {
        int32_t pos = aPos + 1;
        ExtractTag(aText, pos, token.Name, token.Value, aDialect);
        // Turns the 1-based position after the tag into a 0-based end.
        token.End = pos - 1;
        token.Kind = token.Name == QLatin1String("LT")   ? TRichTextTokenKind::tkEscape
                     : token.Name == QLatin1String("BR") ? TRichTextTokenKind::tkBreak
                                                         : TRichTextTokenKind::tkTag;
    } else if (IsBreak(c)) {
        token.Kind = TRichTextTokenKind::tkLineEnd;
        // Two different line-end characters in a row make one break, two equal ones make two: CR
        // LF is one token, LF LF is two.
        if (token.End < aText.size() && IsBreak(aText.at(token.End)) && aText.at(token.End) != c)
            ++token.End;
    }
    return token;
}

std::vector<TRichTextToken> RichTokens(const QString& aText, const TRichTextDialect& aDialect) {
    std::vector<TRichTextToken> tokens;
    // The step reads tokens.back(), which exists by then because the body has just added a token.
    for (int32_t i = 0; i < aText.size(); i = tokens.back().End)
        tokens.push_back(ReadRichToken(aText, i, aDialect));
    return tokens;
}

QString EndedTokenText(const QString& aText, const TRichTextToken& aToken) {
    QString text = aText.mid(aToken.Start, aToken.End - aToken.Start);
    const bool tag = aToken.Kind == TRichTextTokenKind::tkTag ||
                     aToken.Kind == TRichTextTokenKind::tkEscape ||
                     aToken.Kind == TRichTextTokenKind::tkBreak;
    if (tag && !text.endsWith(QLatin1Char('>'))) text += QLatin1Char('>');
    return text;
}

// Formats are only appended, so indices already stored in segments stay valid while the list
// grows.
int32_t FindOrAddFormat(TRichTextFormats& aFormats, const TRichTextFormat& aFormat) {
    const auto found = std::find(aFormats.begin(), aFormats.end(), aFormat);
    if (found != aFormats.end()) return static_cast<int32_t>(found - aFormats.begin());
    aFormats.push_back(aFormat);
    return static_cast<int32_t>(aFormats.size() - 1);
}

void ParseRichMarkup(const QString& aText, const TRichTextFormat& aBase, TQDXHorzAlign aAlign,
                     bool aDropBreaks, const TRichTextDialect& aDialect, TRichTextFormats& aFormats,
                     TRichTextParsedSegments& aSegments) {
    // aBase is read after this, so it must not refer to an element of aFormats.
    aFormats.clear();
    aSegments.clear();
    TMarkupParser(aBase, aAlign, aDialect, aFormats, aSegments).Run(aText, aDropBreaks);
}

} // namespace qdx
