#include "rich_text_fixture.h"

namespace qdx::vcl::test {
namespace {

class RichTextFormatTest : public RichTextEditTest {
protected:
    bool Bold(int32_t aStart, int32_t aEnd) {
        return Surface().ApplyRichTextFormat(fRich, aStart, aEnd, QStringLiteral("<B>"),
                                             QStringLiteral("</B>"));
    }
};

TEST_F(RichTextFormatTest, BoldTogglesAroundTheSelection) {
    struct TCase {
        const char* name;
        const char* markup;
        int32_t start, end;
        const char* expected;
    };
    const TCase cases[] = {
        {"plain selection wrapped", "abcdef", 1, 3, "a<B>bc</B>def"},
        {"exact pair at the text end removed", "ab<B>cd</B>", 2, 4, "abcd"},
        {"exact pair in the middle removed", "a<B>bc</B>def", 1, 3, "abcdef"},
        {"outer pair removed for the whole text", "<B>ab<I>cd</I></B>", 0, 4, "ab<I>cd</I>"},
        {"middle of a range splits it", "<B>abcdefghi</B>", 3, 6, "<B>abc</B>def<B>ghi</B>"},
        {"near the range start moves its opening", "<B>abcdefghi</B>", 1, 4, "abcd<B>efghi</B>"},
        {"the end of a range closes it earlier", "<B>abcdefghi</B>", 5, 9, "<B>abcde</B>fghi"},
        {"a pair around spaces only goes, spaces stay", "a b", 1, 2, "a b"},
        // The first "ab" stays bold, and the blank between keeps its own format.
        {"the same range elsewhere stays", "<B>ab</B> ab", 3, 5, "<B>ab</B> <B>ab</B>"},
        {"ends passed in reverse", "abcdef", 3, 1, "a<B>bc</B>def"},
    };
    for (const TCase& c : cases) {
        Markup(QString::fromLatin1(c.markup));
        EXPECT_TRUE(Bold(c.start, c.end)) << c.name;
        EXPECT_EQ(fRich->GetRichText(), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST_F(RichTextFormatTest, ColourWrapsOnceInUpperCaseWithoutAlpha) {
    const QString tag = QStringLiteral("FC");
    Markup(QStringLiteral("abcdef"));
    EXPECT_TRUE(Surface().ApplyRichTextColorFormat(fRich, 1, 3, tag, 0x80ab12cd));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:AB12CD>bc</FC>def"));
    // Exactly coloured, or starting inside a colour range: nothing changes.
    EXPECT_FALSE(Surface().ApplyRichTextColorFormat(fRich, 1, 3, tag, 0xFF00FF00));
    EXPECT_FALSE(Surface().ApplyRichTextColorFormat(fRich, 2, 4, tag, 0xFF00FF00));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<FC:AB12CD>bc</FC>def"));
    EXPECT_FALSE(Surface().ApplyRichTextColorFormat(fRich, 2, 2, tag, 0xFF00FF00));
}

TEST_F(RichTextFormatTest, AlignmentWrapsOnlyTheCaretsParagraph) {
    Markup(QStringLiteral("one<BR><R>tw</R>o<BR>three"));
    EXPECT_TRUE(Surface().ApplyRichTextAlignment(fRich, 5, TQDXHorzAlign::haCenter));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("one<BR><C>two</C><BR>three"));
    Markup(QStringLiteral("one<BR>two"));
    EXPECT_TRUE(Surface().ApplyRichTextAlignment(fRich, 1, TQDXHorzAlign::haRight));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("<R>one</R><BR>two"));
}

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
        {"a selection across a tag", "ab<B>cd</B>",
         [&] { return s.ApplyRichTextFormat(fRich, 1, 3, "<B>", "</B>"); }, false},
    };
    for (const TCase& c : cases) {
        fLabel.SetOptions({TQDXLabelOption::loUniqueID});
        Markup(QString::fromLatin1(c.markup));
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
        ASSERT_TRUE(fLabel.IsUndoEmpty()) << c.name;
        const QString before = fRich->GetRichText();
        EXPECT_EQ(c.run(), c.applies) << c.name;
        EXPECT_EQ(fRich->GetRichText() != before, c.applies) << c.name;
        EXPECT_EQ(fLabel.IsUndoEmpty(), !c.applies) << c.name;
        if (!c.applies) continue;
        fLabel.Undo();
        EXPECT_EQ(fRich->GetRichText(), before) << c.name;
        EXPECT_TRUE(fLabel.IsUndoEmpty()) << c.name;
    }
}

TEST_F(RichTextFormatTest, CommandsInARowUndoOneAtATime) {
    auto& s = Surface();
    fLabel.SetOptions({TQDXLabelOption::loUniqueID});
    Markup("abcdef");
    fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    ASSERT_TRUE(s.ApplyRichTextFormat(fRich, 0, 2, "<B>", "</B>"));
    const QString bold = fRich->GetRichText();
    ASSERT_TRUE(s.ApplyRichTextFormat(fRich, 3, 5, "<I>", "</I>"));
    ASSERT_NE(fRich->GetRichText(), bold);
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), bold);
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), "abcdef");
    EXPECT_TRUE(fLabel.IsUndoEmpty());
}

} // namespace
} // namespace qdx::vcl::test
