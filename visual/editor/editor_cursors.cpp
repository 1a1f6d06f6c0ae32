/*
 * Maps cursor ids to resource names and to ready cursors. One constant table feeds both: a name is
 * found by scanning it, while the cursors are built from it in one pass at the first request and
 * then looked up in a map.
 */
#include "visual/editor/editor_cursors.h"

#include "visual/resources/editor_art.h"

#include <array>
#include <map>

namespace qdx::vcl {
namespace {

struct TCursorRow {
    int id;
    const char* name;
};

// The size is written out, so it must grow with the rows: one row too many does not compile, one
// too few leaves a zeroed row with a null name.
constexpr std::array<TCursorRow, 44> kCursorRows{{
    {crMoveLeft, "KS_MOVELEFT"}, {crMoveTop, "KS_MOVETOP"},
    {crMoveLine, "KS_MOVELINE"}, {crText, "KS_TEXT"},
    {crRect, "KS_RECT"},         {crSymb, "KS_SYMB"},
    {crLine, "KS_LINE"},         {crPara, "KS_PARA"},
    {crBarc, "KS_BARC"},         {crAddT, "KS_ADDT"},
    {crImag, "KS_IMAG"},         {crTabl, "KS_TABL"},
    {crAskT, "KS_ASKT"},         {crPolT, "KS_POLT"},
    {crRefLine, "KS_REFLINE"},   {crLayout, "KS_LAYOUT"},
    {crPDF, "KS_PDF"},           {crDatMa, "KS_DATMA"},
    {crQRCode, "KS_QRCODE"},     {crCircle, "KS_CIRCLE"},
    {crDateTime, "KS_DATETIME"}, {crHEdit, "KS_HEDIT"},
    {crVEdit, "KS_VEDIT"},       {crTriangle, "KS_TRIANGLE"},
    {crPolyline, "KS_POLYLINE"}, {crCirclePR, "KS_CIRCLEPR"},
    {crTrim, "KS_TRIM"},         {crCircle2P, "KS_CIRCLE2P"},
    {crCircle3P, "KS_CIRCLE3P"}, {crEllipse, "KS_ELLIPSE"},
    {crMove, "KS_MOVE"},         {crMoveRadio, "KS_MOVERADIO"},
    {crFlow, "KS_FLOW"},         {crLink, "KS_LINK"},
    {crRank, "KS_RANK"},         {crArc3P, "KS_ARC3P"},
    {crPoint, "KS_POINT"},       {crNutri, "KS_NUTRI"},
    {crPack, "KS_PACK"},         {crDim, "KS_DIM"},
    {crDist, "KS_DIST"},         {crEqui, "KS_EQUI"},
    {crSide, "KS_SIDE"},         {crDimRad, "KS_DIMRAD"},
}};

const std::map<int, QCursor>& CursorTable() {
    // Kept for the life of the process: cursors must not be freed after the application that
    // made their pictures has gone.
    static const auto* table = [] {
        auto* cursors = new std::map<int, QCursor>;
        // For two rows with one id emplace keeps the first, which is also the one CursorName
        // finds. The hot spot is 7, 7 in every picture.
        for (const TCursorRow& row : kCursorRows)
            cursors->emplace(row.id, QCursor(CursorArt(QString::fromLatin1(row.name)), 7, 7));
        return cursors;
    }();
    return *table;
}

} // namespace

QString CursorName(int aId) {
    for (const TCursorRow& row : kCursorRows)
        if (row.id == aId) return QString::fromLatin1(row.name);
    return {};
}

const QCursor& EditorCursor(int aId) {
    static const QCursor arrow(Qt::ArrowCursor);
    const auto& table = CursorTable();
    const auto found = table.find(aId);
    // The reference stays valid: the arrow is static and the map is not changed once built.
    return found != table.end() ? found->second : arrow;
}

int EditorCursorCount() {
    return static_cast<int>(CursorTable().size());
}

} // namespace qdx::vcl
