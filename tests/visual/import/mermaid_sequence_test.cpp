/*
 * Feeds small Mermaid sequence diagrams to the importer and checks the drawing that results. Most
 * checks load text into a fresh label, gather the items of one renderer type in the order ItemsOf
 * gives, and compare their corner points, colours and texts with exact values. That order matters,
 * because headers, messages and footers are told apart by index. One check asks the parser
 * directly for participants and events, without a label. Coordinates are in thousandths of a
 * millimetre.
 */
#include "import_items.h"
#include "visual/import/mermaid_import.h"
#include "visual/import/mermaid_parser.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/line.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rectangle.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using test::ItemsOf;
using test::PointOf;
using TSeqPoints = std::vector<std::pair<int64_t, int64_t>>;

// Flattens the items into one list, point 1 then point 2 of each, so n items give 2n points and
// item i starts at index 2i. A single comparison then checks count, order and position together.
template <class TItem> TSeqPoints EndsOf(const TQDXLabelVCL& aLabel) {
    TSeqPoints points;
    for (const TItem* item : ItemsOf<TItem>(aLabel)) {
        points.push_back(PointOf(*item, 1));
        points.push_back(PointOf(*item, 2));
    }
    return points;
}

TEST(MermaidSequence, OneMessageBetweenTwoParticipants) {
    TQDXLabelVCL label;
    LoadMermaid(&label, QStringLiteral("sequenceDiagram\nAlice->>Bob: Hi"));

    // Header boxes, then footer boxes, each 35 x 12 mm around the centres 27500 and 182500.
    EXPECT_EQ(EndsOf<TQDXRectangle>(label), (TSeqPoints{{10000, 8000},
                                                        {45000, 20000},
                                                        {165000, 8000},
                                                        {200000, 20000},
                                                        {10000, 45500},
                                                        {45000, 57500},
                                                        {165000, 45500},
                                                        {200000, 57500}}));
    // The arrow runs from one lifeline to the other, so its x values are the centres of the header
    // boxes: 10000 + 35000 / 2 = 27500.
    EXPECT_EQ(EndsOf<TQDXArrowLine>(label), (TSeqPoints{{27500, 27500}, {182500, 27500}}));
    const auto arrows = ItemsOf<TQDXArrowLine>(label);
    EXPECT_EQ(arrows.front()->GetColor(), 0xFF000000);
    // The lifelines.
    EXPECT_EQ(EndsOf<TQDXLine>(label),
              (TSeqPoints{{27500, 20000}, {27500, 45500}, {182500, 20000}, {182500, 45500}}));
    EXPECT_EQ(test::PaperOf(label), std::make_pair(int64_t(210000), int64_t(77500)));

    std::vector<QString> texts;
    for (const TQDXParagraph* p : ItemsOf<TQDXParagraph>(label))
        texts.push_back(p->GetText());
    // Headers come first, then the message, then the footers repeating the names, which is why the
    // message is read at index 2 below.
    EXPECT_EQ(texts, (std::vector<QString>{"Alice", "Bob", "Hi", "Alice", "Bob"}));
    const TQDXParagraph* header = ItemsOf<TQDXParagraph>(label).front();
    EXPECT_TRUE(header->GetBold());
    EXPECT_FLOAT_EQ(header->GetFontHeight(), 4.0f);
    const TQDXParagraph* message = ItemsOf<TQDXParagraph>(label)[2];
    // The text box starts 5000 above the arrow's y of 27500, and the bottom alignment keeps the
    // text down towards the line.
    EXPECT_EQ(PointOf(*message, 1), std::make_pair(int64_t(27500), int64_t(22500)));
    EXPECT_EQ(message->GetVertAlign(), TQDXVertAlign::vaBottom);
    EXPECT_EQ(message->GetFontName(), QStringLiteral("Arial"));
    EXPECT_FALSE(label.Update());
}

