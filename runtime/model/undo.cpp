#include "runtime/model/undo.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

namespace qdx {

namespace {

constexpr int32_t kRecordVersion = 3100;

// Marks the label as undoing or redoing for the life of the scope, also when an exception passes.
class TRestoring {
public:
    TRestoring(bool& aUndoing, bool& aRedoing, bool aUndo)
        : fUndoing(aUndoing), fRedoing(aRedoing) {
        fUndoing = aUndo;
        fRedoing = !aUndo;
    }
    ~TRestoring() {
        fUndoing = false;
        fRedoing = false;
    }

private:
    bool& fUndoing;
    bool& fRedoing;
};

// A dimension holds its style itself and its record names it by number: read back outside a
// load, it takes the style of that number again (the first one when no style has it).
void RebindDimStyle(const TQDXBaseLabel& aLabel, TQDXBaseItem* aItem) {
    auto* dim = dynamic_cast<IQDXDimStyled*>(aItem);
    if (dim == nullptr) return;
    TQDXDimStyle* style = aLabel.GetDimStyleById(dim->IdDim());
    dim->SetDimStyle(style != nullptr ? style : aLabel.GetDimStyle(1));
}

} // namespace

TQDXCmd::TQDXCmd(TQDXCmdKind aKind, TQDXBaseItem* aReceiver, uint16_t aIndex)
    : fKind(aKind), fIndex(aIndex), fUndRedID(aReceiver->QDXLab()->StepOf(aReceiver)),
      fID(aReceiver->InID()), fReceiver(aReceiver), fLabel(aReceiver->QDXLab()) {}

TQDXCmd::TQDXCmd(TQDXCmdKind aKind, TQDXBaseLabel& aLabel)
    : fKind(aKind), fIndex(0), fUndRedID(aLabel.StepOf(nullptr)), fID(0), fReceiver(nullptr),
      fLabel(&aLabel) {}

void TQDXCmd::SetReceiver(TQDXBaseItem* aItem) {
    fReceiver = aItem;
    fID = aItem->InID();
}

TQDXBaseLabel* TQDXCmd::Label() const {
    return fLabel;
}

void TQDXCmd::Record(std::unique_ptr<TQDXCmd> aCommand) {
    TQDXBaseLabel* label = aCommand->Label();
    label->PushCommand(std::move(aCommand));
}

void TQDXCmd::Undo() {
    TQDXBaseLabel* label = Label();
    TRestoring mark(label->fUndoing, label->fRedoing, true);
    RestoreState();
}

void TQDXCmd::Redo() {
    TQDXBaseLabel* label = Label();
    TRestoring mark(label->fUndoing, label->fRedoing, false);
    RestoreState();
}

bool TQDXCmd::Recorded(const TQDXBaseItem* aReceiver) {
    if (aReceiver->FromPreview()) return false;
    // Every setter asks here before it changes its item, whether or not the label keeps a
    // history and whether or not the setter reports the change: the views' journal takes it.
    TQDXBaseLabel* label = aReceiver->QDXLab();
    label->JournalItem(*aReceiver);
    return label->Options().Contains(TQDXLabelOption::loUndoRedo);
}

bool TQDXCmd::CheckLastProp(TQDXCmdKind aKind, const TQDXBaseItem* aReceiver, uint16_t aIndex) {
    const TQDXBaseLabel* label = aReceiver->QDXLab();
    if (!Recorded(aReceiver)) return false;
    const auto& stack = label->fUndoing ? label->fRedo : label->fUndo;
    if (stack.empty()) return false;
    const TQDXCmd& top = *stack.back();
    if (top.fSealed) return false;
    if (top.fReceiver == aReceiver && top.fKind == aKind && top.fIndex == aIndex) return true;
    // The step a move joins gives the property back as it was before the step's first change.
    return label->fJoinedKeys != nullptr && !label->fUndoing && !label->fRedoing &&
           label->fJoinedKeys->Contains(aReceiver, aKind, aIndex);
}

const TQDXCmd* TQDXCmd::LastCommand(const TQDXBaseItem* aReceiver) {
    const TQDXBaseLabel* label = aReceiver->QDXLab();
    if (!Recorded(aReceiver)) return nullptr;
    const auto& stack = label->fUndoing ? label->fRedo : label->fUndo;
    return stack.empty() || stack.back()->fSealed ? nullptr : stack.back().get();
}

void TQDXCreateCmd::AddCommand(TQDXBaseItem* aReceiver) {
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXCreateCmd(aReceiver)));
}

