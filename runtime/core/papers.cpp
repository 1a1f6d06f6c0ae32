/*
 * Holds the fixed table of paper sizes and searches it from the top, by printer code for the
 * user-defined row and by name for a sheet's size. The table is constant, so both searches only
 * read it.
 */
#include "runtime/core/papers.h"

namespace qdx {

// The row count must match QDxPaperCount: an extra row does not compile, while a missing one
// leaves a last row with an empty name, zero size and code 0.
const std::array<TQDXPaperType, QDxPaperCount> QDxPapers = {{
    {210.0f, 297.0f, QStringLiteral("A4"), 9},
    {139.7f, 215.9f, QStringLiteral("STATEMENT"), 6},
    {184.15f, 266.7f, QStringLiteral("EXECUTIVE"), 7},
    {215.9f, 279.4f, QStringLiteral("LETTER"), 1},
    {215.9f, 355.6f, QStringLiteral("LEGAL"), 5},
    {148.0f, 210.0f, QStringLiteral("A5"), 11},
    {297.0f, 420.0f, QStringLiteral("A3"), 8},
    {279.4f, 431.8f, QStringLiteral("TABLOID"), 3},
    {431.8f, 279.4f, QStringLiteral("LEDGER"), 4},
    {250.0f, 354.0f, QStringLiteral("B4"), 12},
    {182.0f, 257.0f, QStringLiteral("B5"), 13},
    {215.0f, 275.0f, QStringLiteral("Quarto"), 15},
    {110.0f, 220.0f, QStringLiteral("Sobre DL"), 27},
    {162.0f, 229.0f, QStringLiteral("Sobre C5"), 28},
    {324.0f, 458.0f, QStringLiteral("Sobre C3"), 29},
    {229.0f, 324.0f, QStringLiteral("Sobre C4"), 30},
    {114.0f, 162.0f, QStringLiteral("Sobre C6"), 31},
    {114.0f, 229.0f, QStringLiteral("Sobre C65"), 32},
    {250.0f, 353.0f, QStringLiteral("Sobre B4"), 33},
    {176.0f, 250.0f, QStringLiteral("Sobre B5"), 34},
    {176.0f, 125.0f, QStringLiteral("Sobre B6"), 35},
    {110.0f, 230.0f, QStringLiteral("Italy"), 36},
    {250.0f, 353.0f, QStringLiteral("B4 (ISO)"), 42},
    {100.0f, 148.0f, QStringLiteral("Japanese Postcard"), 43},
    {200.0f, 148.0f, QStringLiteral("Japanese Doble"), 82},
    {220.0f, 220.0f, QStringLiteral("Sobre Invite"), 47},
    {200.0f, 200.0f, QStringLiteral("User"), 256},
}};

// Searches by code rather than assuming a position, so rows can be added or moved; as the table
// stands, the answer is 26, the last row.
int32_t UserPaperIndex() {
    for (int32_t i = 0; i < QDxPaperCount; ++i)
        if (QDxPapers[i].value == 256) return i;
    return -1;
}

// Compares whole names, so "b4" gives 250 x 354 and code 12, never the "B4 (ISO)" row.
int16_t GetPaperSize(const QString& aName, float& aWidth, float& aHeight) {
    for (const TQDXPaperType& paper : QDxPapers) {
        if (paper.name.compare(aName, Qt::CaseInsensitive) == 0) {
            aWidth = paper.wmm;
            aHeight = paper.hmm;
            return paper.value;
        }
    }
    return -1;
}

} // namespace qdx
