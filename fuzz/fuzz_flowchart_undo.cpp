// libFuzzer target: a flowchart edited as the editor edits it, step by step, and then taken back.
// A byte chooses a step and the bytes after it are its arguments: a shape or a link added, a link
// drawn again to another shape, a selection moved or resized by pointer, keys or the inspector,
// a grip dragged, a point moved, the selection arranged, a property set, items deleted, pasted,
// reordered, undone or redone. The selection is the one a click leaves or, for the later steps,
// one a host sets item by item. Undoing and redoing the last step then gives back the saved
// bytes after the steps, undoing everything those of the start, and redoing everything those
// after the steps and the redos left.

#include "runtime/describe/inspector_types.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"

#include "fuzz_widgets.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace qdx;
using namespace qdx::vcl;

// A long input is cut, so that one run stays short.
constexpr size_t kMaxSteps = 40;
constexpr int kLinkTypes = 8;
constexpr int kFlowTypes = 15;
constexpr int kTermTypes = 12;
constexpr int kLineTypes = 6;

// The input read forwards; past its end every byte reads as 0.
class TSteps {
public:
    TSteps(const uint8_t* aData, size_t aSize) : fData(aData), fSize(aSize) {}
    bool More() const { return fAt < fSize; }
    uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
    // 0 to aCount - 1.
    int Pick(int aCount) { return Byte() % aCount; }
    // A coordinate on the 100 mm label, in base units.
    int64_t Coord() { return int64_t{Byte()} * 400; }
    // A signed distance of up to 12.7 mm.
    int64_t Delta() { return (int64_t{Byte()} - 128) * 100; }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fAt = 0;
};

template <class TKind> std::vector<TKind*> ItemsOf(const TQDXLabelVCL& aLabel) {
    std::vector<TKind*> items;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        if (auto* item = dynamic_cast<TKind*>(aLabel.GetItem(i))) items.push_back(item);
    return items;
}

template <class TKind> TKind* PickOf(const TQDXLabelVCL& aLabel, TSteps& aSteps) {
    const std::vector<TKind*> items = ItemsOf<TKind>(aLabel);
    const int chosen = aSteps.Byte();
    return items.empty() ? nullptr : items[static_cast<size_t>(chosen) % items.size()];
}

// The selection as a click or a band leaves it: the items, their grips and the links that
// follow them.
void SelectOnly(TQDXLabelVCL& aLabel, const std::vector<TQDXBaseItem*>& aItems) {
    aLabel.ClearSelection(false);
    for (TQDXBaseItem* item : aItems)
        if (!aLabel.Selected(item)) aLabel.AddToSelection(item, false);
    aLabel.FillSelPoints();
    aLabel.FillLinkList();
}

// One to three items, chosen by the next bytes.
std::vector<TQDXBaseItem*> SomeItems(const TQDXLabelVCL& aLabel, TSteps& aSteps) {
    std::vector<TQDXBaseItem*> items;
    const int count = 1 + aSteps.Pick(3);
    for (int i = 0; i < count && aLabel.GetItemsCount() > 0; ++i)
        items.push_back(aLabel.GetItem(1 + aSteps.Pick(aLabel.GetItemsCount())));
    return items;
}

void SelectSome(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    SelectOnly(aLabel, SomeItems(aLabel, aSteps));
}

// The items as a click selects them (an even byte first) or as a host does through the API,
// item by item, without the grips and the link list a click fills.
void SelectEither(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    const bool click = aSteps.Pick(2) == 0;
    const std::vector<TQDXBaseItem*> items = SomeItems(aLabel, aSteps);
    if (click) return SelectOnly(aLabel, items);
    aLabel.ClearSelection(false);
    for (TQDXBaseItem* item : items)
        if (!aLabel.Selected(item)) aLabel.AddToSelection(item, false);
}

void Arrange(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    SelectEither(aLabel, aSteps);
    switch (aSteps.Pick(6)) {
    case 0:
        aLabel.AlignObjects(static_cast<TQDXObjectAlign>(aSteps.Pick(4)));
        break;
    case 1:
        aLabel.SameWidth();
        break;
    case 2:
        aLabel.SameHeight();
        break;
    case 3:
        // Evenly, or with a gap in millimetres.
        aLabel.SpaceHorizontal(aSteps.Pick(2) == 0 ? -1.0f : 2.0f);
        break;
    case 4:
        aLabel.SpaceVertical(aSteps.Pick(2) == 0 ? -1.0f : 2.0f);
        break;
    default:
        if (aSteps.Pick(2) == 0)
            aLabel.CenterHorizontal();
        else
            aLabel.CenterVertical();
        break;
    }
}

