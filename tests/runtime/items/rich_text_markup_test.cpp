/*
 * Checks how rich text markup is split into tokens, parsed into runs and rewritten in a tidy form.
 * The parser adds each run to a segment list and its format to a separate list, and the run refers
 * to the format by index, so equal formats are stored once. Closing tags work on a stack of saved
 * formats, whatever their name. The normaliser is judged by parsing: its output has to show the
 * same characters in the same formats as its input, and has to survive a second pass unchanged.
 */
#include "runtime/items/rich_text_markup.h"
#include "runtime/items/rich_text_parser.h"

#include "support/qt_print.h"
#include "support/rich_text_shown.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Keeps both result lists together, since the FormatIdx of a segment means nothing without the
// format list of the same parse.
struct TMarkupParse {
    TRichTextFormats formats;
    TRichTextParsedSegments segments;

    // Both lookups use at(), so a wrong index throws and fails the test instead of reading outside
    // a list.
    const TRichTextFormat& FormatOf(size_t aSegment) const {
        return formats.at(static_cast<size_t>(segments.at(aSegment).FormatIdx));
    }
};

// Parses with a default base format, left alignment and the default dialect. With aDropBreaks set,
// line ends in the text vanish and the runs around them join.
TMarkupParse ParseMarkup(const QString& aText, bool aDropBreaks = false) {
    TMarkupParse result;
    ParseRichMarkup(aText, TRichTextFormat{}, TQDXHorzAlign::haLeft, aDropBreaks,
                    TRichTextDialect{}, result.formats, result.segments);
    return result;
}

// Folds the break flag into the text: a run abc that ends a line becomes "abc|", and a break
// without text becomes "|". Test markup must not contain that character itself.
QStringList Texts(const TMarkupParse& aParse) {
    QStringList texts;
    for (const auto& segment : aParse.segments)
        texts.append(segment.Text + (segment.IsLineBreak ? QStringLiteral("|") : QString()));
    return texts;
}

