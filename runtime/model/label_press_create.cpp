// The creation table: what each drawing action makes when its last point is picked, and what
// the user is handed on to afterwards.

#include "runtime/barcode/barcode1d.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace qdx {

namespace {

// The picked points as the factory calls read them: P0 to P2, the box of the first two, the
// distance of the second from the first, and all of them as x, y pairs.
struct TPicked {
    // All three points are read whatever the tool picks, so a maker should use only the ones its
    // own action collects.
    int64_t x0, y0, x1, y1, x2, y2;
    // Width and height keep their sign: with P0 at (50, 40) and P1 at (20, 60), w is -30 and h is
    // 20. The makers pass them on as they are, so a box dragged leftwards or upwards reaches the
    // label with a negative size.
    int64_t w, h, d;
    // Laid out as x0, y0, x1, y1 and so on in picking order, for the actions that take any number
    // of points.
    std::vector<int64_t> all;
    // Ctrl held at the press.
    bool ctrl;
};

// The braces fill TPicked by position, so their order must follow the order of its fields. The two
// zeros hold the places of w and h, which need the points stored first.
TPicked ReadPicked(bool aCtrl) {
    TPicked p{TAct::GetPointX(0),
              TAct::GetPointY(0),
              TAct::GetPointX(1),
              TAct::GetPointY(1),
              TAct::GetPointX(2),
              TAct::GetPointY(2),
              0,
              0,
              TAct::Distance(1, 0),
              {},
              aCtrl};
    p.w = p.x1 - p.x0;
    p.h = p.y1 - p.y0;
    // Two numbers go in for each point, so three picked points give six entries.
    p.all.reserve(TAct::fPoints.size() * 2);
    for (const TQDXBPoint& point : TAct::fPoints) {
        p.all.push_back(point.X);
        p.all.push_back(point.Y);
    }
    return p;
}

// The radial dimensions measure the circle found under the press (auxiliary point 1) and point
// from its centre towards the press.
float RadialAngle(const TPicked& p) {
    // The result is in radians and atan2 takes y first. A press level with the centre and to its
    // right gives 0, one straight along growing y gives about 1.57, and equal x values cause no
    // division by zero.
    return static_cast<float>(std::atan2(static_cast<double>(p.y0 - TAct::GetBaseY(1)),
                                         static_cast<double>(p.x0 - TAct::GetBaseX(1))));
}

using TMaker = TQDXBaseItem* (*)(TQDXBaseLabel&, const TPicked&);
using TRadialSlot = TQDXBaseItem* (TQDXBaseLabel::*)(int64_t, int64_t, int64_t, float);

// The label method is a template argument, not a captured value, so each instance is a plain
// function that fits TMaker and can sit in the table beside the lambdas. The centre comes from
// auxiliary point 1, not from the picked points.
template <TRadialSlot aSlot> TQDXBaseItem* Radial(TQDXBaseLabel& aLabel, const TPicked& p) {
    return (aLabel.*aSlot)(TAct::GetBaseX(1), TAct::GetBaseY(1), TAct::GetIntX(1), RadialAngle(p));
}

// Rows are filled by position: action, maker, then the four flags. Swapping two flags still
// compiles, so check the order when adding a row or a field.
struct TCreateRow {
    TQDXEdAction action;
    // May return null when nothing was made, and may throw when it refuses the points;
    // MakeActionItem handles both.
    TMaker make;
    // CreateActionItem hands this to MakeActionItem as aPaint; a direct caller of MakeActionItem
    // chooses its own value and this flag is not consulted.
    bool paint;
    // Asks for CheckEditCrossings once the item has been made.
    bool crossings;
    // Creation hands on to the inspector editor the kind table names for the new item's kind.
    bool opensEditor;
    // The new item lays itself out once the batch ends.
    bool queueCalc;
};

// The size must match the number of rows. Too many rows fail to compile, but too few leave zeroed
// rows at the end with a null maker, which a lookup for an action of ordinal 0 could reach.
const std::array<TCreateRow, 38> kCreateRows{{
    {TQDXEdAction::eaPoint,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBasePoint(p.x0, p.y0); }, true, false,
     false, false},
    {TQDXEdAction::eaLine,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseLine(p.x0, p.y0, p.x1, p.y1); }, true,
     true, false, false},
    {TQDXEdAction::eaArrowLine,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseArrowLine(p.x0, p.y0, p.x1, p.y1); },
     true, true, false, false},
    {TQDXEdAction::eaRectangle,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseRectangle(p.x0, p.y0, p.w, p.h); },
     true, true, false, false},
    {TQDXEdAction::eaArc,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseArc(p.x0, p.y0, p.x1, p.y1, p.x2, p.y2);
     },
     true, true, false, false},
    {TQDXEdAction::eaCirclePR,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseCircle(p.x0, p.y0, p.d); }, true,
     true, false, false},
    {TQDXEdAction::eaCircle2P,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseCircle2P(p.x0, p.y0, p.x1, p.y1); },
     true, true, false, false},
    {TQDXEdAction::eaCircle3P,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseCircle3P(p.x0, p.y0, p.x1, p.y1, p.x2, p.y2);
     },
     true, true, false, false},
    {TQDXEdAction::eaEllipse,
     [](TQDXBaseLabel& l, const TPicked& p) {
         // P1 gives only the horizontal distance and P2 only the vertical one, on either side of
         // P0. With P0 at (100, 100), P1 at (70, 130) and P2 at (110, 150), the call receives 30
         // and 50.
         return l.AddBaseEllipse(p.x0, p.y0, std::abs(p.x1 - p.x0), std::abs(p.y2 - p.y0));
     },
     true, true, false, false},
    {TQDXEdAction::eaText,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseText(p.x0, p.y0); }, true, false,
     false, false},
    {TQDXEdAction::eaParagraph,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseParagraph(p.x0, p.y0, p.w, p.h); },
     false, false, true, false},
    {TQDXEdAction::eaRichText,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseRichText(p.x0, p.y0, p.w, p.h); },
     false, false, true, false},
    {TQDXEdAction::eaBarcode,
     [](TQDXBaseLabel& l, const TPicked& p) {
         // The item starts with sample content, and this row opens no editor; the two-dimensional
         // codes below start with samples too but do open one.
         return l.AddBaseBarcode(p.x0, p.y0, QByteArrayLiteral("123456"), TQDXBarType::btCODE39);
     },
     true, false, false, false},
    {TQDXEdAction::eaPDF417,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBasePDF417(p.x0, p.y0, QByteArrayLiteral("PDF417"));
     },
     true, false, true, false},
    {TQDXEdAction::eaDataMatrix,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseDataMatrix(p.x0, p.y0, QByteArrayLiteral("DataMatrix"));
     },
     true, false, true, false},
    {TQDXEdAction::eaQRCode,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseQRCode(p.x0, p.y0, QStringLiteral("QRCode"));
     },
     true, false, true, false},
    // With Ctrl held the visual label asks for a map instead of a picture file.
    {TQDXEdAction::eaImage,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseImage(p.x0, p.y0, p.w, p.h, p.ctrl, QString());
     },
     true, false, false, false},
    {TQDXEdAction::eaFlow,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseFlow(p.x0, p.y0, p.w, p.h, TAct::fCurFlowType);
     },
     false, false, true, false},
    {TQDXEdAction::eaLink,
     [](TQDXBaseLabel& l, const TPicked&) {
         // The picked points are ignored: both ends come from the tool's own state, which must
         // still be intact here. That is why the tool is reset only after the maker has run.
         return l.AddBaseLink(TAct::fID1, TAct::fID2, TAct::fPos1, TAct::fPos2, TAct::fCurLinkType);
     },
     true, false, false, false},
    {TQDXEdAction::eaPolyLink,
     [](TQDXBaseLabel& l, const TPicked& p) {
         // The ends come from the tool state as for a plain link, and the whole list of picked
         // points goes along with them.
         return l.AddBasePolyLink(TAct::fID1, TAct::fID2, TAct::fPos1, TAct::fPos2,
                                  TAct::fCurLinkType, p.all);
     },
     true, false, false, false},
    {TQDXEdAction::eaTable,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseTable(p.x0, p.y0, p.w, p.h); }, true,
     false, false, false},
    {TQDXEdAction::eaPolyText,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBasePolyText(p.x0, p.y0); }, true, false,
     true, false},
    {TQDXEdAction::eaRank,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseRank(p.x0, p.y0, p.w, p.h); }, true,
     false, false, false},
    {TQDXEdAction::eaNutriScore,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseNutriScore(p.x0, p.y0, p.w, p.h); },
     true, false, false, false},
    {TQDXEdAction::eaLevel,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseLevel(p.x0, p.y0, p.d); }, true,
     false, false, false},
    {TQDXEdAction::eaSymbol,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseSymbol(p.x0, p.y0); }, true, false,
     false, false},
    {TQDXEdAction::eaDim,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseDim(p.x0, p.y0, p.x1, p.y1, p.x2, p.y2);
     },
     true, false, false, false},
    {TQDXEdAction::eaDimRad1, Radial<&TQDXBaseLabel::AddBaseDimRadial1>, true, false, false, false},
    {TQDXEdAction::eaDimRad2, Radial<&TQDXBaseLabel::AddBaseDimRadial2>, true, false, false, false},
    {TQDXEdAction::eaDimDia1, Radial<&TQDXBaseLabel::AddBaseDimDiameter1>, true, false, false,
     false},
    {TQDXEdAction::eaDimDia2, Radial<&TQDXBaseLabel::AddBaseDimDiameter2>, true, false, false,
     false},
    {TQDXEdAction::eaSectorPR,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseSector(p.x0, p.y0, p.d, 0, 360); },
     true, false, false, false},
    {TQDXEdAction::eaSector2P,
     [](TQDXBaseLabel& l, const TPicked& p) {
         // Like the other two sector rows, this one starts with the range 0 to 360, since the
         // picked points set no angles.
         return l.AddBaseSector2P(p.x0, p.y0, p.x1, p.y1, 0, 360);
     },
     true, false, false, false},
    {TQDXEdAction::eaSector3P,
     [](TQDXBaseLabel& l, const TPicked& p) {
         return l.AddBaseSector3P(p.x0, p.y0, p.x1, p.y1, p.x2, p.y2, 0, 360);
     },
     true, false, false, false},
    {TQDXEdAction::eaPackage,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBasePackage(p.x0, p.y0, p.w, p.h); },
     true, false, false, true},
    {TQDXEdAction::eaPolyline,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBasePolyLine(p.all); }, true, true, false,
     false},
    {TQDXEdAction::eaPolygon,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBasePolygon(p.all); }, true, true, false,
     false},
    {TQDXEdAction::eaBezier,
     [](TQDXBaseLabel& l, const TPicked& p) { return l.AddBaseBezier(p.all); }, true, true, false,
     false},
}};

