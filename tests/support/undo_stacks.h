#pragma once

// What a label's undo and redo stacks hold, so that a test can tell whether an operation left
// them as they were: the count of commands and, for each one, what it restores and the step it
// belongs to.

#include "runtime/model/label.h"
#include "runtime/model/undo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

namespace qdx::test {

struct TUndoStacks {
    size_t undoCount = 0;
    size_t redoCount = 0;
    // One line per command, from the bottom of each stack.
    QString undo;
    QString redo;

    bool operator==(const TUndoStacks&) const = default;
};

inline void PrintTo(const TUndoStacks& aStacks, std::ostream* aOut) {
    *aOut << aStacks.undoCount << " to undo:\n"
          << aStacks.undo.toStdString() << aStacks.redoCount << " to redo:\n"
          << aStacks.redo.toStdString();
}

namespace undo_stacks {

// Reaches the label's stacks through a member pointer, which a derived class may name.
class TAccess : public TQDXBaseLabel {
public:
    using TStack = std::vector<std::unique_ptr<TQDXCmd>>;
    static const TStack& Undo(const TQDXBaseLabel& aLabel) { return aLabel.*(&TAccess::fUndo); }
    static const TStack& Redo(const TQDXBaseLabel& aLabel) { return aLabel.*(&TAccess::fRedo); }
};

inline QString Lines(const TAccess::TStack& aStack) {
    QString lines;
    for (const auto& command : aStack) {
        QByteArray record;
        if (const auto* item = dynamic_cast<const TQDXItemCmd*>(command.get()))
            record = item->Stream();
        if (const auto* deletion = dynamic_cast<const TQDXDeleteCmd*>(command.get()))
            record = deletion->Stream();
        lines += QStringLiteral("kind %1 slot %2 step %3 item %4%5 %6\n")
                     .arg(static_cast<int>(command->Kind()))
                     .arg(command->Index())
                     .arg(command->UndRedID())
                     .arg(command->ID())
                     .arg(command->Sealed() ? QStringLiteral(" sealed") : QString())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(record, QCryptographicHash::Md5).toHex()));
    }
    return lines;
}

} // namespace undo_stacks

inline TUndoStacks UndoStacks(const TQDXBaseLabel& aLabel) {
    const auto& undo = undo_stacks::TAccess::Undo(aLabel);
    const auto& redo = undo_stacks::TAccess::Redo(aLabel);
    return {undo.size(), redo.size(), undo_stacks::Lines(undo), undo_stacks::Lines(redo)};
}

} // namespace qdx::test