TEST(MermaidSequence, ArrowsByTheirLineAndHead) {
    struct TCase {
        const char* line;
        std::size_t arrows;
        TAlphaColor color;
        std::size_t crossLines;
    };
    const TCase cases[] = {
        {"Alice->>Bob: ok", 1, 0xFF000000, 0},
        {"Alice-->>Bob: ok", 1, 0xFF808080, 0},
        {"Alice->x Bob: no", 1, 0xFF000000, 2},
        {"Alice->>xBob: no", 1, 0xFF000000, 2},
        {"Alice-xBob: no", 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        TQDXLabelVCL label;
        // Taken before the load, so that the case without items can show that the paper size did
        // not change.
        const auto paperBefore = test::PaperOf(label);
        LoadMermaid(&label, QStringLiteral("sequenceDiagram\n") + QLatin1String(c.line));
        const auto arrows = ItemsOf<TQDXArrowLine>(label);
        // Must stop the test on a mismatch, since front() below needs at least one arrow.
        ASSERT_EQ(arrows.size(), c.arrows);
        if (c.arrows == 0) {
            // No participant: nothing made and the paper as it was.
            EXPECT_EQ(label.GetItemsCount(), 0);
            EXPECT_EQ(test::PaperOf(label), paperBefore);
            continue;
        }
        EXPECT_EQ(arrows.front()->GetColor(), c.color);
        EXPECT_EQ(PointOf(*arrows.front(), 2), std::make_pair(int64_t(182500), int64_t(27500)));
        // Two lifelines besides the crossing.
        const TSeqPoints lines = EndsOf<TQDXLine>(label);
        // Two points per line: 2 * (2 + 2) = 8 with a crossing, 4 without. Stopping here also
        // keeps begin() + 4 within the list.
        ASSERT_EQ(lines.size(), 2 * (2 + c.crossLines));
        if (c.crossLines > 0) {
            // The crossing is two diagonals reaching 1000 each way from the arrow's end at
            // (182500, 27500). They precede the lifelines in the list, so they are the first four
            // points.
            EXPECT_EQ(
                TSeqPoints(lines.begin(), lines.begin() + 4),
                (TSeqPoints{{181500, 26500}, {183500, 28500}, {181500, 28500}, {183500, 26500}}));
        }
    }
}

TEST(MermaidSequence, ParticipantsAndNotes) {
    TMermaidParser parser;
    parser.ParseMermaidCode(QStringLiteral(
        "sequenceDiagram\nParticipant Alice as A\nparticipant Bob\nnote right of Carol: a<br>b"));
    // Carol is declared nowhere but still becomes a participant through the note, and Alice keeps
    // her name despite the alias.
    EXPECT_EQ(parser.Participants(), (QStringList{"Alice", "Bob", "Carol"}));
    ASSERT_EQ(parser.SeqEvents().size(), 1u);
    EXPECT_EQ(parser.SeqEvents()[0].EventType, TSeqEventType::sqNote);
    EXPECT_EQ(parser.SeqEvents()[0].NotePosition, QStringLiteral("right of"));

    TQDXLabelVCL label;
    LoadMermaid(&label, QStringLiteral("sequenceDiagram\nparticipant Alice\n"
                                       "NOTE left of Alice: a<br/>b<br>c"));
    // A lone participant stands at the left edge; its note to its right, one row down.
    const auto paragraphs = ItemsOf<TQDXParagraph>(label);
    // Header, note and footer, so the note is at index 1.
    ASSERT_EQ(paragraphs.size(), 3u);
    // Both spellings of the break tag turn into a carriage return and line feed.
    EXPECT_EQ(paragraphs[1]->GetText(), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(PointOf(*paragraphs[1], 1), std::make_pair(int64_t(47000), int64_t(20000)));
    EXPECT_EQ(paragraphs[1]->GetBackColor(), 0xFFFFFFE0);
    EXPECT_EQ(paragraphs[1]->GetColor(), 0xFFDAA520);
}

} // namespace
} // namespace qdx::vcl
