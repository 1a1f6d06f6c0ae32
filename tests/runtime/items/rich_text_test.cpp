/*
 * Checks the rich text item without a window: how markup is normalised, parsed into formats and
 * segments, laid out, and written as SVG. Tests build an item on a label through PlaceRich, then
 * compare its markup, plain text, caret mapping and parsed lines. Drawing needs a layout, which
 * tests either put in by hand with SetDrawSegments or get from CalcPrintLayout with a measure of
 * 1000 per character, so results do not hang on real fonts. Coordinates are thousandths of a
 * millimetre, while the font and padding setters take millimetres. The SVG helpers depend on that
 * order: markup first, then draw segments, then WriteSVG.
 */
#include "kind_suite.h"

#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/items/paragraph.h"
#include "runtime/items/rich_text.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TRich = THeadless<TQDXBaseRichText>;

// Counts layout passes by overriding CalcValues. The inherited work still runs before the count,
// so the item behaves as a plain one, and a test sets fCalcs to zero just before the step it
// measures.
class TCountedRich : public TRich {
public:
    using TRich::TRich;
    void CalcValues(int16_t aMode) override {
        TRich::CalcValues(aMode);
        ++fCalcs;
    }
    int fCalcs = 0;
};

// Gives the item a box from (10, 20) to (60, 40) mm, so 50 wide and 20 high, the room that the SVG
// tests reckon with. The markup goes in through SetText and is therefore stored normalised, which
// matters to tests that need the raw form.
template <class TItem = TRich> TItem* PlaceRich(TKindsLabel& aLabel, const QString& aMarkup = {}) {
    auto* rich = new TItem(&aLabel, false);
    rich->SetBase(1, 10000, 20000);
    rich->SetBase(2, 60000, 40000);
    rich->UpdateBounds();
    rich->SetText(aMarkup);
    return rich;
}

// Builds the sample with fixed font metrics and a hand-made layout, so its output does not depend
// on the fonts of the machine. The markup yields three formats: 0 is bold, 1 plain and 2 red.
TRich* MakeGoldenRich(TKindsLabel& aLabel) {
    TRich* rich = PlaceRich(aLabel, "<B>Hello</B> <FC:FF0000>red</FC><BR><C>next");
    rich->SetPenWidth(0.2f);
    rich->SetFontName("DejaVu Sans");
    rich->SetFontHeight(4);
    rich->SetPaddingX(1);
    rich->SetFilled(false);
    rich->SetFontMetrics(3200, 800, 400, 4800, 1.25);
    const TRichTextFormats& f = rich->Formats();
    EXPECT_EQ(f.size(), 3u);
    // The second field is the format index, so it must stay below the three formats checked above;
    // the blank and "next" share plain format 1. On the first line the boxes join without gaps: 0
    // + 10000, then 10000 + 2000, then 12000 + 6000.
    rich->SetDrawSegments({{"Hello", 0, 0, 0, 10000, 4000, TQDXHorzAlign::haLeft, false},
                           {" ", 1, 10000, 0, 2000, 4000, TQDXHorzAlign::haLeft, false},
                           {"red", 2, 12000, 0, 6000, 4000, TQDXHorzAlign::haLeft, true},
                           {"next", 1, 0, 4800, 8000, 4000, TQDXHorzAlign::haCenter, false}});
    return rich;
}