// A point of the first selected item dragged by its grip; for a link, one of its route points.
void MovePoint(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    SelectEither(aLabel, aSteps);
    TAct::fPos1 = 1 + aSteps.Pick(4);
    const int64_t x = aSteps.Coord(), y = aSteps.Coord();
    if (aLabel.GetSelectionCount() > 0) aLabel.MoveBasePoint(x, y, 0, 0, false, true);
    TAct::Reset();
}

// The moves and resizes of the keys, a drag, a grip and the inspector, on either selection.
void MoveOrResize(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    SelectEither(aLabel, aSteps);
    // -8 to 7.75 in the display unit (millimetres), in quarters.
    const float value = static_cast<float>(aSteps.Pick(64) - 32) / 4;
    const auto base = static_cast<int64_t>(value * 1000);
    switch (aSteps.Pick(5)) {
    case 0:
        aLabel.MoveSize(value, static_cast<TQDXMoveOpt>(1 + aSteps.Pick(4)), false, true);
        break;
    case 1:
        aLabel.MoveSelection(value, -value / 2, false, true);
        break;
    case 2: {
        TQDXUpdateBatch batch(aLabel, true);
        aLabel.MoveBaseSelection(base, -base / 2, false, true);
        break;
    }
    case 3:
        aLabel.MoveBaseSize(base, base / 2, -1, -1, static_cast<TQDXMoveOpt>(1 + aSteps.Pick(8)),
                            false, true);
        break;
    default: {
        // The width or the height typed, 2 to 17.75 mm.
        TJsonObject typed = TJsonObject::object();
        typed["ext"] = static_cast<double>(value) + 10;
        const int32_t pos = 1 + aSteps.Pick(2);
        aLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight), pos,
                          typed);
        break;
    }
    }
}

// A grip drag: pressed, moved twice, released.
void DragGrip(TQDXLabelVCL& aLabel, TQDXMoveType aType, int16_t aPos, TSteps& aSteps) {
    aLabel.StartGripDrag(aType, aPos);
    for (int i = 0; i < 2; ++i) {
        const int64_t x = aSteps.Coord(), y = aSteps.Coord();
        aLabel.MoveEditor(x, y, -1, -1, false, false);
    }
    aLabel.UpEditor(0, 0);
    TAct::Reset();
}

void AddShape(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    const int64_t x = aSteps.Coord() / 2, y = aSteps.Coord() / 2;
    const int64_t w = 3000 + aSteps.Coord() / 4, h = 3000 + aSteps.Coord() / 4;
    const auto type = static_cast<TQDXFlowType>(aSteps.Pick(kFlowTypes));
    TQDXUpdateBatch batch(aLabel, true);
    aLabel.SetSelection(TQDXFactory::AddBaseFlow(&aLabel, x, y, w, h, type),
                        TQDXItemState::isSelected);
}

void AddLink(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    const TQDXFlow* from = PickOf<TQDXFlow>(aLabel, aSteps);
    const TQDXFlow* to = PickOf<TQDXFlow>(aLabel, aSteps);
    const auto fromPos = static_cast<int16_t>(1 + aSteps.Pick(16));
    const auto toPos = static_cast<int16_t>(1 + aSteps.Pick(16));
    const auto type = static_cast<TQDLinkType>(aSteps.Pick(kLinkTypes));
    std::vector<int64_t> route;
    for (int i = aSteps.Pick(3); i > 0; --i)
        route.insert(route.end(), {aSteps.Coord(), aSteps.Coord()});
    if (from == nullptr || to == nullptr) return;
    TQDXUpdateBatch batch(aLabel, true);
    TQDXLink* link =
        route.empty() || type != TQDLinkType::ltPolyline
            ? TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), fromPos, toPos, type)
            : TQDXFactory::AddBasePolyLink(&aLabel, from->InID(), to->InID(), fromPos, toPos, type,
                                           route);
    aLabel.SetSelection(link, TQDXItemState::isSelected);
}

// A link taken off its shapes and drawn again from its start to another shape, as the user does:
// the link's ends and type are not edited in place.
void Relink(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    TQDXLink* link = PickOf<TQDXLink>(aLabel, aSteps);
    const TQDXFlow* to = PickOf<TQDXFlow>(aLabel, aSteps);
    const auto toPos = static_cast<int16_t>(1 + aSteps.Pick(16));
    const auto type = static_cast<TQDLinkType>(aSteps.Pick(kLinkTypes));
    if (link == nullptr || to == nullptr) return;
    const int32_t from = link->FromID();
    const int16_t fromPos = link->FromIndex();
    SelectOnly(aLabel, {link});
    aLabel.DeleteSelection();
    aLabel.SealUndo();
    if (aLabel.SearchItem(from, false) == nullptr) return;
    TQDXUpdateBatch batch(aLabel, true);
    aLabel.SetSelection(TQDXFactory::AddBaseLink(&aLabel, from, to->InID(), fromPos, toPos, type),
                        TQDXItemState::isSelected);
}