void TQDXCreateCmd::Undo() {
    TQDXBaseLabel* label = Label();
    TRestoring mark(label->fUndoing, label->fRedoing, true);
    label->DeleteItem(fReceiver, true);
}

void TQDXCreateCmd::Redo() {
    TQDXBaseLabel* label = Label();
    TRestoring mark(label->fUndoing, label->fRedoing, false);
    label->DeleteItem(fReceiver, true);
}

void WriteItemRecord(const TQDXBaseItem& aItem, QByteArray& aRecord) {
    // Room for most records at once: an edit of a large selection writes one per item.
    aRecord.resize(0);
    aRecord.reserve(256);
    TBinaryWriter writer(aRecord);
    writer.WriteInt32(kRecordVersion);
    aItem.WriteData(writer);
}

QByteArray ItemRecord(const TQDXBaseItem& aItem) {
    QByteArray record;
    WriteItemRecord(aItem, record);
    // Kept, maybe by the thousand: no more room than the record takes.
    record.squeeze();
    return record;
}

TQDXDeleteCmd::TQDXDeleteCmd(TQDXBaseItem* aReceiver, const QByteArray* aRecord)
    : TQDXCmd(TQDXCmdKind::ckDelete, aReceiver, 0), fOwner(aReceiver->QDXLab()),
      fStream(aRecord != nullptr ? *aRecord : ItemRecord(*aReceiver)) {
    if (const auto* placed = dynamic_cast<const IQDXSymbolShown*>(aReceiver))
        if (const TQDXBaseLibSymbol* definition = placed->Symbol()) {
            TBinaryWriter symbolWriter(fDefinition);
            definition->WriteData(symbolWriter);
        }
    fPosition = fOwner->ListPlace(aReceiver);
}

void TQDXDeleteCmd::AddCommand(TQDXBaseItem* aReceiver, const QByteArray* aRecord) {
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXDeleteCmd(aReceiver, aRecord)));
}

// The receiver is gone by now; the command works on its owner label only.
void TQDXDeleteCmd::Undo() {
    Recreate(true);
}
void TQDXDeleteCmd::Redo() {
    Recreate(false);
}

void TQDXDeleteCmd::Recreate(bool aUndo) {
    const size_t undoBefore = fOwner->fUndo.size();
    const size_t redoBefore = fOwner->fRedo.size();
    // The current symbol stays what it was.
    TQDXBaseLibSymbol* const current = fOwner->fCurrentLibSym;
    if (!fDefinition.isEmpty()) {
        // Added only when the label has lost it.
        TBinaryReader reader(fDefinition);
        fOwner->AddSymbol(TQDXLibSymbol::Read(reader).release(), true);
    }
    // The number a new item takes (NextID): the item is made under it before it reads its own.
    const int32_t made = fOwner->fMaxID;
    {
        TRestoring mark(fOwner->fUndoing, fOwner->fRedoing, aUndo);
        const QScopedValueRollback puttingBack(fOwner->fPuttingBack, true);
        fOwner->CreateElementFromStream(fStream);
    }
    TQDXBaseItem* recreated = fOwner->GetItem(fOwner->GetItemsCount());
    if (auto* placed = dynamic_cast<IQDXSymbolShown*>(recreated))
        if (placed->Symbol() == nullptr && fOwner->FindSymbolByGuid(placed->Guid()))
            placed->SetSymbol(fOwner->fCurrentLibSym);
    fOwner->fCurrentLibSym = current;
    if (recreated == nullptr) return;
    RebindDimStyle(*fOwner, recreated);
    fReceiver = recreated;
    // Back to its place in the drawing order: the commands of one group are undone in reverse,
    // so every item below it is there again.
    auto& items = fOwner->fItems;
    const auto place =
        items.begin() + static_cast<std::ptrdiff_t>(std::min(fPosition, items.size() - 1));
    std::rotate(place, items.end() - 1, items.end());
    fOwner->fBoundsIndex.PutBack(*recreated, static_cast<size_t>(place - items.begin()));
    // Looked up by its number at once (the crossings, the links): found without a pass over
    // the list.
    if (recreated->InID() > 0) fOwner->fIdIndex[recreated->InID()] = recreated;
    // As it was made it touched the crossings under that number, which no item holds: their
    // next update need not look for it among every item.
    if (made < std::numeric_limits<int32_t>::max() && recreated->InID() != made)
        fOwner->fCrossTouched.Forget(made);
    // The recreated item recorded its creation before it read its internal number; that
    // command gets the number now, so a later deletion and recreation finds it again.
    const auto adopt = [recreated](auto& aStack, size_t aFrom) {
        for (size_t i = aFrom; i < aStack.size(); ++i)
            if (aStack[i]->Receiver() == recreated) aStack[i]->SetReceiver(recreated);
    };
    adopt(fOwner->fUndo, undoBefore);
    adopt(fOwner->fRedo, redoBefore);
    // Both stacks are searched: a command left on either one with the freed item would touch
    // freed memory the next time it runs. Delete commands keep their record, not the item.
    for (auto* stack : {&fOwner->fUndo, &fOwner->fRedo})
        for (const auto& command : *stack)
            if (command->Kind() != TQDXCmdKind::ckDelete &&
                command->Kind() != TQDXCmdKind::ckTurn && command->ID() == fID)
                command->SetReceiver(recreated);
}