// Gives null for an action that creates nothing, such as eaSelection or eaMove. The first matching
// row wins, so a second row for the same action would never be reached.
const TCreateRow* CreateRow(TQDXEdAction aAction) {
    for (const TCreateRow& row : kCreateRows)
        if (row.action == aAction) return &row;
    return nullptr;
}

} // namespace

// Makes the item for an action and selects it, but on success leaves the tool running: ending it
// or moving it on is the caller's part. Null means either that the action has no row or that the
// maker made nothing.
TQDXBaseItem* TQDXBaseLabel::MakeActionItem(TQDXEdAction aAction, bool aPaint, bool aCtrl) {
    const TCreateRow* row = CreateRow(aAction);
    if (row == nullptr) return nullptr;
    const TPicked picked = ReadPicked(aCtrl);
    // The batch lasts until this function is left, by return or by exception, so selecting the
    // item and asking for its layout both fall inside it.
    TQDXUpdateBatch batch(*this, aPaint);
    TQDXBaseItem* item = nullptr;
    try {
        item = row->make(*this, picked);
    } catch (...) {
        // A maker refusing the picked points ends the tool as a made item would; the caller
        // reports the refusal.
        fInfo = TAct::Reset();
        ChangeValue(TQDChange::chCursor);
        throw;
    }
    // A cancelled picture or map dialog answers nothing: the selection stays as it was.
    if (item == nullptr) return nullptr;
    SetSelection(item, TQDXItemState::isSelected);
    // Has to come before the return, while the batch is still open, so that the layout waits for
    // its end.
    if (row->queueCalc) item->StateCalc();
    return item;
}