void SetProperties(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    TQDXBaseItem* item = aLabel.GetItemsCount() == 0
                             ? nullptr
                             : aLabel.GetItem(1 + aSteps.Pick(aLabel.GetItemsCount()));
    const uint8_t which = aSteps.Byte();
    const uint8_t value = aSteps.Byte();
    if (item == nullptr) return;
    TQDXUpdateBatch batch(aLabel, true);
    const TAlphaColor colour = 0xFF000000u | (value * 0x010203u);
    if (auto* link = dynamic_cast<TQDXLink*>(item)) {
        switch (which % 6) {
        case 0:
            link->SetLineType(static_cast<TQDLineType>(value % kLineTypes));
            break;
        case 1:
            link->SetFromType(static_cast<TQDXTermType>(value % kTermTypes));
            break;
        case 2:
            link->SetToType(static_cast<TQDXTermType>(value % kTermTypes));
            break;
        case 3:
            link->SetFromColor(colour);
            break;
        case 4:
            link->SetToColor(colour);
            break;
        default:
            link->SetPenWidth(value * 10);
            break;
        }
    } else if (auto* flow = dynamic_cast<TQDXFlow*>(item)) {
        switch (which % 6) {
        case 0:
            flow->SetLineType(static_cast<TQDLineType>(value % kLineTypes));
            break;
        case 1:
            flow->SetBackColor(colour);
            break;
        case 2:
            flow->SetFontColor(colour);
            break;
        case 3:
            flow->SetBold(value % 2 != 0);
            break;
        case 4:
            flow->SetAngle(static_cast<TQDXAngle>(value % 4));
            break;
        default:
            flow->SetColor(colour);
            break;
        }
    }
}

void Step(TQDXLabelVCL& aLabel, TSteps& aSteps) {
    // Each gesture is an undo step of its own, as each press on the surface makes it.
    aLabel.SealUndo();
    switch (aSteps.Pick(20)) {
    case 0:
        AddShape(aLabel, aSteps);
        break;
    case 1:
        AddLink(aLabel, aSteps);
        break;
    case 2:
        Relink(aLabel, aSteps);
        break;
    case 3: {
        SelectSome(aLabel, aSteps);
        const int64_t dx = aSteps.Delta(), dy = aSteps.Delta();
        TQDXUpdateBatch batch(aLabel, true);
        aLabel.MoveBaseSelection(dx, dy, false, true);
        break;
    }
    case 4: {
        // A whole drag of the selection by its body, ended by the release.
        SelectSome(aLabel, aSteps);
        aLabel.StartGripDrag(TQDXMoveType::mtObjects, 0);
        TAct::fCurAction = TQDXEdAction::eaMove;
        aLabel.MoveEditor(aSteps.Delta(), aSteps.Delta(), -1, -1, false, false);
        aLabel.UpEditor(0, 0);
        TAct::Reset();
        break;
    }
    case 5: {
        SelectSome(aLabel, aSteps);
        constexpr TQDXMoveType kSides[] = {TQDXMoveType::mtE, TQDXMoveType::mtS, TQDXMoveType::mtSE,
                                           TQDXMoveType::mtNW};
        TAct::fCurAction = TQDXEdAction::eaMove;
        DragGrip(aLabel, kSides[aSteps.Pick(4)], 0, aSteps);
        break;
    }
    case 6: {
        // The grips a link offers: the route points of a polyline link, the curve point of an
        // arc link.
        std::vector<TQDXLink*> links = ItemsOf<TQDXLink>(aLabel);
        std::erase_if(links, [](const TQDXLink* aLink) {
            return aLink->LinkType() != TQDLinkType::ltArc &&
                   (aLink->LinkType() != TQDLinkType::ltPolyline || aLink->GetNumLinkPoints() == 0);
        });
        const int chosen = aSteps.Byte(), point = aSteps.Byte();
        if (links.empty()) break;
        TQDXLink* link = links[static_cast<size_t>(chosen) % links.size()];
        const bool arc = link->LinkType() == TQDLinkType::ltArc;
        SelectOnly(aLabel, {link});
        TAct::fCurAction = TQDXEdAction::eaMove;
        DragGrip(aLabel, arc ? TQDXMoveType::mtLinkCurve : TQDXMoveType::mtPolyPoint,
                 static_cast<int16_t>(arc ? 1 : 1 + point % link->GetNumLinkPoints()), aSteps);
        break;
    }
    case 7:
        SetProperties(aLabel, aSteps);
        break;
    case 8: {
        SelectSome(aLabel, aSteps);
        aLabel.DeleteSelection();
        break;
    }
    case 9: {
        SelectSome(aLabel, aSteps);
        aLabel.CopySelection();
        aLabel.PasteSelection();
        break;
    }
    case 10: {
        // Arrow keys with the grid on.
        SelectSome(aLabel, aSteps);
        aLabel.MoveEditor(aSteps.Pick(3) - 1, aSteps.Pick(3) - 1, 1000, 1000, false, true);
        break;
    }
    case 11:
        if (!aLabel.IsUndoEmpty()) aLabel.Undo();
        break;
    case 12:
        if (!aLabel.IsRedoEmpty()) aLabel.Redo();
        break;
    case 13: {
        // Arrow keys without the grid, and with Shift: moves and resizes in the display unit.
        SelectSome(aLabel, aSteps);
        const float value = static_cast<float>(aSteps.Pick(40) - 20) / 4;
        const int side = aSteps.Pick(5);
        if (side == 4)
            aLabel.MoveSelection(value, -value, false, true);
        else
            aLabel.MoveSize(value, static_cast<TQDXMoveOpt>(1 + side), false, true);
        break;
    }
    case 14: {
        // A corner, or the width or height, typed into the inspector's rows.
        TQDXFlow* flow = PickOf<TQDXFlow>(aLabel, aSteps);
        const bool size = aSteps.Pick(2) == 0;
        const int32_t pos = size ? 1 + aSteps.Pick(2) : 1 + aSteps.Pick(4);
        TJsonObject value = TJsonObject::object();
        value["ext"] = static_cast<double>(aSteps.Byte()) / 3;
        if (flow == nullptr) break;
        SelectOnly(aLabel, {flow});
        const auto row = size ? TQDXInsTypeBase::iyWidthHeight : TQDXInsTypeBase::iyTwoPoint;
        aLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(row), pos, value);
        break;
    }
    case 15:
        SelectSome(aLabel, aSteps);
        if (aSteps.Pick(2) == 0)
            aLabel.BringToFront();
        else
            aLabel.SendToBack();
        break;
    case 16:
        aLabel.ClearSelection(true);
        break;
    case 17:
        Arrange(aLabel, aSteps);
        break;
    case 18:
        MovePoint(aLabel, aSteps);
        break;
    default:
        MoveOrResize(aLabel, aSteps);
        break;
    }
}