TQDXItemRecord::TQDXItemRecord(const TQDXBaseItem& aItem)
    : stream(ItemRecord(aItem)), layer(aItem.Layer()) {}

TQDXItemCmd::TQDXItemCmd(TQDXBaseItem* aReceiver, TQDXItemRecord aRecord)
    : TQDXCmd(TQDXCmdKind::ckItem, aReceiver, 0), fRecord(std::move(aRecord)) {}

void TQDXItemCmd::AddCommand(TQDXBaseItem* aReceiver, TQDXItemRecord aRecord) {
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXItemCmd(aReceiver, std::move(aRecord))));
}

void RestoreItemRecord(TQDXBaseItem& aItem, const TQDXItemRecord& aRecord) {
    TQDXBaseLabel& label = *aItem.QDXLab();
    TQDXLayer* const current = aItem.Layer();
    TBinaryReader reader(aRecord.stream);
    const int32_t version = reader.ReadInt32();
    // The kind number leads the kind's record; the item is of that kind already.
    reader.ReadInt32();
    aItem.Read(version, reader, TQDXReadType::rdNormal);
    // A layer deleted since leaves the item where it is.
    aItem.SetLayer(label.LayerIdx(aRecord.layer) >= 0 ? aRecord.layer : current);
    RebindDimStyle(label, &aItem);
    // Settled at once, as the edit's end settled it (the label's CloseItemEdit).
    aItem.CalcValues(2);
    aItem.StateModified();
}

void TQDXItemCmd::RestoreState() {
    AddCommand(fReceiver, TQDXItemRecord(*fReceiver));
    RestoreItemRecord(*fReceiver, fRecord);
}

TQDXOrderCmd::TQDXOrderCmd(TQDXBaseItem* aReceiver) : TQDXCmd(TQDXCmdKind::ckOrder, aReceiver, 0) {
    const auto& items = aReceiver->QDXLab()->fItems;
    const auto it = std::find_if(items.begin(), items.end(), [aReceiver](const auto& aItem) {
        return aItem.get() == aReceiver;
    });
    fPosition = static_cast<size_t>(it - items.begin());
}

void TQDXOrderCmd::AddCommand(TQDXBaseItem* aReceiver) {
    if (!Recorded(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXOrderCmd(aReceiver)));
}

void TQDXOrderCmd::RestoreState() {
    AddCommand(fReceiver);
    auto& items = fReceiver->QDXLab()->fItems;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [this](const auto& aItem) { return aItem.get() == fReceiver; });
    if (it == items.end()) return;
    const auto target =
        items.begin() + static_cast<std::ptrdiff_t>(std::min(fPosition, items.size() - 1));
    if (target < it)
        std::rotate(target, it, it + 1);
    else
        std::rotate(it, it + 1, target + 1);
    fReceiver->QDXLab()->fBoundsIndex.Placed(*fReceiver);
}

void TQDXTurnCmd::AddCommand(TQDXBaseLabel& aLabel, bool aLeft) {
    if (!aLabel.Options().Contains(TQDXLabelOption::loUndoRedo)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXTurnCmd(aLabel, aLeft)));
}

void TQDXTurnCmd::RestoreState() {
    fLabel->TurnLabel(!fLeft);
}

} // namespace qdx
