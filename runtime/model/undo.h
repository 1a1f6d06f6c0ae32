#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

namespace qdx {

class TQDXBaseItem;
class TQDXBaseLabel;
class TQDXLayer;

// What a command changes. The numbers are kept: a command repeats the top one of its stack only
// when kind and slot are equal, and the label replays groups by them.
enum class TQDXCmdKind : int32_t {
    ckColor = 1,
    ckCreate = 2,
    ckDelete = 3,
    ckBaseValue = 4,
    ckBool = 5,
    ckEnumValue = 6,
    ckPos = 7,
    ckBasePos = 8,
    // Shared by a link's connection point (slot from 1) and all points of an item (slot 0).
    ckLinkPos = 9,
    ckTxt = 10,
    ckFloat = 12,
    ckOrder = 13,
    ckItem = 14,
    // The label's quarter turn: a command of the label, with no item.
    ckTurn = 15,
};

// One undoable change of one item. A command lives on exactly one of its label's two stacks;
// commands recorded while the label undoes go to the redo stack, all others to the undo stack.
class TQDXCmd {
public:
    virtual ~TQDXCmd() = default;

    TQDXCmd(const TQDXCmd&) = delete;
    TQDXCmd& operator=(const TQDXCmd&) = delete;

    TQDXCmdKind Kind() const { return fKind; }
    uint16_t Index() const { return fIndex; }
    int32_t UndRedID() const { return fUndRedID; }
    // Internal number of the receiver when the command was recorded.
    int32_t ID() const { return fID; }
    TQDXBaseItem* Receiver() const { return fReceiver; }
    // A deleted item recreated by undo or redo takes over the commands of the item it replaces,
    // with the internal number it read from its record.
    void SetReceiver(TQDXBaseItem* aItem);

    virtual void RestoreState() = 0;
    virtual void Undo();
    virtual void Redo();
    // Whether the receiver holds what the command would restore, so that undoing it would change
    // nothing; false where the command cannot tell.
    virtual bool Holds() const { return false; }

    // Whether changes of aReceiver are recorded: the label keeps an undo history and the item is
    // one of its own, not a preview copy, which the previews make, fill and free as they draw.
    // Asked by every setter before it changes aReceiver: the label's journal notes the item.
    static bool Recorded(const TQDXBaseItem* aReceiver);
    // Whether the command a setter is about to record would repeat the top one of the stack it
    // goes to (same receiver, kind and index); false while the label records no undo.
    static bool CheckLastProp(TQDXCmdKind aKind, const TQDXBaseItem* aReceiver, uint16_t aIndex);
    // The top command of the stack a new command for aReceiver would go to; nullptr when that
    // stack is empty, its top is sealed or the label records no undo.
    static const TQDXCmd* LastCommand(const TQDXBaseItem* aReceiver);

    // A sealed command closes its undo step: a later change of the same property is a step of
    // its own instead of being folded into this one.
    void Seal() { fSealed = true; }
    bool Sealed() const { return fSealed; }

protected:
    TQDXCmd(TQDXCmdKind aKind, TQDXBaseItem* aReceiver, uint16_t aIndex);
    // A command of the label itself: no receiver, and an internal number no item holds.
    TQDXCmd(TQDXCmdKind aKind, TQDXBaseLabel& aLabel);
    // Puts the new command on its stack and reports the stacks to the label's event.
    static void Record(std::unique_ptr<TQDXCmd> aCommand);

    TQDXBaseLabel* Label() const;

    TQDXCmdKind fKind;
    uint16_t fIndex;
    int32_t fUndRedID;
    int32_t fID;
    TQDXBaseItem* fReceiver;
    TQDXBaseLabel* fLabel;
    bool fSealed = false;
};

// The properties a run of commands restores, each as its receiver, kind and slot. The two
// coordinates of a point (ckPos) share kind and slot: only their commands tell them apart.
class TQDXCmdKeys {
public:
    void Add(const TQDXCmd& aCommand) {
        fKeys.insert({aCommand.Receiver(), aCommand.Kind(), aCommand.Index()});
    }
    bool Contains(const TQDXBaseItem* aReceiver, TQDXCmdKind aKind, uint16_t aIndex) const {
        return fKeys.contains({aReceiver, aKind, aIndex});
    }

private:
    struct TKey {
        const TQDXBaseItem* receiver;
        TQDXCmdKind kind;
        uint16_t index;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& aKey) const {
            const auto slot = static_cast<size_t>(aKey.kind) << 16 | aKey.index;
            return std::hash<const void*>()(aKey.receiver) ^ slot * 0x9E3779B97F4A7C15ull;
        }
    };
    std::unordered_set<TKey, THash> fKeys;
};