QByteArray Saved(TQDXLabelVCL& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// Three shapes joined by a step link, an arc link and a polyline link with two route points.
void Start(TQDXLabelVCL& aLabel) {
    aLabel.SetEditorMode(TQDXEditorMode::emFlowChart);
    aLabel.Measure()->SetLabelSizeMM(100, 100);
    aLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    TQDXUpdateBatch batch(aLabel, true);
    const TQDXFlow* a =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 12000, TQDXFlowType::ftProcess);
    const TQDXFlow* b =
        TQDXFactory::AddBaseFlow(&aLabel, 55000, 40000, 20000, 16000, TQDXFlowType::ftDecision);
    const TQDXFlow* c =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 70000, 20000, 12000, TQDXFlowType::ftTerminator);
    TQDXFactory::AddBaseLink(&aLabel, a->InID(), b->InID(), 7, 15, TQDLinkType::ltStepLineTwoPto);
    TQDXFactory::AddBaseLink(&aLabel, b->InID(), c->InID(), 11, 3, TQDLinkType::ltArc);
    TQDXFactory::AddBasePolyLink(&aLabel, c->InID(), a->InID(), 7, 11, TQDLinkType::ltPolyline,
                                 {40000, 80000, 45000, 20000});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qdx::fuzz::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TAct::Reset();
    TQDXLabelVCL label;
    Start(label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    const QByteArray start = Saved(label);

    TSteps steps(aData, aSize);
    for (size_t i = 0; i < kMaxSteps && steps.More(); ++i)
        Step(label, steps);
    TAct::Reset();
    label.ClearSelection(false);
    const QByteArray stepped = Saved(label);
    if (!label.IsUndoEmpty()) {
        label.Undo();
        label.Redo();
        if (Saved(label) != stepped) std::abort();
    }
    while (!label.IsRedoEmpty())
        label.Redo();
    const QByteArray edited = Saved(label);

    while (!label.IsUndoEmpty())
        label.Undo();
    if (Saved(label) != start) std::abort();
    while (!label.IsRedoEmpty())
        label.Redo();
    if (Saved(label) != edited) std::abort();
    return 0;
}