TEST(RichTextTag, ReadsNameValueAndEnd) {
    struct TCase {
        QString text;
        int32_t pos;
        QString name, value;
        int32_t end;
    };
    // Positions count from 1, and the end is the position after the closing bracket: in the second
    // case the tag fills 2 to 6, so the end is 7. Names come back in upper case, values as
    // written, and a blank stays part of the name. An unclosed tag runs to the end of the text,
    // one past its length.
    const TCase cases[] = {
        {"<b>x", 1, "B", "", 4},
        {"a</fs>b", 2, "/FS", "", 7},
        {"<fc:ff0000>", 1, "FC", "ff0000", 12},
        {"<FN=Deja Vu>t", 1, "FN", "Deja Vu", 13},
        {"<b >", 1, "B ", "", 5},
        {"<fs:12", 1, "FS", "12", 7},
        {"<", 1, "", "", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int32_t pos = c.pos;
        QString name, value;
        ASSERT_TRUE(ExtractTag(c.text, pos, name, value));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(pos, c.end);
    }
    // Position 2 is the letter b, and 4 lies behind the three characters. A failed call leaves the
    // position where it was.
    int32_t pos = 2;
    QString name, value;
    EXPECT_FALSE(ExtractTag("<b>", pos, name, value)) << "not on a <";
    pos = 4;
    EXPECT_FALSE(ExtractTag("<b>", pos, name, value)) << "past the end";
    EXPECT_EQ(pos, 4);
}

TEST(RichTextToken, TakesEachFormOfATagAndLineEndsAsOneToken) {
    using enum TRichTextTokenKind;
    struct TCase {
        QString text;
        int32_t pos;
        TRichTextTokenKind kind;
        int32_t end;
    };
    // Positions count from 0 here, and the end is exclusive. A tag stretches to the first closing
    // bracket, so the FN tag swallows the BR inside it and ends at 9. CR and LF pair up in either
    // order, but two CRs are two line ends. LT and BR keep their meaning with a value or unclosed;
    // a closing BR, or LT followed by a blank, is an ordinary tag.
    const TCase cases[] = {
        {"a", 0, tkChar, 1},        {">", 0, tkChar, 1},       {"<lt>b", 0, tkEscape, 4},
        {"<Lt:x>", 0, tkEscape, 6}, {"<LT", 0, tkEscape, 3},   {"<LT >", 0, tkTag, 5},
        {"a<br=1>", 1, tkBreak, 7}, {"<BR", 0, tkBreak, 3},    {"</BR>", 0, tkTag, 5},
        {"<b>", 0, tkTag, 3},       {"<", 0, tkTag, 1},        {"\r\nx", 0, tkLineEnd, 2},
        {"\n\r", 0, tkLineEnd, 2},  {"\r\r", 0, tkLineEnd, 1}, {"<FN:a<BR>x", 0, tkTag, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TRichTextToken token = ReadRichToken(c.text, c.pos);
        EXPECT_EQ(token.Kind, c.kind);
        EXPECT_EQ(token.Start, c.pos);
        EXPECT_EQ(token.End, c.end);
    }
    // The public parser's reading: "=" separates nothing there.
    const TRichTextDialect colonOnly{.EqualsSeparates = false, .SizeInMM = false};
    // Without "=" as a separator the whole of "LT=x" is the name, which is no escape; a colon
    // still splits off the value.
    EXPECT_EQ(ReadRichToken("<LT=x>", 0, colonOnly).Kind, tkTag);
    EXPECT_EQ(ReadRichToken("<BR:x>", 0, colonOnly).Kind, tkBreak);
}

TEST(RichTextParse, ClosingTagsRestoreTheLatestSavedFormat) {
    const TMarkupParse p = ParseMarkup("<B>a<I>b</B>c</I>d");
    ASSERT_EQ(Texts(p), QStringList({"a", "b", "c", "d"}));
    EXPECT_TRUE(p.FormatOf(0).Bold && !p.FormatOf(0).Italic);
    EXPECT_TRUE(p.FormatOf(1).Bold && p.FormatOf(1).Italic);
    EXPECT_TRUE(p.FormatOf(2).Bold && !p.FormatOf(2).Italic);
    EXPECT_FALSE(p.FormatOf(3).Bold || p.FormatOf(3).Italic);
    EXPECT_EQ(p.segments[2].FormatIdx, p.segments[0].FormatIdx) << "equal formats share";
    // Bold, bold italic and plain; c reuses the entry of a.
    EXPECT_EQ(p.formats.size(), 3u);
}

TEST(RichTextParse, ValueTagsReadSizesAndColours) {
    struct TCase {
        QString markup;
        int32_t size;
        TAlphaColor color;
    };
    const TRichTextFormat base;
    // Size 12 is taken as millimetres and stored as 12000, while 150 is stored as it stands. A
    // fraction is no valid size and leaves the format unchanged. Six colour digits get full alpha,
    // eight bring their own, and the short F00 is read as a plain number, so its alpha is 0. A
    // word that is not hexadecimal is ignored.
    const TCase cases[] = {
        {"<FS:12>x", 12000, base.FontColor},
        {"<FS:150>x", 150, base.FontColor},
        {"<FS:1.5>x", base.FontSize, base.FontColor},
        {"<FS:0>x", 0, base.FontColor},
        {"<fs=12>x", 12000, base.FontColor},
        {"<FC:FF0000>x", base.FontSize, 0xFFFF0000},
        {"<FC=80FF0000>x", base.FontSize, 0x80FF0000},
        {"<FC:F00>x", base.FontSize, 0x00000F00},
        {"<FC:green>x", base.FontSize, base.FontColor},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        const TMarkupParse p = ParseMarkup(c.markup);
        ASSERT_EQ(p.segments.size(), 1u);
        EXPECT_EQ(p.FormatOf(0).FontSize, c.size);
        EXPECT_EQ(p.FormatOf(0).FontColor, c.color);
    }
    const TMarkupParse back = ParseMarkup("<BC:FFFF00>x</BC>y<FN:Mono>z");
    // The closing BC brings back the background in force before the tag, here 0.
    EXPECT_EQ(back.FormatOf(0).BackColor, 0xFFFFFF00);
    EXPECT_EQ(back.FormatOf(1).BackColor, 0u);
    EXPECT_EQ(back.FormatOf(2).FontName, "Mono");
}

TEST(RichTextParse, RunsAndLineEnds) {
    struct TCase {
        QString markup;
        QStringList texts;
        bool dropBreaks = false;
    };
    // A BR forms a run of its own, whereas a line end in the text marks the run before it, or an
    // empty run if there is none: "g\n\nh" gives g with a break, a bare break, then h. An unclosed
    // tag hides all text after it. Unknown tags change no format but still split the text into
    // runs.
    const TCase cases[] = {
        {"abc<BR>def", {"abc", "|", "def"}},
        {"abc\ndef", {"abc|", "def"}},
        {"abc\r\ndef\n\rg\n\nh", {"abc|", "def|", "g|", "|", "h"}},
        {"abc\r\ndef", {"abcdef"}, true},
        {"ab<fs:3 and the rest", {"ab"}},
        {"ab<", {"ab"}},
        {"<B></B><I>", {}},
        {"<br>", {"|"}},
        {"a>b<b >c</b >d", {"a>b", "c", "d"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        const TMarkupParse p = ParseMarkup(c.markup, c.dropBreaks);
        EXPECT_EQ(Texts(p), c.texts);
        // Formats are added only when a run needs one, so markup that shows nothing leaves the
        // list empty.
        EXPECT_EQ(p.formats.empty(), c.texts.isEmpty());
    }
    const TMarkupParse unknown = ParseMarkup("a<b >c");
    EXPECT_FALSE(unknown.FormatOf(1).Bold) << "a name with a blank is unknown";
}

TEST(RichTextParse, AlignmentTagsSetTheRunsAfterThem) {
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    ParseRichMarkup("a<C>b<BR><R>c</R>d", TRichTextFormat{}, TQDXHorzAlign::haJustify, false,
                    TRichTextDialect{}, formats, segments);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0].HorzAlign, TQDXHorzAlign::haJustify);
    EXPECT_EQ(segments[1].HorzAlign, TQDXHorzAlign::haCenter);
    EXPECT_EQ(segments[2].HorzAlign, TQDXHorzAlign::haCenter);
    EXPECT_EQ(segments[3].HorzAlign, TQDXHorzAlign::haRight);
    // The closing R returns to the alignment passed in, not to the centring set before it.
    EXPECT_EQ(segments[4].HorzAlign, TQDXHorzAlign::haJustify);
    // Alignment is held by the segment and not by the format, so five runs share one entry.
    EXPECT_EQ(formats.size(), 1u);
}

// The parser reads a closing tag as the end of the tag opened last, whatever its name; the
// normalised markup shows each character in the format the markup showed it in.
TEST(RichTextNormalize, TidiesTagsAndKeepsEachCharacterInItsFormat) {
    struct TCase {
        QString markup;
        QString normal;
    };
    // In the nested B case the inner tag changes nothing and is dropped with its closing tag; c
    // stays bold because the outer one is still open. Colours are compared by value, so ff0000 and
    // FF0000 merge, but font names that differ in case do not. Dropping a tag between a CR and an
    // LF would turn two line ends into one, which is why the second is written as BR.
    const TCase cases[] = {
        {"plain < text without tags", "plain < text without tags"},
        {"", ""},
        {"<B><B>a</B></B>", "<B>a</B>"},
        // A tag opened over itself goes with the closing tag that ends it, not with the next one.
        {"<B>a<B>b</B>c", "<B>abc"},
        {"<b>a<B>b</b>", "<b>ab"},
        {"<B><B>a</B><B>b</B></B>c", "<B>ab</B>c"},
        // A closing tag closes what was opened last and is named after it.
        {"<B><I>a</B>b</I>", "<B><I>a</I>b</B>"},
        {"<B>x</I>y", "<B>x</B>y"},
        {"<FS:12><U>a</FS>b</B>c", "<FS:12><U>a</U>b</FS>c"},
        {"<fs=12>a</Fs>b", "<fs=12>a</Fs>b"},
        {"a</B>b", "ab"},
        // Closed and opened again at once, a format stays open; across anything shown it does
        // not, since a blank or a line end would take the format (an underline, a size).
        {"<B>a</B><B>b</B>", "<B>ab</B>"},
        {"<FC:ff0000>a</FC><FC:FF0000>b</FC>", "<FC:ff0000>ab</FC>"},
        {"<FN:Mono>a</FN><FN:MONO>b</FN>", "<FN:Mono>a</FN><FN:MONO>b</FN>"},
        {"<B>a</B></I><B>b</B>", "<B>ab</B>"},
        {"<FS:12><B>a</I></U><FS:12><B>b", "<FS:12><B>ab"},
        {"<B>a<I> </B></I><B>b</B>", "<B>a<I> </I>b</B>"},
        {"<U>a</U> <U>b</U>", "<U>a</U> <U>b</U>"},
        {"<B>a</B>\r\n<B>b</B>", "<B>a</B>\r\n<B>b</B>"},
        {"<FS:12>a</FS> <FS:14>b</FS>", "<FS:12>a</FS> <FS:14>b</FS>"},
        // Other tags repeated collapse; line breaks and escaped "<" are characters of the text.
        {"<C><C>a</C></C>b<", "<C>a</C>b<"},
        {"a<BR><br>b", "a<BR><br>b"},
        {"<LT><LT>b", "<LT><LT>b"},
        // A CR and an LF that dropped tags kept apart stay two line ends.
        {"a\r</B>\nb", "a\r<BR>b"},
        {"<B>a\r</B><B>\nb</B>", "<B>a\r<BR>b</B>"},
        {"<B>x\n</B>\r<B>y</B>", "<B>x\n</B>\r<B>y</B>"},
        {"<B>x\r\n</B>\r\n<B>y</B>", "<B>x\r\n</B>\r\n<B>y</B>"},
        {"a\r<B></B>\n\rb", "a\r<B></B>\n\rb"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        EXPECT_EQ(NormalizeRichText(c.markup), c.normal);
        // Compares characters together with their formats, so an expected text that lost a format
        // would fail here even if the normaliser produced it.
        EXPECT_TRUE(ShownChars(c.normal) == ShownChars(c.markup));
        // What an item stores stays as it is when stored again.
        EXPECT_EQ(NormalizeRichText(c.normal), c.normal);
    }
}

TEST(RichTextPublicParser, KeepsSizesAsWrittenAndBreaksOnlyAtBR) {
    types::TRichTextFormat base;
    EXPECT_EQ(base.FontSize, 3000);
    // A colour that is not the default shows that runs without a tag carry the format passed in,
    // not a fresh one.
    base.BackColor = 0xFF00FF00;
    const types::TRichTextParseResult r = types::TRichTextParser::Parse(
        "<FS:12>a\nb</FS><FC=FF0000>c<BR>d", base, TQDXHorzAlign::haRight);
    // "ab" at 12 base units, then "c" in the base format (a tag written with "=" is unknown),
    // the line break and "d".
    ASSERT_EQ(r.ParsedSegments.size(), 4u);
    EXPECT_EQ(r.ParsedSegments[0].Text, "ab");
    EXPECT_EQ(r.Formats[0].FontSize, 12);
    EXPECT_EQ(r.ParsedSegments[1].Text, "c");
    EXPECT_EQ(r.Formats[static_cast<size_t>(r.ParsedSegments[1].FormatIdx)], base);
    // The break is a segment without text, so c does not carry the flag.
    EXPECT_TRUE(r.ParsedSegments[2].Text.isEmpty() && r.ParsedSegments[2].IsLineBreak);
    EXPECT_EQ(r.ParsedSegments[3].HorzAlign, TQDXHorzAlign::haRight);
    // One entry for size 12 and one for the base, which c, the break and d share.
    EXPECT_EQ(r.Formats.size(), 2u);
    EXPECT_TRUE(types::TRichTextParser::Parse("", base, TQDXHorzAlign::haLeft).Formats.empty());

    std::vector<types::TRichTextFormat> formats;
    // The format is appended only if no equal one is in the list, and its index is returned either
    // way: 0 for the base, 1 for bold, then 0 again.
    EXPECT_EQ(types::TRichTextParser::FindOrAddFormat(formats, base), 0);
    types::TRichTextFormat bold = base;
    bold.Bold = true;
    EXPECT_EQ(types::TRichTextParser::FindOrAddFormat(formats, bold), 1);
    EXPECT_EQ(types::TRichTextParser::FindOrAddFormat(formats, base), 0);
}

} // namespace
} // namespace qdx::test