// False means the action has no row and nothing was touched. True means the action was handled,
// even if no item came out of it. An exception from the maker skips the rest, as MakeActionItem
// has already reset the tool.
bool TQDXBaseLabel::CreateActionItem(bool aCtrl) {
    const TQDXEdAction action = TAct::fCurAction;
    const TCreateRow* row = CreateRow(action);
    if (row == nullptr) return false;
    TQDXBaseItem* item = MakeActionItem(action, row->paint, aCtrl);
    // The batch inside MakeActionItem is over by now, so this check runs on the finished label.
    if (row->crossings) CheckEditCrossings();
    if (action == TQDXEdAction::eaText) {
        // Typing goes straight into the new text, as part of making it.
        fInfo = TAct::NextStep(false);
        BeginMaking(item);
    } else {
        // The tool ends before any editor opens, and also when the maker made nothing.
        fInfo = TAct::Reset();
        if (row->opensEditor && item != nullptr) {
            // What the editor sets is the item's first content.
            BeginMaking(item);
            OpenKindEditor(item->ItemType());
            // Lowered only after OpenKindEditor returns, so changes made during that call come
            // before it.
            fMade.joins = false;
        }
    }
    ChangeValue(TQDChange::chCursor);
    return true;
}

void TQDXBaseLabel::OpenInspectorEditor(TQDXInsProp aProp, int32_t aNumber) {
    // Starting from a fresh value keeps fields of an earlier change from travelling with this one.
    fChangeVal = TQDChangeValue{};
    fChangeVal.fInt1 = Ord(aProp);
    fChangeVal.fInt2 = aNumber;
    fChangeVal.fBool = true;
    // Sent last, because the notification carries no arguments and its details must already stand
    // in fChangeVal.
    ChangeValue(TQDChange::chEditInspect);
}

} // namespace qdx