// Describes the rich text kind to the shared typed suite: the class, the golden name, a sample,
// and a list of labelled single changes to such a sample.
struct TRichKind {
    using TClass = TRich;
    static constexpr const char* kGolden = "rich_text";
    static TRich* Sample(TKindsLabel& aLabel) { return MakeGoldenRich(aLabel); }
    static std::vector<TChange<TRich>> Changes() {
        return {
            {"font colour", [](TRich& r) { r.SetFontColor(0xFF00FF00); }},
            {"bold", [](TRich& r) { r.SetBold(true); }},
            {"italic", [](TRich& r) { r.SetItalic(true); }},
            {"underline", [](TRich& r) { r.SetUnderline(true); }},
            {"strikeout", [](TRich& r) { r.SetStrikeout(true); }},
            {"font name", [](TRich& r) { r.SetFontName("DejaVu Serif"); }},
            {"markup", [](TRich& r) { r.SetRichTextValue("x<B>y</B>"); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(RichText, KindSuite, TRichKind);

// Compares the binary records of a rich text and a paragraph with the same box. Each sits on its
// own label, and both get the ID "X", because the default "RichText001" would by itself make the
// records differ.
TEST(RichText, RecordIsTheParagraphsUnderItsOwnType) {
    TKindsLabel richLabel, paraLabel;
    TRich* rich = PlaceRich(richLabel);
    auto* para = new THeadless<TQDXBasePara>(&paraLabel, false);
    para->SetBase(1, 10000, 20000);
    para->SetBase(2, 60000, 40000);
    EXPECT_EQ(rich->GetID(), "RichText001");
    rich->SetID("X");
    para->SetID("X");
    const QByteArray richRecord = Record(*rich);
    // The first four bytes hold the type, 1D 00 00 00, which is 29 with the low byte first.
    // Everything after them must match the paragraph's record byte for byte.
    EXPECT_EQ(ToHex(richRecord.left(4)), "1D 00 00 00");
    EXPECT_EQ(ToHex(richRecord.mid(4)), ToHex(Record(*para).mid(4)));
}

TEST(RichText, StoresNormalisedMarkupAndOnlyAChangeAsksForALayout) {
    TKindsLabel label;
    auto* rich = PlaceRich<TCountedRich>(label, "<B><B>a</B></B>");
    EXPECT_EQ(rich->GetRichText(), "<B>a</B>");
    // An empty update pair runs the layout still pending from the setup. Without it that pass
    // would fall into the count taken below.
    label.BeginUpdate(false);
    label.EndUpdate();
    rich->fCalcs = 0;
    // Emptying the undo list here lets the later IsUndoEmpty check speak for the next SetRichText
    // alone.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // The text differs as a string, but the empty bold pair disappears in normalising, so the
    // result equals the stored markup and counts as no change.
    rich->SetRichText("<B>a</B><B></B>");
    EXPECT_EQ(rich->GetRichText(), "<B>a</B>");
    label.BeginUpdate(false);
    label.EndUpdate();
    EXPECT_EQ(rich->fCalcs, 0);
    EXPECT_TRUE(label.IsUndoEmpty()) << "an unchanged markup records nothing";
    rich->SetRichTextValue("<I>b</I>");
    label.BeginUpdate(false);
    label.EndUpdate();
    EXPECT_EQ(rich->fCalcs, 1);
    ASSERT_EQ(rich->ParsedSegments().size(), 1u);
    EXPECT_TRUE(rich->Formats()[0].Italic);
}

// Each plain character of the item with the format it is shown in.
std::vector<std::pair<QChar, TRichTextFormat>> ShownByItem(const TQDXBaseRichText& aRich) {
    // Pairing characters with formats makes the comparison independent of how the text is cut into
    // segments: two parses that split a run differently still compare equal if each character
    // looks the same.
    std::vector<std::pair<QChar, TRichTextFormat>> shown;
    for (const TRichTextParsedSegment& segment : aRich.ParsedSegments()) {
        const TRichTextFormat& format = aRich.Formats().at(static_cast<size_t>(segment.FormatIdx));
        // A line break is a flag on the segment and not part of its Text, so a newline is added to
        // make a lost or extra break show up in the comparison.
        for (const QChar c : segment.Text + (segment.IsLineBreak ? "\n" : ""))
            shown.emplace_back(c, format);
    }
    return shown;
}

// A document keeps its markup as written; storing that markup again (an edit in place, the
// inspector, a data fill) shows every character as before.
TEST(RichText, MarkupReadAsWrittenShowsTheSameWhenStoredAgain) {
    // The three samples are crossed tags, a closing tag with no opening one, and bold nested in
    // bold; none of them is in normal form.
    for (const char* markup : {"<B><I>a</B>b</I>", "<B>x</I>y", "<B>a<B>b</B>c"}) {
        SCOPED_TRACE(markup);
        TKindsLabel label;
        // The JSON of an empty item serves as a template. Only its Text is replaced, and reading
        // it back creates a second item that keeps the markup raw, which SetText would not do.
        TJsonObject json = PlaceRich(label)->WriteJson();
        json["Text"] = markup;
        auto* rich =
            static_cast<TQDXBaseRichText*>(label.ReadJsonItem(TQDXItemType::itRichText, json));
        ASSERT_EQ(rich->GetRichText(), markup);
        const auto shown = ShownByItem(*rich);
        rich->SetText(rich->GetRichText());
        // Proves that the normaliser really rewrote the markup; were it left alone, the equality
        // below would compare a text with itself.
        EXPECT_NE(rich->GetRichText(), markup);
        EXPECT_EQ(ShownByItem(*rich), shown);
    }
}

// Calls the setters through the IQDXFont interface and expects the parsed formats to follow. No
// tag in the markup sets bold, size, name or colour, so both formats must take the new base
// values; a height of 3 mm becomes a FontSize of 3000.
TEST(RichText, BaseFormatChangesReparseAlsoThroughTheFontCapability) {
    TKindsLabel label;
    TRich* rich = PlaceRich(label, "a<I>b</I>");
    IQDXFont* font = rich;
    font->SetBold(true);
    font->SetFontHeight(3);
    font->SetFontName("Mono");
    font->SetFontColor(0xFF0000FF);
    for (const TRichTextFormat& f : rich->Formats()) {
        EXPECT_TRUE(f.Bold);
        EXPECT_EQ(f.FontSize, 3000);
        EXPECT_EQ(f.FontName, "Mono");
        EXPECT_EQ(f.FontColor, 0xFF0000FFu);
    }
    ASSERT_EQ(rich->Lines().size(), 1u);
    EXPECT_EQ(rich->Lines()[0].Segments.size(), 2u);
    EXPECT_EQ(rich->Lines()[0].Segments[1].Height, 3000);
}

TEST(RichText, LinesFollowTheLineEnds) {
    TKindsLabel label;
    // Holds both kinds of line end. The BR is read before the C tag, so it carries left alignment
    // and hands it to the line of "b"; the newline is read after the tag, so the line of "c" is
    // centred.
    TRich* rich = PlaceRich(label, "a<BR><C>b\nc");
    const auto& lines = rich->Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Segments.size(), 2u) << "a and the empty segment ending the line";
    EXPECT_EQ(lines[1].HorzAlign, TQDXHorzAlign::haLeft)
        << "the line takes the breaking segment's alignment";
    EXPECT_EQ(lines[1].Segments[0].Text, "b");
    EXPECT_EQ(lines[2].HorzAlign, TQDXHorzAlign::haCenter);
    EXPECT_EQ(rich->GetPlainText(), "a\nb\nc");
}

TEST(RichText, CaretPositionsMapBetweenMarkupAndPlainText) {
    TKindsLabel label;
    // Markup offsets: the opening tag takes 0 to 2, "a" is 3, "b" is 4, the closing tag 5 to 8,
    // "c" is 9 and the end 10. Offsets 5 and 9 both mean plain position 2, so the way back has to
    // choose one. Positions beyond either end are clamped, as 99 to 3 and -1 to 0.
    TRich* rich = PlaceRich(label, "<B>ab</B>c");
    EXPECT_EQ(rich->GetPlainText(), "abc");
    EXPECT_EQ(rich->RichPosToPlainPos(5), 2) << "after ab, before the closing tag";
    EXPECT_EQ(rich->RichPosToPlainPos(9), 2) << "after the closing tag";
    EXPECT_EQ(rich->RichPosToPlainPos(0), 0);
    EXPECT_EQ(rich->RichPosToPlainPos(99), 3);
    EXPECT_EQ(rich->PlainPosToRichPos(2), 9) << "before c, after the tag";
    EXPECT_EQ(rich->PlainPosToRichPos(3), 10);
    EXPECT_EQ(rich->PlainPosToRichPos(7), 10);
    EXPECT_EQ(rich->PlainPosToRichPos(-1), 0);
    // With no text after the closing tag, plain position 2 stays inside the bold run at 5 instead
    // of moving past the tag.
    rich->SetText("<B>ab</B>");
    EXPECT_EQ(rich->PlainPosToRichPos(2), 5) << "after b, before the closing tag";
}

// A caret inside the tag counts as standing before the break, and only the offset after the tag
// counts the line end. In "a<Br>b" offset 4 lies before the closing bracket and gives 1, while
// offset 5 gives 2.
TEST(RichText, LineBreakTagCountsOnceInAnyCase) {
    struct TCase {
        QString markup;
        int32_t rich, plain;
    };
    const TCase cases[] = {
        {"a<BR>b", 5, 2},
        {"a<br>b", 5, 2},
        {"a<Br>b", 4, 1},
        {"a<BR>b", 1, 1},
        // Cut off at the end, the tag still breaks the line, as the parse reads it.
        {"ab<BR", 5, 3},
        {"ab<BR", 4, 2},
    };
    TKindsLabel label;
    // No box is set, since mapping positions works on the markup alone and needs no layout.
    auto* rich = new TRich(&label, false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        rich->SetText(c.markup);
        EXPECT_EQ(rich->RichPosToPlainPos(c.rich), c.plain);
    }
    rich->SetText("a<bR>b");
    EXPECT_EQ(rich->PlainPosToRichPos(1), 1);
    EXPECT_EQ(rich->PlainPosToRichPos(2), 5);
    EXPECT_EQ(rich->PlainPosToRichPos(3), 6);
}

TEST(RichText, AnEscapedLessThanIsOneCharacterOfTheText) {
    TKindsLabel label;
    // Offsets: "a" is 3, the escape takes 8 to 11, "b" is 12, the two breaks start at 13 and 17,
    // and "c" is 21. The escape is four characters of markup but one of plain text.
    TRich* rich = PlaceRich(label, "<B>a</B><lt>b<BR><BR>c");
    EXPECT_EQ(rich->GetPlainText(), "a<b\n\nc");
    ASSERT_GE(rich->ParsedSegments().size(), 2u);
    EXPECT_EQ(rich->ParsedSegments()[1].Text, "<b") << "the escape stays inside its run";
    EXPECT_EQ(rich->PlainPosToRichPos(1), 8) << "before the escape";
    EXPECT_EQ(rich->PlainPosToRichPos(2), 12) << "after it";
    EXPECT_EQ(rich->RichPosToPlainPos(12), 2);
    EXPECT_EQ(rich->RichPosToPlainPos(10), 1) << "inside the escape";
    EXPECT_EQ(rich->PlainPosToRichPos(5), 21) << "after the blank line";
}

// Every caret position between plain characters maps into the markup and back to itself, and
// the end of the markup lies after the whole plain text.
void ExpectCaretsCountThePlainText(const TQDXBaseRichText& aRich) {
    const auto length = static_cast<int32_t>(aRich.GetPlainText().size());
    EXPECT_EQ(aRich.RichPosToPlainPos(static_cast<int32_t>(aRich.GetRichText().size())), length);
    // The loop includes length itself, the caret after the last character. Only the way from plain
    // to markup and back is checked, because several markup offsets can share one plain position
    // and could not all return to themselves.
    for (int32_t k = 0; k <= length; ++k)
        EXPECT_EQ(aRich.RichPosToPlainPos(aRich.PlainPosToRichPos(k)), k) << "plain " << k;
}

// Mended: the caret positions took only the exact "<BR>" and "<LT>" for characters and each
// of CR and LF for one, while the parse, and so the plain text, takes every form of those tags
// and a CR LF pair as one line end; the normaliser could join a CR and an LF that tags kept
// apart. Such markup comes from documents, the API and data fields.
TEST(RichText, EveryReaderTakesEachFormOfATagAlike) {
    struct TCase {
        const char* markup;
        const char* plain;
    };
    // Some less obvious rows: a blank after the name makes it another tag, which shows nothing,
    // and so do the closing forms of BR and LT. The FN tag runs to the first closing bracket and
    // swallows the LT begun inside it, leaving "b>y" as text. LF CR is one line end like CR LF,
    // but CR CR is two, and a tag between CR and LF keeps them apart. A lone opening bracket at
    // the end is dropped.
    const TCase cases[] = {
        {"a<lt", "a<"},
        {"a<LT:x>b", "a<b"},
        {"a<Lt=x>b", "a<b"},
        {"a<LT >b", "ab"},
        {"a<BR", "a\n"},
        {"a<br:x>b", "a\nb"},
        {"a<BR=1><lt>b", "a\n<b"},
        {"a</BR>b</LT>", "ab"},
        {"x<FN:a<LT>b>y", "xb>y"},
        {"a\r\nb\n\rc\r\rd", "a\nb\nc\n\nd"},
        {"a\r</B>\nb", "a\n\nb"},
        {"<B>x\r</B>\n<B>y</B>", "x\n\ny"},
        {"<B>a<", "a"},
    };
    TKindsLabel label;
    label.Data()->SetLinkData(true);
    label.Data()->AddAskVal("Note");
    TQDAskField* ask = label.Data()->GetAskField(QStringLiteral("Note"));
    ask->SetAskType(TQDXAskType::atText);
    // Two items take the same cases by different routes: this one reads the ask field "Note", the
    // other is filled through SetText. The checks then cover raw and normalised markup alike.
    TRich* bound = PlaceRich(label);
    bound->SetData(TQDXFillType::ftNone, "?Note", "");
    TRich* stored = PlaceRich(label);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup);
        // A data field's value is taken as it comes; a stored markup is normalised first.
        ask->SetAnsText(c.markup);
        bound->FillData(false);
        // Makes sure the raw value arrived unchanged; otherwise the odd tag forms would not reach
        // the readers under test.
        ASSERT_EQ(bound->GetRichText(), c.markup);
        stored->SetText(c.markup);
        for (const TRich* rich : {bound, stored}) {
            EXPECT_EQ(rich->GetPlainText(), c.plain) << rich->GetRichText().toStdString();
            ExpectCaretsCountThePlainText(*rich);
        }
    }
    // The break tag takes offsets 1 to 6, the bold tag 7 to 9 and "b" is 10. Plain position 2
    // stays at 7, before an opening tag, whereas in the caret test above it moved past a closing
    // one.
    stored->SetText("a<br:x><B>b</B>");
    EXPECT_EQ(stored->PlainPosToRichPos(2), 7) << "after the break, before the bold tag";
    EXPECT_EQ(stored->PlainPosToRichPos(3), 11) << "after b, before the closing tag";
    EXPECT_EQ(stored->RichPosToPlainPos(5), 1) << "inside the break";
    stored->SetText("a\r\nb");
    EXPECT_EQ(stored->RichPosToPlainPos(2), 1) << "between CR and LF";
    EXPECT_EQ(stored->PlainPosToRichPos(2), 3);
}

TEST(RichText, SegmentAtPlainPosition) {
    TKindsLabel label;
    TRich* rich = PlaceRich(label, "ab cd<BR>ef");
    // Both outputs start at 7, so the checks below show that a failed lookup still writes them: -1
    // for the segment and 0 for the position.
    int32_t seg = 7, pos = 7;
    EXPECT_FALSE(rich->GetSegmentAtPlainPos(1, seg, pos));
    EXPECT_EQ(seg, -1);
    EXPECT_EQ(pos, 0);
    // The plain text is "ab cd", a line end, then "ef". A position between two segments of a line
    // belongs to the earlier one, so 2 is the end of "ab". The line end uses up one position: 5 is
    // the end of "cd" and 6 the start of "ef". Positions outside the text go to the nearest end.
    rich->SetDrawSegments({{"ab", 0, 0, 0, 2000, 1000, TQDXHorzAlign::haLeft, false},
                           {" ", 0, 2000, 0, 1000, 1000, TQDXHorzAlign::haLeft, false},
                           {"cd", 0, 3000, 0, 2000, 1000, TQDXHorzAlign::haLeft, true},
                           {"ef", 0, 0, 1000, 2000, 1000, TQDXHorzAlign::haLeft, false}});
    struct TCase {
        int32_t plain, seg, pos;
    };
    for (const TCase c : {TCase{-3, 0, 0},
                          {1, 0, 1},
                          {2, 0, 2},
                          {3, 1, 1},
                          {4, 2, 1},
                          {5, 2, 2},
                          {6, 3, 0},
                          {8, 3, 2},
                          {40, 3, 2}}) {
        ASSERT_TRUE(rich->GetSegmentAtPlainPos(c.plain, seg, pos)) << c.plain;
        EXPECT_EQ(seg, c.seg) << c.plain;
        EXPECT_EQ(pos, c.pos) << c.plain;
    }
}

TEST(RichText, BoundRichTextTakesTheValueAsMarkup) {
    TKindsLabel label;
    label.Data()->SetLinkData(true);
    label.Data()->AddAskVal("Note");
    TQDAskField* ask = label.Data()->GetAskField(QStringLiteral("Note"));
    ask->SetAskType(TQDXAskType::atText);
    ask->SetAnsText("<B>x</B> y");
    auto* rich = PlaceRich<TCountedRich>(label);
    rich->SetData(TQDXFillType::ftNone, "?Note", "");
    // Reset after SetData, so the single pass expected below belongs to FillData(true), which lays
    // the item out without an update pair around it.
    rich->fCalcs = 0;
    rich->FillData(true);
    EXPECT_EQ(rich->GetRichText(), "<B>x</B> y");
    EXPECT_EQ(rich->GetPlainText(), "x y");
    EXPECT_EQ(rich->fCalcs, 1);
}

TEST(RichText, InspectorShowsTheMarkupUnderItsOwnCaption) {
    TKindsLabel label;
    TRich* rich = PlaceRich(label, "<B>a</B>");
    TJsonArray rows = TJsonArray::array();
    rich->FillInspector(TQDXInpectorBaseTypes{TQDXInsTypeBase::iyMemo, TQDXInsTypeBase::iyFont}, {},
                        rows);
    int memos = 0;
    // Font rows were requested too and are passed over. The default of -1 skips a row without a
    // Type, and the count catches both a missing memo row and a second one.
    for (const auto& row : rows)
        if (row.value("Type", -1) == Ord(TQDXInsTypeBase::iyMemo)) {
            ++memos;
            EXPECT_EQ(row.value("Name1", std::string()), "RichText");
            EXPECT_EQ(row.value("Value1", std::string()), "<B>a</B>");
        }
    EXPECT_EQ(memos, 1);
}

// --- print layout

int32_t MeasureThousandEach(const QString& aText, const TRichTextFormat&) {
    // Ignores the format, so bold or large text is as wide as plain text and the expected
    // positions can be added up by hand.
    return static_cast<int32_t>(aText.size()) * 1000;
}

// Keeps the full draw segments beside the short "text@x,y" form, because some checks need fields
// the short form leaves out, such as HorzAlign and Height.
struct TPrintRun {
    TRichTextDrawSegments draw;
    QStringList Pieces() const {
        QStringList pieces;
        for (const auto& d : draw)
            pieces.append(QStringLiteral("%1@%2,%3").arg(d.Text).arg(d.bX).arg(d.bY));
        return pieces;
    }
};

// Parses the markup into local lists without storing it in the item, which only supplies the base
// format. The font height of 3 mm must agree with the 3000 passed to CalcPrintLayout; with an
// interline of 1.5 the lines are 4500 apart.
TPrintRun PrintLayout(const QString& aMarkup, int64_t aMaxW, int64_t aMaxH,
                      TQDXHorzAlign aAlign = TQDXHorzAlign::haLeft, float aInterline = 1.5f) {
    TKindsLabel label;
    TRich* rich = PlaceRich(label);
    rich->SetFontHeight(3);
    rich->SetHorzAlign(aAlign);
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    rich->ParseRichTextInto(aMarkup, formats, segments, false);
    TPrintRun run;
    TQDXBaseRichText::CalcPrintLayout(segments, formats, run.draw, aMaxW, aMaxH, 3000, aInterline,
                                      aAlign, MeasureThousandEach);
    return run;
}

TEST(RichTextPrintLayout, WrapsWordsAndStopsAtTheHeight) {
    struct TCase {
        const char* name;
        QString markup;
        int64_t maxW, maxH;
        QStringList pieces;
    };
    // Font 3 mm, interline 1.5: a pitch of 4500; each character 1000 wide.
    const TCase cases[] = {
        {"fits", "ab cd", 10000, 10000, {"ab@0,0", " @2000,0", "cd@3000,0"}},
        {"wrapped word", "abc defg", 6000, 10000, {"abc@0,0", "defg@0,4500"}},
        {"too wide alone", "abcdefgh ij", 5000, 10000, {"abcdefgh@0,0", "ij@0,4500"}},
        {"break past the height", "ab\ncd", 10000, 6000, {"ab@0,0"}},
        {"wrap past the height", "ab cd ef", 2000, 8000, {"ab@0,0", "cd@0,4500"}},
        {"blank across a format",
         "ab <B>cd</B>",
         10000,
         10000,
         {"ab@0,0", " @2000,0", "cd@3000,0"}},
        {"format in mid-word",
         "a<B>bc</B>d e",
         10000,
         10000,
         {"a@0,0", "bc@1000,0", "d@3000,0", " @4000,0", "e@5000,0"}},
        {"empty", "", 10000, 10000, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintLayout(c.markup, c.maxW, c.maxH).Pieces(), c.pieces);
    }
}

TEST(RichTextPrintLayout, AlignmentOffsetsEachLine) {
    // The line is 5000 wide in 9000, leaving 4000 spare: centring shifts it by 2000 and right
    // alignment by 4000. Below, 7000 in 4000 leaves -3000, and half of that is the -1500.
    EXPECT_EQ(PrintLayout("ab cd", 9000, 9000, TQDXHorzAlign::haCenter).Pieces(),
              (QStringList{"ab@2000,0", " @4000,0", "cd@5000,0"}));
    EXPECT_EQ(PrintLayout("ab cd", 9000, 9000, TQDXHorzAlign::haRight).Pieces(),
              (QStringList{"ab@4000,0", " @6000,0", "cd@7000,0"}));
    EXPECT_EQ(PrintLayout("abcdefg", 4000, 9000, TQDXHorzAlign::haCenter).Pieces(),
              (QStringList{"abcdefg@-1500,0"}))
        << "a centred line wider than the area starts left of it";
    // The alignment in force when the line closes moves the whole line, though each segment keeps
    // the one it was read with. Two characters in 4000 leave a shift of 2000, and "b" stood at
    // 1000, hence 3000.
    const TPrintRun run = PrintLayout("a<R>b", 4000, 9000);
    ASSERT_EQ(run.draw.size(), 2u);
    EXPECT_EQ(run.draw[0].HorzAlign, TQDXHorzAlign::haLeft) << "as placed";
    EXPECT_EQ(run.draw[1].bX, 3000) << "the line is closed right-aligned";
    EXPECT_EQ(run.draw[1].Height, 3000);
}

// --- SVG

TRich* SvgRich(TKindsLabel& aLabel, const QString& aMarkup) {
    // Puts all parsed segments side by side on one line at 1000 per character, keeping their
    // format indexes. Line breaks are not followed, so a test with two lines has to move the later
    // segments itself.
    TRich* rich = PlaceRich(aLabel, aMarkup);
    rich->SetFilled(false);
    rich->SetFontHeight(4);
    TRichTextDrawSegments draw;
    int64_t x = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(rich->ParsedSegments().size()); ++i) {
        const auto& s = rich->ParsedSegments()[static_cast<size_t>(i)];
        const auto w = static_cast<int32_t>(s.Text.size()) * 1000;
        draw.push_back({s.Text, s.FormatIdx, x, 0, w, 4000, s.HorzAlign, false});
        x += w;
    }
    rich->SetDrawSegments(draw);
    return rich;
}

// The elements of a rich text's lines: they come in a group clipped to the padded box, as the
// screen and paper cut a word too long for it.
QStringList RichSvg(TRich& aRich) {
    QStringList elements, defs;
    aRich.WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    const QString clip = QStringLiteral("richtext%1").arg(aRich.InID());
    EXPECT_TRUE(defs.join(QString()).contains(QStringLiteral("<clipPath id=\"%1\">").arg(clip)));
    // The size is tested first because front() and back() must not be called on an empty list.
    if (elements.size() < 2 ||
        elements.front() != QStringLiteral("<g clip-path=\"url(#%1)\">").arg(clip) ||
        elements.back() != QStringLiteral("</g>")) {
        ADD_FAILURE() << "no clipped group: " << elements.join('\n').toStdString();
        return elements;
    }
    return elements.mid(1, elements.size() - 2);
}

TEST(RichTextSvg, SpansWriteWhatDiffersFromTheBaseFormat) {
    struct TCase {
        const char* name;
        bool baseUnderline;
        QString markup;
        QString span;
    };
    const TCase cases[] = {
        {"strike on underline", true, "<S>x</S>",
         "<tspan text-decoration=\"line-through\">x</tspan>"},
        {"both on plain", false, "<U><S>x</S></U>",
         "<tspan text-decoration=\"underline line-through\">x</tspan>"},
        {"underline on underline", true, "<U>x</U>", "<tspan>x</tspan>"},
        {"size", false, "<FS:6>x</FS>", "<tspan font-size=\"6\">x</tspan>"},
        {"size 0", false, "<FS:0>x</FS>", "<tspan>x</tspan>"},
        {"bold italic font", false, "<FN:Mono><B><I>x",
         "<tspan font-family=\"Mono\" font-weight=\"bold\" font-style=\"italic\">x</tspan>"},
        {"colour", false, "<FC:00FF00>x", "<tspan  fill=\"#00FF00\">x</tspan>"},
        {"escaped", false, "a&b\"", "<tspan>a&amp;b&quot;</tspan>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TRich* rich = SvgRich(label, c.markup);
        // Changing the base after the layout is set renews the formats but keeps the segments,
        // whose indexes still fit because the markup is the same.
        rich->SetUnderline(c.baseUnderline);
        const QStringList svg = RichSvg(*rich);
        ASSERT_EQ(svg.size(), 1);
        EXPECT_EQ(XmlError(svg), "");
        // Counts the word in the whole element, so a strikeout written on the surrounding text
        // element as well would fail.
        EXPECT_EQ(svg[0].count(QStringLiteral("line-through")),
                  c.span.count(QStringLiteral("line-through")));
        EXPECT_TRUE(svg[0].contains(">" + c.span + "</text>")) << svg[0].toStdString();
    }
}

// The blank before the name keeps "x" from matching the end of a longer name such as "rx". A
// missing attribute returns -1e9, far from any expected value, so the comparison fails plainly.
double RichAttr(const QString& aElement, const QString& aName) {
    const QRegularExpression re(QStringLiteral(" %1=\"([-0-9.]+)\"").arg(aName));
    const auto match = re.match(aElement);
    return match.hasMatch() ? match.captured(1).toDouble() : -1e9;
}

TEST(RichTextSvg, BackgroundPrecedesItsLineAndLinesStartAtTheirOffset) {
    TKindsLabel label;
    TRich* rich = SvgRich(label, "ab<BC:FFFF00>cd</BC><BR><R>xyz");
    rich->SetPaddingX(1);
    // Segments: "ab", "cd", the line end, "xyz" on a second line 5 mm lower.
    TRichTextDrawSegments draw = rich->DrawSegments();
    ASSERT_EQ(draw.size(), 4u);
    draw.erase(draw.begin() + 2);
    draw[2].bX = 0;
    draw[2].bY = 5000;
    rich->SetDrawSegments(draw);
    const QStringList svg = RichSvg(*rich);
    ASSERT_EQ(svg.size(), 3);
    EXPECT_EQ(XmlError(svg), "");
    // The left edge is box 10 + padding 1 + the 2 mm of "ab". The rectangle has to come before the
    // text because SVG paints later elements over earlier ones.
    EXPECT_TRUE(svg[0].startsWith("<rect x=\"13\" y=\"20\" width=\"2\" height=\"4\" "))
        << svg[0].toStdString();
    EXPECT_TRUE(svg[0].contains(" stroke=\"none\"/>"));
    EXPECT_TRUE(svg[1].startsWith("<text"));
    EXPECT_NEAR(RichAttr(svg[1], "x"), 11, 0.006);
    EXPECT_NEAR(RichAttr(svg[1], "y"), 23.2, 0.006) << "top plus 0.8 of the height";
    // The box is 50 wide less 2 × 1 padding; "xyz" is 3 wide and right-aligned.
    EXPECT_NEAR(RichAttr(svg[2], "x"), 11 + 45, 0.006);
    EXPECT_NEAR(RichAttr(svg[2], "y"), 28.2, 0.006);
}

TEST(RichTextSvg, TurnedLinesMeasureTheirRoomAlongTheBoxHeight) {
    TKindsLabel label;
    TRich* rich = SvgRich(label, "<R>xyz");
    rich->SetPaddingY(0.5f);
    // Turned this way, the line runs up the sheet, so its offset lowers y, and the baseline's 0.8
    // × 4 = 3.2 mm is added to x instead.
    rich->SetAngle(TQDXAngle::ag90);
    const QString text = RichSvg(*rich)[0];
    // Origin (10, 39.5); room 20 - 1 = 19 less 3: offset 16 upwards.
    EXPECT_NEAR(RichAttr(text, "x"), 10 + 3.2, 0.006);
    EXPECT_NEAR(RichAttr(text, "y"), 39.5 - 16, 0.006);
    EXPECT_TRUE(text.contains(" transform=\"rotate(-90 ")) << text.toStdString();
}

TEST(RichTextSvg, CentredLineWiderThanTheBoxIsNotShiftedLeft) {
    TKindsLabel label;
    // Sixty characters make 60 mm in a box of 50. Plain centring would start at 5, but the SVG
    // line stays at the box edge, 10, unlike the print layout, which goes negative.
    TRich* rich = SvgRich(label, "<C>" + QString(60, QLatin1Char('w')));
    EXPECT_NEAR(RichAttr(RichSvg(*rich)[0], "x"), 10, 0.006);
}

TEST(RichTextSvg, StaleLayoutFallsBackToTheBaseFormat) {
    TKindsLabel label;
    TRich* rich = SvgRich(label, "ab");
    // Format index 7 does not exist, as the markup has a single format. The writer must use the
    // base format, seen as a span without attributes.
    rich->SetDrawSegments({{"ab", 7, 0, 0, 2000, 4000, TQDXHorzAlign::haLeft, false}});
    const QStringList svg = RichSvg(*rich);
    ASSERT_EQ(svg.size(), 1);
    EXPECT_TRUE(svg[0].endsWith("><tspan>ab</tspan></text>")) << svg[0].toStdString();
}

} // namespace
} // namespace qdx::test