// The creation of an item: undoing it deletes the item again.
class TQDXCreateCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver);

    void RestoreState() override {}
    void Undo() override;
    void Redo() override;

private:
    explicit TQDXCreateCmd(TQDXBaseItem* aReceiver)
        : TQDXCmd(TQDXCmdKind::ckCreate, aReceiver, 0) {}
};

// The deletion of an item with the item's record, from which undo recreates it.
class TQDXDeleteCmd : public TQDXCmd {
public:
    // aRecord, when given, is the item's record as the step found it (an edit of whole items
    // that changed it before it went), which an undo gives back.
    static void AddCommand(TQDXBaseItem* aReceiver, const QByteArray* aRecord = nullptr);

    void RestoreState() override {}
    void Undo() override;
    void Redo() override;

    const QByteArray& Stream() const { return fStream; }

private:
    TQDXDeleteCmd(TQDXBaseItem* aReceiver, const QByteArray* aRecord);
    void Recreate(bool aUndo);

    TQDXBaseLabel* fOwner;
    QByteArray fStream;
    // A placed symbol's library definition: a save in between drops a definition no item uses,
    // and the recreated item needs it back.
    QByteArray fDefinition;
    // The item's place in the drawing order when it went, 0-based.
    size_t fPosition = 0;
};

// An item's binary record: the record version, then the item's own record. The writing form
// reuses aRecord's room.
QByteArray ItemRecord(const TQDXBaseItem& aItem);
void WriteItemRecord(const TQDXBaseItem& aItem, QByteArray& aRecord);

// An item as an edit found it: its record, and its layer itself, which the record names by its
// place in the list; layers swapped or deleted before an undo leave another layer at that place.
struct TQDXItemRecord {
    explicit TQDXItemRecord(const TQDXBaseItem& aItem);

    QByteArray stream;
    // Only compared with the label's layers until it is found there.
    TQDXLayer* layer;
};

// Reads aRecord back into the item it was taken of, on its layer while the label has it, and
// settles the item as an edit's end settles it.
void RestoreItemRecord(TQDXBaseItem& aItem, const TQDXItemRecord& aRecord);

// An edit of an item as a whole (an inspector row, an item dialog), with the item as it was
// before it: undo and redo read the record back into the same item, which stays the object the
// selection and the host hold.
class TQDXItemCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver, TQDXItemRecord aRecord);

    void RestoreState() override;

    const QByteArray& Stream() const { return fRecord.stream; }

private:
    TQDXItemCmd(TQDXBaseItem* aReceiver, TQDXItemRecord aRecord);

    TQDXItemRecord fRecord;
};

// A change of an item's place in the drawing order (to the front, to the back).
class TQDXOrderCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseItem* aReceiver);

    void RestoreState() override;

private:
    explicit TQDXOrderCmd(TQDXBaseItem* aReceiver);

    // The item's place in the drawing order before the change, 0-based.
    size_t fPosition = 0;
};

// A quarter turn of the whole label's sheet, a step of its own with the records of the items whose
// turn back may not give them back (the commands before it hold places of the sheet as it stood
// then): its replay turns the sheet back with the items that turn back exactly (shapes) and
// records the turn the other way, the item commands put the other items back.
class TQDXTurnCmd : public TQDXCmd {
public:
    static void AddCommand(TQDXBaseLabel& aLabel, bool aLeft);

    void RestoreState() override;

private:
    TQDXTurnCmd(TQDXBaseLabel& aLabel, bool aLeft)
        : TQDXCmd(TQDXCmdKind::ckTurn, aLabel), fLeft(aLeft) {}

    bool fLeft;
};

} // namespace qdx
