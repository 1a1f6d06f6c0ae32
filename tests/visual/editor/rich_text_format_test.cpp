/*
 * Runs the surface's character format, colour, alignment and line break commands on the fixture's
 * rich text and checks the markup they leave in it. The table tests also parse the markup into
 * shown characters before and after a command, so a result is judged by how each character looks,
 * even where no exact markup is given. Cases in a test share one item, which is why each loads its
 * own markup before the command runs. The undo tests load that markup while the label records no
 * undo entries, so the list afterwards holds the commands' own steps and nothing else.
 */
#include "rich_text_fixture.h"
#include "support/rich_text_commanded.h"

namespace qdx::vcl::test {
namespace {

using qdx::test::AlignedChars;
using qdx::test::CommandedChars;
using qdx::test::ShownChars;
using qdx::test::TShownChar;

class RichTextFormatTest : public RichTextEditTest {};

// Each case is checked against the parser: the plain text stays, the characters outside the
// selection keep their format, the selected ones get the commanded one, and the command reports
// done exactly when a format changed. Where the markup is given it is the stored one.
TEST_F(RichTextFormatTest, ACommandFormatsTheSelectedCharactersAndNoOther) {
    // Positions count shown characters, not markup: a tag has no width, while a line break or an
    // escaped < counts as one. In "a<BR>b" the range 1 to 2 is therefore the break itself. With a
    // null expected, only the parsed characters and the returned flag are checked.
    struct TCase {
        const char* name;
        const char* markup;
        int32_t start, end;
        const char* tag;
        const char* expected;
    };
    // Bold, italic, underline and strike-out toggle. If every selected character has the style it
    // is taken off, otherwise all of them get it. In "<B>abcdefghi</B>" the range 3 to 6 is "def",
    // all bold, so the range is split around it; in "ab<B>cd</B>" the range 1 to 3 is "bc", only
    // partly bold, so the bold range grows to "bcd". Font, size and colour carry a value and
    // replace the one in force instead: colouring "c" inside another colour closes that range
    // before it and opens it again behind it.
    const TCase cases[] = {
        {"plain selection wrapped", "abcdef", 1, 3, "<B>", "a<B>bc</B>def"},
        {"exact pair at the text end removed", "ab<B>cd</B>", 2, 4, "<B>", "abcd"},
        {"exact pair in the middle removed", "a<B>bc</B>def", 1, 3, "<B>", "abcdef"},
        {"outer pair removed for the whole text", "<B>ab<I>cd</I></B>", 0, 4, "<B>", "ab<I>cd</I>"},
        {"middle of a range splits it", "<B>abcdefghi</B>", 3, 6, "<B>", "<B>abc</B>def<B>ghi</B>"},
        {"near the range start the character before stays", "<B>abcdefghi</B>", 1, 4, "<B>",
         "<B>a</B>bcd<B>efghi</B>"},
        {"the end of a range closes it earlier", "<B>abcdefghi</B>", 5, 9, "<B>",
         "<B>abcde</B>fghi"},
        {"the same range elsewhere stays", "<B>ab</B> ab", 3, 5, "<B>", "<B>ab</B> <B>ab</B>"},
        {"ends passed in reverse", "abcdef", 3, 1, "<B>", "a<B>bc</B>def"},
        {"a range crossing the selection's start", "<I>a</I>bxy", 0, 2, "<B>",
         "<I><B>a</B></I><B>b</B>xy"},
        {"off for the first character of a range", "<B>ab</B>", 0, 1, "<B>", "a<B>b</B>"},
        {"off for the middle of a word", "<B>abc</B>", 1, 2, "<B>", "<B>a</B>b<B>c</B>"},
        {"off inside a range without its end", "<I>abc", 1, 2, "<I>", "<I>a</I>b<I>c"},
        {"partly bold: all get it", "ab<B>cd</B>", 1, 3, "<B>", "a<B>bcd</B>"},
        {"bold ranges apart, all bold: off", "<B>a</B><I><B>b</B></I>", 0, 2, "<B>", "a<I>b</I>"},
        {"off over nested ranges", "<B>a<I>bc</I>d</B>", 1, 3, "<B>", "<B>a</B><I>bc</I><B>d</B>"},
        {"a doubled range", "<B><B>abc</B></B>", 1, 2, "<B>", "<B>a</B>b<B>c</B>"},
        {"crossing ranges, italic", "<B>a<I>b</B>c</I>d", 1, 4, "<I>", "<B>a<I>bc</I></B><I>d</I>"},
        {"crossing ranges, bold off", "<U>a<B>bc</U>de</B>f", 2, 4, "<B>", nullptr},
        {"closing tags with nothing to close", "</B>ab</I><B>cd", 1, 3, "<U>", nullptr},
        {"tags in lower case and with values", "<b>ab<i:x>cd</I>e</b>", 1, 4, "<I>", nullptr},
        {"a tag without its end", "ab<U", 0, 2, "<U>", "<U>ab"},
        {"a range without its end over the rest", "<B>abc", 0, 3, "<B>", "abc"},
        {"strike-out inside underline", "<U>abcd</U>", 1, 3, "<S>", "<U>a<S>bc</S>d</U>"},
        {"underline off across a line break", "<U>ab<BR>cd</U>", 1, 4, "<U>",
         "<U>a</U>b<BR>c<U>d</U>"},
        {"line feeds and a CR LF pair", "a\nb<B>c\r\nd</B>e", 0, 6, "<B>", nullptr},
        {"a CR and an LF apart stay two breaks", "a\r<B>\n</B>b", 1, 2, "<B>", nullptr},
        {"a CR and an LF apart, bold off", "<B>a\r</B><B>\nb</B>", 0, 4, "<B>", "a\r<BR>b"},
        {"only a line break", "a<BR>b", 1, 2, "<I>", "a<I><BR></I>b"},
        {"an escaped <", "a<LT>b", 1, 2, "<B>", "a<B><LT></B>b"},
        {"an escaped < left open at the end", "ab<lt", 1, 9, "<B>", "a<B>b<lt></B>"},
        {"a line break left open at the end", "ab<BR", 2, 3, "<U>", "ab<U><BR></U>"},
        {"spaces alone get it", "a b", 1, 2, "<B>", "a<B> </B>b"},
        {"the selection at the end", "ab<I>cd</I>", 3, 4, "<B>", "ab<I>c<B>d</B></I>"},
        {"past the end", "abc", 1, 9, "<U>", "a<U>bc</U>"},
        {"a font inside another font", "<FN:Serif>abc</FN>", 1, 2, "<FN:Mono>",
         "<FN:Serif>a</FN><FN:Mono>b</FN><FN:Serif>c</FN>"},
        {"the same font again", "<FN:Serif>abc</FN>", 0, 2, "<FN:Serif>", nullptr},
        {"a size replaces the one just around", "a<FS:7000>bc</FS>", 1, 3, "<FS:9000>",
         "a<FS:9000>bc</FS>"},
        {"the item's own size", "abc", 0, 3, "<FS:5000>", nullptr},
        {"a colour inside another colour", "a<FC:AB12CD>bcd</FC>e", 2, 3, "<FC:00FF00>",
         "a<FC:AB12CD>b</FC><FC:00FF00>c</FC><FC:AB12CD>d</FC>e"},
        {"the same colour again", "a<FC:AB12CD>bcd</FC>e", 1, 4, "<FC:AB12CD>", nullptr},
        {"a colour across a colour range's end", "a<FC:AB12CD>bc</FC>d", 2, 4, "<FC:00FF00>",
         nullptr},
    };
    // One item serves every case, so a case must not depend on the markup the previous one left
    // behind.
    for (const TCase& c : cases) {
        Markup(QString::fromLatin1(c.markup));
        const QString tag = QString::fromLatin1(c.tag);
        // Parsed from the markup the item holds after loading and with the item's own format as
        // the base, so characters outside any tag compare by their real font, size and colour.
        const std::vector<TShownChar> before =
            ShownChars(fRich->GetRichText(), fRich->BaseFormat());
        // Colours have their own command, which takes the tag name and a number and builds the tag
        // itself. For "<FC:00FF00>", mid(4, 6) cuts out "00FF00", read as hexadecimal. The other
        // formats pass the whole opening tag and an empty closing one, yet the expected markup has
        // its end tags, so the command has to supply them.
        const bool done = tag.startsWith("<FC:")
                              ? Surface().ApplyRichTextColorFormat(
                                    fRich, c.start, c.end, "FC", tag.mid(4, 6).toUInt(nullptr, 16))
                              : Surface().ApplyRichTextFormat(fRich, c.start, c.end, tag, {});
        const std::vector<TShownChar> after = ShownChars(fRich->GetRichText(), fRich->BaseFormat());
        if (c.expected != nullptr) {
            EXPECT_EQ(fRich->GetRichText().toStdString(), c.expected) << c.name;
        }
        // The flag is compared with the change in the characters, not in the markup: a command
        // that merely rewrote tags to the same look would have to report false.
        EXPECT_EQ(done, before != after) << c.name;
        // The range is put in order here because one case passes its ends as 3 and 1. The upper
        // end may lie beyond the text, as 9 does for "abc", and is handed on unclamped.
        EXPECT_TRUE(CommandedChars(before, after, static_cast<size_t>(std::min(c.start, c.end)),
                                   static_cast<size_t>(std::max(c.start, c.end)), tag))
            << c.name;
    }
}

// The colour number has its alpha in the top byte. Of 0x80ab12cd the 80 is dropped and the rest is
// written as AB12CD, so 0xFFAB12CD afterwards counts as the colour the text already has and is
// refused.
TEST_F(RichTextFormatTest, ColourIsWrittenInUpperCaseWithoutAlpha) {
    const QString tag = QStringLiteral("FC");
    Markup(QStringLiteral("abcdef"));
    EXPECT_TRUE(Surface().ApplyRichTextColorFormat(fRich, 1, 3, tag, 0x80ab12cd));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:AB12CD>bc</FC>def"));
    // The colour the selection has already, or no selection: nothing changes.
    EXPECT_FALSE(Surface().ApplyRichTextColorFormat(fRich, 1, 3, tag, 0xFFAB12CD));
    // Start and end are equal, so no character is selected and even a new colour writes nothing.
    EXPECT_FALSE(Surface().ApplyRichTextColorFormat(fRich, 2, 2, tag, 0xFF00FF00));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:AB12CD>bc</FC>def"));
}

// Only the caret's paragraph (up to the line break that ends it) takes the new alignment; the
// other characters keep theirs, and their formats stay.
TEST_F(RichTextFormatTest, AlignmentChangesOnlyTheCaretsParagraph) {
    // The range from..to is half open and leaves out the break that ends the paragraph. Cases that
    // change nothing use 0, 0, so every character is then expected to stay as it was.
    struct TCase {
        const char* name;
        const char* markup;
        int32_t caret;
        TQDXHorzAlign align;
        const char* expected; // nullptr: nothing changes
        int32_t from, to;     // the paragraph's plain characters
    };
    const auto C = TQDXHorzAlign::haCenter, R = TQDXHorzAlign::haRight;
    // In the first case the characters are o, n, e at 0 to 2, a break at 3, t, w, o at 4 to 6 and
    // a break at 7. Caret 5 thus picks 4 to 7, and the old right alignment around "tw" gives way
    // to one centred range. In "a<BR><BR>b" caret 2 stands at the second break, whose paragraph
    // has no characters, so there is nothing to align. An alignment range reaching past the
    // paragraph is closed before it and opened again behind it, so the neighbouring breaks keep
    // theirs.
    const TCase cases[] = {
        {"the middle paragraph", "one<BR><R>tw</R>o<BR>three", 5, C, "one<BR><C>two</C><BR>three",
         4, 7},
        {"the first paragraph", "one<BR>two", 1, R, "<R>one</R><BR>two", 0, 3},
        {"inside a range over three paragraphs", "<C>one<BR>two<BR>three</C>", 5, R,
         "<C>one<BR><R>two</R><C><BR>three</C>", 4, 7},
        {"styles across the paragraph", "<B>one<BR>t</B>wo", 5, R, "<B>one<BR><R>t</B>wo</R>", 4,
         7},
        {"the alignment it has", "<C>abc</C>", 1, C, nullptr, 0, 0},
        {"an empty paragraph", "a<BR><BR>b", 2, C, nullptr, 0, 0},
        {"an escaped < left open at the end", "a<BR>b<LT", 3, R, "a<BR><R>b<LT></R>", 2, 4},
    };
    for (const TCase& c : cases) {
        Markup(QString::fromLatin1(c.markup));
        // Read back from the item, because the cases that change nothing are compared with what it
        // stored, not with the literal passed in.
        const QString markup = fRich->GetRichText();
        const std::vector<TShownChar> before = ShownChars(markup, fRich->BaseFormat());
        EXPECT_EQ(Surface().ApplyRichTextAlignment(fRich, c.caret, c.align), c.expected != nullptr)
            << c.name;
        EXPECT_EQ(fRich->GetRichText().toStdString(),
                  c.expected != nullptr ? c.expected : markup.toStdString())
            << c.name;
        const std::vector<TShownChar> after = ShownChars(fRich->GetRichText(), fRich->BaseFormat());
        // Stops the test on a lost or added character, since the loop below indexes both lists
        // with the same position.
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (int32_t i = 0; i < static_cast<int32_t>(before.size()); ++i) {
            // The expected character is the old one with at most its alignment replaced, so a
            // font, style or colour lost on the way fails as well.
            TShownChar wanted = before[static_cast<size_t>(i)];
            if (i >= c.from && i < c.to) wanted.Align = c.align;
            EXPECT_TRUE(after[static_cast<size_t>(i)] == wanted) << c.name << " at " << i;
        }
    }
}

// Mended: right-aligning "a<br" wrote "a<br<R></R>", one unknown tag, and the line break was
// gone. Every form of the break tag the reader takes, ended or left open at the end of the
// markup, in paragraphs before and after others and inside ranges, with the caret anywhere and
// each alignment: the characters and their formats stay, only the caret's paragraph takes the
// alignment, and the command reports done exactly when one did.
TEST_F(RichTextFormatTest, AlignmentKeepsEveryLineBreakTag) {
    // The same form ended, to stand in the middle, and left open at the end.
    const std::pair<const char*, const char*> forms[] = {
        {"<BR>", "<BR"},         {"<br>", "<br"},   {"<Br:x>", "<Br:x"},
        {"<bR=y z>", "<bR=y z"}, {"<br:>", "<br:"}, {"<BR=>", "<BR="}};
    // %1 stands for the ended form and %2 for the open one, which has to come last because only
    // the end of the markup leaves it open. The bare "%2" is a text made of nothing but an
    // unfinished break, and "%1%1" gives an empty paragraph between two others.
    const char* frames[] = {"a%2",          "%2",           "a%1b%2",        "<C>a%1b</C>%2",
                            "<B>a%1<R>b%2", "a%1%1b\r\n%2", "<I>ab%1</I>c%2"};
    // Justify is left out, as the alignment command refuses it.
    const TQDXHorzAlign aligns[] = {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter,
                                    TQDXHorzAlign::haRight};
    for (const auto& [ended, open] : forms)
        for (const char* frame : frames) {
            // The markers are replaced by name. QString::arg() fills the lowest-numbered marker
            // first and would put the ended form into the frames that hold only %2.
            const QString markup = QString::fromLatin1(frame)
                                       .replace(QStringLiteral("%1"), QString::fromLatin1(ended))
                                       .replace(QStringLiteral("%2"), QString::fromLatin1(open));
            Markup(markup);
            const QString stored = fRich->GetRichText();
            const std::vector<TShownChar> shown = ShownChars(stored, fRich->BaseFormat());
            ASSERT_FALSE(shown.empty());
            // Makes sure the reader takes the open form as a line break at all; otherwise the
            // checks below would pass without testing it.
            ASSERT_EQ(shown.back().Char, '\n') << markup.toStdString();
            const auto size = static_cast<int32_t>(shown.size());
            // The caret stands between characters, so size itself is a valid position: behind the
            // final break, in an empty last paragraph.
            for (int32_t caret = 0; caret <= size; ++caret)
                for (const TQDXHorzAlign align : aligns) {
                    SCOPED_TRACE(markup.toStdString() + " caret " + std::to_string(caret) +
                                 " align " + std::to_string(Ord(align)));
                    // Loaded anew for each caret and alignment, because the command before may
                    // have changed the text.
                    Markup(markup);
                    const bool done = Surface().ApplyRichTextAlignment(fRich, caret, align);
                    const QString now = fRich->GetRichText();
                    const std::vector<TShownChar> after = ShownChars(now, fRich->BaseFormat());
                    EXPECT_TRUE(AlignedChars(shown, after, static_cast<size_t>(caret), align))
                        << now.toStdString();
                    EXPECT_EQ(done, after != shown) << now.toStdString();
                    // A refused command must leave the markup letter for letter as stored, which
                    // comparing the characters alone would not show.
                    if (!done) {
                        EXPECT_EQ(now, stored);
                    }
                }
        }
}

// The selection 1 to 5 covers "bcde" and with it the whole bold range, so its tags go too. The
// break lands at 1 and the caret behind it at 2, with the selection reset to 0, 0. The editor's
// plain text follows with a line feed for the break. The second break is put in at the text's end,
// 3, with nothing selected, and moves the caret to 4.
TEST_F(RichTextFormatTest, EnterReplacesTheSelectionByABreak) {
    Markup(QStringLiteral("ab<B>cd</B>ef"));
    Select(1, 5, 5);
    Surface().InsertLineBreak();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<BR>f"));
    EXPECT_EQ(Drw().aPos, 2);
    EXPECT_EQ(Drw().aSelStart, 0);
    EXPECT_EQ(Drw().aSelEnd, 0);
    EXPECT_EQ(Drw().aTxt, QStringLiteral("a\nf"));
    Select(0, 0, 3);
    Surface().InsertLineBreak();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<BR>f<BR>"));
    EXPECT_EQ(Drw().aPos, 4);
}

// Each applied command is one undo step; a refused one leaves the undo list as it was.
TEST_F(RichTextFormatTest, EachCommandIsOneUndoStepAndARefusedOneNone) {
    auto& s = Surface();
    struct TCase {
        const char* name;
        const char* markup;
        // The command is stored as a callable and runs only once the case's markup is loaded and
        // undo is switched on.
        std::function<bool()> run;
        bool applies;
    };
    const std::vector<TCase> cases = {
        {"bold", "abcdef", [&] { return s.ApplyRichTextFormat(fRich, 1, 3, "<B>", "</B>"); }, true},
        {"colour", "abcdef",
         [&] { return s.ApplyRichTextColorFormat(fRich, 1, 3, "FC", 0xFF102030); }, true},
        {"centre", "abc",
         [&] { return s.ApplyRichTextAlignment(fRich, 1, TQDXHorzAlign::haCenter); }, true},
        {"enter", "abc",
         [&] {
             // No result is taken from the line break command, so the case reports success itself
             // and leaves the proof to the markup and undo checks.
             Select(0, 0, 1);
             s.InsertLineBreak();
             return true;
         },
         true},
        {"empty selection", "abcdef",
         [&] { return s.ApplyRichTextFormat(fRich, 2, 2, "<B>", "</B>"); }, false},
        {"justify", "abc",
         [&] { return s.ApplyRichTextAlignment(fRich, 1, TQDXHorzAlign::haJustify); }, false},
        {"empty markup", "",
         [&] { return s.ApplyRichTextAlignment(fRich, 0, TQDXHorzAlign::haLeft); }, false},
        {"the colour it has", "a<FC:102030>bc</FC>",
         [&] { return s.ApplyRichTextColorFormat(fRich, 1, 3, "FC", 0xFF102030); }, false},
    };
    for (const TCase& c : cases) {
        // Undo recording is off while the markup is loaded. Otherwise loading would be a step of
        // its own and the list would not start out empty.
        fLabel.SetOptions({TQDXLabelOption::loUniqueID});
        Markup(QString::fromLatin1(c.markup));
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
        ASSERT_TRUE(fLabel.IsUndoEmpty()) << c.name;
        const QString before = fRich->GetRichText();
        EXPECT_EQ(c.run(), c.applies) << c.name;
        EXPECT_EQ(fRich->GetRichText() != before, c.applies) << c.name;
        EXPECT_EQ(fLabel.IsUndoEmpty(), !c.applies) << c.name;
        // A refused command left no step behind, so there is nothing to take back.
        if (!c.applies) continue;
        fLabel.Undo();
        EXPECT_EQ(fRich->GetRichText(), before) << c.name;
        // One Undo has restored the markup and emptied the list, which shows that the command made
        // exactly one step.
        EXPECT_TRUE(fLabel.IsUndoEmpty()) << c.name;
    }
}

// Two commands in direct succession must not merge into one step: the first Undo returns to the
// markup with only the bold range, the second to the plain text.
TEST_F(RichTextFormatTest, CommandsInARowUndoOneAtATime) {
    auto& s = Surface();
    fLabel.SetOptions({TQDXLabelOption::loUniqueID});
    Markup("abcdef");
    fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    ASSERT_TRUE(s.ApplyRichTextFormat(fRich, 0, 2, "<B>", "</B>"));
    const QString bold = fRich->GetRichText();
    ASSERT_TRUE(s.ApplyRichTextFormat(fRich, 3, 5, "<I>", "</I>"));
    // Without a visible second change, the check after the first Undo would prove nothing.
    ASSERT_NE(fRich->GetRichText(), bold);
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), bold);
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), "abcdef");
    EXPECT_TRUE(fLabel.IsUndoEmpty());
}

} // namespace
} // namespace qdx::vcl::test
